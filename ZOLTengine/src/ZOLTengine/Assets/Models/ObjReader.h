// The Wavefront OBJ reader behind ModelData: positions, texture coordinates
// and triangle faces, without any GL work.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "ZOLTengine/Assets/Models/ModelData.h"

namespace Assets::Models {

struct ObjMesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  // Faces dropped because they have fewer than three corners or name a
  // vertex or texture coordinate the file does not have (zero, negative or
  // past the end).
  int skippedFaces = 0;
};

// Reads "v", "vt" and "f" lines ("vn" is read and not used). A face counts
// its first three tokens "a", "a/b" or "a/b/c" (1-based); a token's b sets
// the uv of vertex a. A face with a bad corner is skipped whole, with one
// message naming `sourceName` and the line.
ObjMesh ReadObj(std::istream& in, const std::string& sourceName);

}  // namespace Assets::Models
