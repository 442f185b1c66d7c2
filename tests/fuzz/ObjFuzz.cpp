// Fuzzes the OBJ mesh reader; every index it keeps must name a vertex.
#include <cstdlib>
#include <sstream>

#include "FuzzSupport.h"
#include "ZOLTengine/Assets/Models/ObjReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceGameOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(AsText(data, size));
  const Assets::Models::ObjMesh mesh = Assets::Models::ReadObj(in, "Fuzz.obj");
  for (auto index : mesh.indices) {
    if (index >= mesh.vertices.size()) std::abort();
  }
  return 0;
}
