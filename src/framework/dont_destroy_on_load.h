#pragma once
// DontDestroyOnLoad: marks its object (with the root it hangs from) as
// surviving every later scene load. The boot scene's framework objects carry it.

#include "platform/engine/component.h"

namespace td {

class DontDestroyOnLoad : public Component {
  public:
    void Awake() override;
};

}  // namespace td
