#pragma once

// Everything game code usually needs from the engine layer.
#include "platform/engine/Callback.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Singleton.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/Vector.hpp"
