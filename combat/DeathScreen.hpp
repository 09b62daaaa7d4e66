#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <vector>

// The death screen of the battle scene.
class DeathScreen : public eng::Component {
  public:
    // Battle interface hidden while the death screen shows.
    std::vector<eng::Ref<eng::GameObject>> close;
    eng::Ref<eng::GameObject> deathScr;

    // Hides the battle interface and opens the death screen.
    void OnDeath() {
        for (auto& obj : close)
            if (obj) obj->SetActive(false);
        if (deathScr) deathScr->SetActive(true);
    }
};
