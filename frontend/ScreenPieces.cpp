/*
 * Builds single top nodes of an already checked screen tree by name, and turns a failed lookup
 * into an exception naming the file and the node.
 */
#include "frontend/ScreenPieces.hpp"

#include <stdexcept>

ScreenPieces::ScreenPieces(std::string file, std::shared_ptr<const ScreenNodeSpec> top,
                           const StringTable& strings)
    : file_(std::move(file)), top_(std::move(top)), strings_(strings) {}

eng::GameObject* ScreenPieces::Build(const std::string& name, eng::GameObject* parent) const {
    if (eng::GameObject* go = BuildScreenNode(*top_, name, parent, strings_)) return go;
    throw std::out_of_range(file_ + ": no node " + name);
}
