#pragma once
// Shows a mark (the underline of a language button) while its language is the stored one.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

class LanguageMark : public eng::Component {
  public:
    int language = 0;
    eng::Ref<eng::GameObject> mark;

    void Start() override { ChangeLang(); }
    // A hidden panel missed the last language change; catch up when it shows again.
    void OnEnable() override { ChangeLang(); }
    void ChangeLang();
};
