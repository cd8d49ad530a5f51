/*
 * Turns the JSON text of a level into a LevelData, checking each value as it is read.
 * ParseLevelFile goes through the document in a fixed order with one Reader, which holds the file
 * name and puts it in front of each message it throws. At each object Keys must run before its
 * members are looked up, because the lookups with [] do not test for a missing key themselves. The
 * first fault throws, so the level under construction is dropped and the caller gets nothing half
 * filled.
 */
#include "content/levels/level_file.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace td::levels {
namespace {

using Json = nlohmann::json;

// Walks the document, naming each field by its path ("track.width",
// "traffic[2].speed") in the messages.
class Reader {
  public:
    explicit Reader(std::string_view file) : file_(file) {}

    // Marked noreturn because callers rely on it: the checks below run straight on to use the
    // value, and Sky ends in a call to it without a return.
    [[noreturn]] void Fail(const std::string& field, const std::string& expected) const {
        throw LevelFileError(file_ + ": " + field + ": expected " + expected);
    }
    [[noreturn]] void Fail(const std::string& field, const std::string& expected,
                           const Json& found) const {
        Fail(field, expected + ", found " + Shown(found));
    }

    // An object with exactly the given keys.
    void Keys(const Json& object, const std::string& field,
              std::initializer_list<const char*> keys) const {
        // The root object has an empty path, so it is called "the level" in the message.
        if (!object.is_object()) Fail(Named(field, "the level"), "an object", object);
        // Missing keys are looked for before unknown ones, so a misspelt "widht" in the track is
        // reported as track.width missing, not as an unknown field.
        for (const char* key : keys)
            if (!object.contains(key)) Fail(Join(field, key), "a value (the field is missing)");
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) Fail(Join(field, key), "no such field (unknown)");
        }
    }

    // The range is tested on the double, before narrowing: with a limit of 40, the value
    // 40.0000001 is refused although it would round to 40 as a float. Both limits are themselves
    // allowed.
    float Number(const Json& value, const std::string& field, float lo, float hi) const {
        const std::string range = "a number from " + Shown(lo) + " to " + Shown(hi);
        if (!value.is_number()) Fail(field, range, value);
        const double v = value.get<double>();
        if (!std::isfinite(v) || v < lo || v > hi) Fail(field, range, value);
        return static_cast<float>(v);
    }

    // Only a number written as an integer passes, so 5.0 is refused where 5 is meant. The value is
    // compared as a long long, since narrowing to int first could bring a huge number back into
    // range.
    int Integer(const Json& value, const std::string& field, int lo, int hi) const {
        const std::string range =
            "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        if (!value.is_number_integer()) Fail(field, range, value);
        const long long v = value.get<long long>();
        if (v < lo || v > hi) Fail(field, range, value);
        return static_cast<int>(v);
    }

    GroundPoint Point(const Json& value, const std::string& field) const {
        if (!value.is_array() || value.size() != 2) Fail(field, "a point [x, z]", value);
        // Braced values are evaluated left to right, so when both coordinates are bad it is x,
        // "[0]", that gets reported.
        return {Number(value[0], field + "[0]", -kMaxCoordinate, kMaxCoordinate),
                Number(value[1], field + "[1]", -kMaxCoordinate, kMaxCoordinate)};
    }

    // Hands back the same value it was given, not a copy, so the result lives only as long as the
    // document. With atLeast 0 an empty list passes, but the field must still be a list.
    const Json& Array(const Json& value, const std::string& field, size_t atLeast) const {
        if (!value.is_array() || value.size() < atLeast)
            Fail(field, "a list of at least " + std::to_string(atLeast), value);
        return value;
    }

    std::vector<GroundPoint> Points(const Json& value, const std::string& field,
                                    size_t atLeast) const {
        std::vector<GroundPoint> points;
        const Json& list = Array(value, field, atLeast);
        // Each point carries its index in the path, so a bad z in the fourth flag is reported as
        // flags[3][1].
        for (size_t i = 0; i < list.size(); ++i) points.push_back(Point(list[i], Item(field, i)));
        return points;
    }

    static std::string Join(const std::string& field, const std::string& key) {
        return field.empty() ? key : field + "." + key;
    }
    static std::string Item(const std::string& field, size_t i) {
        return field + "[" + std::to_string(i) + "]";
    }

  private:
    static std::string Named(const std::string& field, const char* whole) {
        return field.empty() ? whole : field;
    }
    static std::string Shown(const Json& value) {
        std::string text = value.dump();
        // Cut at 40 characters, since the value found may be a whole list or object.
        return text.size() > 40 ? text.substr(0, 40) + "..." : text;
    }
    // Goes through Json so that a limit reads as it would in the file, 1500.0 and not the
    // 1500.000000 of std::to_string.
    static std::string Shown(float v) {
        Json j = v;
        return j.dump();
    }
    std::string file_;
};

