// The editor's slot table.
#include "ZOLTengine/Editor/EditorSlots.h"

namespace Editor {

EditorSlots& GetEditorSlots() {
  static EditorSlots slots;
  return slots;
}

}  // namespace Editor
