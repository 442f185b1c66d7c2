// Loading the OpenGL entry points into the engine's table.
#include "ZOLTengine/Render/GL/GLTable.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {
// Holds the one table of GL function pointers that the accessors and loaders here share. GL()
// hands out a reference to it, so a load or an install is seen by later calls through GL().
// LoadGLTable collects the addresses in a local table and publishes them only when none is
// missing, while InstallGLTable swaps in a ready table and returns the old one for restoring.
GLTable g_table;

// Fn is deduced from the table member, so the address is cast to that member's own signature. A
// failed lookup leaves the slot null and notes the name, so one run gathers all the missing names.
template <typename Fn>
void LoadEntry(Fn& slot, const char* name, std::vector<std::string>& missing) {
  slot = reinterpret_cast<Fn>(glfwGetProcAddress(name));
  if (!slot) missing.emplace_back(name);
}
}  // namespace

const GLTable& GL() { return g_table; }

// One entry can answer for the whole table because LoadGLTable publishes all entries or none.
bool IsGLTableLoaded() { return g_table.GetError != nullptr; }

GLTable InstallGLTable(const GLTable& table) {
  GLTable previous = g_table;
  g_table = table;
  return previous;
}

bool LoadGLTable(std::vector<std::string>* missingOut) {
  GLTable t;
  std::vector<std::string> missing;
// The member name doubles as the lookup name: ClearColor is looked up as "glClearColor".
#define ZOLT_GL_ENTRY(member) LoadEntry(t.member, "gl" #member, missing)
  ZOLT_GL_ENTRY(ClearColor);
  ZOLT_GL_ENTRY(Clear);
  ZOLT_GL_ENTRY(Enable);
  ZOLT_GL_ENTRY(Disable);
  ZOLT_GL_ENTRY(BlendFunc);
  ZOLT_GL_ENTRY(DepthFunc);
  ZOLT_GL_ENTRY(DepthMask);
  ZOLT_GL_ENTRY(LineWidth);
  ZOLT_GL_ENTRY(PixelStorei);
  ZOLT_GL_ENTRY(Viewport);
  ZOLT_GL_ENTRY(GetError);
  ZOLT_GL_ENTRY(GetIntegerv);
  ZOLT_GL_ENTRY(GetString);
  ZOLT_GL_ENTRY(Finish);
  ZOLT_GL_ENTRY(ReadPixels);

  ZOLT_GL_ENTRY(ActiveTexture);
  ZOLT_GL_ENTRY(GenTextures);
  ZOLT_GL_ENTRY(BindTexture);
  ZOLT_GL_ENTRY(DeleteTextures);
  ZOLT_GL_ENTRY(TexParameteri);
  ZOLT_GL_ENTRY(TexImage2D);
  ZOLT_GL_ENTRY(TexSubImage2D);
  ZOLT_GL_ENTRY(GetTexImage);
  ZOLT_GL_ENTRY(GenerateMipmap);

  ZOLT_GL_ENTRY(CreateShader);
  ZOLT_GL_ENTRY(ShaderSource);
  ZOLT_GL_ENTRY(CompileShader);
  ZOLT_GL_ENTRY(GetShaderiv);
  ZOLT_GL_ENTRY(GetShaderInfoLog);
  ZOLT_GL_ENTRY(DeleteShader);
  ZOLT_GL_ENTRY(CreateProgram);
  ZOLT_GL_ENTRY(AttachShader);
  ZOLT_GL_ENTRY(LinkProgram);
  ZOLT_GL_ENTRY(GetProgramiv);
  ZOLT_GL_ENTRY(GetProgramInfoLog);
  ZOLT_GL_ENTRY(ValidateProgram);
  ZOLT_GL_ENTRY(UseProgram);
  ZOLT_GL_ENTRY(DeleteProgram);

  ZOLT_GL_ENTRY(GetUniformLocation);
  ZOLT_GL_ENTRY(Uniform1i);
  ZOLT_GL_ENTRY(Uniform1f);
  ZOLT_GL_ENTRY(Uniform2f);
  ZOLT_GL_ENTRY(Uniform3f);
  ZOLT_GL_ENTRY(Uniform4f);
  ZOLT_GL_ENTRY(UniformMatrix4fv);

  ZOLT_GL_ENTRY(GenVertexArrays);
  ZOLT_GL_ENTRY(BindVertexArray);
  ZOLT_GL_ENTRY(DeleteVertexArrays);
  ZOLT_GL_ENTRY(GenBuffers);
  ZOLT_GL_ENTRY(BindBuffer);
  ZOLT_GL_ENTRY(DeleteBuffers);
  ZOLT_GL_ENTRY(BufferData);
  ZOLT_GL_ENTRY(BufferSubData);
  ZOLT_GL_ENTRY(VertexAttribPointer);
  ZOLT_GL_ENTRY(EnableVertexAttribArray);
  ZOLT_GL_ENTRY(DisableVertexAttribArray);

  ZOLT_GL_ENTRY(DrawElements);
  ZOLT_GL_ENTRY(DrawElementsInstanced);
  ZOLT_GL_ENTRY(DrawArrays);
#undef ZOLT_GL_ENTRY

  if (missingOut) *missingOut = missing;
  if (!missing.empty()) {
    // A failed load also clears a table that was filled before.
    g_table = GLTable{};
    return false;
  }
  g_table = t;
  return true;
}

void DrainGLErrors() {
  if (!g_table.GetError) return;
  for (int i = 0; i < 64 && g_table.GetError() != GL_NO_ERROR; ++i) {
  }
}
