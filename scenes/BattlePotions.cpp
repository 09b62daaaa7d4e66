/*
 * Puts the behaviour of the potions, their offer and the buff indicators onto the nodes of a
 * loaded battle screen. Wire first creates the strip's component and the offer with its timer,
 * then a potion and a plus button for each content slot, and last the offer's answers, the buffs
 * and the passive icons. A tap on a potion runs a bound listener that uses it and then asks for a
 * save. The place in the strip comes from the content while the handles are filed by kind, so
 * Drink finds a potion wherever the content puts it.
 */
#include "scenes/BattlePotions.hpp"

#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/Localization.hpp"
#include "items/ItemView.hpp"
#include "platform/engine/Find.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/UiKit.hpp"

#include <functional>
#include <string>

namespace {

using Kind = PoitionUse::Kind;

// The strip's order is the content's; the handles are kept by kind.
std::size_t SlotOf(Kind kind) {
    // Hp has no case of its own and takes the default. Use and Resume give their default to Miss
    // instead, so a new kind needs its own case in all three switches.
    switch (kind) {
    case Kind::Dmg:
        return BattlePotions::kDamage;
    case Kind::Crit:
        return BattlePotions::kCritical;
    case Kind::Miss:
        return BattlePotions::kDodge;
    default:
        return BattlePotions::kHealth;
    }
}

// PoitionUse has a separate method for each kind, so the button's listener picks the right one
// here; Miss is reached through the default.
void Use(PoitionUse& p, Kind kind) {
    switch (kind) {
    case Kind::Hp:
        p.UseHp();
        break;
    case Kind::Dmg:
        p.UseDmg();
        break;
    case Kind::Crit:
        p.UseCrit();
        break;
    default:
        p.UseMiss();
        break;
    }
}

// The counterpart of Use for the potion's onStart event: the same choice by kind, but it calls the
// start methods and drinks nothing itself.
void Resume(PoitionUse& p, Kind kind) {
    switch (kind) {
    case Kind::Hp:
        p.StartHp();
        break;
    case Kind::Dmg:
        p.DmgOnStart();
        break;
    case Kind::Crit:
        p.CritOnStart();
        break;
    default:
        p.MissOnStart();
        break;
    }
}

} // namespace

BattlePotions* BattlePotions::Find() {
    return eng::FindObjectOfType<BattlePotions>();
}

// Goes through the button's onClick and not straight to the potion, so the save request bound in
// Wire follows here too. A missing handle, a button hidden by itself or by a parent, or one that
// is not interactable makes the call do nothing. The slot must be one of the four kinds, since
// kSlots itself lies past the end of the array.
void BattlePotions::Drink(Slot slot) {
    const eng::Ref<eng::GameObject>& obj = potionButtons[static_cast<std::size_t>(slot)];
    if (!obj || !obj->activeInHierarchy()) return;
    if (auto* b = obj->GetComponent<eng::Button>(); b && b->interactable) b->onClick.Invoke();
}

