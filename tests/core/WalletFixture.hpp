/*
 * Builds in its constructor the smallest scene the wallet tests need: the store first, then the
 * table, the two texts and last the wallet, which receives its texts through AddComponentWith.
 * Tests derive from WalletTest and read stored values back through Stored().
 */
#pragma once
// A battle scene with only the save store, the wallet (tag "MS") with its two counters, a balance
// table and the ad gateway, on the headless engine.

#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/Text.hpp"
#include "tests/core/FakeAdGateway.hpp"

#include <gtest/gtest.h>

class WalletTest : public ::testing::Test {
  protected:
    WalletTest() {
        eng::GameObject::Create("Store")->AddComponent<InventorySaver>();
        eng::GameObject* table = eng::GameObject::Create("GM");
        table->tag = "GM";
        gm = table->AddComponent<GameManager>();
        // Indexes 0 to 1001 all hold 7, so an expected amount does not depend on the level.
        gm->mobGoldForLevel.assign(1002, BigAmount(7));
        eng::GameObject* w = eng::GameObject::Create("Wallet");
        w->tag = "MS";
        moneyText = eng::GameObject::Create("MoneyText")->AddComponent<eng::Text>();
        diamondsText = eng::GameObject::Create("DiamondsText")->AddComponent<eng::Text>();
        wallet = w->AddComponentWith<MoneySystem>([&](MoneySystem& m) {
            m.moneyText = moneyText;
            m.diamondsText = diamondsText;
        });
    }

    InventorySaver& inv() { return *InventorySaver::inv; }
    std::string Stored(const char* key) { return inv().GetString(SaveKey{key}, "<none>"); }

    // Declared first, so the engine exists before the constructor body creates objects and
    // outlives the gateway.
    eng::HeadlessEngine he;
    FakeAdGateway gateway;
    GameManager* gm = nullptr;
    MoneySystem* wallet = nullptr;
    eng::Text* moneyText = nullptr;
    eng::Text* diamondsText = nullptr;
};
