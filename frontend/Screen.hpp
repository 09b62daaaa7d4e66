#pragma once
// A screen built from its file: the objects of its top nodes, found again by their path of names
// ("MenuCanvas/PlayButton/Face"), so a scene builder wires behaviour onto them without knowing where
// they sit.

#include "platform/engine/GameObject.hpp"

#include <stdexcept>
#include <string>
#include <vector>

class Screen {
  public:
    Screen() = default;
    Screen(std::string file, std::vector<eng::GameObject*> roots)
        : file_(std::move(file)), roots_(std::move(roots)) {}

    // The object at `path` (names joined by '/', from a top node); throws std::out_of_range naming the
    // file and the path when there is none, since a builder asking for a node the file lacks is a bug.
    eng::GameObject* Node(const std::string& path) const;
    // Its component T; throws std::out_of_range when the node lacks one.
    template <class T> T* Get(const std::string& path) const {
        T* c = Node(path)->GetComponent<T>();
        if (!c) throw std::out_of_range(file_ + ": node " + path + " lacks the component the scene needs");
        return c;
    }
    // nullptr when there is none.
    eng::GameObject* TryNode(const std::string& path) const;

    const std::vector<eng::GameObject*>& roots() const { return roots_; }
    const std::string& file() const { return file_; }

  private:
    std::string file_;
    std::vector<eng::GameObject*> roots_;
};
