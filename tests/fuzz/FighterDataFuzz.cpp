// Fuzzes the fighter data reader on a whole file, as the fight loads one.
#include "Fight/FighterDataReader.h"
#include "FuzzSupport.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

namespace {
RecordingGL* g_gl = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceGameOutput();
  WorkInScratchFolder();  // no textures here: sprite names load nothing
  g_gl = new RecordingGL;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = ScratchFolder() / "Fuzz.fd";
  WriteInput(path, data, size);
  ECS::Fight::LoadFighterDataFile(path.string());
  Assets::Textures::DeleteAllTextures();
  g_gl->ClearCalls();
  return 0;
}
