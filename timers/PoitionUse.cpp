#include "timers/PoitionUse.hpp"

#include "combat/EnemyManager.hpp"
#include "combat/Player.hpp"
#include "combat/Sfx.hpp"
#include "core/AchievementSignal.hpp"
#include "core/InventorySaver.hpp"
#include "timers/StoredSeconds.hpp"
#include "timers/TimersKeys.hpp"

#include <algorithm>

const PoitionUse::KindRule& PoitionUse::Rule(Kind kind) {
    static const KindRule hp{20, 50, TimersKeys::AchievePotHp, {33, 34, 35}};
    static const KindRule crit{15, 30, TimersKeys::AchievePotCrit, {36, 37, 38}};
    static const KindRule dmg{20, 50, TimersKeys::AchievePotDmg, {39, 40, 41}};
    static const KindRule miss{30, 50, TimersKeys::AchievePotMiss, {42, 43, 44}};
    switch (kind) {
    case Kind::Crit:
        return crit;
    case Kind::Dmg:
        return dmg;
    case Kind::Miss:
        return miss;
    default:
        return hp;
    }
}

int& PoitionUse::Counter(Kind kind) {
    switch (kind) {
    case Kind::Crit:
        return critAch;
    case Kind::Dmg:
        return dmgAch;
    case Kind::Miss:
        return missAch;
    default:
        return hpAch;
    }
}

int* PoitionUse::Field(Kind kind) const {
    switch (kind) {
    case Kind::Dmg:
        return em ? &em->potionDmg : nullptr;
    case Kind::Crit:
        return em ? &em->potionCrit : nullptr;
    case Kind::Miss:
        return &poitionMiss;
    default:
        return nullptr;
    }
}

int PoitionUse::Held(int id) {
    const InventorySaver* inv = InventorySaver::inv;
    if (!inv || id <= 0 || id >= inv->saveData.savedCount.Count()) return 0;
    const auto& places = inv->saveData.savedItems;
    for (int p = InventorySaver::kFirstInventoryPlace; p < places.Count(); ++p)
        if (places[p] == id) return inv->saveData.savedCount[id];
    return 0;
}

void PoitionUse::Start() {
    btn = GetComponent<eng::Button>();
    const InventorySaver& inv = InventorySaver::Store();
    hpAch = inv.GetInt(TimersKeys::AchievePotHp, 0);
    dmgAch = inv.GetInt(TimersKeys::AchievePotDmg, 0);
    missAch = inv.GetInt(TimersKeys::AchievePotMiss, 0);
    critAch = inv.GetInt(TimersKeys::AchievePotCrit, 0);
    CheckPot();
}

void PoitionUse::CheckPot() {
    // The stored time is read once, when the button first comes up; later calls (a potion granted to
    // the button) go on from the running countdown, so an old save cannot bring back an effect that
    // has ended since.
    if (!loaded_) {
        stored_ = StoredSeconds::Read(SaveKey{name});
        time = stored_.value_or(0.0f);
        loaded_ = true;
    }
    if (time - kMargin > 0.0f) {
        if (!counting_) {
            if (passiveCash) passiveCash->SetActive(true);
            onStart.Invoke();
            StartCountdown();
        }
    } else {
        if (passiveCash) passiveCash->SetActive(false);
        if (Held(id) <= 0) {
            gameObject()->SetActive(false);
            return;
        }
        gameObject()->SetActive(true);
        if (fillImg) fillImg->fillAmount = 0.0f;
        if (btn) btn->interactable = true;
    }
    ShowAndGet();
}

void PoitionUse::ShowAndGet() {
    if (countT) countT->text = std::to_string(Held(id));
}

void PoitionUse::UseHp() {
    if (counting_ || Held(id) <= 0 || !player) {
        PlaySfx("Click");
        return;
    }
    player->IncreaseHpInPercent(epic ? 100 : small ? 20 : 50);
    InventorySaver::Store().SubItem(id, 1);
    AddHp();
    PlaySfx("PotUse");
    ShowAndGet();
    time = reloadTime;
    Invoke([this] { CheckHp(); }, time);
    StartCountdown();
}

void PoitionUse::UseDmg() {
    UseTimed(Kind::Dmg);
}
void PoitionUse::UseCrit() {
    UseTimed(Kind::Crit);
}
void PoitionUse::UseMiss() {
    UseTimed(Kind::Miss);
}

bool PoitionUse::UseTimed(Kind kind) {
    int* field = Field(kind);
    // One effect of a kind at a time, over every button: a small and a normal potion do not stack.
    if (counting_ || Held(id) <= 0 || !field || *field != 0) {
        PlaySfx("Click");
        return false;
    }
    const KindRule& rule = Rule(kind);
    *field = small ? rule.smallValue : rule.normalValue;
    active_ = kind;
    InventorySaver::Store().SubItem(id, 1);
    CountUse(kind);
    PlaySfx("PotUse");
    if (passiveCash) passiveCash->SetActive(true);
    Invoke([this, kind] { Stop(kind); }, reloadTime - kMargin);
    ShowAndGet();
    time = reloadTime;
    StartCountdown();
    return true;
}

