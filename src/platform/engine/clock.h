#pragma once
// The wall clock ("now", local and UTC) and the DateTime it returns. Game code
// asks WallClock::Now() instead of the system, so tests and scenarios can set
// the time and move it on (FakeClock).
//
// Text forms of a stamp:
//   ToString()         "2026-01-01 12:00:00"          the one form the game writes
//   ToGeneralString()  "1/1/2026 12:00:00 PM"        the older general form
//   ToUniversalFull()  "Thursday, 01 January 2026 12:00:00"
// Parse() reads the first two.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace td {

// A calendar date and time of day to the second, without a zone: whether it
// is local or UTC is the caller's knowledge, as on the phone.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    // Seconds since 1970-01-01 00:00:00 of the same (unnamed) zone.
    std::int64_t ToSeconds() const;
    static DateTime FromSeconds(std::int64_t seconds);
    // Checks the fields (month 1..12, day within its month, ...).
    bool IsValid() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;

    std::string ToString() const;
    std::string ToGeneralString() const;
    std::string ToUniversalFull() const;
    // Either "YYYY-MM-DD HH:MM:SS" or "M/D/YYYY h:mm:ss AM|PM"; nothing for
    // anything else, including out-of-range fields.
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;
};

// Seconds from b to a (positive when a is later).
double SecondsBetween(const DateTime& a, const DateTime& b);
inline double operator-(const DateTime& a, const DateTime& b) {
    return SecondsBetween(a, b);
}

class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual DateTime NowLocal() const = 0;
    virtual DateTime NowUtc() const = 0;

    // The clock game code reads; the system clock unless one was installed.
    static WallClock& Current();
    static void Install(std::shared_ptr<WallClock> clock);
    static void UseSystemClock();
    static DateTime Now() { return Current().NowLocal(); }
    static DateTime UtcNow() { return Current().NowUtc(); }
};

class SystemClock : public WallClock {
  public:
    DateTime NowLocal() const override;
    DateTime NowUtc() const override;
};

// A clock that stands still until told: set to a local time, advanced by
// hours or seconds. UTC is local minus the given offset.
class FakeClock : public WallClock {
  public:
    explicit FakeClock(DateTime local = {2026, 1, 1, 12, 0, 0}, int utcOffsetMinutes = 0)
        : local_(local), utcOffsetMinutes_(utcOffsetMinutes) {}
    DateTime NowLocal() const override { return local_; }
    DateTime NowUtc() const override { return local_.AddMinutes(-utcOffsetMinutes_); }

    void Set(DateTime local) { local_ = local; }
    void AdvanceHours(double hours) { local_ = local_.AddHours(hours); }
    void AdvanceSeconds(double seconds) { local_ = local_.AddSeconds(seconds); }

  private:
    DateTime local_;
    int utcOffsetMinutes_;
};

}  // namespace td
