/*
 * Sells levels on four stat tracks for upgrade points, keeping the save record, the fields that
 * mirror it and the screen in step. Load reads the stored values once, and the methods that change
 * points or levels call it first. StateOf decides whether an upgrade may go through; Upgrade then
 * pays, stores, redraws and notifies the player or the enemy manager. Level-up points come in
 * through the player's leveledUp signal or IncreasePoints, and a reset turns track levels back
 * into points.
 */
#include "progression/UpgradeManager.hpp"

#include "combat/CheckForRest.hpp"
#include "combat/CombatKeys.hpp"
#include "combat/EnemyManager.hpp"
#include "combat/Player.hpp"
#include "combat/Sfx.hpp"
#include "core/CoreKeys.hpp"
#include "core/GameManager.hpp"
#include "core/MoneySystem.hpp"
#include "core/RewardedAd.hpp"
#include "core/SaturatedInt.hpp"
#include "platform/engine/Find.hpp"

namespace {

// Yields null when no object carries the tag, which is why gm, em and player are tested before
// each use.
template <class T> T* Tagged(const char* tag) {
    eng::GameObject* obj = eng::FindWithTag(tag);
    return obj ? obj->GetComponent<T>() : nullptr;
}

void SetText(const eng::Ref<eng::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

} // namespace

void UpgradeManager::Start() {
    Load();
}

// Loads once: at start, or earlier when level-up points arrive before our first frame (so the
// stored points are not overwritten by the empty mirror).
void UpgradeManager::Load() {
    if (loaded_) return;
    loaded_ = true;
    ivs = InventorySaver::Exists() ? &InventorySaver::Store() : nullptr;
    dmgIndex = InventorySaver::Store().GetInt(CombatKeys::Dmg, 0);
    hpIndex = InventorySaver::Store().GetInt(CombatKeys::Hp, 0);
    crit1Index = InventorySaver::Store().GetInt(CombatKeys::CritChance, 0);
    crit2Index = InventorySaver::Store().GetInt(CombatKeys::CritMult, 0);

    gm = Tagged<GameManager>("GM");
    em = Tagged<EnemyManager>("EM");
    player = Tagged<Player>("Player");
    // Level-ups credit the store; the screen follows.
    if (player) levelUps_ = player->leveledUp.Listen([this] { PointsArrived(); });

    if (gm) {
        // These inserts append, so running them twice would double every list; the loaded_ guard
        // above prevents that.
        dmg.insert(dmg.end(), gm->damageForLevel.begin(), gm->damageForLevel.end());
        hp.insert(hp.end(), gm->hpForLevel.begin(), gm->hpForLevel.end());
        critChance.insert(critChance.end(), gm->critChanceForLevel.begin(), gm->critChanceForLevel.end());
        critMult.insert(critMult.end(), gm->critMultForLevel.begin(), gm->critMultForLevel.end());
    }
    // Has to follow the copying of the lists, because ValueText and HighestLevel read them.
    for (Track t : {Track::Damage, Track::Hp, Track::CritChance, Track::CritMult})
        ShowTrack(t);

    points = InventorySaver::Store().GetInt(CombatKeys::UpgradePoints, 0);
    fullPoints = ComputeFullPoints();
    ShowPoints();
}

int UpgradeManager::ComputeFullPoints() const {
    // Summed in long long so that large track levels cannot overflow before the result is narrowed
    // to int. With 5 unspent points, damage 10, health 4, critical chance 2 and critical
    // multiplier 0, the total is 5 + 10 + 4 + 36 = 55.
    return SaturatedInt(static_cast<long long>(points) + static_cast<long long>(dmgIndex) * kDamageRefund +
                        static_cast<long long>(hpIndex) * kHpRefund +
                        static_cast<long long>(crit1Index) * kCritChanceRefund +
                        static_cast<long long>(crit2Index) * kCritMultRefund);
}

// Bundles what differs between tracks so that ShowTrack and Upgrade need one body for all four.
// The pointers lead into this object: writing through index changes the mirror field itself.
UpgradeManager::TrackInfo UpgradeManager::Info(Track track) {
    switch (track) {
    case Track::Damage:
        return {&dmgIndex, CombatKeys::Dmg, kDamageCost, &damage1Text, &damage2Text, &damageLevelText};
    case Track::Hp:
        return {&hpIndex, CombatKeys::Hp, kHpCost, &health1Text, &health2Text, &healthLevelText};
    case Track::CritChance:
        return {&crit1Index,      CombatKeys::CritChance, kCritChanceCost,
                &critChance1Text, &critChance2Text,       &critLevelText};
    case Track::CritMult:
        break;
    }
    return {&crit2Index,    CombatKeys::CritMult, kCritMultCost,
            &critMult1Text, &critMult2Text,       &critMultLevelText};
}

// The last level a track can reach. The critical tracks end with their value lists; an empty list
// gives -1, which StateOf reports as Max, so nothing can be bought on a track without values.
int UpgradeManager::HighestLevel(Track track) const {
    switch (track) {
    case Track::Damage:
    case Track::Hp:
        return kMaxBigTrackLevel;
    case Track::CritChance:
        return static_cast<int>(critChance.size()) - 1;
    case Track::CritMult:
        break;
    }
    return static_cast<int>(critMult.size()) - 1;
}

std::string UpgradeManager::ValueText(Track track, int index) const {
    // A negative index is shown as level 0, and one past the end of the list yields a zero text
    // instead of reading outside it.
    const auto at = static_cast<std::size_t>(index < 0 ? 0 : index);
    switch (track) {
    case Track::Damage:
        return at < dmg.size() ? MoneySystem::ValueToUI(dmg[at].ToString()) : "0";
    case Track::Hp:
        return at < hp.size() ? MoneySystem::ValueToUI(hp[at].ToString()) : "0";
    case Track::CritChance:
        return std::to_string(at < critChance.size() ? critChance[at] : 0) + "%";
    case Track::CritMult:
        break;
    }
    return std::to_string(at < critMult.size() ? critMult[at] : 0) + "%";
}

int UpgradeManager::CostOf(Track track) const {
    switch (track) {
    case Track::Damage:
        return kDamageCost;
    case Track::Hp:
        return kHpCost;
    case Track::CritChance:
        return kCritChanceCost;
    case Track::CritMult:
        break;
    }
    return kCritMultCost;
}

int UpgradeManager::LevelOf(Track track) const {
    switch (track) {
    case Track::Damage:
        return dmgIndex;
    case Track::Hp:
        return hpIndex;
    case Track::CritChance:
        return crit1Index;
    case Track::CritMult:
        break;
    }
    return crit2Index;
}

int UpgradeManager::PlayerLevel() const {
    // Once loaded, the store is read on every call, so a level gained since the last call counts
    // at once. Before that, the level field answers without touching the store.
    return loaded_ ? InventorySaver::Store().GetInt(CoreKeys::Level, 0) : level;
}

// The order of the tests decides which reason is shown when several apply. At player level 5,
// damage level 5 is Capped however many points there are; damage level 4 is TooDear with 0 points
// and Ready with 1.
UpgradeManager::TrackState UpgradeManager::StateOf(Track track) const {
    const int index = LevelOf(track);
    if (index >= HighestLevel(track)) return TrackState::Max;
    // The same level the upgrade itself reads, so the "+" never promises what a tap refuses.
    if (index >= PlayerLevel()) return TrackState::Capped;
    if (points < CostOf(track)) return TrackState::TooDear;
    return TrackState::Ready;
}

void UpgradeManager::ShowTrack(Track track) {
    const TrackInfo info = Info(track);
    const int index = *info.index;
    SetText(*info.current, ValueText(track, index));
    // At the highest level there is no next value to look up, so the label says "max".
    SetText(*info.next, index >= HighestLevel(track) ? std::string("max") : ValueText(track, index + 1));
    SetText(*info.levelText, std::to_string(index));
}

void UpgradeManager::Upgrade(Track track) {
    // A tap may come before Start; without loading first, it would be judged on zeroed fields, and
    // those could then be written over the stored ones.
    Load();
    level = PlayerLevel();
    const TrackInfo info = Info(track);
    // A reference to the track's own field, so the increment below is already visible to ShowTrack
    // and LevelOf.
    int& index = *info.index;
    if (StateOf(track) != TrackState::Ready) {
        PlaySfx("Click");
        return;
    }
    ++index;
    points -= info.cost;
    InventorySaver::Store().SetInt(CombatKeys::UpgradePoints, points);
    InventorySaver::Store().SetInt(info.key, index);
    ShowTrack(track);
    PlaySfx("Up");
    ShowPoints();
    // Health belongs to the player's own stats; the other three tracks change the damage dealt,
    // which the enemy manager updates.
    if (track == Track::Hp) {
        if (player) player->GetStats();
    } else if (em) {
        em->UpdateDamage();
    }
}

void UpgradeManager::IncreaseDamage() {
    Upgrade(Track::Damage);
}
void UpgradeManager::IncreaseHp() {
    Upgrade(Track::Hp);
}
void UpgradeManager::IncreaseCritChance() {
    Upgrade(Track::CritChance);
}
void UpgradeManager::IncreaseCritMult() {
    Upgrade(Track::CritMult);
}

void UpgradeManager::IncreasePoints() {
    Load();
    points = AddSaturated(points, kPointsPerLevel);
    fullPoints = ComputeFullPoints();
    InventorySaver::Store().SetInt(CombatKeys::UpgradePoints, points);
    ShowPoints();
}

void UpgradeManager::PointsArrived() {
    Load();
    // Only reads the balance: the player has already stored the new points, so adding them here as
    // IncreasePoints does would count them twice.
    points = InventorySaver::Store().GetInt(CombatKeys::UpgradePoints, 0);
    fullPoints = ComputeFullPoints();
    ShowPoints();
}

void UpgradeManager::AddReset() {
    Load();
    eng::Ref<UpgradeManager> self(this);
    // The rest comes with the reset unless one already runs.
    eng::Ref<CheckForRest> r = !CheckForRest::rest ? rest : eng::Ref<CheckForRest>();
    // The reward may arrive after this object is gone, so the callback holds references and tests
    // them instead of using this. Whether a rest follows is settled at the tap, not when the
    // reward comes.
    RequestReward([self, r] {
        if (self) self->PointsReset();
        if (r) r->RestNoAd();
    });
}

void UpgradeManager::PointsReset() {
    Load();
    InventorySaver::Store().SetInt(CombatKeys::UpgradePoints, fullPoints);
    points = fullPoints;
    ShowPoints();
    // With every index at 0, ComputeFullPoints would return points alone, which now equals
    // fullPoints, so no recount is needed here.
    dmgIndex = hpIndex = crit1Index = crit2Index = 0;
    for (SaveKey key : {CombatKeys::Dmg, CombatKeys::Hp, CombatKeys::CritChance, CombatKeys::CritMult})
        InventorySaver::Store().SetInt(key, 0);
    // Runs after both the fields and the store are zeroed, so the refresh cannot pick up the old
    // levels from either.
    if (player) player->GetStats();
    if (em) em->UpdateDamage();
    for (Track t : {Track::Damage, Track::Hp, Track::CritChance, Track::CritMult})
        ShowTrack(t);
}

void UpgradeManager::ShowPoints() {
    SetText(pointScore, "+" + std::to_string(points));
    SetText(textReset, "+" + std::to_string(fullPoints));
}
