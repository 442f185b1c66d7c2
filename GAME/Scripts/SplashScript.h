// The first scene's script: the splash cards on a real-time timeline, the
// skip keys, and the title with its prompt to start.
#pragma once

#include <cstdint>

namespace Scripts {

// The key codes that skip the splash once the school's card has been shown.
inline constexpr int SplashSkipKeys[] = {32, 257, 256};  // Space, Enter, Escape
// Posted when the title prompt is prepared.
inline constexpr std::uint32_t TitlePromptSound = 1566693136u;

// Hides everything but the fade, shows the school's card and starts the clock.
void SetupPreMainMenu();
// Every tick while "PreMainMenu" runs.
void RunSplashSequence();
// Once per program run: the prompt's overlay, selection and texture preload.
void ShowTitlePrompt();
void HideSplashEntities();

// Tests and the world reset only: the state of a fresh program.
void ResetSplashForTests();

}  // namespace Scripts
