// Fuzzes the texture loader through the recording GL table: the header
// checks, the decoder, the sprite's "Canvas" text and the upload of
// whatever it decoded.
#include <cstdlib>

#include "FuzzSupport.h"
#include "ZOLTengine/Assets/Textures/PngHeader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

namespace {
RecordingGL* g_gl = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceGameOutput();
  WorkInScratchFolder();
  g_gl = new RecordingGL;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(Assets::Textures::GetTexturePath("P_Fuzz"), data, size);
  if (auto texture = Assets::Textures::GetOrLoadTexture("P_Fuzz")) {
    const auto decoded = static_cast<std::uint64_t>(texture->width) * static_cast<std::uint64_t>(texture->height) * 4;
    if (texture->width > static_cast<int>(Assets::Textures::MaxTextureSide) ||
        texture->height > static_cast<int>(Assets::Textures::MaxTextureSide) ||
        decoded > Assets::Textures::MaxTextureBytes) {
      std::abort();
    }
    // Whatever its "Canvas" text says, the picture lies inside its canvas.
    if (texture->offsetX < 0 || texture->offsetY < 0 || texture->offsetX + texture->width > texture->CanvasWidth() ||
        texture->offsetY + texture->height > texture->CanvasHeight()) {
      std::abort();
    }
  }
  Assets::Textures::DeleteAllTextures();
  g_gl->ClearCalls();
  return 0;
}
