// The game window, graphics start-up, the frame render and debug lines.
#include "ZOLTengine/Render/Window.h"

#include "ZOLTengine/Render/GL/GLTable.h"  // before GLFW, so GLFW pulls in no GL header of its own

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>

#include <iostream>
#include <string>
#include <vector>

#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Collisions/CollisionPass.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Editor/EditorManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Physics/PhysicsSettings.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Resolution.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Settings/SettingsFile.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {
using Assets::Shaders::Shader;

// Opens the game window with its OpenGL context, builds the shader programs shared by the
// renderers and draws each frame. RenderStartup makes the context current and loads the GL entry
// points before PrepareSharedGraphics uses them, and everything they create is kept in one
// GraphicsState. UpdateSceneCamera refreshes the camera's view, and RenderFrame then draws models,
// particles, text, debug lines and debug items in that order before it swaps buffers. Window focus
// and minimising reach the same state through GLFW callbacks. RenderShutdown releases the
// debug-line objects while their context still exists, then destroys the window and ends GLFW.
constexpr bool FallbackFullscreen = false;

struct GraphicsState {
  GLFWwindow* window = nullptr;
  // Holds the Resolution defaults until ReadWindowResolution runs. DrawDebugLine divides by both
  // sizes, so neither may be 0.
  int width = Resolution{}.width;
  int height = Resolution{}.height;
  // The mode last asked for by the settings or by ApplyResolution; it is not read back from the
  // window.
  bool fullscreen = false;
  // The three programs stay empty until PrepareSharedGraphics sets them together, so RenderFrame
  // tests only this one before using all three.
  std::shared_ptr<Shader> modelShader;
  std::shared_ptr<Shader> textShader;
  std::shared_ptr<Shader> wireframeShader;
  GLuint debugLineArray = 0;
  GLuint debugLineBuffer = 0;
  GLuint debugLineElements = 0;
  // The game window's focus as GLFW last reported it through the focus
  // callback. Asking the window system instead costs a round trip to the X
  // server on every read, and the sound update and both players' input read
  // it on every pass.
  bool reportedFocus = false;
  // Whether the game window is minimised, as the iconify callback reported.
  bool reportedMinimised = false;
};

// A reset keeps the window a test opened, with what its callbacks reported,
// and forgets the rest.
void ForgetGraphics(GraphicsState& state) {
  GLFWwindow* window = state.window;
  const bool focus = state.reportedFocus;
  const bool minimised = state.reportedMinimised;
  // Assigning a fresh state resets every field, including any added later. A field that must
  // outlive a reset has to be saved above and restored below.
  state = GraphicsState{};
  state.window = window;
  state.reportedFocus = focus;
  state.reportedMinimised = minimised;
}

GraphicsState& Graphics() { return AreaState<GraphicsState>("Graphics", ForgetGraphics); }

void OnWindowFocus(GLFWwindow* window, int focused) {
  // Events of other windows are ignored, as the flag describes the game window alone.
  if (window == Graphics().window) Graphics().reportedFocus = focused == GLFW_TRUE;
}

void OnWindowIconify(GLFWwindow* window, int iconified) {
  if (window == Graphics().window) Graphics().reportedMinimised = iconified == GLFW_TRUE;
}

// Only updates the stored size; the caller has to create or resize the window to match.
void ReadWindowResolution() {
  const Resolution resolution = ReadResolution();
  Graphics().width = resolution.width;
  Graphics().height = resolution.height;
}

std::shared_ptr<ECS::Render::Cameras::Camera2D> SceneCamera() { return GetSceneCamera(); }

