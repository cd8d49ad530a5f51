// The menu scene "Menu", build position 1: the showroom with the 20 garage
// cars and its cameras, the menu's music, and the canvas with the intro,
// tutorial, main menu, settings, level-selection and garage pages, the
// refill popup and the transition over them all. MenuManager runs it.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/garage_cars.h"
#include "content/scenes/menu_pages.h"
#include "content/scenes/showroom.h"
#include "fuel/energy_pop_up.h"
#include "fuel/fuel_pages.h"
#include "menu/loading/scene_list.h"
#include "menu/menu_manager.h"
#include "menu/settings/audio_manager.h"
#include "menu/settings/scene_audio.h"
#include "menu/settings/settings_page.h"
#include "menu/transition_animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"

namespace td {
namespace {

// Prices by car number: the first car is free, the later ones grow dearer.
constexpr std::array<int32_t, 20> kCarCosts = {0,     1000,  1500,  2000,  2500,  3000,  4000,
                                               5000,  6000,  7000,  8000,  9000,  10000, 12000,
                                               14000, 16000, 18000, 21000, 24000, 28000};

std::array<menu_pages::SpecValues, 20> CarPanels() {
    std::array<menu_pages::SpecValues, 20> panels;
    const std::vector<CarDescription> cars = GarageCars();
    for (size_t i = 0; i < panels.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const CarSpec spec = GarageCarSpec(number);
        const std::string name = i < cars.size() ? cars[i].name : "Car " + std::to_string(number);
        panels[i] = {name, spec.speed, spec.acceleration, spec.handling, spec.drift};
    }
    return panels;
}

void BuildMenuScene(Scene& scene) {
    Showroom showroom = BuildShowroom(scene);

    GameObject& menuCameraObject = scene.CreateObject("MenuCamera");
    menuCameraObject.transform().localPosition = Vec3(-5.5f, 1.6f, -5.0f);
    menuCameraObject.transform().SetLocalEulerAngles(Vec3(8.0f, 40.0f, 0.0f));
    Camera& menuCamera = menuCameraObject.AddComponent<Camera>();
    menuCamera.depth = 1.0f;

    GameObject& managerObject = scene.CreateObject("MenuManager");
    managerObject.SetActive(false);  // wakes with its references set
    MenuManager& menu = managerObject.AddComponent<MenuManager>();
    menu.audioManager = BuildMenuAudio(scene);
    menu.menuPlayer = showroom.root;
    menu.menuCamera = menuCamera;
    menu.garageCamera = showroom.garageCamera;
    menu.directionalLight = showroom.directionalLight;
    menu.AllVehicles.assign(showroom.vehicles.begin(), showroom.vehicles.end());
    menu.carCosts.assign(kCarCosts.begin(), kCarCosts.end());

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    // Keys and pad: arrows / D-pad move the focus, Enter / A press, Escape /
    // B the menu's back; each page names its first button as it is built.
    FocusNavigator& navigator = canvas.AddComponent<FocusNavigator>();
    navigator.SetBackAction([ref = Ref<MenuManager>(menu)] {
        if (MenuManager* m = ref.get()) m->OnBack();
    });
    GameObject& intro = menu_pages::BuildIntroPage(scene, canvas, menu);
    menu.introPage = intro;
    SettingsPage settings = BuildSettingsPage(scene, canvas);
    settings.backButton.onClick.AddBinding(menu, "ShowMenuFromSettings");
    navigator.AddDefault(settings.backButton);
    menu.allPages = {menu_pages::BuildTutorialPage(scene, canvas, menu),
                     menu_pages::BuildMainMenuPage(scene, canvas, menu), settings.root,
                     menu_pages::BuildLevelSelectionPage(scene, canvas, menu),
                     menu_pages::BuildGaragePage(scene, canvas, menu, CarPanels())};
    menu.refillPopUp = BuildEnergyPopUp(scene, canvas).gameObject();

    GameObject& transition = ui::AddElement(scene, "Transition", canvas, ui::Stretch());
    TransitionAnimator& animator = transition.AddComponent<TransitionAnimator>();
    Image& shade =
        ui::AddImage(scene, "Shade", transition, ui::Stretch(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    shade.gameObject().SetActive(false);
    animator.shade = shade;
    menu.transitionEffect = animator;
    managerObject.SetActive(true);
}

}  // namespace

TD_REGISTER_SCENE(kMenuScene, BuildMenuScene);

}  // namespace td
