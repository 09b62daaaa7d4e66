#pragma once
// The spells on the battle screen: one button per battle spell, the white ones in the column left of the
// enemy and the dark ones right of it, learned spells first. Each button casts its spell and starts its
// cooldown, whose shade shrinks over the icon. The demonic call is no button: the spawner brings it.

#include "combat/EnemySpawner.hpp"
#include "combat/Player.hpp"
#include "frontend/SceneChanger.hpp"
#include "frontend/Screen.hpp"
#include "magic/SpellContent.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "scenes/EnemyPrefabs.hpp"
#include "scenes/PlaceBar.hpp"
#include "timers/Timer.hpp"

#include <functional>
#include <string>
#include <vector>

struct SpellButton {
    std::string id; // the spell's id in the content ("rain", "excalibur", ...)
    CastSpellDef::Kind kind;
    eng::Ref<eng::GameObject> slot; // the button
    eng::Ref<Timer> timer;
    eng::Ref<eng::Component> spell; // the component that casts
};

struct SpellBar {
    std::vector<SpellButton> buttons;

    const SpellButton* Find(const std::string& id) const;

    // Wires the columns "SpellsLeft" and "SpellsRight" under `canvasPath` of `ui` and gives the spawner
    // its demonic call, on the spells of `content` (call inside the scene's build scope).
    static SpellBar Build(const Screen& ui, const std::string& canvasPath, const BattleLayers& layers,
                          EnemySpawner* spawner, const SpellContent& content);
    // Gives the revival's ward its player and the mark it shows over the health bar while it runs.
    void BindWard(const eng::Ref<Player>& player, eng::GameObject* mark) const;
    // The place of the spell book opens it through its own button component, which saves first.
    static void BindBook(const std::vector<PlaceButton>& places, const eng::Ref<SceneChanger>& sc);
};
