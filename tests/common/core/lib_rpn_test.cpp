/*
 * Formulas are evaluated with and without variables, and malformed ones are checked by a phrase
 * from their message. Truth values and numbers are separate kinds of `Value`, which explains
 * several of the errors. The last test reads a percentile list through `MgrBeat`.
 */
#include "common/core/lib_rpn.h"
#include "common/core/mgr_beat.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw {
namespace {

using namespace testing;

// A text that reads as a number counts as one, so `x5` can be calculated with, while `word` comes
// out as false.
const lib_rpn::Variables kVariables{{"a", 1}, {"b", 0}, {"x5", "5"}, {"word", "five"}};

TEST(Formulas, AreEvaluated) {
    // Powers group from the right, 2^(3^2) = 512, and divisions from the left, (8 / 2) / 2 = 2. In
    // `x5*.5-0x10` the hexadecimal 16 is taken from 2.5, giving -13.5. A blank formula is false.
    const std::pair<const char*, Value> cases[] = {
        {"1 + 2 * 3", 7}, {"2^3^2", 512},        {"8 / 2 / 2", 2},    {"(1+2)=3", true},
        {"~0", true},     {"~x5", false},        {"a&b", false},      {"a | b", true},
        {"1.5", 1.5},     {"x5*.5-0x10", -13.5}, {"sqrt(16) + 1", 5}, {"exp(sin(0))*cos(0)", 1},
        {"word", false},  {"  ", false}};
    for (const auto& [formula, value] : cases)
        EXPECT_EQ(lib_rpn::calculateRPN(formula, kVariables), value) << formula;
    EXPECT_THAT(lib_rpn::splitExpr(" a_b==-(1e3"), ElementsAre("a", "_", "b", "==", "-", "(", "1e3"));
}

TEST(Formulas, ThatAreMalformedSayHow) {
    // Comparison binds tighter than addition, so `1 + 2 = 3` tries to add the truth value of `2 =
    // 3`. An unknown name such as `y` is false and cannot be multiplied. There is no sign
    // operator, so `-1` lacks its left operand.
    const std::pair<const char*, const char*> cases[] = {{"sqrt + 1", "function as variable"},
                                                         {"(1", "Mismatched"},
                                                         {"1)", "Mismatched"},
                                                         {"1, 2", "argument separator"},
                                                         {"1 + 2 = 3", "truth value"},
                                                         {"y * 2", "truth value"},
                                                         {"1 2", "left over"},
                                                         {"sqrt(1, 2)", "left over"},
                                                         {"-1", "Missing operand"},
                                                         {"()", "Missing operand"}};
    for (const auto& [formula, words] : cases) {
        EXPECT_THAT([text = formula] { lib_rpn::calculateRPN(text); },
                    ThrowsMessage<std::invalid_argument>(HasSubstr(words)))
            << formula;
    }
}

TEST(Percentiles, LieAroundTheirEntryAndEndAtTheLast) {
    const test::TempDir dir;
    dir.write("res/dat/percent.jsn", "[0.1, 0.3, 0.5, 0.57]");
    test::Started<> core(dir);
    MgrBeat beat(core);
    beat.init();
    // Position 2 takes the first entry and 5 the fourth, 0.57, given as 57 percent. Lower
    // positions give 0 and higher ones stay at the last entry.
    for (const auto& [position, percent] : {std::pair{-3, 0.0}, {1, 0.0}, {2, 10.0}, {5, 57.0}, {99, 57.0}}) {
        EXPECT_EQ(beat.getBeat(position, 9), percent) << position;
    }
    // A position beyond the total, the second argument, also gets the last entry.
    EXPECT_EQ(beat.getBeat(3, 2), 57);
    // The result is drawn at random between the midpoints to the neighbours: around 30 that is (10
    // + 30) / 2 = 20 to (30 + 50) / 2 = 40. Hence the many draws and the range in place of one
    // value.
    for (int i = 0; i < 200; ++i) EXPECT_THAT(beat.getBeat(3, 9), AllOf(Gt(20), Le(40)));
}

}  // namespace
}  // namespace bw
