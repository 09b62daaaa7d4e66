/*
 * Runs the choice that follows a defeat. OnDeath swaps the battle interface for the death screen;
 * a continue swaps them back and raises `closed`, while Reload writes the penalties into the saved
 * record and changes scene. The caption and the scene load both ask ReloadScene, so the button
 * names the place it leads to.
 */
#include "combat/DeathScreen.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Find.hpp"

void DeathScreen::OnDeath() {
    for (auto& obj : close)
        if (obj) obj->SetActive(false);
    if (deathScr) deathScr->SetActive(true);
    const bool toBattle = ReloadScene() == 1;
    if (reloadToBattle) reloadToBattle->SetActive(toBattle);
    if (reloadToTitle) reloadToTitle->SetActive(!toBattle);
}

int DeathScreen::ReloadScene() {
    // A missing key reads as 0, so a new record gives scene 0; a value of 5 still gives 0, and 6
    // gives 1.
    return InventorySaver::Store().GetInt(CombatKeys::Guide, 0) > 5 ? 1 : 0;
}

void DeathScreen::Continue() {
    em = eng::FindWithTag("Enemy");
    if (em) eng::GameObject::Destroy(em.get());
    CloseScreen();
}

void DeathScreen::ContinueBoss() {
    CloseScreen();
}

void DeathScreen::ContinueHere() {
    if (keepsEnemy)
        ContinueBoss();
    else
        Continue();
}

void DeathScreen::CloseScreen() {
    for (auto& obj : close)
        if (obj) obj->SetActive(true);
    closed.Invoke(); // the player heals to full
    if (deathScr) deathScr->SetActive(false);
}

void DeathScreen::Reload() {
    InventorySaver& inv = InventorySaver::Store();
    inv.SetString(CombatKeys::Experience, "0");
    for (SaveKey key : kTimerKeys)
        inv.DeleteKey(key);
    inv.DeleteKey(CombatKeys::Health);

    if (!ms)
        if (eng::GameObject* wallet = eng::FindWithTag("MS")) ms = wallet->GetComponent<MoneySystem>();
    if (ms) {
        ms->SetMoney(ms->GetMoney() / 100 * 80); // division first: 199 -> 80
    } else {
        const BigAmount gold = BigAmount::Parse(inv.GetString(CoreKeys::Money, "0"));
        inv.SetString(CoreKeys::Money, (gold / 100 * 80).ToString());
    }
    inv.SetFloat(CombatKeys::DeathBuffChecker, kDeathPenaltySeconds);

    const int scene = ReloadScene();
    if (sc) {
        // The penalties are written before this call, because either branch may leave the scene.
        sc(scene);
    } else {
        inv.SaveWithTime();
        engine().scenes().LoadScene(scene);
    }
}
