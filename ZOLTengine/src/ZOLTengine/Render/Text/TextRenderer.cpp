// FreeType glyph loading, text layout and the text and debug-text passes.
#include "ZOLTengine/Render/Text/TextRenderer.h"

#include <cmath>
#include <iostream>
#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace ECS::Render::Text {
namespace {

// Loads TrueType fonts through FreeType into one GL texture per character and draws strings as
// textured quads, with one draw call per quad. InitTextRendering has to run first, because
// LoadFont does nothing until the FreeType library exists. LoadFont keeps every opened font in the
// shared TextState and copies its glyph records into the caller's map, so maps of the same font
// share textures. RenderTextString draws the quads that LayoutTextString computes, both for the
// components walked by DrawTextRenderers and for the debug items. Those items stay queued and are
// drawn again on each draw event until ClearDebugTextItems empties the list.
constexpr GLsizeiptr QuadBytes = 96;  // six vertices of four floats

// Every font rasterised so far: its face and glyphs, made once.
struct LoadedFont {
  FontFace face = nullptr;
  GlyphMap glyphs;
};

struct TextState {
  // Null until InitTextRendering succeeds in creating it; while it is null, LoadFont leaves its
  // arguments unchanged.
  FT_Library library = nullptr;
  FontFace defaultFace = nullptr;
  GlyphMap defaultGlyphs;
  std::shared_ptr<Assets::Shaders::Shader> textShader;
  std::vector<DebugTextItem> debugItems;
  GLuint debugVertexArray = 0;
  GLuint debugVertexBuffer = 0;
  // Keyed by the font name without folder or extension. A font enters only after its glyphs are
  // made, so an entry found here can be used as it is.
  std::map<std::string, LoadedFont> loadedFonts;
  // Fonts whose file could not be opened, each reported once: every text of
  // that font would otherwise stay invisible without a word.
  std::set<std::string> missingFonts;
  // The listeners' generation the debug-item listeners were added in; 0 is
  // never (the sender counts from 1).
  std::uint64_t listenersGeneration = 0;
};

// A reset forgets the fonts, the debug text's buffers and its listeners'
// mark; the FreeType library, the text shader and the debug items stay.
void ForgetFonts(TextState& state) {
  // Only the names of textures and buffers are dropped, with no GL delete calls, since the context
  // that owned them may be gone. The zeroed array name makes the next InitTextRendering create new
  // buffers.
  state.loadedFonts.clear();
  state.missingFonts.clear();
  state.defaultGlyphs.clear();
  state.defaultFace = nullptr;
  state.debugVertexArray = 0;
  state.debugVertexBuffer = 0;
  state.listenersGeneration = 0;
}

TextState& State() { return AreaState<TextState>("Text rendering", ForgetFonts); }

std::map<std::string, LoadedFont>& LoadedFonts() { return State().loadedFonts; }
std::set<std::string>& MissingFonts() { return State().missingFonts; }

GLuint MakeGlyphTexture(const FT_Bitmap& bitmap) {
  GLuint texture = 0;
  GL().GenTextures(1, &texture);
  GL().BindTexture(GL_TEXTURE_2D, texture);
  GL().TexImage2D(GL_TEXTURE_2D, 0, GL_RED, static_cast<GLsizei>(bitmap.width), static_cast<GLsizei>(bitmap.rows), 0,
                  GL_RED, GL_UNSIGNED_BYTE, bitmap.buffer);
  GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  GL().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return texture;
}

// Drops the fraction of a pixel: an advance of 1000 is 15.625 pixels and counts as 15. Scaling
// comes after this, so the lost fraction does not depend on the text scale.
float WholeAdvance(const Glyph& g) { return static_cast<float>(g.advance >> 6); }

}  // namespace

