/*
 * Checks makeQuestion from two sides, along with the number and reading helpers. Scripted draws
 * pin the exact ranges asked for and the operands, kind, answer and text that follow; then a
 * seeded stream of 20,000 questions a level must reach exactly the possible answers. The reading
 * tests turn operands and kind into spoken text and work the answer out again from that text
 * alone.
 */
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numberforms.h"
#include "question.h"
#include "random.h"
#include "scripted_random.h"

namespace anzan {
namespace {

TEST(NumberForms, DigitsAndSigned)
{
    EXPECT_EQ(digitsForm(7), "7");
    EXPECT_EQ(digitsForm(10), "10");
    EXPECT_EQ(digitsForm(-7), "-7");
    EXPECT_EQ(digitsForm(0), "0");
    // A number that isn't negative gets a space where the minus sign would stand, so 7 and -7 take
    // the same width.
    EXPECT_EQ(signedForm(7), " 7");
    EXPECT_EQ(signedForm(0), " 0");
    EXPECT_EQ(signedForm(-7), "-7");
}

struct DrawCase {
    const char* name;
    Difficulty level;
    std::vector<int> draws;
    std::vector<int> ranges; // the k of every draw, in order
    Question expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in DrawCase's namespace.
// Failures then show the case name instead of raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os)
{
    *os << c.name;
}

class MakeQuestionDraws : public ::testing::TestWithParam<DrawCase> {};

TEST_P(MakeQuestionDraws, TakesTheScriptedDrawsInOrder)
{
    const DrawCase& c = GetParam();
    testing::ScriptedRandom random;
    for (int draw : c.draws)
        random.script({draw});

    const Question q = makeQuestion(c.level, random);

    // Redraws show up here as extra 9, 8 pairs, so a change in the order or number of draws fails
    // even when the question comes out the same.
    EXPECT_EQ(random.takeRanges(), c.ranges);
    EXPECT_EQ(random.unusedDraws(), 0u);
    EXPECT_EQ(q.operand1, c.expected.operand1);
    EXPECT_EQ(q.operand2, c.expected.operand2);
    EXPECT_EQ(q.kind, c.expected.kind);
    EXPECT_EQ(q.answer, c.expected.answer);
    EXPECT_EQ(q.text, c.expected.text);
}

// The first draw plus 1 is operand1, the second plus 2 is operand2, and above level 0 the third
// picks the kind. In Level1DifferenceRedrawsWhileNegative, 1 and 5 give 2 - 7, which is negative,
// so both operands are drawn again but not the kind: 3 and 7 give 4 - 9, still negative, then 7
// and 0 give 8 - 2 = 6.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MakeQuestionDraws,
    ::testing::Values(
        DrawCase{"Level0SumTakesTwoDraws", 0, {2, 4}, {9, 8}, {3, 6, OpKind::Add, 9, "3＋ 6"}},
        DrawCase{"ThreePlusFive", 0, {2, 3}, {9, 8}, {3, 5, OpKind::Add, 8, "3＋ 5"}},
        DrawCase{"Level3SmallestDifference", 3, {0, 7, 1}, {9, 8, 5},
                 {1, 9, OpKind::Subtract, -8, "1－ 9"}},
        DrawCase{"LargestProduct", 3, {8, 7, 2}, {9, 8, 5}, {9, 9, OpKind::Multiply, 81, "9× 9"}},
        DrawCase{"SquareOfOne", 3, {8, 7, 4, 0}, {9, 8, 5, 10}, {1, 9, OpKind::Square, 1, "1の２乗"}},
        DrawCase{"Level1Sum", 1, {0, 0, 0}, {9, 8, 2}, {1, 2, OpKind::Add, 3, "1＋ 2"}},
        DrawCase{"Level1DifferenceRedrawsWhileNegative", 1, {1, 5, 1, 3, 7, 7, 0},
                 {9, 8, 2, 9, 8, 9, 8}, {8, 2, OpKind::Subtract, 6, "8－ 2"}},
        DrawCase{"Level2DifferenceOfZeroStays", 2, {4, 3, 1}, {9, 8, 4},
                 {5, 5, OpKind::Subtract, 0, "5－ 5"}},
        DrawCase{"Level3KeepsANegativeDifference", 3, {1, 7, 1}, {9, 8, 5},
                 {2, 9, OpKind::Subtract, -7, "2－ 9"}},
        DrawCase{"Product", 2, {6, 7, 2}, {9, 8, 4}, {7, 9, OpKind::Multiply, 63, "7× 9"}},
        DrawCase{"QuotientThrowsAwayEvenADividingFirstPair", 2, {7, 0, 3, 5, 1},
                 {9, 8, 4, 9, 8}, {6, 3, OpKind::Divide, 2, "6÷ 3"}},
        DrawCase{"QuotientRedrawsUntilWhole", 3, {8, 0, 3, 4, 1, 7, 0}, {9, 8, 5, 9, 8, 9, 8},
                 {8, 2, OpKind::Divide, 4, "8÷ 2"}},
        DrawCase{"SquareDrawsOperand1Anew", 3, {2, 3, 4, 9}, {9, 8, 5, 10},
                 {10, 5, OpKind::Square, 100, "10の２乗"}},
        DrawCase{"SquareOfSeven", 3, {0, 0, 4, 6}, {9, 8, 5, 10},
                 {7, 2, OpKind::Square, 49, "7の２乗"}}));

int countCodePoints(const std::string& text)
{
    int count = 0;
    // Continuation bytes have the form 10xxxxxx and aren't counted, so "3＋ 6" is six bytes but
    // four code points.
    for (unsigned char byte : text)
        count += (byte & 0xC0) != 0x80;
    return count;
}

std::set<double> range(int from, int to)
{
    std::set<double> values;
    for (int v = from; v <= to; ++v)
        values.insert(v);
    return values;
}

TEST(MakeQuestion, AnswersCoverExactlyTheirRangesAtEveryLevel)
{
    std::set<double> products;
    std::set<double> squares;
    for (int a = 1; a <= 9; ++a)
        for (int b = 2; b <= 9; ++b)
            products.insert(a * b);
    for (int a = 1; a <= 10; ++a)
        squares.insert(a * a);

    const std::map<OpKind, std::set<double>> sums{{OpKind::Add, range(3, 18)}};
    std::map<OpKind, std::set<double>> differences = sums;
    // Levels 1 and 2 redraw negative differences, so the range runs from 0 to 9 - 2 = 7.
    differences[OpKind::Subtract] = range(0, 7);
    std::map<OpKind, std::set<double>> advanced = differences;
    advanced[OpKind::Multiply] = products;
    // Only whole quotients are kept and the divisor is at least 2, so the largest is 8 ÷ 2 = 4.
    advanced[OpKind::Divide] = range(1, 4);
    std::map<OpKind, std::set<double>> expert = advanced;
    // Level 3 keeps negative differences, down to 1 - 9 = -8.
    expert[OpKind::Subtract] = range(-8, 7);
    expert[OpKind::Square] = squares;
    const std::map<OpKind, std::set<double>> expected[] = {sums, differences, advanced, expert};

    for (Difficulty level = 0; level <= 3; ++level) {
        GameRandom random;
        random.seed(1000 + level);
        std::map<OpKind, std::set<double>> seen;
        // The count must be high enough for the rarest answer to turn up. At level 3 the product
        // 81 needs 9 × 9, one pair in 72, and one kind in 5, so about 55 of 20,000 questions give
        // it.
        for (int i = 0; i < 20'000; ++i) {
            const Question q = makeQuestion(level, random);
            seen[q.kind].insert(q.answer);

            ASSERT_GE(q.operand2, 2);
            ASSERT_LE(q.operand2, 9);
            ASSERT_GE(q.operand1, 1);
            // A square draws operand1 anew from 1 to 10; the other kinds stop at 9.
            ASSERT_LE(q.operand1, q.kind == OpKind::Square ? 10 : 9);
            // What each kind's answer and text are: the hand-worked table above.
            ASSERT_EQ(countCodePoints(q.text), q.operand1 == 10 ? 5 : 4) << q.text;
        }
        // Comparing whole maps also catches a kind that is missing or doesn't belong to the level.
        EXPECT_EQ(seen, expected[level]) << "level " << level;
    }
}

struct ReadingCase {
    int operand1;
    int operand2;
    OpKind kind;
    const char* reading;
};

TEST(QuestionReading, NamesTheOperationInKana)
{
    const ReadingCase cases[] = {
        {3, 5, OpKind::Add, "3たす5"},
        {2, 9, OpKind::Subtract, "2ひく9"},
        {8, 3, OpKind::Multiply, "8かける3"},
        {9, 3, OpKind::Divide, "9わる3"},
        {7, 4, OpKind::Square, "7の2じょう"},
        {10, 2, OpKind::Square, "10の2じょう"},
    };
    for (const ReadingCase& c : cases)
        EXPECT_EQ(questionReading(c.operand1, c.operand2, c.kind), c.reading);
}

// A listener who hears only the reading can work out the answer: the reading
// names both operands and the operation of every question a level makes.
TEST(QuestionReading, TellsTheAnswerOfEveryQuestion)
{
    const std::regex twoOperands(R"(^([0-9]+)(たす|ひく|かける|わる)([0-9]+)$)");
    const std::regex square(R"(^([0-9]+)の2じょう$)");
    GameRandom random;
    for (Difficulty level = 0; level <= 3; ++level) {
        random.seed(2000 + level);
        for (int i = 0; i < 2'000; ++i) {
            const Question q = makeQuestion(level, random);
            const std::string reading = questionReading(q.operand1, q.operand2, q.kind);
            std::smatch m;
            double heard = 0;
            if (std::regex_match(reading, m, square)) {
                heard = std::stod(m[1]) * std::stod(m[1]);
            } else {
                ASSERT_TRUE(std::regex_match(reading, m, twoOperands)) << reading;
                const double a = std::stod(m[1]);
                const double b = std::stod(m[3]);
                const std::string op = m[2];
                heard = op == "たす" ? a + b : op == "ひく" ? a - b : op == "かける" ? a * b : a / b;
            }
            // Exact comparison of doubles works because every quotient asked is whole.
            ASSERT_EQ(heard, q.answer) << q.text << " read as " << reading;
        }
    }
}

} // namespace
} // namespace anzan
