#pragma once
// One pickaxe tier's offer. Pressing it shows the price and arms the buy button when the wallet can
// pay; a purchase raises the owned tier ("PickAxe") by one, which opens more caves.

#include "core/BigAmount.hpp"
#include "core/MoneySystem.hpp"
#include "items/PicAxeManager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <string>

class PicAxeBuy : public eng::Component {
  public:
    static constexpr int kTopTier = 5;
    static constexpr int kTopTierAchievement = 59;

    // Scene configuration.
    int index = 2;              // the tier this offer sells
    std::string upCost = "0";   // price as decimal text
    bool diamonds = false;      // priced in diamonds instead of gold
    std::string coin, coinCash; // currency pictures; only `coin` is shown
    eng::Ref<eng::GameObject> buyButton;
    eng::Ref<eng::Button> btn;
    eng::Ref<eng::Image> img, coinIcon;
    eng::Ref<eng::Text> txt;
    eng::Ref<eng::GameObject> buyEffect; // purchase pop-up; its third child carries the picture
    std::string picture;                 // the offer's own pickaxe picture
    eng::Color pictureTint{1, 1, 1, 1};
    eng::Ref<PicAxeManager> manager; // the scene's; found by type if unset

    // Working state.
    BigAmount cost;
    int count = 1; // the owned tier as last read
    eng::Ref<MoneySystem> ms;

    void Start() override;
    void OnClicked();
    void BuyPic();

  private:
    bool CanPay();
    void ShowPicture(eng::Image* image) const;
};
