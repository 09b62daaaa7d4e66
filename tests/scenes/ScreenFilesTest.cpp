// Every screen file, in every language and on a small, the reference and a tall phone (whose canvas is
// taller): no two widgets of a panel on top of each other, every text inside its box with the fonts the
// window draws with, and every widget on the canvas.

#include "frontend/Localization.hpp"
#include "frontend/ScreenLoader.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/sdl/Letterbox.hpp"
#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/UiKit.hpp"
#include "tests/scenes/LayoutCheck.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{540, 960}, {1080, 1920}, {1080, 2400}};

// Calls `check` on every panel of the tree: the tree as built, and each part that starts hidden (closed
// or faded out) as it shows when opened.
void EachHidden(eng::GameObject* obj, const std::function<void(eng::GameObject*)>& check) {
    auto* group = obj->GetComponent<eng::CanvasGroup>();
    const bool hidden = !obj->activeSelf() || (group && group->alpha <= 0.0f);
    if (hidden) {
        const bool wasActive = obj->activeSelf();
        const float alpha = group ? group->alpha : 1.0f;
        obj->SetActive(true);
        if (group) group->alpha = 1.0f;
        check(obj);
        obj->SetActive(wasActive);
        if (group) group->alpha = alpha;
    }
    for (std::size_t i = 0; i < obj->childCount(); ++i)
        EachHidden(obj->GetChild(i), check);
}

void EachPanel(eng::GameObject* root, const std::function<void(eng::GameObject*)>& check) {
    if (root->activeSelf()) check(root);
    EachHidden(root, check);
}

void VisibleTexts(eng::GameObject* obj, std::vector<eng::Text*>& out) {
    if (!obj->activeSelf()) return;
    if (const auto* group = obj->GetComponent<eng::CanvasGroup>(); group && group->alpha <= 0.0f) return;
    if (auto* t = obj->GetComponent<eng::Text>(); t && !t->text.empty()) out.push_back(t);
    for (std::size_t i = 0; i < obj->childCount(); ++i)
        VisibleTexts(obj->GetChild(i), out);
}

std::vector<Localization*> AllLocalizations(eng::GameObject* obj) {
    std::vector<Localization*> out;
    if (auto* loc = obj->GetComponent<Localization>()) out.push_back(loc);
    for (std::size_t i = 0; i < obj->childCount(); ++i)
        for (Localization* l : AllLocalizations(obj->GetChild(i)))
            out.push_back(l);
    return out;
}

class ScreenFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
};

TEST_F(ScreenFiles, EveryScreenFitsInEveryLanguageAndSize) {
    const ScreenLoader& loader = UiKit::Screens();
    const std::vector<std::string> screens = loader.ScreenNames();
    ASSERT_GE(screens.size(), 2u);
    for (const Size size : kSizes) {
        eng::SdlOffscreen out(size.w, size.h);
        ASSERT_TRUE(out.ok()) << out.error();
        const eng::Letterbox box = eng::Letterbox::Fit(size.w, size.h);
        for (const std::string& name : screens) {
            eng::HeadlessEngine world;
            // The canvas the window would give this screen: taller than 1920 on a tall phone.
            world.engine().SetCanvasHeight(box.canvasHeight);
            std::vector<eng::GameObject*> roots;
            {
                eng::Engine::BuildScope scope(world.engine());
                roots = loader.Build(name).roots();
            }
            for (int language = 0; language < Localization::kLanguages; ++language) {
                // Hidden panels too: the finders skip what is not active.
                for (eng::GameObject* root : roots)
                    for (Localization* loc : AllLocalizations(root))
                        if (loc->text)
                            loc->text->text = loc->localization[static_cast<std::size_t>(language)];
                SCOPED_TRACE(name + " in language " + std::to_string(language) + " at " +
                             std::to_string(size.w) + "x" + std::to_string(size.h));
                for (eng::GameObject* root : roots) {
                    // Overlaps are a matter of canvas units: one size of each canvas shape is enough.
                    if (size.w == 1080)
                        EachPanel(root, [](eng::GameObject* panel) {
                            for (const std::string& o : layout_check::Overlaps(panel))
                                ADD_FAILURE() << o;
                        });
                    // On the canvas: a widget beyond its edges is one the player cannot see or reach.
                    EachPanel(root, [&](eng::GameObject* panel) {
                        std::vector<eng::GameObject*> widgets;
                        layout_check::Collect(panel, widgets);
                        const eng::UiRect canvas{0, 0, eng::kCanvasWidth, box.canvasHeight};
                        for (eng::GameObject* w : widgets) {
                            const eng::UiRect r = w->GetComponent<eng::RectTransform>()->WorldRect();
                            const eng::UiRect in = eng::UiRect::Intersect(r, canvas);
                            if (in.w + 0.5f < r.w || in.h + 0.5f < r.h)
                                ADD_FAILURE() << layout_check::Path(w) << " at " << r.x << "," << r.y
                                              << " size " << r.w << "x" << r.h << " is not on the canvas";
                        }
                    });
                    EachPanel(root, [&](eng::GameObject* panel) {
                        std::vector<eng::Text*> texts;
                        VisibleTexts(panel, texts);
                        for (eng::Text* t : texts) {
                            const SDL_Rect r =
                                box.ToPixels(t->GetComponent<eng::RectTransform>()->WorldRect());
                            const int px =
                                static_cast<int>(std::lround(static_cast<float>(t->fontSize) * box.scale));
                            const eng::TextLayout lay =
                                out.renderer().text().Layout(t->text, px, t->bold, t->wrap ? r.w : 0);
                            // The last line's gap under its letters is no part of the text.
                            const int need = lay.lines.empty() ? 0 : lay.height - lay.lineHeight + px;
                            if (lay.width > r.w || need > r.h)
                                ADD_FAILURE()
                                    << layout_check::Path(t->gameObject()) << " \"" << t->text << "\" needs "
                                    << lay.width << "x" << need << " px in a box of " << r.w << "x" << r.h;
                        }
                    });
                }
            }
        }
    }
}

} // namespace
