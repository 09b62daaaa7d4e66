/*
 * Hides the button of an unlearned spell at Start; a press puts the effect into the scene only
 * while there is an enemy.
 */
#include "magic/InstantiateSkill.hpp"

#include "core/InventorySaver.hpp"
#include "magic/SpellHit.hpp"
#include "timers/Timer.hpp"

void InstantiateSkill::Start() {
    if (InventorySaver::Store().GetInt(SaveKey{name}, 0) == 0) gameObject()->SetActive(false);
}

bool InstantiateSkill::Inst() {
    Enemy* e = spell::CurrentEnemy();
    if (!e) {
        if (auto* timer = GetComponent<Timer>()) timer->SetTime();
        return false;
    }
    // A button without an effect stops here and leaves the timer alone.
    if (!effect) return false;
    if (range) {
        eng::Instantiate(effect, effectParent.get());
    } else {
        eng::GameObject* fx = eng::Instantiate(effect, e->TextAnchorPosition(), effectParent.get());
        fx->transform.rotationZ = 0.0f;
    }
    return true;
}
