// Building GLSL programs from Assets/Shaders, the shader cache and the
// afterimage setting.
#include "ZOLTengine/Assets/Shaders/Shader.h"

#include <iostream>

#include <glm/gtc/type_ptr.hpp>

#include "Platform/InputFile.h"
#include "ZOLTengine/Settings/SettingsFile.h"

namespace Assets::Shaders {

namespace {
// Turns pairs of GLSL files into linked OpenGL programs, keeps the built ones in a list, and holds
// one on/off flag backed by the settings file. A lookup by stage names goes through the list
// first; on a miss the names become paths, and the constructor reads, compiles and links the files
// before the result joins the list. Building and setting uniforms go through the GL function
// table, so both need a current context. The flag is separate from the programs: it starts true,
// can be replaced from the settings, and is written back when switched off.
constexpr int InfoLogCapacity = 1024;
constexpr const char* AfterImageKey = "After Image Shader";

void PrintTrailer() { std::cout << "\n -- " << std::string(51, '-') << " -- " << std::endl; }

// Prints the stage's or program's log when it did not compile or link.
// `where` names the file(s) the problem came from.
void CheckCompileErrors(GLuint object, const std::string& type, const std::string& where) {
  const GLTable& gl = GL();
  GLint success = GL_FALSE;
  GLchar log[InfoLogCapacity] = {};
  if (type == "PROGRAM") {
    gl.GetProgramiv(object, GL_LINK_STATUS, &success);
    if (success) return;
    gl.GetProgramInfoLog(object, InfoLogCapacity, nullptr, log);
    std::cout << "ERROR::PROGRAM_LINKING_ERROR of type: " << type << "\n" << log;
  } else {
    gl.GetShaderiv(object, GL_COMPILE_STATUS, &success);
    if (success) return;
    gl.GetShaderInfoLog(object, InfoLogCapacity, nullptr, log);
    std::cout << "ERROR::SHADER_COMPILATION_ERROR of type: " << type << "\n" << log;
  }
  PrintTrailer();
  std::cout << "  in " << where << "\n";
}

GLuint CompileStage(GLenum stage, const std::string& source, const char* typeName, const std::string& path) {
  const GLTable& gl = GL();
  GLuint shader = gl.CreateShader(stage);
  const char* text = source.c_str();
  // The null length array makes OpenGL read up to the terminating zero. It copies the text during
  // this call, so `source` need not outlive the function.
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  CheckCompileErrors(shader, typeName, "\"" + path + "\"");
  return shader;
}
}  // namespace

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath) {
  // Read like every other content file: a pipe or a device in a source's
  // place would block the start-up or fill the memory.
  std::string vertexSource;
  std::string fragmentSource;
  Platform::InputFile file = Platform::ReadInputFile(vertexPath);
  // Moves along with `file`, so the message below names the file whose result `file` holds. If the
  // vertex read fails, the fragment file is not tried and both still refer to the vertex file.
  std::string failedPath = vertexPath;
  if (file.Ok()) {
    vertexSource = std::move(file.text);
    file = Platform::ReadInputFile(fragmentPath);
    failedPath = fragmentPath;
    fragmentSource = std::move(file.text);
  }
  if (!file.Ok()) {
    // Both stages still go through compile and link below, so the broken
    // program is reported and cached like any other.
    vertexSource.clear();
    fragmentSource.clear();
    std::cout << "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ:" << std::endl;
    std::cout << "  could not read \"" << failedPath << "\": it " << file.Problem() << "\n";
  }

  const GLTable& gl = GL();
  GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, "VERTEX", vertexPath);
  GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, "pixel", fragmentPath);
  program = gl.CreateProgram();
  gl.AttachShader(program, vertex);
  gl.AttachShader(program, fragment);
  gl.LinkProgram(program);
  CheckCompileErrors(program, "PROGRAM", "\"" + vertexPath + "\" + \"" + fragmentPath + "\"");
  gl.ValidateProgram(program);
}

void Shader::Use() const { GL().UseProgram(program); }

