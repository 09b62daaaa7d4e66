/*
 * Gives the engine tests a component that notes its hooks and a fixture that owns the log and the
 * engine. MakeRecorder hands its recorders a reference to the one log, so their entries interleave
 * in call order. TakeLog returns what has gathered and empties the log for the next step.
 */
#pragma once

#include "platform/engine/EngineAll.hpp"
#include "platform/headless/HeadlessEngine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records every hook it receives as "<label>.<Hook>" in a shared log.
class Recorder : public eng::Component {
  public:
    Recorder(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    // The hook is noted before the callback runs, so entries the callback causes come after it.
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    // Counted, not logged, so fixed steps do not appear among the expected entries.
    void FixedUpdate() override { ++fixedSteps; }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;
    int fixedSteps = 0;

  private:
    void Note(const char* hook) { log_.push_back(label_ + "." + hook); }
    std::vector<std::string>& log_;
    std::string label_;
};

class EngineTest : public ::testing::Test {
  protected:
    std::vector<std::string> log; // outlives the engine: shutdown hooks still write to it
    eng::HeadlessEngine world;

    Recorder* MakeRecorder(const std::string& label, eng::GameObject* parent = nullptr) {
        return eng::GameObject::Create(label, parent)->AddComponent<Recorder>(log, label);
    }
    // Empties the vector in place, so the recorders' references stay valid.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
};

using Strings = std::vector<std::string>;
