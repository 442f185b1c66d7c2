// Every event that travels over the event bus: its name, its payload type,
// who sends it and who hears it. Names are compared without regard to case
// but are spelled here as the game spells them, blanks included. Send, hear
// and read an event through these (Bus::Send, Listen, PayloadOf), so
// its payload type is written only here.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <glm/vec2.hpp>

#include "ZOLTengine/Events/EventDef.h"
#include "ZOLTengine/UI/MenuTypes.h"

namespace ECS {
class ZOLTEntity;
}
namespace ECS::Collisions {
struct CollisionInstance;
}
namespace ECS::Render::Animation {
struct AnimEvent;
class Animator2D;
}  // namespace ECS::Render::Animation
namespace ECS::Fight {
struct ActionData;
class FightMove;
}  // namespace ECS::Fight

namespace EventNames {

using Bus::EventDef;

// Buttons and scrollers send the names their object files give; the kind of
// widget event fixes the payload.
using MenuPress = PlayerHandle;  // a button's "Press Event" and "Select Event", a scroller's "Press Event"
using OptionIndex = int;         // a scroller's "Scroll Event" and "Release Event"
using EnableFlag = bool;         // what a widget's "Disable Event" carries: true enables

// --- Engine, collisions, animation and debug text -------------------------
using AnimEventPayload =
    std::pair<ECS::Render::Animation::AnimEvent, std::shared_ptr<ECS::Render::Animation::Animator2D>>;

// Scene unload -> every component manager (permanent).
inline constexpr EventDef<void> ClearAllComponents{"ClearAllComponents"};
// Collision pass, every overlapping pair -> nobody.
inline constexpr EventDef<ECS::Collisions::CollisionInstance> Collision{"Collision"};
// Collision pass, a character box against a triggering attack box -> fighter hit resolution.
inline constexpr EventDef<ECS::Collisions::CollisionInstance> FightCollEvent{"FightCollEvent"};
// Collision pass, a character box against a corner, with its player number -> fighters.
inline constexpr EventDef<int> PlayerCornered{"PlayerCornered"};
// Animators, each frame event of a clip -> fighter frame events.
inline constexpr EventDef<AnimEventPayload> AnimEvent{"AnimEvent", 1};
// Frame render -> debug text (permanent).
inline constexpr EventDef<void> DrawDebugItems{"DrawDebugItems"};
// Nobody sends these -> debug text, and the controller set-up (permanent).
inline constexpr EventDef<void> ClearDebugItems{"ClearDebugItems"};
inline constexpr EventDef<void> GetDebugItems{"GetDebugItems"};
// Player input, debug keys 1 to 6 while the editor is visible -> fight script.
inline constexpr EventDef<void> CheatWin1{"CheatWin1"};
inline constexpr EventDef<void> CheatWin2{"CheatWin2"};
inline constexpr EventDef<void> CheatRestoreHealth1{"CheatRestoreHealth1"};
inline constexpr EventDef<void> CheatRestoreHealth2{"CheatRestoreHealth2"};
inline constexpr EventDef<void> CheatLoseHealth1{"CheatLoseHealth1"};
inline constexpr EventDef<void> CheatLoseHealth2{"CheatLoseHealth2"};
// The round timer, under the name the fight set-up gives it -> game flow's time-over handler.
inline constexpr EventDef<void> TimeOver{"TimeOver"};

// --- Camera and particles ---------------------------------------------------
using CameraLerpToPosPayload = std::tuple<glm::vec2, float, bool>;  // target, seconds, follow
using CameraLerpToZoomPayload = std::tuple<float, float, bool>;     // target, seconds, follow
using CameraShakePayload = std::tuple<glm::vec2, float, int>;
// Strength, the entity the burst is placed at, effect name.
using ParticleBurstPayload = std::tuple<float, std::shared_ptr<ECS::ZOLTEntity>, std::string>;

// Camera follow state -> scene camera.
inline constexpr EventDef<glm::vec2> CameraSnapToPos{"CameraSnapToPos"};
inline constexpr EventDef<float> CameraSnapToZoom{"CameraSnapToZoom"};
// Camera follow and shake states -> scene camera.
inline constexpr EventDef<CameraLerpToPosPayload> CameraLerpToPos{"CameraLerpToPos"};
inline constexpr EventDef<CameraLerpToZoomPayload> CameraLerpToZoom{"CameraLerpToZoom"};
// Nobody sends these -> scene camera.
inline constexpr EventDef<glm::vec2> CameraMoveByOffset{"CameraMoveByOffset"};
inline constexpr EventDef<CameraShakePayload> CameraShake{"CameraShake"};
// Fighter frame events, hits and states; the particle editor -> every particle emitter.
inline constexpr EventDef<ParticleBurstPayload> ParticleCountBurst{"ParticleCountBurst"};
// Nobody sends it -> every particle emitter.
inline constexpr EventDef<ParticleBurstPayload> ParticleTimedBurst{"ParticleTimedBurst"};

// --- Menus and the UI manager ----------------------------------------------
// UI manager's update; the scene set-up's initial selection -> UI manager (permanent).
inline constexpr EventDef<UI::SelectionPayload> UISelectionChange{"UISelectionChange"};
// UI manager's update -> scrollers.
inline constexpr EventDef<UI::SelectionPayload> UIScroll{"UIScroll"};
// UI manager's update, on SELECT (and PAUSE on the title) -> buttons and scrollers.
inline constexpr EventDef<PlayerHandle> ButtonPress{"ButtonPress"};
// UI manager's update on D, flagged -> UI manager's go-back (permanent).
inline constexpr EventDef<PlayerHandle> UIGoBack{"UIGoBack"};
// Scrollers, when pressed -> UI manager (permanent).
inline constexpr EventDef<void> ToggleSelectionLock{"ToggleSelectionLock"};
// UI manager's lock toggle; closing "TrainingMenu"; char 0, flagged -> nobody.
inline constexpr EventDef<char> UIFinishLock{"UIFinishLock"};
// Settings scrollers (object data) -> the settings handlers (permanent).
inline constexpr EventDef<OptionIndex> FullscreenChangeRelease{"FullscreenChangeRelease"};
inline constexpr EventDef<OptionIndex> VolumeChange{"VolumeChange"};
inline constexpr EventDef<OptionIndex> VolumeChangeRelease{"VolumeChangeRelease"};
// Buttons; the UI manager on PAUSE in the settings menu, flagged -> UI manager
// (permanent), overlay menus, pause listeners.
inline constexpr EventDef<MenuPress> Resume{"Resume"};
// Buttons -> UI manager (permanent), overlay menus, pause listeners.
inline constexpr EventDef<MenuPress> TrainingResume{"TrainingResume"};
// Buttons; the UI manager on PAUSE while the confirmation is open, flagged -> overlay menus.
inline constexpr EventDef<MenuPress> CloseQuitConfirm{"CloseQuitConfirm"};
inline constexpr EventDef<MenuPress> CloseResetConfirm{"CloseResetConfirm"};
inline constexpr EventDef<MenuPress> CloseMainMenuConfirm{"CloseMainMenuConfirm"};
inline constexpr EventDef<MenuPress> CloseCharacterSelectConfirm{"CloseCharacterSelectConfirm"};
// Buttons -> overlay menus.
inline constexpr EventDef<MenuPress> TSResume{"TSResume"};
inline constexpr EventDef<MenuPress> OpenTrainingSettings{"OpenTrainingSettings"};
inline constexpr EventDef<MenuPress> OpenRestart{"OpenRestart"};
inline constexpr EventDef<MenuPress> OpenMainMenuConfirm{"OpenMainMenuConfirm"};
inline constexpr EventDef<MenuPress> OpenCharacterSelectConfirm{"OpenCharacterSelectConfirm"};
inline constexpr EventDef<MenuPress> FinalQuitGame{"FinalQuitGame"};
inline constexpr EventDef<MenuPress> LeftSideSelected{"LeftSideSelected"};
inline constexpr EventDef<MenuPress> RightSideSelected{"RightSideSelected"};
// Buttons -> overlay menus and the scene flow.
inline constexpr EventDef<MenuPress> GoToCharacterSelect{"GoToCharacterSelect"};
inline constexpr EventDef<MenuPress> RestartMatch{"RestartMatch"};
// Buttons -> scene flow.
inline constexpr EventDef<MenuPress> CharacterSelect{"CharacterSelect"};
inline constexpr EventDef<MenuPress> StartGame{"StartGame"};
inline constexpr EventDef<MenuPress> LoadTraining{"LoadTraining"};
inline constexpr EventDef<MenuPress> LoadCredits{"LoadCredits"};
inline constexpr EventDef<MenuPress> QuitGame{"QuitGame"};
inline constexpr EventDef<MenuPress> ToggleHowToPlay{"ToggleHowToPlay"};
inline constexpr EventDef<MenuPress> OpenSettings{"OpenSettings"};
// UI manager's go-back and update in the credits; the "Credits" slide
// transition; buttons (with a PlayerHandle, which no listener reads) -> scene flow.
inline constexpr EventDef<void> GoToMainMenu{"GoToMainMenu"};

// --- Character selection, training and fight --------------------------------
// Buttons -> character selection.
inline constexpr EventDef<MenuPress> StartSet{"StartSet"};
inline constexpr EventDef<MenuPress> CharacterOnePicked{"CharacterOnePicked"};
inline constexpr EventDef<MenuPress> CharacterTwoPicked{"CharacterTwoPicked"};
inline constexpr EventDef<MenuPress> RandomCharacterPicked{"RandomCharacterPicked"};
inline constexpr EventDef<MenuPress> CharacterOneSelected{"CharacterOneSelected"};
inline constexpr EventDef<MenuPress> CharacterTwoSelected{"CharacterTwoSelected"};
inline constexpr EventDef<MenuPress> ColorOptionOnePicked{"ColorOptionOnePicked"};
inline constexpr EventDef<MenuPress> ColorOptionTwoPicked{"ColorOptionTwoPicked"};
inline constexpr EventDef<MenuPress> ColorOptionThreePicked{"ColorOptionThreePicked"};
inline constexpr EventDef<MenuPress> ColorOptionOneSelected{"ColorOptionOneSelected"};
inline constexpr EventDef<MenuPress> ColorOptionTwoSelected{"ColorOptionTwoSelected"};
inline constexpr EventDef<MenuPress> ColorOptionThreeSelected{"ColorOptionThreeSelected"};
// Training scrollers (object data) -> training settings.
inline constexpr EventDef<OptionIndex> ChangeAIMode{"ChangeAIMode"};
inline constexpr EventDef<OptionIndex> ChangeBlockMode{"ChangeBlockMode"};
inline constexpr EventDef<OptionIndex> ChangeBlockType{"ChangeBlockType"};
// Training settings -> buttons whose "Disable Event" names it.
inline constexpr EventDef<EnableFlag> EnableBlockOptions{"EnableBlockOptions"};
// Buttons -> pause listeners.
inline constexpr EventDef<MenuPress> ViewMovelist{"ViewMovelist"};
// Fight set-up, once both fighters exist -> UI manager (permanent), fighter shadows.
inline constexpr EventDef<void> PlayersLoaded{"Players Loaded"};
// Action selection -> both fighters' action listeners.
inline constexpr EventDef<ECS::Fight::ActionData> ChangeAction{"ChangeAction"};
// Fighter attack state, player number and the move -> fighter shadows, training display.
inline constexpr EventDef<std::pair<int, ECS::Fight::FightMove*>> PlayerUsedMove{"PlayerUsedMove"};
// Fighter states, an attack ending outside stun -> the fighter's listener that does nothing.
inline constexpr EventDef<void> ClearRecentAttackID{"ClearRecentAttackID"};
// Round countdown -> training display.
inline constexpr EventDef<void> RoundStart{"Round Start"};
// Frame events, with the player number -> fighter shadows.
inline constexpr EventDef<int> EnableShadow{"Enable Shadow"};
inline constexpr EventDef<int> DisableShadow{"Disable Shadow"};
// Hit resolution, with the number of the player hit -> training display.
inline constexpr EventDef<int> PlayerHit{"Player Hit"};
// Hit resolution; time-over handler; with the losing player -> fighters.
inline constexpr EventDef<int> PlayerDied{"Player Died"};
// Time-over handler, int 0 -> fighters, which end the round through the game flow.
inline constexpr EventDef<int> RoundDraw{"Round Draw"};

// Every name above, for the checks that keep the catalogue free of doubles.
inline constexpr const char* All[] = {
    ClearAllComponents.name,
    Collision.name,
    FightCollEvent.name,
    PlayerCornered.name,
    AnimEvent.name,
    DrawDebugItems.name,
    ClearDebugItems.name,
    GetDebugItems.name,
    CheatWin1.name,
    CheatWin2.name,
    CheatRestoreHealth1.name,
    CheatRestoreHealth2.name,
    CheatLoseHealth1.name,
    CheatLoseHealth2.name,
    TimeOver.name,
    CameraSnapToPos.name,
    CameraSnapToZoom.name,
    CameraLerpToPos.name,
    CameraLerpToZoom.name,
    CameraMoveByOffset.name,
    CameraShake.name,
    ParticleCountBurst.name,
    ParticleTimedBurst.name,
    UISelectionChange.name,
    UIScroll.name,
    ButtonPress.name,
    UIGoBack.name,
    ToggleSelectionLock.name,
    UIFinishLock.name,
    FullscreenChangeRelease.name,
    VolumeChange.name,
    VolumeChangeRelease.name,
    Resume.name,
    TrainingResume.name,
    CloseQuitConfirm.name,
    CloseResetConfirm.name,
    CloseMainMenuConfirm.name,
    CloseCharacterSelectConfirm.name,
    TSResume.name,
    OpenTrainingSettings.name,
    OpenRestart.name,
    OpenMainMenuConfirm.name,
    OpenCharacterSelectConfirm.name,
    FinalQuitGame.name,
    LeftSideSelected.name,
    RightSideSelected.name,
    GoToCharacterSelect.name,
    RestartMatch.name,
    CharacterSelect.name,
    StartGame.name,
    LoadTraining.name,
    LoadCredits.name,
    QuitGame.name,
    ToggleHowToPlay.name,
    OpenSettings.name,
    GoToMainMenu.name,
    StartSet.name,
    CharacterOnePicked.name,
    CharacterTwoPicked.name,
    RandomCharacterPicked.name,
    CharacterOneSelected.name,
    CharacterTwoSelected.name,
    ColorOptionOnePicked.name,
    ColorOptionTwoPicked.name,
    ColorOptionThreePicked.name,
    ColorOptionOneSelected.name,
    ColorOptionTwoSelected.name,
    ColorOptionThreeSelected.name,
    ChangeAIMode.name,
    ChangeBlockMode.name,
    ChangeBlockType.name,
    EnableBlockOptions.name,
    ViewMovelist.name,
    PlayersLoaded.name,
    ChangeAction.name,
    PlayerUsedMove.name,
    ClearRecentAttackID.name,
    RoundStart.name,
    EnableShadow.name,
    DisableShadow.name,
    PlayerHit.name,
    PlayerDied.name,
    RoundDraw.name,
};

// Default event names of buttons and scrollers: a widget whose event still
// has its default name does not send it. They are not events.
inline constexpr const char* Undefined = "UNDEFINED";
inline constexpr const char* NullEvent = "NULLEVENT";

}  // namespace EventNames
