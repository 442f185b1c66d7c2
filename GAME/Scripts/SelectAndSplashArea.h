// The splash and the character selection joining the scene manager.
#pragma once

// Puts both scripts in the scene manager's set-ups and the splash in the
// first scene's per-tick script.
void InstallSelectAndSplashScripts();
