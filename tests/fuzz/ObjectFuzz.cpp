// Fuzzes the object file reader: one object loaded onto a fresh entity, as
// a scene loads each of its objects, then the world put back.
#include "FuzzSupport.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Objects/ObjectFiles.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

namespace {
RecordingGL* g_gl = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceGameOutput();
  WorkInScratchFolder();  // no textures, meshes or fonts here: names load nothing
  g_gl = new RecordingGL;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(ScratchFolder() / Objects::ObjectsFolder / "Fuzz.json", data, size);
  Objects::LoadObject(ECS::EntityManager::Get().CreateEntity("Fuzz"), "Fuzz");
  ResetWorld();
  Assets::Textures::DeleteAllTextures();
  g_gl->ClearCalls();
  return 0;
}