void UseBlending() {
  const GLTable& gl = GL();
  gl.Enable(GL_BLEND);
  // Mixes by the source's alpha: a pixel with alpha 0.25 contributes a quarter of its colour and
  // keeps three quarters of what is already there. The result therefore depends on what was drawn
  // before.
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Without an owner or a transform the result is the origin and `scale` is left untouched, so a
// caller that passes it must give it a starting value.
glm::vec2 OwnerPosition(const ECS::Component& component, glm::vec3* scale = nullptr) {
  auto owner = component.GetOwner();
  if (!owner) return {0.0f, 0.0f};
  auto transform = owner->GetComponent<ECS::Transforms::Transform2D>();
  if (!transform) return {0.0f, 0.0f};
  if (scale) *scale = transform->scale;
  return transform->position;
}

void DrawColliderOutlines() {
  using ECS::Collisions::Collider;
  using ECS::Collisions::ColliderType;
  const int width = ECS::Collisions::ColliderLineWidth();
  for (const auto& collider : ECS::ComponentManager<Collider>::Instance.components) {
    // Both flags have to be set; the qualified name reaches the base component's flag even where
    // the collider has an `active` of its own.
    if (!collider || !collider->active || !collider->ECS::Component::active) continue;
    const glm::vec2 t = OwnerPosition(*collider);
    const glm::vec2 o = collider->offsetTransform ? collider->offsetTransform->position : glm::vec2(0.0f);
    const float w = collider->size.x;
    const float h = collider->size.y;
    // Collider types other than the two below keep this black.
    glm::vec3 colour(0.0f);
    if (collider->type == ColliderType::AttackBox) colour = {0.7f, 0.3f, 0.0f};
    if (collider->type == ColliderType::CharacterBox) colour = {0.0f, 0.7f, 0.3f};
    const float cx = o.x + t.x;
    const float cy = o.y + t.y;
    // Builds the box in the mirrored, doubled coordinates that DrawDebugLine takes for world
    // space. With cx = 10 and w = 4 it runs from -24 to -16; with cy = 5 and h = 6 it runs from 4
    // to 16. As the centre is doubled, the full size serves as the half extent.
    const float left = -2.0f * cx - w;
    const float right = -2.0f * cx + w;
    const float bottom = 2.0f * cy - h;
    const float top = 2.0f * cy + h;
    DrawDebugLine({left, bottom, 0.0f}, {right, bottom, 0.0f}, width, colour, true);
    DrawDebugLine({right, bottom, 0.0f}, {right, top, 0.0f}, width, colour, true);
    DrawDebugLine({right, top, 0.0f}, {left, top, 0.0f}, width, colour, true);
    DrawDebugLine({left, top, 0.0f}, {left, bottom, 0.0f}, width, colour, true);
  }
}

void DrawPhysicsVectors() {
  using ECS::Physics::PhysicsObject2D;
  const int width = ECS::Physics::PhysicsVectorWidth();
  for (const auto& body : ECS::ComponentManager<PhysicsObject2D>::Instance.components) {
    if (!body || !body->active) continue;
    // Stays at 1 when the body's owner has no transform, so the start point is then plainly the
    // origin.
    glm::vec3 scale(1.0f);
    const glm::vec2 t = OwnerPosition(*body, &scale);
    const glm::vec3 start(-2.0f * t.x * scale.x, t.y * scale.y, 0.0f);
    // The factors only make the vectors long enough to see: a velocity of 2 gives a white line of
    // 10 units, and a force change of 0.01 gives a green one of 3.
    DrawDebugLine(start, start + glm::vec3(5.0f * body->velocity, 0.0f), width, {1.0f, 1.0f, 1.0f}, true);
    DrawDebugLine(start, start + glm::vec3(300.0f * body->forceDelta, 0.0f), width, {0.1f, 1.0f, 0.1f}, true);
  }
}
}  // namespace

// A null description prints as an empty line, because streaming a null character pointer is
// undefined.
void GlfwErrorCallback(int /*code*/, const char* description) { std::cerr << (description ? description : "") << "\n"; }

