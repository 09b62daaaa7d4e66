/*
 * Gives each UI test its own engine and root canvas, and helpers that add placed objects and
 * buttons to the tree. The constructor resets EventSystem first, because its pointer state is
 * reached through static calls and does not belong to the fixture, so a press left over from one
 * test could reach the next.
 */
#pragma once

#include "platform/engine/EngineAll.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TestInput.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh engine with one full-screen canvas; helpers place rectangles by their top-left corner.
class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        eng::EventSystem::Reset();
        canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
    }

    // An object at (x, y) of its parent with size (w, h).
    static eng::GameObject* Box(const std::string& name, eng::GameObject* parent, float x, float y, float w,
                                float h) {
        eng::GameObject* g = eng::GameObject::Create(name, parent);
        g->AddComponent<eng::RectTransform>()->Place({0, 0}, {w, h}, {x, y});
        return g;
    }
    // A Box with an Image, sprite "button", and a Button on the same object. clicks may be null
    // for a button that nobody counts; otherwise the listener keeps the pointer, so the counter
    // must outlive the last click.
    static eng::Button* ButtonBox(const std::string& name, eng::GameObject* parent, float x, float y, float w,
                                  float h, int* clicks) {
        eng::GameObject* g = Box(name, parent, x, y, w, h);
        g->AddComponent<eng::Image>("button");
        auto* b = g->AddComponent<eng::Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // As a member it is built before the constructor body runs, so the engine is there when the
    // canvas is created.
    eng::HeadlessEngine world;
    eng::GameObject* canvas = nullptr;
};
