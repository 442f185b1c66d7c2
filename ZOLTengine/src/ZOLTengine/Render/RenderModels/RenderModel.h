// RenderModel: a textured quad at its owner's transform, in the Z-sorted render list.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"

namespace Assets::Models {
class ModelData;
}
namespace Assets::Textures {
struct Texture;
}
namespace Assets::Shaders {
class Shader;
}
namespace ECS {
class ZOLTEntity;
}
namespace ECS::Transforms {
class Transform2D;
}
namespace ECS::Render::Cameras {
class Camera2D;
}

namespace ECS::Render::RenderModels {

// One stored trail image of a fighter: where it stood and what it showed.
struct Afterimage {
  glm::vec2 position{0.0f, 0.0f};
  std::shared_ptr<Assets::Textures::Texture> texture;
};

class RenderModel : public ECS::Component {
 public:
  RenderModel();

  // Joins the render list, which is then sorted again.
  static void OnAddedToEntity(ECS::ZOLTEntity& entity, const std::shared_ptr<RenderModel>& model);

  // Ignores an empty texture and the current one. The sizes always follow
  // the new sprite; the quad is reshaped only when there is one.
  void SetTexture(const std::shared_ptr<Assets::Textures::Texture>& newTexture);
  void SetZLayer(int z);
  void SetShader(const std::shared_ptr<Assets::Shaders::Shader>& newShader) { shader = newShader; }
  void BindTexture(const Assets::Shaders::Shader& defaultShader);

  // Builds the model matrix (and the afterimage matrices); the step is ignored.
  void Update(float dt) override;
  void Draw(const Assets::Shaders::Shader& defaultShader);
  std::string GetName() override { return "Render Model"; }

  std::shared_ptr<Assets::Models::ModelData> mesh;
  std::shared_ptr<Assets::Textures::Texture> texture;
  std::shared_ptr<ECS::Transforms::Transform2D> offsetTransform;
  std::shared_ptr<Assets::Shaders::Shader> shader;
  int zLayer = 0;
  glm::vec2 size{1.0f, 1.0f};
  int pixelsPerUnit = 1024;
  glm::vec2 previousSize{0.0f, 0.0f};
  glm::mat4 modelMatrix{1.0f};

 private:
  bool DrawsAfterimages(const Assets::Shaders::Shader& program, std::vector<Afterimage>& out) const;
  void DrawPlain();
};

// A sprite cut to the box around its pixels is drawn on a quad that spans
// its whole canvas, so every pixel keeps its size and place. The programs
// that draw sprites read "spriteCanvas" (and "afterimageCanvas[i]" for
// afterimage i): the canvas's width and height and the box's lower-left
// corner on it, in pixels, y up; they find each fragment's texel on the
// canvas as nearest filtering would and fetch it from the box. Zero for a
// picture that is its own canvas: plain sampling.
glm::vec4 SpriteCanvas(const Assets::Textures::Texture& texture);

// Higher Z layers first: drawn back to front.
bool CompareZLayer(const std::shared_ptr<RenderModel>& a, const std::shared_ptr<RenderModel>& b);

ECS::ComponentManager<RenderModel>& GetRenderList();
void SortRenderList();

// The frame render's model pass: every active model of the render list in
// order, its own program (unless it is a shared one) given the camera's view and projection, updated,
// then drawn with the shared model program.
void DrawRenderList(ECS::Render::Cameras::Camera2D& camera, Assets::Shaders::Shader& modelShader);

}  // namespace ECS::Render::RenderModels
