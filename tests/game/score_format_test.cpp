// Scores print as whole numbers without a fraction, over the old text.

#include "game/score_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace td {
namespace {

TEST(ScoreFormat, WritesPrefixWholeNumberAndSuffixOverTheOldText) {
    std::string text = "a much longer text that was there before";
    WriteScore(text, "Combo ", 3, "X");
    EXPECT_EQ(text, "Combo 3X");
    WriteScore(text, "", 224);
    EXPECT_EQ(text, "224");
    WriteScore(text, "Drift: ", -7);
    EXPECT_EQ(text, "Drift: -7");
    WriteScore(text, "", std::numeric_limits<double>::infinity());
    EXPECT_EQ(text, "0");
}

}  // namespace
}  // namespace td
