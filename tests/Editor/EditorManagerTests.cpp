// The editor manager and its windows on a bare GUI context: hidden it starts
// no frame and takes no key; shown, every window draws a balanced frame.
#include <gtest/gtest.h>

#include <imgui_internal.h>

#include "Editor/FighterDataEditor.h"
#include "Editor/GameEditorLinks.h"
#include "EditorTestSupport.h"
#include "Fight/FighterDataReader.h"
#include "GameAreas.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/CollisionPass.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Editor/AssetWindow.h"
#include "ZOLTengine/Editor/DebugWindow.h"
#include "ZOLTengine/Editor/EditorManager.h"
#include "ZOLTengine/Editor/EntityEditor.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Trace/TraceRecord.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/Widgets/Meter.h"

namespace {

using Editor::EditorManager;

// Feeds characters, clicks and drags into ImGui's input state, lets the editor draw, then checks
// both the editor's own state and ImGui's window records. Windows are opened through the flag
// pointers from GetWindowFlag and found again by title, so a frame must be drawn before a window
// has an id or a position to aim at. Fields and buttons are reached by rebuilding their ids from
// labels, which ties the tests to the exact label text and nesting. Mouse input goes through
// MouseFrame, one frame for each button state. The second fixture draws the debug window alone,
// without the manager.
class EditorManagerTest : public EditorTest {
 protected:
  // Gives the inspector six kinds of component to draw. UI::Meter is left out; the test that needs
  // it adds its own.
  static std::shared_ptr<ECS::ZOLTEntity> EntityWithEveryPanel(const std::string& name) {
    auto entity = ECS::EntityManager::Get().CreateEntity(name);
    entity->AddComponent<ECS::Transforms::Transform2D>();
    entity->AddComponent<ECS::Render::RenderModels::RenderModel>();
    entity->AddComponent<ECS::Render::Animation::Animator2D>();
    entity->AddComponent<ECS::Physics::PhysicsObject2D>();
    entity->AddComponent<ECS::Behaviors::BehaviorTree>();
    entity->AddComponent<ECS::Render::Text::TextRenderer>();
    return entity;
  }
};

// All windows are flagged open, so only the hidden state can be what keeps them from being drawn.
TEST_F(EditorManagerTest, HiddenTheEditorStartsNoFrameAndTakesNoKey) {
  InstallGameAreas();
  EditorManager::SetAllWindowsOpenForTests(true);
  ImGuiIO& io = ImGui::GetIO();
  const int frame = ImGui::GetFrameCount();
  // ImGui clears its character queue as part of running a frame. None runs here, so Update itself
  // has to drop the text, or it would land in a text field once the editor is shown.
  for (char c : std::string("typed while playing")) io.AddInputCharacter(static_cast<unsigned>(c));
  io.MouseWheel = 3.0f;

  EditorManager::Update(nullptr);
  EditorManager::Update(nullptr);

  EXPECT_EQ(ImGui::GetFrameCount(), frame) << "no editor frame while hidden";
  EXPECT_EQ(ImGui::GetCurrentContext()->Windows.Size, 0) << "nothing submitted";
  EXPECT_EQ(io.InputQueueCharacters.Size, 0) << "queued characters are dropped";
  EXPECT_EQ(io.MouseWheel, 0.0f);
  EXPECT_FALSE(io.WantCaptureKeyboard);
  EXPECT_FALSE(EditorManager::IsVisible()) << "the cheat keys stay off";
  EXPECT_FALSE(Editor::GetRandomInputFlag(0));
  EXPECT_FALSE(Editor::GetRandomInputFlag(1));
}

TEST_F(EditorManagerTest, OnlyWindowsZeroToThreeHaveNumbers) {
  for (int number : {-1, 4, 12}) {
    EXPECT_EQ(EditorManager::GetWindowFlag(number), nullptr) << number;
    // A number outside 0 to 3 has to be ignored. The effect is checked below, where all four flags
    // must still be false.
    EditorManager::OpenWindow(number);
  }
  bool* flags[4];
  for (int number = 0; number < 4; ++number) {
    // These point at the editor's own flags rather than at copies, so *flags[2] shows what a later
    // OpenWindow(2) did.
    flags[number] = EditorManager::GetWindowFlag(number);
    ASSERT_NE(flags[number], nullptr) << number;
    EXPECT_FALSE(*flags[number]) << "no number above opened anything";
  }
  // Two numbers sharing one flag would open each other's window, so each pair is compared.
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) EXPECT_NE(flags[a], flags[b]);
  EditorManager::OpenWindow(2);
  EXPECT_TRUE(*flags[2]);
  EXPECT_FALSE(*flags[0]);
}

