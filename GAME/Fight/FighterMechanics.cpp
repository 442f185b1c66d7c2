// Stamina, walking and timed movement, pushback, hitstop, the grit guard and
// the afterimage trail.
#include "Fight/FighterMechanics.h"

#include <cmath>
#include <iostream>

#include "Fight/FightSounds.h"
#include "Fight/Fighter.h"
#include "Fight/FrameEvents.h"
#include "Flow/GameFlow.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/GL/GLTable.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Trace/TraceRecord.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace ECS::Fight {

using ECS::Behaviors::BaseLayer;
using ECS::Behaviors::OverlayLayer;

namespace {

float Sign(float value) { return static_cast<float>((value > 0.0f) - (value < 0.0f)); }

// The sprite of the frame the animator's clip stands on; none without a clip
// (a clip that ran out is none) or a sprite there.
std::shared_ptr<Assets::Textures::Texture> SpriteAt(const ECS::Render::Animation::Animator2D* animator,
                                                    bool firstFrame) {
  if (!animator || !animator->clip) return nullptr;
  const auto& frames = animator->clip->frames;
  const int index = firstFrame ? 0 : animator->clip->currentFrame;
  if (index < 0 || index >= static_cast<int>(frames.size())) return nullptr;
  return frames[static_cast<std::size_t>(index)].sprite;
}

void ShowSprite(Fighter& fighter, bool firstFrame) {
  const auto model = fighter.GetRenderModel();
  const auto sprite = SpriteAt(fighter.GetAnimator().get(), firstFrame);
  if (model && sprite) model->SetTexture(sprite);
}

}  // namespace

float ClampStamina(const StaminaResource& stamina, float value) {
  if (value > stamina.maximum) return stamina.maximum;
  if (value < stamina.minimum) return stamina.minimum;
  return value;
}

void RegenerateStamina(StaminaResource& stamina) {
  if (GameFlow::Get().countdownActive) return;
  if (stamina.regenPauseFrames > 0) {
    --stamina.regenPauseFrames;
    return;
  }
  float rate = stamina.generation;
  const float s = stamina.current;
  if (s < 0.0f || s > stamina.enhancedThreshold || stamina.drain != 0.0f) stamina.enhanced = false;
  if (stamina.enhanced) {
    rate *= stamina.enhancedMultiplier;
  } else if (s <= stamina.exhaustedThreshold) {
    rate *= stamina.exhaustedMultiplier;
  }
  stamina.enhanced = true;
  stamina.current = ClampStamina(stamina, (rate - stamina.drain) + s);
}

float StaminaAfterSpending(const StaminaResource& stamina, float amount) {
  return ClampStamina(stamina, stamina.current - amount);
}

void Fighter::SpendResource(const std::string& resource, float amount) {
  if (resource != "Stamina") return;
  StaminaResource& stamina = data.stamina;
  stamina.current = StaminaAfterSpending(stamina, amount);
  if (stamina.current > 0.0f && stamina.current < stamina.enhancedThreshold) stamina.enhanced = true;
}

void Fighter::GainResource(const std::string& resource, float amount) {
  if (resource != "Stamina") return;
  data.stamina.current = ClampStamina(data.stamina, data.stamina.current + amount);
}

void Fighter::ApplyWalkVelocity(bool forward) {
  const auto physics = GetPhysics();
  if (!physics) return;
  const float facing = mirrored ? -1.0f : 1.0f;
  const float speed = forward ? data.walkForwardSpeed : -data.walkBackwardSpeed;
  physics->SetVelocity(facing * speed * FixedStep, 0.0f);
}

void Fighter::StartMovement(float distance, int frames) {
  if (const auto opponent = GetOpponent(); opponent && opponent->cornered) {
    const auto mine = GetTransform();
    const auto theirs = opponent->GetTransform();
    if (mine && theirs && std::fabs(mine->position.x - theirs->position.x) < 200.0f) return;
  }
  AttackData& attack = data.attackData;
  const auto speed = SpeedOver(distance, frames);
  if (!speed) {
    TRACE_REPORTF(TRACE_EVENT, "Fighter \"%s\": a movement of %g over %d frames cannot run; speed 0.",
                  characterName.c_str(), static_cast<double>(distance), frames);
    attack.moveSpeed = 0.0f;
    attack.moveFrames = 0;
    return;
  }
  attack.moveSpeed = *speed;
  attack.moveFrames = frames;
}

