/*
 * Resumes the frozen time scale on either answer. A yes requests a rewarded ad, whose callback
 * stores one item, refreshes the matching button and then starts the timer that locks the offer.
 */
#include "timers/AdPlus.hpp"

#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "core/RewardedAd.hpp"
#include "platform/engine/Time.hpp"
#include "timers/PoitionUse.hpp"
#include "timers/Timer.hpp"

void AdPlus::StopTime() {
    eng::Time::SetTimeScale(0.0f);
}

void AdPlus::OnClickNo() {
    eng::Time::SetTimeScale(1.0f);
}

bool AdPlus::locked() const {
    return timer && timer->counting();
}

void AdPlus::OnClickYes() {
    // Time runs again before the lock check, so a refused tap cannot leave the game frozen.
    eng::Time::SetTimeScale(1.0f);
    if (locked()) {
        PlaySfx("Click");
        return;
    }
    // The grant first, then the offer's cooldown; neither reaches an offer that is gone by then.
    const eng::Ref<AdPlus> self(this);
    RequestReward([self] {
        if (!self) return;
        self->AddItem();
        if (self->timer) self->timer->SetTime();
    });
}

void AdPlus::AddItem() {
    InventorySaver::Store().AddNoQuestions(id, 1);
    // The item is already stored here, so a bad index only skips the button refresh.
    if (i < 0 || static_cast<std::size_t>(i) >= pot.size() || !pot[static_cast<std::size_t>(i)]) return;
    PoitionUse& button = *pot[static_cast<std::size_t>(i)];
    button.gameObject()->SetActive(true);
    button.CheckPot();
}