TEST_F(EditorManagerTest, ShownEveryWindowDrawsOneBalancedFrame) {
  InstallGameAreas();
  SceneManager::GetCurrentScene().name = "Fight";  // named only, not loaded
  // Player 0 resolves to the BoxerP1 made below. No KickboxerP2 is made in this test, so the
  // windows are also drawn with a lookup for an entity it never created.
  GetEngineSlots().flow.playerEntity.Provide(
      "Test", [](int player) { return ECS::EntityManager::Get().FindByName(player == 0 ? "BoxerP1" : "KickboxerP2"); });
  EntityWithEveryPanel("BoxerP1");
  Editor::SetSelectedEntity(EntityWithEveryPanel("Crate"));
  // Keeps what loading and drawing print out of the test log. Each capture has to be ended by its
  // GetCaptured call before another of the same stream starts.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  auto boxer = ECS::Fight::LoadFighterData("Boxer");
  ASSERT_TRUE(boxer.has_value());
  Editor::OpenFighterData(*boxer, "Boxer");
  Editor::InitAssetWindow();
  EditorManager::SetAllWindowsOpenForTests(true);
  EditorManager::SetVisibleForTests(true);

  const int frame = ImGui::GetFrameCount();
  EditorManager::Update(nullptr);
  // ImGui raises its frame count in NewFrame, so a rise of exactly one means Update began a single
  // frame.
  EXPECT_EQ(ImGui::GetFrameCount(), frame + 1);
  DrawFrame();
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();

  // ImGui finds a window by the hash of its title, so the spelling must match the editor's own,
  // "HeirarchyWindow" included.
  for (const char* title :
       {"EntityEditor", "Asset Window", "Particle Editor", "HeirarchyWindow", "DebugWindow", "Profiler", "WwiseWindow",
        "PhysicsEditor", "FighterData Editor", "Palette Editor", "GGPOWindow"}) {
    const ImGuiWindow* window = ImGui::FindWindowByName(title);
    ASSERT_NE(window, nullptr) << title;
    // ImGui copies Active into WasActive when the next frame begins. The DrawFrame above is that
    // next frame; without it a window first drawn by Update would still read false.
    EXPECT_TRUE(window->WasActive) << title << " was drawn this frame";
  }
  EXPECT_EQ(ImGui::FindWindowByName("GGPOWindow")->Size.x, 400.0f);
  EXPECT_EQ(ImGui::FindWindowByName("DebugWindow")->Size.x, 500.0f);
}

TEST_F(EditorManagerTest, EveryInspectorPanelOpenKeepsTheStackBalanced) {
  auto entity = EntityWithEveryPanel("Crate");
  float health = 40.0f;
  entity->AddComponent<UI::Meter>()->Watch("Health", 150.0f, health);
  entity->AddComponent<UI::Meter>();  // watching nothing: no slider
  ImGui::NewFrame();
  ImGui::Begin("Panels");
  for (const auto& component : entity->components) {
    // The two meters would otherwise draw under the same labels and so share ImGui ids. The
    // component's address keeps them apart.
    ImGui::PushID(component.get());
    // This holds for the next item only, so it is repeated for each panel. A collapsed header
    // would skip its body, and the pushes and pops inside would go unchecked.
    ImGui::SetNextItemOpen(true);
    Editor::DrawComponentInspector(*component);
    ImGui::PopID();
  }
  // Calls the meter panel directly on both its paths: with a value to edit, and with null.
  for (float* watched : {&health, static_cast<float*>(nullptr)}) {
    ImGui::PushID(watched);
    ImGui::SetNextItemOpen(true);
    Editor::DrawMeterPanel(watched, 150.0f);
    ImGui::PopID();
  }
  ImGui::End();
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  // One is the balanced count, not zero: between NewFrame and Render ImGui keeps its fallback
  // window on the stack, with that window's own id at the bottom of its id stack. The check
  // therefore has to come before Render.
  EXPECT_EQ(g.CurrentWindowStack.Size, 1);
  EXPECT_EQ(g.CurrentWindow->IDStack.Size, 1);
  ImGui::Render();
}

