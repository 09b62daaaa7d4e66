#include "combat/ReloadByDiam.hpp"

void ReloadByDiam::OnEnable() {
    can = ms && ms->GetDiamonds() >= kPrice;
    if (textCan) textCan->SetActive(can);
    if (textCanNot) textCanNot->SetActive(!can);
    if (!button) button = GetComponent<eng::Button>();
    if (button) button->interactable = can;
}

void ReloadByDiam::OnClick() {
    if (!can || !ms || !ds) return;
    // The balance may have changed since the screen opened; never continue without paying.
    if (ms->GetDiamonds() < kPrice) return;
    ms->DecreaseDiamonds(BigAmount(kPrice));
    ds->ContinueHere();
    gameObject()->SetActive(false);
}
