#pragma once
// A localized picture: one sprite per language, picked by the stored language index.

#include "frontend/Localization.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"

#include <array>
#include <string>

class LanguagueImage : public eng::Component {
  public:
    int index = 0;
    eng::Ref<eng::Image> image;
    std::array<std::string, Localization::kLanguages> localization; // sprite names

    void Start() override;
    // A hidden panel missed the last language change; catch up when it shows again.
    void OnEnable() override {
        if (started_) ChangeLang();
    }
    void ChangeLang();

  private:
    bool started_ = false;
};
