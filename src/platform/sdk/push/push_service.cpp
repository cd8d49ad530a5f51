/*
 * Plays the push service on the loopback server. A static initialiser adds the POST route, whose
 * handler hands the body and the stored service time to AnswerPost; that checks the message field
 * by field and answers with the first failure or a fresh id. The clock and the id counter are
 * atomics, since the device sets the time while the server's thread answers. Nothing is queued or
 * delivered here: an accepted post yields an answer and no more.
 */
#include "platform/sdk/push/push_service.h"

#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/net/studio_server.h"
#include "platform/sdk/push/push_json.h"

namespace td::push {

using Json = nlohmann::ordered_json;

namespace {

// Until the first SetServiceClock call, posts are judged against this starting time.
std::atomic<std::int64_t> g_serviceSeconds{DateTime{2026, 1, 1, 12, 0, 0}.ToSeconds()};
// Starts at 1 because the mixer in NewNotificationId maps 0 to 0, which would give an id almost
// wholly of zeros.
std::atomic<std::uint64_t> g_nextNotification{1};

// The size of a real service's message limit, more than any reminder needs.
constexpr size_t kMaxPostBytes = 64 * 1024;

LoopbackAnswer Refuse(const std::string& why) {
    Json body = Json::object();
    body["errors"] = Json::array({why});
    return {400, body.dump(), "application/json"};
}

// 32 hex digits of either case plus hyphens at 8, 13, 18 and 23 make the 36 characters. The cast
// matters because isxdigit is undefined for negative char values.
bool IsGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string NewNotificationId() {
    // A GUID-shaped id, unique within the process: a counter through a mixer.
    std::uint64_t x = g_nextNotification.fetch_add(1) * 0x9E3779B97F4A7C15ull;
    // Xor-shifts and multiplications by odd constants can be undone in 64 bits, so different
    // counts give different x. The printed id keeps that: its first group holds the top 32 bits,
    // and the last, an odd multiple cut to 48 bits, settles the low 48.
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    char id[40];
    std::snprintf(id, sizeof id, "%08x-%04x-4%03x-a%03x-%012llx", static_cast<unsigned>(x >> 32),
                  static_cast<unsigned>((x >> 16) & 0xffff), static_cast<unsigned>(x & 0xfff),
                  static_cast<unsigned>((x >> 52) & 0xfff),
                  static_cast<unsigned long long>((x * 0x94D049BB133111EBull) & 0xffffffffffffull));
    return id;
}

const bool g_routed = LocalFileServer::AddPostRoute(
    kPushServicePath, [](const std::string& body) { return AnswerPost(body, ServiceClock()); });

}  // namespace

std::string PushServiceEndpoint() {
    const std::string& base = StudioServer::base();
    if (base.empty()) return kPushServiceEndpoint;
    // Drops the path's leading slash, so the base has to end with one.
    return base + std::string(kPushServicePath).substr(1);
}

void SetServiceClock(const DateTime& utc) {
    g_serviceSeconds.store(utc.ToSeconds());
}

DateTime ServiceClock() {
    return DateTime::FromSeconds(g_serviceSeconds.load());
}

LoopbackAnswer AnswerPost(const std::string& body, const DateTime& nowUtc) {
    (void)g_routed;
    if (body.size() > kMaxPostBytes) return Refuse("message too large");
    Json message = Json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (message.is_discarded() || !message.is_object()) return Refuse("body is not a JSON object");
    auto app = message.find("app_id");
    // The type is tested before get, which throws on a value that is not a string; the checks
    // below keep the same order.
    if (app == message.end() || !app->is_string() || !IsGuid(app->get<std::string>()))
        return Refuse("app_id is not a valid application id");
    auto players = message.find("include_player_ids");
    // The size test comes before [0], so the element is there when it is read.
    if (players == message.end() || !players->is_array() || players->size() != 1 ||
        !(*players)[0].is_string() || (*players)[0].get<std::string>().empty())
        return Refuse("include_player_ids must hold one player id");
    auto contents = message.find("contents");
    if (contents == message.end() || !contents->is_object() || !contents->contains("en") ||
        !(*contents)["en"].is_string())
        return Refuse("contents must hold an English text");
    if (auto data = message.find("data"); data != message.end() && !data->is_object())
        return Refuse("data must be an object");
    // A post without "send_after" is accepted. With one, a time equal to `nowUtc` still passes,
    // and a second earlier is refused.
    auto sendAfter = message.find("send_after");
    if (sendAfter != message.end()) {
        if (!sendAfter->is_string()) return Refuse("send_after is not a time");
        std::optional<DateTime> at = ParseUniversalFull(sendAfter->get<std::string>());
        if (!at) return Refuse("send_after is not a time");
        if (*at < nowUtc) return Refuse("send_after is in the past");
    }
    Json answer = Json::object();
    answer["id"] = NewNotificationId();
    // Fixed at 1 because the check above lets through exactly one player id.
    answer["recipients"] = 1;
    return {200, answer.dump(), "application/json"};
}

}  // namespace td::push
