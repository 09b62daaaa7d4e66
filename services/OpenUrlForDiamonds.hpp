#pragma once
// A social link that pays diamonds once, on the first visit.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

#include <filesystem>
#include <string>
#include <vector>

// One configured web page (assets/content/links.json). Links without a reward key pay nothing.
struct SocialLink {
    std::string name;
    std::string url;
    std::string rewardKey;
    int diamondsToAd = 0;
};

class OpenUrlForDiamonds : public eng::Component {
  public:
    std::string url;
    std::string rewardKey; // its presence in the save record marks the diamonds as paid
    int diamondsToAd = 0;
    eng::Ref<eng::GameObject> diamondsImage; // the badge, hidden once paid

    void Start() override;
    void PressButton();

    // Reads the link table; throws ContentError naming the file and field of a bad entry. Every
    // address must be an https address; reward keys must be unique.
    static std::vector<SocialLink> LoadLinks(const std::filesystem::path& file);
    static std::vector<SocialLink> ParseLinks(const std::string& file, const std::string& text);
    // The shipped table, assets/content/links.json.
    static std::vector<SocialLink> LoadDefaultLinks();
    // Puts every address of the table on the process-wide opener's allow-list.
    static void AllowLinks(const std::vector<SocialLink>& links);
};
