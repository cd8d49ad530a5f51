/*
 * Drives a count-down label and, through the same refresh, the refill it counts towards. Update
 * paces RefreshLabel, which asks a producer for each key's text and puts the results into the
 * format; the timer's own producer is CountDown, which reads the saved stamp and handles its
 * expiry. Expiry is therefore noticed only while the label is being refreshed, not at the stamp's
 * exact moment. The stamp lives in the saved data rather than in the component, so time that
 * passes while the game is closed counts too.
 */
#include "fuel/sub_timer.h"

#include <cmath>
#include <cstdio>

#include "fuel/fuel_store.h"
#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace td {
namespace {

// Stamps are kept to the second; a stamp written as now + period and read a
// moment later may round a second long.
constexpr double kStampSlackSeconds = 1.0;

}  // namespace

std::string FormatLabel(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        // An opening brace without a closing one after it is copied as plain text.
        const size_t close = format[i] == '{' ? format.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            out += format[i];
            continue;
        }
        const std::string inside = format.substr(i + 1, close - i - 1);
        const std::string number = inside.substr(0, inside.find(':'));
        char* end = nullptr;
        // An empty placeholder becomes -1 without calling strtol, so `end` stays null; the test
        // below checks the index first and never dereferences it in that case.
        const long index = number.empty() ? -1 : std::strtol(number.c_str(), &end, 10);
        // For "{x}" only the brace is copied here, and the following characters come through as
        // ordinary text on later passes.
        if (index < 0 || *end != '\0') {
            out += format[i];
            continue;
        }
        if (static_cast<size_t>(index) < values.size()) out += values[static_cast<size_t>(index)];
        // Jumps to the closing brace, which the loop's own increment then steps over.
        i = close;
    }
    return out;
}

// Fractions are dropped, so 1799.6 seconds show as "29:59" and the last part-second as "00:00".
// 90000 seconds hold one whole day and show as "1 Days".
std::string CountDownLabel(double remainingSeconds) {
    const auto total = static_cast<int64_t>(std::floor(remainingSeconds));
    const int64_t days = total / 86400;
    if (days >= 1) return std::to_string(days) + " Days";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(total / 60 % 60),
                  static_cast<int>(total % 60));
    return buffer;
}

double SubTimer::periodSeconds() const {
    return hoursToGo * 3600.0 + minuteToGo * 60.0 + static_cast<double>(secondsToGo);
}

void SubTimer::Awake() {
    // A copy of a timer comes with `initialized` set but without producers.
    if (initialized && lootWords.contains(dicKeyType)) return;
    // The producer captures this object's address, so it belongs to this timer alone. dicKeyType
    // has to be set before Awake, as a later change would not move the entry.
    lootWords[dicKeyType] = [this] { return CountDown(); };
    initialized = true;
}

void SubTimer::Update() {
    if (updateDelay <= 0.0f) return;
    const float now = Time::unscaledTime();
    if (now < lastTime + updateDelay) return;
    // Taking the current time instead of adding the delay means a long frame causes one refresh,
    // not a burst: with a delay of 1, a refresh at 13.2 is followed by one at 14.2 or later.
    lastTime = now;
    RefreshLabel();
}

void SubTimer::RefreshLabel() {
    std::vector<std::string> values;
    values.reserve(keys.size());
    // Producers run before the texts are looked up, so a timer with no text bound still handles
    // its expiry. A key without a producer shows emptyText.
    for (const std::string& key : keys) {
        auto producer = lootWords.find(key);
        values.push_back(producer != lootWords.end() && producer->second ? producer->second()
                                                                         : emptyText);
    }
    const std::string label = FormatLabel(text, values);
    if (Text* t = timeText.get()) {
        t->text = label;
        if (Text* outline = strockTimeTxt.get()) outline->text = t->text;
    }
    if (Text* gui = timeTextGui.get()) gui->text = label;
}

