/*
 * Runs the rebirth: it shows whether the level is high enough, works out the diamonds it pays, and
 * on Rebith wipes the save record and writes back only what is meant to outlast a run. The work in
 * Rebith is strictly ordered: check the level, compute the total, make the backup, read the kept
 * values into memory, delete everything, write them back. Start and OnEnable both refresh the
 * panel, so it follows the record each time it is shown.
 */
#include "idle/UseRebith.hpp"

#include "combat/CheckForRest.hpp"
#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "core/AchievementSignal.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/RewardedAd.hpp"
#include "idle/CaveTimer.hpp"
#include "idle/IdleKeys.hpp"
#include "items/ItemsKeys.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/Spell.hpp"
#include "platform/engine/Find.hpp"
#include "platform/services/DebugManager.hpp"
#include "progression/ProgressionKeys.hpp"
#include "timers/TimersKeys.hpp"

namespace {

constexpr float kDefaultVolume = 0.8f;
// This is a position in KeptInts, counted from 0. Inserting or removing a row above RebithCountSt
// there means changing this number too, or another value gets the increment and decides the
// achievement.
constexpr int kCountSlot = 16; // "RebithCountSt" in the kept list

std::string WaitText(int lang, int level) {
    const std::string n = std::to_string(level);
    switch (lang) {
    case 1:
        return "Level " + n + " required";
    case 2:
        return "Потрібен " + n + " рівень";
    case 3:
        return "स्तर " + n + " की आवश्यकता है";
    // Language 0 and any index without a case of its own get the Russian text.
    default:
        return "Необходим " + n + " уровень";
    }
}

} // namespace

// Integer values that survive the wipe, each with the default used when the key is absent. An
// integer key that is not listed here, nor written back by name in Rebith, is lost at a rebirth.
// An absent key comes back as its default, so after a rebirth every key in this list exists.
const std::array<UseRebith::KeptInt, 27>& UseRebith::KeptInts() {
    static const std::array<KeptInt, 27> keys{{
        {CombatKeys::RebithOne, 0},
        {CombatKeys::RebithTwo, 0},
        {CombatKeys::RebithThree, 0},
        {CombatKeys::RebithFour, 0},
        {TimersKeys::RebithFive, 0},
        {MagicKeys::RebithSix, 0},
        {CombatKeys::RebithSeven, 0},
        {ProgressionKeys::RebithEight, 0},
        {CoreKeys::Languague, 0},
        {ProgressionKeys::Music, 0},
        {ProgressionKeys::Sound, 0},
        {ProgressionKeys::MaxLevel, 0},
        {CombatKeys::Guide, 0},
        {ItemsKeys::Step, 0},
        {ItemsKeys::CharacterOnce, 0},
        {ItemsKeys::FirstForge, 0},
        {ProgressionKeys::RebithCountSt, 1},
        {CombatKeys::AchieveMob, 0},
        {CombatKeys::AchieveMiss, 0},
        {CombatKeys::AchieveDie, 0},
        {TimersKeys::AchievePotHp, 0},
        {TimersKeys::AchievePotDmg, 0},
        {TimersKeys::AchievePotCrit, 0},
        {TimersKeys::AchievePotMiss, 0},
        {ItemsKeys::AchieveChest, 0},
        {IdleKeys::AchieveHike, 0},
        {IdleKeys::FirstCave, 0},
    }};
    return keys;
}

// For these keys only presence is kept: Rebith writes back the ones it found and leaves the others
// absent, since writing one would make HasKey true for a pack that was not bought.
const std::array<SaveKey, 3>& UseRebith::KeptPacks() {
    static const std::array<SaveKey, 3> keys{ProgressionKeys::StarterPackBought,
                                             ProgressionKeys::AdvancedPackBought,
                                             ProgressionKeys::LegendaryPackBought};
    return keys;
}

