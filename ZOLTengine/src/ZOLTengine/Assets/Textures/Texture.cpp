// Texture loading, the texture cache and the name-to-path rule.
#include "ZOLTengine/Assets/Textures/Texture.h"

#include <stb/stb_image.h>

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "ZOLTengine/Assets/Textures/PngHeader.h"
#include "ZOLTengine/Assets/Textures/SpriteCanvas.h"

namespace Assets::Textures {

namespace {
// Names whose file failed to load. Asked for again they fail at once, so a
// broken sprite is reported once rather than every time it is shown.
std::unordered_set<std::string>& FailedNames() {
  static std::unordered_set<std::string> names;
  return names;
}

const char* FolderForPrefixLength(std::size_t length) {
  switch (length) {
    case 1: return "Particles/";
    case 2: return "Backgrounds/";
    case 3: return "Characters/";
    case 4: return "EngineIcons/";
    default: return nullptr;
  }
}

// A file's pixels as four 8-bit channels, first row at the bottom, or the
// decoder's reason for refusing it. Decoding touches no shared state, so any
// thread may do it.
struct DecodedFile {
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
  int width = 0;
  int height = 0;
  int channels = 0;
  std::string failure;
  std::string refusal;  // why the file was not handed to the decoder at all
  std::optional<CanvasPlacement> canvas;
  std::string canvasProblem;  // why a "Canvas" text was not taken
};

// GL takes the bottom row first. The rows are turned here rather than by
// the decoder's flip setting, which is process-wide (or, per thread, never
// undone) and would turn other readers' pictures too.
void TurnRowsOver(unsigned char* pixels, int width, int height) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels + top * row, pixels + (top + 1) * row, pixels + bottom * row);
}

DecodedFile DecodeFile(const std::string& path) {
  DecodedFile file;
  if (auto why = RefuseTextureFile(path)) {
    file.refusal = std::move(*why);
    return file;
  }
  file.pixels.reset(stbi_load(path.c_str(), &file.width, &file.height, &file.channels, 4));
  if (!file.pixels) {
    const char* reason = stbi_failure_reason();
    file.failure = reason ? reason : "";
    return file;
  }
  TurnRowsOver(file.pixels.get(), file.width, file.height);
  file.canvas = ReadCanvasPlacement(path, file.width, file.height, file.canvasProblem);
  return file;
}

}  // namespace

struct TexturePrefetch::Batch {
  enum class State { Waiting, Decoding, Decoded, Taken };
  struct Item {
    std::string path;
    State state = State::Waiting;
    DecodedFile file;
  };

  std::vector<Item> items;
  std::unordered_map<std::string, std::size_t> byPath;
  std::size_t next = 0;
  bool stopping = false;
  std::mutex mutex;
  std::condition_variable decoded;
  std::vector<std::thread> workers;
  Batch* outer = nullptr;

  void Work() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
      while (next < items.size() && items[next].state != State::Waiting) ++next;
      if (next == items.size()) return;
      Item& item = items[next++];
      item.state = State::Decoding;
      lock.unlock();
      DecodedFile file = DecodeFile(item.path);
      lock.lock();
      item.file = std::move(file);
      item.state = State::Decoded;
      decoded.notify_all();
    }
  }

  // The decoded file when `path` belongs to this batch. One a worker has
  // not started yet is decoded here rather than waited for.
  std::optional<DecodedFile> Take(const std::string& path) {
    const auto found = byPath.find(path);
    if (found == byPath.end()) return outer ? outer->Take(path) : std::nullopt;
    std::unique_lock<std::mutex> lock(mutex);
    Item& item = items[found->second];
    if (item.state == State::Taken) return std::nullopt;
    if (item.state == State::Waiting) {
      item.state = State::Taken;
      lock.unlock();
      return DecodeFile(path);
    }
    decoded.wait(lock, [&] { return item.state == State::Decoded; });
    item.state = State::Taken;
    return std::move(item.file);
  }
};

namespace {
TexturePrefetch::Batch* g_prefetch = nullptr;

DecodedFile DecodeForLoad(const std::string& path) {
  if (g_prefetch) {
    if (auto file = g_prefetch->Take(path)) return std::move(*file);
  }
  return DecodeFile(path);
}
}  // namespace

