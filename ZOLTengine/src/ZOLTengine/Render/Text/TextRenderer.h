// Text rendering: FreeType glyphs, the TextRenderer component and debug text.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/Render/GL/GLTable.h"

struct FT_FaceRec_;
namespace Assets::Shaders {
class Shader;
}
namespace ECS {
class ZOLTEntity;
}
namespace ECS::Transforms {
class Transform2D;
}

namespace ECS::Render::Text {

struct Glyph {
  GLuint texture = 0;        // single-channel bitmap
  glm::ivec2 size{0, 0};     // bitmap width and rows
  glm::ivec2 bearing{0, 0};  // left and top
  unsigned int advance = 0;  // in 1/64 pixel
};
using GlyphMap = std::map<char, Glyph>;
using FontFace = FT_FaceRec_*;

class TextRenderer : public ECS::Component {
 public:
  // Keeps the entity's first transform as the text's position.
  static void OnAddedToEntity(ECS::ZOLTEntity& entity, const std::shared_ptr<TextRenderer>& renderer);

  void SetText(const std::string& value) { text = value; }
  void SetColor(const glm::vec3& value) { color = value; }
  void SetPosition(const glm::vec2& value) { offset = value; }
  void SetSpacing(const glm::vec2& value) { spacing = value; }
  void SetJustification(int value) { justification = value; }
  void SetFont(const std::string& name);
  void SetScale(float value);
  void ReloadFont();

  // Nothing while the owner entity is inactive.
  void Draw(const Assets::Shaders::Shader& textShader);

  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  std::string fontName;
  FontFace face = nullptr;
  GlyphMap glyphs;
  glm::vec3 color{0.0f, 0.0f, 0.0f};
  std::string text;
  glm::vec2 offset{0.0f, 0.0f};
  glm::vec2 spacing{0.0f, 0.0f};  // only y is used: extra line distance
  float scale = 1.0f;
  int justification = 0;  // 0 left, 1 centre, 2 right
  std::shared_ptr<ECS::Transforms::Transform2D> ownerTransform;
};

// FreeType, the default font "BebasNeue-Regular", the shared text program and
// the permanent "DrawDebugItems" / "ClearDebugItems" listeners.
void InitTextRendering();

// Opens "./Assets/Fonts/<name>.ttf" into `face` and adds its glyphs (codes
// 0..127, rasterised at 48 pixels) to `glyphs`; codes already there keep
// their glyph. A font's glyph textures are made once and shared by every
// map it is loaded into. A file that cannot be opened changes nothing.
void LoadFont(const std::string& name, FontFace& face, GlyphMap& glyphs);

// One laid-out character: six (x, y, u, v) vertices and its glyph texture.
struct GlyphQuad {
  std::array<float, 24> vertices{};
  GLuint texture = 0;
};
// The layout of RenderTextString, justification shift applied. Characters
// without a glyph get an all-zero one entered into `glyphs`.
std::vector<GlyphQuad> LayoutTextString(const std::string& text, GlyphMap& glyphs, glm::vec2 position, float scale,
                                        int justification, glm::vec2 spacing);
void RenderTextString(const std::string& text, GlyphMap& glyphs, glm::vec2 position, float scale,
                      const glm::vec3& colour, int justification, glm::vec2 spacing,
                      const Assets::Shaders::Shader& program, GLuint vertexBuffer, GLuint vertexArray);

struct DebugTextItem {
  std::string text;
  glm::vec2 position{0.0f, 0.0f};
  float scale = 1.0f;
  glm::vec3 colour{0.0f, 0.0f, 0.0f};
};
void QueueDebugText(const std::string& text, glm::vec2 position, float scale, glm::vec3 colour);
void DrawDebugTextItems();
void ClearDebugTextItems();
const std::vector<DebugTextItem>& GetDebugTextList();

ECS::ComponentManager<TextRenderer>& GetTextRendererManager();
// The frame render's text pass: every text renderer, first to last.
void DrawTextRenderers(Assets::Shaders::Shader& textShader);

// The default glyph map (the debug text's).
GlyphMap& GetDefaultGlyphs();

// Tests only: forgets the shared glyphs of every font (their textures
// belong to a context that may be gone) and the default glyph map.
void ResetFontsForTests();

}  // namespace ECS::Render::Text
