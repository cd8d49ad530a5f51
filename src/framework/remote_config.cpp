/*
 * Copies two parsed XML configurations onto AdManager and NotificationController, one attribute at
 * a time. Reader carries the stop rule: the first failure fills stoppedAt in the report, and each
 * later read through the same Reader then returns nullopt, so the chained if statements fall
 * through without writing. The Parse functions turn attribute text into a whole value or nullopt
 * and touch no shared state. Each Apply function makes its own report and Reader, so a failure in
 * one configuration does not block the other.
 */
#include "framework/remote_config.h"

#include <charconv>
#include <cmath>

#include "framework/ad_manager.h"
#include "framework/notification_controller.h"

namespace td {

namespace {

// Returns a view into the caller's text, empty when there is nothing but blanks.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// A leading '+' is allowed, as in the studio's other readers; from_chars takes none.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5". "+-5" keeps its plus so that from_chars rejects it instead of reading -5,
    // and a lone "+" is left to fail the same way.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

// Reads one element's attributes in order, stopping at the first problem.
class Reader {
  public:
    explicit Reader(RemoteApplyReport& report) : report_(report) {}

    // The report's text is itself the state: once stoppedAt is filled, this Reader reads nothing
    // more.
    bool ok() const { return report_.stoppedAt.empty(); }

    // Tells a missing element from a missing attribute in the report. The result is a view, which
    // is why callers copy it into a std::string before storing it.
    std::optional<std::string_view> Text(XmlElement element, std::string_view elementName,
                                         std::string_view attribute) {
        if (!ok()) return std::nullopt;
        if (!element) return Stop(elementName, "", "element missing");
        std::optional<std::string_view> value = element.attribute(attribute);
        if (!value) return Stop(elementName, attribute, "attribute missing");
        return value;
    }

    // Runs `parse` only on text that was found, and returns nullopt on a bad value so that the
    // caller's target is not written. The report quotes at most 40 bytes of the text, which keeps
    // the message short for a long list.
    template <class T, class Parse>
    std::optional<T> Parsed(XmlElement element, std::string_view elementName,
                            std::string_view attribute, Parse parse, const char* what) {
        std::optional<std::string_view> text = Text(element, elementName, attribute);
        if (!text) return std::nullopt;
        std::optional<T> value = parse(*text);
        if (!value) {
            Stop(elementName, attribute,
                 std::string("\"") + std::string(text->substr(0, 40)) + "\" is not " + what);
            return std::nullopt;
        }
        return value;
    }

    // A negative number parses well, so it needs a stop of its own: "-5" is reported as negative,
    // "5x" as not a whole number.
    std::optional<int32_t> Count(XmlElement element, std::string_view elementName,
                                 std::string_view attribute) {
        std::optional<int32_t> value =
            Parsed<int32_t>(element, elementName, attribute, ParseRemoteInt, "a whole number");
        if (value && *value < 0) {
            Stop(elementName, attribute, "negative");
            return std::nullopt;
        }
        return value;
    }

    // Keeps the first problem and ignores later ones. Coins, RateCoins and "negative" give
    // "Coins.RateCoins: negative"; an empty attribute leaves out the dot and the name. Returning
    // nullopt lets Text report and return in one statement.
    std::nullopt_t Stop(std::string_view element, std::string_view attribute,
                        const std::string& why) {
        if (ok()) {
            report_.stoppedAt = std::string(element);
            if (!attribute.empty()) report_.stoppedAt += "." + std::string(attribute);
            report_.stoppedAt += ": " + why;
        }
        return std::nullopt;
    }

  private:
    RemoteApplyReport& report_;
};

void WriteNotivo(NotificationController* push, std::pair<std::string, std::string> ids) {
    if (!push) return;
    push->NotivoAppID = std::move(ids.first);
    push->GoogleProjectID = std::move(ids.second);
}

}  // namespace

std::optional<int32_t> ParseRemoteInt(std::string_view text) {
    text = WithoutPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12abc" fails although from_chars reads 12 from it.
    // "2147483648" fails as out of range for 32 bits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseRemoteDelay(std::string_view text) {
    text = WithoutPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    // Only plain decimal forms: from_chars would also take "inf" and "nan".
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
            return std::nullopt;
    float value = 0.0f;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value) || value < 0.0f) return std::nullopt;
    return value;
}