LevelSky Sky(const Reader& in, const Json& value) {
    const char* kExpected = "\"airport\", \"city\" or \"desert\"";
    if (!value.is_string()) in.Fail("sky", kExpected, value);
    const std::string name = value.get<std::string>();
    if (name == "airport") return LevelSky::airport;
    if (name == "city") return LevelSky::city;
    if (name == "desert") return LevelSky::desert;
    in.Fail("sky", kExpected, value);
}

}  // namespace

LevelData ParseLevelFile(std::string_view file, std::string_view text) {
    const Reader in(file);
    Json doc;
    try {
        // A syntax error is rethrown as a LevelFileError, with the parser's own text kept inside
        // the message.
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        in.Fail("the level", std::string("JSON text (") + e.what() + ")");
    }
    in.Keys(doc, "",
            {"level", "sky", "time", "track", "barriers", "start", "checkpoints", "finish", "flags",
             "traffic", "targets"});

    LevelData level;
    level.file = file;
    level.level = in.Integer(doc["level"], "level", 1, kLevelCount);
    level.sky = Sky(in, doc["sky"]);

    const Json& time = doc["time"];
    in.Keys(time, "time", {"minutes", "seconds"});
    level.minutes = in.Integer(time["minutes"], "time.minutes", 0, 59);
    // Seconds stop at 59, so a minute and a half has to be written as 1 and 30.
    level.seconds = in.Integer(time["seconds"], "time.seconds", 0, 59);

    const Json& track = doc["track"];
    in.Keys(track, "track", {"width", "centreLine"});
    level.width = in.Number(track["width"], "track.width", kMinWidth, kMaxWidth);
    // Two points are the fewest that give the course a direction.
    level.centreLine = in.Points(track["centreLine"], "track.centreLine", 2);

    const Json& barriers = in.Array(doc["barriers"], "barriers", 0);
    for (size_t i = 0; i < barriers.size(); ++i) {
        const std::string field = Reader::Item("barriers", i);
        in.Keys(barriers[i], field, {"from", "to"});
        level.barriers.push_back({in.Point(barriers[i]["from"], field + ".from"),
                                  in.Point(barriers[i]["to"], field + ".to")});
    }

    const Json& start = doc["start"];
    in.Keys(start, "start", {"position", "heading"});
    level.start = in.Point(start["position"], "start.position");
    // Kept as written, not brought into one turn: -90 and 270 both pass and stay different
    // numbers.
    level.startHeading = in.Number(start["heading"], "start.heading", -360.0f, 360.0f);

    level.checkpoints = in.Points(doc["checkpoints"], "checkpoints", 0);
    level.finish = in.Point(doc["finish"], "finish");
    level.flags = in.Points(doc["flags"], "flags", 0);

    const Json& traffic = in.Array(doc["traffic"], "traffic", 0);
    for (size_t i = 0; i < traffic.size(); ++i) {
        const std::string field = Reader::Item("traffic", i);
        in.Keys(traffic[i], field, {"path", "speed"});
        TrafficPath path;
        path.points = in.Points(traffic[i]["path"], field + ".path", 2);
        // A traffic car standing still would be a barrier, not traffic.
        path.speed = in.Number(traffic[i]["speed"], field + ".speed", 1.0f, kMaxTrafficSpeed);
        level.traffic.push_back(std::move(path));
    }

    const Json& targets = doc["targets"];
    in.Keys(targets, "targets", {"drift", "edgeDrift", "hits", "flags"});
    level.driftTarget = in.Integer(targets["drift"], "targets.drift", 0, kMaxTarget);
    level.edgeDriftTarget = in.Integer(targets["edgeDrift"], "targets.edgeDrift", 0, kMaxTarget);
    level.hitTarget = in.Integer(targets["hits"], "targets.hits", 0, kMaxHits);
    // A flag level needs as many flags as it asks for; a hit level asks for none.
    const int flagsAllowed = level.hitTarget > 0 ? 0 : static_cast<int>(level.flags.size());
    // Has to come after the flags and the hit target, which set its upper limit. With 8 flags
    // listed and no hit target, 0 to 8 is accepted; with a hit target of 5, only 0 is.
    level.collectTarget = in.Integer(targets["flags"], "targets.flags", 0, flagsAllowed);
    return level;
}

}  // namespace td::levels
