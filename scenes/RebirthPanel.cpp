/*
 * Wires the rebirth panel and its shop out of one screen build: nodes are looked up by path,
 * handed to UseRebith and to one RebithUpgrades per bonus, and the buttons are bound to them. The
 * panel and the shop take turns, each opener hiding the other first. A purchase comes back through
 * the event RebithUpgrades::bought, which redraws the rows and the diamond count. Listeners hold
 * Refs and test them before use.
 */
#include "scenes/RebirthPanel.hpp"

#include "combat/Sfx.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/Screen.hpp"
#include "scenes/BattleScene.hpp"
#include "scenes/UiKit.hpp"

#include <functional>
#include <string>

using eng::GameObject;

namespace {

void OnClick(eng::Button* button, std::function<void()> fn) {
    button->onClick.AddListener(std::move(fn));
}

// The listener keeps a Ref and not the raw pointer it was given, because it runs long after this
// call. Pass click as false for a button that should close silently.
void CloseOnClick(eng::Button* button, GameObject* panel, bool click = true) {
    const eng::Ref<GameObject> ref(panel);
    OnClick(button, [ref, click] {
        if (click) PlaySfx("Click");
        if (ref) ref->SetActive(false);
    });
}

} // namespace

void RebirthPanelParts::OpenPanel() const {
    if (shop) shop->SetActive(false);
    if (panel) panel->SetActive(true);
}

// The figures are redrawn on each opening because the purchase listener only updates them when
// something is bought, while diamonds can change elsewhere in between.
void RebirthPanelParts::OpenShop() const {
    if (panel) panel->SetActive(false);
    if (shop) shop->SetActive(true);
    // Places of the array that got no bonus are empty and are skipped.
    for (const eng::Ref<RebithUpgrades>& u : upgrades)
        if (u) u->Changed();
    if (shopDiamonds && rebith && rebith->ms)
        shopDiamonds->text = MoneySystem::ValueToUI(rebith->ms->GetDiamonds().ToString());
}