TEST_F(EditorManagerTest, DoubleClickingAnEntityInTheHierarchySelectsItAndOpensTheEntityEditor) {
  ECS::EntityManager::Get().CreateEntity("Alpha");
  ECS::EntityManager::Get().CreateEntity("Beta");
  *EditorManager::GetWindowFlag(2) = true;
  DrawFrame();
  const ImGuiWindow* hierarchy = ImGui::FindWindowByName("HeirarchyWindow");
  ASSERT_NE(hierarchy, nullptr);
  const ImVec2 start = hierarchy->DC.CursorStartPos;
  // The middle of the first row. With a 13 pixel font that is 6.5 pixels below the start of the
  // content.
  const ImVec2 alpha(start.x + 20.0f, start.y + ImGui::GetFontSize() * 0.5f);

  // ImGui sees a click as a change from up to down between frames, so the pointer first rests on
  // the row with the button up.
  MouseFrame(alpha, false);
  MouseFrame(alpha, true);
  MouseFrame(alpha, false);
  EXPECT_EQ(Editor::GetSelectedEntity(), nullptr) << "a single click selects nothing";
  // The second press follows within ImGui's double-click time and at the same spot, so it counts
  // as a double-click. The release after it supplies one more frame, in which the newly opened
  // entity editor can be drawn.
  MouseFrame(alpha, true);
  MouseFrame(alpha, false);

  ASSERT_NE(Editor::GetSelectedEntity(), nullptr);
  EXPECT_EQ(Editor::GetSelectedEntity()->GetName(), "Alpha");
  EXPECT_TRUE(*EditorManager::GetWindowFlag(0));
  EXPECT_NE(ImGui::FindWindowByName("EntityEditor"), nullptr) << "drawn in the next frame";
}

TEST_F(EditorManagerTest, AnyEntityDraggedOntoTheEntityEditorIsSelected) {
  // An entity without a name hands over a payload too: ImGui aborts on an
  // empty one.
  auto unnamed = ECS::EntityManager::Get().CreateEntityUnnamed();
  ECS::EntityManager::Get().CreateEntity("Alpha");
  auto alphaTwo = ECS::EntityManager::Get().CreateEntity("Alpha Two");
  *EditorManager::GetWindowFlag(0) = true;
  *EditorManager::GetWindowFlag(2) = true;
  DrawFrame();
  // Setting a position by name does nothing for a window that does not exist yet, hence the frame
  // before. The frame after lays both windows out at their new places, clear of each other, before
  // coordinates are read.
  ImGui::SetWindowPos("EntityEditor", ImVec2(40.0f, 40.0f));
  ImGui::SetWindowPos("HeirarchyWindow", ImVec2(700.0f, 40.0f));
  DrawFrame();
  const ImGuiWindow* hierarchy = ImGui::FindWindowByName("HeirarchyWindow");
  const ImGuiWindow* editor = ImGui::FindWindowByName("EntityEditor");
  const ImVec2 start = hierarchy->DC.CursorStartPos;
  // The distance from one row to the next. With a 13 pixel font and 4 pixels of spacing it is 17,
  // so the middle of row 2 lies at 6.5 + 2 * 17 = 40.5.
  const float rowHeight = ImGui::GetFontSize() + ImGui::GetStyle().ItemSpacing.y;
  const ImVec2 to(editor->Pos.x + editor->Size.x * 0.5f, editor->Pos.y + editor->Size.y * 0.5f);

  // Row 1, "Alpha", is not dragged. It is there as the wrong answer for row 2: a name cut short at
  // the space would select it instead.
  struct Case {
    int row;
    std::shared_ptr<ECS::ZOLTEntity> entity;
  } cases[] = {
      {0, unnamed},
      // The third row: the whole name travels, not a prefix of it.
      {2, alphaTwo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Without this the second case would start with the first case's entity still selected.
    Editor::ClearSelectedEntity();
    const ImVec2 from(start.x + 20.0f, start.y + ImGui::GetFontSize() * 0.5f + rowHeight * c.row);
    MouseFrame(from, false);
    // Step 0 presses on the row itself and step 10 arrives at the target. The moves between, with
    // the button held, carry the pointer past ImGui's drag threshold.
    for (int step = 0; step <= 10; ++step) {
      const float t = step / 10.0f;
      MouseFrame(ImVec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t), true);
    }
    // ImGui delivers a payload only if the target had already accepted it in the frame before the
    // release, so the button stays down on the target for one more frame.
    MouseFrame(to, true);
    MouseFrame(to, false);
    // Compares the entity itself, since a name could not tell the unnamed one apart.
    EXPECT_EQ(Editor::GetSelectedEntity(), c.entity);
  }
}

