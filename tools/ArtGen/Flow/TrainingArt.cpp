// Training labels and the frame-data panel.
#include "TrainingArt.h"

#include <string>

#include "Canvas.h"
#include "Labels.h"

namespace ArtGen::Flow {
namespace {

// The plain label faded towards grey: an option the player cannot change.
Image Greyed(Image img) {
  for (RGBA& p : img.px) {
    const int grey = (p.r * 30 + p.g * 59 + p.b * 11) / 100;
    const RGBA flat{static_cast<uint8_t>(grey), static_cast<uint8_t>(grey), static_cast<uint8_t>(grey), p.a};
    p = WithAlpha(Mix(flat, Ink::Grey, 0.35f), 0.7f);
  }
  return img;
}

void BlockLabels() {
  const char* words[][2] = {{"Labels/BlockMode", "BLOCKING"}, {"Labels/BlockType", "BLOCK WITH"}};
  for (const auto& w : words) {
    SaveLabelPair(w[0], w[1]);
    Save(std::string(w[0]) + "Disabled", Greyed(RenderLabel(w[1], false)));
  }
}

// A dark, see-through board the frame data is written on.
void DataPanel() {
  Image img(512, 330);
  Style body;
  body.outlinePx = 4;
  body.outline = WithAlpha(Ink::Amber, 0.8f);
  body.shader = [](float, float y) { return WithAlpha(Mix(Ink::NavyLight, Ink::NavyDeep, y / 330.0f), 0.78f); };
  Paint(img, RoundBox(256, 165, 248, 157, 18), body);
  Paint(img, RoundBox(256, 22, 200, 3, 2), WithAlpha(Ink::Amber, 0.9f));
  Save("Training/DataPanel", img);
}

}  // namespace

void GenerateTrainingArt() {
  BlockLabels();
  DataPanel();
}

}  // namespace ArtGen::Flow
