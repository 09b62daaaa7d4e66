#pragma once
// A panel built from the pieces of one screen file (assets/ui/<file>.json) into a parent, as the menu's
// tabs and their pop-ups are: its nodes found by their path of names, a missing one named with the file
// and the path, and its buttons bound with the click every control makes.

#include "platform/engine/GameObject.hpp"

#include <functional>
#include <string>

class PanelFrame {
  public:
    PanelFrame(std::string file, eng::GameObject* root) : file_(std::move(file)), root_(root) {}

    // Builds piece `node` of the file under `parent` (nullptr: a top object of the scene being built).
    static PanelFrame Build(const std::string& file, const std::string& node, eng::GameObject* parent);

    eng::GameObject* root() const { return root_; }
    // The descendant at `path` ("Now/Face/Make"; "" is the root). Throws std::out_of_range naming the
    // file and the path when there is none.
    eng::GameObject* Node(const std::string& path) const;
    template <class T> T* Get(const std::string& path) const { return Node(path)->GetComponent<T>(); }
    // The part at `path` as a frame of its own (a slot of a list).
    PanelFrame At(const std::string& path) const { return PanelFrame(file_, Node(path)); }

    // Runs fn when the button at `path` is pressed, after the click sound.
    void Bind(const std::string& path, std::function<void()> fn) const;
    static void Bind(eng::GameObject* button, std::function<void()> fn);

  private:
    std::string file_;
    eng::GameObject* root_;
};