std::string SubTimer::CountDown() {
    const DateTime now = WallClock::Now();
    const std::optional<DateTime> stamp = ReadStamp(prefString);
    if (!stamp) {
        // The warning quotes the unreadable text, so it has to come before the write that replaces
        // it.
        Debug::LogWarning("SubTimer " + prefString + ": the stored next time \"" +
                          PlayerPrefs::GetString(prefString) +
                          "\" cannot be read; the timer restarts from now");
        WriteStamp(prefString, now.AddSeconds(periodSeconds()));
        return CountDownLabel(periodSeconds());
    }
    const double remaining = *stamp - now;
    // With a period of 1800 seconds a stamp 1801 seconds ahead still counts down, and one 1802
    // ahead restarts.
    if (remaining > periodSeconds() + kStampSlackSeconds) {
        // Further ahead than a period can reach: the clock went back. Waiting
        // for the stamp would lock the timer for as long as the clock moved.
        Debug::LogWarning("SubTimer " + prefString + ": the stored next time " + stamp->ToString() +
                          " is more than a period ahead of " + now.ToString() +
                          "; the timer restarts from now");
        WriteStamp(prefString, now.AddSeconds(periodSeconds()));
        return CountDownLabel(periodSeconds());
    }
    if (remaining > 0.0) return CountDownLabel(remaining);

    // `remaining` is zero or negative here, so its negation is the time since expiry: -3900
    // seconds become 65 minutes, worth 4 fuel at a 30-minute period.
    AddEnergies(RefillForElapsed(-remaining / 60.0, minuteToGo));
    if (shouldContinuToNextTime) WriteStamp(prefString, now.AddSeconds(periodSeconds()));
    // Sent after the fuel is stored, because a receiver such as TotalEnergy reads the count back
    // from the saved data.
    SendMessage("GainSomethingByTime");
    return emptyText;
}

// The label is not rebuilt here; it follows at the next refresh.
void SubTimer::StartNextTime() {
    WriteStamp(prefString, WallClock::Now().AddSeconds(periodSeconds()));
    SendMessage("TimeResetUpdateYourStuff");
}

void SubTimer::SayTimeReset() {
    SendMessage("TimeResetUpdateYourStuff");
}

// Repeats only the message: no fuel is added and the stamp stays.
void SubTimer::UpdateStuff() {
    SendMessage("GainSomethingByTime");
}

std::vector<std::string> SubTimer::lootWordKeys() const {
    std::vector<std::string> out;
    for (const auto& [key, producer] : lootWords) out.push_back(key);
    return out;
}

TD_REGISTER_COMPONENT(SubTimer) {
    type.Field("timeText", &SubTimer::timeText);
    type.Field("strockTimeTxt", &SubTimer::strockTimeTxt);
    type.Field("timeTextGui", &SubTimer::timeTextGui);
    type.Field("prefString", &SubTimer::prefString);
    type.Field("dicKeyType", &SubTimer::dicKeyType);
    type.Field("initialized", &SubTimer::initialized);
    type.Field("emptyText", &SubTimer::emptyText);
    type.Field("updateDelay", &SubTimer::updateDelay);
    type.Field("text", &SubTimer::text);
    type.Field("keys", &SubTimer::keys);
    type.Property("lootWords", &SubTimer::lootWordKeys);
    type.Field("lastTime", &SubTimer::lastTime);
    type.Field("shouldContinuToNextTime", &SubTimer::shouldContinuToNextTime);
    type.Field("secondsToGo", &SubTimer::secondsToGo);
    type.Field("minuteToGo", &SubTimer::minuteToGo);
    type.Field("hoursToGo", &SubTimer::hoursToGo);
    type.Method("StartNextTime", &SubTimer::StartNextTime);
    type.Method("SayTimeReset", &SubTimer::SayTimeReset);
    type.Method("UpdateStuff", &SubTimer::UpdateStuff);
    type.Method("RefreshLabel", &SubTimer::RefreshLabel);
}

}  // namespace td
