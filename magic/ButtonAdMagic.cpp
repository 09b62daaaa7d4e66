/*
 * Asks for a rewarded ad and pays in OnComplete, unless the button is gone when the reward
 * arrives.
 */
#include "magic/ButtonAdMagic.hpp"

#include "core/RewardedAd.hpp"

void ButtonAdMagic::ButtonDown() {
    const eng::Ref<ButtonAdMagic> self(this);
    RequestReward([self] {
        if (self) self->OnComplete();
    });
}

void ButtonAdMagic::OnComplete() {
    if (timer) timer->SetTime();
    if (skillPointShow) skillPointShow->IncreasePoints(valueToIncrease);
    paid.Invoke();
}
