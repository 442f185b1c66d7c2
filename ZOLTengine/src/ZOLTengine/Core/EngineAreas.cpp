// The engine areas' slots in the hook table.
#include "ZOLTengine/Core/EngineAreas.h"

#include <GLFW/glfw3.h>

#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Core/EngineHooks.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Render/Window.h"

void InstallEngineAreaHooks() {
  auto& h = GetEngineHooks();
  if (!h.initTextRendering) h.initTextRendering = [] { ECS::Render::Text::InitTextRendering(); };
  if (!h.applyStartupPalettes) {
    h.applyStartupPalettes = [](Assets::Shaders::Shader& s) { Assets::Palettes::ApplyStartupPalettes(s); };
  }
  if (!h.drawRenderList) {
    h.drawRenderList = [](ECS::Render::Cameras::Camera2D& c, Assets::Shaders::Shader& s) {
      ECS::Render::RenderModels::DrawRenderList(c, s);
    };
  }
  if (!h.drawTextRenderers) {
    h.drawTextRenderers = [](Assets::Shaders::Shader& s) { ECS::Render::Text::DrawTextRenderers(s); };
  }
  if (!h.updateAnimators) h.updateAnimators = [](float dt) { ECS::Render::Animation::UpdateAnimators(dt); };
  if (!h.quit) {
    h.quit = [] {
      if (GLFWwindow* w = GetWindow()) glfwSetWindowShouldClose(w, GLFW_TRUE);
    };
  }
  auto& input = GetInputHooks();
  if (!input.queueDebugText) input.queueDebugText = ECS::Render::Text::QueueDebugText;
}
