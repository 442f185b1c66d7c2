// The physics editor: the collision-resolution settings.
#pragma once

namespace Editor {

void DrawPhysicsEditor(bool& open);

}  // namespace Editor
