// Shader assets: GLSL program pairs built from Assets/Shaders, cached by the
// pair of stage names, and the afterimage on/off setting.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "ZOLTengine/Render/GL/GLTable.h"

namespace Assets::Shaders {

class Shader {
 public:
  // Reads, compiles and links the two stage files. Problems are printed and
  // the program object is kept anyway (it then draws nothing).
  Shader(const std::string& vertexPath, const std::string& fragmentPath);

  void Use() const;

  // Each setter makes the program current and looks the uniform up by name
  // every call; a name the program lacks is ignored by OpenGL.
  void SetFloat(const std::string& name, float value) const;
  void SetInt(const std::string& name, int value) const;
  void SetMat4(const std::string& name, const glm::mat4& value) const;
  void SetVec3(const std::string& name, const glm::vec3& value) const;
  void SetVec4(const std::string& name, const glm::vec4& value) const;

  GLuint program = 0;
  std::string vertexName;
  std::string fragmentName;
  // Set by a fighter that switches its model to an afterimage program.
  bool drawsAfterimages = false;
  // What the render models last wrote to each sprite-canvas uniform, so the
  // uniform is written only when it changes (unset: never written, zero).
  mutable std::unordered_map<std::string, glm::vec4> spriteCanvases;
};

// Every program built, in creation order; never emptied while the game runs.
std::vector<std::shared_ptr<Shader>>& GetShaderCache();

std::shared_ptr<Shader> GetOrLoadShader(const std::string& vertexName, const std::string& fragmentName);
// Always builds a new program and appends it to the cache.
std::shared_ptr<Shader> LoadShader(const std::string& vertexName, const std::string& fragmentName);
// The first cached program of that pair, or empty.
std::shared_ptr<Shader> FindShader(const std::string& vertexName, const std::string& fragmentName);
// "./Assets/Shaders/<name>.glsl"
std::string GetShaderPath(const std::string& name);

// Tests only: empties the cache (the programs are not deleted) and turns the
// afterimage setting back on.
void ResetShadersForTests();

}  // namespace Assets::Shaders

// The "After Image Shader" setting: true at start, read at graphics
// start-up, switched off for good when drawing afterimages raises a GL error.
bool IsAfterImageShaderEnabled();
void LoadAfterImageShaderSetting();
// Writes the setting back only where the key already exists.
void SaveAfterImageShaderSetting();
void DisableAfterImageShader();