TEST_F(EditorManagerTest, FoldersAreEnteredByDoubleClickAndLeftByBack) {
  // Must come before any relative path is used: it changes the working folder, and "Assets" below
  // then means the scratch tree.
  ScratchFolder scratch;
  std::filesystem::create_directories("Assets/Sub");
  Editor::InitAssetWindow();
  *EditorManager::GetWindowFlag(3) = true;
  DrawFrame();
  const ImGuiWindow* window = ImGui::FindWindowByName("Asset Window");
  ASSERT_NE(window, nullptr);
  // The first cell's icon lies below the folder line and the two sliders;
  // three columns share the window's width.
  const ImVec2 start = window->DC.CursorStartPos;
  const ImVec2 firstIcon(start.x + 64.0f, start.y + 140.0f);
  const ImVec2 secondIcon(start.x + window->ContentRegionRect.GetWidth() / 3.0f + 64.0f, firstIcon.y);
  auto doubleClick = [&](ImVec2 at) {
    // Half a second apart, so no click pairs with the last double-click's.
    for (int i = 0; i < 30; ++i) MouseFrame(at, false);
    // Press, release, press, release, one state per frame. The resting frames before it leave the
    // button up, so the first press is seen as a new click.
    for (bool down : {true, false, true, false}) MouseFrame(at, down);
  };

  for (bool down : {false, true, false}) MouseFrame(firstIcon, down);
  EXPECT_EQ(Editor::GetAssetWindowFolder(), "./Assets") << "a single click enters nothing";
  doubleClick(firstIcon);
  EXPECT_EQ(Editor::GetAssetWindowFolder(), "./Assets/Sub");

  doubleClick(secondIcon);  // the empty folder shows only "Back", in the first cell
  EXPECT_EQ(Editor::GetAssetWindowFolder(), "./Assets/Sub");
  doubleClick(firstIcon);
  EXPECT_EQ(Editor::GetAssetWindowFolder(), "./Assets");

  // A folder that can no longer be listed sends the window back to the root.
  doubleClick(firstIcon);
  ASSERT_EQ(Editor::GetAssetWindowFolder(), "./Assets/Sub");
  std::filesystem::remove("Assets/Sub");
  // No click here: drawing the window is enough to notice that its folder is gone.
  DrawFrame();
  EXPECT_EQ(Editor::GetAssetWindowFolder(), "./Assets");
}

TEST_F(EditorManagerTest, ClickingAFighterDataFileOpensItInTheFighterDataEditor) {
  // Made absolute while the working folder is still the original one. After ScratchFolder the same
  // relative path would point into an empty tree.
  const std::filesystem::path shipped = std::filesystem::current_path() / "Assets/FighterData/Kickboxer.fd";
  ScratchFolder scratch;
  std::filesystem::create_directories("Assets/FighterData");
  std::filesystem::copy_file(shipped, "Assets/FighterData/Kickboxer.fd");
  Editor::InstallGameEditorLinks();
  Editor::InitAssetWindow();
  *EditorManager::GetWindowFlag(3) = true;
  DrawFrame();
  const ImGuiWindow* window = ImGui::FindWindowByName("Asset Window");
  ASSERT_NE(window, nullptr);
  const ImVec2 firstIcon(window->DC.CursorStartPos.x + 64.0f, window->DC.CursorStartPos.y + 140.0f);
  for (bool down : {false, true, false, true, false}) MouseFrame(firstIcon, down);
  ASSERT_EQ(Editor::GetAssetWindowFolder(), "./Assets/FighterData");

  // Lets the double-click time run out, so the next press is a single click. The pointer has not
  // moved, but the cell under it now holds the file instead of the folder.
  for (int i = 0; i < 30; ++i) MouseFrame(firstIcon, false);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (bool down : {true, false}) MouseFrame(firstIcon, down);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  ASSERT_NE(Editor::GetEditedFighterData(), nullptr) << "one click opens it";
  EXPECT_EQ(Editor::GetEditedFighterData()->fighterId, "Kickboxer");
}

TEST(AssetWindow, ColumnsAreWholeCellsAndAtLeastOne) {
  struct Case {
    float width, icon, padding;
    int columns;
  };
  // Each column takes icon plus padding, here 144. 432 / 144 is exactly 3, while 431.9 falls just
  // short and gives 2. A width of 100 or 0 would give none and is raised to 1. 1000 / 16 is 62.5,
  // cut to 62. The last case has a cell of size zero, which cannot be divided by, and gives 1.
  for (const Case& c : {Case{500, 128, 16, 3}, Case{432, 128, 16, 3}, Case{431.9f, 128, 16, 2}, Case{100, 128, 16, 1},
                        Case{0, 128, 16, 1}, Case{1000, 16, 0, 62}, Case{300, 0, 0, 1}}) {
    EXPECT_EQ(Editor::AssetColumnCount(c.width, c.icon, c.padding), c.columns)
        << c.width << " " << c.icon << " " << c.padding;
  }
}

