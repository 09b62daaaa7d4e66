#include "frontend/DataViewPanel.hpp"

#include "core/InventorySaver.hpp"
#include "frontend/DataLogViewer.hpp"

void DataViewPanel::SetData(const SaveDataViewContainer& view) {
    gameObject()->SetActive(true);
    dateTime = view.dateTime;
    if (topTitle) topTitle->text = view.dateTime;
    if (keys) keys->text = view.keys;
    if (diamonds) diamonds->text = view.diamonds;
    if (gold) gold->text = view.gold;
    if (level) level->text = view.level;
    if (magic) magic->text = view.magicPoints;
    if (summary) summary->SetActive(view.readable);
    if (restore) restore->SetActive(view.readable);
    if (unreadable) unreadable->SetActive(!view.readable);
}

void DataViewPanel::ClickOnButton() {
    // One question serves every panel; it covers the browser, so only one panel asks at a time. A second
    // press of the same control binds the answers once.
    Detach();
    if (yesButton) yesButton->onClick.AddListener(this, &DataViewPanel::DoYes);
    if (noButton) noButton->onClick.AddListener(this, &DataViewPanel::DoNot);
    if (question) question->SetActive(true);
}

void DataViewPanel::DoYes() {
    Detach();
    if (!InventorySaver::Store().SetBackUp(dateTime)) return;
    if (auto* viewer = dynamic_cast<DataLogViewer*>(dataLogViewer.get())) viewer->LoadCurrentData();
    // The menu starts again over the restored record, every component reading it anew.
    if (sceneChanger) sceneChanger->FadeTo(0);
}

void DataViewPanel::DoNot() {
    Detach();
}

void DataViewPanel::Detach() {
    if (yesButton) yesButton->onClick.RemoveListener(this, &DataViewPanel::DoYes);
    if (noButton) noButton->onClick.RemoveListener(this, &DataViewPanel::DoNot);
    if (question) question->SetActive(false);
}
