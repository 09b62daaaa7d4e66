/*
 * Runs one card of the spell book. Start takes the level from the save record; AddFunc shows the
 * card's description and ties the learn button to BuySpell; BuySpell spends skill points, raises
 * and saves the level, and redraws the card. skillPoint is a copy taken in AddFunc, so AddFunc has
 * to run before a purchase. From level 3 the unlock flag lets MagicLockFunc open a further card.
 */
#include "magic/Spell.hpp"

#include "combat/Sfx.hpp"
#include "core/AchievementSignal.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "magic/MagicLockFunc.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Compared with the game object's name, not with nameSpell, so renaming the object changes the
// result.
constexpr std::array<std::string_view, 4> kUltimates{"Skill6", "Spell6", "DeathMark", "DemonicCall"};

const std::string& At(const std::vector<std::string>& list, int i) {
    static const std::string none;
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : none;
}

} // namespace

bool Spell::IsUltimate() const {
    for (std::string_view u : kUltimates)
        if (gameObject()->name == u) return true;
    return false;
}

void Spell::Start() {
    if (iconImage) icon = iconImage->sprite;
    InventorySaver& inv = InventorySaver::Store();
    // A stored level outside the card's range (a hand-edited record) is held to it.
    index = std::clamp(inv.GetInt(SaveKey{nameSpell}, 0), 0, maxLevel());
    lang = inv.GetInt(CoreKeys::Languague, 0);
    ShowTexts();
    if (atMax() && IsUltimate()) lastAchieve = true;
    // MagicLockFunc counts this flag 0.1 s after its own start, so it has to be set here.
    if (index > 2) unlock = true;
}

void Spell::ShowTexts() {
    // index is the level owned and cost[index] the price of the next: with costs 1, 2, 4, a card
    // at level 1 shows 2.
    if (costText)
        costText->text = atMax() ? std::string("max") : MoneySystem::ValueToUI(std::to_string(cost[index]));
    if (levelText) levelText->text = atMax() ? std::string("max") : std::to_string(index);
}

void Spell::ShowDescription() {
    if (titleText) titleText->text = At(title, lang);
    if (descriptText) {
        const std::string& line = locked() && !lockedText.empty() ? lockedText : At(levelLines, index);
        descriptText->text = At(description, lang) + (line.empty() ? "" : "\n\n" + line);
    }
    if (imgBtn) imgBtn->sprite = icon;
}

void Spell::AddFunc() {
    if (btn) {
        // Without this, opening the card twice would add BuySpell twice, and one press could buy
        // two levels.
        btn->onClick.RemoveAllListeners();
        skillPoint = InventorySaver::Store().GetInt(CoreKeys::SkillPoint, 0);
        // A locked card shows what it will do, but cannot be learned until its column opens it.
        const bool affordable =
            !cost.empty() && !locked() && skillPoint >= cost[static_cast<std::size_t>(index)];
        if (affordable) btn->onClick.AddListener(this, &Spell::BuySpell);
        // The learn button looks pressable only when a press would buy a level.
        btn->interactable = affordable && !atMax();
    }
    ShowDescription();
    PlaySfx("Click");
}

void Spell::BuySpell() {
    // The listener stays on the button after a purchase, so the conditions are tested again at
    // each press.
    if (index < maxLevel() && !locked() && skillPoint >= cost[static_cast<std::size_t>(index)]) {
        const int price = cost[static_cast<std::size_t>(index)];
        if (points) {
            points->DecreasePoints(price);
        } else {
            InventorySaver& inv = InventorySaver::Store();
            inv.SetInt(CoreKeys::SkillPoint, inv.GetInt(CoreKeys::SkillPoint, 0) - price);
        }
        // Keeps the copy in step with the points just spent, for the button test below.
        skillPoint -= price;
        ++index;
        if (atMax()) {
            ReachAchievement(white ? 51 : 55);
            const std::string& n = gameObject()->name;
            if (lastAchieve) {
                if (n == "Skill6" || n == "Spell6") ReachAchievement(54);
                if (n == "DeathMark" || n == "DemonicCall") ReachAchievement(58);
            } else if (IsUltimate()) {
                lastAchieve = true;
            }
        }
        // index is already raised, so this is the step from 0 to 1, the first learning.
        if (index == 1) {
            const std::string& n = gameObject()->name;
            if (n == "Skill6") ReachAchievement(52);
            if (n == "Spell6") ReachAchievement(53);
            if (n == "DeathMark") ReachAchievement(56);
            if (n == "DemonicCall") ReachAchievement(57);
        }
        InventorySaver::Store().SetInt(SaveKey{nameSpell}, index);
        if (index > 2) {
            // Set before SetLock, which counts it; the cast gives null for a missing or other
            // component, and the refresh is then skipped.
            unlock = true;
            if (auto* lock = dynamic_cast<MagicLockFunc*>(magicLock.get())) lock->SetLock();
        }
        PlaySfx("MagicUp");
        if (buyEffect) {
            buyEffect->SetActive(true);
            const auto& kids = buyEffect->children();
            if (kids.size() > 2)
                if (auto* img = kids[2]->GetComponent<eng::Image>()) img->sprite = icon;
        }
        ShowTexts();
        ShowDescription();
        // The next level may be out of reach now.
        if (btn) btn->interactable = !atMax() && skillPoint >= cost[static_cast<std::size_t>(index)];
        // Comes last, so listeners find the new level saved and shown.
        bought.Invoke();
        return;
    }
    ShowTexts();
}
