/*
 * Builds the achievements pop-up from named interface pieces and returns references to its parts.
 * Each definition that is not skipped becomes a row; the row's widgets are collected and handed to
 * an AchievementList component added to the panel. Open shows the finished panel, and the close
 * button hides it again.
 */
#include "scenes/AchievementsPanel.hpp"

#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/PanelFrame.hpp"
#include "scenes/UiKit.hpp"

using eng::GameObject;

void AchievementsPanelParts::Open() const {
    if (!panel) return;
    // Rewound while the panel is still hidden, so it does not appear at the position where it was
    // last left.
    if (scroll && scroll->content) scroll->content->SetAnchoredPosition({0, 0});
    panel->SetActive(true); // the list asks the game service again as it shows
}

AchievementsPanelParts BuildAchievementsPanel(GameObject* parent, const std::vector<AchievementDef>& all) {
    const auto pieces = UiKit::Pieces("achievements");
    const PanelFrame frame("achievements", pieces->Build("AchievementsPanel", parent));
    AchievementsPanelParts p;
    p.panel = frame.root();
    GameObject* view = frame.Node("Card/Face/List");
    GameObject* content = frame.Node("Card/Face/List/Content");
    UiKit::VerticalScrollGrid(view, content, {960, 150}, {0, 14}, {0, 0, 4, 24}, 1);
    p.scroll = view->GetComponent<eng::ScrollRect>();

    std::vector<AchievementList::Row> rows;
    for (const AchievementDef& a : all) {
        // Skipped before either list grows, which keeps p.rows and the component's rows matched
        // position by position.
        if (a.index == kAchievementWithoutTrigger) continue;
        const PanelFrame r("achievements", pieces->Build("AchievementRow", content));
        // Named after the definition's index, not the row's position; the two drift apart after a
        // skipped entry.
        r.root()->name = "Achievement" + std::to_string(a.index);
        UiKit::Localize(r.Get<eng::Text>("Title"), a.title);
        UiKit::Localize(r.Get<eng::Text>("Text"), a.description);
        rows.push_back({a.id, r.root()->GetComponent<eng::Image>(), r.Get<eng::Image>("Icon"),
                        r.Get<eng::Text>("Title")});
        p.rows.emplace_back(r.root());
    }
    p.list = p.panel->AddComponentWith<AchievementList>([&](AchievementList& l) {
        // The rows are moved, so they must be complete by now, and the local vector must not be
        // used afterwards.
        l.rows = std::move(rows);
        l.countText = frame.Get<eng::Text>("Card/Face/Count");
        l.strings = &UiKit::Strings();
        l.earnedFace = {0.30f, 0.24f, 0.12f, 1.0f};
        l.openFace = UiKit::Palette::kInset;
        l.earnedInk = UiKit::Palette::kGold;
        l.openInk = UiKit::Palette::kTextDim;
        l.openTitle = UiKit::Palette::kText;
    });
    p.close = frame.Get<eng::Button>("Card/Face/Close");
    // The handler outlives p, a local of this function, so it captures its own reference and tests
    // it in case the panel is gone.
    const eng::Ref<GameObject> panel = p.panel;
    PanelFrame::Bind(p.close->gameObject(), [panel] {
        if (panel) panel->SetActive(false);
    });
    return p;
}
