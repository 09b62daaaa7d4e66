#include "items/ItemView.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/GameObject.hpp"

const InventoryItem* ItemView::Definition(int id) {
    const InventorySaver& inv = InventorySaver::Store();
    if (id < 0 || static_cast<std::size_t>(id) >= inv.allItems.size()) return nullptr;
    return &inv.allItems[static_cast<std::size_t>(id)];
}

int ItemView::IdOf(const InventoryItem* item) {
    const InventorySaver& inv = InventorySaver::Store();
    if (!item || inv.allItems.empty()) return 0;
    const InventoryItem* first = inv.allItems.data();
    if (item < first || item >= first + inv.allItems.size()) return 0;
    return static_cast<int>(item - first);
}

int ItemView::Language() {
    const int lang = InventorySaver::Store().GetInt(CoreKeys::Languague, 0);
    return lang >= 0 && lang < 4 ? lang : 0;
}

namespace {
std::string At(const std::vector<std::string>& texts, int lang) {
    // A short list (a definition with the three default descriptions) shows its first entry rather
    // than nothing.
    if (static_cast<std::size_t>(lang) < texts.size()) return texts[static_cast<std::size_t>(lang)];
    return texts.empty() ? std::string() : texts.front();
}
} // namespace

std::string ItemView::Name(const InventoryItem& item) {
    return At(item.Names, Language());
}

std::string ItemView::Description(const InventoryItem& item) {
    return At(item.Description, Language());
}

std::string ItemView::Price(const std::string& pay) {
    return MoneySystem::ValueToUI(BigAmount::Parse(pay).ToString());
}

std::array<std::optional<std::string>, ItemView::kStatLines> ItemView::StatLines(const ItemStats& s) {
    auto amount = [](const std::string& text) -> std::optional<std::string> {
        if (text == "0") return std::nullopt;
        // Text that is no number is still shown as written.
        const auto parsed = BigAmount::TryParse(text);
        return parsed ? MoneySystem::ValueToUI(parsed->ToString()) : text;
    };
    auto percent = [](int v) -> std::optional<std::string> {
        if (v == 0) return std::nullopt;
        return std::to_string(v) + "%";
    };
    return {amount(s.health), amount(s.damage), percent(s.accur), percent(s.critMult), amount(s.defence)};
}

void ItemView::WriteStats(const StatTexts& texts, const ItemStats& stats) {
    const auto lines = StatLines(stats);
    for (std::size_t i = 0; i < kStatLines; ++i) {
        if (!lines[i] || !texts[i]) continue;
        eng::GameObject* row = texts[i]->gameObject()->parent();
        (row ? row : texts[i]->gameObject())->SetActive(true);
        texts[i]->text = *lines[i];
    }
}

void ItemView::HideStatLines(const StatTexts& texts) {
    for (const auto& t : texts) {
        if (!t) continue;
        eng::GameObject* row = t->gameObject()->parent();
        (row ? row : t->gameObject())->SetActive(false);
    }
}

void ItemView::ShowIcon(eng::Image* image, const InventoryItem& item) {
    if (!image) return;
    image->sprite = item.icon;
    image->color = {item.color.r, item.color.g, item.color.b, item.color.a};
}
