#pragma once
// The real game on the headless engine with its own data folder: scenes are loaded by index, controls
// are tapped through the pointer routing a finger uses, and Open() restarts the game as a player would.

#include "core/InventorySaver.hpp"
#include "platform/engine/Find.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

inline std::filesystem::path FreshDir() {
    auto dir =
        std::filesystem::temp_directory_path() / ("tapforge-scene-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class GameSceneFixture : public ::testing::Test {
  protected:
    GameSceneFixture() : dir_(FreshDir()) { Open(); }
    ~GameSceneFixture() override {
        he_.reset();
        boot_.reset();
        std::filesystem::remove_all(dir_);
        std::filesystem::remove_all(dir_.string() + "-cloud");
    }
    // Starts the game on its data folder, as a player opening it again would.
    void Open() {
        he_.reset();
        boot_.reset();
        boot_ = std::make_unique<GameBoot>(dir_);
        he_ = std::make_unique<eng::HeadlessEngine>();
        const auto content = ContentRegistry::Shipped();
        RegisterGameScenes(he_->scenes(), content);
        BootPersistentObjects(he_->engine(), *content);
    }
    void Load(int scene) {
        he_->scenes().LoadSceneNow(scene);
        he_->RunFor(1.1); // the fade takes the taps until it is done
    }
    void Tap(eng::GameObject* control) {
        ASSERT_TRUE(control && control->activeInHierarchy()) << (control ? control->name : "nothing");
        eng::GameObject* hit = eng::TestInput::Tap(control);
        bool inside = false;
        for (eng::GameObject* g = hit; g; g = g->parent())
            inside = inside || g == control;
        ASSERT_TRUE(inside) << "tap on " << control->name << " reached " << (hit ? hit->name : "nothing");
        he_->Frame();
    }
    // The descendant at a path of names.
    static eng::GameObject* Child(eng::GameObject* obj, const std::string& path) {
        return eng::FindChild(obj, path);
    }
    InventorySaver& inv() { return *InventorySaver::inv; }
    int Place(int p) { return inv().saveData.savedItems[p]; }

    eng::Random rng_{7};
    eng::ScopedDefaultRandom scoped_{rng_};
    std::filesystem::path dir_;
    std::unique_ptr<GameBoot> boot_;
    std::unique_ptr<eng::HeadlessEngine> he_;
};
