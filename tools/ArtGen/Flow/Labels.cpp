// Menu button labels on navy plates; the selected plate is amber with arrows.
#include "Labels.h"

#include <algorithm>

#include "Canvas.h"
#include "Text.h"

namespace ArtGen::Flow {

namespace {

// Room for the word between the plate's slanted ends.
int TextRoom(const LabelStyle& style) {
  const float h = static_cast<float>(style.height);
  const float m = std::max(3.0f, h * 0.06f);  // margin for the outline
  const float bevel = h * 0.28f;              // slanted ends
  // The last term keeps the word clear of the pointer arrows. A 384 by 96 plate leaves 270 pixels,
  // so the word starts at 57 or later while the left arrow's tip ends near 49. Plain plates
  // reserve the same room, so both looks get one letter size.
  return static_cast<int>(static_cast<float>(style.width) - 2 * (m + bevel) - h * 0.5f);
}

// The letter spacing comes from the style's size, not the fitted one. RenderLabel must use the
// same formula, or the width measured here would differ from the width drawn.
int TextSize(const std::string& text, const LabelStyle& style) {
  return FitSize(text, style.fontPx, TextRoom(style), style.fontPx * 0.04f);
}

}  // namespace

Image RenderLabel(const std::string& text, bool selected, const LabelStyle& style) {
  const float w = static_cast<float>(style.width), h = static_cast<float>(style.height);
  Image img(style.width, style.height);
  // The margin and bevel repeat the formulas in TextRoom; change them in both places or the word
  // may run into the slanted ends.
  const float m = std::max(3.0f, h * 0.06f);  // margin for the outline
  const float bevel = h * 0.28f;              // slanted ends
  const float ow = std::max(3.0f, h * 0.045f);
  // Moves the plate's corners inward by `inset`, so the body and the inner rule come from one
  // shape.
  auto plate = [&](float inset) {
    return Polygon({{m + bevel + inset, m + inset},
                    {w - m - inset, m + inset},
                    {w - m - bevel - inset, h - m - inset},
                    {m + inset, h - m - inset}});
  };
  Style body;
  body.outlinePx = ow;
  if (selected) {
    body.shader = [h](float, float y) { return Mix(Ink::Gold, Ink::Orange, y / h); };
  } else {
    body.shader = [h](float, float y) { return Mix(Ink::NavyLight, Ink::Navy, y / h); };
  }
  Paint(img, Offset(plate(ow), 0), body);
  // A thin inner rule gives the plate its edge.
  Paint(img, Subtract(plate(ow + h * 0.07f), plate(ow + h * 0.07f + 2.0f)),
        selected ? WithAlpha(Ink::OffWhite, 0.8f) : WithAlpha(Ink::Slate, 0.9f));
  if (selected) {
    // Pointer arrows at both ends.
    const float ah = h * 0.16f, ax = m + bevel * 0.55f + h * 0.12f;
    Paint(img, Polygon({{ax, h * 0.5f - ah}, {ax + ah * 1.1f, h * 0.5f}, {ax, h * 0.5f + ah}}), Ink::Navy);
    // Mirrors the left arrow: on a 384-pixel plate the bases lie near 32 and 352, with the tips
    // pointing at the word.
    const float bx = w - ax;
    Paint(img, Polygon({{bx, h * 0.5f - ah}, {bx - ah * 1.1f, h * 0.5f}, {bx, h * 0.5f + ah}}), Ink::Navy);
  }
  const int size = TextSize(text, style);
  TextStyle ts;
  ts.tracking = style.fontPx * 0.04f;
  if (selected) {
    ts.fill = Ink::Navy;
    ts.outlinePx = 0;
  } else {
    ts.fill = Ink::OffWhite;
    ts.outline = Ink::Outline;
    // The outline follows the letter size but stops at 2 pixels: size 64 gets 3.2, size 30 gets 2.
    ts.outlinePx = std::max(2.0f, size * 0.05f);
    ts.shadow = WithAlpha(Ink::NavyDeep, 0.8f);
    ts.shadowDx = 0;
    ts.shadowDy = size * 0.05f;
  }
  DrawText(img, text, size, w * 0.5f, h * 0.5f, ts);
  return img;
}

bool WriteLabelPng(const std::filesystem::path& file, const std::string& text, bool selected, const LabelStyle& style,
                   const std::filesystem::path& fontFile) {
  // An empty `fontFile` relies on a font that is already open.
  if (!fontFile.empty() && !OpenFont(fontFile.string())) return false;
  // A bare file name has no parent folder, and there is then nothing to create.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  return WritePng(file.string(), RenderLabel(text, selected, style));
}

void SaveLabelPair(const std::string& textureName, const std::string& text, const LabelStyle& style) {
  Save(textureName, RenderLabel(text, false, style));
  Save(textureName + "Selected", RenderLabel(text, true, style));
}

void SaveLabelGroup(std::span<const LabelWord> labels, const LabelStyle& style) {
  LabelStyle shared = style;
  // Measures against the caller's `style`, not the shrinking `shared`, so the result does not
  // depend on the order of the labels. If the words fit at 64, 50 and 58, the whole group is drawn
  // at 50. Saving has to wait for a second pass because the last word may be the one that sets the
  // size.
  for (const LabelWord& label : labels) shared.fontPx = std::min(shared.fontPx, TextSize(label.text, style));
  for (const LabelWord& label : labels) SaveLabelPair(label.texture, label.text, shared);
}

}  // namespace ArtGen::Flow
