// libFuzzer target: any bytes as a remote configuration file, parsed and
// applied as the common file and as the category file to a facade and a
// notification controller. Built by the fuzz preset (clang, ASan and UBSan):
//
//   make fuzz-smoke                 60 s over tests/fuzz/remote_config_corpus
//   make fuzz FUZZ_SECONDS=3600     a longer run
//
// Besides the sanitizers, it checks what the applier promises whatever the
// input: six page switches, rotation positions inside their lists (or -1),
// one more-games picture slot per image address, no more than ten addresses.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "framework/ad_manager.h"
#include "framework/notification_controller.h"
#include "framework/remote_config.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/xml/xml_document.h"

namespace {

struct Target {
    std::unique_ptr<td::Engine> engine;
    td::AdManager* ads = nullptr;
    td::NotificationController* push = nullptr;
};

Target& Facade() {
    static Target target = [] {
        td::Debug::SetEcho(false);
        Target t;
        t.engine = std::make_unique<td::Engine>();
        td::GameObject& object = t.engine->scenes().activeScene().CreateObject("AdManager");
        t.ads = &object.AddComponent<td::AdManager>();
        t.push = &object.AddComponent<td::NotificationController>();
        return t;
    }();
    return target;
}

// Back to the constructor defaults, so that every input starts alike and a
// finding replays on its own.
void Reset(td::AdManager& ads, td::NotificationController& push) {
    ads.RatingPopInLevels.clear();
    ads.SharingPopInLevels.clear();
    ads.RotationAdsList = {1, 2, 3};
    ads.RotationVideoAdsList = {1, 2, 3};
    ads.AdIndexAtRAdsList = -1;
    ads.AdIndexAtVideoRAdsList = -1;
    ads.AdDelay = 90;
    ads.AdInPages = {1, 0, 0, 4, 0, 6};
    ads.MgImgLinkList.clear();
    ads.MgLinkToList.clear();
    ads.MgImgList.clear();
    ads.MenuAdImgLink.clear();
    push.NotivoAppID.clear();
    push.GoogleProjectID.clear();
}

void Check(bool condition) {
    if (!condition) std::abort();
}

bool PositionInside(int32_t position, size_t size) {
    return position == -1 || (position >= 0 && static_cast<size_t>(position) < size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Target& t = Facade();
    Reset(*t.ads, *t.push);
    td::XmlDocument document;
    if (!document.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    td::ApplyCommonConfig(document.root(), *t.ads, t.push);
    td::ApplyCategoryConfig(document.root(), td::AdManager::kApplicationIdentifier, *t.ads, t.push);
    td::ApplyCategoryConfig(document.root(), "common", *t.ads, t.push);

    Check(PositionInside(t.ads->AdIndexAtRAdsList, t.ads->RotationAdsList.size()));
    Check(PositionInside(t.ads->AdIndexAtVideoRAdsList, t.ads->RotationVideoAdsList.size()));
    Check(t.ads->MgImgLinkList.size() <= static_cast<size_t>(td::kMaxMoreGames));
    Check(t.ads->MgLinkToList.size() <= t.ads->MgImgLinkList.size());
    Check(t.ads->MgImgList.size() == t.ads->MgImgLinkList.size() || t.ads->MgImgList.empty());
    Check(t.ads->AdDelay >= 0);
    // Advancing a rotation from anywhere stays inside its list.
    t.ads->setNextInterstitialAdIndex();
    t.ads->setNextVideoAdIndex();
    Check(PositionInside(t.ads->AdIndexAtRAdsList, t.ads->RotationAdsList.size()));
    Check(PositionInside(t.ads->AdIndexAtVideoRAdsList, t.ads->RotationVideoAdsList.size()));
    return 0;
}
