// The sound window and its reader of the bank header.
#include "ZOLTengine/Editor/SoundWindow.h"

#include <fstream>

#include <imgui.h>

#include "SoundKit/SoundKit.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Editor/EditorWidgets.h"
#include "ZOLTengine/Sound/SoundManager.h"

namespace Editor {
namespace {

bool StartsOrEndsEvents(const std::string& line) {
  return line.size() > 15 && line.find("namespace EVENTS") != std::string::npos;
}

}  // namespace

std::vector<std::string> ReadSoundEventNames(std::istream& header) {
  std::vector<std::string> names;
  bool inside = false;
  std::string line;
  while (std::getline(header, line)) {
    if (StartsOrEndsEvents(line)) {
      inside = !inside;
      continue;
    }
    if (!inside || line.find('{') != std::string::npos || line.find('}') != std::string::npos) continue;
    const std::size_t type = line.find("AkUniqueID");
    const std::size_t equals = line.find(" = ");
    if (type == std::string::npos || equals == std::string::npos) continue;
    // The name follows the type word and one blank; a line whose " = "
    // comes before that is not an event line.
    const std::size_t start = type + 11;
    if (equals < start) continue;
    names.push_back(line.substr(start, equals - start));
  }
  return names;
}

namespace {
// The sound bank's ID header, kept open while the window is drawn.
struct SoundWindowState {
  std::ifstream header;
};
}  // namespace

void DrawWwiseWindow(bool& open) {
  std::ifstream& header = AreaState<SoundWindowState>("Editor sound window").header;
  if (BeginEditorWindow("WwiseWindow", &open, ImGuiWindowFlags_NoCollapse)) {
    if (!header.is_open()) header.open("./Assets/Audio/Banks/Wwise_IDs.h");
    // Read from the start on every frame, so a regenerated header shows at once.
    header.clear();
    header.seekg(0);
    for (const std::string& name : ReadSoundEventNames(header)) {
      if (ImGui::Button(name.c_str(), ImVec2(200.0f, 20.0f))) TriggerEvent(SoundKit::Engine::GetIDFromString(name));
    }
  }
  ImGui::End();
}

}  // namespace Editor
