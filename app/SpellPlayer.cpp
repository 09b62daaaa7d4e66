/*
 * Picks and taps the spell controls for an autoplayer, taking spell levels, points and prices from
 * the stored record and the spell pages rather than from a plan of its own. In battle, Ready finds
 * a button for Cast to tap, and Visit sets off for the spell book when some level can be bought.
 * Act then runs outside the battle, making at most one tap a call, with visit_ pacing the steps
 * and ending the trip.
 */
#include "app/SpellPlayer.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/SceneChanger.hpp"
#include "magic/SpellContent.hpp"
#include "platform/engine/Find.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/SpellBookScene.hpp"

#include <array>

namespace {

// The learning order: the spells that hit, then the ones that keep the player alive, then the rest.
constexpr std::array<const char*, 24> kOrder{
    "Skill5",       "PhantomArrows", "Spell1", "LaceratedWounds", "Spell4",
    "PoisonSplash", "Excalibur",     "Spell3", "Weakness",        "BloodyDownpour",
    "Spell2",       "BloodLust",     "Flash",  "Blindness",       "Necromancy",
    "DeathMark",    "Apathy",        "Beyond", "Spell6",          "Skill6",
    "WhiteNova",    "Rip",           "Spell5", "DemonicCall"};

bool Shown(const eng::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

bool Pressable(const eng::GameObject* obj) {
    const auto* b = obj ? obj->GetComponent<eng::Button>() : nullptr;
    return Shown(obj) && b && b->interactable;
}

// Where a card lies: its page, and whether it is open by the column rule for the stored levels.
struct Place {
    // Stays -1, with card null, when no page holds the name; callers test card before using page
    // as an index.
    int page = -1;
    bool open = false;
    const SpellCardDef* card = nullptr;
};

Place Find(const SpellContent& spells, const std::string& name) {
    const InventorySaver& inv = InventorySaver::Store();
    const auto& pages = spells.pages;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const auto& column : pages[p].columns) {
            // The first card of a column is always open, and each earlier card above level 2 opens
            // one more. With stored levels 3, 2, 0 the second card is open (1 < 2) but the third
            // is not (2 < 2).
            int open = 1;
            for (std::size_t i = 0; i < column.size(); ++i) {
                const SpellCardDef& c = column[i];
                if (c.card == name) return {static_cast<int>(p), static_cast<int>(i) < open, &c};
                if (inv.GetInt(SaveKey{c.key}, 0) > 2) ++open;
            }
        }
    return {};
}

} // namespace

eng::GameObject* SpellPlayer::Ready(const BattleScene& b) {
    if (!eng::FindWithTag("Enemy")) return nullptr;
    for (const SpellButton& s : b.spells.buttons)
        if (Pressable(s.slot.get())) return s.slot.get();
    return nullptr;
}

void SpellPlayer::Cast(eng::GameObject* button) {
    eng::TestInput::Tap(button);
    ++casts_;
}

// A card too dear for the points is passed over, so a cheaper one later in the order can come
// first. The result is also empty without content, which is why Act can dereference content once
// it has a card.
std::string SpellPlayer::NextCard(int points) const {
    if (!content) return {};
    const InventorySaver& inv = InventorySaver::Store();
    for (const char* name : kOrder) {
        const Place at = Find(*content, name);
        if (!at.card || !at.open) continue;
        const int level = inv.GetInt(SaveKey{at.card->key}, 0);
        if (level < at.card->maxLevel() && at.card->cost[static_cast<std::size_t>(level)] <= points)
            return name;
    }
    return {};
}

bool SpellPlayer::Visit(BattleScene& b, double clock) {
    if (!visit_.Due(clock)) return false;
    visit_.Take(clock);
    if (NextCard(InventorySaver::Store().GetInt(CoreKeys::SkillPoint, 0)).empty()) return false;
    for (const PlaceButton& p : b.places)
        if (p.scene == SpellBookScene::kIndex && Shown(p.button.get())) {
            visit_.SetOff(clock);
            eng::TestInput::Tap(p.button.get());
            return true;
        }
    // The moment was taken before this search, so a missing button also puts the next look off by
    // a whole interval.
    return false;
}

// While a visit waits for its next step this returns true without tapping; false means no visit is
// under way any more.
bool SpellPlayer::Act(double clock) {
    if (!visit_.Step(clock)) return visit_.away();
    SpellBookScene* book = SpellBookScene::Find();
    if (!book) return visit_.OnTheWay(); // still fading over
    visit_.Arrive();
    const std::string next = NextCard(InventorySaver::Store().GetInt(CoreKeys::SkillPoint, 0));
    Spell* card = next.empty() ? nullptr : book->Card(next);
    if (!card) {
        visit_.End(); // the caller takes the player back to battle
        return false;
    }
    // Turn to its page, choose it, learn it: one tap a step.
    const Place at = Find(*content, next);
    if (!Shown(card->gameObject())) {
        eng::TestInput::Tap(book->tabs[static_cast<std::size_t>(at.page)].get());
        return true;
    }
    if (book->chosen.get() != card || !Pressable(book->learnButton.get())) {
        // The column rule calls the card open, yet the card itself is still locked, so tapping it
        // again would only repeat until the visit timed out.
        if (book->chosen.get() == card && card->locked()) {
            visit_.End(); // opening the page takes a moment; try on the next visit
            return false;
        }
        eng::TestInput::Tap(card->gameObject());
        return true;
    }
    const int before = card->index;
    eng::TestInput::Tap(book->learnButton.get());
    // Counts a level only if the tap raised the card's index.
    if (card->index > before) ++levels_;
    return true;
}
