#pragma once
// How game code asks for a rewarded ad without knowing the gateway above it: the ad gateway listens
// to RewardRequested() and runs the grant when the reward is earned.

#include "platform/engine/Event.hpp"

#include <functional>

using RewardGrant = std::function<void()>;

eng::Event<const RewardGrant&>& RewardRequested();
// Asks for the reward; false when no gateway listens (nothing is granted then).
bool RequestReward(RewardGrant grant);
