// RenderModel: sizes, matrices, the render list and drawing with afterimages.
#include "ZOLTengine/Render/RenderModels/RenderModel.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/GL/GLTable.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/ScreenSpace.h"

namespace ECS::Render::RenderModels {
namespace {

// Places and draws the sprites of the render list. Adding a model to an entity puts it in the
// list, which is sorted again whenever a model is added or changes its layer. DrawRenderList then
// walks the list once a frame: it gives each model's shader the world or the screen matrices,
// calls Update to build the model matrix and Draw to issue the GL calls. Update must run before
// Draw, which uploads the matrix that Update left behind.
constexpr float DegreesToRadians = 0.0174533f;
constexpr glm::vec3 ZAxis{0.0f, 0.0f, 1.0f};

// The second list of every render model, kept in draw order.
ECS::ComponentManager<RenderModel> RenderList;

// glm multiplies on the right, so vertices are scaled first, then rotated, and only then moved by
// what m already holds.
glm::mat4 RotateScale(glm::mat4 m, float degrees, const glm::vec3& scale) {
  m = glm::rotate(m, degrees * DegreesToRadians, ZAxis);
  return glm::scale(m, scale);
}

// Writes a sprite-canvas uniform when its value changes: a program keeps
// what it was given, and most sprites are their own canvas (zero).
void SetSpriteCanvas(const Assets::Shaders::Shader& program, const std::string& name,
                     const Assets::Textures::Texture& texture) {
  const glm::vec4 value = SpriteCanvas(texture);
  const auto last = program.spriteCanvases.find(name);
  if (last == program.spriteCanvases.end() ? value == glm::vec4{0.0f} : last->second == value) return;
  program.spriteCanvases[name] = value;
  program.SetVec4(name, value);
}

}  // namespace

glm::vec4 SpriteCanvas(const Assets::Textures::Texture& texture) {
  if (!texture.IsTrimmed()) return glm::vec4{0.0f};
  return {static_cast<float>(texture.CanvasWidth()), static_cast<float>(texture.CanvasHeight()),
          static_cast<float>(texture.offsetX),
          static_cast<float>(texture.CanvasHeight() - texture.offsetY - texture.height)};
}

// Update reads offsetTransform without a null check, so every model gets one from the start.
RenderModel::RenderModel() { offsetTransform = ECS::ComponentManager<ECS::Transforms::Transform2D>::Instance.Create(); }

void RenderModel::OnAddedToEntity(ECS::ZOLTEntity&, const std::shared_ptr<RenderModel>& model) {
  RenderList.Add(model);
  SortRenderList();
}

void RenderModel::SetTexture(const std::shared_ptr<Assets::Textures::Texture>& newTexture) {
  if (!newTexture || newTexture == texture) return;
  previousSize = size;
  texture = newTexture;
  // A trimmed sprite takes the size of its whole canvas; the programs find
  // its texels on the canvas (SpriteCanvas).
  size = glm::vec2{static_cast<float>(newTexture->CanvasWidth()) / static_cast<float>(pixelsPerUnit),
                   static_cast<float>(newTexture->CanvasHeight()) / static_cast<float>(pixelsPerUnit)};
  // The sizes describe the sprite shown, mesh or not, so whatever reads
  // them sees the same size; only a quad can be reshaped.
  if (!mesh || mesh->vertices.size() < 4) return;
  if (size.x != previousSize.x || size.y != previousSize.y) mesh->ResizeQuad(previousSize, size);
}

void RenderModel::SetZLayer(int z) {
  if (z == zLayer) return;
  zLayer = z;
  SortRenderList();
}

// The texture goes to whichever unit is active, and the sampler reads unit 0, so unit 0 must be
// active on entry. The draw paths below switch back to it before they return.
void RenderModel::BindTexture(const Assets::Shaders::Shader& defaultShader) {
  if (!texture) return;
  (shader ? *shader : defaultShader).SetInt("texture0", 0);
  GL().BindTexture(GL_TEXTURE_2D, texture->id);
}

bool RenderModel::DrawsAfterimages(const Assets::Shaders::Shader& program, std::vector<Afterimage>& out) const {
  if (!program.drawsAfterimages || !IsAfterImageShaderEnabled()) return false;
  auto entity = GetOwner();
  if (!entity) return false;
  auto images = GetEngineSlots().fight.afterimages(*entity);
  if (!images) return false;
  out = std::move(*images);
  return true;
}

void RenderModel::Update(float) {
  if (!mesh) return;
  std::shared_ptr<ECS::Transforms::Transform2D> owner;
  auto entity = GetOwner();
  if (entity) owner = entity->GetComponent<ECS::Transforms::Transform2D>();

  // An owner without a transform stands at the origin, unrotated, unscaled.
  const glm::vec2 ownerPosition = owner ? owner->position : glm::vec2{0.0f, 0.0f};
  const float ownerRotation = owner ? owner->rotation : 0.0f;
  const glm::vec3 ownerScale = owner ? owner->scale : glm::vec3{1.0f};

  modelMatrix = glm::mat4{1.0f};
  if (entity) {
    // The offset is added before the owner's rotation, so it does not turn with the owner. An
    // owner at (10, 0) turned by 90 degrees with an offset of (2, 0) puts the sprite at (12, 0).
    const glm::vec2 at = ownerPosition + offsetTransform->position;
    modelMatrix = glm::translate(modelMatrix, glm::vec3{at.x, at.y, static_cast<float>(zLayer)});
    modelMatrix = RotateScale(modelMatrix, ownerRotation, ownerScale);
  } else {
    // Without an owner only the offset places the model, and zLayer is left out.
    modelMatrix = glm::translate(modelMatrix, glm::vec3{offsetTransform->position, 0.0f});
  }
  modelMatrix = RotateScale(modelMatrix, offsetTransform->rotation, offsetTransform->scale);

  std::vector<Afterimage> images;
  if (!shader || !DrawsAfterimages(*shader, images)) return;
  // Each image keeps its own position but takes the current rotation and scale. Steps of 0.1 in
  // depth keep the images apart: on layer 2 the third one sits at 2.2.
  for (std::size_t i = 0; i < images.size(); ++i) {
    glm::mat4 m = glm::translate(
        glm::mat4{1.0f}, glm::vec3{images[i].position, static_cast<float>(i) * 0.1f + static_cast<float>(zLayer)});
    m = RotateScale(m, ownerRotation, ownerScale);
    m = RotateScale(m, offsetTransform->rotation, offsetTransform->scale);
    shader->SetMat4("afterimageOffsets[" + std::to_string(i) + "]", m);
  }
}

// Expects the model's texture to be bound already, and leaves no vertex array bound and unit 0
// active.
void RenderModel::DrawPlain() {
  GL().BindVertexArray(mesh->vertexArray);
  GL().DrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
  GL().BindVertexArray(0);
  GL().ActiveTexture(GL_TEXTURE0);
}

void RenderModel::Draw(const Assets::Shaders::Shader& defaultShader) {
  if (!GetOwner() || !mesh) {
    std::cerr << "Bad rendermodel \n";
    return;
  }
  // Without a sprite of its own it would show whatever texture is bound.
  if (!texture) return;
  BindTexture(defaultShader);
  const Assets::Shaders::Shader& program = shader ? *shader : defaultShader;
  program.SetMat4("model", modelMatrix);
  SetSpriteCanvas(program, "spriteCanvas", *texture);

  std::vector<Afterimage> images;
  if (!DrawsAfterimages(program, images)) {
    DrawPlain();
    return;
  }
  const int n = static_cast<int>(images.size());
  program.SetFloat("fadeAmount", static_cast<float>(n) * 0.03125f);
  for (int i = 0; i < n; ++i) {
    if (!images[static_cast<std::size_t>(i)].texture) continue;
    SetSpriteCanvas(program, "afterimageCanvas[" + std::to_string(i) + "]",
                    *images[static_cast<std::size_t>(i)].texture);
    // Only this path's own calls may switch afterimages off, not an error
    // some earlier call left behind.
    DrainGLErrors();
    program.SetInt("afterimagetextures[" + std::to_string(n - 1 - i) + "]", 1 + i);
    GL().ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + 1 + i));
    if (GL().GetError() != GL_NO_ERROR) {
      DisableAfterImageShader();
      GL().ActiveTexture(GL_TEXTURE0);
      GL().BindVertexArray(0);
      DrawPlain();
      return;
    }
    GL().BindTexture(GL_TEXTURE_2D, images[static_cast<std::size_t>(i)].texture->id);
  }
  GL().BindVertexArray(mesh->vertexArray);
  GL().DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices.size()), GL_UNSIGNED_INT, nullptr, n);
  GL().BindVertexArray(0);
  GL().ActiveTexture(GL_TEXTURE0);
}

