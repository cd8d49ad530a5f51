/*
 * Simulates three ad networks on one clock and one queue of timed events. Load queues its answer
 * and marks the ad ready; Show uses that ad up, makes it the current session and gives it to the
 * overlay, or queues the closing itself when there is none. Close accepts only the id of the
 * current session, and Finish counts and logs the end before it calls the stored callback. The
 * clock moves only in Advance, which Pump calls at most once per frame, so whatever After queues
 * runs from there and not inside the call that queued it.
 */
#include "platform/sdk/ads/simulated_ad_networks.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/net/network.h"
#include "platform/sdk/ads/ad_overlay.h"
#include "platform/sdk/ads/simulated_sdks.h"

namespace td::ads {

const char* NetworkName(Network network) {
    switch (network) {
        case Network::Ferrow: return "Ferrow";
        case Network::Pellix: return "Pellix";
        case Network::Vanta: return "Vanta";
    }
    return "?";
}

// Holds the three SDK objects, each working on the same simulation. Defined here so that the
// header needs only the name.
struct SimulatedAdNetworks::Face {
    explicit Face(SimulatedAdNetworks& sim) : ferrow(sim), pellix(sim), vanta(sim) {}
    SimulatedFerrow ferrow;
    SimulatedPellix pellix;
    SimulatedVanta vanta;
};

// face_ is the last member declared, so the other fields are initialised before the SDK objects
// receive this reference, and those objects are destroyed first.
SimulatedAdNetworks::SimulatedAdNetworks() : face_(std::make_unique<Face>(*this)) {}
// Defined here because unique_ptr needs the complete Face to delete it.
SimulatedAdNetworks::~SimulatedAdNetworks() = default;

AdNetworks SimulatedAdNetworks::networks() {
    // The pointers stay owned by this object and must not be used after it is gone.
    return {&face_->ferrow, &face_->pellix, &face_->vanta};
}

void SimulatedAdNetworks::SetFill(Network network, AdKind kind, Fill fill) {
    fill_[static_cast<int>(network)][static_cast<int>(kind)] = fill;
    // "none" also takes back an ad already loaded, so that the very next
    // show finds nothing, as a scenario that says "none" means.
    if (fill == Fill::None) ready_[static_cast<int>(network)][static_cast<int>(kind)] = false;
}

Fill SimulatedAdNetworks::fill(Network network, AdKind kind) const {
    return fill_[static_cast<int>(network)][static_cast<int>(kind)];
}

void SimulatedAdNetworks::SetChaos(std::optional<uint64_t> seed) {
    if (seed)
        chaos_.emplace(*seed);
    else
        chaos_.reset();
}

bool SimulatedAdNetworks::Chance(double p) {
    // Without chaos no random number is drawn and the answer is false, whatever p is.
    if (!chaos_) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(*chaos_) < p;
}

void SimulatedAdNetworks::After(double seconds, std::function<void()> fire) {
    // A negative delay counts as due now. The order number keeps events with the same due time in
    // the order they were queued.
    pending_.push_back({clock_ + std::max(0.0, seconds), nextOrder_++, std::move(fire)});
}

void SimulatedAdNetworks::Advance(float seconds) {
    // The clock jumps to its new time before anything fires, so delays queued by an event count
    // from there. Going from 10 to 11, an event due at 10.5 that asks for 0.2 more seconds gets
    // 11.2 and waits for a later call.
    clock_ += std::max(0.0f, seconds);
    // Events fire in the order they are due; an event may queue more, which
    // fire in this call when they are due already.
    for (;;) {
        auto next = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->due <= clock_ &&
                (next == pending_.end() || it->due < next->due ||
                 (it->due == next->due && it->order < next->order)))
                next = it;
        if (next == pending_.end()) return;
        // Moved out and erased before the call, because the event may queue more and so invalidate
        // the iterator.
        std::function<void()> fire = std::move(next->fire);
        pending_.erase(next);
        fire();
    }
}

void SimulatedAdNetworks::Pump() {
    const long long frame = Time::frameCount();
    // Further calls in the same frame do nothing, so the frame's time is not added twice.
    if (frame == pumpedFrame_) return;
    pumpedFrame_ = frame;
    Advance(Time::unscaledDeltaTime());
}

