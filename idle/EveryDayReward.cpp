/*
 * Draws the day's rewards once, shows the three rows and pays a claimed one at the free or the ad
 * rate. Start loads the saved flags and calls Enable, which draws or reloads the rows and leaves
 * them shut; the Refresh routine then opens them as Claimable allows. Both claim buttons end in
 * Claim, which marks, pays, shows the reward and requests a save. The day's state lives in the
 * record and TimeCountDown::CheckNewDay clears it, so that check has to run before Start reads the
 * flags.
 */
#include "idle/EveryDayReward.hpp"

#include "combat/Sfx.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/RewardedAd.hpp"
#include "core/StoreAutoSave.hpp"
#include "idle/IdleKeys.hpp"
#include "items/ItemView.hpp"
#include "items/WhaitUntilBuy.hpp"
#include "platform/engine/Find.hpp"
#include "platform/services/Random.hpp"

namespace {

constexpr std::array<SaveKey, EveryDayReward::kRows> kTakenKeys{
    IdleKeys::FirstRwdTaken, IdleKeys::SecondRwdTaken, IdleKeys::ThirdRwdTaken};

} // namespace

std::string EveryDayReward::TimeToText(int time) {
    return WhaitUntilBuy::TextToTime(time);
}

void EveryDayReward::Start() {
    InventorySaver& inv = InventorySaver::Store();
    // The presence of the key is the flag; the stored mark's value is not read.
    isOpenAll = inv.HasKey(IdleKeys::AllOpened);
    if (openAll) openAll->interactable = !isOpenAll;
    for (int i = 0; i < kRows; ++i)
        itemTaken[static_cast<std::size_t>(i)] = inv.HasKey(kTakenKeys[static_cast<std::size_t>(i)]);
    if (!tcd) tcd = TimeCountDown::instance;
    if (eng::GameObject* keys = eng::FindWithTag("Keys"); keys && !ks) ks = keys->GetComponent<KeyShower>();
    lang = inv.GetInt(CoreKeys::Languague, 0);
    Enable();
}

// Gives null for row 2, whose reward is a buff and not an item, and for a saved index outside the
// list; the callers then leave the picture as it is.
const InventoryItem* EveryDayReward::RowItem(int id) const {
    if (id == 0)
        return firstInd >= 0 && static_cast<std::size_t>(firstInd) < item1.size()
                   ? ItemView::Definition(item1[static_cast<std::size_t>(firstInd)])
                   : nullptr;
    if (id == 1) return ItemView::Definition(item2);
    return nullptr;
}

void EveryDayReward::ShowRow(int id) {
    eng::Image* image = images[static_cast<std::size_t>(id)].get();
    eng::Text* text = texts[static_cast<std::size_t>(id)].get();
    if (id == 2) {
        if (thirdInd < 0 || static_cast<std::size_t>(thirdInd) >= item3.size()) return;
        const DailyBuff& b = item3[static_cast<std::size_t>(thirdInd)];
        if (image) {
            image->sprite = b.icon;
            image->color = b.tint;
            image->preserveAspect = true;
        }
        // A language index outside the table falls back to entry 0.
        if (text)
            text->text = b.names[static_cast<std::size_t>(lang >= 0 && lang < kLanguageCount ? lang : 0)];
        return;
    }
    const InventoryItem* item = RowItem(id);
    if (!item) return;
    if (image) {
        ItemView::ShowIcon(image, *item);
        image->preserveAspect = true;
    }
    if (text) text->text = ItemView::Name(*item);
}

void EveryDayReward::ShowTaken(int id) {
    const auto i = static_cast<std::size_t>(id);
    if (knopashki[i]) knopashki[i]->interactable = false;
    if (images[i]) {
        images[i]->sprite = uiMask;
        images[i]->color = {0.52f, 0.82f, 0.45f, 1.0f};
    }
    if (texts[i]) texts[i]->text.clear();
    if (revardnieKnopashki[i]) revardnieKnopashki[i]->gameObject()->SetActive(false);
}

// RewardThisDay makes the draw happen once a day: a restart on the same day reads the saved
// indices instead of drawing again. The record holds positions in item1 and item3, not catalogue
// ids, so reordering those lists changes what an already drawn row pays.
void EveryDayReward::Enable() {
    InventorySaver& inv = InventorySaver::Store();
    const bool drawn = inv.HasKey(IdleKeys::RewardThisDay);
    if (drawn) {
        firstInd = inv.GetInt(IdleKeys::RwrFirst, 0);
        thirdInd = inv.GetInt(IdleKeys::RwrThird, 0);
    } else {
        inv.SetInt(IdleKeys::RewardThisDay, kTakenMark);
        firstInd = eng::Random::Default().Range(0, static_cast<int>(item1.size()));
        thirdInd = eng::Random::Default().Range(0, static_cast<int>(item3.size()));
        inv.SetInt(IdleKeys::RwrFirst, firstInd);
        inv.SetInt(IdleKeys::RwrThird, thirdInd);
    }
    for (int i = 0; i < kRows; ++i) {
        const auto r = static_cast<std::size_t>(i);
        if (itemTaken[r]) {
            ShowTaken(i);
            continue;
        }
        ShowRow(i);
        // An untaken row stays shut until the refresh finds it unlocked.
        if (knopashki[r]) knopashki[r]->interactable = false;
        if (revardnieKnopashki[r]) revardnieKnopashki[r]->gameObject()->SetActive(false);
    }
    if (drawn) {
        // Today's rows were shown before: the panel waits for its control to open it again.
        gameObject()->SetActive(false);
        return;
    }
    StartCount();
}

