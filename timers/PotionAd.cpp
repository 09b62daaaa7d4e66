/*
 * Passes the pressed potion's item id and button index to the offer.
 */
#include "timers/PotionAd.hpp"

#include "timers/AdPlus.hpp"

void PotionAd::OnClick(int ik) {
    if (!ap) return;
    ap->id = id;
    ap->i = ik;
}
