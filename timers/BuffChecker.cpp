/*
 * Runs a buff from seconds kept in the save. Activate reads them and applies the value, then
 * Countdown takes off one second per step and writes the rest back. Before each step Sync compares
 * the key with stored_, so an outside change wins over the running count. End resets the state and
 * hides the object.
 */
#include "timers/BuffChecker.hpp"

#include "core/InventorySaver.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/services/DebugManager.hpp"
#include "timers/BuffGrant.hpp"
#include "timers/StoredSeconds.hpp"

#include <cmath>
#include <cstdio>

std::string BuffChecker::FormatLeft(float seconds) {
    // Rounds up, so 0.2 seconds still shows 0:01; 3661 seconds show 1:01:01.
    const long total = seconds > 0.0f ? static_cast<long>(std::ceil(seconds)) : 0;
    char out[32];
    if (total >= 3600)
        std::snprintf(out, sizeof out, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(out, sizeof out, "%ld:%02ld", total / 60, total % 60);
    return out;
}

void BuffChecker::Awake() {
    // Listening from creation on, also while the indicator is hidden, so a grant shows at once.
    granted_ = BuffGrant::Granted().Listen([this](SaveKey key) { OnGranted(key); });
}

bool BuffChecker::Activate(bool midBattle) {
    stored_ = StoredSeconds::Read(key_);
    if (!stored_) {
        gameObject()->SetActive(false);
        return false;
    }
    applied_ = true;
    Apply(value_, midBattle);
    t = *stored_;
    ShowLeft(t);
    return true;
}

void BuffChecker::OnEnable() {
    // Resumes a count after the object was hidden; with t at 0, nothing has been taken up yet.
    if (t > 0.0f) StartCountdown();
}

void BuffChecker::StartCountdown() {
    // Two routines at once would each take a second off t every second.
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(Countdown());
}

eng::Routine BuffChecker::Countdown() {
    for (;;) {
        while (t > 0.0f) {
            if (!Sync()) co_return;
            if (t <= 0.0f) break;
            t -= 1.0f;
            Persist();
            ShowLeft(t + 1.0f); // this second has only begun
            co_await eng::Seconds(1.0f);
        }
        // One more frame lets a grant arriving at zero be taken up before End deletes the key.
        co_await eng::NextFrame();
        if (!Sync()) co_return;
        if (t <= 0.0f) break; // no grant came in the last moment
    }
    End(true);
}

bool BuffChecker::Sync() {
    const std::optional<float> now = StoredSeconds::Read(key_);
    if (StoredSeconds::Same(now, stored_)) return true;
    if (!now) {
        End(false);
        return false;
    }
    t = *now;
    stored_ = now;
    return true;
}

void BuffChecker::Persist() {
    // What someone else stored meanwhile (the death screen's new penalty) is theirs: kept, not overwritten.
    if (!StoredSeconds::Same(StoredSeconds::Read(key_), stored_)) return;
    InventorySaver::Store().SetFloat(key_, t);
    stored_ = t;
}

void BuffChecker::End(bool deleteKey) {
    if (deleteKey) InventorySaver::Store().DeleteKey(key_);
    stored_.reset();
    t = 0.0f;
    if (applied_) {
        applied_ = false;
        Apply(0, true);
    }
    gameObject()->SetActive(false);
}

void BuffChecker::ShowLeft(float left) {
    if (timeT) timeT->text = FormatLeft(left);
}

void BuffChecker::OnGranted(SaveKey key) {
    if (!(key == key_)) return;
    if (applied_) {
        // The running countdown goes on with the new t, so no second routine is started.
        Sync();
        ShowLeft(t);
        return;
    }
    // OnEnable starts nothing here, since t is 0 while no buff is applied; the count begins after
    // Activate.
    gameObject()->SetActive(true);
    if (Activate(true)) StartCountdown();
}

void BuffChecker::OnDestroy() {
    if (t > 0.0f) Persist();
    eng::DebugManager::Current().Log("Destroy");
}

void BuffChecker::OnApplicationPause(bool paused) {
    if (paused && t > 0.0f) Persist();
}
