// The engine's own areas in their slots.
#include "ZOLTengine/Core/EngineAreas.h"

#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"

// Hands the engine's text, animation, model and particle functions to their slots, each under its
// area's name. None of them runs here; start-up, the tick and the render pass call them later. It
// must come before EngineRun, which reports empty shipped slots and then calls textRendering.
void InstallEngineAreas() {
  auto& slots = GetEngineSlots();
  slots.startup.textRendering.Provide("Text", ECS::Render::Text::InitTextRendering);
  slots.tick.animators.Provide("Animation", ECS::Render::Animation::UpdateAnimators);
  slots.render.models.Provide("RenderModels", ECS::Render::RenderModels::DrawRenderList);
  slots.render.text.Provide("Text", ECS::Render::Text::DrawTextRenderers);
  slots.tick.particles.Provide("Particles", Particles::UpdateParticleEmitters);
  slots.render.particles.Provide("Particles", Particles::DrawParticleEmitters);
  slots.debug.text.Provide("Text", ECS::Render::Text::QueueDebugText);
}
