#pragma once
// SubTimer: a count-down label bound to one next-time stamp in the saved
// data (the key `prefString`). Every `updateDelay` seconds of real time it
// rebuilds its label from its producers; its own producer, registered under
// `dicKeyType`, counts down to the stamp and, once the stamp has passed,
// adds the expiry fuel and tells the other components of its object
// ("GainSomethingByTime"). Starting a new period sends
// "TimeResetUpdateYourStuff".
//
// The stamp is trusted only as far as a period can reach: one that cannot be
// read, or lies further ahead than one whole period (the device clock was
// moved back since it was written), restarts the period from now, logged,
// without fuel.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class Text;

class SubTimer : public Component {
  public:
    using lootWord = std::function<std::string()>;

    Ref<Text> timeText;       // optional
    Ref<Text> strockTimeTxt;  // outline copy of timeText; expected whenever timeText is set
    Ref<Text> timeTextGui;    // optional
    std::string prefString;
    std::string dicKeyType;
    bool initialized = false;
    std::string emptyText;
    float updateDelay = 0.0f;  // 0 or less: the timer does nothing
    std::string text;          // "{0}" ... one placeholder per key
    std::vector<std::string> keys;
    std::map<std::string, lootWord> lootWords;
    float lastTime = 0.0f;
    bool shouldContinuToNextTime = false;
    int32_t secondsToGo = 0;
    int32_t minuteToGo = 30;
    int32_t hoursToGo = 0;

    void Awake() override;
    void Update() override;

    void StartNextTime();
    void SayTimeReset();
    void UpdateStuff();
    // Rebuilds the label now and writes it to the texts.
    void RefreshLabel();
    // The label of the count-down producer at this moment (expiry effects included).
    std::string CountDown();

    double periodSeconds() const;
    // Registered producers' keys, for tools.
    std::vector<std::string> lootWordKeys() const;
};

// "{0}:{1}" with {n} replaced by values[n]; a placeholder without a value,
// and any format after a colon inside it ("{0:00}"), give the value as it is.
std::string FormatLabel(const std::string& format, const std::vector<std::string>& values);
// The count-down label for `remainingSeconds` (> 0): whole days and " Days"
// from one day on, else minutes (0..59) and seconds as "MM:SS".
std::string CountDownLabel(double remainingSeconds);

}  // namespace td
