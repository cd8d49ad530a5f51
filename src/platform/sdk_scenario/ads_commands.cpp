// Steering the simulated ad networks from a scenario:
//
//   ads NETWORK interstitial|video ready|none|fail
//   ads result finished|skipped|failed
//
// NETWORK is Ferrow, Pellix or Vanta (rotation codes 1, 2, 3). "ready"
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

const std::vector<std::string> kFirst = {"Ferrow", "Pellix", "Vanta", "result"};

CommandOutcome RunAds(const CommandArgs& args, ScenarioContext&) {
    ads::SimulatedAdNetworks& sim = Engine::Current().Service<ads::SimulatedAdNetworks>();
    std::vector<std::string> rest;
    for (const Token& t : args.rest) rest.push_back(t.text);
    const int first = args.Choice(0);
    if (kFirst[static_cast<size_t>(first)] == "result") {
        if (rest.size() != 1) return CommandOutcome::Mistake("ads result: expected finished, skipped or failed");
        const std::string& how = rest[0];
        if (how == "finished") sim.SetVideoEnd(VideoEnd::Finished);
        else if (how == "skipped") sim.SetVideoEnd(VideoEnd::Skipped);
        else if (how == "failed") sim.SetVideoEnd(VideoEnd::Failed);
        else return CommandOutcome::Mistake("ads result: expected finished, skipped or failed, got " + how);
        return {};
    }
    if (rest.size() != 2) return CommandOutcome::Mistake("ads NETWORK: expected interstitial|video ready|none|fail");
    AdKind kind;
    if (rest[0] == "interstitial") kind = AdKind::Interstitial;
    else if (rest[0] == "video") kind = AdKind::Video;
    else return CommandOutcome::Mistake("ads NETWORK: expected interstitial or video, got " + rest[0]);
    Fill fill;
    if (rest[1] == "ready") fill = Fill::Ready;
    else if (rest[1] == "none") fill = Fill::None;
    else if (rest[1] == "fail") fill = Fill::Fail;
    else return CommandOutcome::Mistake("ads NETWORK: expected ready, none or fail, got " + rest[1]);
    sim.SetFill(static_cast<Network>(first), kind, fill);
    return {};
}

TD_REGISTER_SCENARIO_COMMAND(ads, RunAds, arg::Choice("an ad network or result", kFirst),
                             arg::Rest("what to steer"));

}  // namespace
}  // namespace td
