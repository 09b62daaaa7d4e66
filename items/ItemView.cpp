#include "items/ItemView.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <vector>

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

namespace {
// The shown lines of a panel move up over the hidden ones, in stat order, so an item with two stats
// shows two lines one under the other. The rows only trade places, so the set of places stays the
// screen file's. Rows without a common parent or a rectangle, or texts without rows, stay where they are.
void StackShownLines(const std::array<eng::GameObject*, ItemView::kStatLines>& rows) {
    std::array<eng::RectTransform*, ItemView::kStatLines> rects{};
    std::vector<eng::Vec2> places;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i] || rows[i]->parent() != rows[0]->parent()) return;
        for (std::size_t j = 0; j < i; ++j)
            if (rows[j] == rows[i]) return; // texts without rows of their own
        rects[i] = rows[i]->GetComponent<eng::RectTransform>();
        if (!rects[i]) return;
        places.push_back(rects[i]->anchoredPosition());
    }
    std::stable_sort(places.begin(), places.end(), [](eng::Vec2 a, eng::Vec2 b) { return a.y < b.y; });
    std::size_t next = 0;
    for (bool shown : {true, false})
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->activeSelf() == shown) rects[i]->SetAnchoredPosition(places[next++]);
}
} // namespace

void ItemView::WriteStats(const StatTexts& texts, const ItemStats& stats) {
    const auto lines = StatLines(stats);
    std::array<eng::GameObject*, kStatLines> rows{};
    for (std::size_t i = 0; i < kStatLines; ++i) {
        if (!texts[i]) continue;
        eng::GameObject* row = texts[i]->gameObject()->parent();
        rows[i] = row ? row : texts[i]->gameObject();
        if (!lines[i]) continue;
        rows[i]->SetActive(true);
        texts[i]->text = *lines[i];
    }
    StackShownLines(rows);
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
