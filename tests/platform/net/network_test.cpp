/*
 * Checks that the reachability switch belongs to the current engine.
 */
#include "platform/net/network.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace td {
namespace {

TEST(Network, OffLastsAsLongAsItsEngine) {
    {
        Engine first;
        Network::SetReachable(false);
        EXPECT_FALSE(Network::reachable());
        {
            Engine second;  // a new run starts online
            EXPECT_TRUE(Network::reachable());
        }
        // Ending the inner engine makes the outer one current again, with its switch still off.
        EXPECT_FALSE(Network::reachable());
    }
    Engine next;
    EXPECT_TRUE(Network::reachable());
}

TEST(Network, WithNoEngineItReadsOnlineAndIgnoresTheSwitch) {
    // An engine left current would make the switch work.
    ASSERT_FALSE(Engine::HasCurrent());
    Network::SetReachable(false);
    EXPECT_TRUE(Network::reachable());
}

}  // namespace
}  // namespace td
