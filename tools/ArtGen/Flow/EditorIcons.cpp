// The editor's asset window icons (EngineIcons/ZOLT/): audio, file, texture
// and folder, flat shapes on a transparent square.
#include <cmath>

#include "Canvas.h"
#include "FlowParts.h"

namespace ArtGen::Flow {

namespace {
// Draws four square icons, each on its own fresh image, by painting shapes from back to front, and
// saves them under their texture names. The output root has to be set beforehand, because saving
// writes beneath it.
constexpr int S = 128;
constexpr float Line = 4.0f;

Image FolderIcon() {
  Image img(S, S);
  // The tab goes first so that the folder body, which starts at y = 32, covers its lower part and
  // only the top shows.
  Paint(img, RoundBox(40, 30, 26, 10, 5), Ink::Orange, Line);
  Paint(img, RoundBox(64, 72, 54, 40, 8), Ink::Amber, Line);
  Paint(img, RoundBox(64, 80, 50, 28, 6), Ink::Gold);
  return img;
}

Image FileIcon() {
  Image img(S, S);
  Paint(img, Polygon({{26, 10}, {84, 10}, {104, 30}, {104, 118}, {26, 118}}), Ink::OffWhite, Line);
  Paint(img, Polygon({{84, 10}, {104, 30}, {84, 30}}), Ink::Grey, Line * 0.5f);
  for (int i = 0; i < 5; ++i) {
    const float y = 48.0f + i * 14.0f;
    Paint(img, Capsule(40, y, i == 4 ? 70.0f : 90.0f, y, 2.5f), Ink::Slate);
  }
  return img;
}

Image TextureIcon() {
  Image img(S, S);
  Paint(img, RoundBox(64, 64, 54, 44, 6), Ink::NavyLight, Line);
  Paint(img, RoundBox(64, 64, 46, 36, 3), Ink::Cyan);
  Paint(img, Circle(88, 44, 9), Ink::Yellow);
  Paint(img, Polygon({{20, 100}, {52, 60}, {72, 84}, {86, 70}, {108, 100}}), Ink::Green, Line * 0.5f);
  return img;
}

Image AudioIcon() {
  Image img(S, S);
  Paint(img, Polygon({{18, 48}, {42, 48}, {72, 20}, {72, 108}, {42, 80}, {18, 80}}), Ink::Slate, Line);
  for (int i = 0; i < 3; ++i) {
    const float r = 20.0f + i * 14.0f;
    // The box starts at the ring's centre, x = 72, and reaches 0.8 of the radius up and down, so
    // each ring is cut to an arc opening away from the speaker.
    Paint(img, Intersect(Ring(72, 64, r, 3.0f), RoundBox(72 + r, 64, r, r * 0.8f, 0)), Ink::Amber);
  }
  return img;
}
}  // namespace

void GenerateEditorIcons() {
  Save("ZOLT_AudioIcon", AudioIcon());
  Save("ZOLT_GenericFileIcon", FileIcon());
  Save("ZOLT_TextureIcon", TextureIcon());
  Save("ZOLT_FolderIcon", FolderIcon());
}

}  // namespace ArtGen::Flow