RebirthPanelParts BuildRebirthPanel(const std::array<eng::Ref<EquipSlot>, kTypeCount>& eqp,
                                    const eng::Ref<MoneySystem>& ms, const eng::Ref<SceneChanger>& sc,
                                    const RebirthContent& content) {
    const Screen ui = UiKit::Screens().Build("rebirth");
    RebirthPanelParts p;
    const std::string card = "RebirthCanvas/RebirthPanel/Card/Face/";
    p.panel = ui.Node("RebirthCanvas/RebirthPanel");
    p.confirm = ui.Node("RebirthCanvas/RebirthPanel/Confirm");
    p.backUpFailed = ui.Node("RebirthCanvas/RebirthPanel/BackUpFailed");
    p.go = ui.Get<eng::Button>(card + "Go");
    p.x2 = ui.Get<eng::Button>(card + "X2");
    p.bonuses = ui.Get<eng::Button>(card + "Bonuses");
    p.close = ui.Get<eng::Button>(card + "Close");
    p.yes = ui.Get<eng::Button>("RebirthCanvas/RebirthPanel/Confirm/Card/Face/Yes");
    p.no = ui.Get<eng::Button>("RebirthCanvas/RebirthPanel/Confirm/Card/Face/No");
    p.failedOk = ui.Get<eng::Button>("RebirthCanvas/RebirthPanel/BackUpFailed/Card/Face/Ok");

    p.rebith = p.panel->AddComponentWith<UseRebith>([&](UseRebith& u) {
        u.ms = ms;
        u.btn = p.go;
        u.diamondsText = ui.Get<eng::Text>(card + "Pays/Amount");
        u.x2Button = p.x2;
        u.usableText = ui.Node(card + "Usable");
        u.waitForLevelText = ui.Get<eng::Text>(card + "Wait");
        u.backUpFailed = p.backUpFailed;
        u.eqp.assign(eqp.begin(), eqp.end());
        // UseRebith is given the way to the battle as a callback, so the choice of the next scene
        // stays here. The changer is captured by value because the callback outlives this
        // function.
        u.reborn = [sc] {
            if (sc) sc->FadeTo(BattleScene::kIndex);
        };
    });
    // Copies for the listeners below: p is a local that is returned by value, so capturing it by
    // reference would leave them dangling.
    const eng::Ref<UseRebith> rebith = p.rebith;
    const eng::Ref<GameObject> confirm = p.confirm;
    // The rebirth is asked once more: it cannot be taken back but through the backup.
    OnClick(p.go.get(), [confirm] {
        PlaySfx("Click");
        if (confirm) confirm->SetActive(true);
    });
    // The question closes before Rebith() runs, so it is gone whatever the outcome. No click is
    // played on this button here.
    OnClick(p.yes.get(), [confirm, rebith] {
        if (confirm) confirm->SetActive(false);
        if (rebith) rebith->Rebith();
    });
    // Confirm lies under RebirthPanel, so answering no hides the question alone and the panel
    // stays open.
    CloseOnClick(p.no.get(), p.confirm.get());
    CloseOnClick(p.failedOk.get(), p.backUpFailed.get());
    OnClick(p.x2.get(), [rebith] {
        PlaySfx("Click");
        if (rebith) rebith->ShowAddR();
        StoreAutoSave::Request();
    });
    CloseOnClick(p.close.get(), p.panel.get());

    // The shop.
    p.shop = ui.Node("RebirthCanvas/RebirthShop");
    p.need = ui.Node("RebirthCanvas/RebirthShop/Need");
    p.shopClose = ui.Get<eng::Button>("RebirthCanvas/RebirthShop/Card/Face/Close");
    p.needOk = ui.Get<eng::Button>("RebirthCanvas/RebirthShop/Need/Card/Face/Ok");
    p.shopDiamonds = ui.Get<eng::Text>("RebirthCanvas/RebirthShop/Card/Face/Diamonds");
    p.total = ui.Get<eng::Text>("RebirthCanvas/RebirthShop/Card/Face/Total");
    eng::Text* needCount = ui.Get<eng::Text>("RebirthCanvas/RebirthShop/Need/Card/Face/Count");
    // Bonus i of the table belongs to node Bonus<i>, so the third entry fills Bonus2. The table
    // may hold at most eight entries, the size of upgrades and buy; with fewer, the last places
    // stay empty.
    for (std::size_t i = 0; i < content.bonuses.size(); ++i) {
        const RebirthBonusDef& def = content.bonuses[i];
        const std::string row = "RebirthCanvas/RebirthShop/Card/Face/Bonus" + std::to_string(i) + "/";
        GameObject* obj = ui.Node("RebirthCanvas/RebirthShop/Card/Face/Bonus" + std::to_string(i));
        p.upgrades[i] = obj->AddComponentWith<RebithUpgrades>([&](RebithUpgrades& r) {
            r.name = def.key;
            r.cost = def.cost;
            r.multiple = def.multiple;
            r.unit = def.unit;
            r.levelText = ui.Get<eng::Text>(row + "Level");
            r.multText = ui.Get<eng::Text>(row + "Value");
            // The total, the Need panel and its count are shared by all rows; level, value, cost
            // and name belong to the row.
            r.maxLevelText = p.total;
            r.needLevelText = needCount;
            r.costText = ui.Get<eng::Text>(row + "Buy/Face/Cost");
            r.descText = ui.Node(row + "Name");
            r.panel = p.need;
            r.ms = ms;
        });
        p.buy[i] = ui.Get<eng::Button>(row + "Buy");
        const eng::Ref<RebithUpgrades> ref = p.upgrades[i];
        OnClick(p.buy[i].get(), [ref] {
            if (ref) ref->OnUse();
        });
    }
    CloseOnClick(p.needOk.get(), p.need.get());
    CloseOnClick(p.shopClose.get(), p.shop.get());
    const std::array<eng::Ref<RebithUpgrades>, 8> upgrades = p.upgrades;
    const eng::Ref<eng::Text> diamondsText = p.shopDiamonds;
    // The event is static and so not tied to this scene, which is why the subscription is held by
    // an owner that can end it. One purchase redraws all rows, not just the one bought.
    p.onBought =
        std::make_shared<eng::ScopedListener>(RebithUpgrades::bought.Listen([upgrades, diamondsText, ms] {
            StoreAutoSave::Request();
            for (const eng::Ref<RebithUpgrades>& u : upgrades)
                if (u) u->Changed();
            if (diamondsText && ms) diamondsText->text = MoneySystem::ValueToUI(ms->GetDiamonds().ToString());
        }));
    // Copied only after onBought is set, so the copy shares its ownership: the purchase listener
    // lasts as long as the button's listener does, even if the caller drops the returned parts.
    const RebirthPanelParts parts = p;
    OnClick(p.bonuses.get(), [parts] {
        PlaySfx("Click");
        parts.OpenShop();
    });
    return p;
}