// The panel has to be active before this is called, or no refresh starts. Stopping the previous
// routine keeps a single one running however often the panel is reopened.
void EveryDayReward::StartCount() {
    if (!gameObject()->activeInHierarchy()) return;
    if (refresh_) StopRoutine(refresh_);
    refresh_ = StartRoutine(Refresh());
}

// The comparison is strict: at 900 seconds row 0 is still shut, at 901 it opens. The open-all flag
// skips the play time but not the taken check. An id out of range gives false, which also keeps
// the click handlers from indexing outside the arrays.
bool EveryDayReward::Claimable(int id) const {
    if (id < 0 || id >= kRows || itemTaken[static_cast<std::size_t>(id)]) return false;
    return isOpenAll || PlaySeconds() > kUnlockAfter[static_cast<std::size_t>(id)];
}

// Only opens rows; Enable and ShowTaken do the shutting. After the open-all ad the row buttons
// therefore change at the next pass of Refresh, up to about a second later.
void EveryDayReward::RefreshRows() {
    if (timeText) timeText->text = TimeToText(PlaySeconds());
    for (int i = kRows - 1; i >= 0; --i) {
        if (!Claimable(i)) continue;
        const auto r = static_cast<std::size_t>(i);
        if (knopashki[r]) knopashki[r]->interactable = true;
        if (revardnieKnopashki[r]) revardnieKnopashki[r]->gameObject()->SetActive(true);
    }
}

eng::Routine EveryDayReward::Refresh() {
    co_await eng::NextFrame();
    for (;;) {
        RefreshRows();
        co_await eng::RealSeconds(1.0f);
    }
}

void EveryDayReward::OnButtonClick(int id) {
    if (!Claimable(id)) return;
    Claim(id, false);
}

void EveryDayReward::OnButtonAdClick(int id) {
    if (!Claimable(id)) return;
    // The panel may be gone when the ad ends, so the callback holds a Ref and tests it instead of
    // using a bare `this`.
    const eng::Ref<EveryDayReward> self(this);
    RequestReward([self, id] {
        // The row may have been taken for free while the ad played.
        if (self && self->Claimable(id)) self->Claim(id, true);
    });
}

void EveryDayReward::OpenAll() {
    if (isOpenAll) return;
    const eng::Ref<EveryDayReward> self(this);
    RequestReward([self] {
        if (!self) return;
        self->isOpenAll = true;
        InventorySaver::Store().SetInt(IdleKeys::AllOpened, kTakenMark);
        if (self->openAll) self->openAll->interactable = false;
        StoreAutoSave::Request();
    });
}

// Expects a row that Claimable has just accepted, since it does not check again.
void EveryDayReward::Claim(int id, bool doubled) {
    InventorySaver& inv = InventorySaver::Store();
    const auto r = static_cast<std::size_t>(id);
    // Marked before it pays, in the same record, so one save holds both or neither.
    itemTaken[r] = true;
    inv.SetInt(kTakenKeys[r], kTakenMark);
    ShowTaken(id);
    switch (id) {
    case 0:
        if (firstInd >= 0 && static_cast<std::size_t>(firstInd) < item1.size())
            inv.AddNoQuestions(item1[static_cast<std::size_t>(firstInd)], doubled ? 2 : 1);
        break;
    case 1:
        // The ad triples this row, where it doubles the other two.
        inv.AddNoQuestions(ItemIds::Key, doubled ? 3 : 1);
        if (ks) ks->KeyShow();
        break;
    default:
        // Only row 2 reaches this branch, because Claimable has refused ids outside 0 to 2. The
        // buff lasts 1800 seconds free, or 2 x 1800 = 3600 with the ad.
        if (thirdInd >= 0 && thirdInd < DailyContent::kBuffs && grantBuff)
            grantBuff(thirdInd, static_cast<float>(doubled ? 2 * kBuffSeconds : kBuffSeconds));
        break;
    }
    ShowReward(id);
    PlaySfx("Buy");
    StoreAutoSave::Request();
}

void EveryDayReward::ShowReward(int id) {
    if (!buyEffect) return;
    buyEffect->SetActive(true);
    // The reward picture is child index 2, so with two children or fewer the pop-up opens without
    // one.
    if (buyEffect->childCount() <= 2) return;
    eng::Image* picture = buyEffect->GetChild(2)->GetComponent<eng::Image>();
    if (!picture) return;
    if (id == 2) {
        if (thirdInd >= 0 && static_cast<std::size_t>(thirdInd) < item3.size()) {
            picture->sprite = item3[static_cast<std::size_t>(thirdInd)].icon;
            picture->color = item3[static_cast<std::size_t>(thirdInd)].tint;
        }
    } else if (const InventoryItem* item = RowItem(id)) {
        ItemView::ShowIcon(picture, *item);
    }
}
