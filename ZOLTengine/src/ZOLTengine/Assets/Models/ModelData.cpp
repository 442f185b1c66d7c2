// Mesh loading, upload and the quad reshaping used by sprites and bars.
#include "ZOLTengine/Assets/Models/ModelData.h"

#include <cstddef>
#include <fstream>
#include <iostream>

#include "ZOLTengine/Assets/Models/ObjReader.h"

namespace Assets::Models {

namespace {
// The reshaping works on the four corners of a quad; anything smaller has
// no corner 3 to move.
constexpr std::size_t QuadCorners = 4;
}  // namespace

// Loads a mesh, puts it into a vertex array with two buffers, and reshapes its quad on the CPU
// before overwriting the vertex buffer. Construction reads the file, records the corners and then
// uploads; both reshaping methods end in UploadVertices, which needs the buffers made there. The
// recorded corner x values link the two: loading and resizing write them, the bar fill reads them.
// The model list shares ownership, so a mesh outlives the caller that asked for it.
std::vector<std::shared_ptr<ModelData>>& GetModelList() {
  static std::vector<std::shared_ptr<ModelData>> models;
  return models;
}

std::string GetModelPath(const std::string& name) { return "./Assets/" + std::string("Models/") + name + ".obj"; }

ModelData::ModelData(const std::string& meshName) : name(meshName) {
  LoadObj(GetModelPath(meshName));
  // After a failed read the GL names stay 0, which UploadVertices tests for.
  if (!vertices.empty()) Upload();
}

void ModelData::LoadObj(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    std::cout << "cannot open file: " << path;
    return;
  }
  ObjMesh mesh = ReadObj(file, path);
  vertices = std::move(mesh.vertices);
  indices = std::move(mesh.indices);
  RecordCorners();
}

void ModelData::Upload() {
  const GLTable& gl = GL();
  gl.GenVertexArrays(1, &vertexArray);
  gl.GenBuffers(1, &vertexBuffer);
  gl.GenBuffers(1, &elementBuffer);
  gl.BindVertexArray(vertexArray);

  gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                GL_STATIC_DRAW);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                         reinterpret_cast<const void*>(offsetof(Vertex, position)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                         reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));

  // The vertex array remembers this binding, so it must be made while the array is bound and
  // before it is unbound below.
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                indices.data(), GL_STATIC_DRAW);
  gl.BindVertexArray(0);
}

void ModelData::UploadVertices(const std::vector<Vertex>& uploaded) {
  // A mesh that never got its buffers (no vertices read) has nothing to
  // replace; writing now would land in whatever buffer is bound.
  if (vertexArray == 0 || vertexBuffer == 0) return;
  const GLTable& gl = GL();
  gl.BindVertexArray(vertexArray);
  gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // This cannot enlarge the buffer, so the vertex count must not exceed what Upload allocated.
  gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(uploaded.size() * sizeof(Vertex)), uploaded.data());
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
}

void ModelData::RecordCorners() {
  if (vertices.size() < QuadCorners) return;
  for (std::size_t c = 0; c < QuadCorners; ++c) cornerX[c] = vertices[c].position.x;
}

void ModelData::ResizeQuad(glm::vec2 oldSize, glm::vec2 newSize) {
  if (vertices.size() < QuadCorners) return;
  const bool liftTop = keepHeight && newSize.y != newSize.x && newSize.y > 1.0f;
  // The factor fits a quad reaching from -1 to 1, two units high per unit of size. Growing from 1
  // to 3 lifts by 4, so a top at 1 is drawn at 5 while the bottom stays at -1.
  const float lift = 2.0f * (newSize.y - oldSize.y);

  std::vector<Vertex> uploaded = vertices;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Vertex& stored = vertices[i];
    // The old width must not be zero, nor the old height when heights are scaled too. An x of 0.5
    // resized from 1 to 3 becomes 1.5.
    stored.position.x = stored.position.x / oldSize.x * newSize.x;
    if (!keepHeight) stored.position.y = stored.position.y / oldSize.y * newSize.y;
    uploaded[i] = stored;
    // The bottom edge (y = -1) stays on the ground; only the copy sent to
    // the card is lifted, so repeated resizes never add up.
    if (liftTop && stored.position.y != -1.0f) uploaded[i].position.y += lift;
  }
  RecordCorners();
  UploadVertices(uploaded);
}

void ModelData::SetFillPercent(float p) {
  fillPercent = p;
  if (vertices.size() < QuadCorners) return;
  Vertex& right0 = vertices[0];
  right0.uv = {p, 1.0f};
  // Twice the right corner's x is the full width of a quad centred on 0, added to the left edge.
  // With corners at 1 and -1, p = 0.5 gives 0, p = 0 gives -1 and p = 1 gives 1. Reading cornerX
  // rather than the vertex keeps repeated fills from compounding.
  right0.position.x = 2.0f * p * cornerX[0] + cornerX[1];
  right0.position.z = 0.0f;
  Vertex& right3 = vertices[3];
  right3.uv = {p, 0.0f};
  right3.position.x = 2.0f * p * cornerX[3] + cornerX[2];
  right3.position.z = 0.0f;
  UploadVertices(vertices);
}

std::shared_ptr<ModelData> LoadModel(const std::string& meshName) {
  auto model = std::make_shared<ModelData>(meshName);
  // The mesh is listed even when its file could not be opened; callers then receive an empty
  // model, not null.
  GetModelList().push_back(model);
  return model;
}

}  // namespace Assets::Models