void SimulatedAdNetworks::Load(Network network, AdKind kind, std::function<void(bool)> onDone) {
    const int n = static_cast<int>(network), k = static_cast<int>(kind);
    std::optional<bool> drawn;  // chaos draws the fill now; steering applies when the load ends
    double latency = loadLatency_;
    if (chaos_) {
        drawn = Chance(0.7);
        latency = std::uniform_real_distribution<double>(0.0, 2.0)(*chaos_);
    }
    // Reachability and, without chaos, the steering are read when the load ends: going offline
    // during the latency makes it fail. Fill::Fail still counts as filled here, as that failure
    // belongs to Show.
    After(latency, [this, n, k, drawn, done = std::move(onDone)] {
        // Offline, no network has an ad to give.
        const bool fills = td::Network::reachable() && drawn.value_or(fill_[n][k] != Fill::None);
        // Set before done runs, so the callback can show the ad at once. A load that finds nothing
        // leaves an ad that was already ready in place.
        if (fills) ready_[n][k] = true;
        done(fills);
    });
}

bool SimulatedAdNetworks::ready(Network network, AdKind kind) const {
    return ready_[static_cast<int>(network)][static_cast<int>(kind)];
}

bool SimulatedAdNetworks::Show(Network network, AdKind kind, std::function<void()> onOpen,
                               std::function<void(VideoEnd)> onEnd) {
    const int n = static_cast<int>(network), k = static_cast<int>(kind);
    // One ad at a time across all networks. A refusal here leaves the ready ad unused.
    if (current_ || !ready_[n][k]) return false;
    ready_[n][k] = false;  // a shown ad is used up
    const bool fails = chaos_ ? Chance(0.1) : fill_[n][k] == Fill::Fail;
    // A failing show still returns true and counts as shown. It does not become the current
    // session or call onOpen; the caller learns of it through onEnd.
    if (fails) {
        ++counts_.shown;
        if (kind == AdKind::Video) ++counts_.videosFailed;
        After(0, [end = std::move(onEnd)] { end(VideoEnd::Failed); });
        return true;
    }

    AdSession session;
    session.id = nextSession_++;
    session.network = network;
    session.kind = kind;
    session.length = kind == AdKind::Video ? kVideoLength : kInterstitialLength;
    session.scripted = videoEnd_;
    if (chaos_) {
        const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(*chaos_);
        // Splits the draw 60, 30 and 10 percent: 0.75 is not below 0.6 but is below 0.9, so the ad
        // is skipped.
        session.scripted = draw < 0.6 ? VideoEnd::Finished : draw < 0.9 ? VideoEnd::Skipped : VideoEnd::Failed;
        session.length = static_cast<float>(std::uniform_real_distribution<double>(0.1, 3.0)(*chaos_));
    }
    AdOverlay* overlay = presenter_.Peek();
    // With no overlay nobody can close the ad, so it needs an end of its own. The dereferences of
    // scripted below depend on this.
    if (!overlay && !session.scripted) session.scripted = VideoEnd::Finished;
    ++counts_.shown;
    current_ = session;
    onEnd_ = std::move(onEnd);
    After(0, std::move(onOpen));
    if (overlay) {
        overlay->Present(session);
    } else {
        const float after = *session.scripted == VideoEnd::Skipped ? std::min(kSkipAfter, session.length)
                                                                    : session.length;
        // Carries the id, so that if the session has ended by another way in the meantime, Close
        // ignores this event.
        After(after, [this, id = session.id, end = *session.scripted] { Close(id, end); });
    }
    return true;
}

void SimulatedAdNetworks::Close(int id, VideoEnd end) {
    if (!current_ || current_->id != id) return;  // an old session, ended already
    Finish(end);
}

void SimulatedAdNetworks::Finish(VideoEnd end) {
    // Copied because current_ is reset before the callback, which lets the callback show the next
    // ad straight away.
    const AdSession ended = *current_;
    current_.reset();
    if (ended.kind == AdKind::Video) {
        if (end == VideoEnd::Finished) ++counts_.videosFinished;
        if (end == VideoEnd::Skipped) ++counts_.videosSkipped;
        if (end == VideoEnd::Failed) ++counts_.videosFailed;
    }
    Debug::Log(std::string("ad closed: ") + NetworkName(ended.network) +
               (ended.kind == AdKind::Video ? " video " : " interstitial ") +
               (end == VideoEnd::Finished  ? "finished"
                : end == VideoEnd::Skipped ? "skipped"
                                           : "failed"));
    std::function<void(VideoEnd)> onEnd = std::move(onEnd_);
    // A moved-from std::function has no specified content, so it is emptied explicitly. This comes
    // before the call, since a callback that shows another ad stores a new onEnd_.
    onEnd_ = nullptr;
    if (onEnd) onEnd(end);
}

}  // namespace td::ads
