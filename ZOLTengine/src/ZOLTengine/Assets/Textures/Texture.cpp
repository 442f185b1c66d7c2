// Texture loading, the texture cache and the name-to-path rule.
#include "ZOLTengine/Assets/Textures/Texture.h"

#include <stb/stb_image.h>

#include <iostream>
#include <unordered_set>

#include "ZOLTengine/Assets/Textures/PngHeader.h"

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
}  // namespace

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
  if (FailedNames().count(name) || !AcceptTextureFile(name, path)) {
    FailedNames().insert(name);
    return nullptr;
  }
  stbi_set_flip_vertically_on_load(1);
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    std::cerr << "Texture \"" << name << "\": could not load \"" << path << "\""
              << (reason ? std::string(" (") + reason + ")" : std::string()) << ".\n";
    FailedNames().insert(name);
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->name = name;
  texture->width = width;
  texture->height = height;
  texture->channels = channels;
  GetTextureCache().push_back(texture);
  texture->Upload(pixels);
  stbi_image_free(pixels);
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