void BattlePotions::Wire(const Screen& ui, const std::string& canvas, const Targets& scene,
                         const eng::Ref<StoreAutoSave>& autoSave, const PotionContent& content) {
    const std::string root = canvas + "/";
    // Holds ui by reference, so this helper is for use during Wire only; the click listeners
    // capture handles instead.
    auto node = [&ui, root](const std::string& path) { return ui.Node(root + path); };
    // Controls that change the record ask for a save after they acted; opening and closing the offer
    // changes nothing.
    auto bind = [autoSave](eng::GameObject* obj, std::function<void()> fn, bool saves = true) {
        // The node must already carry a Button, because the result is used without a test.
        obj->GetComponent<eng::Button>()->onClick.AddListener([autoSave, saves, fn = std::move(fn)] {
            fn();
            if (saves && autoSave) autoSave->SavePP();
        });
    };

    eng::GameObject* column = node("Potions");
    BattlePotions& h = *column->AddComponent<BattlePotions>();
    // The offer's cooldown lives on the strip, which is always up, so it counts while the offer is closed.
    h.offerTimer = column->AddComponentWith<Timer>([&content](Timer& t) {
        t.namer = content.offerKey;
        t.reloadTime = content.offerReloadTime;
        t.countdownWHenGameIsOff = true;
    });
    eng::GameObject* offerPanel = node("PotionOffer");
    h.offerPanel = offerPanel;
    h.offerYes = node("PotionOffer/Card/Face/Yes");
    h.offerNo = node("PotionOffer/Card/Face/No");
    auto* offerIcon = ui.Get<eng::Image>(root + "PotionOffer/Card/Face/Icon");
    auto* offerWait = ui.Get<eng::Text>(root + "PotionOffer/Card/Face/Wait");
    h.offer = offerPanel->AddComponentWith<AdPlus>([&](AdPlus& a) { a.timer = h.offerTimer; });

    // Stops at the shorter of the content and the strip: of six definitions only the first four
    // are wired. With three, at least one handle stays empty, which Drink allows for.
    for (std::size_t k = 0; k < content.slots.size() && k < kSlots; ++k) {
        const PotionSlotDef& cfg = content.slots[k];
        const std::string slot = "Potions/Slot" + std::to_string(k) + "/";
        // k is the place in the strip and names the nodes, while `at` is the index by kind. If the
        // content lists Crit first, the node Slot0 is kept at index 2, kCritical. Two definitions
        // of one kind would share an index, and the later would replace the earlier handle.
        const std::size_t at = SlotOf(cfg.kind);
        eng::GameObject* potionObj = node(slot + "Potion");
        h.potionButtons[at] = potionObj;
        PoitionUse* p = potionObj->AddComponentWith<PoitionUse>([&](PoitionUse& u) {
            u.name = cfg.key;
            u.id = cfg.item;
            u.reloadTime = cfg.reloadTime;
            u.small = cfg.small;
            u.epic = cfg.epic;
            u.em = scene.em;
            u.player = scene.player;
            u.countT = ui.Get<eng::Text>(root + slot + "Potion/Count");
            u.fillImg = ui.Get<eng::Image>(root + slot + "Potion/Fill");
            u.passiveCash = node(slot + "Potion/Active");
            u.effectT = ui.Get<eng::Text>(root + slot + "Potion/Active/Left");
        });
        const eng::Ref<PoitionUse> ref(p);
        const Kind kind = cfg.kind;
        p->onStart.Add([ref, kind] {
            if (ref) Resume(*ref, kind);
        });
        h.potions[at] = ref;
        // Filled in strip order, so the k-th entry is the potion of the k-th place. The plus
        // button below passes the same k to OnClick, not the index by kind.
        h.offer->pot.push_back(ref);
        bind(potionObj, [ref, kind] {
            if (ref) Use(*ref, kind);
        });

        eng::GameObject* plusObj = node(slot + "Plus");
        h.plusButtons[at] = plusObj;
        const eng::Ref<PotionAd> plus = plusObj->AddComponentWith<PotionAd>([&](PotionAd& a) {
            a.id = cfg.item;
            a.ap = h.offer;
        });
        // Copied into local handles because the listener runs after Wire has returned and must not
        // refer to its locals. The handles are tested on each press, as the objects may be gone by
        // then.
        const eng::Ref<AdPlus> ap = h.offer;
        const eng::Ref<eng::GameObject> panel(offerPanel);
        const eng::Ref<eng::GameObject> yes = h.offerYes;
        const eng::Ref<eng::Image> icon(offerIcon);
        const eng::Ref<eng::Text> wait(offerWait);
        const eng::Ref<Timer> timer = h.offerTimer;
        // An item without a definition gives an empty sprite name. The name is copied as a string,
        // so the listener does not depend on the definition.
        const InventoryItem* def = ItemView::Definition(cfg.item);
        const std::string sprite = def ? def->icon : std::string();
        const int index = static_cast<int>(k);
        bind(
            plusObj,
            [plus, ap, panel, yes, icon, wait, timer, sprite, index] {
                if (!plus || !ap || !panel) return;
                PlaySfx("Click");
                plus->OnClick(index);
                if (icon) icon->sprite = sprite;
                // While the offer rests, it says when the next potion comes and its "watch" is locked.
                const bool locked = ap->locked();
                // Set on each opening in both directions, so a button locked last time is freed
                // once the offer is ready again.
                if (yes) yes->GetComponent<eng::Button>()->interactable = !locked;
                // When the offer is not locked the text is emptied, which clears the wait left
                // from an earlier opening.
                if (wait) {
                    // Falls back to language 0 while InventorySaver::inv is not set.
                    const int language = InventorySaver::inv ? Localization::CurrentLanguage() : 0;
                    wait->text =
                        locked
                            ? UiKit::Strings().Format("potion_offer_wait", language,
                                                      {BuffChecker::FormatLeft(timer ? timer->time : 0.0f)})
                            : "";
                }
                // The panel is shown only after its icon, button and text are up to date.
                panel->SetActive(true);
                ap->StopTime();
            },
            false);
    }
    const eng::Ref<AdPlus> ap = h.offer;
    const eng::Ref<eng::GameObject> panel(offerPanel);
    // The panel is hidden before the offer acts, and the save request follows once OnClickYes has
    // returned.
    bind(h.offerYes.get(), [ap, panel] {
        if (panel) panel->SetActive(false);
        if (ap) ap->OnClickYes();
    });
    bind(
        h.offerNo.get(),
        [ap, panel] {
            PlaySfx("Click");
            if (panel) panel->SetActive(false);
            if (ap) ap->OnClickNo();
        },
        false);

    // The buff indicators and what each one changes.
    h.goldBuff = node("Buffs/Buff0")->AddComponentWith<GoldBuffChecker>([&](GoldBuffChecker& c) {
        c.ms = scene.ms;
        c.timeT = ui.Get<eng::Text>(root + "Buffs/Buff0/Time");
    });
    h.expBuff = node("Buffs/Buff1")->AddComponentWith<ExpBuffChecker>([&](ExpBuffChecker& c) {
        c.player = scene.player;
        c.timeT = ui.Get<eng::Text>(root + "Buffs/Buff1/Time");
    });
    h.dmgBuff = node("Buffs/Buff2")->AddComponentWith<DmgBuffChecker>([&](DmgBuffChecker& c) {
        c.em = scene.em;
        c.timeT = ui.Get<eng::Text>(root + "Buffs/Buff2/Time");
    });
    h.deathBuff = node("Buffs/Buff3")->AddComponentWith<DeathBuffChecker>([&](DeathBuffChecker& c) {
        c.em = scene.em;
        c.timeT = ui.Get<eng::Text>(root + "Buffs/Buff3/Time");
    });

    eng::GameObject* passives = node("Passives");
    h.passives = passives->AddComponentWith<BaffViewer>([&](BaffViewer& v) {
        // Icons are matched by position: child k of Passives becomes baffs[k]. The node therefore
        // needs at least as many children as baffs has entries, and reordering them in the screen
        // changes which entry each icon stands for.
        for (std::size_t k = 0; k < v.baffs.size(); ++k)
            v.baffs[k] = passives->GetChild(k);
    });
}
