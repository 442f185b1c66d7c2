// The fighter data editor window and its save.
#include "Editor/FighterDataEditor.h"

#include <fstream>
#include <optional>

#include <imgui.h>
#include <nlohmann/json.hpp>

#include "Fight/FighterDataWriter.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Editor/EditorManager.h"
#include "ZOLTengine/Editor/EditorWidgets.h"
#include "ZOLTengine/Editor/ObjectSaving.h"

namespace Editor {
namespace {

using ECS::Fight::FighterData;
using ECS::Fight::FightMove;
using Json = nlohmann::ordered_json;

// Edits one fighter's statistics and move requirements in an ImGui window and writes them back to
// its data file. OpenFighterData keeps two copies of the record and the parsed file; the widgets
// change the first copy, and the second shows what was changed. Saving merges only those
// differences into the parsed file, or writes the whole record when the file could not be parsed.
// The one open fighter lives in shared area state, which the menu, the window and the public
// functions all reach through Edited.
struct OpenFighter {
  FighterData data;      // what the fields edit
  FighterData original;  // as opened, to tell what changed
  Json document;         // the file as read; null when it could not be read
  std::string fileName;
};

struct FighterDataEditorState {
  std::optional<OpenFighter> open;
};

// Empty means no fighter is open, so callers test it before reading.
std::optional<OpenFighter>& Edited() { return AreaState<FighterDataEditorState>("Editor fighter data editor").open; }

// Exact comparison works because both values start as copies of the same record. An untouched
// number is left as the file had it.
void SetIfChanged(Json& object, const char* key, float value, float original) {
  if (value != original) object[key] = FileNumber(value);
}

// The edited values merged into the file as it was read: the moves stay as
// authored, with every frame, event and move the reader passed over.
Json MergedDocument(const OpenFighter& open) {
  // Each save starts from the file as opened, not as last saved. Health changed from 100 to 120,
  // saved, then set back to 100 is therefore written with the file's own value again.
  Json document = open.document;
  const FighterData& d = open.data;
  const FighterData& o = open.original;
  SetIfChanged(document, "Health", d.health, o.health);
  SetIfChanged(document, "Maximum Stamina", d.stamina.maximum, o.stamina.maximum);
  SetIfChanged(document, "Stamina Generation", d.stamina.generation, o.stamina.generation);
  SetIfChanged(document, "WalkForwardSpeed", d.walkForwardSpeed, o.walkForwardSpeed);
  SetIfChanged(document, "WalkBackwardSpeed", d.walkBackwardSpeed, o.walkBackwardSpeed);
  auto moves = document.find("Moves");
  if (moves == document.end() || !moves->is_object()) return document;
  for (const auto& [name, move] : d.moves.byName) {
    auto entry = moves->find(name);
    const FightMove* before = o.moves.FindByName(name);
    // A move absent from the file or from the opened record is skipped, so merging adds no new
    // moves.
    if (entry == moves->end() || !entry->is_object() || !before) continue;
    SetIfChanged(*entry, "ResourceReqs", move.resourceReq, before->resourceReq);
  }
  return document;
}

void StatisticField(const char* label, float& value) {
  ImGui::SetNextItemWidth(200.0f);
  ImGui::InputFloat(label, &value, 0.0f, 0.0f, "%0.1f");
}

void DrawMoveRow(FighterData& data, FightMove& filed) {
  // The table edits the fighter's own move, the one a save writes; the copy
  // filed under the key follows it.
  FightMove* own = data.moves.FindByName(filed.GetName());
  FightMove& move = own ? *own : filed;
  // Each row uses the same widget labels, such as "##Reqs"; the pushed name keeps their ImGui IDs
  // apart.
  ImGui::PushID(move.GetName().c_str());
  ImGui::TableNextRow();
  ImGui::TableNextColumn();
  // Moves are filed under their names, so the name is shown, not edited.
  std::string name = move.GetName();
  ImGui::SetNextItemWidth(200.0f);
  // The size counts the closing zero of the string. The buffer is a local copy that cannot grow,
  // which is enough for a read-only field.
  ImGui::InputText("##name", name.data(), name.size() + 1, ImGuiInputTextFlags_ReadOnly);
  ImGui::TableNextColumn();
  PlainText(std::string(StickReqName(move.stickReq)) + " + " + std::string(ButtonReqName(move.buttonReq)));
  ImGui::TableNextColumn();
  if (ImGui::InputFloat("##Reqs", &move.resourceReq, 0.0f, 0.0f, "%.3f")) filed.resourceReq = move.resourceReq;
  const auto& s = move.summary;
  ImGui::TableNextColumn();
  PlainText(std::to_string(s.startup));
  ImGui::TableNextColumn();
  PlainText(std::to_string(s.active));
  ImGui::TableNextColumn();
  PlainText(std::to_string(s.recovery));
  ImGui::TableNextColumn();
  PlainText(StunWithAdvantage(s.hitstun, s.active, s.recovery));
  ImGui::TableNextColumn();
  PlainText(StunWithAdvantage(s.blockstun, s.active, s.recovery));
  ImGui::TableNextColumn();
  ImGui::Button("Edit Animation");
  ImGui::PopID();
}

void DrawMoveTable(FighterData& data) {
  ImGui::BeginChild("FightMoves", ImVec2(ImGui::GetContentRegionAvail().x, 200.0f), false,
                    ImGuiWindowFlags_HorizontalScrollbar);
  const ImGuiTableFlags flags = ImGuiTableFlags_Resizable | ImGuiTableFlags_Reorderable | ImGuiTableFlags_Hideable |
                                ImGuiTableFlags_Sortable | ImGuiTableFlags_ContextMenuInBody |
                                ImGuiTableFlags_BordersInner | ImGuiTableFlags_BordersOuter |
                                ImGuiTableFlags_SizingFixedFit;
  // The column count must match both the header list and the cells DrawMoveRow fills, the last
  // being the button under the empty header.
  if (ImGui::BeginTable("TableTest", 9, flags)) {
    for (const char* header :
         {"Move Name", "Inputs", "Meter Requirements", "Startup", "Active", "Recovery", "Hitstun", "Blockstun", ""}) {
      ImGui::TableSetupColumn(header);
    }
    ImGui::TableHeadersRow();
    for (auto& entry : data.moves.byKey) DrawMoveRow(data, entry.second);
    ImGui::EndTable();
  }
  // EndChild is due whatever BeginChild returned, while EndTable belongs only to a BeginTable that
  // returned true.
  ImGui::EndChild();
}

void DrawFileMenu() {
  if (!ImGui::BeginMenuBar()) return;
  if (ImGui::BeginMenu("File")) {
    if (ImGui::MenuItem("Save", nullptr, false, Edited().has_value())) SaveEditedFighterData(ExecutablePath());
    // Closing drops the record at once, along with edits that were not saved.
    if (ImGui::MenuItem("Close", nullptr, false, Edited().has_value())) CloseFighterData();
    ImGui::EndMenu();
  }
  ImGui::EndMenuBar();
}

}  // namespace

// Advantage is the stun left after the remaining active and recovery frames. With 3 active and 12
// recovery, a stun of 20 gives "20 (+5)" and one of 10 gives "10 (-5)"; zero is shown as "+0".
std::string StunWithAdvantage(int stun, int active, int recovery) {
  const int advantage = stun - active - recovery;
  return std::to_string(stun) + " (" + (advantage >= 0 ? "+" : "") + std::to_string(advantage) + ")";
}

void OpenFighterData(const FighterData& data, const std::string& fileName, const std::string& documentPath) {
  OpenFighter open{data, data, Json(), fileName};
  const std::string path = documentPath.empty() ? "Assets/FighterData/" + fileName + ".fd" : documentPath;
  std::ifstream in(path, std::ios::binary);
  // With exceptions switched off, a malformed file yields a discarded value instead of a throw.
  // The next line turns that, and any document that is not an object, into null, which later makes
  // the save write the whole record.
  if (in) open.document = Json::parse(in, nullptr, false);
  if (open.document.is_discarded() || !open.document.is_object()) open.document = Json();
  // Takes the place of a fighter already open, whose unsaved edits are lost.
  Edited() = std::move(open);
}

void CloseFighterData() { Edited().reset(); }

// The pointer leads into the shared state and dies with CloseFighterData, so fetch it anew instead
// of keeping it.
FighterData* GetEditedFighterData() { return Edited() ? &Edited()->data : nullptr; }

bool SaveEditedFighterData(const std::filesystem::path& executable) {
  auto& open = Edited();
  if (!open) return false;
  // A file that could not be read as it was is written whole from the record.
  const Json document = open->document.is_object() ? MergedDocument(*open) : open->data.ToJson();
  bool saved = true;
  for (const std::string& target : SaveTargets("Assets/FighterData/" + open->fileName + ".fd", executable)) {
    // The write stands before the && so that one failed target does not stop the others; the
    // result is true only if all succeed.
    saved = ECS::Fight::WriteFighterDataFile(target, document) && saved;
  }
  return saved;
}

void DrawFighterDataEditor(bool& open) {
  if (BeginEditorWindow("FighterData Editor", &open, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoCollapse)) {
    // Drawn before the record is fetched, because its Close item may remove the record in this
    // same frame.
    DrawFileMenu();
    if (FighterData* data = GetEditedFighterData()) {
      StatisticField("MaximumHealth", data->health);
      StatisticField("MaximumStamina", data->stamina.maximum);
      StatisticField("StaminaRegen", data->stamina.generation);
      StatisticField("Forward Speed", data->walkForwardSpeed);
      StatisticField("Backward Speed", data->walkBackwardSpeed);
      DrawMoveTable(*data);
      ImGui::Separator();
    } else {
      ImGui::BeginChild("DropTarget");
      if (ImGui::Button("Open/Close Asset Window")) {
        bool* assets = EditorManager::GetWindowFlag(3);
        *assets = !*assets;
      }
      ImGui::EndChild();
    }
  }
  // Stands outside the condition because ImGui wants End for every begun window, even a collapsed
  // one.
  ImGui::End();
}

}  // namespace Editor
