// The hierarchy window: every entity of the scene, selectable and draggable.
#pragma once

namespace Editor {

void DrawHierarchyWindow(bool& open);

}  // namespace Editor
