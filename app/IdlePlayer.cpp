#include "app/IdlePlayer.hpp"

#include "app/SceneVisit.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "idle/CaveTimer.hpp"
#include "idle/EveryDayReward.hpp"
#include "items/BuyChest.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/engine/Find.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/CavesScene.hpp"

namespace {

constexpr double kStepGap = 0.6;   // seconds between two taps of a visit
constexpr double kMenuLock = 3.5;  // the menu takes no press for its first 3 s
constexpr double kMenuSlide = 3.0; // a tab's panel slides in after the main page has left

bool Shown(const eng::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

void Touch(eng::GameObject* obj) {
    if (obj) eng::TestInput::Tap(obj);
}

int Held(int id) {
    const auto& counts = InventorySaver::Store().saveData.savedCount;
    return id >= 0 && id < counts.Count() ? counts[id] : 0;
}

eng::GameObject* Ok(eng::GameObject* notice) {
    for (eng::GameObject* card : notice->children())
        if (card->name == "Card")
            for (eng::GameObject* face : card->children())
                for (eng::GameObject* ok : face->children())
                    if (ok->name == "Ok") return ok;
    return notice;
}

} // namespace

bool IdlePlayer::Visit(BattleScene& b, double clock) {
    if (stage_ != Stage::None) return false;
    if (clock - lastDaily_ >= kDailyEvery && Shown(b.homeButton.get())) {
        lastDaily_ = clock;
        return SetOff(Stage::Daily, clock, b.homeButton.get());
    }
    if (clock - lastCaves_ < kCavesEvery) return false;
    for (const PlaceButton& p : b.places) {
        if (p.scene != CavesScene::kIndex || !Shown(p.button.get())) continue;
        lastCaves_ = clock;
        return SetOff(Stage::Caves, clock, p.button.get());
    }
    return false;
}

bool IdlePlayer::SetOff(Stage stage, double clock, eng::GameObject* way) {
    stage_ = stage;
    arrived_ = false;
    tabTapped_ = false;
    pickaxeTried_ = false;
    startedAt_ = clock;
    nextStep_ = clock + kStepGap;
    Touch(way);
    return true;
}

bool IdlePlayer::Act(double clock) {
    if (stage_ == Stage::None) return false;
    if (clock < nextStep_) return true;
    nextStep_ = clock + kStepGap;
    if (clock - startedAt_ > kVisitTimeout) {
        stage_ = Stage::None;
        return false;
    }
    const bool there =
        stage_ == Stage::Caves ? CavesScene::Find() != nullptr : eng::FindByName("DailyTab") != nullptr;
    if (!there) {
        // Still fading over; or the scene went from under a visit that had arrived, which is then over
        // (else it would hold every later visit off until it timed out).
        if (arrived_) stage_ = Stage::None;
        return stage_ != Stage::None;
    }
    if (!arrived_) {
        arrived_ = true;
        nextStep_ = clock + (stage_ == Stage::Daily ? kMenuLock : SceneVisit::kFadeIn);
        return true;
    }
    const bool more = stage_ == Stage::Caves ? AtCaves() : AtMenu();
    if (!more) stage_ = Stage::None; // the caller takes the player back to battle
    return more;
}

// One tap in the caves; false when there is nothing more to do there.
bool IdlePlayer::AtCaves() {
    CavesScene& s = *CavesScene::Find();
    for (eng::GameObject* popup : {s.reveal.get(), s.chestBought.get(), s.pickBought.get()})
        if (Shown(popup)) {
            Touch(popup);
            return true;
        }
    if (Shown(s.inventoryFull.get())) {
        Touch(Ok(s.inventoryFull.get()));
        return false; // no place for what the chests hold: leave them for later
    }
    auto page = [&s](int p) {
        if (Shown(s.pages[static_cast<std::size_t>(p)].get())) return false;
        Touch(s.tabs[static_cast<std::size_t>(p)]->gameObject());
        return true;
    };
    // The expedition: claim, then send the next into the deepest open cave.
    if (CaveTimer::cv && CaveTimer::cv->time == 0) {
        if (page(CavesScene::Expedition)) return true;
        if (Shown(s.claimButton->gameObject())) {
            Touch(s.claimButton->gameObject());
            ++cavesClaimed_;
            return true;
        }
    }
    if (CaveTimer::cv && CaveTimer::cv->time < 0) {
        if (page(CavesScene::Expedition)) return true;
        for (std::size_t i = s.caveButtons.size(); i-- > 0;) {
            eng::Button* go = s.caveButtons[i].get();
            if (!go || !Shown(go->gameObject()) || !go->interactable) continue;
            Touch(go->gameObject());
            if (CaveTimer::cv->time > 0) ++cavesSent_;
            return true;
        }
    }
    // The next pickaxe, bought for gold while it costs at most half of it.
    const int tier = InventorySaver::Store().GetInt(ItemsKeys::PickAxe, 1);
    if (!pickaxeTried_ && tier < static_cast<int>(s.pickaxeOffers.size())) {
        PicAxeBuy* next = s.pickaxeOffers[static_cast<std::size_t>(tier)].get();
        const BigAmount gold = BigAmount::Parse(InventorySaver::Store().GetString(CoreKeys::Money, "0"));
        if (next && !next->diamonds && BigAmount::Parse(next->upCost) * 2 <= gold) {
            if (page(CavesScene::Pickaxes)) return true;
            if (!Shown(next->buyButton.get())) {
                Touch(next->gameObject());
                return true;
            }
            pickaxeTried_ = true;
            Touch(next->btn->gameObject());
            if (InventorySaver::Store().GetInt(ItemsKeys::PickAxe, 1) > tier) ++pickaxesBought_;
            return true;
        }
    }
    // Chests: bought with the keys held (the dearest first), then every chest held is opened.
    for (std::size_t k = s.chestOffers.size(); k-- > 0;) {
        BuyChest* offer = s.chestOffers[k].get();
        if (!offer || !Shown(offer->gameObject()) || offer->AtLimit() || Held(ItemIds::Key) < offer->cost)
            continue;
        if (page(CavesScene::Chests)) return true;
        const int before = Held(offer->id);
        Touch(offer->gameObject());
        Touch(s.buyChestButton->gameObject());
        if (Held(offer->id) > before) {
            ++chestsBought_;
            return true;
        }
    }
    for (std::size_t k = 0; k < s.chests.size() && k < s.chestOpen.size(); ++k) {
        ChestRandom* chest = s.chests[k].get();
        if (!chest || Held(chest->chestId) <= 0 || !s.chestOpen[k]) continue;
        if (page(CavesScene::Chests)) return true;
        if (!Shown(s.chestOpen[k]->gameObject())) continue;
        const int before = Held(chest->chestId);
        Touch(s.chestOpen[k]->gameObject());
        if (Held(chest->chestId) < before) {
            ++chestsOpened_;
            return true;
        }
    }
    return false;
}

// One tap in the menu's daily rewards; false when none is left to take for now.
bool IdlePlayer::AtMenu() {
    if (!tabTapped_) {
        // The menu takes no press for its first seconds, and its tab slides the panel in.
        eng::GameObject* tab = eng::FindByName("DailyTab");
        if (!Shown(tab)) return false;
        tabTapped_ = true;
        Touch(tab);
        nextStep_ += kMenuSlide;
        return true;
    }
    EveryDayReward* found = eng::FindObjectOfType<EveryDayReward>();
    if (!found || !Shown(found->gameObject())) return false;
    EveryDayReward& r = *found;
    if (Shown(r.buyEffect.get())) {
        Touch(r.buyEffect.get());
        return true;
    }
    for (int i = 0; i < EveryDayReward::kRows; ++i) {
        eng::Button* take = r.knopashki[static_cast<std::size_t>(i)].get();
        if (!r.Claimable(i) || !take || !Shown(take->gameObject()) || !take->interactable) continue;
        eng::GameObject* hit = eng::TestInput::Tap(take->gameObject());
        if (!r.Claimable(i)) ++dailyTaken_;
        // A finger that met something else over the panel leaves the rows for the next look.
        bool onButton = false;
        for (const eng::GameObject* g = hit; g; g = g->parent())
            onButton = onButton || g == take->gameObject();
        if (!onButton) return false;
        return true;
    }
    return false;
}
