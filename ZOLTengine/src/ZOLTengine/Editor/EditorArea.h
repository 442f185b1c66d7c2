// The editor's place in the engine: its start-up, its frame and its debug
// answers.
#pragma once

namespace Editor {

// Provides startup.editor, render.editor, debug.editorVisible,
// debug.entityEditorOpen and debug.randomInput.
void InstallEditorArea();

}  // namespace Editor
