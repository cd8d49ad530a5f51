/*
 * Turns the text of an address into a root and a list of steps, without looking anything up in the
 * game. ParseAddress cuts the text where the first step starts, reads the front as an object path
 * or as a type with an optional #k or @Name, and hands the remainder to ParseSteps. Parsing stops
 * at the first failure, whose message quotes the whole address; the address returned beside it may
 * then be only partly filled.
 */
#include "platform/scenario/address.h"

#include <cctype>
#include <charconv>

namespace td::scenario {
namespace {

bool IsIdentifier(std::string_view s) {
    if (s.empty()) return false;
    if (!std::isalpha(static_cast<unsigned char>(s[0])) && s[0] != '_') return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// from_chars accepts a minus sign and stops at the first character that is no digit, so both are
// checked afterwards: "12" gives 12, while "-1", "2x" and a number too large for int are refused.
// `out` may have been written even when this returns false.
bool ParseIndex(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

// Parses ".a.b[2].c" into steps.
std::string ParseSteps(std::string_view rest, std::vector<Step>& steps) {
    size_t i = 0;
    while (i < rest.size()) {
        if (rest[i] == '.') {
            size_t start = ++i;
            while (i < rest.size() && rest[i] != '.' && rest[i] != '[') ++i;
            std::string_view name = rest.substr(start, i - start);
            if (!IsIdentifier(name)) return "\"" + std::string(name) + "\" is not a field name";
            // IsIdentifier has refused empty names, which is what lets Step::IsIndex tell the
            // kinds apart: ".a[2]" gives {"a", -1}, then {"", 2}.
            steps.push_back({std::string(name), -1});
        } else if (rest[i] == '[') {
            size_t close = rest.find(']', i);
            if (close == std::string_view::npos) return "missing ]";
            int index = 0;
            std::string_view inner = rest.substr(i + 1, close - i - 1);
            if (!ParseIndex(inner, index))
                return "\"" + std::string(inner) + "\" is not an array index";
            steps.push_back({"", index});
            i = close + 1;
        } else {
            // Reached when a ']' is followed by neither kind of step, as in "A[1]b".
            return std::string("unexpected \"") + rest[i] + "\"";
        }
    }
    return "";
}

}  // namespace

ParsedAddress ParseAddress(std::string_view text) {
    ParsedAddress out;
    Address& a = out.address;
    a.text = std::string(text);
    auto fail = [&](std::string message) {
        out.error = "bad address \"" + a.text + "\": " + message;
        return out;
    };
    if (text.empty()) return fail("empty");

    std::string_view rest;
    if (text[0] == '/') {
        // The path runs to the first '.' or '[' after its last segment begins.
        size_t lastSlash = text.rfind('/');
        // Searching from the last slash keeps dots in parent names: "/Level 1.5/Door.active" gives
        // the path "/Level 1.5/Door" and the steps ".active".
        size_t end = text.find_first_of(".[", lastSlash);
        a.root = RootKind::Path;
        a.path = std::string(text.substr(0, end));
        if (a.path.size() < 2 || a.path.back() == '/' || a.path.find("//") != std::string::npos)
            return fail("empty object name in the path");
        rest = end == std::string_view::npos ? std::string_view() : text.substr(end);
    } else {
        size_t end = text.find_first_of(".[");
        std::string_view head = text.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : text.substr(end);
        size_t hash = head.find('#');
        size_t at = head.find('@');
        // npos is the largest size_t, so the minimum is the marker that is present, or the whole
        // head when there is none.
        std::string_view type = head.substr(0, std::min(hash, at));
        if (!IsIdentifier(type)) return fail("\"" + std::string(type) + "\" is not a type name");
        a.typeName = std::string(type);
        if (hash != std::string_view::npos && at != std::string_view::npos)
            return fail("use either #k or @Name, not both");
        if (hash != std::string_view::npos) {
            if (!ParseIndex(head.substr(hash + 1), a.instance))
                return fail("\"" + std::string(head.substr(hash + 1)) +
                            "\" is not an instance number");
        }
        if (at != std::string_view::npos) {
            a.objectName = std::string(head.substr(at + 1));
            if (a.objectName.empty()) return fail("empty object name after @");
        }
        // With a #k or @Name, "Time" and "Scene" stay ordinary component types.
        bool plain = hash == std::string_view::npos && at == std::string_view::npos;
        if (plain && a.typeName == "Time") a.root = RootKind::Time;
        if (plain && a.typeName == "Scene") a.root = RootKind::Scene;
    }
    if (std::string err = ParseSteps(rest, a.steps); !err.empty()) return fail(err);
    if ((a.root == RootKind::Time || a.root == RootKind::Scene) &&
        (a.steps.size() != 1 || a.steps[0].IsIndex()))
        return fail(a.typeName + " needs one field, such as " +
                    (a.root == RootKind::Time ? "Time.timeScale" : "Scene.name"));
    return out;
}

}  // namespace td::scenario