// Blank text gives an empty list, which is a valid value; nullopt is kept for text that does not
// parse.
std::optional<std::vector<int32_t>> ParseRemoteIntList(std::string_view text) {
    std::vector<int32_t> values;
    if (Trim(text).empty()) return values;
    size_t start = 0;
    for (;;) {
        size_t cut = text.find('_', start);
        // "3_8_15" is cut at 1 and 3 into "3", "8" and "15". For the last piece cut is npos, and
        // substr shortens the oversized length to the end of the text. An empty piece, as in
        // "3__8" or "3_", fails the whole list.
        std::optional<int32_t> value = ParseRemoteInt(text.substr(start, cut - start));
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    return values;
}

// Splits at the first '_' and drops whatever follows a second one: "app_proj_x" gives "app" and
// "proj". The ids are neither trimmed nor checked for being empty.
std::optional<std::pair<std::string, std::string>> ParseNotivo(std::string_view text) {
    size_t cut = text.find('_');
    if (cut == std::string_view::npos) return std::nullopt;
    std::string_view second = text.substr(cut + 1);
    second = second.substr(0, second.find('_'));
    return std::pair<std::string, std::string>(text.substr(0, cut), second);
}

RemoteApplyReport ApplyCommonConfig(XmlElement GameData, AdManager& ads,
                                    NotificationController* push) {
    RemoteApplyReport report;
    Reader read(report);
    if (!GameData || GameData.name() != "GameData") {
        read.Stop("GameData", "", "not the root element");
        return report;
    }

    // 1. popup levels
    XmlElement levels = GameData.child("PopUpLvls");
    auto lists = [](std::string_view t) { return ParseRemoteIntList(t); };
    const char* listWhat = "a list of whole numbers joined by _";
    if (auto v =
            read.Parsed<std::vector<int32_t>>(levels, "PopUpLvls", "RateInLvls", lists, listWhat))
        ads.RatingPopInLevels = std::move(*v);
    if (auto v =
            read.Parsed<std::vector<int32_t>>(levels, "PopUpLvls", "ShareInLvls", lists, listWhat))
        ads.SharingPopInLevels = std::move(*v);

    // 2. coins
    XmlElement coins = GameData.child("Coins");
    // No test for a missing Coins element is needed here, since Text reports it when the first
    // attribute is read.
    if (auto v = read.Count(coins, "Coins", "RateCoins")) ads.RateCoins = *v;
    if (auto v = read.Count(coins, "Coins", "ShareCoins")) ads.ShareCoins = *v;

    // 3. rotations; once the interstitial list is replaced the positions are
    // restarted even if the video list then fails, so that no position is left
    // pointing past the end of a shorter list.
    XmlElement adType = GameData.child("AdType");
    bool rotationChanged = false;
    if (auto v =
            read.Parsed<std::vector<int32_t>>(adType, "AdType", "RotationType", lists, listWhat)) {
        ads.RotationAdsList = std::move(*v);
        rotationChanged = true;
    }
    if (auto v = read.Parsed<std::vector<int32_t>>(adType, "AdType", "RotationRewardType", lists,
                                                   listWhat))
        ads.RotationVideoAdsList = std::move(*v);
    // Placed after both reads so that, when both succeed, the restart happens with the two new
    // lists in place.
    if (rotationChanged) ads.SetInitialAdIndex();

    // 4. texts
    XmlElement desc = GameData.child("Desc");
    // Content is not checked, so an empty description is stored too; the Open of the rate or share
    // page then leaves its label alone.
    if (auto v = read.Text(desc, "Desc", "RateDesc")) ads.RateDesc = std::string(*v);
    if (auto v = read.Text(desc, "Desc", "ShareDesc")) ads.ShareDesc = std::string(*v);

    // 5. delays
    XmlElement delay = GameData.child("Addelay");
    const char* delayWhat = "a delay of 0 seconds or more";
    if (auto v = read.Parsed<float>(delay, "Addelay", "lcaddelay", ParseRemoteDelay, delayWhat))
        ads.LcAdDelay = *v;
    if (auto v = read.Parsed<float>(delay, "Addelay", "lfaddelay", ParseRemoteDelay, delayWhat))
        ads.LfAdDelay = *v;
    if (auto v = read.Parsed<float>(delay, "Addelay", "prelfdelay", ParseRemoteDelay, delayWhat))
        ads.PreLfAdDelay = *v;
    if (auto v = read.Parsed<float>(delay, "Addelay", "upldelay", ParseRemoteDelay, delayWhat))
        ads.LsAdDelay = *v;
    if (auto v = read.Count(delay, "Addelay", "Addelay")) {
        ads.AdDelay = *v;
        // With AdDelay 30 this becomes -30, which puts the last ad one full delay before time 0.
        ads.LastAdShownTime = -static_cast<float>(ads.AdDelay);
    }

    // 6. share link
    if (auto v = read.Text(GameData.child("shareLink"), "shareLink", "urlFB"))
        ads.ShareUrl = std::string(*v);

    // 7. page switches, slot by slot; slots past the list keep their values
    if (auto v = read.Parsed<std::vector<int32_t>>(GameData.child("AdIn"), "AdIn", "pages", lists,
                                                   listWhat)) {
        // Tested before the first write, so a list that is too long changes no slot. "1_0" writes
        // slots 0 and 1 and leaves the others.
        if (v->size() > static_cast<size_t>(AdManager::kPageSlots)) {
            read.Stop("AdIn", "pages", "more than 6 values");
        } else {
            for (size_t k = 0; k < v->size(); ++k) ads.AdInPages[k] = (*v)[k];
        }
    }
    // The steps above stop by themselves through `read`, but step 9 does not use it. Without this
    // return a failed configuration would still replace the more-games lists and be marked
    // complete.
    if (!read.ok()) return report;

    // 8. push ids (optional element)
    if (XmlElement notification = GameData.child("Notification")) {
        auto ids = read.Parsed<std::pair<std::string, std::string>>(
            notification, "Notification", "notivo", ParseNotivo, "two ids joined by _");
        // Bad ids end the whole run here, before the more-games lists are cleared.
        if (!ids) return report;
        WriteNotivo(push, std::move(*ids));
    }

    // 9. more games (optional element)
    if (XmlElement moreGames = GameData.child("moregames")) {
        // The old entries go as soon as the element exists, so a moregames element without images
        // leaves the lists empty.
        ads.MgImgLinkList.clear();
        for (int n = 1; n <= kMaxMoreGames; ++n)
            if (auto link = moreGames.attribute("mgImgLink" + std::to_string(n)))
                ads.MgImgLinkList.emplace_back(*link);
        ads.MgLinkToList.clear();
        for (size_t n = 1; n <= ads.MgImgLinkList.size(); ++n)
            if (auto link = moreGames.attribute("mgLinkto" + std::to_string(n)))
                ads.MgLinkToList.emplace_back(*link);
        // One empty image slot for each link, in place of the images held for the previous list.
        ads.MgImgList.assign(ads.MgImgLinkList.size(), nullptr);
        report.moreGames = true;
    }
    report.complete = true;
    return report;
}

RemoteApplyReport ApplyCategoryConfig(XmlElement games, std::string_view applicationIdentifier,
                                      AdManager& ads, NotificationController* push) {
    RemoteApplyReport report;
    Reader read(report);
    if (!games || games.name() != "games") {
        read.Stop("games", "", "not the root element");
        return report;
    }
    XmlElement chosen = games.child(applicationIdentifier);
    // Kept beside the element so that stoppedAt names the one that was really read.
    std::string_view chosenName = applicationIdentifier;
    if (chosen) {
        report.ownElement = true;
        // The ids are optional in the game's own element: without the attribute the push ids stay
        // as they are, but a malformed one stops before the links are read.
        if (chosen.attribute("notivo")) {
            auto ids = read.Parsed<std::pair<std::string, std::string>>(
                chosen, chosenName, "notivo", ParseNotivo, "two ids joined by _");
            if (!ids) return report;
            WriteNotivo(push, std::move(*ids));
        }
    } else {
        // The notivo of "common" is not read. When this element is missing as well, the first Text
        // call below stops with "common: element missing".
        chosen = games.child("common");
        chosenName = "common";
    }
    if (auto v = read.Text(chosen, chosenName, "mimg")) ads.MenuAdImgLink = std::string(*v);
    if (auto v = read.Text(chosen, chosenName, "linkto")) ads.MenuAdLinkTo = std::string(*v);
    if (auto v = read.Text(chosen, chosenName, "MgLink")) ads.MgLink = std::string(*v);
    if (auto v = read.Text(chosen, chosenName, "exitLink")) ads.ExitLink = std::string(*v);
    // No early return is needed above, because a failed read makes the ones after it do nothing.
    report.complete = read.ok();
    return report;
}

}  // namespace td
