/*
 * Tries each way of going back in turn and stops at the first that applies. Where a MenuManager
 * exists its answer is final, so the scene index is not looked at.
 */
#include "frontend/BackKey.hpp"

#include "frontend/ClosesOnBack.hpp"
#include "frontend/MenuManager.hpp"
#include "frontend/SceneChanger.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneManager.hpp"

bool BackKey::Press() {
    if (ClosesOnBack::CloseTop()) return true;
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) return false;
    if (MenuManager* menu = engine->FindObjectOfType<MenuManager>()) return menu->Back();
    if (engine->scenes().ActiveSceneIndex() == 0) return false;
    if (SceneChanger* fader = engine->FindObjectOfType<SceneChanger>()) {
        fader->FadeTo(0);
        return true;
    }
    engine->scenes().LoadScene(0);
    return true;
}
