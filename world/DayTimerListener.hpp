#pragma once
// How the restyling components of a scene hear the clock: the clock found through its tag "DT", and
// the listener that leaves with the component, so a left scene's objects are never called.

#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "world/DayTimer.hpp"

#include <functional>

// The clock of the process, or nullptr.
DayTimer* FindDayTimer();

// True when the stored phase is night ("Day" non-zero).
bool IsNight();

// Listens to the clock's switches while `listener` exists; returns the clock's object (the cache), or
// nullptr when there is no clock and the caller keeps the phase it read at start.
eng::GameObject* ListenToDayTimer(eng::ScopedListener& listener, std::function<void()> restyle);
