// Steering the simulated ad networks from a scenario:
//
//   ads NETWORK interstitial|video ready|none|fail
//   ads result finished|skipped|failed
//
// NETWORK is Ferrow, Pellix or Vanta, or its rotation code 1, 2, 3. "ready"
// makes loads succeed, "none" answers them with no fill (and takes back an ad
// already loaded), "fail" lets them load but makes their show fail. "result"
// sets how every later ad ends by itself: an ad on screen then closes at its
// end (finished), after a second (skipped), or fails.

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scenario/extension.h"
#include "platform/sdk/ads/simulated_ad_networks.h"

namespace td {
namespace {

using namespace td::scenario;
using ads::AdKind;
using ads::Fill;
using ads::Network;
using ads::VideoEnd;

// By name, then by rotation code; "result" last.
const std::vector<std::string> kFirst = {"Ferrow", "Pellix", "Vanta", "1", "2", "3", "result"};
constexpr int kResult = 6;

CommandOutcome RunAds(const CommandArgs& args, ScenarioContext&) {
    ads::SimulatedAdNetworks& sim = Engine::Current().Service<ads::SimulatedAdNetworks>();
    std::vector<std::string> rest;
    for (const Token& t : args.rest) rest.push_back(t.text);
    int first = -1;
    for (size_t i = 0; i < kFirst.size() && !rest.empty(); ++i)
        if (rest[0] == kFirst[i]) first = static_cast<int>(i);
    if (first < 0)
        return CommandOutcome::Mistake("ads takes Ferrow, Pellix, Vanta, 1, 2, 3 or result" +
                                       (rest.empty() ? std::string() : ", got " + rest[0]));
    rest.erase(rest.begin());
    if (first == kResult) {
        if (rest.size() != 1)
            return CommandOutcome::Mistake("ads result: expected finished, skipped or failed");
        const std::string& how = rest[0];
        if (how == "finished")
            sim.SetVideoEnd(VideoEnd::Finished);
        else if (how == "skipped")
            sim.SetVideoEnd(VideoEnd::Skipped);
        else if (how == "failed")
            sim.SetVideoEnd(VideoEnd::Failed);
        else
            return CommandOutcome::Mistake(
                "ads result: expected finished, skipped or failed, got " + how);
        return {};
    }
    if (rest.size() != 2)
        return CommandOutcome::Mistake("ads NETWORK: expected interstitial|video ready|none|fail");
    AdKind kind;
    if (rest[0] == "interstitial")
        kind = AdKind::Interstitial;
    else if (rest[0] == "video")
        kind = AdKind::Video;
    else
        return CommandOutcome::Mistake("ads NETWORK: expected interstitial or video, got " +
                                       rest[0]);
    Fill fill;
    if (rest[1] == "ready")
        fill = Fill::Ready;
    else if (rest[1] == "none")
        fill = Fill::None;
    else if (rest[1] == "fail")
        fill = Fill::Fail;
    else
        return CommandOutcome::Mistake("ads NETWORK: expected ready, none or fail, got " + rest[1]);
    sim.SetFill(static_cast<Network>(first % 3), kind, fill);
    return {};
}

// The network may be a number, which a word choice does not take: the
// command reads its own words.
TD_REGISTER_SCENARIO_COMMAND(ads, RunAds, arg::Rest("an ad network or result, then what to steer"));

}  // namespace
}  // namespace td
