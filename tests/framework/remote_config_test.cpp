// Applying the remote files: every field from the studio's sample pair, and
// every kind of bad value stopping the apply where it stands.

#include "framework/remote_config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "framework/notification_controller.h"
#include "framework_fixture.h"
#include "platform/xml/xml_document.h"

namespace td::testing {
namespace {

// Falls back to the working directory when TD_SOURCE_DIR is not set. A file that cannot be opened
// gives an empty string here, so the failure shows up later in the caller's checks.
std::string SampleFile(const std::string& name) {
    const char* root = std::getenv("TD_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/data/remote/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A common file whose every required value is good; a case replaces one piece.
std::string CommonFile(const std::string& replace = {}, const std::string& with = {}) {
    // The order of the elements matches the order in which they are applied, which the table of
    // bad values counts on. The image links skip number 2 on purpose, so the lists must cope with
    // a gap.
    std::string text = R"(<GameData>
  <PopUpLvls RateInLvls="3_8_15" ShareInLvls="5_12" />
  <Coins RateCoins="150" ShareCoins="100" />
  <AdType RotationType="2_3" RotationRewardType="3_0_1" />
  <Desc RateDesc="Rate us" ShareDesc="Share us" />
  <Addelay lcaddelay="2.5" lfaddelay="1.5" prelfdelay="0.5" upldelay="5" Addelay="45" />
  <shareLink urlFB="https://corvane.example/share" />
  <AdIn pages="1_2_0_4_5_6" />
  <Notification notivo="app-id_project-id" />
  <moregames mgImgLink1="http://a/1.png" mgLinkto1="market://details?id=one"
             mgImgLink3="http://a/3.png" mgLinkto2="market://details?id=two" />
</GameData>)";
    // Just the first occurrence is replaced, so a piece must be long enough to be unique. A piece
    // that is not found fails the test, because the unchanged good file would otherwise be applied
    // in its place.
    if (!replace.empty()) {
        size_t at = text.find(replace);
        EXPECT_NE(at, std::string::npos) << replace;
        if (at != std::string::npos) text.replace(at, replace.size(), with);
    }
    return text;
}

// Both helpers parse a text and apply it to the live facade and push controller, so what one apply
// changes is still there for the next within a test. Tests that loop over cases reset the fields
// they compare.
class RemoteConfigTest : public FrameworkTest {
  protected:
    NotificationController& push() { return *NotificationController::instance; }

    RemoteApplyReport Common(const std::string& text) {
        XmlDocument doc;
        EXPECT_TRUE(doc.Parse(text)) << doc.error();
        return ApplyCommonConfig(doc.root(), ads(), NotificationController::instance.get());
    }
    // The application identifier is passed as the element name to look for, which lets one
    // category file serve several games.
    RemoteApplyReport Category(const std::string& text) {
        XmlDocument doc;
        EXPECT_TRUE(doc.Parse(text)) << doc.error();
        return ApplyCategoryConfig(doc.root(), AdManager::kApplicationIdentifier, ads(),
                                   NotificationController::instance.get());
    }
};

TEST_F(RemoteConfigTest, TheDefaultsBeforeAnyFile) {
    EXPECT_TRUE(ads().RatingPopInLevels.empty());
    EXPECT_TRUE(ads().SharingPopInLevels.empty());
    EXPECT_EQ(ads().RotationAdsList, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(ads().RotationVideoAdsList, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(ads().AdDelay, 90);
    // The start value is minus the delay, so at time 0 a full 90 seconds already count as passed
    // since the last ad.
    EXPECT_EQ(ads().LastAdShownTime, -90.0f);
    // A page is on when its slot holds the slot's index plus one: 1, 4 and 6 switch on slots 0, 3
    // and 5, and a 0 switches a slot off.
    EXPECT_EQ(ads().AdInPages, (std::array<int32_t, 6>{1, 0, 0, 4, 0, 6}));
    EXPECT_TRUE(ads().AdInPageOn(0));
    EXPECT_FALSE(ads().AdInPageOn(1));
    EXPECT_TRUE(ads().AdInPageOn(3));
    EXPECT_TRUE(ads().AdInPageOn(5));
    EXPECT_EQ(ads().ShareUrl, AdManager::kDefaultShareUrl);
    EXPECT_EQ(ads().menuAdDelay, 1.0f);
    EXPECT_EQ(ads().PopUpDelayTime, 1.0f);
    EXPECT_EQ(ads().menuAdImg, nullptr);
    EXPECT_TRUE(ads().MgImgLinkList.empty() && ads().MgLinkToList.empty() &&
                ads().MgImgList.empty());
    // Both addresses are complete before a file has arrived, and the second one shows that Driving
    // is the category used by default.
    EXPECT_EQ(ads().AllCommonUrl, std::string(AdManager::kStudioServer) + "allcomman.xml");
    EXPECT_EQ(ads().MenuAdUrl, std::string(AdManager::kStudioServer) + "categoryxmls/Driving.xml");
    EXPECT_EQ(ads().RateCoins, kRateCoins);
    EXPECT_EQ(ads().RateDesc, kRateDesc);
    EXPECT_EQ(ads().LcAdDelay, kLcAdDelay);
}

TEST_F(RemoteConfigTest, TheCategoryFileByGameCategory) {
    using C = AdManager::GameCategory;
    // The file is named after the category except for Other, which reads Innovative.xml.
    const std::pair<C, const char*> files[] = {
        {C::Driving, "Driving.xml"}, {C::Simulation, "Simulation.xml"}, {C::Action, "Action.xml"},
        {C::Racing, "Racing.xml"},   {C::Casual, "Casual.xml"},         {C::Tapping, "Tapping.xml"},
        {C::Match3, "Match3.xml"},   {C::Other, "Innovative.xml"},
    };
    for (auto [category, file] : files)
        EXPECT_EQ(AdManager::CategoryConfigUrl(category),
                  std::string(AdManager::kStudioServer) + "categoryxmls/" + file);
    // Numbers that match none of the categories above give an empty address instead of falling
    // back to the file for Other.
    EXPECT_EQ(AdManager::CategoryConfigUrl(static_cast<C>(8)), "");
    EXPECT_EQ(AdManager::CategoryConfigUrl(static_cast<C>(-1)), "");
}

TEST_F(RemoteConfigTest, TheSampleCommonFileSetsEveryField) {
    RemoteApplyReport report = Common(SampleFile("allcomman.xml"));
    ASSERT_TRUE(report.complete) << report.stoppedAt;
    EXPECT_EQ(ads().RatingPopInLevels, (std::vector<int32_t>{3, 8, 15}));
    EXPECT_EQ(ads().SharingPopInLevels, (std::vector<int32_t>{5, 12, 20}));
    EXPECT_EQ(ads().RateCoins, 150);
    EXPECT_EQ(ads().ShareCoins, 100);
    EXPECT_EQ(ads().RotationAdsList, (std::vector<int32_t>{2, 3, 1}));
    EXPECT_EQ(ads().RotationVideoAdsList, (std::vector<int32_t>{1, 3, 2}));
    // New lists restart their positions. Both lists begin with a non-zero entry, so both restart
    // at 0.
    EXPECT_EQ(ads().AdIndexAtRAdsList, 0);
    EXPECT_EQ(ads().AdIndexAtVideoRAdsList, 0);
    EXPECT_EQ(ads().RateDesc, "Enjoying the drift? Rate Tarmac Drift and get 150 coins!");
    EXPECT_EQ(ads().ShareDesc, "Share Tarmac Drift with your friends and get 100 coins!");
    EXPECT_FLOAT_EQ(ads().LcAdDelay, 2.5f);
    EXPECT_FLOAT_EQ(ads().LfAdDelay, 1.5f);
    EXPECT_FLOAT_EQ(ads().PreLfAdDelay, 0.5f);
    EXPECT_FLOAT_EQ(ads().LsAdDelay, 5.0f);
    EXPECT_EQ(ads().AdDelay, 45);
    // The last shown time is set again to minus the new delay, so it moves from -90 to -45
    // together with AdDelay.
    EXPECT_EQ(ads().LastAdShownTime, -45.0f);
    EXPECT_EQ(ads().ShareUrl, "https://corvane.example/games/tarmac-drift?from=share");
    EXPECT_EQ(ads().AdInPages, (std::array<int32_t, 6>{1, 2, 0, 4, 5, 6}));
    // The one notivo attribute carries both values, split at the underscore: the app id before it
    // and the project id after it.
    EXPECT_EQ(push().NotivoAppID, "d1f2c3a4-5b6e-7f80-9a1b-2c3d4e5f6a7b");
    EXPECT_EQ(push().GoogleProjectID, "482915736104");
    EXPECT_TRUE(report.moreGames);
    // The first and third pictures are the same link. The list keeps both, because images and
    // targets are matched by position and dropping a duplicate would shift the ones after it.
    EXPECT_EQ(ads().MgImgLinkList, (std::vector<std::string>{"@SERVER@/moregames/canyon.png",
                                                             "@SERVER@/moregames/harbour.png",
                                                             "@SERVER@/moregames/canyon.png"}));
    EXPECT_EQ(ads().MgLinkToList.size(), 3u);
    EXPECT_EQ(ads().MgLinkToList[1], "market://details?id=com.corvane.harbourpark");
    // There is one picture place for each image link once the file is applied.
    EXPECT_EQ(ads().MgImgList.size(), 3u);
}

TEST_F(RemoteConfigTest, TheSampleCategoryFileUsesTheGamesOwnElement) {
    RemoteApplyReport report = Category(SampleFile("categoryxmls/Driving.xml"));
    ASSERT_TRUE(report.complete) << report.stoppedAt;
    EXPECT_TRUE(report.ownElement);
    EXPECT_EQ(ads().MenuAdImgLink, "@SERVER@/menuad/tarmac.png");
    EXPECT_EQ(ads().MenuAdLinkTo, "market://details?id=com.corvane.canyonrush");
    EXPECT_EQ(ads().MgLink, "https://corvane.example/games");
    EXPECT_EQ(ads().ExitLink, "https://corvane.example/games/exit");
    // These ids differ from those in the sample common file, so they can only come from the game's
    // own element in this one.
    EXPECT_EQ(push().NotivoAppID, "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    EXPECT_EQ(push().GoogleProjectID, "830562194417");
}

TEST_F(RemoteConfigTest, WithoutItsOwnElementTheGameTakesCommonAndKeepsItsPushId) {
    // The common element below carries a well-formed notivo, which would turn this into "no" if it
    // were read. Push ids are taken from the game's own element alone, since common is shared
    // between games.
    push().NotivoAppID = "kept";
    RemoteApplyReport report = Category(R"(<games>
        <com.other.game mimg="http://o/m.png" linkto="l" MgLink="m" exitLink="e" notivo="x_y"/>
        <common mimg="http://c/m.png" linkto="cl" MgLink="cm" exitLink="ce" notivo="no_read"/>
      </games>)");
    ASSERT_TRUE(report.complete) << report.stoppedAt;
    EXPECT_FALSE(report.ownElement);
    EXPECT_EQ(ads().MenuAdImgLink, "http://c/m.png");
    EXPECT_EQ(ads().MenuAdLinkTo, "cl");
    EXPECT_EQ(ads().MgLink, "cm");
    EXPECT_EQ(ads().ExitLink, "ce");
    EXPECT_EQ(push().NotivoAppID, "kept");
}

TEST_F(RemoteConfigTest, ACategoryFileStopsAtWhatIsMissing) {
    struct Case {
        const char* name;
        const char* text;
        const char* mimg;  // MenuAdImgLink afterwards
        const char* exitLink;
        const char* stop;
    };
    const Case cases[] = {
        {"no element of its own and no common",
         "<games><x mimg='a' linkto='b' MgLink='c' exitLink='d'/></games>", "", kStudioGamesPage,
         "common: element missing"},
        {"exitLink missing", "<games><common mimg='http://m' linkto='b' MgLink='c'/></games>",
         "http://m", kStudioGamesPage, "common.exitLink: attribute missing"},
        {"mimg missing", "<games><common linkto='b' MgLink='c' exitLink='d'/></games>", "",
         kStudioGamesPage, "common.mimg"},
        {"notivo without _",
         "<games><com.corvane.tarmacdrift notivo='nounderscore' mimg='http://m' linkto='b' "
         "MgLink='c' exitLink='d'/></games>",
         "", kStudioGamesPage, "notivo"},
        {"another root",
         "<GameData><common mimg='a' linkto='b' MgLink='c' exitLink='d'/></GameData>", "",
         kStudioGamesPage, "not the root element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads().MenuAdImgLink.clear();
        ads().ExitLink = kStudioGamesPage;
        push().NotivoAppID = "before";
        RemoteApplyReport report = Category(c.text);
        EXPECT_FALSE(report.complete);
        EXPECT_NE(report.stoppedAt.find(c.stop), std::string::npos) << report.stoppedAt;
        EXPECT_EQ(ads().MenuAdImgLink, c.mimg);
        EXPECT_EQ(ads().ExitLink, c.exitLink);
        EXPECT_EQ(push().NotivoAppID, "before");
    }
}

// Each bad piece stops the apply there: the fields before it take the file's
// values, the field itself and those after keep what they had.
TEST_F(RemoteConfigTest, ABadValueStopsTheApplyWhereItStands) {
    // The steps count the groups finished before the stop. A stop inside a group keeps the lower
    // number although earlier attributes of that group may already be applied, which the checks
    // below treat separately.
    struct Case {
        const char* name;
        std::string replace;
        std::string with;
        const char* stop;
        int appliedSteps;  // 1 levels, 2 coins, 3 rotations, 4 texts, 5 delays, 6 link, 7 pages, 8
                           // push
    };
    // The rows cover three kinds of stop: an element that is not there, an attribute that is not
    // there and a value that does not parse. Limits are hit by the smallest step where it matters:
    // 2147483648 is one more than a 32-bit level can hold. An element such as Notification may be
    // absent, but once present it must have its attribute.
    const Case cases[] = {
        {"a level list with a junk entry", "3_8_15", "3_x_15", "PopUpLvls.RateInLvls", 0},
        {"a level list with an empty entry", "5_12", "5__12", "PopUpLvls.ShareInLvls", 0},
        {"a level list with a trailing _", "5_12", "5_12_", "PopUpLvls.ShareInLvls", 0},
        {"a level past 32 bits", "3_8_15", "3_8_2147483648", "PopUpLvls.RateInLvls", 0},
        {"the popup levels missing", "<PopUpLvls RateInLvls=\"3_8_15\" ShareInLvls=\"5_12\" />", "",
         "PopUpLvls: element missing", 0},
        {"coins not a number", "RateCoins=\"150\"", "RateCoins=\"many\"", "Coins.RateCoins", 1},
        {"coins with a fraction", "ShareCoins=\"100\"", "ShareCoins=\"10.5\"", "Coins.ShareCoins",
         1},
        {"coins negative", "ShareCoins=\"100\"", "ShareCoins=\"-100\"", "Coins.ShareCoins", 1},
        {"coins in hexadecimal", "RateCoins=\"150\"", "RateCoins=\"0x96\"", "Coins.RateCoins", 1},
        {"coins missing", "ShareCoins=\"100\"", "", "Coins.ShareCoins: attribute missing", 1},
        {"a rotation with junk", "RotationType=\"2_3\"", "RotationType=\"2_three\"",
         "AdType.RotationType", 2},
        {"a delay not a number", "lcaddelay=\"2.5\"", "lcaddelay=\"soon\"", "Addelay.lcaddelay", 4},
        {"a delay that is infinite", "lfaddelay=\"1.5\"", "lfaddelay=\"inf\"", "Addelay.lfaddelay",
         4},
        {"a delay past float range", "upldelay=\"5\"", "upldelay=\"1e999\"", "Addelay.upldelay", 4},
        {"a delay below 0", "prelfdelay=\"0.5\"", "prelfdelay=\"-3\"", "Addelay.prelfdelay", 4},
        {"a delay written with a comma", "lcaddelay=\"2.5\"", "lcaddelay=\"2,5\"",
         "Addelay.lcaddelay", 4},
        {"AdDelay with a fraction", "Addelay=\"45\"", "Addelay=\"45.5\"", "Addelay.Addelay", 4},
        {"AdDelay past 32 bits", "Addelay=\"45\"", "Addelay=\"99999999999\"", "Addelay.Addelay", 4},
        {"the share link missing", "<shareLink urlFB=\"https://corvane.example/share\" />", "",
         "shareLink: element missing", 5},
        {"seven page switches", "1_2_0_4_5_6", "1_2_0_4_5_6_7", "AdIn.pages: more than 6", 6},
        {"page switches with junk", "1_2_0_4_5_6", "1_2_on", "AdIn.pages", 6},
        {"notivo without _", "app-id_project-id", "app-id", "Notification.notivo", 7},
        {"notivo missing", "<Notification notivo=\"app-id_project-id\" />", "<Notification/>",
         "Notification.notivo: attribute missing", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fields applied by the previous case would look like fields applied by this one, so the
        // whole fixture is rebuilt between cases.
        TearDown();  // a fresh facade with its defaults
        SetUp();
        // Neither this value nor the link below occurs in the common file or in the defaults, so a
        // field that kept its old value can be told from one that was cleared or filled.
        ads().RatingPopInLevels = {30};
        ads().MgImgLinkList = {"http://old/1.png"};
        RemoteApplyReport report = Common(CommonFile(c.replace, c.with));
        EXPECT_FALSE(report.complete);
        EXPECT_NE(report.stoppedAt.find(c.stop), std::string::npos) << report.stoppedAt;
        // Stops at step 0 do not all look the same. A bad RateInLvls or a missing element keeps
        // {30}, while a bad ShareInLvls comes after RateInLvls has been taken, so the rating
        // levels are already 3, 8 and 15.
        const int steps = c.appliedSteps;
        // A list with one bad entry is left whole, never half refilled.
        if (steps >= 1 || std::string(c.stop).find("ShareInLvls") != std::string::npos)
            EXPECT_EQ(ads().RatingPopInLevels, (std::vector<int32_t>{3, 8, 15}));
        else
            EXPECT_EQ(ads().RatingPopInLevels, (std::vector<int32_t>{30}));
        // The sharing list is empty by default, and at step 0 it must still be so, even where its
        // own entries before the bad one were good: 5__12 must not leave a lone 5.
        if (steps < 1) {
            EXPECT_TRUE(ads().SharingPopInLevels.empty());
        }
        // RateCoins is read before ShareCoins. With ShareCoins at "10.5" the step is 1, yet
        // RateCoins has already become 150.
        const bool shareCoinsStop = std::string(c.stop).find("ShareCoins") != std::string::npos;
        EXPECT_EQ(ads().RateCoins, steps >= 2 || shareCoinsStop ? 150 : kRateCoins);
        const std::vector<int32_t> rotation =
            steps >= 3 ? std::vector<int32_t>{2, 3} : std::vector<int32_t>{1, 2, 3};
        EXPECT_EQ(ads().RotationAdsList, rotation);
        EXPECT_EQ(ads().RateDesc, steps >= 4 ? "Rate us" : kRateDesc);
        // AdDelay and the last shown time have to change together or not at all. A new delay with
        // the old time would no longer give an ad that is due from the start.
        EXPECT_EQ(ads().AdDelay, steps >= 5 ? 45 : 90);
        EXPECT_EQ(ads().LastAdShownTime, steps >= 5 ? -45.0f : -90.0f);
        EXPECT_EQ(ads().ShareUrl,
                  steps >= 6 ? "https://corvane.example/share" : AdManager::kDefaultShareUrl);
        const std::array<int32_t, 6> pages = steps >= 7 ? std::array<int32_t, 6>{1, 2, 0, 4, 5, 6}
                                                        : std::array<int32_t, 6>{1, 0, 0, 4, 0, 6};
        EXPECT_EQ(ads().AdInPages, pages);
        EXPECT_EQ(push().NotivoAppID, steps >= 8 ? "app-id" : "");
        // The more-games element is handled after the push ids, so a stop at any earlier step must
        // leave the old list alone.
        EXPECT_EQ(ads().MgImgLinkList, std::vector<std::string>{"http://old/1.png"})
            << "the more-games lists keep their values";
    }
}

TEST_F(RemoteConfigTest, AFailedVideoRotationStillRestartsTheReplacedInterstitialOne) {
    // The old list has five entries and the position is on the last one. The replacement 2_3 has
    // two, so a position left at 4 would point outside it.
    ads().RotationAdsList = {0, 0, 0, 0, 1};
    ads().AdIndexAtRAdsList = 4;
    // RotationType is good and is applied first, then RotationRewardType stops the apply. The
    // position therefore has to be restarted along with its own list and not once both lists are
    // in.
    RemoteApplyReport report =
        Common(CommonFile("RotationRewardType=\"3_0_1\"", "RotationRewardType=\"x\""));
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(ads().RotationAdsList, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(ads().AdIndexAtRAdsList, 0) << "no position is left past the end of the new list";
    // The failed video list keeps its defaults.
    EXPECT_EQ(ads().RotationVideoAdsList, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(RemoteConfigTest, PageSwitchesSlotBySlot) {
    struct Case {
        const char* pages;
        std::array<int32_t, 6> expected;
    };
    // Entries fill the slots from the left and the slots beyond them keep their values: 1_2 over
    // {1, 0, 0, 4, 0, 6} gives {1, 2, 0, 4, 0, 6}. An empty text is a valid list without entries
    // and changes nothing. Numbers are stored as they come, even 9 or -1.
    const Case cases[] = {
        {"1_2", {1, 2, 0, 4, 0, 6}},     {"0", {0, 0, 0, 4, 0, 6}},
        {"", {1, 0, 0, 4, 0, 6}},        {"1_2_3_4_5_6", {1, 2, 3, 4, 5, 6}},
        {"9_-1_3", {9, -1, 3, 4, 0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        // Short lists leave later slots alone, so without this reset a slot filled by one case
        // would show up in the next.
        ads().AdInPages = {1, 0, 0, 4, 0, 6};
        RemoteApplyReport report = Common(CommonFile("1_2_0_4_5_6", c.pages));
        EXPECT_TRUE(report.complete) << report.stoppedAt;
        EXPECT_EQ(ads().AdInPages, c.expected);
    }
    // Starts with the six slots on. The list "9" overwrites slot 0 alone, so slot 1 keeps its 2
    // and stays on.
    ads().AdInPages = {1, 2, 3, 4, 5, 6};
    Common(CommonFile("1_2_0_4_5_6", "9"));
    EXPECT_FALSE(ads().AdInPageOn(0)) << "9 is not slot 0's on value";
    EXPECT_TRUE(ads().AdInPageOn(1));
}

TEST_F(RemoteConfigTest, RotationsRestartAtTheirFirstNonZeroEntry) {
    struct Case {
        const char* list;
        int32_t position;
    };
    // The position is that of the first non-zero entry among the first three, or the last of those
    // when they are zero. So 0_0_0_2 gives 2 although its non-zero entry is at 3, a single 0 gives
    // 0, and an empty list gives -1, which is no valid index.
    const Case cases[] = {{"2_3", 0}, {"0_0_3", 2}, {"0_0_0_2", 2}, {"0", 0}, {"0_1", 1}, {"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Common(CommonFile("RotationType=\"2_3\"", std::string("RotationType=\"") + c.list + "\""));
        EXPECT_EQ(ads().AdIndexAtRAdsList, c.position);
    }
}

TEST_F(RemoteConfigTest, WithoutTheOptionalElementsTheFileAppliesFully) {
    // Here the Notification element is taken out whole, which is allowed. The same element left in
    // without its notivo attribute stops the apply.
    std::string text = CommonFile("<Notification notivo=\"app-id_project-id\" />", "");
    size_t from = text.find("<moregames");
    // The length runs from the opening bracket through the two characters of the closing "/>", so
    // the element disappears completely and the rest stays well formed.
    text.erase(from, text.find("/>", from) + 2 - from);
    push().NotivoAppID = "kept";
    ads().MgImgLinkList = {"http://old/1.png"};
    RemoteApplyReport report = Common(text);
    EXPECT_TRUE(report.complete) << report.stoppedAt;
    // A missing more-games element is reported apart from completeness: complete stays true, and
    // this flag tells the caller that the old lists were kept.
    EXPECT_FALSE(report.moreGames);
    EXPECT_EQ(push().NotivoAppID, "kept");
    EXPECT_EQ(ads().MgImgLinkList, std::vector<std::string>{"http://old/1.png"});
}

TEST_F(RemoteConfigTest, MoreGamesListsByPosition) {
    struct Case {
        const char* name;
        const char* attributes;
        std::vector<std::string> images;
        std::vector<std::string> links;
    };
    // Images are gathered from numbers 1 to 10, skipping absent ones, and then as many links are
    // considered as there are images. In the first case images 1 and 3 become {a, c}, so links 1
    // and 2 are taken and z is dropped. Picture c thus stands beside link y, by list position and
    // not by attribute number. The link list may also end up shorter than the image list.
    const Case cases[] = {
        {"gaps close up",
         "mgImgLink1='a' mgImgLink3='c' mgLinkto1='x' mgLinkto2='y' mgLinkto3='z'",
         {"a", "c"},
         {"x", "y"}},
        {"no more links than images", "mgImgLink1='a' mgLinkto1='x' mgLinkto2='y'", {"a"}, {"x"}},
        {"fewer links",
         "mgImgLink1='a' mgImgLink2='b' mgImgLink5='e' mgLinkto1='x'",
         {"a", "b", "e"},
         {"x"}},
        {"only ten images", "mgImgLink10='j' mgImgLink11='k' mgImgLink0='z'", {"j"}, {}},
        {"none", "other='1'", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = CommonFile();
        // The good file's element is swapped for one with the case's attributes, so the steps
        // before it still succeed and the apply gets this far.
        size_t from = text.find("<moregames");
        text.replace(from, text.find("/>", from) + 2 - from,
                     std::string("<moregames ") + c.attributes + "/>");
        RemoteApplyReport report = Common(text);
        EXPECT_TRUE(report.complete) << report.stoppedAt;
        EXPECT_EQ(ads().MgImgLinkList, c.images);
        EXPECT_EQ(ads().MgLinkToList, c.links);
        // The picture places are resized along with the links, down to none when the element names
        // no image.
        EXPECT_EQ(ads().MgImgList.size(), c.images.size());
    }
}

TEST_F(RemoteConfigTest, MissingElementsAndOtherRootsChangeNothing) {
    // The third text has the right root but lacks the popup levels, which come first. The last one
    // hides them one level too deep: elements count only as direct children of the root.
    const char* texts[] = {
        "<GameData/>", "<games/>", "<GameData><Coins/></GameData>",
        "<GameData><GameData><PopUpLvls RateInLvls='1' ShareInLvls='2'/></GameData></GameData>"};
    // No reset is needed between these texts, because the checks are that the defaults are still
    // untouched.
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        RemoteApplyReport report = Common(text);
        EXPECT_FALSE(report.complete);
        EXPECT_TRUE(ads().RatingPopInLevels.empty());
        EXPECT_EQ(ads().AdDelay, 90);
    }
}

// The parsers work on plain text without the facade, so this runs outside the fixture. A refused
// value comes back as an empty optional, which is what stops an apply.
TEST(RemoteValues, Parsers) {
    EXPECT_EQ(ParseRemoteInt("42"), 42);
    // Spaces around a number and a single plus sign are accepted, but a space inside it is not.
    EXPECT_EQ(ParseRemoteInt(" +7 "), 7);
    EXPECT_EQ(ParseRemoteInt("-2147483648"), std::numeric_limits<int32_t>::min());
    // 2147483648 is one past the largest 32-bit value and must be refused, not wrapped. The last
    // entry is a digit from another script: only the ASCII digits count.
    for (const char* bad : {"", " ", "4 2", "2147483648", "1e3", "0x10", "+-1", "++1", "1.0", "٣"})
        EXPECT_FALSE(ParseRemoteInt(bad)) << bad;
    EXPECT_FLOAT_EQ(*ParseRemoteDelay("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(*ParseRemoteDelay(" 5 "), 5.0f);
    // An exponent is fine in a delay although the integer parser refuses it.
    EXPECT_FLOAT_EQ(*ParseRemoteDelay("1e2"), 100.0f);
    // The standard float conversions would accept nan, inf and 0x1p3, so the parser has to rule
    // them out itself, along with negative numbers and trailing text.
    for (const char* bad : {"", "nan", "inf", "-1", "1e999", "2,5", "1.2.3", "0x1p3", "five"})
        EXPECT_FALSE(ParseRemoteDelay(bad)) << bad;
    EXPECT_EQ(ParseRemoteIntList("3_8_15"), (std::vector<int32_t>{3, 8, 15}));
    // Empty text is a list with no entries and succeeds, while a lone underscore is refused
    // because it separates two entries that are both empty.
    EXPECT_EQ(ParseRemoteIntList(""), std::vector<int32_t>{});
    // The entries follow the integer rules, so spaces around one are dropped, but "3 4" is one
    // broken entry and not two.
    EXPECT_EQ(ParseRemoteIntList(" 4 _ 5"), (std::vector<int32_t>{4, 5}));
    for (const char* bad : {"_", "3_", "_3", "3__4", "3,4", "3 4", "a"})
        EXPECT_FALSE(ParseRemoteIntList(bad)) << bad;
    EXPECT_EQ(ParseNotivo("a_b"), (std::pair<std::string, std::string>{"a", "b"}));
    // Parts after the second are ignored. What makes the text invalid is a missing underscore, so
    // a lone one still gives a pair of empty strings.
    EXPECT_EQ(ParseNotivo("a_b_c"), (std::pair<std::string, std::string>{"a", "b"}));
    EXPECT_EQ(ParseNotivo("_"), (std::pair<std::string, std::string>{"", ""}));
    EXPECT_FALSE(ParseNotivo("ab"));
}

}  // namespace
}  // namespace td::testing
