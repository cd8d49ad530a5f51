/*
 * Pins down how scenario values compare, print and count as true or false. A table of cases drives
 * one parameterized test in which Compare must give the listed verdict; Describe and Spelling turn
 * a case into readable text if it fails. Separate tests fix Describe's own output and IsTruthy's
 * answers.
 */
#include "platform/scenario/compare.h"

#include <gtest/gtest.h>

namespace td::scenario {
namespace {

using Op = CompareOp;

struct CompareCase {
    // The order matters: actual is the left side of Less and the container of Contains.
    Value actual;
    Op op;
    Value expected;
    bool holds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CompareCase; otherwise a case is printed as raw bytes.
void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << Describe(c.actual) << ' ' << Spelling(c.op) << ' ' << Describe(c.expected);
}

class Compares : public ::testing::TestWithParam<CompareCase> {};

TEST_P(Compares, AsAScenarioReads) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(Compare(c.actual, c.op, c.expected), c.holds)
        << Describe(c.actual) << " " << Spelling(c.op) << " " << Describe(c.expected);
}

// The tolerance applies to ordering too: 2.99995 is within 1e-4 of 3, so Less fails and LessEqual
// holds. Contains may turn a number into text, so "56%" contains 56, yet the string "3" does not
// equal the number 3, and NotEqual then holds. A colour needs as many listed numbers as it has
// channels: "1 0 0" does not match four. A null reference equals the null value, but 0 does not.
INSTANTIATE_TEST_SUITE_P(
    Values, Compares,
    ::testing::Values(
        // Numbers: within 1e-4, ints and floats alike.
        CompareCase{Value(3), Op::Equal, Value(3), true},
        CompareCase{Value(3), Op::Equal, Value(3.00005f), true},
        CompareCase{Value(0.1f + 0.2f), Op::Equal, Value(0.3f), true},
        CompareCase{Value(0.25f), Op::Equal, Value(0.2502f), false},
        CompareCase{Value(3), Op::NotEqual, Value(4), true},
        CompareCase{Value(2.99995f), Op::Less, Value(3), false},
        CompareCase{Value(2.99995f), Op::LessEqual, Value(3), true},
        CompareCase{Value(3.00005f), Op::GreaterEqual, Value(3), true},
        CompareCase{Value(5), Op::Greater, Value(3), true},
        CompareCase{Value(2), Op::Greater, Value(3), false},
        // Booleans.
        CompareCase{Value(true), Op::Equal, Value(true), true},
        CompareCase{Value(false), Op::Equal, Value(true), false},
        CompareCase{Value(true), Op::Less, Value(true), false},
        // Strings exactly; contains is a substring test.
        CompareCase{Value("unlocked"), Op::Equal, Value("unlocked"), true},
        CompareCase{Value("unlocked"), Op::Equal, Value("Unlocked"), false},
        CompareCase{Value("unlocked "), Op::Equal, Value("unlocked"), false},
        CompareCase{Value("Tip : drift"), Op::Contains, Value("drift"), true},
        CompareCase{Value("56%"), Op::Contains, Value(56), true},
        CompareCase{Value("Tip"), Op::Contains, Value("tip"), false},
        // Unrelated kinds never compare equal.
        CompareCase{Value("3"), Op::Equal, Value(3), false},
        CompareCase{Value("3"), Op::NotEqual, Value(3), true},
        CompareCase{Value(1), Op::Equal, Value("true"), false},
        // Colours within 1e-3 per channel, written as a quoted list.
        CompareCase{Value(Vec4(1, 0, 0, 1)), Op::Equal, Value("1 0 0 1"), true},
        CompareCase{Value(Vec4(1, 0.0005f, 0, 1)), Op::Equal, Value("1 0 0 1"), true},
        CompareCase{Value(Vec4(1, 0.002f, 0, 1)), Op::Equal, Value("1 0 0 1"), false},
        CompareCase{Value(Vec4(1, 0, 0, 1)), Op::Equal, Value("1 0 0"), false},
        CompareCase{Value(Vec4(1, 0, 0, 1)), Op::NotEqual, Value("0 0 0 1"), true},
        CompareCase{Value(Vec3(1, 2, 3)), Op::Equal, Value("1 2 3"), true},
        CompareCase{Value(Vec3(1, 2, 3.001f)), Op::Equal, Value("1 2 3"), false},
        // Arrays: contains is membership.
        CompareCase{Value(Value::List{Value(1), Value(2)}), Op::Contains, Value(2), true},
        CompareCase{Value(Value::List{Value(1), Value(2)}), Op::Contains, Value(5), false},
        // References and null.
        CompareCase{Value(static_cast<GameObject*>(nullptr)), Op::Equal, Value(), true},
        CompareCase{Value(static_cast<Component*>(nullptr)), Op::NotEqual, Value(), false},
        CompareCase{Value(0), Op::Equal, Value(), false}));

TEST(Describe, WritesValuesTheWayAScenarioDoes) {
    EXPECT_EQ(Describe(Value(3)), "3");
    EXPECT_EQ(Describe(Value(0.25f)), "0.25");
    EXPECT_EQ(Describe(Value(true)), "true");
    EXPECT_EQ(Describe(Value("say \"hi\"")), R"("say \"hi\"")");
    // A vector prints in the quoted, space-separated form that Compare accepts as an expected
    // value.
    EXPECT_EQ(Describe(Value(Vec4(1, 0, 0.5f, 1))), "\"1 0 0.5 1\"");
    EXPECT_EQ(Describe(Value()), "null");
    // List items follow the same rules, so a string inside keeps its quotes.
    EXPECT_EQ(Describe(Value(Value::List{Value(1), Value("a")})), "[1, \"a\"]");
}

TEST(Truthy, MeansSetNonZeroOrNonEmpty) {
    EXPECT_TRUE(IsTruthy(Value(true)));
    EXPECT_FALSE(IsTruthy(Value(false)));
    EXPECT_FALSE(IsTruthy(Value(0)));
    // A fraction counts as set, so the value must not be cut to an integer first.
    EXPECT_TRUE(IsTruthy(Value(0.5f)));
    EXPECT_FALSE(IsTruthy(Value("")));
    EXPECT_FALSE(IsTruthy(Value(static_cast<GameObject*>(nullptr))));
}

}  // namespace
}  // namespace td::scenario
