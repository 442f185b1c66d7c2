// The entity editor's "File" menu and the object file writer.
#include "ZOLTengine/Editor/ObjectSaving.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include <imgui.h>
#include <nlohmann/json.hpp>

#include "Platform/OutputFile.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Editor/EntityEditor.h"
#include "ZOLTengine/Objects/ObjectFiles.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace Editor {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

void ReportNotSaved(const std::string& name) { std::cerr << "Error: Failed to find object " << name << "\n"; }

// The group `key` of the object, when the file has it as an object.
Json* ExistingGroup(Json& object, const char* key) {
  // The result points into the document. An ordered_json object keeps its members in a vector, so
  // adding a key to `object` would invalidate it; callers write only inside the group.
  auto it = object.find(key);
  return it != object.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace

double FileNumber(float value) {
  char text[64];
  // to_chars writes no terminator, so one byte is held back for it. The float 0.05f becomes
  // "0.05", which strtod reads as the double nearest 0.05, and that prints as 0.05 again.
  const auto result = std::to_chars(text, text + sizeof(text) - 1, value);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

fs::path ExecutablePath() {
  // With the error argument a failed read gives an empty path instead of an exception, and
  // SaveTargets then returns the plain path alone.
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error);
}

std::vector<std::string> SaveTargets(const std::string& path, const fs::path& executable) {
  // Two steps up from the file: "/w/Debug-windows-x86_64/Game/Game" gives "Debug-windows-x86_64".
  const std::string buildFolder = executable.parent_path().parent_path().filename().string();
  if (buildFolder == "Debug-windows-x86_64" || buildFolder == "Release-windows-x86_64") {
    return {path, "../../../" + path};
  }
  return {path};
}

bool SaveWholeFile(const std::string& what, const std::string& path, const std::string& text, const char* outcome) {
  const Platform::OutputFile written = Platform::WriteWholeFile(path, text);
  if (!written.Ok()) std::cerr << what << " \"" << path << "\" " << written.Problem() << "; " << outcome << ".\n";
  return written.Ok();
}

bool SaveObjectFile(const ECS::ZOLTEntity& entity, const fs::path& executable) {
  const std::string& name = entity.GetName();
  const auto found = Objects::FindObjectFile(name);
  if (!found) {
    ReportNotSaved(name);
    return false;
  }
  const std::vector<std::string> targets = SaveTargets(*found, executable);
  // The last target is the source tree's copy when there are two, otherwise the path itself. It is
  // the only one read, so its other contents also replace those of the first target.
  const std::string& mainPath = targets.back();

  std::ifstream in(mainPath, std::ios::binary);
  if (!in) {
    ReportNotSaved(name);
    return false;
  }
  // The false turns parse exceptions off; broken text shows up as a discarded value in the next
  // test.
  Json document = Json::parse(in, nullptr, false);
  // The order matters: contains() must pass before document[name], which would otherwise insert a
  // null member under that name.
  if (document.is_discarded() || !document.is_object() || !document.contains(name) || !document[name].is_object()) {
    std::cerr << "Object file \"" << mainPath << "\": not an object file of \"" << name << "\"; nothing saved.\n";
    return false;
  }

  // Only groups the file already has change: a group written from nothing
  // would lack the members the object loader needs.
  Json& object = document[name];
  if (auto transform = entity.GetComponent<ECS::Transforms::Transform2D>()) {
    if (Json* group = ExistingGroup(object, "Transform")) {
      (*group)["Position X"] = FileNumber(transform->position.x);
      (*group)["Position Y"] = FileNumber(transform->position.y);
      (*group)["Rotation"] = FileNumber(transform->rotation);
      (*group)["Scale X"] = FileNumber(transform->scale.x);
      (*group)["Scale Y"] = FileNumber(transform->scale.y);
    }
  }
  if (auto model = entity.GetComponent<ECS::Render::RenderModels::RenderModel>()) {
    if (Json* group = ExistingGroup(object, "Render Model")) (*group)["Z Layer"] = model->zLayer;
  }

  // The ordered document keeps the file's key order; the indentation becomes two spaces whatever
  // it was before.
  const std::string text = document.dump(2);
  bool saved = true;
  // A failed target does not stop the rest, so a false result can still mean that one of two
  // copies was written.
  for (const std::string& target : targets) {
    if (!SaveWholeFile("Object file", target, text)) {
      ReportNotSaved(name);
      saved = false;
    }
  }
  return saved;
}

void SaveObjectTransform() {
  auto selected = GetSelectedEntity();
  // The selection is tested first, so the menu bar is not begun without one, and both early
  // returns leave nothing to end.
  if (!selected || !ImGui::BeginMenuBar()) return;
  if (ImGui::BeginMenu("File")) {
    if (ImGui::MenuItem("Save")) SaveObjectFile(*selected, ExecutablePath());
    ImGui::EndMenu();
  }
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Only saves Transform changes.");
  ImGui::EndMenuBar();
}

}  // namespace Editor
