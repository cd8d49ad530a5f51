// Completes finished downloads at the start of each frame, so a routine waiting
// on one resumes in the same frame's routine phase.

#include "platform/engine/engine.h"
#include "platform/net/web_client.h"

namespace td {

class WebRequestSystem final : public EngineSystem {
  public:
    static constexpr int kSystemOrder = SystemOrder::kInput;
    void OnInput() override { WebClient::Default().DispatchCompleted(); }
};

TD_REGISTER_SYSTEM(WebRequestSystem);

}  // namespace td