void PrepareSharedGraphics() {
  const GLTable& gl = GL();
  gl.ClearColor(0.98f, 0.75f, 0.24f, 1.0f);

  // Built now so the first fighter to switch to afterimages does not stall.
  Assets::Shaders::LoadShader("vshad_Afterimage", "fshad_Afterimage1");
  Assets::Shaders::LoadShader("vshad_Afterimage", "fshad_Afterimage2");
  LoadAfterImageShaderSetting();

  Graphics().modelShader = Assets::Shaders::LoadShader("vshad_ModelRendering", "fshad_TextureApplicator");
  Graphics().modelShader->Use();
  // Depth testing and blending are state of the context, not of a program, so they stay on for
  // later frames; RenderFrame does not set them again.
  gl.Enable(GL_DEPTH_TEST);
  UseBlending();

  Graphics().textShader = Assets::Shaders::LoadShader("vshad_TextShader", "fshad_TextShader");
  Graphics().textShader->Use();
  UseBlending();

  Graphics().wireframeShader = Assets::Shaders::LoadShader("vshad_wireframe", "fshad_wireframe");
  Graphics().wireframeShader->Use();
  UseBlending();

  gl.GenVertexArrays(1, &Graphics().debugLineArray);
  gl.GenBuffers(1, &Graphics().debugLineBuffer);
  gl.GenBuffers(1, &Graphics().debugLineElements);

  // Comes after the model program is built, since the palette hook receives that program.
  GetEngineSlots().game.palettes(*Graphics().modelShader);
}

// Each step depends on the one before: GLFW, the window hints, the window, its context, the entry
// points and finally the shared graphics. A failure returns null at once and leaves GLFW's own
// clean-up to RenderShutdown.
GLFWwindow* RenderStartup() {
  glfwSetErrorCallback(GlfwErrorCallback);
  if (!glfwInit()) {
    std::cerr << "Graphics start-up: GLFW could not start, so the game window cannot open.\n";
    return nullptr;
  }

  // Hints affect only windows created afterwards, so they must be set before glfwCreateWindow. As
  // the user cannot resize the window, its size changes through ApplyResolution.
  glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);

  ReadWindowResolution();
  Graphics().fullscreen = SettingsFile::ReadBool("Fullscreen", FallbackFullscreen);

  // A null monitor asks GLFW for a normal window, any other for fullscreen on that monitor.
  GLFWmonitor* monitor = Graphics().fullscreen ? glfwGetPrimaryMonitor() : nullptr;
  Graphics().window = glfwCreateWindow(Graphics().width, Graphics().height, "Torvane", monitor, nullptr);
  if (!Graphics().window) {
    std::cerr << "Graphics start-up: could not create a " << Graphics().width << "x" << Graphics().height
              << (Graphics().fullscreen ? " fullscreen" : " windowed") << " window with an OpenGL 3.3 core context.\n";
    return nullptr;
  }

  // Followed from here on through the callback; asked once, since a window
  // that already has the focus gets no focus event for it.
  glfwSetWindowFocusCallback(Graphics().window, OnWindowFocus);
  Graphics().reportedFocus = glfwGetWindowAttrib(Graphics().window, GLFW_FOCUSED) == GLFW_TRUE;
  glfwSetWindowIconifyCallback(Graphics().window, OnWindowIconify);
  Graphics().reportedMinimised = glfwGetWindowAttrib(Graphics().window, GLFW_ICONIFIED) == GLFW_TRUE;

  // Entry points can be looked up only while a context is current on this thread, so this has to
  // come before LoadGLTable.
  glfwMakeContextCurrent(Graphics().window);
  std::vector<std::string> missing;
  if (!LoadGLTable(&missing)) {
    std::cout << "wtf";
    std::cerr << "\nGraphics start-up: the OpenGL driver lacks " << missing.size() << " entry point(s)";
    // Names at most eight entry points to keep the message short: with ten missing it gives the
    // count 10, eight names and then an ellipsis.
    for (std::size_t i = 0; i < missing.size() && i < 8; ++i) std::cerr << (i ? ", " : ": ") << missing[i];
    std::cerr << (missing.size() > 8 ? ", ..." : "") << ".\n";
    glfwDestroyWindow(Graphics().window);
    // Cleared so that GetWindow and RenderShutdown do not use the destroyed window.
    Graphics().window = nullptr;
    return nullptr;
  }

  PrepareSharedGraphics();
  glfwSetInputMode(Graphics().window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
  std::cout << "RenderStartup successful.\n";
  return Graphics().window;
}

