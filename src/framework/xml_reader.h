#pragma once
// XMLReader: the remote configuration (a scene singleton of the boot scene).
// When it starts it starts its two loaders by name, "LoadAllCommonXML" and
// "LoadMenuAdXML", which download the common file and the game category's
// file, parse them off the main thread when they are large, and apply them to
// the facade (remote_config.h) and the notification controller. It then
// fetches the menu-ad picture and, one after another, the more-games
// pictures. Each loader runs once per launch; nothing is kept between
// launches, and every failure leaves the settings as they were.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/net/web_request.h"
#include "platform/xml/xml_document.h"

namespace td {

class AdManager;

class XMLReader : public Component {
  public:
    static Ref<XMLReader> instance;

    // Bounds of every download the reader makes; tests shorten them.
    WebRequestLimits fileLimits{4u << 20, std::chrono::milliseconds(15000),
                                std::chrono::milliseconds(8000), 0};
    WebRequestLimits imageLimits{4u << 20, std::chrono::milliseconds(15000),
                                 std::chrono::milliseconds(8000), 2048};
    // Texts longer than this are parsed on a worker thread, so that a large
    // file never holds up a frame.
    std::size_t parseOnWorkerAbove = 64u << 10;

    XmlElement MainNode;        // the common file's root element, once applied
    XmlElement MainMenuAdNode;  // the category file's root element, once applied
    XmlElement MoreGamesNode;   // the common file's moregames element
    int32_t NextMGIndex = 0;    // the index of the next more-games image to fetch

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Routine LoadAllCommonXML();
    Routine LoadMenuAdXML();
    void ReadAllCommonXmlData();
    void ReadMenuAdXmlData();
    Routine LoadMenuAd();
    Routine DownloadImg(std::string url, int32_t Index);
    int32_t IsFoundMGLink(int32_t Index);

    // The routines as started by name.
    void StartLoadAllCommonXML() { StartCoroutine(LoadAllCommonXML()); }
    void StartLoadMenuAdXML() { StartCoroutine(LoadMenuAdXML()); }
    void StartLoadMenuAd() { StartCoroutine(LoadMenuAd()); }
    void StartDownloadImg(std::string url, int32_t Index) {
        StartCoroutine(DownloadImg(std::move(url), Index));
    }

    // For reading from scenarios: the root elements' names (empty until applied).
    std::string mainNodeName() const { return std::string(MainNode.name()); }
    std::string mainMenuAdNodeName() const { return std::string(MainMenuAdNode.name()); }
    std::string moreGamesNodeName() const { return std::string(MoreGamesNode.name()); }

  private:
    // Downloads `url` and parses it into `document`; false (logged as the
    // loaders' failure lines say) when either fails. `parseFailed` tells the two apart.
    Routine Fetch(std::string url, std::shared_ptr<XmlDocument>& document, bool& parseFailed);

    std::shared_ptr<XmlDocument> commonDocument_;
    std::shared_ptr<XmlDocument> categoryDocument_;
};

}  // namespace td