void Fighter::HardStop() {
  data.attackData.moveSpeed = 0.0f;
  data.attackData.moveFrames = 0;
  if (const auto physics = GetPhysics()) physics->SetVelocity(0.0f, 0.0f);
}

void Fighter::MovementStep() {
  AttackData& attack = data.attackData;
  if (attack.moveFrames == 0 && pushbackFrames == 0) return;
  glm::vec2 velocity{0.0f, 0.0f};
  if (attack.moveFrames != 0 && !frozen) {
    velocity = {(mirrored ? -1.0f : 1.0f) * attack.moveSpeed, 0.0f};
    if (--attack.moveFrames == 0) attack.moveSpeed = 0.0f;
  }
  if (const auto physics = GetPhysics()) physics->velocity = velocity;
}

void Fighter::StartPushback() {
  if (const auto animator = GetAnimator(); animator && animator->paused) animator->paused = false;
  if (pushbackFrames <= 0) {
    if (states) states->SetState("EmptySub", false, OverlayLayer);
    return;
  }
  ApplyPushback();
  SetStateDuration("Pushback", pushbackFrames);
}

void Fighter::PushbackStep() {
  if (pushbackFrames < 1 && states) states->SetState("EmptySub", false, OverlayLayer);
  ApplyPushback();
}

void Fighter::ApplyPushback() {
  const glm::vec2 push{Sign(pushbackVelocity.x) * pushbackBuildUp + pushbackVelocity.x, pushbackVelocity.y};
  const auto opponent = GetOpponent();
  const auto physics = GetPhysics();
  // Against the stage edge the attacker gives way instead; a grit guard
  // turns the test round. Without an opponent there is only this fighter.
  bool pushSelf = gritGuard ? (opponent && opponent->cornered) : !cornered;
  if (!opponent) pushSelf = true;
  if (pushSelf) {
    if (physics) physics->velocity += push;
    return;
  }
  const auto other = opponent->GetPhysics();
  if (other) other->velocity = (physics ? physics->velocity : glm::vec2(0.0f)) - push;
}

void Fighter::StartHitstop() {
  if (hitstopFrames <= 0) {
    if (states) states->AdvanceState(OverlayLayer);
    return;
  }
  if (stunFrames <= 0) {
    frozen = true;
    ShowSprite(*this, false);
    // Only a state that ends by itself is held back; one without end (Idle,
    // walking) must not gain an end from a hitstop.
    if (states && states->layers[BaseLayer].currentState) {
      auto& base = *states->layers[BaseLayer].currentState;
      if (base.duration > 0) base.duration += hitstopFrames;
    }
  } else {
    ShowSprite(*this, true);
    actionPhase = ActionPhaseStunnedHitstop;
  }
  inHitstop = true;
  if (const auto animator = GetAnimator()) animator->paused = !animator->paused;
  SetStateDuration("Hitstop", hitstopFrames);
}

void Fighter::HitstopStep() {
  // The fighter's own tick ages it again: a buffered move keeps its age.
  if (bufferedMove) --bufferedAge;
  if (gritGuard) SpawnVFX(*this, "GritGuard", {20.0f, 0.0f}, false, 0, {0.0f, 0.0f});
}

void Fighter::EndHitstop() {
  frozen = false;
  inHitstop = false;
  if (const auto animator = GetAnimator(); animator && animator->paused) animator->paused = false;
  hitstopFrames = 0;
  // Only the stunned side starts over: the attacker keeps the cancel window
  // its hit or block opened.
  if (stunFrames > 0) actionPhase = ActionPhaseCommitted;
}