TexturePrefetch::TexturePrefetch(const std::vector<std::string>& names) : batch_(std::make_unique<Batch>()) {
  for (const auto& name : names) {
    if (FindTexture(name)) continue;
    std::string path = GetTexturePath(name);
    if (!batch_->byPath.emplace(path, batch_->items.size()).second) continue;
    Batch::Item& item = batch_->items.emplace_back();
    item.path = std::move(path);
  }
  // One core stays with the caller, which reads and uploads meanwhile.
  const std::size_t cores = std::max(2u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min({cores - 1, batch_->items.size(), std::size_t{8}});
  for (std::size_t t = 0; t < threads; ++t) batch_->workers.emplace_back([batch = batch_.get()] { batch->Work(); });
  batch_->outer = g_prefetch;
  outer_ = g_prefetch;
  g_prefetch = batch_.get();
}

TexturePrefetch::~TexturePrefetch() {
  {
    std::lock_guard<std::mutex> lock(batch_->mutex);
    batch_->stopping = true;
  }
  for (auto& worker : batch_->workers) worker.join();
  g_prefetch = outer_;
  batch_.reset();
  // The decoded pictures were freed after their uploads, but the allocator
  // keeps such large blocks for reuse; a fighter's worth would stay resident.
  malloc_trim(0);
}

std::vector<std::shared_ptr<Texture>>& GetTextureCache() {
  static std::vector<std::shared_ptr<Texture>> cache;
  return cache;
}

std::string GetTexturePath(const std::string& name) {
  std::string path = "./Assets/Textures/";
  const std::size_t split = name.find('_');
  const std::string prefix = split == std::string::npos ? name : name.substr(0, split);
  if (const char* folder = FolderForPrefixLength(prefix.size())) {
    path += folder;
    path += prefix;
    path += '/';
  }
  const std::string rest = split == std::string::npos ? name : name.substr(split + 1);
  const std::size_t restSplit = rest.find('_');
  if (restSplit != std::string::npos) {
    path += rest.substr(0, restSplit);
    path += '/';
    path += name;
  } else {
    path += rest;
  }
  path += ".png";
  return path;
}

void Texture::Upload(const unsigned char* rgbaPixels) {
  const GLTable& gl = GL();
  // Errors left over from earlier calls would otherwise be taken for a
  // failed upload and cost this texture its mipmaps.
  DrainGLErrors();
  gl.GenTextures(1, &id);
  gl.BindTexture(GL_TEXTURE_2D, id);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Nearest filtering keeps palette scan colours exact.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaPixels);
  const GLenum error = gl.GetError();
  if (error == GL_NO_ERROR) {
    gl.GenerateMipmap(GL_TEXTURE_2D);
  } else {
    std::cerr << "OpenGL Error " << error << "\n";
  }
}

std::shared_ptr<Texture> FindTexture(const std::string& name) {
  for (const auto& texture : GetTextureCache()) {
    if (texture->name == name) return texture;
  }
  return nullptr;
}

std::shared_ptr<Texture> LoadTexture(const std::string& name) {
  const std::string path = GetTexturePath(name);
  if (FailedNames().count(name)) return nullptr;
  const DecodedFile file = DecodeForLoad(path);
  if (!file.pixels) {
    if (!file.refusal.empty()) {
      std::cerr << "Texture \"" << name << "\": \"" << path << "\" " << file.refusal << "; not loaded.\n";
    } else {
      std::cerr << "Texture \"" << name << "\": could not load \"" << path << "\""
                << (file.failure.empty() ? std::string() : " (" + file.failure + ")") << ".\n";
    }
    FailedNames().insert(name);
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->name = name;
  texture->width = file.width;
  texture->height = file.height;
  texture->channels = file.channels;
  if (!file.canvasProblem.empty()) {
    std::cerr << "Texture \"" << name << "\": \"" << path << "\" " << file.canvasProblem
              << "; shown as its own canvas.\n";
  }
  const CanvasPlacement canvas = file.canvas.value_or(CanvasPlacement{file.width, file.height, 0, 0});
  texture->canvasWidth = canvas.canvasWidth;
  texture->canvasHeight = canvas.canvasHeight;
  texture->offsetX = canvas.x;
  texture->offsetY = canvas.y;
  GetTextureCache().push_back(texture);
  texture->Upload(file.pixels.get());
  return texture;
}

std::shared_ptr<Texture> GetOrLoadTexture(const std::string& name) {
  if (auto cached = FindTexture(name)) return cached;
  LoadTexture(name);
  auto& cache = GetTextureCache();
  if (!cache.empty() && cache.back()->name == name) return cache.back();
  return nullptr;
}

void DeleteAllTextures() {
  auto& cache = GetTextureCache();
  const GLTable& gl = GL();
  if (gl.DeleteTextures) {
    for (const auto& texture : cache) gl.DeleteTextures(1, &texture->id);
  }
  cache.clear();
  FailedNames().clear();
}

}  // namespace Assets::Textures
