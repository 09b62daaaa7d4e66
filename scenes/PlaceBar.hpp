#pragma once
// The row of places a player goes to (assets/ui/places.json), built into a screen: one button per place
// whose scene the game has, each fading to its scene. The battle shows it over the health bar, the menu
// in its play tab.

#include "frontend/SceneChanger.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <vector>

struct PlaceButton {
    int scene = 0;
    eng::Ref<eng::GameObject> button;
};

// Builds the row under `parent`, leaving out places whose scene is not registered and the scene `here`
// the row is shown in. A tap plays the click and fades to the place's scene through `sc`.
std::vector<PlaceButton> BuildPlaceBar(eng::GameObject* parent, const eng::Ref<SceneChanger>& sc, int here);
