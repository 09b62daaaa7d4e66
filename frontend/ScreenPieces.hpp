#pragma once
// A screen file read once whose top nodes are built again and again: the pieces a scene spawns while it
// runs (an enemy, a floating number), each a fresh copy under the parent it is given.

#include "frontend/StringTable.hpp"

#include <memory>
#include <string>

namespace eng {
class GameObject;
}
struct ScreenNodeSpec; // one checked node of a screen file, ready to build

// Builds the child `name` of `top` under `parent`; nullptr when `top` has no such child.
eng::GameObject* BuildScreenNode(const ScreenNodeSpec& top, const std::string& name, eng::GameObject* parent,
                                 const StringTable& strings);

class ScreenPieces {
  public:
    // Made by ScreenLoader::Pieces.
    ScreenPieces(std::string file, std::shared_ptr<const ScreenNodeSpec> top, const StringTable& strings);

    // A copy of the top node `name` under `parent`; throws std::out_of_range naming the file when the
    // file has no such node.
    eng::GameObject* Build(const std::string& name, eng::GameObject* parent) const;
    const std::string& file() const { return file_; }

  private:
    std::string file_;
    std::shared_ptr<const ScreenNodeSpec> top_;
    const StringTable& strings_;
};