void PoitionUse::DmgOnStart() {
    Resume(Kind::Dmg);
}
void PoitionUse::CritOnStart() {
    Resume(Kind::Crit);
}
void PoitionUse::MissOnStart() {
    Resume(Kind::Miss);
}

void PoitionUse::Resume(Kind kind) {
    if (int* field = Field(kind)) {
        const KindRule& rule = Rule(kind);
        *field = small ? rule.smallValue : rule.normalValue;
        active_ = kind;
    }
    Invoke([this, kind] { Stop(kind); }, time - kMargin);
}

void PoitionUse::StartHp() {
    Invoke([this] { CheckHp(); }, time);
}

void PoitionUse::StopDmg() {
    Stop(Kind::Dmg);
}
void PoitionUse::StopCrit() {
    Stop(Kind::Crit);
}
void PoitionUse::StopMiss() {
    Stop(Kind::Miss);
}

void PoitionUse::Stop(Kind kind) {
    if (int* field = Field(kind)) *field = 0;
    if (active_ == kind) active_ = Kind::None;
    if (passiveCash) passiveCash->SetActive(false);
    if (Held(id) == 0) gameObject()->SetActive(false);
}

void PoitionUse::CheckHp() {
    if (Held(id) <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (fillImg) fillImg->fillAmount = 0.0f;
    if (btn) btn->interactable = true;
}

void PoitionUse::AddHp() {
    CountUse(Kind::Hp);
}
void PoitionUse::AddDmg() {
    CountUse(Kind::Dmg);
}
void PoitionUse::AddCrit() {
    CountUse(Kind::Crit);
}
void PoitionUse::AddMiss() {
    CountUse(Kind::Miss);
}

void PoitionUse::CountUse(Kind kind) {
    const KindRule& rule = Rule(kind);
    int& counter = Counter(kind);
    const int before = counter;
    counter = before + 1;
    if (before == 49)
        ReachAchievement(rule.achievements[2]);
    else if (before == 9)
        ReachAchievement(rule.achievements[1]);
    else if (before == 0)
        ReachAchievement(rule.achievements[0]);
    InventorySaver::Store().SetInt(rule.counterKey, counter);
}

void PoitionUse::StartCountdown() {
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(Countdown());
}

eng::Routine PoitionUse::Countdown() {
    counting_ = true;
    if (btn) btn->interactable = false;
    while (time - kMargin >= 0.0f) {
        if (ChangedOutside()) {
            counting_ = false;
            Invoke([this] { Resync(); }, 0.0f);
            co_return;
        }
        time -= 1.0f;
        if (fillImg) fillImg->fillAmount = reloadTime > 0.0f ? time / reloadTime : 0.0f;
        ShowLeft();
        // Kept current every second, so a save point or a crash loses at most a second.
        Persist(time);
        co_await eng::Seconds(1.0f);
    }
    if (fillImg) fillImg->fillAmount = 0.0f;
    if (btn) btn->interactable = true;
    counting_ = false;
    co_await eng::NextFrame();
}

void PoitionUse::ShowLeft() {
    if (!effectT) return;
    // Each step lowers `time` at the start of its second: the effect has time + 1 - margin seconds left.
    const int left = static_cast<int>(std::max(0.0f, time + 1.0f - kMargin));
    effectT->text = std::to_string(left);
}

bool PoitionUse::ChangedOutside() const {
    return loaded_ && !StoredSeconds::Same(StoredSeconds::Read(SaveKey{name}), stored_);
}

void PoitionUse::Resync() {
    CancelInvoke();
    if (active_ != Kind::None) Stop(active_);
    if (routine_) StopRoutine(routine_);
    counting_ = false;
    loaded_ = false;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    CheckPot();
}

void PoitionUse::Persist(float value) {
    // A key changed by someone else (the reload after a death clears it) is theirs: not written over.
    if (ChangedOutside()) return;
    InventorySaver::Store().SetFloat(SaveKey{name}, value);
    stored_ = value;
}

void PoitionUse::Save() {
    Persist(time > 0.0f ? time : -1.0f);
    InventorySaver& inv = InventorySaver::Store();
    inv.SetInt(TimersKeys::AchievePotHp, hpAch);
    inv.SetInt(TimersKeys::AchievePotDmg, dmgAch);
    inv.SetInt(TimersKeys::AchievePotMiss, missAch);
    inv.SetInt(TimersKeys::AchievePotCrit, critAch);
}

void PoitionUse::OnDisable() {
    // A hidden button's countdown stops with its object; CheckPot takes it up again when it shows.
    counting_ = false;
}

void PoitionUse::OnDestroy() {
    if (loaded_) Save();
    // The dodge bonus is one value for the whole process: it must not outlive the button that set it
    // (after a reload the new battle would start with it and could never drink a dodge potion again).
    if (active_ != Kind::None)
        if (int* field = Field(active_)) *field = 0;
}

void PoitionUse::OnApplicationPause(bool paused) {
    if (paused && loaded_) Save();
}
