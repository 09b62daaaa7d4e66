/*
 * Turns enemy, boss and map definitions into battle objects, mostly as prefabs whose builder
 * lambdas run at spawn time and therefore capture copies. Piece builds each object from one shared
 * pieces file and sets its anchors to suit the parent. An enemy prefab attaches its behaviour
 * according to kind and hands it further prefabs for effects, gold text and ore. Short-lived
 * pieces play a single clip from EndingClip, and the Destroy event at its end is what leads to
 * their removal.
 */
#include "scenes/EnemyPrefabs.hpp"

#include "combat/AnimEnemyStop.hpp"
#include "combat/DamageText.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemyDefault.hpp"
#include "combat/EnemyUntouch.hpp"
#include "combat/OreViewColor.hpp"
#include "frontend/AnimPlaySound.hpp"
#include "frontend/DesOnEnd.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/EnemyPose.hpp"
#include "scenes/UiKit.hpp"

#include <memory>
#include <optional>

namespace battle {

namespace {

// The spawned pieces, read once per reload: assets/ui/battle_pieces.json.
std::shared_ptr<const ScreenPieces> Pieces() {
    return UiKit::Pieces("battle_pieces");
}

// A piece centred on the point it is spawned at (see the header): children of a top-left-pivot layer
// anchor at its corner, children of an enemy at its centre.
eng::GameObject* Piece(const std::string& node, eng::GameObject* parent, const std::string& name = "") {
    eng::GameObject* obj = Pieces()->Build(node, parent);
    if (!name.empty()) obj->name = name;
    // Only a pivot of exactly 0, 0 counts as a corner. A piece with no parent, or whose parent has
    // no RectTransform, is anchored at the centre.
    const bool cornerParent = parent && parent->GetComponent<eng::RectTransform>() &&
                              parent->GetComponent<eng::RectTransform>()->pivot == eng::Vec2{0.0f, 0.0f};
    // Precondition: the root of the piece has a RectTransform.
    auto* rt = obj->GetComponent<eng::RectTransform>();
    rt->anchorMin = rt->anchorMax = cornerParent ? eng::Vec2{0.0f, 0.0f} : eng::Vec2{0.5f, 0.5f};
    return obj;
}

// One clip that ends with the "Destroy" event.
std::shared_ptr<const eng::AnimatorController> EndingClip(float seconds) {
    auto c = std::make_shared<eng::AnimatorController>();
    eng::AnimationClip clip;
    clip.name = "Show";
    clip.length = seconds;
    // The event sits at the clip's full length, so a clip of 0.9 seconds raises it at 0.9. It only
    // announces the end: whoever uses the clip must add a handler or component that removes the
    // object.
    clip.events.push_back(eng::AnimationEvent{seconds, "Destroy", {}, 0.0f, 0});
    c->clips.push_back(clip);
    c->states.push_back(eng::AnimatorState{"Show", 0, 1.0f});
    c->defaultState = 0;
    return c;
}

// A number or caption that drifts (DamageText) and is removed by its clip's end.
eng::GameObject* FloatingLabel(const std::string& node, eng::GameObject* parent, int range) {
    // One constant controller serves all labels. It is built on the first call and kept for later
    // ones, so the labels share one duration whatever their node or range.
    static const auto clip = EndingClip(0.9f);
    eng::GameObject* obj = Piece(node, parent);
    auto* drift = obj->AddComponentWith<DamageText>([&](DamageText& d) { d.range = range; });
    auto* anim = obj->AddComponent<eng::Animator>(clip);
    // The event fires after this function has returned, so the handler keeps a Ref and tests it
    // before use.
    eng::Ref<DamageText> ref(drift);
    anim->AddEventHandler("Destroy", [ref]() {
        if (ref) ref->Destroy();
    });
    return obj;
}

// The health bar of an epic enemy is orange instead of red; a fuse enemy's bar is its yellow fuse.
constexpr eng::Color kEpicBar{0.93f, 0.55f, 0.13f, 1.0f};
constexpr eng::Color kFuseBar{1.0f, 0.85f, 0.2f, 1.0f};

// The fuse enemy's behaviour, its explosion and removal bound to the ends of its clips.
void AttachFuse(eng::GameObject* obj, const EnemyDef& d, eng::Animator* animator, eng::Image* fill,
                const BattleLayers& layers) {
    // Runs after EnemyPrefab has applied the epic colour, so a fuse enemy that is also epic still
    // gets the yellow bar.
    fill->color = kFuseBar;
    auto* fuse = obj->AddComponentWith<EnemyUntouch>([&](EnemyUntouch& e) {
        e.tickToBoom = d.tickToBoom;
        e.timeToDie = d.timeToDie;
        e.afterWakeTime = d.afterWakeTime;
        e.damageMult = d.damageMult;
        e.expMult = d.expMult;
        e.goldMult = d.goldMult;
        e.anim = animator;
        e.bar = fill;
        // The explosion reuses the Strike piece with the fireball icon and lasts 0.45 seconds.
        e.boomEffect = EffectPrefab("Strike", d.id + "-boom", "fireball", 0.45f, layers);
        e.goldThrowText = GoldTextPrefab();
    });
    // Without an animator there are no clip events to bind, but the behaviour above is attached
    // all the same.
    if (!animator) return;
    const eng::Ref<EnemyUntouch> ref(fuse);
    animator->AddEventHandler("InstEffect", [ref]() {
        if (ref) ref->InstEffect();
    });
    animator->AddEventHandler("DestroyEnemy", [ref]() {
        if (ref) ref->DestroyEnemy();
    });
}

} // namespace

eng::Color ToColor(const ContentColor& c) {
    return {c.r, c.g, c.b, c.a};
}

eng::Prefab EnemyPrefab(const EnemyDef& def, const BattleLayers& layers) {
    // Copied once per prefab into shared ownership. The enemies spawned from it share this copy,
    // which does not depend on the definition staying alive. A definition without clips gives
    // null, which the builder below accepts.
    auto clips = def.clips ? std::make_shared<const ClipSet>(*def.clips) : nullptr;
    EnemyDef d = def;
    d.clips = nullptr; // the copy above is what the prefab keeps
    // Captures by value because the builder runs after the references def and layers may have
    // ended.
    return eng::Prefab{d.id, [d, clips, layers](eng::GameObject* parent) {
                           eng::GameObject* obj = Piece("Enemy", parent, d.id);
                           obj->tag = "Enemy";
                           // The picture's size follows the enemy's scale; its parts are placed relative to
                           // it.
                           const float size = kEnemySize * d.scale;
                           // A scale of 1.5 gives 520 * 1.5 = 780 on each side.
                           obj->GetComponent<eng::RectTransform>()->sizeDelta = {size, size};
                           // Paths start at obj, which Piece has renamed, so they begin with the
                           // enemy's id and not with the template's node name.
                           const Screen parts(Pieces()->file(), {obj});
                           eng::Image* image = parts.Get<eng::Image>(d.id + "/Picture");
                           image->sprite = d.icon;
                           image->color = ToColor(d.tint);
                           eng::GameObject* anchor = parts.Node(d.id + "/TextAnchor");
                           eng::Image* fill = parts.Get<eng::Image>(d.id + "/HpBarBack/HpBar");
                           if (d.epic) fill->color = kEpicBar;

                           obj->AddComponentWith<Enemy>([&](Enemy& e) {
                               e.spawnTextTransfrom = anchor;
                               e.helpersDoNotAttack = d.helpersDoNotAttack;
                               e.skillDoNotAttack = d.skillDoNotAttack;
                           });
                           eng::Animator* animator = nullptr;
                           // Without a clip set or a controller the enemy gets no animator and
                           // neither of the two components that go with it. EnemyPose then returns
                           // early and the picture keeps the sprite and colour set above.
                           if (clips && clips->controller) {
                               animator = obj->AddComponent<eng::Animator>(clips->controller);
                               obj->AddComponent<AnimPlaySound>();
                               obj->AddComponent<AnimEnemyStop>();
                           }
                           // Exactly one behaviour is attached: EnemyUntouch for a fuse enemy,
                           // EnemyDefault for every other kind.
                           if (d.kind == EnemyKind::Fuse) {
                               AttachFuse(obj, d, animator, fill, layers);
                           } else {
                               obj->AddComponentWith<EnemyDefault>([&](EnemyDefault& e) {
                                   e.timeToAtackMin = d.timeToAtackMin;
                                   e.timeToAtackMax = d.timeToAtackMax;
                                   e.hpMult = d.hpMult;
                                   e.damageMult = d.damageMult;
                                   e.expMult = d.expMult;
                                   e.goldMult = d.goldMult;
                                   // Either the flag or the kind is enough to make the behaviour
                                   // epic.
                                   e.epic = d.epic || d.kind == EnemyKind::Epic;
                                   e.animAtackTime = d.animAtackTime;
                                   e.suicideAtack = d.suicideAtack;
                                   // When the definition names no effect, e.atackEffect keeps its
                                   // default value.
                                   if (!d.atackEffect.empty())
                                       e.atackEffect = EffectPrefab("Strike", d.id + "-strike", d.atackEffect,
                                                                    0.35f, layers);
                                   e.goldThrowText = GoldTextPrefab();
                                   e.orePrefub = OrePrefab();
                                   e.hpBar = fill;
                               });
                           }
                           // baseScale is left at 1 because sizeDelta already includes d.scale;
                           // setting it here as well would apply the scale twice.
                           obj->AddComponentWith<EnemyPose>([&](EnemyPose& p) {
                               p.clips = clips;
                               p.animator = animator;
                               p.picture = image;
                               // EnemyPose works out the colour from this tint on each update, so
                               // a colour written straight to the picture of an animated enemy is
                               // soon overwritten. A lasting change has to go through tint.
                               p.tint = ToColor(d.tint);
                           });
                           return obj;
                       }};
}

// Builds the object at once instead of returning a prefab. It reuses the Enemy piece but adds no
// behaviour, Enemy record or animator.
eng::GameObject* BossFigure(const BossDef& def, eng::GameObject* parent, eng::Vec2 at) {
    eng::GameObject* obj = Piece("Enemy", parent, "Boss");
    obj->tag = "Enemy";
    auto* rt = obj->GetComponent<eng::RectTransform>();
    const float size = kEnemySize * def.scale;
    rt->sizeDelta = {size, size};
    // Measured from the anchor Piece has chosen: the corner of a parent with a 0, 0 pivot,
    // otherwise the parent's centre.
    rt->SetAnchoredPosition(at);
    const Screen parts(Pieces()->file(), {obj});
    eng::Image* image = parts.Get<eng::Image>("Boss/Picture");
    image->sprite = def.icon;
    image->color = ToColor(def.tint);
    // The bar comes with the shared piece, so it is hidden here rather than left out.
    parts.Node("Boss/HpBarBack")->SetActive(false);
    return obj;
}

// Both lists keep the map's order and its duplicates: an id listed twice yields two prefabs, each
// with its own copy of the clips. Which list an id stands in does not change its prefab; that
// depends on the definition alone.
EnemyOnLevel MapEntry(const EnemyContent& enemies, const MapDef& map, const BattleLayers& layers) {
    EnemyOnLevel entry;
    entry.mapName = map.mapName;
    entry.oreId = map.oreId;
    for (const std::string& id : map.enemies)
        if (const EnemyDef* def = enemies.FindEnemy(id)) entry.enemies.push_back(EnemyPrefab(*def, layers));
    for (const std::string& id : map.epicEnemies)
        if (const EnemyDef* def = enemies.FindEnemy(id))
            entry.epicEnemies.push_back(EnemyPrefab(*def, layers));
    return entry;
}

// Listed ids go through the same EnemyPrefab as the map's enemies, so a passive enemy defined as
// Fuse still gets the fuse behaviour. Unknown ids are skipped, so the result can be shorter than
// the list.
std::vector<eng::Prefab> PassiveEnemies(const EnemyContent& enemies, const MapContent& maps,
                                        const BattleLayers& layers) {
    std::vector<eng::Prefab> out;
    for (const std::string& id : maps.passiveEnemies())
        if (const EnemyDef* def = enemies.FindEnemy(id)) out.push_back(EnemyPrefab(*def, layers));
    return out;
}

// The flag is read once for the name and captured for the builder, where it selects the node and
// the drift range: 260 for a critical hit, 220 otherwise.
eng::Prefab DamageNumberPrefab(bool critical) {
    return eng::Prefab{critical ? "DamageCritText" : "DamageText", [critical](eng::GameObject* parent) {
                           return critical ? FloatingLabel("DamageCritText", parent, 260)
                                           : FloatingLabel("DamageText", parent, 220);
                       }};
}

eng::Prefab GoldTextPrefab() {
    return eng::Prefab{"GoldText",
                       [](eng::GameObject* parent) { return FloatingLabel("GoldText", parent, 160); }};
}

eng::Prefab OrePrefab() {
    // The builder below uses clip without capturing it, which is possible only because it is
    // static. An ordinary local would have to be captured.
    static const auto clip = EndingClip(1.2f);
    return eng::Prefab{"OreIcon", [](eng::GameObject* parent) {
                           eng::GameObject* obj = Piece("OreIcon", parent);
                           // The Screen is a temporary used for this one lookup; the text it finds
                           // belongs to obj and stays valid with it.
                           auto* text = Screen(Pieces()->file(), {obj}).Get<eng::Text>("OreIcon/OreText");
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

// Copies the emitter into the component, so later changes to the content do not reach a system
// already added. Unset particle content and an unknown id both return nullptr and leave obj
// unchanged.
eng::ParticleSystem* AddParticles(eng::GameObject* obj, const std::string& id, const BattleLayers& layers) {
    const eng::ParticleEmitter* emitter = layers.particles ? layers.particles->Find(id) : nullptr;
    if (!emitter) return nullptr;
    return obj->AddComponentWith<eng::ParticleSystem>(
        [&](eng::ParticleSystem& ps) { ps.emitter = *emitter; });
}

eng::Prefab EffectPrefab(std::string node, std::string name, std::string icon, float seconds,
                         const BattleLayers& layers, const std::string& particles) {
    // The emitter is copied now: the prefab keeps what the content said when the scene was built.
    std::optional<eng::ParticleEmitter> emitter;
    // An empty id, unset particle content and an unknown id all leave the emitter empty, and the
    // effect then appears without particles.
    if (!particles.empty() && layers.particles)
        if (const eng::ParticleEmitter* e = layers.particles->Find(particles)) emitter = *e;
    // The effect's one clip ends with "Destroy", which its DesOnEnd answers.
    const auto clip = EndingClip(seconds);
    // The controller is made once per EffectPrefab call and shared by the objects spawned from
    // that prefab, while each of them gets its own animator.
    return eng::Prefab{name, [node, name, icon, clip, layers, emitter](eng::GameObject* parent) {
                           // The fallback layer is looked up at spawn time, through the Ref in the
                           // captured copy of layers.
                           eng::GameObject* where = parent ? parent : layers.effects.get();
                           eng::GameObject* obj = Piece(node, where, name);
                           // With an empty icon, or a piece that has no Image on its root, the
                           // piece keeps its own look.
                           if (auto* image = obj->GetComponent<eng::Image>(); image && !icon.empty())
                               image->sprite = icon;
                           if (emitter)
                               obj->AddComponentWith<eng::ParticleSystem>(
                                   [&](eng::ParticleSystem& ps) { ps.emitter = *emitter; });
                           obj->AddComponent<eng::Animator>(clip);
                           obj->AddComponent<DesOnEnd>();
                           return obj;
                       }};
}

} // namespace battle
