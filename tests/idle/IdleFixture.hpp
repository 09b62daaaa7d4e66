#pragma once
// A bare idle screen on the headless engine: the save store over an in-memory preference store, a
// catalogue, the wallet, the balance table, the process-wide
// cave countdown and play-time counter, a recording audio manager and an ad gateway that
// grants at once. Reopen() plays a quit and a later start: what reached the preference store comes back.

#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "idle/CaveTimer.hpp"
#include "idle/TimeCountDown.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/combat/SoundLog.hpp"
#include "tests/core/FakeAdGateway.hpp"

#include <memory>
#include <string>
#include <vector>

class IdleFixture {
  public:
    static eng::DateTime Local(int y, int mo, int d, int h, int mi = 0, int s = 0) {
        return eng::DateTime::FromParts(y, mo, d, h, mi, s, eng::DateTimeKind::Local);
    }

    explicit IdleFixture(eng::DateTime now = Local(2025, 6, 1, 12, 0)) { Open(now); }

    // The game is closed (pause and quit save the record) and started again at `later`; a killed game
    // (quit false) keeps only what the last save point stored.
    void Reopen(eng::DateTime later, bool quit = true) {
        if (quit) {
            he->engine().SendApplicationPause(true);
            he->engine().SendApplicationQuit();
        }
        he.reset();
        Open(later);
    }

    static std::vector<InventoryItem> Catalogue() {
        std::vector<InventoryItem> items(ItemIds::Count);
        for (std::size_t i = 1; i < items.size(); ++i) {
            items[i].icon = "icon-" + std::to_string(i);
            items[i].Names = {"ру", "Item " + std::to_string(i), "ук", "हि"};
        }
        return items;
    }

    template <class T> static T* Add(eng::GameObject* obj) {
        if (!obj->GetComponent<eng::RectTransform>()) obj->AddComponent<eng::RectTransform>();
        return obj->AddComponent<T>();
    }

    InventorySaver& inv() { return *InventorySaver::inv; }

    eng::MemoryPrefs prefs;
    std::unique_ptr<eng::HeadlessEngine> he;
    MoneySystem* wallet = nullptr;
    GameManager* table = nullptr;
    SoundLog sounds;
    FakeAdGateway ads;

  private:
    void Open(eng::DateTime now) {
        he = std::make_unique<eng::HeadlessEngine>(now);
        eng::Engine::BuildScope scope(he->engine());
        auto* store = eng::GameObject::Create("Store")->AddComponent<InventorySaver>(
            SaveStoreServices{&prefs, nullptr, {}});
        store->allItems = Catalogue(); // before the store wakes at the end of the build
        eng::GameObject* ms = eng::GameObject::Create("MS");
        ms->tag = "MS";
        wallet = ms->AddComponent<MoneySystem>();
        eng::GameObject* gm = eng::GameObject::Create("GM");
        gm->tag = "GM";
        table = gm->AddComponent<GameManager>();
        eng::GameObject::Create("CaveTimer")->AddComponent<CaveTimer>();
        eng::GameObject::Create("TimeCountDown")->AddComponent<TimeCountDown>();
    }
};