// Looks the font up by name and rasterises it only on the first request. Later requests just hand
// out the stored face and copy glyph records, which is why SetScale can reload freely.
void LoadFont(const std::string& name, FontFace& face, GlyphMap& glyphs) {
  auto& fonts = LoadedFonts();
  auto found = fonts.find(name);
  if (found == fonts.end()) {
    const std::string path = "./Assets/Fonts/" + name + ".ttf";
    FT_Face opened = nullptr;
    if (!State().library) return;  // already reported at start-up
    if (FT_New_Face(State().library, path.c_str(), 0, &opened) != 0) {
      // A renderer scaled before its font is named asks for no font yet.
      if (!name.empty() && MissingFonts().insert(name).second) {
        std::cerr << "Font \"" << name << "\": \"" << path << "\" cannot be opened as a font; its text is not drawn.\n";
      }
      return;
    }
    // A width of 0 tells FreeType to take the width from the height of 48. Glyphs exist in this
    // one size, and a text's scale stretches their quads.
    FT_Set_Pixel_Sizes(opened, 0, 48);
    // The bitmaps have one byte per pixel and tightly packed rows. With GL's default alignment of
    // 4, a glyph 13 pixels wide would be read as if its rows were 16 bytes long and would come out
    // skewed.
    GL().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    LoadedFont font;
    font.face = opened;
    for (int code = 0; code < 128; ++code) {
      if (FT_Load_Char(opened, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0) {
        std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
        // A failed character is left out of the map and the rest of the font still loads;
        // LayoutTextString later treats it as a zero glyph.
        continue;
      }
      // FreeType reuses this slot for the next character, so the bitmap must be uploaded and the
      // metrics copied before the loop goes on.
      const FT_GlyphSlot slot = opened->glyph;
      Glyph glyph;
      glyph.texture = MakeGlyphTexture(slot->bitmap);
      glyph.size = {static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows)};
      glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
      glyph.advance = static_cast<unsigned int>(slot->advance.x);
      font.glyphs.emplace(static_cast<char>(code), glyph);
    }
    found = fonts.emplace(name, std::move(font)).first;
  }
  face = found->second.face;
  // The first font loaded into a map supplies its glyphs for good.
  for (const auto& [code, glyph] : found->second.glyphs) glyphs.emplace(code, glyph);
}

void TextRenderer::OnAddedToEntity(ECS::ZOLTEntity& entity, const std::shared_ptr<TextRenderer>& renderer) {
  // A transform that is already set is kept, so adding the renderer again does not replace it.
  if (!renderer->ownerTransform) renderer->ownerTransform = entity.GetComponent<ECS::Transforms::Transform2D>();
}

void TextRenderer::SetFont(const std::string& name) {
  fontName = name;
  ReloadFont();
}

void TextRenderer::SetScale(float value) {
  scale = value;
  ReloadFont();
}

void TextRenderer::ReloadFont() { LoadFont(fontName, face, glyphs); }

void TextRenderer::Draw(const Assets::Shaders::Shader& textShader) {
  auto entity = GetOwner();
  if (!entity || !entity->IsActive()) return;
  // The GL objects are made at the first draw, so a renderer can be created and filled in before a
  // GL context exists.
  if (vertexArray == 0) {
    GL().GenVertexArrays(1, &vertexArray);
    GL().GenBuffers(1, &vertexBuffer);
  }
  const glm::vec2 position = (ownerTransform ? ownerTransform->position : glm::vec2{0.0f, 0.0f}) + offset;
  RenderTextString(text, glyphs, position, scale, color, justification, spacing, textShader, vertexBuffer, vertexArray);
}

