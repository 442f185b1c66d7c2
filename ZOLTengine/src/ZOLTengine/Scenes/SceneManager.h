// The scene manager: the current scene, every change of scene (fades, the
// loading spinner, the versus screen), the pause flag and the quit request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct GLFWwindow;
namespace ECS::Render::Cameras {
class Camera2D;
}

namespace SceneManager {

struct Scene {
  std::string name;  // "" before the first scene
  std::shared_ptr<ECS::Render::Cameras::Camera2D> camera;
};

// Sounds of the scene changes.
namespace Sounds {
inline constexpr std::uint32_t MenuMusic = 1280292101u;
inline constexpr std::uint32_t LeaveSelectionState = 979470758u;
inline constexpr std::uint32_t MusicStateGroup = 3573931707u;
inline constexpr std::uint32_t LeaveSelection = 2747771117u;
inline constexpr std::uint32_t CreditsMusicStop = 3152554426u;
inline constexpr std::uint32_t CreditsMusic = 4121310008u;
inline constexpr std::uint32_t LeaveCredits = 2212559722u;
inline constexpr std::uint32_t WinScreen = 4047706169u;
inline constexpr std::uint32_t EnterFight = 2573200772u;
inline constexpr std::uint32_t PauseStateGroup = 2607556080u;
inline constexpr std::uint32_t PausedState = 3072142513u;
inline constexpr std::uint32_t RunningState = 3012222945u;
}  // namespace Sounds

void RequestScene(const std::string& name);
// Once per render pass: carries out a requested change.
void Update();
void UnloadCurrentScene();
void SwitchScene();
void SetupScene(Scene& scene);
void Quit();
void SetPaused(bool flag);
bool IsPaused();
bool IsQuitting();
bool IsChangePending();
// The scene asked for by the last request.
const std::string& GetPendingSceneName();
Scene& GetCurrentScene();
void EndTransition();
void OpenQuitConfirm();
void ToggleHowToPlay();

// The window drawn during a switch (none: no frame is drawn, as in tests).
void SetWindow(GLFWwindow* window);
// Tests only: the start-up state.
void ResetForTests();

}  // namespace SceneManager
