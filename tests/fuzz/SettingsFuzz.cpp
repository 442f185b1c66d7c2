// Fuzzes the settings file as the game reads it at start-up: every reader,
// both input devices, and a save of a key that exists.
#include <cstdlib>

#include "FuzzSupport.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Settings/SettingsFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceGameOutput();
  // The defaults are read from the repository's Assets/ (the working
  // folder); the settings file lives in the scratch folder.
  setenv("XDG_DOCUMENTS_DIR", ScratchFolder().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SettingsFile::ResetPathForTests();
  WriteInput(ScratchFolder() / "Tarvix" / "Torvane" / "Settings.json", data, size);
  SettingsFile::ReadInt("Resolution Width", 1280);
  SettingsFile::ReadInt("Resolution Height", 720);
  SettingsFile::ReadBool("Fullscreen", false);
  SettingsFile::ReadIntIfPresent("Volume");
  SettingsFile::ReadFloat("STICK_OUTER_DEADZONE", 0.3f);
  ReadInputMacroCheckMax();
  LoadAfterImageShaderSetting();
  InputDevice p1("Saved");
  InputDevice p2("P2Board");
  ResetInputForTests();
  if (SettingsFile::WriteIfPresent("Fullscreen", true) && !SettingsFile::Current()->Find("Fullscreen")) std::abort();
  return 0;
}
