// What the editor asks of the game, which the engine cannot see (the
// fighter, the game flow, online play), and the particle editor's test
// emitter.
//
// Every slot is optional: the editor is never shown in the shipped game, and
// a window whose area provides nothing draws only what it can do alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "ZOLTengine/Core/Slot.h"

namespace ECS {
class Component;
class ZOLTEntity;
}  // namespace ECS
namespace ECS::Render::Animation {
class AnimationClip;
}

namespace Editor {

// What the debug window shows of a fighter in a fight.
struct FighterDebugState {
  std::string state;     // the base layer's current state
  std::string substate;  // the overlay state when one is set, else the base state
  std::string eventTag;  // the last frame event's tag name; empty outside the table
};

// The online session's figures shown while a session runs.
struct SessionStats {
  int ping = 0;
  int kbpsSent = 0;
  int localFramesBehind = 0;
  int remoteFramesBehind = 0;
  int periodicFrame = 0;
  std::uint32_t periodicChecksum = 0;
  int currentFrame = 0;
  std::uint32_t currentChecksum = 0;
};

// The particle editor's handle on its test emitter: references into the
// live emitter, valid while `owner` lives.
struct TestEmitterControls {
  std::weak_ptr<ECS::ZOLTEntity> owner;
  std::shared_ptr<ECS::Component> emitter;  // the editor holds the emitter
  glm::vec2* offset = nullptr;
  bool* emitting = nullptr;
  int* emitRate = nullptr;
  float* lifetime = nullptr;
  std::function<const ECS::Render::Animation::AnimationClip*()> currentClip;
  std::function<void(const std::string& effect)> setEffect;
  std::function<void(glm::vec2 position)> moveTo;  // the owner's transform
};

// The particle editor's own test entity: an entity made from the object file
// "EmptyObject" (a transform only) and an emitter set up for `effect`.
std::optional<TestEmitterControls> MakeTestEmitter(const std::string& effect);

struct EditorSlots {
  using Need = Join::Need;
  template <typename Signature>
  using Slot = Join::Slot<Signature>;

  // The fighter data editor's window and the asset window's way into it.
  Slot<void(bool& open)> fighterDataWindow{"editor", "fighterDataWindow", Need::Optional};
  Slot<void(const std::string& name)> openFighterData{"editor", "openFighterData", Need::Optional};

  // The game flow's entity of player 0 or 1, and what a fighter shows.
  Slot<std::shared_ptr<ECS::ZOLTEntity>(int player)> playerEntity{"editor", "playerEntity", Need::Optional};
  Slot<std::optional<FighterDebugState>(const ECS::ZOLTEntity&)> fighterDebug{"editor", "fighterDebug", Need::Optional};

  // Makes the test entity with its emitter (effect name as given); none when
  // particles cannot be made. Tests put a stand-in here.
  Slot<std::optional<TestEmitterControls>(const std::string& effect)> spawnTestEmitter{"editor", "spawnTestEmitter",
                                                                                       Need::Optional, MakeTestEmitter};

  // Online play.
  Slot<bool()> networkingEnabled{"editor", "networkingEnabled", Need::Optional};
  Slot<bool()> sessionRunning{"editor", "sessionRunning", Need::Optional};
  Slot<SessionStats()> sessionStats{"editor", "sessionStats", Need::Optional};
  Slot<void()> startSession{"editor", "startSession", Need::Optional};
  Slot<void(bool)> setSyncTest{"editor", "setSyncTest", Need::Optional};
};

EditorSlots& GetEditorSlots();

}  // namespace Editor