const std::array<SaveKey, 5>& UseRebith::KeptLinks() {
    static const std::array<SaveKey, 5> keys{
        SaveKey{"SocialDiamondsYouTube"}, SaveKey{"SocialDiamondsVk"}, SaveKey{"SocialDiamondsInstagram"},
        SaveKey{"SocialDiamondsFacebook"}, SaveKey{"SocialDiamondsTwitter"}};
    return keys;
}

// The stored count starts at 1 and grows by one per rebirth, so the first needs 1 x kLevelStep,
// the second 2 x kLevelStep, and so on.
int UseRebith::RequiredLevel() {
    return InventorySaver::Store().GetInt(ProgressionKeys::RebithCountSt, 1) * kLevelStep;
}

bool UseRebith::Usable() const {
    return InventorySaver::Store().GetInt(CoreKeys::Level, 0) >= RequiredLevel();
}

// Looks up only what is still unset, so references assigned beforehand stay and repeated calls
// from Start and OnEnable cost little.
void UseRebith::TakeReferences() {
    if (!ms) {
        if (eng::GameObject* obj = eng::FindWithTag("MS"))
            ms = eng::Ref<MoneySystem>(obj->GetComponent<MoneySystem>());
    }
    if (!btn) btn = eng::Ref<eng::Button>(gameObject()->GetComponent<eng::Button>());
}

void UseRebith::Start() {
    TakeReferences();
    ShowAvailability();
    CountRebith();
}

void UseRebith::OnEnable() {
    TakeReferences();
    ShowAvailability();
    CountRebith();
}

void UseRebith::ShowAvailability() {
    const int required = RequiredLevel();
    const bool usable = Usable();
    if (usableText) usableText->SetActive(usable);
    if (waitForLevelText) {
        waitForLevelText->gameObject()->SetActive(!usable);
        if (!usable)
            waitForLevelText->text =
                WaitText(InventorySaver::Store().GetInt(CoreKeys::Languague, 0), required);
    }
    if (btn) btn->interactable = usable;
}

// Sums the payment from the level and the worn items, and leaves in `diamonds` the whole balance
// after the rebirth, not just the gain. Each item is cut to a whole number on its own: two items
// of level 8 give 8 x 3.2 = 25.6, so 25 each and 50 together, not 51. The doubling comes last,
// over the full sum, making that 100.
void UseRebith::CountRebith() {
    InventorySaver& inv = InventorySaver::Store();
    const int level = inv.GetInt(CoreKeys::Level, 0);
    // Single precision, as the payment was always computed; exact for every level the game has.
    newDiamonds = BigAmount(
        static_cast<std::int64_t>(static_cast<float>(level) * static_cast<float>(kDiamondsPerLevel)));
    for (const eng::Ref<EquipSlot>& slot : eqp) {
        if (!slot || !slot->worn()) continue;
        newDiamonds += BigAmount(static_cast<std::int64_t>(static_cast<float>(slot->item->level) * 3.2f));
    }
    const bool doubled = inv.GetInt(ProgressionKeys::DiamRMult, 1) == 2;
    if (x2Button) x2Button->interactable = !doubled;
    if (doubled) newDiamonds = newDiamonds * 2;
    if (diamondsText) diamondsText->text = MoneySystem::ValueToUI(newDiamonds.ToString());
    diamonds = (ms ? ms->GetDiamonds() : BigAmount(0)) + newDiamonds;
}

// The multiplier goes into the record, so it holds if the panel is closed before the rebirth. It
// is in none of the kept lists, so the wipe ends it and the next rebirth starts undoubled.
void UseRebith::ShowAddR() {
    if (InventorySaver::Store().GetInt(ProgressionKeys::DiamRMult, 1) == 2) return;
    const eng::Ref<UseRebith> self(this);
    RequestReward([self] {
        if (self) self->AddMult();
    });
}

void UseRebith::AddMult() {
    InventorySaver::Store().SetInt(ProgressionKeys::DiamRMult, 2);
    CountRebith();
}

