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

  // Provided by the game (GAME/Editor/GameEditorLinks).
  //
  // The editor manager, each frame the fighter data window is open: draws
  // it; empty: nothing is drawn.
  Slot<void(bool& open)> fighterDataWindow{"editor", "fighterDataWindow", Need::Optional};
  // The asset window, when a fighter data file's icon is clicked: opens that
  // file in the fighter data window; empty: nothing opens.
  Slot<void(const std::string& name)> openFighterData{"editor", "openFighterData", Need::Optional};
  // The debug window, each frame it is drawn: what a fighter shows;
  // empty: none, and no lines are drawn for it.
  Slot<std::optional<FighterDebugState>(const ECS::ZOLTEntity&)> fighterDebug{"editor", "fighterDebug", Need::Optional};

  // Provided by the game flow.
  //
  // The debug window, each frame it is drawn: the entity of player 0 or 1;
  // empty: none, and no lines are drawn for that player.
  Slot<std::shared_ptr<ECS::ZOLTEntity>(int player)> playerEntity{"editor", "playerEntity", Need::Optional};

  // Provided by nothing in the shipped game (tests put a stand-in here).
  //
  // The particle editor, when it spawns its test emitter: makes the test
  // entity with its emitter (effect name as given); the fallback
  // MakeTestEmitter makes it from the object file, none when particles
  // cannot be made.
  Slot<std::optional<TestEmitterControls>(const std::string& effect)> spawnTestEmitter{"editor", "spawnTestEmitter",
                                                                                       Need::Optional, MakeTestEmitter};

  // Provided by online play, all asked by the session window.
  //
  // Each frame it is drawn: whether networking is on; empty: false, the
  // window says networking is disabled.
  Slot<bool()> networkingEnabled{"editor", "networkingEnabled", Need::Optional};
  // Each frame it is drawn: whether a session runs (the figures are shown,
  // not the lobby); empty: false.
  Slot<bool()> sessionRunning{"editor", "sessionRunning", Need::Optional};
  // Each frame a session runs: its figures; empty: all zero.
  Slot<SessionStats()> sessionStats{"editor", "sessionStats", Need::Optional};
  // The lobby's start, once the network settings are written: starts the
  // session; empty: nothing starts.
  Slot<void()> startSession{"editor", "startSession", Need::Optional};
  // The lobby's sync test box, when drawn: the sync test flag for the next
  // session; empty: ignored.
  Slot<void(bool)> setSyncTest{"editor", "setSyncTest", Need::Optional};
};

EditorSlots& GetEditorSlots();

}  // namespace Editor
