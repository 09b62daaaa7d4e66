#include "scenes/EnemyPrefabs.hpp"

#include "combat/DamageText.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemyDefault.hpp"
#include "combat/OreViewColor.hpp"
#include "frontend/AnimPlaySound.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/EnemyPose.hpp"

#include <memory>

namespace battle {

namespace {

// A UI object centred on its parent's pivot (see the header), `offset` from it.
eng::GameObject* Piece(const std::string& name, eng::GameObject* parent, eng::Vec2 size,
                       eng::Vec2 offset = {}) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    auto* rt = obj->AddComponent<eng::RectTransform>();
    // Children of a top-left-pivot layer anchor at its corner, children of an enemy at its centre.
    const bool cornerParent = parent && parent->GetComponent<eng::RectTransform>() &&
                              parent->GetComponent<eng::RectTransform>()->pivot == eng::Vec2{0.0f, 0.0f};
    const eng::Vec2 anchor = cornerParent ? eng::Vec2{0.0f, 0.0f} : eng::Vec2{0.5f, 0.5f};
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(offset);
    return obj;
}

eng::Image* Picture(eng::GameObject* obj, const std::string& sprite, eng::Color color) {
    auto* img = obj->AddComponent<eng::Image>(sprite);
    img->color = color;
    img->preserveAspect = true;
    img->raycastTarget = false; // taps go to the tap area behind
    return img;
}

// One clip that ends with the "Destroy" event.
std::shared_ptr<const eng::AnimatorController> EndingClip(float seconds) {
    auto c = std::make_shared<eng::AnimatorController>();
    eng::AnimationClip clip;
    clip.name = "Show";
    clip.length = seconds;
    clip.events.push_back(eng::AnimationEvent{seconds, "Destroy", {}, 0.0f, 0});
    c->clips.push_back(clip);
    c->states.push_back(eng::AnimatorState{"Show", 0, 1.0f});
    c->defaultState = 0;
    return c;
}

// A number or caption that drifts (DamageText) and is removed by its clip's end.
eng::GameObject* FloatingLabel(const std::string& name, eng::GameObject* parent, int fontSize,
                               eng::Color color, int range) {
    static const auto clip = EndingClip(0.9f);
    eng::GameObject* obj = Piece(name, parent, {520.0f, 120.0f});
    auto* text = obj->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->bold = true;
    text->outline = true;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->raycastTarget = false;
    auto* drift = obj->AddComponentWith<DamageText>([&](DamageText& d) { d.range = range; });
    auto* anim = obj->AddComponent<eng::Animator>(clip);
    eng::Ref<DamageText> ref(drift);
    anim->AddEventHandler("Destroy", [ref]() {
        if (ref) ref->Destroy();
    });
    return obj;
}

} // namespace

eng::Color ToColor(const ContentColor& c) {
    return {c.r, c.g, c.b, c.a};
}

eng::Prefab EnemyPrefab(const EnemyDef& def, const BattleLayers& layers) {
    auto clips = def.clips ? std::make_shared<const ClipSet>(*def.clips) : nullptr;
    EnemyDef d = def;
    d.clips = nullptr; // the copy above is what the prefab keeps
    return eng::Prefab{
        d.id, [d, clips, layers](eng::GameObject* parent) {
            const float size = kEnemySize * d.scale;
            eng::GameObject* obj = Piece(d.id, parent, {size, size});
            obj->tag = "Enemy";

            // A soft light behind the picture keeps dark enemies readable on any map.
            eng::GameObject* glow = Piece("Glow", obj, {size * 1.1f, size * 1.1f});
            Picture(glow, "ui/circle", {1.0f, 0.97f, 0.9f, 0.22f});
            eng::GameObject* pic = Piece("Picture", obj, {size, size});
            eng::Image* image = Picture(pic, d.icon, ToColor(d.tint));

            eng::GameObject* anchor =
                Piece("TextAnchor", obj, {10.0f, 10.0f}, {0.0f, -kTextAnchorRise * d.scale});

            // Health bar under the picture.
            eng::GameObject* barBack = Piece("HpBarBack", obj, {360.0f, 26.0f}, {0.0f, size * 0.5f + 30.0f});
            auto* back = barBack->AddComponent<eng::Image>();
            back->cornerRadius = 10.0f;
            back->color = {0.08f, 0.06f, 0.06f, 0.75f};
            back->raycastTarget = false;
            eng::GameObject* barFill = Piece("HpBar", barBack, {352.0f, 18.0f});
            auto* fill = barFill->AddComponent<eng::Image>();
            fill->cornerRadius = 8.0f;
            fill->color =
                d.epic ? eng::Color{0.93f, 0.55f, 0.13f, 1.0f} : eng::Color{0.86f, 0.18f, 0.2f, 1.0f};
            fill->type = eng::ImageType::Filled;
            fill->fillMethod = eng::FillMethod::Horizontal;
            fill->raycastTarget = false;

            obj->AddComponentWith<Enemy>([&](Enemy& e) {
                e.spawnTextTransfrom = anchor;
                e.helpersDoNotAttack = d.helpersDoNotAttack;
                e.skillDoNotAttack = d.skillDoNotAttack;
            });
            eng::Animator* animator = nullptr;
            if (clips && clips->controller) {
                animator = obj->AddComponent<eng::Animator>(clips->controller);
                obj->AddComponent<AnimPlaySound>();
            }
            obj->AddComponentWith<EnemyDefault>([&](EnemyDefault& e) {
                e.timeToAtackMin = d.timeToAtackMin;
                e.timeToAtackMax = d.timeToAtackMax;
                e.hpMult = d.hpMult;
                e.damageMult = d.damageMult;
                e.expMult = d.expMult;
                e.goldMult = d.goldMult;
                e.epic = d.epic || d.kind == EnemyKind::Epic;
                e.animAtackTime = d.animAtackTime;
                e.suicideAtack = d.suicideAtack;
                if (!d.atackEffect.empty())
                    e.atackEffect = EffectPrefab(d.id + "-strike", d.atackEffect, {1.0f, 0.92f, 0.85f, 0.95f},
                                                 260.0f, 0.35f, layers);
                e.goldThrowText = GoldTextPrefab();
                e.orePrefub = OrePrefab();
                e.hpBar = fill;
            });
            obj->AddComponentWith<EnemyPose>([&](EnemyPose& p) {
                p.clips = clips;
                p.animator = animator;
                p.picture = image;
                p.tint = ToColor(d.tint);
            });
            return obj;
        }};
}