// Reads the size from the settings but takes the mode from the caller. Without a window only the
// stored values change.
void ApplyResolution(bool fullscreen) {
  ReadWindowResolution();
  if (Graphics().window) {
    GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    // The position 0, 0 matters only in windowed mode, as GLFW ignores it when a monitor is given.
    glfwSetWindowMonitor(Graphics().window, monitor, 0, 0, Graphics().width, Graphics().height, GLFW_DONT_CARE);
  }
  Graphics().fullscreen = fullscreen;
}

void RenderFrame(GLFWwindow* window) {
  auto camera = SceneCamera();
  if (!camera || !Graphics().modelShader) return;
  const GLTable& gl = GL();
  Shader& modelShader = *Graphics().modelShader;
  Shader& textShader = *Graphics().textShader;
  Shader& wireframeShader = *Graphics().wireframeShader;

  // Clearing depth along with colour keeps the last frame's depths from hiding this frame's
  // pictures.
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  modelShader.SetMat4("view", camera->view);
  modelShader.SetMat4("projection", camera->worldProjection);

  ECS::Render::RenderModels::DrawRenderList(*camera, modelShader);
  Particles::DrawParticleEmitters(modelShader);

  // Text uses the screen projection while models and debug lines use the world projection, so the
  // text program needs its own matrix.
  textShader.SetMat4("projection", camera->screenProjection);
  ECS::Render::Text::DrawTextRenderers(textShader);

  // Debug lines go over everything drawn so far.
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  wireframeShader.SetMat4("projection", camera->worldProjection);
  // Bound once for all outlines and vectors, because DrawDebugLine does not call Use itself.
  wireframeShader.Use();
  if (ECS::Collisions::ShowsColliders()) DrawColliderOutlines();
  if (ECS::Physics::ShowsPhysicsVectors()) DrawPhysicsVectors();
  gl.UseProgram(0);

  // Reaches DrawDebugTextItems once InitTextRendering has registered it. Sent after the depth
  // clear, so the scene's depths cannot hide the debug text.
  Send(EventNames::DrawDebugItems);
  Editor::EditorManager::Update(window);

  // A null window still runs all the drawing above and only skips the presentation.
  if (window) glfwSwapBuffers(window);
}

// Rebuilds the view only when it is marked invalid, then advances running lerps.
void UpdateSceneCamera() {
  auto camera = SceneCamera();
  if (!camera) return;
  if (!camera->viewValid) {
    camera->UpdateView();
    // RenderFrame sets the view on the model program but not on this one, so debug lines get their
    // view from here.
    if (Graphics().wireframeShader) Graphics().wireframeShader->SetMat4("view", camera->view);
    if (Graphics().modelShader) Graphics().modelShader->SetMat4("view", camera->view);
  }
  // A lerp step clears viewValid, so its view reaches the shaders next tick.
  if (camera->positionLerpRunning) camera->StepPositionLerp();
  // Needs no upload here, since RenderFrame hands the camera's projections to the programs every
  // frame.
  if (camera->zoomLerpRunning) camera->StepZoomLerp();
}