// Higher layers sort first, so layers -1, 5 and 2 are drawn as 5, 2, -1. The order within one
// layer is not fixed.
bool CompareZLayer(const std::shared_ptr<RenderModel>& a, const std::shared_ptr<RenderModel>& b) {
  return a->zLayer > b->zLayer;
}

ECS::ComponentManager<RenderModel>& GetRenderList() { return RenderList; }

void SortRenderList() { std::sort(RenderList.components.begin(), RenderList.components.end(), CompareZLayer); }

namespace {
// Screen-space pictures do not move or zoom with the camera: they are drawn
// as seen by a camera standing at the origin, through the start-up projection.
const glm::mat4& ScreenView() {
  // This camera looks along +Z, so a larger zLayer lies farther away.
  static const glm::mat4 view =
      glm::lookAtRH(glm::vec3{0.0f}, glm::vec3{0.0f, 0.0f, 1.0f}, glm::vec3{0.0f, 1.0f, 0.0f});
  return view;
}
}  // namespace

void DrawRenderList(ECS::Render::Cameras::Camera2D& camera, Assets::Shaders::Shader& modelShader) {
  const auto textShader = GetTextShader();
  const auto place = [&camera](Assets::Shaders::Shader& program, bool screenSpace) {
    program.SetMat4("view", screenSpace ? ScreenView() : camera.view);
    program.SetMat4("projection", screenSpace ? camera.screenProjection : camera.worldProjection);
  };
  // The frame render gave the shared program the camera's matrices; it is
  // switched only around the screen-space pictures that use it.
  bool sharedOnScreen = false;
  const auto placeShared = [&](bool screenSpace) {
    if (screenSpace == sharedOnScreen) return;
    sharedOnScreen = screenSpace;
    place(modelShader, screenSpace);
  };
  auto& list = RenderList.components;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::shared_ptr<RenderModel> model = list[i];
    if (!model->active) continue;
    const auto entity = model->GetOwner();
    const bool screenSpace = entity && UI::IsScreenSpace(*entity);
    const auto& own = model->shader;
    if (!own || own.get() == &modelShader) {
      placeShared(screenSpace);
    } else if (own != textShader) {
      place(*own, screenSpace);
    }
    model->Update(0.0f);
    model->Draw(modelShader);
  }
  placeShared(false);
}

}  // namespace ECS::Render::RenderModels
