#pragma once
// The real game on the headless engine with its own data folder: scenes are loaded by index, controls
// are tapped through the pointer routing a finger uses, and Open() restarts the game as a player would.

#include "combat/CheckForRest.hpp"
#include "combat/EnemyDefault.hpp"
#include "combat/Player.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/DialogueManager.hpp"
#include "magic/Spell.hpp"
#include "platform/engine/Find.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

// An empty data folder of its own, "tapforge-NAME-..." in the temporary folder, with no cloud copy beside it.
inline std::filesystem::path FreshDir(const std::string& name = "scene") {
    auto dir = std::filesystem::temp_directory_path() /
               ("tapforge-" + name + "-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(dir.string() + "-cloud");
    std::filesystem::create_directories(dir);
    return dir;
}

// The flags the fight keeps for the whole process, back at their values of a fresh start, so that no test
// begins in the state an earlier one left.
inline void ResetProcessState() {
    Player::gameStops = false;
    EnemyDefault::burd = false;
    CheckForRest::mobsCount = 0;
    CheckForRest::rest = false;
    DialogueManager::canAttack = true;
    Spell::lastAchieve = false;
}

// A finger on the control, then one frame: the control must be on screen, and it (or a part of it) must
// be what takes the tap, not something covering it.
inline void TapLikeAFinger(eng::HeadlessEngine& he, eng::GameObject* control) {
    ASSERT_TRUE(control && control->activeInHierarchy()) << (control ? control->name : "nothing");
    eng::GameObject* hit = eng::TestInput::Tap(control);
    ASSERT_NE(hit, nullptr) << "tap on " << control->name << " reached nothing";
    bool inside = false;
    for (eng::GameObject* g = hit; g; g = g->parent())
        inside = inside || g == control;
    ASSERT_TRUE(inside) << "tap on " << control->name << " reached " << hit->name;
    he.Frame();
}

class GameSceneFixture : public ::testing::Test {
  protected:
    GameSceneFixture() : GameSceneFixture(7) {}
    // `seed` drives the game's random draws; with `localNow` the engine's clock starts there at every Open().
    explicit GameSceneFixture(std::uint64_t seed, std::optional<eng::DateTime> localNow = std::nullopt)
        : rng_(seed), dir_(FreshDir()), localNow_(localNow) {
        ResetProcessState();
        Open();
    }
    ~GameSceneFixture() override {
        he_.reset();
        boot_.reset();
        ResetProcessState();
        std::filesystem::remove_all(dir_);
        std::filesystem::remove_all(dir_.string() + "-cloud");
    }
    // Starts the game on its data folder, as a player opening it again would.
    void Open() {
        he_.reset();
        boot_.reset();
        boot_ = std::make_unique<GameBoot>(dir_);
        he_ = localNow_ ? std::make_unique<eng::HeadlessEngine>(*localNow_)
                        : std::make_unique<eng::HeadlessEngine>();
        const auto content = ContentRegistry::Shipped();
        RegisterGameScenes(he_->scenes(), content);
        BootPersistentObjects(he_->engine(), *content);
    }
    void Load(int scene) {
        he_->scenes().LoadSceneNow(scene);
        he_->RunFor(1.1); // the fade takes the taps until it is done
    }
    void Tap(eng::GameObject* control) { TapLikeAFinger(*he_, control); }
    void Tap(const eng::Ref<eng::GameObject>& control) { Tap(control.get()); }
    void Tap(eng::Component* c) { Tap(c->gameObject()); }
    // The descendant at a path of names.
    static eng::GameObject* Child(eng::GameObject* obj, const std::string& path) {
        return eng::FindChild(obj, path);
    }
    InventorySaver& inv() { return *InventorySaver::inv; }
    int Place(int p) { return inv().saveData.savedItems[p]; }

    eng::Random rng_;
    eng::ScopedDefaultRandom scoped_{rng_};
    std::filesystem::path dir_;
    std::optional<eng::DateTime> localNow_;
    std::unique_ptr<GameBoot> boot_;
    std::unique_ptr<eng::HeadlessEngine> he_;
};
