/*
 * Builds the row and walks its children once, wiring the places to show, hiding those to leave out
 * and laying the row out last, when it is settled which are visible.
 */
#include "scenes/PlaceBar.hpp"

#include "combat/Sfx.hpp"
#include "frontend/SceneLink.hpp"
#include "frontend/ScreenRow.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/UiKit.hpp"

std::vector<PlaceButton> BuildPlaceBar(eng::GameObject* parent, const eng::Ref<SceneChanger>& sc, int here) {
    eng::GameObject* row = UiKit::Pieces("places")->Build("Places", parent);
    std::vector<PlaceButton> out;
    const eng::SceneManager& scenes = eng::SceneManager::Get();
    for (std::size_t i = 0; i < row->childCount(); ++i) {
        eng::GameObject* place = row->GetChild(i);
        const auto* link = place->GetComponent<SceneLink>();
        auto* button = place->GetComponent<eng::Button>();
        // Without both components a child is no place: it stays as built and is not returned.
        if (!link || !button) continue;
        const int scene = link->scene;
        if (scene == here || !scenes.HasScene(scene)) {
            // Hidden, not removed, so the indexes of the walk stay valid.
            place->SetActive(false);
            continue;
        }
        button->onClick.AddListener([sc, scene] {
            PlaySfx("Click");
            if (sc) sc->FadeTo(scene);
        });
        out.push_back({scene, place});
    }
    // The row closes up over the places left out.
    ArrangeRow(row);
    return out;
}
