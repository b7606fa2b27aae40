// The question a speaker holds, drawn for a level.
#include "question.h"

#include <algorithm>

#include "levels.h"
#include "numberforms.h"
#include "random.h"
#include "screenreadertexts.h"
#include "screentexts.h"

namespace anzan {

namespace {

struct Operands {
    int first;
    int second;
};

// Gives first 1 to 9 and second 2 to 9, so a divisor is never zero. Two separate statements fix
// the order of the draws, which a scripted RandomSource depends on.
Operands drawOperands(RandomSource& random)
{
    const int first = random.randomBelow(9) + 1;
    const int second = random.randomBelow(8) + 2;
    return {first, second};
}

// The draw is an index into the level's row: with four kinds listed, a draw of 2 gives Multiply.
// Reordering a row changes what the same draws produce.
OpKind drawKind(const Level& level, RandomSource& random)
{
    const int count = static_cast<int>(level.kinds.size());
    if (count == 1)
        return level.kinds[0];
    return level.kinds[static_cast<std::size_t>(random.randomBelow(count))];
}

} // namespace

std::string_view operationSign(OpKind kind)
{
    switch (kind) {
    case OpKind::Add:
        return kAddSign;
    case OpKind::Subtract:
        return kSubtractSign;
    case OpKind::Multiply:
        return kMultiplySign;
    case OpKind::Divide:
        return kDivideSign;
    case OpKind::Square:
        return kSquareSign;
    }
    // Reached only by a value outside the enum; the empty view then adds nothing to the text.
    return {};
}

std::string questionText(int operand1, int operand2, OpKind kind)
{
    std::string text = digitsForm(operand1);
    text += operationSign(kind);
    if (kind != OpKind::Square)
        text += signedForm(operand2);
    return text;
}

std::string questionReading(int operand1, int operand2, OpKind kind)
{
    std::string reading = digitsForm(operand1);
    switch (kind) {
    case OpKind::Add:
        reading += kAddReading;
        break;
    case OpKind::Subtract:
        reading += kSubtractReading;
        break;
    case OpKind::Multiply:
        reading += kMultiplyReading;
        break;
    case OpKind::Divide:
        reading += kDivideReading;
        break;
    case OpKind::Square:
        // The square's reading is a suffix, so operand2 is left out.
        reading += kSquareReading;
        return reading;
    }
    return reading + digitsForm(operand2);
}

Question makeQuestion(Difficulty difficulty, RandomSource& random)
{
    // An out-of-range difficulty takes the nearest row: -1 plays row 0.
    const Level& level = kLevels[std::clamp(difficulty, 0, kLevelCount - 1)];
    Question q;
    const Operands pair = drawOperands(random);
    q.operand1 = pair.first;
    q.operand2 = pair.second;
    q.kind = drawKind(level, random);

    const auto redraw = [&] {
        const Operands fresh = drawOperands(random);
        q.operand1 = fresh.first;
        q.operand2 = fresh.second;
    };

    switch (q.kind) {
    case OpKind::Add:
        q.answer = q.operand1 + q.operand2;
        break;
    case OpKind::Subtract:
        q.answer = q.operand1 - q.operand2;
        // 3 - 8 = -5 is drawn again as a whole pair, while 4 - 4 = 0 stays.
        while (!level.negativeDifferences && q.answer < 0) {
            redraw();
            q.answer = q.operand1 - q.operand2;
        }
        break;
    case OpKind::Multiply:
        q.answer = q.operand1 * q.operand2;
        break;
    case OpKind::Divide:
        // The first pair is always thrown away; the first new pair with a
        // whole quotient stays.
        do {
            // 9 and 2 leave 1 and are redrawn; 8 and 2 stay, with answer 4.
            redraw();
        } while (q.operand1 % q.operand2 != 0);
        q.answer = q.operand1 / q.operand2;
        break;
    case OpKind::Square:
        // Replaces the pair's first number with 1 to 10; operand2 keeps its drawn value, which
        // still counts when questions are compared.
        q.operand1 = random.randomBelow(10) + 1;
        q.answer = q.operand1 * q.operand1;
        break;
    }

    // Built last, since redraws and squares change the operands.
    q.text = questionText(q.operand1, q.operand2, q.kind);
    return q;
}

} // namespace anzan
