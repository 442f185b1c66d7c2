// The sound manager follows the window focus that the input backend reports:
// it sets the tick's focus flag (and the master volume) only when the focus
// changed since the previous frame.
#include <gtest/gtest.h>

#include "Support/WorldTest.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/Input/ScriptedInputBackend.h"
#include "ZOLTengine/Sound/SoundManager.h"

using SoundManagerFocus = WorldTest;

TEST_F(SoundManagerFocus, TheFlagFollowsFocusChangesFrameByFrame) {
  ScriptedInputBackend backend;
  struct Frame {
    bool focused;
    bool clearFlagBefore;  // something else cleared the flag in between
    bool flagAfter;
  };
  const Frame frames[] = {
      {false, false, false},                       // never focused yet: stays still
      {true, false, true},                         // first focused frame
      {true, false, true},   {true, true, false},  // no change of focus, so the flag is not set again
      {false, false, false},                       // focus lost
      {false, false, false}, {true, false, true},  // and back
  };
  int index = 0;
  for (const Frame& f : frames) {
    backend.focused = f.focused;
    if (f.clearFlagBefore) SetWindowFocused(false);
    SoundManager::Get().Update();
    EXPECT_EQ(IsWindowFocused(), f.flagAfter) << "frame " << index;
    ++index;
  }
}
