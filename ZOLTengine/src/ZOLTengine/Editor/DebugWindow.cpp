// The debug window and its random-input switches.
#include "ZOLTengine/Editor/DebugWindow.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <imgui.h>

#include "Platform/CompilerQuirks.h"
#include "ZOLTengine/Collisions/CollisionPass.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Editor/EditorWidgets.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Physics/PhysicsSettings.h"
#include "ZOLTengine/Trace/TraceRecord.h"
#include "ZOLTengine/UI/UIManager.h"

namespace Editor {
namespace {

struct DebugWindowState {
  bool randomInput[2] = {false, false};
  std::string logText;
  bool readRequested = false;
};

DebugWindowState& State() { return AreaState<DebugWindowState>("Editor debug window"); }

// A line width field; the drawing code gets at least one pixel, so a typed
// 0 or negative width never reaches the graphics driver as an error.
void LineWidthField(const char* id, int& width) {
  ImGui::SetNextItemWidth(70.0f);
  if (ImGui::InputInt(id, &width, 1, 100)) width = std::max(1, width);
}

void DrawFighterLines(int player) {
  auto& game = GetEngineSlots();
  auto entity = game.flow.playerEntity(player);
  if (!entity) return;
  const auto state = game.game.fighterDebug(*entity);
  if (!state) return;
  // A literal in front of a temporary string: GCC 12's false -Wrestrict alarm.
  GCC12_FALSE_ALARM_BEGIN("-Wrestrict")
  const std::string prefix = "P" + std::to_string(player + 1);
  GCC12_FALSE_ALARM_END
  PlainText(prefix + " State: " + state->state);
  PlainText(prefix + " Substate: " + state->substate);
  ImGui::Separator();
  PlainText(prefix + " AnimEvent: " + state->eventTag);
}

}  // namespace

bool GetRandomInputFlag(int side) { return side == 0 || side == 1 ? State().randomInput[side] : false; }

void ReadTraceLogForDebugWindow() {
  if (!State().readRequested) return;
  State().readRequested = false;
  std::ifstream file(GetTraceFilePath());
  std::ostringstream text;
  if (file) text << file.rdbuf();
  State().logText = text.str();
}

const std::string& GetDebugLogText() { return State().logText; }

void ResetDebugWindowForTests() { State() = DebugWindowState{}; }

void DrawDebugWindow(bool& open) {
  if (BeginEditorWindow("DebugWindow", &open, ImGuiWindowFlags_NoCollapse)) {
    ImGui::Separator();
    if (ImGui::TreeNode("Error Log")) {
      if (ImGui::Button("Read Log")) State().readRequested = true;
      ImGui::SameLine();
      // Only reads the file again: the trace file belongs to the trace writer,
      // which keeps it open for the whole run.
      if (ImGui::Button("Clear Log File")) State().readRequested = true;
      ReadTraceLogForDebugWindow();
      PlainText(State().logText);
      ImGui::TreePop();
    }

    ImGui::Separator();
    ImGui::Checkbox("Show Colliders", &ECS::Collisions::GetShowColliders());
    ImGui::SameLine();
    LineWidthField("##Line Width", ECS::Collisions::GetColliderLineWidth());
    ImGui::Checkbox("Show Physics Vectors", &ECS::Physics::GetShowPhysicsVectors());
    ImGui::SameLine();
    LineWidthField("##Width", ECS::Physics::GetPhysicsVectorWidth());

    ImGui::Separator();
    ImGui::Checkbox("Show InputBuffer", &GetShowInputBufferFlag());
    ImGui::SetNextItemWidth(70.0f);
    ImGui::InputInt("Buffer Length", &GetInputMacroCheckMax(), 1, 10);

    ImGui::Separator();
    ImGui::Checkbox("Enable UI ", &UIManager::Get().uiVisible);

    if (GetCurrentSceneName() == "Fight") {
      ImGui::Separator();
      ImGui::TextUnformatted("Fight Debug");
      DrawFighterLines(0);
      DrawFighterLines(1);
    }

    ImGui::Separator();
    ImGui::TextUnformatted("Random Inputs");
    ImGui::Checkbox("P1: ", &State().randomInput[0]);
    ImGui::SameLine(80.0f);
    ImGui::Checkbox("P2: ", &State().randomInput[1]);
  }
  ImGui::End();
}

}  // namespace Editor
