/*
 * Turns the cards' unlock flags into open cards, shortly after the start and again whenever
 * SetLock is called, as Spell::BuySpell does.
 */
#include "magic/MagicLockFunc.hpp"

namespace {

void Open(const std::vector<eng::Ref<Spell>>& column, int open) {
    for (int i = 0; i < open && static_cast<std::size_t>(i) < column.size(); ++i) {
        Spell* card = column[static_cast<std::size_t>(i)].get();
        if (!card) continue;
        if (card->lockPanel) card->lockPanel->SetActive(false);
        if (card->moneyPanel) card->moneyPanel->SetActive(true);
        if (card->costPanel) card->costPanel->SetActive(true);
    }
}

} // namespace

void MagicLockFunc::Start() {
    Invoke([this] { SetLock(); }, 0.1f);
}

// Counts flags, not positions: two unlocked cards give 3, and Open shows the first three. An empty
// column gives 1, which Open bounds by the size.
int MagicLockFunc::OpenCount(const std::vector<eng::Ref<Spell>>& column) {
    int open = 1;
    for (const auto& card : column)
        if (card && card->unlock) ++open;
    return open;
}

void MagicLockFunc::SetLock() {
    Open(firstColumn, OpenCount(firstColumn));
    Open(secondColumn, OpenCount(secondColumn));
}
