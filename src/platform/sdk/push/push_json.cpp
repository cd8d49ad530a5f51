/*
 * Builds messages as ordered lists of keyed entries, writes them as JSON text, and reads JSON and
 * one fixed time form back. On the way out, Add calls fill a PushMap, ToJson turns it into an
 * ordered JSON object level by level, and Dump makes the text. On the way in, PayloadOf puts parts
 * of a posted message under an id, and ReadPayload turns such text into a PushNotification. Both
 * go through Parse, which gives an empty optional for malformed text, so bad input ends in a
 * sparse result instead of an exception.
 */
#include "platform/sdk/push/push_json.h"

#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

namespace td::push {

using Json = nlohmann::ordered_json;

PushMap& PushMap::Add(std::string key, std::string text) {
    PushEntry& e = entries.emplace_back();
    e.key = std::move(key);
    e.kind = PushEntry::Kind::Text;
    e.text = std::move(text);
    return *this;
}

PushMap& PushMap::Add(std::string key, std::vector<std::string> list) {
    PushEntry& e = entries.emplace_back();
    e.key = std::move(key);
    e.kind = PushEntry::Kind::List;
    e.list = std::move(list);
    return *this;
}

PushMap& PushMap::Add(std::string key, PushMap map) {
    PushEntry& e = entries.emplace_back();
    e.key = std::move(key);
    e.kind = PushEntry::Kind::Map;
    // Only the entries are kept: the nested map lives on as the entry's own vector, which is what
    // lets ToJsonValue recurse.
    e.map = std::move(map.entries);
    return *this;
}

// Searches from the front, so with a repeated key the earliest entry wins. The pointer leads into
// `entries`, and a later Add may move the vector and leave it dangling.
const PushEntry* PushMap::Find(std::string_view key) const {
    for (const PushEntry& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

const std::string* PushData::Find(std::string_view key) const {
    for (const auto& [k, v] : values)
        if (k == key) return &v;
    return nullptr;
}

namespace {

// Assigning by key means a repeated key keeps its first place but takes its last value: "a"=1,
// "b"=2, "a"=3 is written as a=3, b=2, while PushMap::Find still returns the 1.
Json ToJsonValue(const std::vector<PushEntry>& entries) {
    Json object = Json::object();
    for (const PushEntry& e : entries) {
        switch (e.kind) {
            case PushEntry::Kind::Text:
                object[e.key] = e.text;
                break;
            case PushEntry::Kind::List:
                object[e.key] = e.list;
                break;
            case PushEntry::Kind::Map:
                object[e.key] = ToJsonValue(e.map);
                break;
        }
    }
    return object;
}

std::optional<Json> Parse(std::string_view text) {
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string Dump(const Json& value) {
    // Invalid UTF-8 in a string is replaced, never thrown over.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string ToJson(const PushMap& message, std::string_view appId) {
    Json object = ToJsonValue(message.entries);
    // A message that already holds "app_id" has its value replaced where it stands.
    if (!appId.empty()) object["app_id"] = std::string(appId);
    return Dump(object);
}

PushNotification ReadPayload(std::string_view payload) {
    PushNotification n;
    std::optional<Json> json = Parse(payload);
    if (!json || !json->is_object()) return n;
    // A field that is absent or of another type is skipped, which leaves the member at its
    // default; one bad field does not stop the rest from being read.
    if (auto id = json->find("id"); id != json->end() && id->is_string())
        n.notificationId = id->get<std::string>();
    if (auto contents = json->find("contents"); contents != json->end() && contents->is_object())
        if (auto en = contents->find("en"); en != contents->end() && en->is_string())
            n.body = en->get<std::string>();
    auto data = json->find("data");
    if (data == json->end() || !data->is_object()) return n;
    // Reached for an empty "data" object too, so {} gives additionalData that is present with no
    // values, unlike a missing "data".
    PushData additional;
    for (auto it = data->begin(); it != data->end(); ++it)
        additional.values.emplace_back(it.key(),
                                       it->is_string() ? it->get<std::string>() : Dump(*it));
    n.additionalData = std::move(additional);
    return n;
}

std::string PayloadOf(std::string_view messageJson, std::string_view notificationId) {
    Json payload = Json::object();
    payload["id"] = std::string(notificationId);
    std::optional<Json> message = Parse(messageJson);
    // When the message is not an object the payload still goes out, holding just the id. Values
    // are copied whatever their type, since ReadPayload checks the types itself.
    if (message && message->is_object()) {
        if (auto c = message->find("contents"); c != message->end()) payload["contents"] = *c;
        if (auto d = message->find("data"); d != message->end()) payload["data"] = *d;
    }
    return Dump(payload);
}

std::optional<DateTime> ParseUniversalFull(std::string_view text) {
    static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    // The longest valid text, such as "Wednesday, 30 September 2026 12:00:00", has 37 characters.
    if (text.size() > 60) return std::nullopt;
    char day[16] = {}, month[16] = {};
    DateTime t;
    int used = 0;
    const std::string copy(text);
    // The widths of 15 leave room for the terminator in the 16-byte buffers. %n is not counted
    // among the 7 conversions; comparing `used` with the full size turns away trailing text.
    if (std::sscanf(copy.c_str(), "%15[A-Za-z], %2d %15[A-Za-z] %4d %2d:%2d:%2d%n", day, &t.day,
                    month, &t.year, &t.hour, &t.minute, &t.second, &used) != 7 ||
        used != static_cast<int>(copy.size()))
        return std::nullopt;
    // Month 0 marks a name that matched nothing; the match is case-sensitive.
    t.month = 0;
    for (int m = 0; m < 12; ++m)
        if (std::strcmp(month, kMonths[m]) == 0) t.month = m + 1;
    if (t.month == 0 || !t.IsValid()) return std::nullopt;
    if (std::strcmp(day, kDays[t.DayOfWeek()]) != 0) return std::nullopt;
    // The fixed form: two-digit day and time fields.
    if (t.ToUniversalFull() != copy) return std::nullopt;
    return t;
}

}  // namespace td::push
