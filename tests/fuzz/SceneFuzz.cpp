// Fuzzes the scene file reader: the document and the object names in it.
#include "FuzzSupport.h"
#include "ZOLTengine/Scenes/SceneFiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceGameOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = ScratchFolder() / "Fuzz.json";
  WriteInput(path, data, size);
  if (const auto document = Scenes::ReadSceneDocument(path.string())) {
    Scenes::ReadSceneObjectNames(*document, path.string());
  }
  return 0;
}
