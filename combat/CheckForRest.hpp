#pragma once
// The rest offer and the rest pause of the battle scene: after enough kills the player may rest
// (through an ad) in a tent, healing 2 % every half second until tapping to go on; the battle can
// also simply be paused.

#include "combat/EnemySpawner.hpp"
#include "combat/Player.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"

#include <vector>

class CheckForRest : public eng::Component {
  public:
    static constexpr float kHealEvery = 0.5f;
    static constexpr int kHealPercent = 2;

    // Kills since the last rest taken through an ad; every ordinary kill raises it.
    static inline int mobsCount = 0;
    // A rest is under way; survives scene changes.
    static inline bool rest = false;

    int needMobs = 50; // kills before the ad rest is offered
    eng::Ref<eng::CanvasGroup> cv;
    eng::Ref<eng::Text> mobsText;
    eng::Ref<eng::GameObject> tent;
    eng::Ref<eng::GameObject> tapRest, tapPause, tapToStart;
    eng::Ref<eng::GameObject> text1, text2, adImage;
    eng::Ref<eng::GameObject> pauseButton, restButton;
    eng::Ref<eng::GameObject> textFadeIn, textFadeOut;
    std::vector<eng::Ref<eng::GameObject>> close;
    eng::Ref<EnemySpawner> spawner;
    eng::Ref<Player> player;
    eng::RoutineHandle restRoutine;

    void Start() override;
    void Update() override;

    // The rest button: with enough kills, a rest through an ad.
    void ClickOnButton();
    // Starts a rest unless one is under way or the player is dead.
    void RestNoAd();
    bool CanRest() const;
    // Ends the rest (tapRest).
    void StopRest();
    void Pause();
    void StopPause();

    bool fading() const noexcept { return fadeIn_ || fadeOut_; }

  private:
    void ShowCounter();
    bool PlayerDead() const;
    void EnterTent();
    void LeaveTent();
    eng::Routine FadeIn();
    eng::Routine FadeOut();
    eng::Routine Curtain(void (CheckForRest::*atDark)());
    eng::Routine Healing();
    bool fadeIn_ = false;
    bool fadeOut_ = false;
};
