#pragma once
// Save-record keys the spell book and the combat spells read. The passive spells
// that combat reads ("Spell1", "Skill6", "DemonicCall", ...) live in combat/CombatKeys.hpp; a card's own
// key comes from the spell content and is written SaveKey{text} where it is used.

#include "core/SaveKey.hpp"

namespace MagicKeys {
// Levels of the combat spells.
inline constexpr SaveKey Skill5{"Skill5"}; // star fall
inline constexpr SaveKey LaceratedWounds{"LaceratedWounds"};
inline constexpr SaveKey BloodyDownpour{"BloodyDownpour"};
inline constexpr SaveKey PoisonSplash{"PoisonSplash"};
inline constexpr SaveKey PhantomArrows{"PhantomArrows"};
inline constexpr SaveKey DeathMark{"DeathMark"};

// Rebirth bonus: percent added to every damaging spell.
inline constexpr SaveKey RebithSix{"RebithSix"};
// The scene the spell book's button opens; never written, 10 when missing.
inline constexpr SaveKey MagicScene{"MagicScene"};
} // namespace MagicKeys
