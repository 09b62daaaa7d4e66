#pragma once
// Shows or hides a set of objects together; optionally hides them when its scene starts, so panels can
// be laid out visible and still start closed.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <vector>

class HideAll : public eng::Component {
  public:
    bool hideOnStart = false;
    std::vector<eng::Ref<eng::GameObject>> close;

    void Start() override;
    void Show();
    void Hide();

  private:
    void SetAll(bool active);
};
