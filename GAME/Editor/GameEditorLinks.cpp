// The game's answers to the editor's slots.
#include "Editor/GameEditorLinks.h"

#include "Editor/FighterDataEditor.h"
#include "Fight/Fighter.h"
#include "Fight/FighterDataReader.h"
#include "Netplay/Netplay.h"
#include "Netplay/RollbackApi.h"
#include "Netplay/RollbackState.h"
#include "Netplay/SessionStart.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Render/Animation/AnimEventTag.h"

namespace Editor {
namespace {

// Lets the editor look into the game through engine slots instead of calling it directly.
// InstallGameEditorLinks hands the functions here to the slots, and each reads live fighter or
// netplay data when it is called, so no answer is cached between calls. A fighter without a state
// machine is answered like an entity without a fighter, with nullopt.
std::optional<FighterDebugState> FighterStateOf(const ECS::ZOLTEntity& entity) {
  auto fighter = entity.GetComponent<ECS::Fight::Fighter>();
  if (!fighter || !fighter->states) return std::nullopt;
  using ECS::Render::Animation::AnimEventTag;
  return FighterDebugState{
      fighter->states->GetCurrentStateName(),
      fighter->states->GetCurrentState(true).name,
      std::string(ECS::Render::Animation::AnimEventTagName(static_cast<AnimEventTag>(fighter->lastEventTag))),
  };
}

// The link's figures for the local player (the library answers for the peer
// link whatever handle it is given) and the rollback checksums.
SessionStats CurrentSessionStats() {
  SessionStats stats;
  const Netplay::NetplayState& state = Netplay::GetNetplayState();
  Rollback::NetworkStats network;
  // Without a session the query is skipped: the four link figures keep what a default NetworkStats
  // holds, while the frames and checksums below are still filled.
  if (auto* session = Netplay::GetSession()) {
    Netplay::GetRollbackApi().getNetworkStats(session, state.localPlayerHandle, &network);
  }
  stats.ping = network.ping;
  stats.kbpsSent = network.kbpsSent;
  stats.localFramesBehind = network.localFramesBehind;
  stats.remoteFramesBehind = network.remoteFramesBehind;
  stats.periodicFrame = state.periodic.frame;
  stats.periodicChecksum = static_cast<std::uint32_t>(state.periodic.checksum);
  stats.currentFrame = state.now.frame;
  stats.currentChecksum = static_cast<std::uint32_t>(state.now.checksum);
  return stats;
}

void OpenFighterDataFile(const std::string& name) {
  // When loading yields nothing, OpenFighterData is not reached, so the record already open stays.
  // The loaded data lives just for this statement, which is enough because the editor works on its
  // own copy.
  if (auto data = ECS::Fight::LoadFighterData(name)) OpenFighterData(*data, name);
}

}  // namespace

void InstallGameEditorLinks() {
  auto& slots = GetEngineSlots();
  slots.game.fighterDataWindow.Provide("Game", DrawFighterDataEditor);
  slots.game.openFighterData.Provide("Game", OpenFighterDataFile);
  slots.game.fighterDebug.Provide("Game", FighterStateOf);
  // The session window's questions to online play.
  auto& online = slots.online;
  online.networkingEnabled.Provide("Netplay", Netplay::IsNetworkingEnabled);
  // Asks for the session at each call, so the answer follows a session that starts or ends after
  // installation.
  online.sessionRunning.Provide("Netplay", [] { return Netplay::GetSession() != nullptr; });
  online.setSyncTest.Provide("Netplay", Netplay::SetSyncTest);
  online.startSession.Provide("Netplay", Netplay::StartSession);
  online.sessionStats.Provide("Netplay", CurrentSessionStats);
}

}  // namespace Editor
