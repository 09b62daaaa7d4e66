#pragma once
// What every screen beyond the battle shares: the balance table, the ad gateway and the audio manager
// it may need, a background canvas, the top bar with the home button, the screen's title and the gold
// and diamond counters (the wallet), a canvas for pop-up panels over the screen, and the scene fader.

#include "core/MoneySystem.hpp"
#include "frontend/ContentRegistry.hpp"
#include "frontend/MenuButton.hpp"
#include "frontend/SceneChanger.hpp"
#include "platform/engine/Callback.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

#include <string>

class ScreenFrame {
  public:
    eng::GameObject* canvas = nullptr;    // the screen's own widgets, under the top bar
    eng::GameObject* popups = nullptr;    // panels over the screen
    eng::GameObject* dragLayer = nullptr; // carries dragged icons above the screen, below the pop-ups
    eng::Ref<MoneySystem> ms;
    eng::Ref<SceneChanger> sc;
    eng::Ref<eng::GameObject> homeButton;
    eng::Ref<eng::Text> goldText, diamondsText;

    static constexpr float kTopBar = 150.0f;

    // The ad gateway as the item offers use it: shows a rewarded ad, `grant` runs when it pays.
    static void ShowRewardedAd(const eng::Callback& grant);
    // Unlocks achievement `id` on the game service, when there is one.
    static void SetAchieve(int id);

    // Builds the frame into the scene being built (call inside its build scope): the top bar of
    // assets/ui/top_bar.json over `canvas` (the screen's own canvas) with the title `titleKey`.
    static ScreenFrame Build(const std::string& name, const std::string& titleKey, eng::GameObject* canvas,
                             const ContentRegistry& content);
};
