#pragma once
// One chest kind on the chest screen: its weighted list of possible items, the count held, and the
// reveal of the item won. The gear chest (ChestArmor) or universal chest (ChestUniversal) on the same
// object adjusts the weights to the player's level and registers its opening as `myDelegate`.

#include "platform/engine/Callback.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

class SlotsManager;
class AchieveOpenChest;

// One possible result: a catalogue id and its weight (0: never drawn).
struct ChestItem {
    int itemId = 0;
    int chance = 0;
};

class ChestRandom : public eng::Component {
  public:
    // Scene configuration.
    int chestId = 0; // 157 to 165
    bool suit = false;
    std::vector<ChestItem> items;
    std::string top, bot;                // pictures of the opened chest's lid and base
    eng::Ref<eng::Image> topImg, botImg; // where they go
    eng::Ref<eng::Text> count;           // chests of this kind held
    eng::Ref<eng::GameObject> effect;    // the reveal, shown after each opening
    eng::Ref<eng::Image> iconWin;        // the item won
    eng::Ref<eng::Text> textWin;
    eng::Callback myDelegate; // the opening routine

    // Opens one chest of this kind; bound to the chest's button.
    void UseButton();
    // Rewrites `count` from the save record.
    void SetCount();

    // The index of the item drawn by r in [0, maxValue): the first item whose running range
    // [s, s + chance) holds r; -1 when none does (an all-zero list, or r outside the sum).
    static int Pick(const std::vector<ChestItem>& items, int r);
    static int SumOfWeights(const std::vector<ChestItem>& items);

    // The opening both chests share: draws from `items` over `maxValue`, pays the item and counts the
    // opening. A full inventory with more than one chest held shows `noSlots` and uses nothing up.
    // Returns the id won, or 0 when nothing was opened.
    int Open(int maxValue, SlotsManager* sm, eng::GameObject* noSlots, AchieveOpenChest* achive);

    // The id of the last item won, 0 before the first opening.
    int lastWon() const { return lastWon_; }

  private:
    void ShowWin(int id);
    int lastWon_ = 0;
};
