#pragma once
// Save-record keys the combat components read or write. Many are written by the subsystems above
// (the upgrade tracks, the spell book, rebirth, equipment, the timers); they live here because combat
// is the lowest subsystem that uses them.

#include "core/SaveKey.hpp"

#include <array>

namespace CombatKeys {
// The player.
inline constexpr SaveKey Experience{"Experience"};
inline constexpr SaveKey Health{"Health"};
inline constexpr SaveKey UpgradePoints{"UpgradePoints"};       // points for the stat upgrade tracks
inline constexpr SaveKey AchieveMob{"AchieveMob"};             // kills counted for achievements
inline constexpr SaveKey AchieveMiss{"AchieveMiss"};           // dodged strikes
inline constexpr SaveKey AchieveDie{"AchieveDie"};             // deaths
inline constexpr SaveKey Guide{"Guide"};                       // the tutorial step reached
inline constexpr SaveKey Map{"Map"};                           // the chosen map
inline constexpr SaveKey Day{"Day"};                           // 0 by day, 1 by night
inline constexpr SaveKey DeathBuffChecker{"DeathBuffChecker"}; // seconds of death penalty left
inline constexpr SaveKey BossBeaten{"PlanteraBeaten"};         // 1 once the boss's victory was taken

// Levels of the four stat upgrade tracks.
inline constexpr SaveKey Dmg{"Dmg"};
inline constexpr SaveKey Hp{"Hp"};
inline constexpr SaveKey CritChance{"CritChance"};
inline constexpr SaveKey CritMult{"CritMult"};

// Spell levels from the spell book.
inline constexpr SaveKey Spell1{"Spell1"}; // sun
inline constexpr SaveKey Spell2{"Spell2"}; // burden
inline constexpr SaveKey Spell3{"Spell3"}; // enemy healing
inline constexpr SaveKey Spell4{"Spell4"}; // shield
inline constexpr SaveKey Spell5{"Spell5"}; // helper boost
inline constexpr SaveKey Spell6{"Spell6"}; // angel
inline constexpr SaveKey Skill6{"Skill6"}; // revival
inline constexpr SaveKey BloodLust{"BloodLust"};
inline constexpr SaveKey Blindness{"Blindness"};
inline constexpr SaveKey Weakness{"Weakness"};
inline constexpr SaveKey Necromancy{"Necromancy"};
inline constexpr SaveKey Beyond{"Beyond"};
inline constexpr SaveKey DemonicCall{"DemonicCall"};

// Rebirth bonuses.
inline constexpr SaveKey RebithOne{"RebithOne"};     // tap damage
inline constexpr SaveKey RebithTwo{"RebithTwo"};     // healing
inline constexpr SaveKey RebithThree{"RebithThree"}; // maximum hit points
inline constexpr SaveKey RebithFour{"RebithFour"};   // reaction
inline constexpr SaveKey RebithSeven{"RebithSeven"}; // enemy misses

// Equipment sums.
inline constexpr SaveKey DmgArmor{"DmgArmor"};
inline constexpr SaveKey HpArmor{"HpArmor"};
inline constexpr SaveKey AccurArmor{"AccurArmor"};
inline constexpr SaveKey CritMultArmor{"CritMultArmor"};
inline constexpr SaveKey Defence{"Defence"};

// Potion and spell cooldowns, cleared by a reload after death.
inline constexpr std::array<SaveKey, 21> kTimerKeys{
    SaveKey{"MissS"},        SaveKey{"MissB"},      SaveKey{"MissE"},        SaveKey{"CritS"},
    SaveKey{"CritB"},        SaveKey{"CritE"},      SaveKey{"DpsS"},         SaveKey{"DpsB"},
    SaveKey{"DpsE"},         SaveKey{"PoisionRel"}, SaveKey{"SkillApathy"},  SaveKey{"ApathyRel"},
    SaveKey{"ArrowsRel"},    SaveKey{"RainRel"},    SaveKey{"SharpRel"},     SaveKey{"DeathRel"},
    SaveKey{"ExcaliburRel"}, SaveKey{"FlashRel"},   SaveKey{"WhiteNovaRel"}, SaveKey{"StarFallRel"},
    SaveKey{"RipRel"}};
} // namespace CombatKeys
