// A flag level's chain: only the first flag shows at start, each collected
// flag reveals the next, and the flag that reaches the target completes the
// level and lights the third star, as does every flag after it.

#include "game/flag_collectable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_play_fixture.h"
#include "platform/engine/reflection.h"
#include "platform/physics/box_collider.h"

namespace td {
namespace {

using test::LevelPlay;

// Flags 0..n-1, each naming the next; each object is its own visible flag.
std::vector<FlagCollectable*> Chain(LevelPlay& play, int n) {
    // The pointers refer to components held by play's scene, so use them only while play is alive.
    std::vector<FlagCollectable*> flags;
    for (int i = 0; i < n; ++i) {
        GameObject& object = play.scene.CreateObject("Flag" + std::to_string(i));
        object.tag = "Flag";
        auto& box = object.AddComponent<BoxCollider>();
        box.isTrigger = true;
        auto& flag = object.AddComponent<FlagCollectable>();
        flag.flagObject = object;
        // Each new flag is linked from the one before it, so the last flag keeps an empty
        // nextFlag.
        if (!flags.empty()) flags.back()->nextFlag = object;
        flags.push_back(&flag);
    }
    return flags;
}

std::vector<bool> Shown(const std::vector<FlagCollectable*>& flags) {
    std::vector<bool> shown;
    // activeSelf reads the flag's own switch, whatever its parents are set to.
    for (const FlagCollectable* f : flags) shown.push_back(f->gameObject().activeSelf());
    return shown;
}

TEST(FlagCollectable, AnswersToItsNamesInTheRegistry) {
    const TypeInfo* type = Registry::Get().Find("FlagCollectable");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"enableAll", "flagObject", "nextFlag"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    // The names must match the registered spelling letter for letter, EnalbeNext included.
    for (const char* method : {"CheckFlagVisibility", "EnalbeNext"})
        EXPECT_NE(type->FindMethod(method), nullptr) << method;
}

TEST(FlagCollectable, OnlyTheChainsFirstFlagShowsATenthAfterTheStart) {
    LevelPlay play;
    auto flags = Chain(play, 4);
    // Hiding is delayed: two frames in, the whole chain still shows, and a further 0.1 s passes
    // the moment it happens.
    play.Run(2);
    EXPECT_EQ(Shown(flags), std::vector<bool>(4, true));
    play.RunSeconds(0.1f);
    EXPECT_EQ(Shown(flags), (std::vector<bool>{true, false, false, false}));
}

TEST(FlagCollectable, AFlagMarkedEnableAllLeavesItsSuccessorShown) {
    LevelPlay play;
    auto flags = Chain(play, 4);
    // Each flag decides about its successor: flag 0 hides flag 1, flag 1 now spares flag 2, and
    // flag 2 still hides flag 3.
    flags[1]->enableAll = true;
    play.RunSeconds(0.2f);
    EXPECT_EQ(Shown(flags), (std::vector<bool>{true, false, true, false}));
}

TEST(FlagCollectable, TheFlagThatReachesTheTargetCompletesTheLevelAndEveryLaterOneAwardsAgain) {
    LevelPlay play;
    // Seven flags against a target of five leave two collections past the completing one.
    play.level->collectTarget = 5;
    auto flags = Chain(play, 7);
    play.RunSeconds(0.2f);
    for (int i = 0; i < 7; ++i) {
        // Stops the test at the first break in the chain, since later flags depend on this one
        // being revealed.
        ASSERT_TRUE(flags[i]->gameObject().activeSelf()) << "flag " << i << " revealed";
        // Collects the flag by a direct call, with no car driven into its trigger.
        flags[i]->EnalbeNext();
        const int collected = i + 1;
        EXPECT_FALSE(flags[i]->gameObject().activeSelf());
        EXPECT_FALSE(flags[i]->GetComponent<BoxCollider>()->enabled()) << "collected once only";
        EXPECT_EQ(play.gameManager->flagCollectedCount, collected);
        EXPECT_EQ(play.dashboard->hitTargetTxt->text, std::to_string(collected) + "/5");
        // Counts awards from the completing flag on: 4 collected gives 0, 5 gives 1 and 7 gives 3.
        const int past = collected >= 5 ? collected - 4 : 0;
        EXPECT_EQ(play.gameManager->flagTargetAchieved, past) << collected << " flags";
        EXPECT_EQ(play.gameManager->starsCollected, past) << collected << " flags";
        EXPECT_EQ(play.StarShown(2), collected >= 5);
        // The last flag, index 6, has no successor, and flags[7] would read past the vector.
        if (i + 1 < 7) {
            EXPECT_TRUE(flags[i + 1]->gameObject().activeSelf()) << "flag " << i + 1 << " revealed";
        }
    }
}

TEST(FlagCollectable, TheLastFlagOfAChainRevealsNothing) {
    LevelPlay play;
    // A target above the chain's two flags keeps the completion from happening, so just the
    // counting is seen.
    play.level->collectTarget = 10;
    auto flags = Chain(play, 2);
    play.RunSeconds(0.2f);
    flags[0]->EnalbeNext();
    flags[1]->EnalbeNext();
    EXPECT_EQ(play.gameManager->flagCollectedCount, 2);
    EXPECT_EQ(play.gameManager->flagTargetAchieved, 0);
    EXPECT_FALSE(play.StarShown(2));
}

}  // namespace
}  // namespace td