// Turns both end points into positions around the camera, uploads them and draws one line. Each
// call refills the same small buffers, so lines are drawn at once and not collected.
void DrawDebugLine(glm::vec3 from, glm::vec3 to, int width, glm::vec3 colour, bool worldSpace) {
  if (!Graphics().wireframeShader) return;
  const GLTable& gl = GL();
  Graphics().wireframeShader->SetVec3("lineColor", colour);

  glm::vec2 c(0.0f);
  if (auto camera = SceneCamera(); camera && camera->transform) c = camera->transform->position;
  const float w = static_cast<float>(Graphics().width);
  const float h = static_cast<float>(Graphics().height);
  auto place = [&](const glm::vec3& p) {
    // In world space the camera terms cancel for a point at the camera. With a width of 1000, c.x
    // = 100 and p.x = -200 the result is -0.2 + 100 + 0.2 = 100, the camera's own x. In y the
    // signs are reversed, so there p.y = 2 * c.y cancels. This is why the callers pass -2 * x and
    // 2 * y.
    if (worldSpace) return glm::vec2(p.x / w + c.x + 2.0f * c.x / w, p.y / h + c.y - 2.0f * c.y / h);
    // Otherwise the point is an offset from the camera in parts of the window size: 250 in a
    // window 1000 wide gives c.x + 0.25.
    return glm::vec2(p.x / w + c.x, p.y / h + c.y);
  };
  const glm::vec2 a = place(from);
  const glm::vec2 b = place(to);
  const float vertices[6] = {a.x, a.y, -1.0f, b.x, b.y, -1.0f};
  const GLuint indices[2] = {0, 1};

  gl.BindVertexArray(Graphics().debugLineArray);
  gl.BindBuffer(GL_ARRAY_BUFFER, Graphics().debugLineBuffer);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
  // Reads two floats out of every three, so the -1 stored as z is skipped and the shader sees GL's
  // default z of 0.
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  gl.EnableVertexAttribArray(0);
  // The vertex array records this binding, so it must be made while debugLineArray is bound.
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, Graphics().debugLineElements);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
  // A width below 1 is a GL error, not a thinner line.
  gl.LineWidth(static_cast<float>(std::max(1, width)));
  gl.DrawElements(GL_LINES, 2, GL_UNSIGNED_INT, nullptr);
  gl.BindVertexArray(0);
}

void RenderShutdown() {
  const GLTable& gl = GL();
  // Without loaded entry points, as after a failed start-up, there is nothing to delete and no
  // delete function to call.
  if (IsGLTableLoaded()) {
    if (Graphics().debugLineArray) gl.DeleteVertexArrays(1, &Graphics().debugLineArray);
    if (Graphics().debugLineBuffer) gl.DeleteBuffers(1, &Graphics().debugLineBuffer);
    if (Graphics().debugLineElements) gl.DeleteBuffers(1, &Graphics().debugLineElements);
  }
  // Zeroed so that a second shutdown does not delete the same names again.
  Graphics().debugLineArray = Graphics().debugLineBuffer = Graphics().debugLineElements = 0;
  // Destroying the window also destroys its context, so the GL deletes above have to come first.
  if (Graphics().window) glfwDestroyWindow(Graphics().window);
  Graphics().window = nullptr;
  Graphics().reportedFocus = false;
  Graphics().reportedMinimised = false;
  glfwTerminate();
}

GLFWwindow* GetWindow() { return Graphics().window; }

bool HasWindowFocus(GLFWwindow* window) {
  if (!window) return false;
  // Both flags are needed, because a window manager may leave the focus on a window it has
  // minimised.
  if (window == Graphics().window) return Graphics().reportedFocus && !Graphics().reportedMinimised;
  return glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE;
}

bool IsWindowMinimised(GLFWwindow* window) {
  // The null test matters before start-up, when the stored window is null too and would equal a
  // null argument.
  return window && window == Graphics().window && Graphics().reportedMinimised;
}
// Empty until PrepareSharedGraphics has run, so callers have to test it, as DrawDebugTextItems
// does.
std::shared_ptr<Assets::Shaders::Shader> GetTextShader() { return Graphics().textShader; }
std::shared_ptr<Assets::Shaders::Shader> GetModelShader() { return Graphics().modelShader; }
std::shared_ptr<Assets::Shaders::Shader> GetWireframeShader() { return Graphics().wireframeShader; }
bool IsFullscreen() { return Graphics().fullscreen; }
int GetResolutionWidth() { return Graphics().width; }
int GetResolutionHeight() { return Graphics().height; }

void ResetGraphicsStateForTests() { ForgetGraphics(Graphics()); }
