/*
 * Turns the arguments after the program name into one CommandLine that main acts on. A first word
 * of scenario, handling or levels passes the rest on unread; otherwise one loop reads options left
 * to right, through strict number and size parsers. Options that exclude or need each other are
 * compared after the loop, so their order does not matter. The first mistake ends parsing and
 * comes back as an action with a message.
 */
#include "app/command_line.h"

#include <charconv>
#include <filesystem>

#include "content/levels/level_file.h"
#include "menu/loading/scene_list.h"

namespace td::app {

// The limits in this text are typed by hand: 30 levels and 3600 seconds must follow
// levels::kLevelCount and kMaxAfterSeconds when those change.
const char* const kHelpText =
    "usage: drift [options]\n"
    "       drift scenario FILE-or-FOLDER... [--keep-prefs PATH] [--verbose]\n"
    "       drift handling [FILE]\n"
    "       drift levels [FILE] [--level N]\n"
    "\n"
    "  --practice              open the practice course\n"
    "  --scene NAME            open scene NAME\n"
    "  --level N               play level N (1 to 30) in the game scene; it is\n"
    "                          saved as the selected level, and for 2 to 30 the\n"
    "                          first-play tutorial counts as done\n"
    "  --menu PAGE             open the menu on PAGE (main, levels or garage);\n"
    "                          the first-play tutorial and the welcome gift\n"
    "                          count as done\n"
    "  --window WxH            window size (default 1280x720)\n"
    "  --fullscreen            full screen\n"
    "  --screenshot FILE       write a PNG of the game and quit ...\n"
    "  --after SECONDS         ... after this many seconds of play (0 to 3600,\n"
    "                          default 0)\n"
    "  --autopilot             let the autopilot drive the car\n"
    "  --quality LEVEL         renderer quality: low, medium or high (default:\n"
    "                          the saved one, else chosen from the first frames)\n"
    "  --prefs PATH            saved game database (default\n"
    "                          $XDG_DATA_HOME/tarmac-drift/prefs.db)\n"
    "  --remote-base URL|DIR   fetch the remote configuration from another server\n"
    "                          (URL/allcomman.xml, URL/categoryxmls/Driving.xml),\n"
    "                          or serve it from folder DIR on 127.0.0.1 (data/remote\n"
    "                          holds a sample)\n"
    "  --help                  this text\n"
    "  --version               the game's version\n"
    "\n"
    "scenario runs scenario files headless: exit 0 when all pass, 1 when an\n"
    "expectation fails, 2 on a mistake in a file (see docs/scenarios.md).\n"
    "handling runs every garage car through the standard handling tests headless\n"
    "and writes the table to FILE (default docs/handling.md).\n"
    "levels plays every level headless with the autopilot and writes the table\n"
    "to FILE (default docs/levels.md); with --level N it plays level N and only\n"
    "prints its row. Exit 0 when every level played was completed.\n";

namespace {

// Succeeds only if the whole text is one number that fits: "12" passes, while "12a", "+12", " 12"
// and empty text fail. A failed call may still have written out: "12a" leaves 12 there, so callers
// must drop the value.
bool ParseInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. The short-circuit order matters, as w and h are compared only once both are
// parsed.
bool ParseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(std::string_view(s).substr(0, x), w) &&
           ParseInt(std::string_view(s).substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
           h <= 16384;
}

// The longest wait before a screenshot: an hour of play.
constexpr float kMaxAfterSeconds = 3600.0f;

// from_chars also reads "inf" and "nan": the bounds keep both out.
bool ParseSeconds(const std::string& s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0 && out <= kMaxAfterSeconds;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    // Returns a copy of cl that still holds the options read so far; main looks only at the
    // message and exits with 2.
    auto mistake = [&](std::string message) {
        cl.action = CommandLine::Action::Mistake;
        cl.mistake = std::move(message);
        return cl;
    };
    // Subcommands count only as the first argument; after an option, the same word is an unknown
    // option.
    if (!args.empty() && args[0] == "scenario") {
        cl.action = CommandLine::Action::Scenario;
        cl.scenarioArgs.assign(args.begin() + 1, args.end());
        return cl;
    }
    if (!args.empty() && args[0] == "handling") {
        // args[0] is the subcommand itself, so two entries mean one file name.
        if (args.size() > 2) return mistake("handling takes at most one file name");
        cl.action = CommandLine::Action::Handling;
        cl.handlingArgs.assign(args.begin() + 1, args.end());
        return cl;
    }
    if (!args.empty() && args[0] == "levels") {
        cl.action = CommandLine::Action::Levels;
        cl.levelsArgs.assign(args.begin() + 1, args.end());
        return cl;
    }
    bool afterGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances i past the value, so the loop goes on with the next option: for "--level 3
        // --autopilot", i moves from 0 to 1 here and the loop makes it 2. Null means the option
        // came last. A following option is taken as the value too.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            return &args[++i];
        };
        // Help and version win over whatever follows them, but a mistake earlier on the line has
        // already returned.
        if (a == "--help" || a == "-h") {
            cl.action = CommandLine::Action::Help;
            return cl;
        }
        if (a == "--version") {
            cl.action = CommandLine::Action::Version;
            return cl;
        }
        if (a == "--practice") {
            cl.practice = true;
        } else if (a == "--fullscreen") {
            cl.desktop.fullscreen = true;
        } else if (a == "--autopilot") {
            cl.desktop.autopilot = true;
        } else if (a == "--scene") {
            const std::string* v = value();
            if (!v || v->empty()) return mistake("--scene needs a scene name");
            cl.desktop.scene = *v;
        } else if (a == "--level") {
            const std::string* v = value();
            // Since 0 is refused, a level above 0 later means that the option was given.
            if (!v || !ParseInt(*v, cl.level) || cl.level < 1 || cl.level > levels::kLevelCount)
                return mistake("--level needs a level number from 1 to " +
                               std::to_string(levels::kLevelCount));
        } else if (a == "--menu") {
            const std::string* v = value();
            // Page indexes of the menu. A missing value and an unknown name both give -1, which is
            // also the field's "not given" default, so the test below catches both.
            cl.menuPage = !v ? -1 : *v == "main" ? 1 : *v == "levels" ? 3 : *v == "garage" ? 4 : -1;
            if (cl.menuPage < 0) return mistake("--menu needs a page: main, levels or garage");
        } else if (a == "--window") {
            const std::string* v = value();
            if (!v || !ParseSize(*v, cl.desktop.width, cl.desktop.height))
                return mistake("--window needs a size such as 1280x720");
        } else if (a == "--screenshot") {
            const std::string* v = value();
            if (!v || v->empty()) return mistake("--screenshot needs a file name");
            cl.desktop.screenshotPath = *v;
        } else if (a == "--after") {
            const std::string* v = value();
            if (!v || !ParseSeconds(*v, cl.desktop.screenshotAfter))
                return mistake("--after needs a number of seconds, 0 to 3600");
            afterGiven = true;
        } else if (a == "--quality") {
            const std::string* v = value();
            // The assignment is part of the test: a name ParseQuality does not accept leaves a
            // quality that tests false.
            if (!v || !(cl.desktop.quality = ParseQuality(*v)))
                return mistake("--quality needs low, medium or high");
        } else if (a == "--prefs") {
            const std::string* v = value();
            if (!v || v->empty()) return mistake("--prefs needs a file path");
            cl.desktop.prefsPath = *v;
        } else if (a == "--remote-base") {
            const std::string* v = value();
            std::error_code ec;
            const bool web = v && (v->starts_with("http://") || v->starts_with("https://"));
            // The error_code overload makes an unreadable path count as no folder instead of
            // throwing. main repeats the prefix test to tell an address from a folder to serve.
            if (!v || (!web && !std::filesystem::is_directory(*v, ec)))
                return mistake("--remote-base needs an http or https address or a folder");
            cl.remoteBase = *v;
        } else {
            return mistake("unknown option " + a);
        }
    }
    if (cl.practice && !cl.desktop.scene.empty())
        return mistake("--practice and --scene name two different scenes; give one");
    // The clash test must come before the scene is set, or the level's own scene would look like a
    // --scene option.
    if (cl.level > 0) {
        if (cl.practice || !cl.desktop.scene.empty())
            return mistake(
                "--level opens the game scene, --practice and --scene another; give one");
        cl.desktop.scene = kGameScene;
    }
    if (cl.menuPage >= 0 && (cl.level > 0 || cl.practice || !cl.desktop.scene.empty()))
        return mistake("--menu opens the menu, --level, --practice and --scene another; give one");
    // A flag is needed because 0 is a valid wait: "--after 0" without a screenshot is still a
    // mistake.
    if (afterGiven && cl.desktop.screenshotPath.empty())
        return mistake("--after goes with --screenshot FILE");
    return cl;
}

}  // namespace td::app
