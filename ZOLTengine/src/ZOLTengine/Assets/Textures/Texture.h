// Texture assets: PNG files loaded once by name into OpenGL textures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ZOLTengine/Render/GL/GLTable.h"

namespace Assets::Textures {

struct Texture {
  GLuint id = 0;
  std::string name;  // the name it was requested by, not its path
  int width = 0;
  int height = 0;
  int channels = 0;  // channels stored in the file; the upload is always RGBA
  // The canvas the picture was cut from, and where the picture's top-left
  // corner lies on it (rows counted from the top). A picture loaded without
  // a "Canvas" text is its own canvas: the canvas size is its size, the
  // offset 0. Zero sizes (a texture made in code) mean the same.
  int canvasWidth = 0;
  int canvasHeight = 0;
  int offsetX = 0;
  int offsetY = 0;

  int CanvasWidth() const { return canvasWidth > 0 ? canvasWidth : width; }
  int CanvasHeight() const { return canvasHeight > 0 ? canvasHeight : height; }
  // Whether the picture covers less than its canvas.
  bool IsTrimmed() const { return CanvasWidth() != width || CanvasHeight() != height || offsetX != 0 || offsetY != 0; }

  // Creates the GL texture from `rgbaPixels` (width x height x 4 bytes,
  // bottom row first). Nothing is kept of the pixels afterwards.
  void Upload(const unsigned char* rgbaPixels);
};

// Every loaded texture, in load order. It only grows until DeleteAllTextures.
std::vector<std::shared_ptr<Texture>>& GetTextureCache();

// What every other area uses: the cached texture, else a fresh load.
// Empty when the file cannot be loaded (a message names the file).
std::shared_ptr<Texture> GetOrLoadTexture(const std::string& name);
std::shared_ptr<Texture> FindTexture(const std::string& name);
// Decodes, caches and uploads one texture; empty on failure, which leaves
// the cache as it was. A failed name is remembered until DeleteAllTextures,
// so its message is printed once and the file is not tried again.
std::shared_ptr<Texture> LoadTexture(const std::string& name);

// Decodes a batch of textures ahead, on worker threads, while the caller
// goes on (typically reading a fighter's data, which asks for every sprite
// in turn). A load of one of these names while the prefetch lives takes its
// decoded pixels instead of reading the file; the upload, the cache and the
// messages stay with the load on the GL thread, in the order the loads come.
// Names already cached, and names never asked for, cost only their decoding.
class TexturePrefetch {
 public:
  explicit TexturePrefetch(const std::vector<std::string>& names);
  ~TexturePrefetch();  // waits for the workers; frees what was not taken
  TexturePrefetch(const TexturePrefetch&) = delete;
  TexturePrefetch& operator=(const TexturePrefetch&) = delete;

  struct Batch;

 private:
  std::unique_ptr<Batch> batch_;
  Batch* outer_ = nullptr;  // the prefetch this one was opened inside
};

// The file of a texture name. The part before the first "_" picks a folder
// by its length: 1 Particles, 2 Backgrounds, 3 Characters, 4 EngineIcons
// (each followed by that prefix); "BXR_Ani_0101" lies in
// ./Assets/Textures/Characters/BXR/Ani/BXR_Ani_0101.png.
std::string GetTexturePath(const std::string& name);

// Deletes every cached texture's GL object, empties the cache and forgets
// failed names; called once at shutdown, before the window goes.
void DeleteAllTextures();

}  // namespace Assets::Textures