EnemyOnLevel MapEntry(const GameContent& content, const MapDef& map, const BattleLayers& layers) {
    EnemyOnLevel entry;
    entry.mapName = map.mapName;
    entry.oreId = map.oreId;
    for (const std::string& id : map.enemies)
        if (const EnemyDef* def = content.FindEnemy(id)) entry.enemies.push_back(EnemyPrefab(*def, layers));
    for (const std::string& id : map.epicEnemies)
        if (const EnemyDef* def = content.FindEnemy(id))
            entry.epicEnemies.push_back(EnemyPrefab(*def, layers));
    return entry;
}

std::vector<eng::Prefab> PassiveEnemies(const GameContent& content, const BattleLayers& layers) {
    std::vector<eng::Prefab> out;
    for (const std::string& id : content.passiveEnemies())
        if (const EnemyDef* def = content.FindEnemy(id)) out.push_back(EnemyPrefab(*def, layers));
    return out;
}

eng::Prefab DamageNumberPrefab(bool critical) {
    return eng::Prefab{
        critical ? "DamageCritText" : "DamageText", [critical](eng::GameObject* parent) {
            return critical ? FloatingLabel("DamageCritText", parent, 96, {1.0f, 0.78f, 0.16f, 1.0f}, 260)
                            : FloatingLabel("DamageText", parent, 64, eng::Color::White(), 220);
        }};
}

eng::Prefab GoldTextPrefab() {
    return eng::Prefab{
        "GoldText", [](eng::GameObject* parent) {
            eng::GameObject* obj = FloatingLabel("GoldText", parent, 58, {1.0f, 0.84f, 0.2f, 1.0f}, 160);
            eng::GameObject* coin = Piece("Coin", obj, {56.0f, 56.0f}, {-150.0f, 0.0f});
            Picture(coin, "coins", {1.0f, 0.84f, 0.2f, 1.0f});
            return obj;
        }};
}

eng::Prefab OrePrefab() {
    static const auto clip = EndingClip(1.2f);
    return eng::Prefab{"OreIcon", [](eng::GameObject* parent) {
                           eng::GameObject* obj = Piece("OreIcon", parent, {110.0f, 110.0f});
                           Picture(obj, "ore", eng::Color::White());
                           eng::GameObject* label = Piece("OreText", obj, {300.0f, 60.0f}, {0.0f, 80.0f});
                           auto* text = label->AddComponent<eng::Text>("+1");
                           text->fontSize = 44;
                           text->bold = true;
                           text->outline = true;
                           text->alignment = eng::TextAnchor::MiddleCenter;
                           text->raycastTarget = false;
                           auto* view = obj->AddComponentWith<OreViewColor>(
                               [&](OreViewColor& v) { v.invtext = text; });
                           auto* anim = obj->AddComponent<eng::Animator>(clip);
                           eng::Ref<OreViewColor> ref(view);
                           anim->AddEventHandler("Destroy", [ref]() {
                               if (ref) ref->Destroy();
                           });
                           return obj;
                       }};
}

eng::Prefab EffectPrefab(std::string name, std::string icon, eng::Color color, float size, float seconds,
                         const BattleLayers& layers) {
    return eng::Prefab{name, [name, icon, color, size, seconds, layers](eng::GameObject* parent) {
                           eng::GameObject* where = parent ? parent : layers.effects.get();
                           eng::GameObject* obj = Piece(name, where, {size, size});
                           Picture(obj, icon, color);
                           eng::GameObject::Destroy(obj, seconds);
                           return obj;
                       }};
}

} // namespace battle
