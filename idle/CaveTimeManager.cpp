/*
 * Runs one cave at a time, from the choice through the countdown to the claimed reward. The time
 * left is the state: above 0 a cave is running, 0 means it has ended and awaits its claim, below 0
 * none is out. What it pays lies in the store under the reward keys, from which Resume picks the
 * panel to show. Display counts down and hands over to EndTimer, which shows the result and arms
 * the button; GiveResult then pays and clears the keys.
 */
#include "idle/CaveTimeManager.hpp"

#include "combat/Sfx.hpp"
#include "combat/TableAt.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/RewardedAd.hpp"
#include "core/StoreAutoSave.hpp"
#include "idle/IdleKeys.hpp"
#include "items/WhaitUntilBuy.hpp"
#include "platform/engine/Find.hpp"

#include <charconv>

namespace {

eng::Text* RowText(const eng::Ref<eng::GameObject>& row) {
    return row ? row->GetComponentInChildren<eng::Text>(true) : nullptr;
}

// Stored decimal text as an int; text that is not a whole int reads as 0.
int IntOrZero(const std::string& text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing text: "12x" parses as 12 but stops before the x, so it gives
    // 0. A number too large for an int sets ec and gives 0 too.
    return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

} // namespace

std::string CaveTimeManager::TextToTime(int time) {
    return WhaitUntilBuy::TextToTime(time);
}

void CaveTimeManager::Start() {
    InventorySaver& inv = InventorySaver::Store();
    if (!gm) gm = GameManager::instance;
    if (!ms)
        if (eng::GameObject* obj = eng::FindWithTag("MS")) ms = obj->GetComponent<MoneySystem>();
    if (!ct) ct = CaveTimer::cv;
    level = inv.GetInt(CoreKeys::Level, 0);
    // Until this is set OnEnable does nothing, so Resume never runs before the references and the
    // level are filled in.
    started_ = true;
    Resume();
}

void CaveTimeManager::OnEnable() {
    if (started_) Resume();
}

void CaveTimeManager::Resume() {
    InventorySaver& inv = InventorySaver::Store();
    const int t = TimeLeft();
    if (t > 0) {
        SetCavesClickable(false);
        // Stops a countdown still held from before, so that two never run side by side.
        if (display_) StopRoutine(display_);
        display_ = StartRoutine(Display());
        return;
    }
    // The cave ended earlier, so the result shows without a countdown. At 0 with no reward key
    // nothing is left to claim, and the choice opens below.
    if (t == 0 && ResultOwed()) {
        EndTimer();
        return;
    }
    if (t < 0) {
        // No cave is running, so no reward can be owed: left-over reward keys (a record from before the
        // seconds were kept as they counted) must not be paid by the next cave.
        inv.DeleteKey(IdleKeys::DiamondMult);
        inv.DeleteKey(IdleKeys::GoldMult);
        inv.DeleteKey(IdleKeys::MagicMult);
        inv.DeleteKey(IdleKeys::TrueLevel);
    }
    SetCavesClickable(true);
    ShowOnly(Choice);
}

// The presence of a key counts, not its value: a stored "0" is still owed and claimable.
bool CaveTimeManager::ResultOwed() const {
    const InventorySaver& inv = InventorySaver::Store();
    return inv.HasKey(IdleKeys::DiamondMult) || inv.HasKey(IdleKeys::GoldMult) ||
           inv.HasKey(IdleKeys::MagicMult);
}

// Only rewards whose key is set are shown and paid. While no cave is running, Resume deletes these
// keys, so they belong right with the call to StartTimeCount.
void CaveTimeManager::DiamondsMult(const std::string& mult) {
    InventorySaver::Store().SetString(IdleKeys::DiamondMult, mult);
}

void CaveTimeManager::GoldMult(const std::string& mult) {
    InventorySaver::Store().SetString(IdleKeys::GoldMult, mult);
}

void CaveTimeManager::MagicMult(int mult) {
    InventorySaver::Store().SetInt(IdleKeys::MagicMult, mult);
}

void CaveTimeManager::StartTimeCount(int time) {
    if (!ct) ct = CaveTimer::cv;
    if (!ct || time <= 0) return;
    ct->StartCount(time);
    SetCavesClickable(false);
    if (display_) StopRoutine(display_);
    display_ = StartRoutine(Display());
    // The counter goes up with each claim and back to 0 when a cave is stopped early, so after
    // such a stop the panel stays away until another cave has been claimed.
    if (InventorySaver::Store().GetInt(IdleKeys::CaveAdReload, 0) > 0 && adStopPanel)
        adStopPanel->SetActive(true);
    StoreAutoSave::Request();
}

eng::Routine CaveTimeManager::Display() {
    if (stopButton) stopButton->interactable = true;
    // A stop left over from an earlier cave would end this one at once.
    stop = false;
    ShowOnly(Running);
    while (TimeLeft() > 0) {
        if (timeText) timeText->text = TextToTime(TimeLeft());
        if (!stop) {
            co_await eng::Seconds(1.0f);
            continue;
        }
        // Zero, not -1: the cave counts as ended with its reward owed, which GiveResult requires.
        ct->Set(0);
        InventorySaver::Store().SetInt(IdleKeys::CaveAdReload, 0);
        break;
    }
    co_await eng::NextFrame();
    // Dropped before the routine finishes, so Resume and DeclineCave find no handle to a finished
    // routine.
    display_ = {};
    EndTimer();
}

void CaveTimeManager::EndTimer() {
    InventorySaver& inv = InventorySaver::Store();
    if (stopButton) stopButton->interactable = false;
    ShowOnly(Result);
    for (const auto& row : value)
        if (row) row->SetActive(false); // only what this cave pays shows
    if (inv.HasKey(IdleKeys::DiamondMult)) {
        if (value[Diamonds]) value[Diamonds]->SetActive(true);
        if (eng::Text* t = RowText(value[Diamonds]))
            t->text = MoneySystem::ValueToUI(
                BigAmount::Parse(inv.GetString(IdleKeys::DiamondMult, "0")).ToString());
    }
    if (inv.HasKey(IdleKeys::GoldMult)) {
        if (value[Gold]) value[Gold]->SetActive(true);
        const int g = IntOrZero(inv.GetString(IdleKeys::GoldMult, "0"));
        const bool known = inv.HasKey(IdleKeys::TrueLevel);
        const int at = known ? inv.GetInt(IdleKeys::TrueLevel, level) : level;
        if (eng::Text* t = RowText(value[Gold])) t->text = MoneySystem::ValueToUI(GoldFor(g, at).ToString());
        if (!known) inv.SetInt(IdleKeys::TrueLevel, level);
    }
    if (inv.HasKey(IdleKeys::MagicMult)) {
        if (value[Magic]) value[Magic]->SetActive(true);
        if (eng::Text* t = RowText(value[Magic]))
            t->text = std::to_string(inv.GetInt(IdleKeys::MagicMult, 0));
    }
    // Resume can come here again while the result waits; a nonzero claimListener_ means the button
    // already has its handler.
    if (auto* self = GetComponent<eng::Button>(); self && !claimListener_)
        claimListener_ = self->onClick.AddListener([this] { GiveResult(); });
}

// The level's experience times the multiplier: 200 experience at multiplier 3 gives 600 gold.
// Without a game manager it is 0.
BigAmount CaveTimeManager::GoldFor(int multiplier, int atLevel) const {
    if (!gm) return BigAmount(0);
    return ListAt(gm->expForLevel, atLevel) * BigAmount(multiplier);
}

void CaveTimeManager::GiveResult() {
    // One claim per cave: the handler goes with the first tap, and nothing is owed once it is paid.
    if (!claimListener_ || TimeLeft() != 0) return;
    InventorySaver& inv = InventorySaver::Store();
    inv.SetInt(IdleKeys::CaveAdReload, inv.GetInt(IdleKeys::CaveAdReload, 0) + 1);
    if (inv.HasKey(IdleKeys::DiamondMult) && ms)
        ms->IncreaseDiamonds(BigAmount::Parse(inv.GetString(IdleKeys::DiamondMult, "0")));
    if (inv.HasKey(IdleKeys::GoldMult) && ms) {
        const int g = IntOrZero(inv.GetString(IdleKeys::GoldMult, "0"));
        ms->IncreaseMoney(GoldFor(g, level));
    }
    if (inv.HasKey(IdleKeys::MagicMult)) {
        const int points = inv.GetInt(IdleKeys::MagicMult, 0);
        // Without the component the points are added to the stored count directly: 5 stored and 10
        // earned leave 15.
        if (skillPoints)
            skillPoints->IncreasePoints(points);
        else
            inv.SetInt(CoreKeys::SkillPoint, inv.GetInt(CoreKeys::SkillPoint, 0) + points);
    }
    if (ac) ac->AddHike();
    // The keys go only after the payouts above, which read them.
    inv.DeleteKey(IdleKeys::MagicMult);
    inv.DeleteKey(IdleKeys::GoldMult);
    inv.DeleteKey(IdleKeys::DiamondMult);
    inv.DeleteKey(IdleKeys::TrueLevel);
    if (ct) ct->Set(-1);
    ShowOnly(Choice);
    SetCavesClickable(true);
    if (auto* self = GetComponent<eng::Button>()) self->onClick.RemoveListener(claimListener_);
    // Zero makes GiveResult refuse further calls until EndTimer arms the button for the next cave.
    claimListener_ = 0;
    PlaySfx("GetResult");
    StoreAutoSave::Request();
}

void CaveTimeManager::DeclineCave() {
    // The countdown must stop before the time drops to -1; otherwise Display would leave its loop
    // and open the result panel.
    if (display_) StopRoutine(display_);
    display_ = {};
    if (!ct) ct = CaveTimer::cv;
    if (ct) ct->Set(-1);
    InventorySaver& inv = InventorySaver::Store();
    inv.DeleteKey(IdleKeys::MagicMult);
    inv.DeleteKey(IdleKeys::GoldMult);
    inv.DeleteKey(IdleKeys::DiamondMult);
    ShowOnly(Choice);
    SetCavesClickable(true);
    if (stopButton) stopButton->interactable = false;
    StoreAutoSave::Request();
}

void CaveTimeManager::ShowAd() {
    // The reward may arrive after this component is gone, so the callback holds a Ref and tests
    // it.
    const eng::Ref<CaveTimeManager> self(this);
    RequestReward([self] {
        if (self) self->AdStop();
    });
}

void CaveTimeManager::AdStop() {
    // Only raises the flag; Display sees it on its next pass, about a second later at most, and
    // ends the cave with its full reward.
    stop = true;
}

void CaveTimeManager::ShowOnly(Panel panel) {
    // The position in actions is the Panel value, so the two orders must match; empty slots are
    // skipped.
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i]) actions[i]->SetActive(static_cast<int>(i) == panel);
}

void CaveTimeManager::SetCavesClickable(bool clickable) {
    for (const auto& b : caves)
        if (b) b->interactable = clickable;
}
