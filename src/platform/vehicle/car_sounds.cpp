/*
 * Turns the car's state into sound. Start adds three silent sources and sets both loops playing,
 * and Update then only moves their pitch and volume each frame. Hits take another path: a listener
 * on the controller sets the impact source's volume and plays it at once.
 */
#include "platform/vehicle/car_sounds.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/reflection.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {

void CarSounds::Start() {
    car_ = GetComponent<KVD_CarController>();
    AudioClips::Get().LoadBuiltIn();
    auto add = [this](std::string_view clip, bool loop) {
        AudioSource& s = gameObject().AddComponent<AudioSource>();
        s.SetClip(clip);
        s.loop = loop;
        s.volume = 0.0f;
        return &s;
    };
    engine_ = add(AudioClips::kEngineLoop, true);
    screech_ = add(AudioClips::kTyreScreech, true);
    impact_ = add(AudioClips::kImpact, false);
    engine_->Play();
    screech_->Play();
    if (car_) {
        // The car may outlive these sounds: the listener goes with them.
        car_->AddImpactListener(*this, [this](const CarImpact& hit) {
            AudioSource* source = impact_.get();
            if (!source) return;
            // A strength of 4000 plays at 0.5; below 1600 the floor of 0.2 keeps a light hit
            // audible.
            source->volume = std::clamp(hit.strength / 8000.0f, 0.2f, 1.0f);
            source->Play();
        });
    }
}

void CarSounds::Update() {
    KVD_CarController* car = car_.get();
    AudioSource* engine = engine_.get();
    AudioSource* screech = screech_.get();
    if (!car || !engine || !screech) return;
    // The floor of 1 avoids a division by zero, since the controller reports 0 without a
    // simulation.
    const float max = std::max(car->maxEngineRPM(), 1.0f);
    // Half of the maximum rpm gives a pitch of 1.4.
    engine->pitch = 0.6f + 1.6f * std::clamp(car->engineRPM() / max, 0.0f, 1.1f);
    engine->volume = engineVolume * (0.5f + 0.5f * std::clamp(car->gasInput, 0.0f, 1.0f));
    float slip = 0.0f;
    for (WheelPosition p : {WheelPosition::RearLeft, WheelPosition::RearRight}) {
        const WheelState& w = car->wheel(p);
        if (w.grounded)
            slip = std::max({slip, std::abs(w.sidewaysSlip), std::abs(w.forwardSlip) * 0.5f});
    }
    // Silent up to a slip of 0.12, half volume at 0.27, full from 0.42.
    screech->volume = screechVolume * std::clamp((slip - 0.12f) / 0.3f, 0.0f, 1.0f);
}

TD_REGISTER_COMPONENT(CarSounds) {
    type.Field("engineVolume", &CarSounds::engineVolume);
    type.Field("screechVolume", &CarSounds::screechVolume);
}

}  // namespace td
