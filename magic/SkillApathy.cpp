/*
 * Sets the apathy flag on the current enemy at a cast and clears it with a delayed EndApathy. Just
 * one enemy is remembered at a time, so a cast on another frees the former first.
 */
#include "magic/SkillApathy.hpp"

#include "combat/Sfx.hpp"
#include "combat/TableAt.hpp"
#include "core/InventorySaver.hpp"
#include "magic/SpellHit.hpp"
#include "platform/engine/GameObject.hpp"
#include "timers/Timer.hpp"

void SkillApathy::Start() {
    index = InventorySaver::Store().GetInt(SaveKey{name}, 0);
    if (index == 0) gameObject()->SetActive(false);
}

bool SkillApathy::StartApathy() {
    Enemy* e = spell::CurrentEnemy();
    if (!e) {
        if (auto* timer = GetComponent<Timer>()) timer->SetTime();
        return false;
    }
    // An earlier cast still running lets its enemy go first, so its end cannot cut this one short.
    if (enemy && enemy.get() != e) EndApathy();
    // A second cast on the same enemy drops the older end and starts the time anew: with 5 s and a
    // recast at 3 s, the flag falls at 8 s.
    CancelInvoke();
    enemy = e;
    if (effect) {
        eng::GameObject* fx = eng::Instantiate(effect, e->TextAnchorPosition(), effectParent.get());
        fx->transform.rotationZ = 0.0f;
        eng::GameObject::Destroy(fx, static_cast<float>(ListAt(time, index)));
    }
    Invoke([this] { EndApathy(); }, static_cast<float>(ListAt(time, index)));
    e->apathy = true;
    PlaySfx("Apathy");
    return true;
}

void SkillApathy::EndApathy() {
    if (enemy) enemy->apathy = false;
    enemy = nullptr;
}