void Fighter::StartGritGuard() {
  if (GameFlow::Get().countdownActive) {
    if (states) states->SetState("Idle");
    return;
  }
  gritGuard = true;
  SetCondition(ConditionBusy);
  PlayMove("GGBegin");
  data.stamina.drain = data.ggDrainRate;
  SetStateDuration("GGBegin", ClipFrameCount("GGBegin"));
  TriggerEvent(Sounds::GritGuardStart);
}

bool Fighter::ConsumeHeld(std::uint32_t button) {
  if (!input || input->history.empty()) return false;
  // Held on this tick: an older cell in the window is no reason to go on.
  if (!input->FindHold(button, &input->history.back())) return false;
  while (ConsumeInput(input->FindHold(button))) {
  }
  return true;
}

void Fighter::GritGuardStep() {
  if (!states) return;
  const bool outOfStamina = data.stamina.current <= 0.0f;
  if (outOfStamina) TriggerEvent(Sounds::GritGuardOutOfStamina);
  // The guard lasts while C is down on this tick, and every held C cell is
  // taken as it is read, those held while the guard rose too, so the guard
  // drops on the tick C is let go. Running out of stamina and letting go on
  // one tick end the loop once, and GGEnd still plays.
  if (outOfStamina || !ConsumeHeld(INPUT_C)) states->AdvanceState(BaseLayer);
  SpawnGritGuardEffect();
}

void Fighter::SpawnGritGuardEffect() {
  SpawnVFX(*this, "GritGuard", EffectOffset(data, "GritGuard"), false, 0, EffectScale(data, "GritGuard"));
}

void Fighter::TriggerNonParticleFX(const std::string& name) {
  if (!IsAfterImageShaderEnabled()) return;
  if (name == "AfterimageFade") {
    if (afterimageOn) afterimageTicks = 0;
    return;
  }
  if (name != "Afterimage") return;

  // Without a graphics context (headless runs) the trail is still kept, so
  // the fight plays the same; only the shader needs the context.
  const auto model = GetRenderModel();
  if (model && IsGLTableLoaded()) {
    const auto shader = Assets::Shaders::GetOrLoadShader("vshad_Afterimage",
                                                         playerIndex == 0 ? "fshad_Afterimage1" : "fshad_Afterimage2");
    if (shader) {
      const std::string palette = GameFlow::Get().PaletteName(playerIndex);
      if (!palette.empty()) {
        const char* scan = characterName == "Pixel"   ? "ScanningPalette_PXL"
                           : characterName == "Boxer" ? "ScanningPalette_BXR"
                                                      : "ScanningPalette";
        if (const auto scanning = Assets::Palettes::GetOrLoadPalette(scan)) scanning->ApplyToShader(shader, true);
        if (const auto colours = Assets::Palettes::GetOrLoadPalette(palette)) colours->ApplyToShader(shader, false);
      }
      shader->drawsAfterimages = true;
      if (const auto camera = GetSceneCamera()) {
        shader->SetMat4("view", camera->view);
        shader->SetMat4("projection", camera->worldProjection);
      }
      model->SetShader(shader);
    }
  }
  afterimageOn = true;
}

void Fighter::DisableFX(const std::string&) {
  afterimageTicks = 0;
  const auto model = GetRenderModel();
  if (model && IsGLTableLoaded()) {
    model->SetShader(Assets::Shaders::GetOrLoadShader("vshad_ModelRendering",
                                                      playerIndex == 0 ? "fshad_ChromaKey1" : "fshad_ChromaKey2"));
  }
  afterimageOn = false;
  afterimages.clear();
}

void Fighter::AfterimageStep() {
  if (afterimageOn) {
    const auto transform = GetTransform();
    afterimages.push_front({transform ? transform->position : glm::vec2(0.0f), SpriteAt(GetAnimator().get(), false)});
    if (afterimages.size() > static_cast<std::size_t>(AfterimageTrailLength)) afterimages.pop_back();
    if (++afterimageTicks >= AfterimageLifetimeTicks) DisableFX("");
  }
  if (!afterimageOn) afterimages.clear();
}

}  // namespace ECS::Fight
