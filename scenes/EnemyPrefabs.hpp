#pragma once
// Templates of the battle scene's enemies and of the small pieces a fight spawns (damage numbers, gold
// text, ore icon, strike and hit effects), built from the authored content.
//
// Placement: the battle field and the number layer are UI objects whose pivot is their top-left
// corner, and every enemy-side object anchors its children at its own pivot, so an object's world
// position and its place on the canvas move together (Instantiate at a position, floating numbers).

#include "combat/EnemyContent.hpp"
#include "combat/EnemyOnLevel.hpp"
#include "magic/ParticleContent.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/UiGeometry.hpp"
#include "world/MapContent.hpp"

#include <string>

// Where spawned pieces go when their spawner gives no parent.
struct BattleLayers {
    eng::Ref<eng::GameObject> effects;          // strike, block and critical effects
    const ParticleContent* particles = nullptr; // the emitters effects may carry; none when unset
};

namespace battle {

// Standard size of an enemy picture on the canvas (scaled by the enemy's own scale).
inline constexpr float kEnemySize = 520.0f;
// Height of the text anchor above the enemy's centre.
inline constexpr float kTextAnchorRise = 300.0f;

eng::Color ToColor(const ContentColor& c);

// An ordinary, epic or passive enemy: tag "Enemy", the common record, the ordinary behaviour with the
// enemy's multipliers and strike timing, an animator on its clip set, its picture and health bar.
eng::Prefab EnemyPrefab(const EnemyDef& def, const BattleLayers& layers);

// The boss's figure under `parent` (its picture, glow and text anchor; its health shows in the top bar,
// not under it), named "Boss" and tagged "Enemy", centred at `at` on the parent.
eng::GameObject* BossFigure(const BossDef& def, eng::GameObject* parent, eng::Vec2 at);

// The spawner's table entry of one map (enemy ids looked up in `content`; unknown ids are skipped).
EnemyOnLevel MapEntry(const EnemyContent& enemies, const MapDef& map, const BattleLayers& layers);
// Templates of every passive enemy.
std::vector<eng::Prefab> PassiveEnemies(const EnemyContent& enemies, const MapContent& maps,
                                        const BattleLayers& layers);

// A floating damage number that removes itself at the end of its clip.
eng::Prefab DamageNumberPrefab(bool critical);
// The gold paid by a kill, floating like a damage number.
eng::Prefab GoldTextPrefab();
// The ore icon of a drop.
eng::Prefab OrePrefab();
// A short-lived icon effect (a strike, a block, a critical hit): the piece `node` of the pieces file,
// named `name`, with `icon` instead of its own when one is given, removed after `seconds`. With
// `particles`, the id of an emitter of the layers' particle content, it also throws that emitter's
// particles from the moment it appears.
eng::Prefab EffectPrefab(std::string node, std::string name, std::string icon, float seconds,
                         const BattleLayers& layers, const std::string& particles = "");
// Adds a particle system playing `id` of the layers' particle content to `obj`; nullptr when there is
// no such emitter.
eng::ParticleSystem* AddParticles(eng::GameObject* obj, const std::string& id, const BattleLayers& layers);

} // namespace battle