bool UseRebith::Rebith() {
    InventorySaver& inv = InventorySaver::Store();
    // The level is checked again here because the button's state dates from the last time the
    // panel was refreshed.
    if (!Usable()) {
        PlaySfx("Click");
        ShowAvailability();
        return false;
    }
    // The total is taken now: diamonds spent or won since the panel opened count as they are.
    CountRebith();
    // Without a backup the run could not be brought back: nothing is wiped then.
    if (!inv.CreateBackUpAndSave()) {
        eng::DebugManager::Current().LogWarning("Rebirth refused: the backup could not be written");
        PlaySfx("Click");
        if (backUpFailed) backUpFailed->SetActive(true);
        return false;
    }
    Spell::lastAchieve = false;

    // From here to the wipe everything to be kept is copied into memory; a value read after
    // DeleteAll would come back as its default.
    const auto& kept = KeptInts();
    for (std::size_t i = 0; i < kept.size(); ++i)
        savedPrefs[i] = inv.GetInt(kept[i].key, kept[i].defaultValue);
    const float music = inv.GetFloat(ProgressionKeys::Music, kDefaultVolume);
    const float sound = inv.GetFloat(ProgressionKeys::Sound, kDefaultVolume);
    std::array<bool, 3> packs{};
    for (std::size_t i = 0; i < packs.size(); ++i)
        packs[i] = inv.HasKey(KeptPacks()[i]);
    std::array<bool, 5> links{};
    for (std::size_t i = 0; i < links.size(); ++i)
        links[i] = inv.HasKey(KeptLinks()[i]);
    // Presence and value are kept apart, so a question never answered stays unanswered instead of
    // turning into a stored default.
    const bool terms = inv.HasKey(ProgressionKeys::TermsOfUse);
    const bool termsValue = inv.GetBool(ProgressionKeys::TermsOfUse, true);
    const bool consent = inv.HasKey(ProgressionKeys::GdprCompliance);
    const bool consentValue = inv.GetBool(ProgressionKeys::GdprCompliance, false);

    // The count is still the old one here: 1 means this is the first rebirth.
    if (savedPrefs[kCountSlot] == 1) ReachAchievement(kFirstRebirthAchievement);
    // These are static members, which wiping the record does not reach, so they are reset by hand.
    CheckForRest::rest = false;
    CheckForRest::mobsCount = 0;

    inv.DeleteAll();
    // A countdown left running would write CaveTime into the fresh record within a second and
    // carry the old run's cave over.
    if (CaveTimer::cv) CaveTimer::cv->Stop();
    inv.SetString(CoreKeys::Diamonds, diamonds.ToString() + " ");
    // The rebirth count goes back one higher, 1 becoming 2, which raises RequiredLevel for the
    // next run.
    for (std::size_t i = 0; i < kept.size(); ++i)
        inv.SetInt(kept[i].key, i == kCountSlot ? savedPrefs[i] + 1 : savedPrefs[i]);
    // Music and Sound are also in KeptInts, so the loop above has just written them as integers.
    // The real volumes have to follow it, or the integer values would stand.
    inv.SetFloat(ProgressionKeys::Music, music);
    inv.SetFloat(ProgressionKeys::Sound, sound);
    for (std::size_t i = 0; i < packs.size(); ++i)
        if (packs[i]) inv.SetInt(KeptPacks()[i], 1);
    for (std::size_t i = 0; i < links.size(); ++i)
        if (links[i]) inv.SetString(KeptLinks()[i], "");
    if (terms) inv.SetBool(ProgressionKeys::TermsOfUse, termsValue);
    if (consent) inv.SetBool(ProgressionKeys::GdprCompliance, consentValue);
    inv.ReloadSaves();

    // Called last, when the record already holds the new balance and the kept values, so the
    // handler can read them.
    if (reborn) reborn();
    return true;
}
