/*
 * Pays diamonds on the first press of a social link and opens its page on every press. The reward
 * key in the save record tells a first press from a later one, and Start reads the same key to
 * hide the badge. The static functions read the link table, refuse a bad entry with its place in
 * the file, and give the opener the addresses it may use.
 */
#include "services/OpenUrlForDiamonds.hpp"

#include "core/BigAmount.hpp"
#include "core/ContentFile.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/services/UrlOpener.hpp"
#include "services/IAPManager.hpp"

#include <nlohmann/json.hpp>

#include <set>

void OpenUrlForDiamonds::Start() {
    if (InventorySaver::Store().HasKey(SaveKey{rewardKey}) && diamondsImage) diamondsImage->SetActive(false);
}

void OpenUrlForDiamonds::PressButton() {
    InventorySaver& inv = InventorySaver::Store();
    if (inv.HasKey(SaveKey{rewardKey})) {
        eng::UrlOpener::Get().Open(url);
        return;
    }
    // The key is written on the first press, so the next one takes the branch above and only opens
    // the page.
    inv.SetString(SaveKey{rewardKey}, "");
    // The balance is kept as text and may exceed an int, so it is parsed, added to as a BigAmount
    // and written back.
    const BigAmount diamonds = BigAmount::Parse(inv.GetString(CoreKeys::Diamonds, "0")) + diamondsToAd;
    inv.SetString(CoreKeys::Diamonds, diamonds.ToString());
    // The shown balance and the diamond changers are refreshed after the new balance is stored,
    // since they depend on it.
    IAPManager::UpdateCurrency();
    IAPManager::UpdateChangers();
    eng::UrlOpener::Get().Open(url);
    if (diamondsImage) diamondsImage->SetActive(false);
}

std::vector<SocialLink> OpenUrlForDiamonds::ParseLinks(const std::string& file, const std::string& text) {
    using nlohmann::json;
    json root = ParseContentJson(file, text);
    if (!root.is_object() || !root.contains("links") || !root["links"].is_array())
        throw ContentError(file, "links", "expected an array of links");
    std::vector<SocialLink> out;
    std::set<std::string> keys;
    const json& links = root["links"];
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::string at = "links[" + std::to_string(i) + "]";
        const json& l = links[i];
        if (!l.is_object()) throw ContentError(file, at, "expected an object");
        // Checks the type before reading, so a missing or mistyped field is reported by its path,
        // such as links[2].url, and not as a bare JSON error.
        auto str = [&](const char* field) {
            if (!l.contains(field) || !l[field].is_string())
                throw ContentError(file, at + "." + field, "expected a string");
            return l[field].get<std::string>();
        };
        SocialLink link;
        link.name = str("name");
        link.url = str("url");
        link.rewardKey = str("rewardKey");
        if (!l.contains("diamondsToAd") || !l["diamondsToAd"].is_number_integer())
            throw ContentError(file, at + ".diamondsToAd", "expected an integer");
        link.diamondsToAd = l["diamondsToAd"].get<int>();
        if (!eng::UrlAllowList::IsSafeHttpsUrl(link.url))
            throw ContentError(file, at + ".url", "not a plain https address: " + link.url);
        if (link.diamondsToAd < 0) throw ContentError(file, at + ".diamondsToAd", "must not be negative");
        // Key and reward go together: an empty key with 0 diamonds passes, an empty key with 50 or
        // a key with 0 is refused.
        if (link.rewardKey.empty() != (link.diamondsToAd == 0))
            throw ContentError(file, at + ".rewardKey", "a reward needs a key and a key needs a reward");
        // Two links sharing a key would pay only once between them. Empty keys are left out, so
        // several links may pay nothing.
        if (!link.rewardKey.empty() && !keys.insert(link.rewardKey).second)
            throw ContentError(file, at + ".rewardKey", "used twice: " + link.rewardKey);
        out.push_back(std::move(link));
    }
    return out;
}

std::vector<SocialLink> OpenUrlForDiamonds::LoadLinks(const std::filesystem::path& file) {
    return ParseLinks(file.string(), ReadContentFile(file));
}

std::vector<SocialLink> OpenUrlForDiamonds::LoadDefaultLinks() {
    return LoadLinks(std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "links.json");
}

void OpenUrlForDiamonds::AllowLinks(const std::vector<SocialLink>& links) {
    for (const SocialLink& link : links)
        eng::UrlOpener::Get().allowList().Add(link.url);
}
