// The question a speaker holds, drawn for a level.
#pragma once

#include <string>
#include <string_view>

namespace anzan {

class RandomSource;

using Difficulty = int; // a row of kLevels (levels.h)
using SpeakerSlot = int; // 0..kSpeakerCount - 1

enum class OpKind { Add = 0, Subtract = 1, Multiply = 2, Divide = 3, Square = 4 };

struct Question {
    int operand1 = 0;
    int operand2 = 0;
    OpKind kind = OpKind::Add;
    double answer = 0;
    std::string text; // UTF-8, as the speaker's bubble shows it

    friend bool operator==(const Question&, const Question&) = default;
};

// The sign between the operands, or the suffix of a square (UTF-8).
std::string_view operationSign(OpKind kind);

// The bubble text: "3＋ 5", "2－ 9", "8÷ 2", "10の２乗".
std::string questionText(int operand1, int operand2, OpKind kind);

// The question as it is said aloud: "3たす5", "2ひく9", "8かける3", "9わる3",
// "10の2じょう". Speech synthesisers drop or misread the bubble's full-width
// signs (one reads "3＋ 5" as "3 5"), so the operation is named in kana.
std::string questionReading(int operand1, int operand2, OpKind kind);

// Draws operand1, operand2, then the kind, then any redraws, in that order.
Question makeQuestion(Difficulty difficulty, RandomSource& random);

} // namespace anzan
