// The profiler (the frame rate) and the animation editor, which draws nothing.
#pragma once

namespace Editor {

void DrawProfiler(bool& open);
void DrawAnimationEditor(bool& open);

}  // namespace Editor
