/*
 * Switches the practice course between running and paused, keeping the flag, the panel and the
 * global time scale in step. Escape picks Pause or Resume by the flag, and the panel may be unset.
 */
#include "content/practice_pause.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {

void PracticePause::Pause() {
    paused = true;
    if (panel) panel->SetActive(true);
    Time::SetTimeScale(0.0f);
}

void PracticePause::Resume() {
    paused = false;
    if (panel) panel->SetActive(false);
    Time::SetTimeScale(1.0f);
}

// Resumes first, so the flag, panel and time scale are back to running even when no car is set.
void PracticePause::ResetCar() {
    Resume();
    if (car) car->ResetCar();
}

void PracticePause::Quit() {
    Engine::Current().RequestQuit();
}

void PracticePause::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) paused ? Resume() : Pause();
}

// The time scale is global and would outlast this component.
void PracticePause::OnDisable() {
    if (paused) Time::SetTimeScale(1.0f);  // leaving the course never leaves time stopped
}

TD_REGISTER_COMPONENT(PracticePause) {
    type.Field("paused", &PracticePause::paused);
    type.Method("Pause", &PracticePause::Pause);
    type.Method("Resume", &PracticePause::Resume);
    type.Method("ResetCar", &PracticePause::ResetCar);
    type.Method("Quit", &PracticePause::Quit);
}

}  // namespace td
