// The question a speaker holds, drawn for a level.
#include "question.h"

#include <algorithm>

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

Operands drawOperands(RandomSource& random)
{
    const int first = random.randomBelow(9) + 1;
    const int second = random.randomBelow(8) + 2;
    return {first, second};
}

// Level 0 knows sums only and takes no draw for the kind.
OpKind drawKind(int level, RandomSource& random)
{
    switch (level) {
    case 0:
        return OpKind::Add;
    case 1:
        return static_cast<OpKind>(random.randomBelow(2));
    case 2:
        return static_cast<OpKind>(random.randomBelow(4));
    default:
        return static_cast<OpKind>(random.randomBelow(5));
    }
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
        reading += kSquareReading;
        return reading;
    }
    return reading + digitsForm(operand2);
}

Question makeQuestion(Difficulty difficulty, RandomSource& random)
{
    const int level = std::clamp(difficulty, 0, 3);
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
        // Only the expert level shows negative differences.
        while (level != 3 && q.answer < 0) {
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
            redraw();
        } while (q.operand1 % q.operand2 != 0);
        q.answer = q.operand1 / q.operand2;
        break;
    case OpKind::Square:
        q.operand1 = random.randomBelow(10) + 1;
        q.answer = q.operand1 * q.operand1;
        break;
    }

    q.text = questionText(q.operand1, q.operand2, q.kind);
    return q;
}

} // namespace anzan
