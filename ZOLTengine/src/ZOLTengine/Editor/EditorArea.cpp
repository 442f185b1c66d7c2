// The editor's installer.
#include "ZOLTengine/Editor/EditorArea.h"

#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Editor/DebugWindow.h"
#include "ZOLTengine/Editor/EditorManager.h"
#include "ZOLTengine/Editor/EditorSlots.h"

namespace Editor {

// Puts the editor's functions into the engine's startup, render and debug slots, so the engine
// reaches the editor only through them. The entity editor's answer dereferences window flag 0, a
// number that is within GetWindowFlag's range.
void InstallEditorArea() {
  auto& slots = GetEngineSlots();
  GetEditorSlots();
  slots.startup.editor.Provide("Editor", EditorManager::Init);
  slots.render.editor.Provide("Editor", EditorManager::Update);
  slots.debug.editorVisible.Provide("Editor", EditorManager::IsVisible);
  slots.debug.entityEditorOpen.Provide("Editor", [] { return *EditorManager::GetWindowFlag(0); });
  slots.debug.randomInput.Provide("Editor", GetRandomInputFlag);
}

}  // namespace Editor
