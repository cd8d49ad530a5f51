#pragma once
// Applying the two remote configuration files to the facade, field by field in
// the files' order. Every element and attribute the file format requires must
// be there and parse; at the first that is missing or bad, applying stops:
// what was applied before it stays, the rest keeps its previous value. A value
// is checked whole before it is written, so a list with one bad entry leaves
// the list as it was rather than half refilled.
//
// The values read:
//   integers      decimal, optional sign, surrounding blanks allowed, 32-bit;
//                 coins and AdDelay 0 or more
//   delays        decimal numbers with a point, finite, 0 or more
//   lists         integers joined by '_' ("3_8_15"); an empty text is an empty list
//   push ids      "<application id>_<project id>"
//   texts, links  as written (valid UTF-8; the XML reader refuses the rest)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/xml/xml_document.h"

namespace td {

class AdManager;
class NotificationController;

struct RemoteApplyReport {
    bool complete = false;    // every step applied
    std::string stoppedAt;    // when not complete: the element.attribute and why
    bool moreGames = false;   // common file: a moregames element was applied
    bool ownElement = false;  // category file: the game's own element was used
};

// The common file's root element GameData. Restarts both ad rotations once the
// rotation lists are replaced, and sets LastAdShownTime to -AdDelay once the
// delays are. `push` may be null (its ids are then checked but kept nowhere).
RemoteApplyReport ApplyCommonConfig(XmlElement GameData, AdManager& ads,
                                    NotificationController* push);

// The category file's root element games: the element named
// `applicationIdentifier` (its notivo too), else the element "common".
RemoteApplyReport ApplyCategoryConfig(XmlElement games, std::string_view applicationIdentifier,
                                      AdManager& ads, NotificationController* push);

// The value parsers, exposed for their tests.
std::optional<int32_t> ParseRemoteInt(std::string_view text);
std::optional<float> ParseRemoteDelay(std::string_view text);
std::optional<std::vector<int32_t>> ParseRemoteIntList(std::string_view text);
std::optional<std::pair<std::string, std::string>> ParseNotivo(std::string_view text);

// At most this many more-games images: attributes mgImgLink1 .. mgImgLink10.
inline constexpr int kMaxMoreGames = 10;

}  // namespace td
