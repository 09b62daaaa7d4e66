#pragma once
// A screen file's row ("row": {"cell": ..., "spacing": ...}): its children in one line of equal cells,
// centred in the node. The row's grid keeps them so every frame once the scene runs; ArrangeRow puts
// them there at once, while the scene is still being built.

namespace eng {
class GameObject;
}

// Places the active children of `row` (a node with a row's grid) side by side, centred; does nothing to
// a node without the grid.
void ArrangeRow(eng::GameObject* row);