// Walks the text once with a pen at (cx, cy) on the baseline, collecting quads per line, then
// shifts each line as a whole, because its width is known only at its end. It makes no GL calls. y
// grows upwards, so new lines lower cy.
std::vector<GlyphQuad> LayoutTextString(const std::string& text, GlyphMap& glyphs, glm::vec2 position, float scale,
                                        int justification, glm::vec2 spacing) {
  struct Line {
    std::vector<GlyphQuad> quads;
    float endX = 0.0f;
  };
  const float px = position.x;
  const float s = scale;
  float cx = px;
  float cy = position.y;
  // Starting with one line keeps lines.back() valid from the first character on; an empty text
  // gives an empty result.
  std::vector<Line> lines(1);
  for (const char ch : text) {
    // The lookup inserts missing characters, so the caller's map can grow. A zero glyph yields a
    // quad without area and does not move the pen.
    const Glyph& g = glyphs[ch];  // a character without glyph gets a zero one
    if (ch == '\n') {
      lines.back().endX = cx;
      lines.emplace_back();
      cx = px;
      // The line distance comes from the font's own glyph for the newline character. With rows 30,
      // bearing 30, spacing 4 and scale 0.5 the pen drops by 32; with a zero glyph only the
      // spacing counts.
      cy -= (static_cast<float>(g.size.y) + spacing.y + static_cast<float>(g.bearing.y)) * s;
    } else if (ch == '\t') {
      const float t = WholeAdvance(g) * s * 3.0f;
      // Jumps to the next tab stop, three advances apart and measured from the line start. With t
      // = 30 and px = 0, a pen at 45 goes to (1 + 1) * 30 = 60, and a pen exactly on 30 also goes
      // to 60. The test on t avoids a division by zero for a glyph without advance.
      if (t > 0.0f) cx = (std::trunc((cx - px) / t) + 1.0f) * t + px;
    } else {
      const float x = cx + static_cast<float>(g.bearing.x) * s;
      // The bottom edge lies below the baseline by the part of the glyph under it: 30 rows with a
      // top bearing of 24 reach 6 pixels down at scale 1.
      const float y = cy - static_cast<float>(g.size.y - g.bearing.y) * s;
      const float w = static_cast<float>(g.size.x) * s;
      const float h = static_cast<float>(g.size.y) * s;
      GlyphQuad quad;
      // Two triangles per character. Texture v is 0 at the top edge, because the first bitmap row
      // uploaded is the glyph's top row.
      quad.vertices = {x, y + h, 0.0f, 0.0f, x,     y, 0.0f, 1.0f, x + w, y,     1.0f, 1.0f,
                       x, y + h, 0.0f, 0.0f, x + w, y, 1.0f, 1.0f, x + w, y + h, 1.0f, 0.0f};
      quad.texture = g.texture;
      lines.back().quads.push_back(quad);
      cx += WholeAdvance(g) * s;
    }
  }
  lines.back().endX = cx;

  std::vector<GlyphQuad> quads;
  for (Line& line : lines) {
    float shift = 0.0f;
    // The shift moves a line left by half or all of its width. A line from px = 100 to endX = 160
    // moves by -30 when centred and by -60 when right-aligned.
    if (justification == 1) shift = (px - line.endX) * 0.5f;
    if (justification == 2) shift = px - line.endX;
    for (GlyphQuad& quad : line.quads) {
      if (shift != 0.0f) {
        // Each vertex takes four floats, so v * 4 is the index of its x.
        for (int v = 0; v < 6; ++v) quad.vertices[static_cast<std::size_t>(v * 4)] += shift;
      }
      quads.push_back(quad);
    }
  }
  return quads;
}

void RenderTextString(const std::string& text, GlyphMap& glyphs, glm::vec2 position, float scale,
                      const glm::vec3& colour, int justification, glm::vec2 spacing,
                      const Assets::Shaders::Shader& program, GLuint vertexBuffer, GLuint vertexArray) {
  GL().BindVertexArray(vertexArray);
  GL().BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // Reserves room for a single quad; the loop below overwrites it for every character and draws
  // before the next one is written.
  GL().BufferData(GL_ARRAY_BUFFER, QuadBytes, nullptr, GL_DYNAMIC_DRAW);
  GL().EnableVertexAttribArray(0);
  GL().VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  GL().BindBuffer(GL_ARRAY_BUFFER, 0);
  GL().BindVertexArray(0);

  program.SetVec3("textColor", colour);
  program.Use();
  GL().ActiveTexture(GL_TEXTURE0);
  GL().BindVertexArray(vertexArray);
  for (const GlyphQuad& quad : LayoutTextString(text, glyphs, position, scale, justification, spacing)) {
    GL().BindTexture(GL_TEXTURE_2D, quad.texture);
    GL().BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    GL().BufferSubData(GL_ARRAY_BUFFER, 0, QuadBytes, quad.vertices.data());
    GL().BindBuffer(GL_ARRAY_BUFFER, 0);
    GL().DrawArrays(GL_TRIANGLES, 0, 6);
  }
  GL().BindVertexArray(0);
  GL().BindTexture(GL_TEXTURE_2D, 0);
}

