// Meshes: indexed triangle meshes read from Assets/Models/<name>.obj, one
// fresh copy per request because render models reshape their own quad.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ZOLTengine/Render/GL/GLTable.h"

namespace Assets::Models {

// The vertex buffer layout: position at 0, normal at 12, uv at 24.
struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec2 uv{0.0f};
};
static_assert(sizeof(Vertex) == 32, "the vertex buffer layout is 32 bytes a vertex");

class ModelData {
 public:
  // An empty mesh without GL objects.
  ModelData() = default;
  // Reads the mesh's OBJ file and uploads it; a mesh without vertices gets
  // no GL objects.
  explicit ModelData(const std::string& name);

  // Reads an OBJ file into `vertices` and `indices` (see ObjReader.h).
  void LoadObj(const std::string& path);
  // Creates the vertex array and both buffers and uploads everything.
  void Upload();

  // Rescales the quad from the old sprite size to the new one. With
  // `keepHeight` the heights stay and the bottom edge stays put; the lift of
  // the other vertices goes into the upload only.
  void ResizeQuad(glm::vec2 oldSize, glm::vec2 newSize);
  // Moves the right edge of a bar to the fraction `p` of its width.
  void SetFillPercent(float p);

  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint elementBuffer = 0;
  float fillPercent = 1.0f;
  // The quad's corner x values as read or last resized, so that a bar's fill
  // is right whether it is set before or after the first resize.
  std::array<float, 4> cornerX{0.0f, 0.0f, 0.0f, 0.0f};
  bool keepHeight = false;

 private:
  // Keeps the x of the four corners for SetFillPercent (a mesh smaller than
  // a quad has none).
  void RecordCorners();
  // Replaces the vertex buffer's contents with `uploaded`.
  void UploadVertices(const std::vector<Vertex>& uploaded);
};

// A new mesh read from "./Assets/Models/<name>.obj", kept in the model list.
std::shared_ptr<ModelData> LoadModel(const std::string& name);
std::string GetModelPath(const std::string& name);
// Every mesh ever built; nothing is removed.
std::vector<std::shared_ptr<ModelData>>& GetModelList();

}  // namespace Assets::Models
