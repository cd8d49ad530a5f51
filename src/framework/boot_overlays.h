#pragma once
// The boot's own pieces of the framework canvas: the loading overlay the
// facade shows until the menu has loaded, and the welcome-gift page of the
// very first launch. Both go on the framework canvas (AddFrameworkObjects
// builds it first) and survive loads with it.

namespace td {

class AdManager;
class Scene;

// The full-screen "Loading" overlay, handed to the facade as its Loading.
void AddLoadingOverlay(Scene& scene, AdManager& ads);
// The welcome-gift page (WelcomeGiftPage), in the coins popup's style.
void AddWelcomeGiftPage(Scene& scene, int reward);

}  // namespace td
