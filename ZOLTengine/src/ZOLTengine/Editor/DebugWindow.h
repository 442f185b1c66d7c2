// The debug window: the overlay switches, the trace log, the input buffer,
// the UI switch, the fighters' states in a fight and the random inputs.
#pragma once

#include <string>

namespace Editor {

void DrawDebugWindow(bool& open);
// The random-input switch of side 0 (first player) or 1; false for others.
bool GetRandomInputFlag(int side);
// Reads the whole trace file into the log text when a read was requested.
void ReadTraceLogForDebugWindow();
const std::string& GetDebugLogText();
// The random inputs off, the log empty and no read requested.
void ResetDebugWindowForTests();

}  // namespace Editor
