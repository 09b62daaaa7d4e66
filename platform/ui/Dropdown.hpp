#pragma once

#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

namespace eng {

// A list of options with one selected. Tapping it opens the list over everything else; tapping an
// option selects it, tapping outside closes the list. The selected index always stays within the options.
class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    struct OptionData {
        std::string text;
        std::string image; // sprite name, optional
    };

    std::vector<OptionData> options;
    Ref<Text> captionText; // shows the selected option's text
    Event<int> onValueChanged;
    // Look of the opened list.
    Color listColor{0.15f, 0.15f, 0.18f, 1.0f};
    Color optionTextColor = Color::White();
    int optionFontSize = 40;

    int value() const { return value_; }
    // Clamped to [0, options - 1] (0 without options); notifies only on change.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Rewrites the caption after options were edited in place.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The opened list's option objects (for tests and tools); empty while closed.
    std::vector<GameObject*> OptionObjects() const;

    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

  private:
    int Clamp(int v) const;
    void Set(int v, bool notify);

    int value_ = 0;
    Ref<GameObject> list_;
    std::vector<Ref<GameObject>> optionObjects_;
};

} // namespace eng
