// Level files: a good file reads into the level's data; a wrong one fails
// with a message naming the file, the field and what was expected; and every
// shipped file reads.

#include "content/levels/level_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "content/levels/shipped_levels.h"

namespace td::levels {
namespace {

using Json = nlohmann::json;

// Builds one good level as JSON and uses it to test the level reader from two sides: read back as
// it is, and read again with a single thing spoiled. Each call parses the text anew, so a case can
// change its copy without touching another's. The remaining tests parse the shipped files instead
// and hold them to rules that one file alone cannot show, such as distinct numbers and a course
// that grows longer and tighter. What passes between the steps is plain text: a document is dumped
// to a string and handed to ParseLevelFile with a file name.
Json GoodLevel() {
    return Json::parse(R"({
      "level": 4, "sky": "city", "time": {"minutes": 1, "seconds": 30},
      "track": {"width": 14, "centreLine": [[0, 0], [0, 100], [50, 150]]},
      "barriers": [{"from": [-7, 0], "to": [-7, 100]}],
      "start": {"position": [0, 8], "heading": 0},
      "checkpoints": [[0, 100]], "finish": [45, 145],
      "flags": [[0, 30], [0, 60], [10, 110]],
      "traffic": [{"path": [[3, 10], [3, 90]], "speed": 8}],
      "targets": {"drift": 500, "edgeDrift": 200, "hits": 0, "flags": 3}
    })");
}

// The name is passed beside the text and comes back in level.file, so nothing is opened on disk
// here.
TEST(LevelFile, AGoodFileReadsEveryField) {
    const LevelData level = ParseLevelFile("level04.json", GoodLevel().dump());
    EXPECT_EQ(level.file, "level04.json");
    EXPECT_EQ(level.level, 4);
    EXPECT_EQ(level.sky, LevelSky::city);
    EXPECT_EQ(level.minutes, 1);
    EXPECT_EQ(level.seconds, 30);
    EXPECT_FLOAT_EQ(level.width, 14.0f);
    // ASSERT rather than EXPECT where an index follows: with fewer than three points,
    // centreLine[2] would read past the end.
    ASSERT_EQ(level.centreLine.size(), 3u);
    EXPECT_FLOAT_EQ(level.centreLine[2].x, 50.0f);
    EXPECT_FLOAT_EQ(level.centreLine[2].z, 150.0f);
    ASSERT_EQ(level.barriers.size(), 1u);
    EXPECT_FLOAT_EQ(level.barriers[0].to.z, 100.0f);
    EXPECT_FLOAT_EQ(level.start.z, 8.0f);
    EXPECT_EQ(level.checkpoints.size(), 1u);
    EXPECT_FLOAT_EQ(level.finish.x, 45.0f);
    EXPECT_EQ(level.flags.size(), 3u);
    ASSERT_EQ(level.traffic.size(), 1u);
    EXPECT_FLOAT_EQ(level.traffic[0].speed, 8.0f);
    EXPECT_EQ(level.traffic[0].points.size(), 2u);
    EXPECT_EQ(level.driftTarget, 500);
    EXPECT_EQ(level.edgeDriftTarget, 200);
    EXPECT_EQ(level.hitTarget, 0);
    EXPECT_EQ(level.collectTarget, 3);
}

// One way to break the good level, with the complaint it must raise.
struct BadCase {
    // Becomes the end of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    // Edits a copy of the good level in place; null stands for text that is not JSON at all.
    std::function<void(Json&)> spoil;
    const char* message;  // the whole message after "level09.json: "
};

// The messages spell out the reader's limits, so a limit changed there has to change here too.
// Some limits depend on other fields: the good level places 3 flags, so asking for 4 breaks the
// range 0 to 3, while asking for 2 hits shrinks the flag range to 0 to 0 and the untouched 3
// becomes the error. Indices in a field's path count from 0, so finish[1] is the z of the finish.
const BadCase kBadCases[] = {
    {"not_json", nullptr, "the level: expected JSON text"},
    {"missing_field", [](Json& j) { j.erase("sky"); },
     "sky: expected a value (the field is missing)"},
    {"missing_nested_field", [](Json& j) { j["track"].erase("width"); },
     "track.width: expected a value (the field is missing)"},
    {"unknown_field", [](Json& j) { j["weather"] = "rain"; },
     "weather: expected no such field (unknown)"},
    {"unknown_nested_field", [](Json& j) { j["targets"]["stars"] = 3; },
     "targets.stars: expected no such field (unknown)"},
    {"level_out_of_range", [](Json& j) { j["level"] = 31; },
     "level: expected a whole number from 1 to 30, found 31"},
    {"level_not_whole", [](Json& j) { j["level"] = 2.5; },
     "level: expected a whole number from 1 to 30, found 2.5"},
    {"level_a_string", [](Json& j) { j["level"] = "4"; },
     "level: expected a whole number from 1 to 30, found \"4\""},
    {"unknown_sky", [](Json& j) { j["sky"] = "moon"; },
     "sky: expected \"airport\", \"city\" or \"desert\", found \"moon\""},
    {"seconds_out_of_range", [](Json& j) { j["time"]["seconds"] = 60; },
     "time.seconds: expected a whole number from 0 to 59, found 60"},
    {"negative_minutes", [](Json& j) { j["time"]["minutes"] = -1; },
     "time.minutes: expected a whole number from 0 to 59, found -1"},
    {"track_too_narrow", [](Json& j) { j["track"]["width"] = 2; },
     "track.width: expected a number from 6.0 to 40.0, found 2"},
    {"centre_line_of_one_point", [](Json& j) { j["track"]["centreLine"] = Json::parse("[[0,0]]"); },
     "track.centreLine: expected a list of at least 2, found [[0,0]]"},
    {"point_of_three", [](Json& j) { j["checkpoints"][0] = Json::parse("[1,2,3]"); },
     "checkpoints[0]: expected a point [x, z], found [1,2,3]"},
    {"point_far_away", [](Json& j) { j["finish"][1] = 99999; },
     "finish[1]: expected a number from -1500.0 to 1500.0, found 99999"},
    {"barrier_missing_end", [](Json& j) { j["barriers"][0].erase("to"); },
     "barriers[0].to: expected a value (the field is missing)"},
    {"traffic_standing_still", [](Json& j) { j["traffic"][0]["speed"] = 0; },
     "traffic[0].speed: expected a number from 1.0 to 40.0, found 0"},
    {"traffic_path_of_one_point", [](Json& j) { j["traffic"][0]["path"] = Json::parse("[[1,1]]"); },
     "traffic[0].path: expected a list of at least 2, found [[1,1]]"},
    {"negative_drift_target", [](Json& j) { j["targets"]["drift"] = -5; },
     "targets.drift: expected a whole number from 0 to 1000000, found -5"},
    {"more_flags_asked_than_placed", [](Json& j) { j["targets"]["flags"] = 4; },
     "targets.flags: expected a whole number from 0 to 3, found 4"},
    {"flags_asked_on_a_hit_level", [](Json& j) { j["targets"]["hits"] = 2; },
     "targets.flags: expected a whole number from 0 to 0, found 3"},
    {"start_not_an_object", [](Json& j) { j["start"] = 5; }, "start: expected an object, found 5"},
    {"heading_not_a_number", [](Json& j) { j["start"]["heading"] = nullptr; },
     "start.heading: expected a number from -360.0 to 360.0, found null"},
};

class BadLevelFile : public ::testing::TestWithParam<BadCase> {};

// Just the beginning of the message is compared, so the reader may add detail after the expected
// words, as a JSON parser's own complaint would be.
TEST_P(BadLevelFile, FailsNamingTheFileTheFieldAndWhatWasExpected) {
    const BadCase& c = GetParam();
    std::string text = "{ not json";
    // An empty std::function tests false, which leaves the text as the broken string above.
    if (c.spoil) {
        Json level = GoodLevel();
        c.spoil(level);
        text = level.dump();
    }
    try {
        ParseLevelFile("level09.json", text);
        // Reached when nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "read without complaint";
    } catch (const LevelFileError& e) {
        const std::string expected = std::string("level09.json: ") + c.message;
        // substr stops at the end of a shorter message, so one that is cut off compares unequal
        // instead of throwing.
        EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadLevelFile, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The count, the names and the set work together: thirty files with thirty different numbers leave
// no room for a level that appears twice.
TEST(ShippedLevels, ThirtyFilesEachReadingAsItsOwnLevel) {
    const auto& files = ShippedLevelFiles();
    ASSERT_EQ(files.size(), static_cast<size_t>(kLevelCount));
    std::set<int> numbers;
    for (const ShippedLevelFile& file : files) {
        SCOPED_TRACE(std::string(file.name));
        LevelData level;
        // The variable is declared outside because the macro wraps its statement in a block of its
        // own.
        ASSERT_NO_THROW(level = ParseLevelFile(file.name, file.text));
        char expectedName[32];
        // Two digits with a leading zero: level 4 must be in level04.json, level 12 in
        // level12.json.
        std::snprintf(expectedName, sizeof expectedName, "level%02d.json", level.level);
        EXPECT_EQ(file.name, expectedName);
        numbers.insert(level.level);
        EXPECT_GT(level.minutes * 60 + level.seconds, 0) << "a level with no time";
        EXPECT_FALSE(level.barriers.empty()) << "a course with no edges to drift along";
        // Every level but the tutorial asks for hits or flags, never both.
        if (level.level > 1) {
            // Comparing two bools for inequality is an exclusive or: 2 hits and 0 flags pass,
            // while 0 and 0 fail just as 2 and 3 do.
            EXPECT_NE(level.hitTarget > 0, level.collectTarget > 0);
        }
        if (level.hitTarget > 0) {
            EXPECT_FALSE(level.traffic.empty()) << "a hit level with no traffic";
        }
    }
    EXPECT_EQ(numbers.size(), static_cast<size_t>(kLevelCount));
}

// Levels are picked by position, so the list must be in level order: files[0] is level 1 and
// files[3] is level 4.
TEST(ShippedLevels, TheLevelsTheHintsNameAreOfTheirKind) {
    const auto& files = ShippedLevelFiles();
    ASSERT_GE(files.size(), 4u);
    const LevelData tutorial = ParseLevelFile(files[0].name, files[0].text);
    EXPECT_EQ(tutorial.hitTarget + tutorial.collectTarget, 0) << "level 1 is the tutorial course";
    EXPECT_GE(ParseLevelFile(files[1].name, files[1].text).hitTarget, 1)
        << "level 2 is a hit level";
    EXPECT_GE(ParseLevelFile(files[3].name, files[3].text).collectTarget, 1)
        << "level 4 is a flag level";
}

// Compares level 2 with level 30 alone; the levels between them may vary freely.
TEST(ShippedLevels, LaterLevelsAreLongerAndTighter) {
    const auto& files = ShippedLevelFiles();
    ASSERT_EQ(files.size(), static_cast<size_t>(kLevelCount));
    // Sums the straight pieces of the centre line. The good level above gives 100 + 70.7 = 170.7
    // m; a single point gives 0.
    auto length = [](const LevelData& l) {
        float total = 0.0f;
        for (size_t i = 1; i < l.centreLine.size(); ++i)
            total += std::hypot(l.centreLine[i].x - l.centreLine[i - 1].x,
                                l.centreLine[i].z - l.centreLine[i - 1].z);
        return total;
    };
    const LevelData early = ParseLevelFile(files[1].name, files[1].text);
    const LevelData late = ParseLevelFile(files[29].name, files[29].text);
    EXPECT_GT(length(late), 2.0f * length(early));
    EXPECT_LT(late.width, early.width);
    // Time allowed for each metre, so a smaller value is the harder level: 90 s over 170.7 m would
    // be about 0.53.
    const float earlyPace = (early.minutes * 60 + early.seconds) / length(early);
    const float latePace = (late.minutes * 60 + late.seconds) / length(late);
    EXPECT_LT(latePace, earlyPace) << "seconds per metre";
    EXPECT_GT(late.traffic.size(), early.traffic.size());
}

}  // namespace
}  // namespace td::levels
