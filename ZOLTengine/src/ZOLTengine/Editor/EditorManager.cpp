// The editor's context, frame, menu bar and window table.
#include "ZOLTengine/Editor/EditorManager.h"

#include <array>
#include <string>

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "Platform/UserFolder.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Editor/AssetWindow.h"
#include "ZOLTengine/Editor/DebugWindow.h"
#include "ZOLTengine/Editor/EntityEditor.h"
#include "ZOLTengine/Editor/HierarchyWindow.h"
#include "ZOLTengine/Editor/PaletteEditor.h"
#include "ZOLTengine/Editor/ParticleEditor.h"
#include "ZOLTengine/Editor/PhysicsEditor.h"
#include "ZOLTengine/Editor/ProfilerWindow.h"
#include "ZOLTengine/Editor/SessionWindow.h"
#include "ZOLTengine/Editor/SoundWindow.h"

namespace Editor {
namespace {

void DrawFighterDataWindow(bool& open) { GetEngineSlots().game.fighterDataWindow(open); }

// The draw function gets its open flag by reference, so the window's close button can clear it.
struct WindowEntry {
  const char* menuLabel;
  void (*draw)(bool& open);
};

// In the order of the "Windows" menu, which is also the drawing order.
constexpr std::array<WindowEntry, 12> Windows = {{
    {"Entity Editor", DrawEntityEditor},
    {"Animation Editor", DrawAnimationEditor},
    {"Assets Window", DrawAssetWindow},
    {"Particle Editor", DrawParticleEditor},
    {"Object Heirarchy", DrawHierarchyWindow},
    {"Debug Window", DrawDebugWindow},
    {"Profiler", DrawProfiler},
    {"WwiseWindow", DrawWwiseWindow},
    {"PhysicsEditor", DrawPhysicsEditor},
    {"FighterDataEditor", DrawFighterDataWindow},
    {"PaletteViewer", DrawPaletteEditor},
    {"GGPOWindow", DrawGGPOWindow},
}};

// Window numbers 0-3 and their rows in the table.
constexpr std::array<int, 4> NumberedRows = {0, 1, 4, 2};

struct EditorSwitches {
  bool visible = false;
  std::array<bool, Windows.size()> open{};
};

EditorSwitches& Switches() { return AreaState<EditorSwitches>("Editor switches"); }

// The editor's GUI context. Both belong to the ImGui context, which only
// ShutdownForTests ends, so they stay outside the world reset.
struct EditorGui {
  // Set once the ImGui backends are started: they belong to the window, and
  // no reset may start them twice.
  bool backends = false;
  // The layout file's path; ImGui holds the pointer.
  std::string iniPath;
};

EditorGui& Gui() {
  static EditorGui gui;
  return gui;
}

std::string& IniPath() { return Gui().iniPath; }

// The editor's layout file lives beside the settings in the per-user folder,
// never in the working folder the game runs from.
void ChooseIniFile() {
  auto folder = Platform::GetUserFolder();
  // Without a user folder the path is empty and IniFilename becomes null, which makes ImGui
  // neither load nor save a layout.
  IniPath() = folder ? (*folder / "imgui.ini").string() : std::string();
  ImGui::GetIO().IniFilename = IniPath().empty() ? nullptr : IniPath().c_str();
}

#ifdef IMGUI_HAS_DOCK
void DrawDockHost() {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  // The work area leaves out the main menu bar, so docked windows do not slide under it.
  ImGui::SetNextWindowPos(viewport->WorkPos);
  ImGui::SetNextWindowSize(viewport->WorkSize);
  ImGui::SetNextWindowViewport(viewport->ID);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBackground |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNavFocus |
                                 ImGuiWindowFlags_NoDocking;
  ImGui::Begin("DebugTooling", nullptr, flags);
  // Matches the three pushes above. Popping right after Begin keeps the square, borderless,
  // unpadded look to the host alone.
  ImGui::PopStyleVar(3);
  // The pass-through central node leaves the game visible wherever nothing is docked.
  ImGui::DockSpace(ImGui::GetID("MyDockSpace"), ImVec2(0.0f, 0.0f), ImGuiDockNodeFlags_PassthruCentralNode);
  ImGui::End();
}
#endif

void DrawMainMenuBar() {
  if (!ImGui::BeginMainMenuBar()) return;
  if (ImGui::BeginMenu("File")) {
    ImGui::MenuItem("New Scene");
    ImGui::MenuItem("Open Scene");
    ImGui::Separator();
    ImGui::MenuItem("Save");
    ImGui::MenuItem("Save As");
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("Windows")) {
    for (std::size_t i = 0; i < Windows.size(); ++i)
      ImGui::MenuItem(Windows[i].menuLabel, nullptr, &Switches().open[i]);
    ImGui::EndMenu();
  }
  ImGui::EndMainMenuBar();
}

}  // namespace

void EditorManager::DrawWindows() {
#ifdef IMGUI_HAS_DOCK
  DrawDockHost();
#endif
  DrawMainMenuBar();
  for (std::size_t i = 0; i < Windows.size(); ++i) {
    if (Switches().open[i]) Windows[i].draw(Switches().open[i]);
  }
}

void EditorManager::Init(GLFWwindow* window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  ChooseIniFile();
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
#ifdef IMGUI_HAS_DOCK
  io.ConfigFlags |= ImGuiConfigFlags_DockingEnable | ImGuiConfigFlags_ViewportsEnable;
  // Windows torn out into platform windows must look like the ones inside.
  ImGui::GetStyle().WindowRounding = 0.0f;
  ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 1.0f;
#endif
  if (window) {
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 330");
    Gui().backends = true;
  }
  InitAssetWindow();
}

void EditorManager::Update(GLFWwindow* window) {
  if (!ImGui::GetCurrentContext()) return;
  if (!Switches().visible) {
    // The backends' callbacks keep queueing typed characters and adding up
    // wheel turns while no frame takes them; dropping them keeps the queue
    // from growing all game long.
    ImGuiIO& io = ImGui::GetIO();
    io.InputQueueCharacters.resize(0);
    io.MouseWheel = 0.0f;
    io.MouseWheelH = 0.0f;
    return;
  }
  if (Gui().backends) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
  }
  ImGui::NewFrame();
  DrawWindows();
  ImGui::Render();
  if (!Gui().backends) return;
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
#ifdef IMGUI_HAS_VIEWPORT
  if (ImGui::GetIO().ConfigFlags & ImGuiConfigFlags_ViewportsEnable) {
    ImGui::UpdatePlatformWindows();
    ImGui::RenderPlatformWindowsDefault();
    glfwMakeContextCurrent(window);
  }
#else
  (void)window;
#endif
}

void EditorManager::Hide(GLFWwindow* window) {
  Switches().visible = false;
  if (window) glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
}

bool EditorManager::IsVisible() { return Switches().visible; }

void EditorManager::OpenWindow(int number) {
  if (bool* flag = GetWindowFlag(number)) *flag = true;
}

bool* EditorManager::GetWindowFlag(int number) {
  if (number < 0 || number >= static_cast<int>(NumberedRows.size())) return nullptr;
  return &Switches().open[static_cast<std::size_t>(NumberedRows[static_cast<std::size_t>(number)])];
}

void EditorManager::SetVisibleForTests(bool visible) { Switches().visible = visible; }

void EditorManager::SetAllWindowsOpenForTests(bool open) { Switches().open.fill(open); }

bool EditorManager::BackendsReady() { return Gui().backends; }

void EditorManager::ShutdownForTests() {
  if (!ImGui::GetCurrentContext()) return;
  if (Gui().backends) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    Gui().backends = false;
  }
  ImGui::DestroyContext();
}

}  // namespace Editor
