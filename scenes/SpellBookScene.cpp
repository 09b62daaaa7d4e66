/*
 * Builds the spell book from the "magic" layout and the registry's spell definitions, then wires
 * its cards, tabs, ad button and learn panel. A tap on a card goes to Choose, which moves the
 * mark, remembers the card and calls its AddFunc; the cards share one learn button, one details
 * panel and one points display. Build must finish a card's fields before adding it to its page's
 * lock and to the scene's list. Later changes arrive as two events, a spell bought and an ad paid,
 * and both ask the auto-save to write before they touch the scene.
 */
#include "scenes/SpellBookScene.hpp"

#include "combat/Sfx.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/Localization.hpp"
#include "frontend/Screen.hpp"
#include "magic/AchieveMagicChoose.hpp"
#include "magic/SpellContent.hpp"
#include "platform/engine/Find.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "scenes/Boot.hpp"
#include "scenes/ScreenFrame.hpp"
#include "scenes/UiKit.hpp"
#include "timers/Timer.hpp"

using eng::GameObject;
using namespace UiKit;

namespace {

// Card nodes looked up in each column, Card0 to Card4, before the content says how many are used,
// so the layout needs all five on every page.
constexpr int kSlots = 5;
constexpr int kAdPoints = 3;
constexpr float kAdReload = 600.0f;
constexpr float kLearnedShown = 1.2f;
constexpr eng::Color kWhitePath{0.24f, 0.36f, 0.62f, 1.0f}, kDarkPath{0.36f, 0.16f, 0.42f, 1.0f};

// The position in the result is the language number, so entry 2 is the text for language 2.
std::vector<std::string> AllLanguages(const StringTable& strings, const std::string& key) {
    std::vector<std::string> out;
    for (int l = 0; l < Localization::kLanguages; ++l)
        out.push_back(strings.Get(key, l));
    return out;
}

// What every level gives, now and at the next level, in the player's language.
std::vector<std::string> LevelLines(const SpellCardDef& card, const StringTable& strings, int language) {
    std::vector<std::string> lines;
    const std::string& unit = card.unit;
    // Runs to maxLevel() inclusive and gives one line more than there are levels to buy, so
    // figures needs maxLevel() + 1 entries. With a maximum of 2 and figures 0, 10, 15 the lines
    // are: first 10, now 10 and next 15, top 15.
    for (int i = 0; i <= card.maxLevel(); ++i) {
        const std::string now = std::to_string(card.figures[static_cast<std::size_t>(i)]);
        // The top level has no next figure; leaving here keeps the i + 1 below inside the figures.
        if (i == card.maxLevel()) {
            lines.push_back(strings.Format("spell_top_" + unit, language, {now}));
            continue;
        }
        const std::string next = std::to_string(card.figures[static_cast<std::size_t>(i) + 1]);
        // A figure of 0 means the spell gives nothing yet, so the line names only what the next
        // level brings.
        lines.push_back(card.figures[static_cast<std::size_t>(i)] == 0
                            ? strings.Format("spell_first_" + unit, language, {next})
                            : strings.Format("spell_now_next_" + unit, language, {now, next}));
    }
    return lines;
}

} // namespace

SpellBookScene* SpellBookScene::Find() {
    return eng::FindObjectOfType<SpellBookScene>();
}

// Matches the object's name, which Build sets from the definition's card field, not from its key
// or caption. With duplicate names the first card in build order wins; an unknown name gives null.
Spell* SpellBookScene::Card(const std::string& name) const {
    for (const auto& c : cards)
        if (c && c->gameObject()->name == name) return c.get();
    return nullptr;
}

// Exactly one page is left on for 0 to 2; a number outside that range hides them all.
void SpellBookScene::ShowPage(int page) {
    for (int p = 0; p < kPages; ++p)
        if (pages[static_cast<std::size_t>(p)]) pages[static_cast<std::size_t>(p)]->SetActive(p == page);
}

// Child 0 of a card's object is its chosen mark, so the layout must keep that child first. Passing
// null clears every mark and the remembered card but calls no AddFunc, so the details panel is not
// refilled.
void SpellBookScene::Choose(Spell* card) {
    for (const auto& c : cards)
        if (c) c->gameObject()->GetChild(0)->SetActive(c.get() == card);
    chosen = card;
    if (card) card->AddFunc();
}