TEST_F(EditorManagerTest, PixelsPerUnitStaysAtLeastOne) {
  auto entity = EntityWithEveryPanel("Crate");
  auto model = entity->GetComponent<ECS::Render::RenderModels::RenderModel>();
  auto frame = [&] {
    ImGui::NewFrame();
    ImGui::Begin("Panels");
    ImGui::SetNextItemOpen(true);
    Editor::DrawComponentInspector(*model);
    ImGui::End();
    ImGui::Render();
  };
  frame();
  const ImGuiWindow* window = ImGui::FindWindowByName("Panels");
  // ImGui seeds the hash of each label with the id of its parent. The chain is window,
  // "RenderModel" header, "Pixels Per Unit" group, then the text part with its empty label. The
  // first frame is needed because the window's id starts the chain.
  const ImGuiID node = ImHashStr("RenderModel", 0, window->ID);
  StartTyping(ImHashStr("", 0, ImHashStr("Pixels Per Unit", 0, node)));
  frame();
  // The field's text is selected whole when typing starts, so "0" replaces the old number instead
  // of being added to it.
  TypeText("0");
  frame();
  frame();
  EXPECT_EQ(model->pixelsPerUnit, 1) << "the sprite size is divided by it";
}

}  // namespace

namespace {

// Calls the window's draw function directly, so neither the manager's visibility nor its flags
// play a part and each Frame is one ImGui frame.
class DebugWindowTest : public EditorTest {
 protected:
  void Frame() {
    ImGui::NewFrame();
    Editor::DrawDebugWindow(open);
    ImGui::Render();
  }
  bool open = true;
};

TEST_F(DebugWindowTest, TheTraceLogIsReadOnRequestAndShownAsItIs) {
  Frame();
  ImGuiWindow* window = ImGui::FindWindowByName("DebugWindow");
  ASSERT_NE(window, nullptr);
  const ImGuiID errorLog = ImHashStr("Error Log", 0, window->ID);
  // ImGui keeps whether a tree node is open in the window's storage, under the node's id. Setting
  // it unfolds the section without a click, and only an unfolded section submits its button.
  window->StateStorage.SetInt(errorLog, 1);
  // The percent signs would be taken as conversions, with no arguments behind them, if the text
  // were ever passed on as a format string.
  const std::string text = "ASSET: (Texture.cpp. Function: Load. Line: 9) \n Notes: 100% of %d%s\n";
  WriteFileText(GetTraceFilePath(), text);
  Frame();
  EXPECT_EQ(Editor::GetDebugLogText(), "") << "nothing is read before it is asked for";

  // Presses the button by id; ImGui acts on it in the following frame. The id is seeded with the
  // section's, since the button sits inside it.
  ImGui::ActivateItem(ImHashStr("Read Log", 0, errorLog));
  Frame();
  Frame();
  EXPECT_EQ(Editor::GetDebugLogText(), text);

  WriteFileText(GetTraceFilePath(), "later\n");
  Frame();
  EXPECT_EQ(Editor::GetDebugLogText(), text) << "the text stays as read until the next request";
}

TEST_F(DebugWindowTest, LineWidthsReachTheDrawingAsAtLeastOnePixel) {
  Frame();
  const ImGuiWindow* window = ImGui::FindWindowByName("DebugWindow");
  ASSERT_NE(window, nullptr);
  struct Case {
    const char* typed;
    int width;
  };
  // 7 is taken as typed; 0 and -5 are both raised to 1.
  for (const Case& c : {Case{"7", 7}, Case{"0", 1}, Case{"-5", 1}}) {
    SCOPED_TRACE(c.typed);
    // A stepped field is a group whose text part has the empty label.
    StartTyping(ImHashStr("", 0, ImHashStr("##Line Width", 0, window->ID)));
    Frame();
    TypeText(c.typed);
    Frame();
    Frame();
    // Lets go of the field, so the next case begins its typing afresh.
    ImGui::ClearActiveID();
    EXPECT_EQ(ECS::Collisions::GetColliderLineWidth(), c.width);
  }
  // The getter returns a reference to a setting that is not part of the fixture. The last case
  // left it at 1, which later tests would otherwise draw with.
  ECS::Collisions::GetColliderLineWidth() = 2;
}

}  // namespace
