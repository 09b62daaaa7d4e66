#pragma once
// One chest offer of the chest screen, paid in keys (item 179). Pressing the offer fills the shared
// offer panel (picture, description, price) and arms its buy button when the keys cover the price.
// An offer closes ("max", "abs") while the chests held reach `maxItems`. A purchase counter
// (WhaitUntilBuy) on the same object counts every purchase.

#include "core/KeyShower.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <climits>
#include <string>

class BuyChest : public eng::Component {
  public:
    // Scene configuration.
    int id = 0;   // the chest sold
    int cost = 1; // in keys
    int maxItems = INT_MAX;
    eng::Ref<eng::Text> countText; // this offer's count of chests held
    // The shared offer panel.
    eng::Ref<eng::Text> descriptionText, costText;
    eng::Ref<eng::Image> buyIcon, itemIcon;
    eng::Ref<eng::Button> btn;
    std::string keySpr = "key";
    eng::Ref<eng::Image> ownPicture;     // the offer's own picture; the image on its object if unset
    eng::Ref<eng::GameObject> buyEffect; // purchase pop-up; its third child carries the picture
    eng::Ref<eng::GameObject> noSlotsExeption;

    // Working state.
    eng::Ref<KeyShower> ks;
    int lengIndex = 0;

    void Start() override;
    void AddFunc();
    void BuyItem();

    bool AtLimit() const;

  private:
    void Refresh();
    void ShowPicture(eng::Image* image) const;
};
