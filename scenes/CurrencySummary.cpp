/*
 * Adds a CurrencyViewer to the summary node and, while setting it up, points its five texts at the
 * Face/Value node of each currency's item.
 */
#include "scenes/CurrencySummary.hpp"

#include "platform/ui/Text.hpp"

CurrencyViewer* WireCurrencySummary(const Screen& screen, const std::string& path) {
    auto value = [&](const char* item) { return screen.Get<eng::Text>(path + "/" + item + "/Face/Value"); };
    return screen.Node(path)->AddComponentWith<CurrencyViewer>([&](CurrencyViewer& v) {
        v.gold = value("Gold");
        v.diamonds = value("Diamonds");
        v.level = value("Level");
        v.magic = value("Magic");
        v.keys = value("Keys");
    });
}
