#pragma once
// A battle of one target for the spells: the tap-damage controller with a fixed tap damage, a target
// that records every hit with the game time it landed at, and the spells added on their own objects.

#include "tests/combat/CombatScene.hpp"

#include "combat/DamageText.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Time.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class SpellTest : public ::testing::Test, public CombatScene {
  protected:
    struct Landed {
        double at;
        BigAmount amount;
    };

    SpellTest() {
        em_ = AddEnemyManager();
        Frame(); // the controller starts and computes its damage
        SetTapDamage(1000);
    }

    void SetTapDamage(long long d) { em_->damage = BigAmount(d); }

    // A target tagged "Enemy" that records its hits.
    Enemy* Target(std::vector<Landed>* log = nullptr) {
        Enemy* e = AddTarget();
        auto* hits = log ? log : &hits_;
        e->wasDamaged = [hits](const BigAmount& d) { hits->push_back({eng::Time::time(), d}); };
        return e;
    }

    // The damage number prefab the spells spawn; every number shown is kept in shown_.
    eng::Prefab Numbers() {
        return eng::Prefab{"Number", [this](eng::GameObject* parent) {
                               eng::GameObject* obj = eng::GameObject::Create("Number", parent);
                               obj->AddComponent<DamageText>();
                               numbers_.push_back(obj);
                               return obj;
                           }};
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (auto& n : numbers_)
            if (n) out.push_back(n->GetComponent<DamageText>()->text);
        return out;
    }

    // A spell on its own button object, started (it reads its level from the store when it starts).
    template <class S> S* AddSpell(const std::function<void(S&)>& configure = {}) {
        eng::GameObject* obj = eng::GameObject::Create("Spell");
        S* s = obj->AddComponentWith<S>([&](S& c) {
            if constexpr (requires { c.damageText; }) c.damageText = Numbers();
            if (configure) configure(c);
        });
        Frame();
        return s;
    }

    EnemyManager* em_ = nullptr;
    std::vector<Landed> hits_;
    std::vector<eng::Ref<eng::GameObject>> numbers_;
};
