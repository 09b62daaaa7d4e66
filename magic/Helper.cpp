/*
 * Runs a helper's card along two paths that share the item count of id. Buying goes from Tap or
 * the FastGrade routine into UpStats, which checks the limits, raises the count, takes the gold
 * and recomputes dmg and prc. Acting goes through ActionLoop, which charges for timeToAtack and
 * then calls Strike or Heal with the current dmg, so a bought level counts from the next action.
 * Start has to load the tables before either path is of use; OnEnable restarts the action only
 * after it.
 */
#include "magic/Helper.hpp"

#include "combat/CombatEffects.hpp"
#include "combat/CombatKeys.hpp"
#include "combat/DamageText.hpp"
#include "combat/Sfx.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"

#include <algorithm>
#include <string>

namespace {

// Ties an item name to its two lists in HelperStats, given as member pointers so that one lookup
// serves the four kinds.
struct Kind {
    const char* name;
    std::vector<BigAmount> HelperStats::*damage;
    std::vector<BigAmount> HelperStats::*price;
    int startLevel;
    int achievement;
};

constexpr std::array<Kind, 4> kKinds{{
    {"Helper Knight", &HelperStats::knifeDamage, &HelperStats::knifeCost, 0, 8},
    {"Helper Heal", &HelperStats::magicHeal, &HelperStats::healCost, 80, 9},
    {"Helper Warrior", &HelperStats::assasinDamage, &HelperStats::assasinCost, 160, 10},
    {"Helper Mage", &HelperStats::magicDamage, &HelperStats::magicCost, 240, 11},
}};

const Kind* FindKind(const std::string& name) {
    for (const Kind& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

template <class T> eng::Ref<T> Tagged(const char* tag) {
    eng::GameObject* obj = eng::FindWithTag(tag);
    return obj ? eng::Ref<T>(obj->GetComponent<T>()) : eng::Ref<T>();
}

const BigAmount& At(const std::vector<BigAmount>& list, int index) {
    static const BigAmount zero;
    // An index outside the list gives a zero that outlives the call, so the returned reference
    // stays valid.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : zero;
}

} // namespace

int Helper::StartLevelOf(const std::string& itemName) {
    const Kind* kind = FindKind(itemName);
    return kind ? kind->startLevel : -1;
}

int Helper::Count() const {
    const InventorySaver& inv = InventorySaver::Store();
    if (id < 0 || id >= inv.saveData.savedCount.Count()) return 0;
    return inv.saveData.savedCount[id];
}

bool Helper::IsHealer() const {
    return item.name == "Helper Heal";
}

void Helper::Start() {
    const int c = Count();
    if (c <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    InventorySaver& inv = InventorySaver::Store();
    hs = HelperStats::hes ? eng::Ref<HelperStats>(HelperStats::hes) : Tagged<HelperStats>("HS");
    em = Tagged<EnemyManager>("EM");
    ms = Tagged<MoneySystem>("MS");
    pl = Tagged<Player>("Player");
    // The boost table has five levels; a stored level beyond them counts as the last.
    elevate = std::clamp(inv.GetInt(CombatKeys::Spell5, 0), 0, static_cast<int>(elevateStat.size()) - 1);
    // A rebirth bonus of 100 % or more would leave no interval at all and act every frame.
    const int r = std::clamp(inv.GetInt(CombatKeys::RebithSeven, 0), 0, kMaxShortenPercent);
    // Dividing by -100 takes the share off: 2 seconds with r at 25 become 1.5, and at the limit of
    // 90 they become 0.2.
    timeToAtack = timeToAtack + (timeToAtack * static_cast<float>(r)) / -100.0f;

    if (const Kind* kind = FindKind(item.name)) {
        known_ = true;
        startLevel = kind->startLevel;
        if (hs) {
            // Copied into the card, so later changes to the HelperStats lists do not reach it.
            damage = (*hs).*(kind->damage);
            price = (*hs).*(kind->price);
        }
    }
    dmg = Boosted(c);
    prc = At(price, c);
    ShowLevel(c);
    started_ = true;
    changed.Invoke();
    // The action begins once the card has its figures.
    if (gameObject()->activeInHierarchy() && enabled() && !action_)
        action_ = StartRoutine(IsHealer() ? HealRoutine() : Atack());
}

void Helper::OnEnable() {
    // Before Start has run there are no figures yet, so Start launches the first action itself.
    if (started_ && !action_) action_ = StartRoutine(IsHealer() ? HealRoutine() : Atack());
}

void Helper::OnDisable() {
    // The engine stops the routines with the object; forget their handles so a new enable starts them.
    action_ = {};
    fastGrade_ = {};
    held_ = false;
}

BigAmount Helper::Boosted(int count) const {
    BigAmount d = At(damage, count);
    // The boost is added on top: 200 at elevate 2 gains 15 percent and becomes 230.
    if (elevate > 0) d = d + d * elevateStat[static_cast<std::size_t>(elevate)] / 100;
    return d;
}

void Helper::ShowLevel(int count) {
    const int shown = count + startLevel;
    // The start level counts towards the cap: a mage shows "max" at a count of 760.
    if (shown >= kMaxLevel) {
        if (countText) countText->text = "max";
        if (priceText) priceText->text = "abs";
        return;
    }
    if (countText) countText->text = std::to_string(shown);
    if (priceText) priceText->text = MoneySystem::ValueToUI(prc.ToString());
}

int Helper::AchievementOfKind() const {
    const Kind* kind = FindKind(item.name);
    return kind ? kind->achievement : -1;
}

bool Helper::UpStats() {
    if (!known_) {
        PlaySfx("Click");
        return false;
    }
    InventorySaver& inv = InventorySaver::Store();
    const int c = Count();
    prc = At(price, c);
    const int playerLevel = inv.GetInt(CoreKeys::Level, 0);
    const bool affordable = ms && ms->GetMoney() >= prc;
    // All three must hold, and the shown level must lie below the player's: a healer with a count
    // of 5 shows 85 and needs player level 86 or more.
    if (affordable && c + startLevel < kMaxLevel && c + startLevel < playerLevel) {
        inv.saveData.savedCount.Set(id, c + 1);
        ms->DecreaseMoney(prc);
        // The price list is indexed by the levels owned, so c + 1 gives the cost of the level
        // after this one.
        prc = At(price, c + 1);
        ShowLevel(c + 1);
        // True only on the purchase that reaches the cap, since the check above refuses any later
        // one.
        if (c + 1 + startLevel == kMaxLevel && setAchieve) setAchieve(AchievementOfKind());
        dmg = Boosted(c + 1);
        PlaySfx("Buy");
        StoreAutoSave::Request();
        changed.Invoke();
        return true;
    }
    PlaySfx("Click");
    if (c + startLevel >= kMaxLevel) ShowLevel(c);
    return false;
}

void Helper::Tap() {
    // A hold that bought already ends in this click too; it must not buy once more.
    if (held_) {
        held_ = false;
        return;
    }
    UpStats();
}

void Helper::OnPointerDown(eng::PointerEventData&) {
    if (!buys) return;
    StopRoutine(fastGrade_); // a second finger must not double the pace
    held_ = false;
    fastGrade_ = StartRoutine(FastGrade());
}

// held_ is left alone: the click that follows the release still has to find it in Tap.
void Helper::OnPointerUp(eng::PointerEventData&) {
    StopRoutine(fastGrade_);
    fastGrade_ = {};
}

eng::Routine Helper::FastGrade() {
    co_await eng::RealSeconds(kFirstRepeat);
    // Set before the first purchase, so Tap ignores the click ending a press this long whatever
    // UpStats answers.
    held_ = true;
    // One refusal ends the run: the gold is gone or a limit is reached, and a buzz twenty times a
    // second would say nothing new.
    while (UpStats())
        co_await eng::RealSeconds(kRepeatEvery);
    fastGrade_ = {};
}

eng::Routine Helper::Atack() {
    return ActionLoop(&Helper::Strike);
}

eng::Routine Helper::HealRoutine() {
    return ActionLoop(&Helper::Heal);
}

eng::Routine Helper::ActionLoop(void (Helper::*action)()) {
    for (;;) {
        co_await eng::Until([] { return !CombatEffects::gameStops; });
        if (!CombatEffects::canAttack) {
            co_await eng::NextFrame(); // look again next frame, not in a busy loop
            continue;
        }
        float t = 0.0f;
        while (t < timeToAtack) {
            if (spellRelImg) spellRelImg->fillAmount = t / timeToAtack;
            co_await eng::NextFixedStep();
            t += eng::Time::fixedDeltaTime();
        }
        if (spellRelImg) spellRelImg->fillAmount = 0.0f;
        // The game may have stopped during the charge; the action is then dropped and a full
        // charge begins again.
        if (!CombatEffects::gameStops) (this->*action)();
        co_await eng::NextFrame(); // at most one action a frame, whatever the interval
    }
}

void Helper::Heal() {
    // Nobody heals the fallen: a revival is the death screen's business.
    if (pl && pl->hp > 0) {
        pl->IncreaseHp(dmg);
        if (healEffect) eng::Instantiate(healEffect, gameObject());
    }
}

void Helper::Strike() {
    if (!enemy) {
        // The found enemy is kept between strikes; the tag search runs again only when the
        // reference is empty.
        eng::GameObject* obj = eng::FindWithTag("Enemy");
        enemy = obj ? eng::Ref<Enemy>(obj->GetComponent<Enemy>()) : eng::Ref<Enemy>();
        if (!enemy) return;
    }
    Enemy& target = *enemy;
    // Leaves before any effect, number or damage.
    if (target.helpersDoNotAttack) return;
    const eng::Vec3 anchor = target.TextAnchorPosition();
    if (atackEffect) eng::Instantiate(atackEffect, anchor);
    if (damageText && em && em->canvas) {
        eng::GameObject* number = eng::Instantiate(damageText, em->canvas.get());
        number->transform.localScale = {1.0f, 1.0f, 1.0f};
        const eng::GameObject* anchorObj =
            target.spawnTextTransfrom ? target.spawnTextTransfrom.get() : target.gameObject();
        em->numberSpread.Place(number, *anchorObj);
        // stopScr changes only the text here; Damaged is called either way.
        if (auto* dt = number->GetComponentInChildren<DamageText>(true))
            dt->text = target.stopScr ? "miss" : MoneySystem::ValueToUI(dmg.ToString());
    }
    target.Damaged(dmg, true);
}
