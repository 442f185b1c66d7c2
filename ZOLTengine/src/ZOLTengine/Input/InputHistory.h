// Input history queries shared by menus and fighters, and the input buffer
// window they search.
#pragma once

#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/MoveRequirements.h"

// Frames a search without a frame looks back over, for both players: 15
// until start-up reads "INPUT_MACRO_CHECK_MAX"; the debug window may change it
// through GetInputMacroCheckMax, everything else reads InputMacroCheckMax.
int& GetInputMacroCheckMax();
int InputMacroCheckMax();
inline constexpr int DefaultInputMacroCheckMax = 15;

// Start-up: the window from the settings, kept within 1..35 (the history
// holds 35 frames, so a longer window could never be filled).
void ReadInputMacroCheckMax();

// Marks a cell as acted on; false for no cell or one already consumed.
bool ConsumeInput(InputCell* cell);

// Whether the stick requirement holds for the direction cells of `frame`.
bool CheckStickReq(StickReq requirement, bool mirrored, const InputFrame& frame);
