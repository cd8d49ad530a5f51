/*
 * Converts between calendar dates, second counts and text, and supplies the current time through a
 * replaceable clock. Arithmetic goes through ToSeconds and FromSeconds, which rest on the two
 * day-count functions, so month ends and leap years are handled there. Parse tries two text
 * layouts with a small cursor and accepts a result only if IsValid agrees. A DateTime carries no
 * time zone, so callers must keep local and UTC values apart. The installed clock is the one piece
 * of shared state.
 */
#include "platform/engine/clock.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace td {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's
// civil-from-days algorithm and its inverse).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last. For 1970-01-01, y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. Without this the era's last day, 146096,
    // would land in year 400; with it, 145999 / 365 gives 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March as 0, so 10 and 11 are January and February, which belong to the next
    // calendar year; the line below adds it.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Needs m in 1..12, as it indexes the table; IsValid tests the month before it calls this.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A tiny cursor over the text being parsed.
struct Reader {
    std::string_view s;
    size_t i = 0;
    // Stops at maxDigits and leaves the rest: "123" with a maximum of 2 reads 12, and the caller's
    // next Char then fails on '3'. Digits stay consumed on failure.
    bool Number(int& out, int minDigits, int maxDigits) {
        int n = 0, v = 0;
        while (i < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
            v = v * 10 + (s[i++] - '0');
            ++n;
        }
        out = v;
        return n >= minDigits;
    }
    bool Char(char c) {
        if (i < s.size() && s[i] == c) return ++i, true;
        return false;
    }
    void Spaces() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    // Only the text is upper-cased, so w must be given in capitals. A mismatch leaves i alone,
    // which lets ParseGeneral try "PM" after "AM".
    bool Word(std::string_view w) {
        if (s.size() - i < w.size()) return false;
        for (size_t k = 0; k < w.size(); ++k)
            if (std::toupper(static_cast<unsigned char>(s[i + k])) != w[k]) return false;
        i += w.size();
        return true;
    }
    bool AtEnd() const { return i == s.size(); }
};

std::optional<DateTime> ParseIso(std::string_view text) {
    Reader r{text};
    DateTime t;
    if (!(r.Number(t.year, 4, 4) && r.Char('-') && r.Number(t.month, 1, 2) && r.Char('-') &&
          r.Number(t.day, 1, 2)))
        return std::nullopt;
    if (!(r.Char(' ') || r.Char('T'))) return std::nullopt;
    if (!(r.Number(t.hour, 1, 2) && r.Char(':') && r.Number(t.minute, 2, 2) && r.Char(':') &&
          r.Number(t.second, 2, 2) && r.AtEnd()))
        return std::nullopt;
    // The reader checks only digit counts, so a date such as 2023-02-30 gets this far and is
    // refused here.
    if (!t.IsValid()) return std::nullopt;
    return t;
}

std::optional<DateTime> ParseGeneral(std::string_view text) {
    Reader r{text};
    DateTime t;
    if (!(r.Number(t.month, 1, 2) && r.Char('/') && r.Number(t.day, 1, 2) && r.Char('/') &&
          r.Number(t.year, 4, 4) && r.Char(' ')))
        return std::nullopt;
    int hour12 = 0;
    if (!(r.Number(hour12, 1, 2) && r.Char(':') && r.Number(t.minute, 2, 2) && r.Char(':') &&
          r.Number(t.second, 2, 2)))
        return std::nullopt;
    r.Spaces();
    bool pm;
    if (r.Word("AM"))
        pm = false;
    else if (r.Word("PM"))
        pm = true;
    else
        return std::nullopt;
    if (!r.AtEnd() || hour12 < 1 || hour12 > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    t.hour = hour12 % 12 + (pm ? 12 : 0);
    if (!t.IsValid()) return std::nullopt;
    return t;
}

DateTime FromTm(const std::tm& tm) {
    // tm counts years from 1900 and months from 0. A leap second, 60, is cut to 59 to satisfy
    // IsValid.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
            tm.tm_hour,        tm.tm_min,     std::min(tm.tm_sec, 59)};
}

std::shared_ptr<WallClock>& Installed() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace

std::int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    // Rounds down for times before 1970, where plain division would round towards zero: -1 gives
    // day -1 and rest 86399, which is 23:59:59.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    std::int64_t rest = seconds - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60;
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (!std::isfinite(seconds)) return *this;
    // Rounds to whole seconds, halves away from zero: 0.5 adds 1.
    return FromSeconds(ToSeconds() + static_cast<std::int64_t>(std::llround(seconds)));
}

int DateTime::DayOfWeek() const {
    std::int64_t days = DaysFromCivil(year, month, day);
    // 1970-01-01 was a Thursday (4).
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

std::string DateTime::ToGeneralString() const {
    char buf[40];
    int h12 = hour % 12 == 0 ? 12 : hour % 12;
    std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", month, day, year, h12, minute,
                  second, hour < 12 ? "AM" : "PM");
    return buf;
}

// Formats the fields as they are, without converting to UTC, so the caller must pass a UTC value.
std::string DateTime::ToUniversalFull() const {
    static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d", kDays[DayOfWeek()], day,
                  kMonths[(month - 1) % 12], year, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (auto t = ParseIso(text)) return t;
    return ParseGeneral(text);
}

double SecondsBetween(const DateTime& a, const DateTime& b) {
    return static_cast<double>(a.ToSeconds() - b.ToSeconds());
}

// The reference is valid only while the clock stays owned; Install may destroy the previous one.
WallClock& WallClock::Current() {
    return *Installed();
}
void WallClock::Install(std::shared_ptr<WallClock> clock) {
    Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}
void WallClock::UseSystemClock() {
    Installed() = std::make_shared<SystemClock>();
}

DateTime SystemClock::NowLocal() const {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return FromTm(tm);
}

DateTime SystemClock::NowUtc() const {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    return FromTm(tm);
}

}  // namespace td
