#pragma once
// One backup in the browser: its date and summary, and its restore control, which asks first through
// the browser's shared question (its two answers are bound to this panel while it asks).

#include "core/SaveDataViewContainer.hpp"
#include "frontend/SceneChanger.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <string>

class DataViewPanel : public eng::Component {
  public:
    eng::Ref<eng::Text> topTitle, keys, diamonds, gold, level, magic;
    eng::Ref<eng::Button> yesButton, noButton;
    eng::Ref<eng::Component> dataLogViewer; // the browser (a DataLogViewer) that holds this panel
    eng::Ref<SceneChanger> sceneChanger;
    std::string dateTime;

    // What the panel shows when its backup cannot be read: the summary's place and the restore control
    // give way to this note.
    eng::Ref<eng::GameObject> summary, restore, unreadable;
    eng::Ref<eng::GameObject> question; // the shared question, shown while this panel asks

    void SetData(const SaveDataViewContainer& view);
    // The restore control.
    void ClickOnButton();
    void DoYes();
    void DoNot();

  private:
    void Detach();
};
