#pragma once
// Builds what the battle (scene 1) and the boss fight (scene 4) share onto a fight's screen file: the
// single instances, the camera over the field, the tap-damage controller, the scene fade, the money, the
// death screen with its continues, the player and its health bar, the hired helpers with their effects
// and the potions with the saves. Both screen files lay these out under the same node names below their
// canvas. Call everything inside the scene's build scope, in the order the scene wants its objects.

#include "core/StoreAutoSave.hpp"
#include "frontend/ContentRegistry.hpp"
#include "frontend/MenuButton.hpp"
#include "frontend/SceneChanger.hpp"
#include "frontend/Screen.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/CombatHandles.hpp"
#include "scenes/EnemyPrefabs.hpp"

#include <functional>
#include <string>
#include <vector>

class CombatParts {
  public:
    // The single instances a fight relies on (game manager, helper stats, monetization, audio); a
    // surviving one makes these remove themselves.
    static void SingleInstances(const ContentRegistry& content);

    // The camera over the middle of the field and the screen file `screen` under it, whose nodes sit
    // below `canvas`; effects go to its "Effects" layer with the content's particle emitters.
    CombatParts(const ContentRegistry& content, const std::string& screen, const std::string& canvas,
                CombatHandles& handles);

    const Screen& ui() const { return ui_; }
    eng::GameObject* camera() const { return camera_; }
    const BattleLayers& layers() const { return layers_; }
    // Nodes and their components by their path below the canvas.
    eng::GameObject* Node(const std::string& path) const { return ui_.Node(root_ + path); }
    eng::Text* Text(const std::string& path) const { return Get<eng::Text>(path); }
    template <class T> T* Get(const std::string& path) const { return ui_.Get<T>(root_ + path); }

    // The tap area and the tap-damage controller; damage numbers keep below the node `keepBelow`.
    void TapDamage(const std::string& keepBelow);
    // The fade over everything with the scene changer and the home button's menu behind it.
    void SceneFade();
    const eng::Ref<SceneChanger>& sceneChanger() const { return sceneChanger_; }
    const eng::Ref<MenuButton>& menu() const { return menu_; }
    // The gold and diamond counters of the top bar.
    void Money();
    // The death screen and its two continues (the ad's countdown and the diamonds); `close` hides while
    // it shows, and `keepsEnemy` lets a continue go on against the same enemy.
    void Death(std::vector<eng::Ref<eng::GameObject>> close, bool keepsEnemy);
    // The player with its health bar; `more` wires what the scene adds to it.
    void AddPlayer(const std::function<void(Player&)>& more = {});
    // The hired helpers on the field: their strikes and heals, with their particles.
    void Helpers();
    // The save requests, the 30-second save point and the potions and buffs.
    void Saves(const PotionContent& potions);
    const eng::Ref<StoreAutoSave>& autoSave() const { return autoSave_; }

    // Binds the button of `obj` to `fn`, asking for a save after it acted.
    void Bind(const eng::Ref<eng::GameObject>& obj, std::function<void()> fn) const;
    // The death screen's ad, diamond and reload buttons.
    void BindDeath() const;

  private:
    CombatHandles& h_;
    std::string canvas_, root_;
    eng::GameObject* camera_ = nullptr;
    Screen ui_;
    BattleLayers layers_;
    eng::Ref<SceneChanger> sceneChanger_;
    eng::Ref<MenuButton> menu_;
    eng::Ref<StoreAutoSave> autoSave_;
};
