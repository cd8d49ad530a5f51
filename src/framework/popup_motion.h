#pragma once
// The two entrances the framework's pages share. Both run in real time, so a
// page that opens over a paused game still arrives and can be answered.

namespace td {
class GameObject;
}

namespace td::popup_motion {

inline constexpr float kPanelFromY = 1000.0f;
inline constexpr float kPanelSeconds = 0.4f;
inline constexpr float kButtonSeconds = 0.5f;

// The panel jumps to local (0, 0, 0) and slides back there from local
// y = 1000 in 0.4 s on the spring ease.
void PanelSlideIn(GameObject& panel);
// The button's scale grows from x = 0, y = 0 (z kept) back to the scale it
// has now in `seconds` (0.5 s unless told) on the spring ease, after `delay`.
void ButtonPopIn(GameObject& button, float delay, float seconds = kButtonSeconds);
// The same from a clean start: any running animation stopped and the scale
// set to (1, 1, 1) first, so a page opened again replays its entrance.
void ButtonPopInAfresh(GameObject& button, float delay, float seconds = kButtonSeconds);

}  // namespace td::popup_motion
