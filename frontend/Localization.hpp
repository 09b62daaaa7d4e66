#pragma once
// A localized caption: one text per language, picked by the stored language index "Languague"
// (0 Russian, 1 English, 2 Ukrainian, 3 Hindi).

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <string>
#include <string_view>

class Localization : public eng::Component {
  public:
    static constexpr int kLanguages = 4;

    int index = 0; // the language last applied
    eng::Ref<eng::Text> text;
    std::array<std::string, kLanguages> localization;

    void Start() override;
    // A hidden panel missed the last language change; catch up when it shows again.
    void OnEnable() override {
        if (started_) ChangeLang();
    }
    // Shows the caption of the stored language.
    void ChangeLang();

    // The language index for a system language code: "ru" 0, "uk" 2, "hi" 3, anything else 1.
    static int IndexForCode(std::string_view code);
    // The stored language; a record without one gets the index of "ru" stored. An index outside
    // 0..3 (a damaged record) reads as 0.
    static int CurrentLanguage();

  private:
    bool started_ = false;
};
