// Every event name that travels over the event bus, with its payload type.
// Names are compared without regard to case but are spelled here as the game
// spells them, blanks included. Areas add their payload types as they land;
// types defined elsewhere are named in the comment beside the event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include <glm/vec2.hpp>

namespace ECS {
class ZOLTEntity;
}

namespace EventNames {

// --- Engine, collisions, animation and debug text -------------------------
inline constexpr const char* ClearAllComponents = "ClearAllComponents";  // none
inline constexpr const char* Collision = "Collision";                    // ECS::Collisions::CollisionInstance
inline constexpr const char* FightCollEvent = "FightCollEvent";          // ECS::Collisions::CollisionInstance
inline constexpr const char* PlayerCornered = "PlayerCornered";          // int player number
inline constexpr const char* AnimEvent = "AnimEvent";                    // pair<AnimEvent, shared Animator2D>; type 1
inline constexpr const char* DrawDebugItems = "DrawDebugItems";          // none
inline constexpr const char* ClearDebugItems = "ClearDebugItems";        // none
inline constexpr const char* GetDebugItems = "GetDebugItems";            // none
inline constexpr const char* CheatWin1 = "CheatWin1";                    // none
inline constexpr const char* CheatWin2 = "CheatWin2";
inline constexpr const char* CheatRestoreHealth1 = "CheatRestoreHealth1";
inline constexpr const char* CheatRestoreHealth2 = "CheatRestoreHealth2";
inline constexpr const char* CheatLoseHealth1 = "CheatLoseHealth1";
inline constexpr const char* CheatLoseHealth2 = "CheatLoseHealth2";
inline constexpr const char* TimeOver = "TimeOver";  // none; the round timer's event

// --- Camera and particles ---------------------------------------------------
inline constexpr const char* CameraSnapToPos = "CameraSnapToPos";        // glm::vec2
inline constexpr const char* CameraSnapToZoom = "CameraSnapToZoom";      // float
inline constexpr const char* CameraLerpToPos = "CameraLerpToPos";        // CameraLerpToPosPayload
inline constexpr const char* CameraLerpToZoom = "CameraLerpToZoom";      // CameraLerpToZoomPayload
inline constexpr const char* CameraMoveByOffset = "CameraMoveByOffset";  // glm::vec2
inline constexpr const char* CameraShake = "CameraShake";                // CameraShakePayload
inline constexpr const char* ParticleCountBurst = "ParticleCountBurst";  // ParticleBurstPayload
inline constexpr const char* ParticleTimedBurst = "ParticleTimedBurst";  // ParticleBurstPayload

using CameraLerpToPosPayload = std::tuple<glm::vec2, float, bool>;  // target, seconds, follow
using CameraLerpToZoomPayload = std::tuple<float, float, bool>;     // target, seconds, follow
using CameraShakePayload = std::tuple<glm::vec2, float, int>;
using ParticleBurstPayload = std::tuple<float, std::shared_ptr<ECS::ZOLTEntity>, std::string>;

// --- Menus and the UI manager ----------------------------------------------
// Payloads: PlayerHandle, or pair<UI::SelectionEventData, PlayerHandle>.
inline constexpr const char* UISelectionChange = "UISelectionChange";
inline constexpr const char* UIScroll = "UIScroll";
inline constexpr const char* ButtonPress = "ButtonPress";
inline constexpr const char* UIGoBack = "UIGoBack";                                // flag true
inline constexpr const char* ToggleSelectionLock = "ToggleSelectionLock";          // none
inline constexpr const char* UIFinishLock = "UIFinishLock";                        // char 0; flag true
inline constexpr const char* FullscreenChangeRelease = "FullscreenChangeRelease";  // int option index
inline constexpr const char* VolumeChange = "VolumeChange";                        // int option index
inline constexpr const char* VolumeChangeRelease = "VolumeChangeRelease";          // int option index
inline constexpr const char* Resume = "Resume";
inline constexpr const char* TrainingResume = "TrainingResume";
inline constexpr const char* CloseQuitConfirm = "CloseQuitConfirm";
inline constexpr const char* CloseResetConfirm = "CloseResetConfirm";
inline constexpr const char* CloseMainMenuConfirm = "CloseMainMenuConfirm";
inline constexpr const char* CloseCharacterSelectConfirm = "CloseCharacterSelectConfirm";
inline constexpr const char* TSResume = "TSResume";
inline constexpr const char* OpenTrainingSettings = "OpenTrainingSettings";
inline constexpr const char* OpenRestart = "OpenRestart";
inline constexpr const char* OpenMainMenuConfirm = "OpenMainMenuConfirm";
inline constexpr const char* OpenCharacterSelectConfirm = "OpenCharacterSelectConfirm";
inline constexpr const char* FinalQuitGame = "FinalQuitGame";
inline constexpr const char* LeftSideSelected = "LeftSideSelected";
inline constexpr const char* RightSideSelected = "RightSideSelected";
inline constexpr const char* GoToCharacterSelect = "GoToCharacterSelect";
inline constexpr const char* RestartMatch = "RestartMatch";
inline constexpr const char* CharacterSelect = "CharacterSelect";
inline constexpr const char* StartGame = "StartGame";
inline constexpr const char* LoadTraining = "LoadTraining";
inline constexpr const char* LoadCredits = "LoadCredits";
inline constexpr const char* QuitGame = "QuitGame";
inline constexpr const char* ToggleHowToPlay = "ToggleHowToPlay";
inline constexpr const char* OpenSettings = "OpenSettings";
// Sent with int 0 from code and with a PlayerHandle from buttons: listeners
// must not rely on either.
inline constexpr const char* GoToMainMenu = "GoToMainMenu";

// --- Character selection, training and fight --------------------------------
inline constexpr const char* StartSet = "StartSet";  // PlayerHandle (all of this group)
inline constexpr const char* CharacterOnePicked = "CharacterOnePicked";
inline constexpr const char* CharacterTwoPicked = "CharacterTwoPicked";
inline constexpr const char* RandomCharacterPicked = "RandomCharacterPicked";
inline constexpr const char* CharacterOneSelected = "CharacterOneSelected";
inline constexpr const char* CharacterTwoSelected = "CharacterTwoSelected";
inline constexpr const char* ColorOptionOnePicked = "ColorOptionOnePicked";
inline constexpr const char* ColorOptionTwoPicked = "ColorOptionTwoPicked";
inline constexpr const char* ColorOptionThreePicked = "ColorOptionThreePicked";
inline constexpr const char* ColorOptionOneSelected = "ColorOptionOneSelected";
inline constexpr const char* ColorOptionTwoSelected = "ColorOptionTwoSelected";
inline constexpr const char* ColorOptionThreeSelected = "ColorOptionThreeSelected";
inline constexpr const char* ChangeAIMode = "ChangeAIMode";                // int option index
inline constexpr const char* ChangeBlockMode = "ChangeBlockMode";          // int option index
inline constexpr const char* ChangeBlockType = "ChangeBlockType";          // int option index
inline constexpr const char* EnableBlockOptions = "EnableBlockOptions";    // bool
inline constexpr const char* ViewMovelist = "ViewMovelist";                // PlayerHandle
inline constexpr const char* PlayersLoaded = "Players Loaded";             // none
inline constexpr const char* ChangeAction = "ChangeAction";                // ActionData
inline constexpr const char* PlayerUsedMove = "PlayerUsedMove";            // pair<int, ECS::Fight::FightMove*>
inline constexpr const char* ClearRecentAttackID = "ClearRecentAttackID";  // none
inline constexpr const char* RoundStart = "Round Start";                   // none
inline constexpr const char* EnableShadow = "Enable Shadow";               // int player number
inline constexpr const char* DisableShadow = "Disable Shadow";             // int player number
inline constexpr const char* PlayerHit = "Player Hit";                     // int player number
inline constexpr const char* PlayerDied = "Player Died";                   // int losing player
inline constexpr const char* RoundDraw = "Round Draw";                     // int 0

// Default event names of buttons and scrollers: a widget whose event still
// has its default name does not send it.
inline constexpr const char* Undefined = "UNDEFINED";
inline constexpr const char* NullEvent = "NULLEVENT";

}  // namespace EventNames
