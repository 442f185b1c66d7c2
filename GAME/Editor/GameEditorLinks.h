// What the game lends the editor: the fighter data editor, the fighters'
// states and online play's switches.
#pragma once

namespace Editor {

// Provides the editor slots the game can answer.
void InstallGameEditorLinks();

}  // namespace Editor
