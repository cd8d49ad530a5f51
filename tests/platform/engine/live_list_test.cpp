/*
 * Drives a list that objects join through a Link member and leave when that link leaves or its
 * owner is destroyed. Marker tests the link on plain C++ objects, while Beacon sits on game
 * objects, so FirstLive can weigh their active state. The lists belong to the current engine: the
 * fixture's engine decides which list a walk sees, and replacing or resetting it empties what
 * Numbers reads.
 */
#include "platform/engine/live_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace td::testing {
namespace {

// The list hands back the pointer given to Join, so a Marker has to stay at one address. The tests
// hold them by unique_ptr, so a growing vector moves only the pointers.
struct Marker {
    explicit Marker(int n) : number(n) { link.Join(this); }
    int number;
    LiveList<Marker>::Link link;
};

std::vector<int> Numbers() {
    std::vector<int> out;
    for (Marker* m : LiveList<Marker>::All()) out.push_back(m->number);
    return out;
}

class Beacon : public Component {
  private:
    LiveList<Beacon>::Link live_{this};
};

class LiveListTest : public EngineTest {};

TEST_F(LiveListTest, KeepsJoiningOrderThroughLeavesAndCompaction) {
    std::vector<std::unique_ptr<Marker>> markers;
    for (int i = 0; i < 100; ++i) markers.push_back(std::make_unique<Marker>(i));
    // Leave all but every tenth: enough holes that the next join compacts.
    for (int i = 0; i < 100; ++i)
        if (i % 10) markers[i].reset();
    markers.push_back(std::make_unique<Marker>(100));
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(LiveList<Marker>::Current().size(), 11u);
    // Positions were renumbered by the compaction: leaving still hits the
    // right entry.
    markers[50].reset();
    // The marker itself stays alive here and only its link leaves, which is why it can join again
    // below.
    markers[10]->link.Leave();
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 20, 30, 40, 60, 70, 80, 90, 100}));
    markers[10]->link.Join(markers[10].get());  // back in, at the end
    markers[10]->link.Join(markers[10].get());  // once
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 20, 30, 40, 60, 70, 80, 90, 100, 10}));
}

TEST_F(LiveListTest, AWalkSkipsWhoLeftAndLeavesNewcomersForTheNextWalk) {
    std::vector<std::unique_ptr<Marker>> markers;
    for (int i = 0; i < 40; ++i) markers.push_back(std::make_unique<Marker>(i));
    for (int i = 1; i < 40; ++i) markers[i]->link.Leave();  // holes enough to compact
    markers[1]->link.Join(markers[1].get());
    markers[2]->link.Join(markers[2].get());
    std::vector<int> seen;
    // The list holds 0, 1 and 2 when the walk starts. Marker 1 leaves while 0 is being visited, so
    // 2 comes next.
    for (Marker* m : LiveList<Marker>::All()) {
        seen.push_back(m->number);
        if (m->number == 0) {
            markers[1]->link.Leave();
            // Joining during the walk neither compacts under it nor shows up.
            for (int i = 3; i < 40; ++i) markers[i]->link.Join(markers[i].get());
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
    // Everyone but marker 1: 0 and 2, plus the 37 that joined during the walk.
    EXPECT_EQ(Numbers().size(), 39u);
}

TEST_F(LiveListTest, EachEngineHasItsOwnListsAndAMemberMayOutliveItsEngine) {
    auto early = std::make_unique<Marker>(1);
    EXPECT_TRUE(early->link.joined());
    engine = std::make_unique<Engine>();  // the new engine first, then the old one goes
    EXPECT_FALSE(early->link.joined());
    EXPECT_TRUE(Numbers().empty());
    Marker late(2);
    // The old engine's end must not clear the new engine as the current one, or this join would
    // find no list.
    EXPECT_EQ(Numbers(), std::vector<int>{2});
    engine.reset();
    EXPECT_FALSE(late.link.joined());
    EXPECT_TRUE(Numbers().empty());  // no engine: an empty list
    Marker outside(3);
    EXPECT_FALSE(outside.link.joined());
}

TEST_F(LiveListTest, FirstLiveIsTheEarliestActiveAndEnabledMember) {
    GameObject& off = scene().CreateObject("Off");
    Beacon& hidden = off.AddComponent<Beacon>();
    off.SetActive(false);
    GameObject& on = scene().CreateObject("On");
    Beacon& shown = on.AddComponent<Beacon>();
    // Deactivating does not take a member off the list; FirstLive does the filtering.
    EXPECT_EQ(LiveList<Beacon>::Current().size(), 2u);
    EXPECT_EQ(LiveList<Beacon>::FirstLive(), &shown);
    off.SetActive(true);
    EXPECT_EQ(LiveList<Beacon>::FirstLive(), &hidden);
    Object::Destroy(off);
    Frames(1);
    EXPECT_EQ(LiveList<Beacon>::FirstLive(), &shown);
}

}  // namespace
}  // namespace td::testing