void SpellBookScene::Build(eng::Engine& engine, const ContentRegistry& registry) {
    BootPersistentObjects(engine, registry);
    // Opened after the persistent objects are made, because a save store made inside a build scope
    // loads its record only when the scope ends, and the language below depends on
    // InventorySaver::inv during this build.
    eng::Engine::BuildScope scope(engine);
    const Screen ui = Screens().Build("magic");
    ScreenFrame frame = ScreenFrame::Build("Magic", "magic_title", ui.Node("MagicCanvas"), registry);
    SpellBookScene& s = *GameObject::Create("SpellBookScene")->AddComponent<SpellBookScene>();
    s.homeButton = frame.homeButton;
    const SpellContent& content = registry.spells();
    const StringTable& strings = Strings();
    // Without an inventory the texts fall back to language 0. Card names and level lines are fixed
    // in this language at build time, while titles and descriptions carry every language.
    const int language = InventorySaver::inv ? Localization::CurrentLanguage() : 0;

    // The spell points and the ad that pays more, with its cooldown over the button.
    s.points = ui.Node("MagicCanvas/PointsRow/Face/Points")
                   ->AddComponentWith<SkillPointShow>([&](SkillPointShow& p) {
                       p.one = ui.Get<eng::Text>("MagicCanvas/PointsRow/Face/Points");
                   });
    s.adButton = ui.Node("MagicCanvas/PointsRow/Face/AdButton");
    Timer* adTimer = s.adButton->AddComponentWith<Timer>([&](Timer& t) {
        t.namer = "MagicAdRel";
        t.reloadTime = kAdReload;
        t.countdownWHenGameIsOff = true;
        t.img = ui.Get<eng::Image>("MagicCanvas/PointsRow/Face/AdButton/Cooldown");
    });
    s.ad = s.adButton->AddComponentWith<ButtonAdMagic>([&](ButtonAdMagic& a) {
        a.skillPointShow = s.points;
        a.valueToIncrease = kAdPoints;
        a.timer = adTimer;
    });

    // The chosen card's panel.
    const std::string details = "MagicCanvas/Details/Face/";
    s.learnButton = ui.Node(details + "Learn");
    s.learned = ui.Node("MagicPopups/Learned");
    auto* learn = s.learnButton->GetComponent<eng::Button>();
    // Nothing is chosen yet, so the learn button starts off. Each Spell receives this same button
    // as btn.
    learn->interactable = false;

    // The pages and their cards, named as their spells so the ultimate ones are known by name.
    for (int p = 0; p < kPages; ++p) {
        const std::string page = "MagicCanvas/Pages/Page" + std::to_string(p);
        s.pages[static_cast<std::size_t>(p)] = ui.Node(page);
        s.tabs[static_cast<std::size_t>(p)] = ui.Node("MagicCanvas/Tabs/Tab" + std::to_string(p));
        // One lock serves both columns of a page: each card points to it, and it lists the cards
        // by column.
        MagicLockFunc* lock = ui.Node(page)->AddComponent<MagicLockFunc>();
        s.locks[static_cast<std::size_t>(p)] = lock;
        // A page beyond the defined ones gets null here, which makes its columns empty and hides
        // its card slots; its tab is still wired.
        const SpellPageDef* def = static_cast<std::size_t>(p) < content.pages.size()
                                      ? &content.pages[static_cast<std::size_t>(p)]
                                      : nullptr;
        for (int c = 0; c < 2; ++c) {
            for (int i = 0; i < kSlots; ++i) {
                const std::string path = page + "/Column" + std::to_string(c) + "/Card" + std::to_string(i);
                GameObject* obj = ui.Node(path);
                // The second arm is a temporary, so the whole expression yields a copy of the
                // column that lives until the end of this pass. The reference `card` points into
                // that copy, so a listener must not keep it.
                const auto& column = def ? def->columns[c] : std::vector<SpellCardDef>{};
                // Unused slots are switched off: a column of three hides Card3 and Card4. Entries
                // past kSlots get no card.
                if (static_cast<std::size_t>(i) >= column.size()) {
                    obj->SetActive(false);
                    continue;
                }
                const SpellCardDef& card = column[static_cast<std::size_t>(i)];
                ui.Get<eng::Text>(path + "/Face/Name")->text = strings.Get("spell_" + card.caption, language);
                ui.Get<eng::Image>(path + "/Face/IconBack")->color = card.white ? kWhitePath : kDarkPath;
                auto* icon = ui.Get<eng::Image>(path + "/Face/Icon");
                icon->sprite = card.icon;
                Spell* spell = obj->AddComponentWith<Spell>([&](Spell& sp) {
                    sp.nameSpell = card.key;
                    sp.cost = card.cost;
                    sp.white = card.white;
                    sp.description = AllLanguages(strings, "spell_" + card.caption + "_text");
                    sp.title = AllLanguages(strings, "spell_" + card.caption);
                    sp.levelLines = LevelLines(card, strings, language);
                    sp.lockedText = strings.Get("spell_locked_text", language);
                    sp.btn = learn;
                    sp.imgBtn = ui.Get<eng::Image>(details + "Icon");
                    sp.descriptText = ui.Get<eng::Text>(details + "Text");
                    sp.titleText = ui.Get<eng::Text>(details + "Title");
                    sp.buyEffect = s.learned;
                    sp.points = s.points;
                    sp.magicLock = lock;
                    sp.lockPanel = ui.Node(path + "/Face/Lock");
                    sp.moneyPanel = ui.Node(path + "/Face/Price");
                    sp.costPanel = ui.Node(path + "/Face/CostPanel");
                    sp.costText = ui.Get<eng::Text>(path + "/Face/CostPanel/Cost");
                    sp.levelText = ui.Get<eng::Text>(path + "/Face/CostPanel/Level");
                    sp.iconImage = icon;
                });
                // Replaces the layout's name, such as Card0, with the one Card() looks for.
                obj->name = card.card;
                (c == 0 ? lock->firstColumn : lock->secondColumn).emplace_back(spell);
                s.cards.emplace_back(spell);
                // Listeners outlive this function, so they hold Refs and test them at the click
                // instead of using the local pointers.
                const eng::Ref<Spell> ref(spell);
                const eng::Ref<SpellBookScene> scene(&s);
                obj->GetComponent<eng::Button>()->onClick.AddListener([scene, ref] {
                    if (scene && ref) scene->Choose(ref.get());
                });
            }
        }
    }

    // The tabs; the light and the dark page choose a path.
    AchieveMagicChoose* choose = GameObject::Create("AchieveMagicChoose")->AddComponent<AchieveMagicChoose>();
    const eng::Ref<AchieveMagicChoose> chooseRef(choose);
    const eng::Ref<SpellBookScene> scene(&s);
    for (int p = 0; p < kPages; ++p) {
        s.tabs[static_cast<std::size_t>(p)]->GetComponent<eng::Button>()->onClick.AddListener(
            [scene, chooseRef, p] {
                PlaySfx("Click");
                if (scene) scene->ShowPage(p);
                // Page 0 sets 0 and page 2 sets 1; page 1 turns without changing the choice.
                if (chooseRef && p != 1) chooseRef->SetAchieve(p == 0 ? 0 : 1);
            });
    }
    s.adButton->GetComponent<eng::Button>()->onClick.AddListener([ad = s.ad] {
        if (ad) ad->ButtonDown();
    });

    // Every change reaches the disk; the "learned" notice goes after a moment.
    const eng::Ref<StoreAutoSave> autoSave = eng::FindObjectOfType<StoreAutoSave>();
    // The event belongs to the class Spell and not to one scene, so the subscription is held in a
    // member of the scene. The save is asked for before the scene is tested, so a purchase is
    // still saved when the scene is gone.
    s.bought_ = Spell::bought.Listen([scene, autoSave] {
        if (autoSave) autoSave->SavePP();
        if (!scene) return;
        // Drops the hide still waiting from an earlier purchase, so the notice gets its full time
        // again: purchases at 0 and 1.0 hide it at 2.2, not at 1.2. The call names no target, so
        // other delayed calls added to this component would be dropped too.
        scene->CancelInvoke();
        scene->Invoke(
            [scene] {
                // Runs later, so the scene is tested again here.
                if (scene && scene->learned) scene->learned->SetActive(false);
            },
            kLearnedShown);
    });
    s.paid_ = s.ad->paid.Listen([scene, autoSave] {
        if (autoSave) autoSave->SavePP();
        // The chosen card may be within reach now.
        if (scene && scene->chosen) scene->chosen->AddFunc();
    });
}
