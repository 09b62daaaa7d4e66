#include "progression/NewLevelShow.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "core/CoreKeys.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "core/SaturatedInt.hpp"
#include "core/StoreAutoSave.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "progression/ProgressionKeys.hpp"

#include <algorithm>
#include <string>

namespace {

int StoredLevel() {
    return std::clamp(InventorySaver::Store().GetInt(CoreKeys::Level, 0), 0, LevelRegards::kMaxLevel);
}

// The first level not paid yet, for a player at level L (L + 1 when all are paid). A record without
// the mark, or with one above L (a rebirth starts the levels again), owes only L itself.
int FirstUnpaid(int L) {
    const InventorySaver& inv = InventorySaver::Store();
    if (!inv.HasKey(ProgressionKeys::RegardLevel)) return L;
    const int paid = inv.GetInt(ProgressionKeys::RegardLevel, 0);
    return paid > L || paid < 0 ? L : paid + 1;
}

} // namespace

int NewLevelShow::SpellPointsFor(int L) {
    if (L % 50 == 0) return 5;
    if (L % 10 == 0) return 3;
    return 1;
}

BigAmount NewLevelShow::DiamondsFor(int L) {
    const GameManager* gm = GameManager::instance;
    if (!gm) {
        eng::GameObject* obj = eng::FindWithTag("GM");
        gm = obj ? obj->GetComponent<GameManager>() : nullptr;
    }
    if (!gm || L < 0 || static_cast<std::size_t>(L) >= gm->expForLevel.size()) return BigAmount();
    const BigAmount& kills = gm->mobExpForLevel[static_cast<std::size_t>(L)];
    // A table without the figure pays nothing rather than dividing by zero.
    if (kills <= 0) return BigAmount();
    return gm->expForLevel[static_cast<std::size_t>(L)] / kills;
}

bool NewLevelShow::Pending() {
    const InventorySaver& inv = InventorySaver::Store();
    const int L = StoredLevel();
    return L > 0 && inv.HasKey(ProgressionKeys::RegardLevel) &&
           inv.GetInt(ProgressionKeys::RegardLevel, 0) < L;
}

void NewLevelShow::OnEnable() {
    PlaySfx("NewLevel");
    Show();
}

void NewLevelShow::Show() {
    StopRoutine(hide_);
    hide_ = {};
    level = StoredLevel();
    first_ = FirstUnpaid(level);
    waiting_ = false;
    Refresh();
    if (noBack) {
        TakeRegard();
        hide_ = StartRoutine(HideLater());
    } else {
        waiting_ = true;
        if (takePanel) takePanel->SetActive(true);
        StopRoutine(resume_);
        resume_ = {};
        StopRoutine(halt_);
        halt_ = StartRoutine(Halt());
    }
}

// Shows levels first_..level: the last level, the sums of their diamonds and spell points, their
// items and messages.
void NewLevelShow::Refresh() {
    const int language = std::clamp(InventorySaver::Store().GetInt(CoreKeys::Languague, 0), 0, 3);
    for (const auto& t : {levelText, takeLevelText})
        if (t) t->text = std::to_string(level);
    std::vector<int> ids;
    std::string message;
    BigAmount diamonds;
    int points = 0;
    for (int L = std::max(first_, 1); L <= level; ++L) {
        diamonds = diamonds + DiamondsFor(L);
        points = AddSaturated(points, SpellPointsFor(L));
        if (static_cast<std::size_t>(L) >= regards.size()) continue;
        const LevelRegard& r = regards[static_cast<std::size_t>(L)];
        for (int id : r.idItem)
            ids.push_back(id);
        if (!r.discription.empty()) {
            if (!message.empty()) message += "\n";
            message += r.discription[static_cast<std::size_t>(language) % r.discription.size()];
        }
    }
    noBack = true;
    if (!message.empty()) {
        if (descPanel) descPanel->SetActive(true);
        if (description) description->text = message;
        noBack = false;
    } else if (descPanel) {
        descPanel->SetActive(false);
    }
    for (const auto& t : {diamondText, takeDiamondText})
        if (t) t->text = diamonds.ToString();
    for (const auto& t : {magicText, takeMagicText})
        if (t) t->text = std::to_string(points);

    const std::vector<InventoryItem>* catalogue =
        InventorySaver::inv ? &InventorySaver::inv->allItems : nullptr;
    if (!ids.empty()) {
        if (itemsPanel) itemsPanel->SetActive(true);
        noBack = false;
    } else if (itemsPanel) {
        itemsPanel->SetActive(false);
    }
    // Views beyond the list hide, so a short list never shows the items of an earlier level.
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (!items[k]) continue;
        const int id = k < ids.size() ? ids[k] : 0;
        items[k]->item = catalogue && id > 0 && static_cast<std::size_t>(id) < catalogue->size()
                             ? &(*catalogue)[static_cast<std::size_t>(id)]
                             : nullptr;
        items[k]->OnChange();
        items[k]->item = nullptr;
    }
}

