// The handling report as a document: one row per car, in garage order, and
// the runs' missing results shown as dashes rather than as figures.

#include "content/handling/handling_report.h"

#include <gtest/gtest.h>

namespace td::handling {
namespace {

TEST(HandlingReport, OneRowPerCarWithMissingRunsAsDashes) {
    CarFigures a;
    a.number = 1;
    a.name = "Hatch";
    a.zeroTo100 = 9.5f;
    a.smallestAngle = 15.0f;
    a.largestAngle = 50.0f;
    a.spinSeconds = -1.0f;
    a.glanceKept = 0.72f;
    CarFigures b = a;
    b.number = 2;
    b.name = "Coupe";
    b.zeroTo100 = -1.0f;
    b.largestAngle = 0.0f;
    const std::string doc = HandlingReport({a, b});
    const size_t rowA = doc.find("| 1 Hatch |");
    const size_t rowB = doc.find("| 2 Coupe |");
    ASSERT_NE(rowA, std::string::npos);
    ASSERT_NE(rowB, std::string::npos);
    EXPECT_LT(rowA, rowB);
    const std::string lineA = doc.substr(rowA, doc.find('\n', rowA) - rowA);
    const std::string lineB = doc.substr(rowB, doc.find('\n', rowB) - rowB);
    EXPECT_NE(lineA.find("| 9.50 |"), std::string::npos) << lineA;
    EXPECT_NE(lineA.find("| 15° | 50° |"), std::string::npos) << lineA;
    EXPECT_NE(lineA.find("| 72% |"), std::string::npos) << lineA;
    EXPECT_NE(lineB.find("| – |"), std::string::npos) << lineB;  // never reached 100
    EXPECT_NE(doc.find("do not edit"), std::string::npos);
}

}  // namespace
}  // namespace td::handling