void Shader::SetFloat(const std::string& name, float value) const {
  const GLTable& gl = GL();
  // glUniform calls write to the current program, so this must come first. The program stays
  // current after the return.
  gl.UseProgram(program);
  gl.Uniform1f(gl.GetUniformLocation(program, name.c_str()), value);
}

void Shader::SetInt(const std::string& name, int value) const {
  const GLTable& gl = GL();
  gl.UseProgram(program);
  gl.Uniform1i(gl.GetUniformLocation(program, name.c_str()), value);
}

void Shader::SetMat4(const std::string& name, const glm::mat4& value) const {
  const GLTable& gl = GL();
  gl.UseProgram(program);
  // glm stores matrices column by column, as OpenGL expects, hence no transpose.
  gl.UniformMatrix4fv(gl.GetUniformLocation(program, name.c_str()), 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::SetVec3(const std::string& name, const glm::vec3& value) const {
  const GLTable& gl = GL();
  gl.UseProgram(program);
  gl.Uniform3f(gl.GetUniformLocation(program, name.c_str()), value.x, value.y, value.z);
}

void Shader::SetVec4(const std::string& name, const glm::vec4& value) const {
  const GLTable& gl = GL();
  gl.UseProgram(program);
  gl.Uniform4f(gl.GetUniformLocation(program, name.c_str()), value.x, value.y, value.z, value.w);
}

std::vector<std::shared_ptr<Shader>>& GetShaderCache() {
  static std::vector<std::shared_ptr<Shader>> cache;
  return cache;
}

std::string GetShaderPath(const std::string& name) { return "./Assets/" + std::string("Shaders/") + name + ".glsl"; }

std::shared_ptr<Shader> FindShader(const std::string& vertexName, const std::string& fragmentName) {
  for (const auto& shader : GetShaderCache()) {
    if (shader->vertexName == vertexName && shader->fragmentName == fragmentName) return shader;
  }
  return nullptr;
}

std::shared_ptr<Shader> LoadShader(const std::string& vertexName, const std::string& fragmentName) {
  auto shader = std::make_shared<Shader>(GetShaderPath(vertexName), GetShaderPath(fragmentName));
  GetShaderCache().push_back(shader);
  // The constructor receives only paths, so the names are filled in here; FindShader compares them
  // and could not match the entry otherwise.
  shader->vertexName = vertexName;
  shader->fragmentName = fragmentName;
  return shader;
}

std::shared_ptr<Shader> GetOrLoadShader(const std::string& vertexName, const std::string& fragmentName) {
  // A pair that failed to build is found here too, so its errors are not printed again on later
  // requests.
  if (auto cached = FindShader(vertexName, fragmentName)) return cached;
  return LoadShader(vertexName, fragmentName);
}

namespace {
bool g_afterImageShaderEnabled = true;
}  // namespace

void ResetShadersForTests() {
  GetShaderCache().clear();
  g_afterImageShaderEnabled = true;
}

}  // namespace Assets::Shaders

bool IsAfterImageShaderEnabled() { return Assets::Shaders::g_afterImageShaderEnabled; }

void LoadAfterImageShaderSetting() {
  // Tests whether a value was found, not what it is: a stored false enters the branch and turns
  // the flag off, while an absent one leaves the flag as it was.
  if (auto value = SettingsFile::ReadBoolIfPresent(Assets::Shaders::AfterImageKey)) {
    Assets::Shaders::g_afterImageShaderEnabled = *value;
  }
}

// Saves the document also when the key is absent (the file is then
// rewritten unchanged); settings that did not come from the file are never
// saved over it.
void SaveAfterImageShaderSetting() {
  auto document = SettingsFile::Load();
  if (document.contains(Assets::Shaders::AfterImageKey)) {
    document[Assets::Shaders::AfterImageKey] = Assets::Shaders::g_afterImageShaderEnabled;
  }
  SettingsFile::Save(document);
}

void DisableAfterImageShader() {
  // Must precede the save, which takes its value from this flag.
  Assets::Shaders::g_afterImageShaderEnabled = false;
  SaveAfterImageShaderSetting();
}