void NewLevelShow::TakeRegard() {
    InventorySaver& inv = InventorySaver::Store();
    const int L = StoredLevel();
    const int from = std::max(std::min(first_, FirstUnpaid(L)), 1);
    if (L < 1 || from > L) {
        waiting_ = false;
        return; // nothing owed: a second press, or a pause after the reward was taken
    }
    // A panel reopened after a rebirth must not pay levels above the one reached now twice.
    BigAmount diamonds;
    int points = 0;
    for (int l = from; l <= L; ++l) {
        diamonds = diamonds + DiamondsFor(l);
        points = AddSaturated(points, SpellPointsFor(l));
    }
    if (!ms) {
        eng::GameObject* obj = eng::FindWithTag("MS");
        ms = obj ? eng::Ref<MoneySystem>(obj->GetComponent<MoneySystem>()) : eng::Ref<MoneySystem>();
    }
    if (ms)
        ms->IncreaseDiamonds(diamonds);
    else
        inv.SetString(CoreKeys::Diamonds,
                      (BigAmount::Parse(inv.GetString(CoreKeys::Diamonds, "0")) + diamonds).ToString());
    inv.SetInt(CoreKeys::SkillPoint, AddSaturated(inv.GetInt(CoreKeys::SkillPoint, 0), points));
    for (int l = from; l <= L; ++l) {
        if (static_cast<std::size_t>(l) < regards.size())
            for (int id : regards[static_cast<std::size_t>(l)].idItem)
                if (id != 0) inv.AddNoQuestions(id, 1);
    }
    inv.SetInt(ProgressionKeys::RegardLevel, L);
    first_ = L + 1;
    for (int l = from; l <= L; ++l)
        Tutorial(l);
    StoreAutoSave::Request();
    rewardTaken.Invoke();
    if (waiting_) {
        waiting_ = false;
        StopRoutine(halt_);
        halt_ = {};
        resume_ = StartRoutine(Resume());
    }
}

void NewLevelShow::Tutorial(int L) {
    InventorySaver& inv = InventorySaver::Store();
    if (inv.GetInt(CombatKeys::Guide, 0) > 15) return;
    int guide = -1;
    switch (L) {
    case 1:
        break;
    case 3:
        guide = 5;
        break;
    case 10:
        guide = 12;
        break;
    case 25:
        guide = 16;
        break;
    default:
        return;
    }
    if (guide >= 0) {
        // The level's conversation comes next only to a player at the step just before it; one who is
        // further on keeps their step, and one still behind keeps the steps they have not seen yet.
        if (inv.GetInt(CombatKeys::Guide, 0) == guide - 1) inv.SetInt(CombatKeys::Guide, guide);
        if (dm) dm->SetActive(true);
    }
    tutorialStep.Invoke(L);
}

void NewLevelShow::LevelGained() {
    if (!gameObject()->activeInHierarchy()) return; // the player shows the panel itself
    const int L = StoredLevel();
    if (FirstUnpaid(L) > L) return;
    if (waiting_) {
        // The take button pays everything up to the level stored then; show it all now.
        level = L;
        Refresh();
        noBack = false;
        return;
    }
    Show();
}

void NewLevelShow::Diact() {
    gameObject()->SetActive(false);
}

void NewLevelShow::OnDisable() {
    if (takePanel) takePanel->SetActive(false);
    // A panel taken away mid-halt (a scene change) must not leave the game frozen.
    RestoreClock();
    halt_ = resume_ = hide_ = {};
    waiting_ = false;
}

void NewLevelShow::OnApplicationPause(bool paused) {
    if (!paused || !waiting_ || noBack) return;
    TakeRegard();
    // The store may have saved for this pause before the panel heard of it.
    if (InventorySaver::inv) InventorySaver::inv->SaveWithTime();
}

void NewLevelShow::OnApplicationQuit() {
    OnApplicationPause(true);
}

void NewLevelShow::RestoreClock() {
    if (!clockMoved_) return;
    eng::Time::SetTimeScale(1.0f);
    clockMoved_ = false;
}

eng::Routine NewLevelShow::Halt() {
    co_await eng::NextFrame();
    while (cover && cover->blocksRaycasts)
        co_await eng::NextFrame();
    clockMoved_ = true;
    float i = 1.0f;
    do {
        eng::Time::SetTimeScale(i);
        i -= eng::Time::unscaledDeltaTime();
        co_await eng::NextFrame();
    } while (i > 0.0f);
    eng::Time::SetTimeScale(0.0f);
    co_await eng::RealSeconds(kSettleSeconds);
    halt_ = {};
}

eng::Routine NewLevelShow::Resume() {
    co_await eng::RealSeconds(kSettleSeconds);
    co_await eng::NextFrame();
    float i = eng::Time::timeScale();
    do {
        eng::Time::SetTimeScale(i);
        i += eng::Time::unscaledDeltaTime();
        co_await eng::NextFrame();
    } while (i < 1.0f);
    eng::Time::SetTimeScale(1.0f);
    clockMoved_ = false;
    if (descPanel && descPanel->activeSelf() && description) description->text = "";
    resume_ = {};
    gameObject()->SetActive(false);
}

eng::Routine NewLevelShow::HideLater() {
    co_await eng::RealSeconds(plainSeconds);
    hide_ = {};
    if (!waiting_ && !resume_) gameObject()->SetActive(false);
}
