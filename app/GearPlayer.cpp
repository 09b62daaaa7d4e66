#include "app/GearPlayer.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/SceneChanger.hpp"
#include "items/ItemPlaces.hpp"
#include "items/ItemView.hpp"
#include "platform/engine/Find.hpp"
#include "platform/ui/TestInput.hpp"
#include "platform/ui/UiSystem.hpp"

#include "scenes/ArmoryScene.hpp"
#include "scenes/CharacterScene.hpp"
#include "scenes/ForgeScene.hpp"
#include <algorithm>

namespace {

bool Shown(const eng::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

void Touch(eng::GameObject* obj) {
    if (obj) eng::TestInput::Tap(obj);
}

int Level() {
    return InventorySaver::Store().GetInt(CoreKeys::Level, 0);
}

// Gear of a later material beats any of an earlier one; within one, the larger stat sum wins.
BigAmount Score(const InventoryItem* it) {
    if (ItemView::IsNone(it)) return BigAmount(-1);
    BigAmount s = BigAmount::Parse(it->stats.health) + BigAmount::Parse(it->stats.damage) * 2 +
                  BigAmount::Parse(it->stats.defence) + it->stats.accur + it->stats.critMult;
    return s;
}

bool Beats(const InventoryItem* a, const InventoryItem* b) {
    if (ItemView::IsNone(a)) return false;
    if (ItemView::IsNone(b)) return true;
    if (a->level != b->level) return a->level > b->level;
    return Score(a) > Score(b);
}

// The best piece of `type` the player has, worn or in a place.
const InventoryItem* BestOwned(Type type) {
    const InventoryItem* best = ItemView::Definition(ItemPlaces::Get(static_cast<int>(type)));
    for (int p = ItemPlaces::kEquipPlaces; p < ItemPlaces::Count(); ++p) {
        const InventoryItem* it = ItemView::Definition(ItemPlaces::Get(p));
        if (!ItemView::IsNone(it) && it->suit && it->type == type && Beats(it, best)) best = it;
    }
    return best;
}

} // namespace

bool GearPlayer::Visit(BattleScene& b, double clock) {
    if (!visit_.Due(clock) || !Shown(b.forgeButton.get())) return false;
    visit_.SetOff(clock);
    refused_ = false;
    stage_ = Stage::Forge;
    Touch(b.forgeButton.get());
    return true;
}

void GearPlayer::Leave(int scene) {
    visit_.Travel();
    if (auto* fader = eng::FindObjectOfType<SceneChanger>()) fader->FadeTo(scene);
}

bool GearPlayer::Act(double clock) {
    if (!visit_.Step(clock)) return visit_.away();
    if (stage_ == Stage::Forge) {
        if (!ForgeScene::Find()) return visit_.OnTheWay(); // still fading over
        visit_.Arrive();
        if (!AtForge()) {
            stage_ = Stage::Armory;
            Leave(ArmoryScene::kIndex);
        }
        return true;
    }
    if (stage_ == Stage::Armory) {
        if (!ArmoryScene::Find()) return visit_.OnTheWay();
        visit_.Arrive();
        if (!AtArmory()) {
            stage_ = Stage::Character;
            Leave(CharacterScene::kIndex);
        }
        return true;
    }
    if (!CharacterScene::Find()) return visit_.OnTheWay();
    visit_.Arrive();
    if (!AtCharacter()) {
        visit_.End(); // the caller takes the player back to battle
        return false;
    }
    return true;
}

// One tap at the forge; false when there is nothing more to do there.
bool GearPlayer::AtForge() {
    ForgeScene& f = *ForgeScene::Find();
    if (Shown(f.crafted.get())) {
        Touch(f.crafted.get());
        return true;
    }
    for (eng::GameObject* refusal : {f.noOre.get(), f.inventoryFull.get()})
        if (Shown(refusal)) {
            Touch(eng::FindChild(refusal, "Card/Face/Ok"));
            refused_ = true;
            return true;
        }
    if (Shown(f.craftPanel.get())) {
        if (refused_) {
            Touch(eng::FindChild(f.craftPanel.get(), "Card/Face/Close"));
            return true;
        }
        Touch(f.craftButton->gameObject());
        if (!Shown(f.craftPanel.get())) ++crafted_;
        return true;
    }
    if (refused_) return false;
    const int level = Level();
    for (std::size_t k = 0; k < f.recipes.size(); ++k) {
        const CraftItemSlot& r = *f.recipes[k];
        if (ItemView::IsNone(r.item) || r.item->level > level || r.OreHeld() < r.craftCost) continue;
        if (!Beats(r.item, BestOwned(r.item->type))) continue;
        Touch(f.recipeRows[k].get());
        return true;
    }
    return false;
}

// One tap at the armory; false when there is nothing more to buy there.
bool GearPlayer::AtArmory() {
    ArmoryScene& a = *ArmoryScene::Find();
    const ShopPanel& p = a.panel;
    for (const eng::Ref<eng::GameObject>& refusal : {p.noGold, p.noSlots, p.atLimit})
        if (Shown(refusal.get())) {
            Touch(eng::FindChild(refusal.get(), "Card/Face/Ok"));
            return false;
        }
    if (Shown(p.bought.get())) {
        Touch(a.wearButton.get());
        ++worn_;
        return true;
    }
    // The offer whose panel it opened last: buy it now.
    if (armoryPick_) {
        armoryPick_.reset();
        Touch(p.btn->gameObject());
        if (Shown(p.bought.get())) ++bought_;
        return true;
    }
    const BigAmount gold = a.ms->GetMoney();
    for (const eng::Ref<Item>& offer : a.now) {
        if (!offer || !Shown(offer->gameObject())) continue;
        const InventoryItem* it = ItemView::Definition(offer->id);
        if (ItemView::IsNone(it) || it->level > Level() || !Beats(it, BestOwned(it->type))) continue;
        if (offer->cost * 2 > gold) continue; // keeps half its gold for what comes next
        armoryPick_ = offer;
        Touch(offer->gameObject());
        return true;
    }
    return false;
}

// One tap at the character screen; false when there is nothing more to do there.
bool GearPlayer::AtCharacter() {
    CharacterScene& c = *CharacterScene::Find();
    const ItemSlotPanels& p = c.panels;
    const int level = Level();
    if (Shown(p.openTab.get())) {
        // The panel shows the piece picked below: worn if it beats what is on, otherwise sold.
        ItemSlot* open = picked_.get();
        const bool wear =
            open && !open->empty() && open->item->level <= level &&
            Beats(open->item, ItemView::Definition(ItemPlaces::Get(static_cast<int>(open->item->type))));
        Touch(wear ? p.pickBtn->gameObject() : p.sellPicked->gameObject());
        ++(wear ? worn_ : sold_);
        picked_.reset();
        return true;
    }
    const eng::UiRect view = eng::UiSystem::WorldRect(c.scroll->gameObject());
    for (int place = ItemPlaces::kEquipPlaces; place < ItemPlaces::Count(); ++place) {
        ItemSlot* s = c.sm->ItemSlotAt(place);
        // Gear it can wear now goes on or is sold; pieces for later levels stay.
        if (!s || s->empty() || !s->item->suit || s->item->level > level) continue;
        const eng::UiRect at = eng::UiSystem::WorldRect(s->gameObject());
        if (at.y < view.y || at.y + at.h > view.y + view.h) {
            // Scroll the place into view first, as a finger would.
            const float rows = static_cast<float>((ItemPlaces::Count() - ItemPlaces::kEquipPlaces + 4) / 5);
            const float row = static_cast<float>((place - ItemPlaces::kEquipPlaces) / 5);
            c.scroll->StopMovement();
            c.scroll->SetNormalizedPosition({0.0f, rows > 1 ? 1.0f - row / (rows - 1) : 1.0f});
            return true;
        }
        picked_ = s;
        Touch(s->gameObject());
        return true;
    }
    if (ItemPlaces::CacheSize() > 0 && c.moreSlots && Shown(c.buyPlaces.get()) &&
        c.moreSlots->costLevel < c.moreSlots->Steps() &&
        c.ms->GetMoney() >= c.moreSlots->cost[static_cast<std::size_t>(c.moreSlots->costLevel)]) {
        Touch(c.buyPlaces.get());
        ++placesBought_;
        return true;
    }
    return false;
}