void InitTextRendering() {
  TextState& state = State();
  // Runs only while there is no library, so start-up can be repeated. It has to come before
  // LoadFont, which reads the library from the same state.
  if (!state.library && FT_Init_FreeType(&state.library) != 0) {
    state.library = nullptr;
    std::cout << "ERROR::FREETYPE: Could not init FreeType Library" << std::endl;
  }
  LoadFont("BebasNeue-Regular", state.defaultFace, state.defaultGlyphs);
  state.textShader = GetTextShader();
  // The stored generation prevents a second start-up from adding the listeners twice, which would
  // draw every debug text twice. A changed generation makes them register again.
  if (state.listenersGeneration != EventSender::Get().Generation()) {
    state.listenersGeneration = EventSender::Get().Generation();
    Bus::ListenPermanently(EventNames::DrawDebugItems, DrawDebugTextItems);
    Bus::ListenPermanently(EventNames::ClearDebugItems, ClearDebugTextItems);
  }
  if (state.debugVertexArray == 0) {
    GL().GenVertexArrays(1, &state.debugVertexArray);
    GL().GenBuffers(1, &state.debugVertexBuffer);
  }
}

void QueueDebugText(const std::string& text, glm::vec2 position, float scale, glm::vec3 colour) {
  State().debugItems.push_back({text, position, scale, colour});
}

void DrawDebugTextItems() {
  TextState& state = State();
  if (state.debugItems.empty()) return;
  // Fetched anew on each pass, so a program replaced after InitTextRendering is picked up; without
  // one the items stay queued and undrawn.
  state.textShader = GetTextShader();
  if (!state.textShader) return;
  for (const DebugTextItem& item : state.debugItems) {
    RenderTextString(item.text, state.defaultGlyphs, item.position, item.scale, item.colour, 0, {0.0f, 0.0f},
                     *state.textShader, state.debugVertexBuffer, state.debugVertexArray);
  }
}

void ClearDebugTextItems() { State().debugItems.clear(); }
const std::vector<DebugTextItem>& GetDebugTextList() { return State().debugItems; }

ECS::ComponentManager<TextRenderer>& GetTextRendererManager() { return ECS::ComponentManager<TextRenderer>::Instance; }

namespace {
// Text keeps the Z-layer order of the pictures although it is drawn after
// all of them: it lies a quarter layer in front of its owner's picture, so
// an open menu's panel on a lower layer covers the text of the scene behind
// it. Text whose owner shows no picture lies on the front plane.
float TextDepth(const TextRenderer& renderer) {
  const auto owner = renderer.GetOwner();
  const auto model = owner ? owner->GetComponent<ECS::Render::RenderModels::RenderModel>() : nullptr;
  // A picture on layer 3 puts its text at 2.75. A layer of 0 or below gives 0, the same as no
  // picture.
  return model && model->zLayer > 0 ? static_cast<float>(model->zLayer) - 0.25f : 0.0f;
}
}  // namespace

void DrawTextRenderers(Assets::Shaders::Shader& textShader) {
  auto& list = GetTextRendererManager().components;
  bool placed = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::shared_ptr<TextRenderer> renderer = list[i];
    // Draw makes the same test, but testing here too avoids setting the depth for a text that will
    // not be drawn.
    if (const auto owner = renderer->GetOwner(); !owner || !owner->IsActive()) continue;
    textShader.SetFloat("depth", TextDepth(*renderer));
    placed = true;
    renderer->Draw(textShader);
  }
  // The debug texts drawn after this pass stay in front.
  if (placed) textShader.SetFloat("depth", 0.0f);
}

GlyphMap& GetDefaultGlyphs() { return State().defaultGlyphs; }

void ResetFontsForTests() { ForgetFonts(State()); }

}  // namespace ECS::Render::Text
