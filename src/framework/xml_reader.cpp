/*
 * Downloads two configuration files, applies them to the facade and then fetches the pictures they
 * name. The two loaders run as separate coroutines and share Fetch; each keeps its parsed document
 * in a member next to the root element taken from it. The common file leads to the more-games
 * images, where each DownloadImg starts the next. The category file leads to the preloading of the
 * web pages, the menu-ad picture and the push service. The picture routines look the AdManager up
 * again after a download, since it may have gone meanwhile.
 */
#include "framework/xml_reader.h"

#include <utility>

#include "framework/ad_manager.h"
#include "framework/notification_controller.h"
#include "framework/registered_call.h"
#include "framework/remote_config.h"
#include "game/data/preference_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/xml/xml_parse_job.h"

namespace td {

Ref<XMLReader> XMLReader::instance;

namespace {

constexpr const char* kNoInternet = "No Internet Connection to get XML data";
constexpr const char* kDownloadError = "---------- error DoSomething";
constexpr const char* kParseError = "----------------Error loading :\n";

bool IsWebAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

void StartPushService() {
    if (NotificationController* push = NotificationController::instance.get())
        push->initNotivoLocally();
    else
        Debug::Log("initNotivoLocally: no NotificationController in the game");
}

// Finds the page by its registered name, so no header of it is needed here. A page that does not
// exist counts as not on screen.
bool WelcomeGiftOnScreen() {
    Component* page = RegisteredInstance("WelcomeGiftPage");
    return page && page->gameObject().activeInHierarchy();
}

}  // namespace

void XMLReader::Awake() {
    instance = this;
}

// The names lead to the Start wrappers registered below, which launch the coroutines, so neither
// loader waits for the other.
void XMLReader::Start() {
    CallMethod("LoadAllCommonXML");
    CallMethod("LoadMenuAdXML");
}

void XMLReader::OnDestroy() {
    if (instance.Peek() == this) instance = nullptr;
}

// Reports through its two reference arguments, which must outlive the wait; the callers' locals
// do, as they live in the awaiting coroutine. Callers pass null and false. A document set
// afterwards means success, null with `parseFailed` true a parse failure, and null with it false a
// failed download.
Routine XMLReader::Fetch(std::string url, std::shared_ptr<XmlDocument>& document,
                         bool& parseFailed) {
    std::shared_ptr<WebRequest> request = WebRequest::GetText(url, fileLimits);
    co_await AwaitJob(request);
    if (!request->succeeded()) {
        Debug::LogError(kDownloadError);
        Debug::LogWarning("remote file " + url + " not loaded: " + request->error());
        co_return;
    }
    std::shared_ptr<XmlParseJob> parse = XmlParseJob::Start(request->text(), parseOnWorkerAbove);
    co_await AwaitJob(parse);
    if (!parse->succeeded()) {
        Debug::LogError(kParseError + parse->document()->error());
        parseFailed = true;
        co_return;
    }
    document = parse->document();
}

Routine XMLReader::LoadAllCommonXML() {
    AdManager* ads = AdManager::instance.get();
    // A missing AdManager is treated like a missing connection, since the address to load comes
    // from it.
    if (!ads || !ads->isWifi_OR_Data_Availble()) {
        Debug::LogError(kNoInternet);
        co_return;
    }
    std::shared_ptr<XmlDocument> document;
    bool parseFailed = false;
    co_await Fetch(ads->AllCommonUrl, document, parseFailed);
    if (!document) co_return;
    // MainNode and MoreGamesNode are used after this routine has ended, so the document they
    // belong to is stored before its root is taken.
    commonDocument_ = std::move(document);
    MainNode = commonDocument_->root();
    ReadAllCommonXmlData();
}

Routine XMLReader::LoadMenuAdXML() {
    AdManager* ads = AdManager::instance.get();
    if (!ads || !ads->isWifi_OR_Data_Availble()) {
        Debug::LogError(kNoInternet);
        co_return;
    }
    std::shared_ptr<XmlDocument> document;
    bool parseFailed = false;
    co_await Fetch(ads->MenuAdUrl, document, parseFailed);
    // A file that arrived but could not be parsed still starts the push service here. After a good
    // parse ReadMenuAdXmlData starts it instead, once the whole file has been applied.
    if (parseFailed) StartPushService();
    if (!document) co_return;
    categoryDocument_ = std::move(document);
    MainMenuAdNode = categoryDocument_->root();
    ReadMenuAdXmlData();
}

void XMLReader::ReadAllCommonXmlData() {
    AdManager* ads = AdManager::instance.get();
    if (!ads) {
        Debug::LogError("common configuration: no AdManager to apply it to");
        return;
    }
    RemoteApplyReport report =
        ApplyCommonConfig(MainNode, *ads, NotificationController::instance.get());
    // An incomplete report means that applying stopped partway: the settings before `stoppedAt`
    // have been applied, and no images are fetched.
    if (!report.complete) {
        Debug::LogWarning("common configuration applied up to " + report.stoppedAt);
        return;
    }
    Debug::Log("common configuration applied");
    if (!report.moreGames) return;
    MoreGamesNode = MainNode.child("moregames");
    // Starts only the first image; DownloadImg carries the chain on from there.
    if (!ads->MgImgLinkList.empty()) StartDownloadImg(ads->MgImgLinkList[0], 0);
}

void XMLReader::ReadMenuAdXmlData() {
    AdManager* ads = AdManager::instance.get();
    if (!ads) {
        Debug::LogError("category configuration: no AdManager to apply it to");
        return;
    }
    RemoteApplyReport report =
        ApplyCategoryConfig(MainMenuAdNode, AdManager::kApplicationIdentifier, *ads,
                            NotificationController::instance.get());
    if (MainMenuAdNode.name() == "games")
        Debug::Log(report.ownElement ? "---------- found" : "not found");
    if (!report.complete) {
        Debug::LogWarning("category configuration applied up to " + report.stoppedAt);
        return;
    }
    // Comes after the completeness test, so that the preloaded exit page uses the link as the
    // finished configuration left it.
    CallOnRegisteredInstance("WebViewController", "LoadDummyUrls", {Value(ads->ExitLink)});
    if (!ads->MenuAdImgLink.empty()) StartLoadMenuAd();
    StartPushService();
}

Routine XMLReader::LoadMenuAd() {
    AdManager* ads = AdManager::instance.get();
    if (!ads) co_return;
    const std::string url = ads->MenuAdImgLink;
    if (!IsWebAddress(url)) {
        Debug::Log("menuAd not loaded=not an http or https address: " + url.substr(0, 80));
        co_return;
    }
    std::shared_ptr<WebRequest> request = WebRequest::GetImage(url, imageLimits);
    co_await AwaitJob(request);
    ads = AdManager::instance.get();
    if (!ads) co_return;
    if (!request->succeeded()) {
        Debug::Log("menuAd not loaded=" + request->error());
        co_return;
    }
    ads->menuAdImg = request->texture();
    CallOnRegisteredInstance("MenuAdPage", "SetMenuAdTexture");
    // Opens the menu only when the gift was received earlier and its page is not showing.
    // Otherwise the menu would cut in on the gift, whose page resumes the boot itself when it
    // closes.
    if (!WelcomeGiftOnScreen() &&
        PlayerPrefs::GetString(PrefKey("IsGotWelcomeGift").name) == "true")
        ads->StartOpenMenuScene(0.0f, true);
}

// Fills slot `Index`, then starts the next, so the images load one at a time. For the addresses a,
// b, a, slots 0 and 1 are downloaded and slot 2 copies the texture of slot 0 without a request,
// provided that download succeeded.
Routine XMLReader::DownloadImg(std::string url, int32_t Index) {
    AdManager* ads = AdManager::instance.get();
    if (!ads || Index < 0 || static_cast<size_t>(Index) >= ads->MgImgList.size()) co_return;
    const int32_t found = IsFoundMGLink(Index);
    NextMGIndex = Index + 1;
    if (found >= 0) {
        ads->MgImgList[static_cast<size_t>(Index)] = ads->MgImgList[static_cast<size_t>(found)];
    } else if (!IsWebAddress(url)) {
        Debug::LogWarning("more-games image " + std::to_string(Index) +
                          " not loaded: not an http or https address");
    } else {
        std::shared_ptr<WebRequest> request = WebRequest::GetImage(url, imageLimits);
        co_await AwaitJob(request);
        ads = AdManager::instance.get();
        // The lists may have been replaced meanwhile; the slot must still be there.
        if (!ads || static_cast<size_t>(Index) >= ads->MgImgList.size()) co_return;
        if (!request->succeeded())
            Debug::LogWarning("more-games image " + std::to_string(Index) +
                              " not loaded: " + request->error());
        // Reached after a failed request as well, so one bad image does not stop the rest of the
        // chain.
        ads->MgImgList[static_cast<size_t>(Index)] = request->texture();
    }
    const size_t count = ads->MgImgList.size();
    // The last slot triggers the building of the more-games list: with 3 slots that is Index 2, as
    // 2 + 1 >= 3. The IsCreatedMGList field is read first so that an existing list is not built
    // again.
    if (static_cast<size_t>(Index) + 1 >= count) {
        Value built = ReadRegisteredInstanceField("LCMoreGames", "IsCreatedMGList");
        if (!built.AsBool())
            CallOnRegisteredInstance("LCMoreGames", "CreateMGList",
                                     {Value(static_cast<int>(count))});
    }
    const size_t next = static_cast<size_t>(Index) + 1;
    // Both lists must have the next entry. With 3 target links and 4 image links the chain ends
    // after Index 2, because 3 < 3 is false.
    if (next < ads->MgLinkToList.size() && next < ads->MgImgLinkList.size())
        StartDownloadImg(ads->MgImgLinkList[next], Index + 1);
}

// Returns another slot with the same address that already holds an image, or -1. For a, b, a,
// Index 0 gives -1 while slot 2 is still empty, and Index 2 gives 0 once slot 0 is filled.
int32_t XMLReader::IsFoundMGLink(int32_t Index) {
    AdManager* ads = AdManager::instance.get();
    if (!ads || Index < 0 || static_cast<size_t>(Index) >= ads->MgImgLinkList.size()) return -1;
    const std::string& address = ads->MgImgLinkList[static_cast<size_t>(Index)];
    for (size_t j = 0; j < ads->MgImgLinkList.size(); ++j) {
        if (j == static_cast<size_t>(Index)) continue;
        if (ads->MgImgLinkList[j] == address && j < ads->MgImgList.size() && ads->MgImgList[j])
            return static_cast<int32_t>(j);
    }
    return -1;
}

TD_REGISTER_COMPONENT(XMLReader) {
    type.StaticField("instance", &XMLReader::instance);
    type.Property("MainNode", &XMLReader::mainNodeName);
    type.Property("MainMenuAdNode", &XMLReader::mainMenuAdNodeName);
    type.Property("MoreGamesNode", &XMLReader::moreGamesNodeName);
    type.Field("NextMGIndex", &XMLReader::NextMGIndex);
    // The loader names are bound to the wrappers because calling a routine method directly only
    // creates a Routine, which StartCoroutine must then run.
    type.Method("LoadAllCommonXML", &XMLReader::StartLoadAllCommonXML);
    type.Method("LoadMenuAdXML", &XMLReader::StartLoadMenuAdXML);
    type.Method("ReadAllCommonXmlData", &XMLReader::ReadAllCommonXmlData);
    type.Method("ReadMenuAdXmlData", &XMLReader::ReadMenuAdXmlData);
    type.Method("LoadMenuAd", &XMLReader::StartLoadMenuAd);
    type.Method("DownloadImg", &XMLReader::StartDownloadImg);
    type.Method("IsFoundMGLink", &XMLReader::IsFoundMGLink);
}

}  // namespace td
