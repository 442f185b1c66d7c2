// The OpenGL 3.3 core entry points the engine uses, as one table of function
// pointers filled through GLFW's address lookup.
//
// Every GL call in the engine goes through GL(), so tests can put a recording
// stand-in (RecordingGL.h) in place of the driver without a window.
#pragma once

#include <GL/glcorearb.h>

#include <string>
#include <vector>

#ifndef APIENTRY
#define APIENTRY
#endif

struct GLTable {
  // --- State ---------------------------------------------------------------
  void(APIENTRY* ClearColor)(GLfloat r, GLfloat g, GLfloat b, GLfloat a) = nullptr;
  void(APIENTRY* Clear)(GLbitfield mask) = nullptr;
  void(APIENTRY* Enable)(GLenum cap) = nullptr;
  void(APIENTRY* Disable)(GLenum cap) = nullptr;
  void(APIENTRY* BlendFunc)(GLenum sfactor, GLenum dfactor) = nullptr;
  void(APIENTRY* DepthFunc)(GLenum func) = nullptr;
  void(APIENTRY* DepthMask)(GLboolean flag) = nullptr;
  void(APIENTRY* LineWidth)(GLfloat width) = nullptr;
  void(APIENTRY* PixelStorei)(GLenum pname, GLint param) = nullptr;
  void(APIENTRY* Viewport)(GLint x, GLint y, GLsizei w, GLsizei h) = nullptr;
  GLenum(APIENTRY* GetError)() = nullptr;
  void(APIENTRY* GetIntegerv)(GLenum pname, GLint* data) = nullptr;
  const GLubyte*(APIENTRY* GetString)(GLenum name) = nullptr;
  void(APIENTRY* Finish)() = nullptr;
  void(APIENTRY* ReadPixels)(GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type,
                             void* pixels) = nullptr;

  // --- Textures --------------------------------------------------------------
  void(APIENTRY* ActiveTexture)(GLenum unit) = nullptr;
  void(APIENTRY* GenTextures)(GLsizei n, GLuint* textures) = nullptr;
  void(APIENTRY* BindTexture)(GLenum target, GLuint texture) = nullptr;
  void(APIENTRY* DeleteTextures)(GLsizei n, const GLuint* textures) = nullptr;
  void(APIENTRY* TexParameteri)(GLenum target, GLenum pname, GLint param) = nullptr;
  void(APIENTRY* TexImage2D)(GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border,
                             GLenum format, GLenum type, const void* pixels) = nullptr;
  void(APIENTRY* TexSubImage2D)(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format,
                                GLenum type, const void* pixels) = nullptr;
  void(APIENTRY* GetTexImage)(GLenum target, GLint level, GLenum format, GLenum type, void* pixels) = nullptr;
  void(APIENTRY* GenerateMipmap)(GLenum target) = nullptr;

  // --- Shaders and programs --------------------------------------------------
  GLuint(APIENTRY* CreateShader)(GLenum type) = nullptr;
  void(APIENTRY* ShaderSource)(GLuint shader, GLsizei count, const GLchar* const* strings,
                               const GLint* lengths) = nullptr;
  void(APIENTRY* CompileShader)(GLuint shader) = nullptr;
  void(APIENTRY* GetShaderiv)(GLuint shader, GLenum pname, GLint* params) = nullptr;
  void(APIENTRY* GetShaderInfoLog)(GLuint shader, GLsizei maxLength, GLsizei* length, GLchar* log) = nullptr;
  void(APIENTRY* DeleteShader)(GLuint shader) = nullptr;
  GLuint(APIENTRY* CreateProgram)() = nullptr;
  void(APIENTRY* AttachShader)(GLuint program, GLuint shader) = nullptr;
  void(APIENTRY* LinkProgram)(GLuint program) = nullptr;
  void(APIENTRY* GetProgramiv)(GLuint program, GLenum pname, GLint* params) = nullptr;
  void(APIENTRY* GetProgramInfoLog)(GLuint program, GLsizei maxLength, GLsizei* length, GLchar* log) = nullptr;
  void(APIENTRY* ValidateProgram)(GLuint program) = nullptr;
  void(APIENTRY* UseProgram)(GLuint program) = nullptr;
  void(APIENTRY* DeleteProgram)(GLuint program) = nullptr;

  // --- Uniforms --------------------------------------------------------------
  GLint(APIENTRY* GetUniformLocation)(GLuint program, const GLchar* name) = nullptr;
  void(APIENTRY* Uniform1i)(GLint location, GLint v0) = nullptr;
  void(APIENTRY* Uniform1f)(GLint location, GLfloat v0) = nullptr;
  void(APIENTRY* Uniform2f)(GLint location, GLfloat v0, GLfloat v1) = nullptr;
  void(APIENTRY* Uniform3f)(GLint location, GLfloat v0, GLfloat v1, GLfloat v2) = nullptr;
  void(APIENTRY* Uniform4f)(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3) = nullptr;
  void(APIENTRY* UniformMatrix4fv)(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) = nullptr;

  // --- Vertex arrays and buffers -----------------------------------------------
  void(APIENTRY* GenVertexArrays)(GLsizei n, GLuint* arrays) = nullptr;
  void(APIENTRY* BindVertexArray)(GLuint array) = nullptr;
  void(APIENTRY* DeleteVertexArrays)(GLsizei n, const GLuint* arrays) = nullptr;
  void(APIENTRY* GenBuffers)(GLsizei n, GLuint* buffers) = nullptr;
  void(APIENTRY* BindBuffer)(GLenum target, GLuint buffer) = nullptr;
  void(APIENTRY* DeleteBuffers)(GLsizei n, const GLuint* buffers) = nullptr;
  void(APIENTRY* BufferData)(GLenum target, GLsizeiptr size, const void* data, GLenum usage) = nullptr;
  void(APIENTRY* BufferSubData)(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) = nullptr;
  void(APIENTRY* VertexAttribPointer)(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                      const void* pointer) = nullptr;
  void(APIENTRY* EnableVertexAttribArray)(GLuint index) = nullptr;
  void(APIENTRY* DisableVertexAttribArray)(GLuint index) = nullptr;

  // --- Draws -------------------------------------------------------------------
  void(APIENTRY* DrawElements)(GLenum mode, GLsizei count, GLenum type, const void* indices) = nullptr;
  void(APIENTRY* DrawElementsInstanced)(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                        GLsizei instances) = nullptr;
  void(APIENTRY* DrawArrays)(GLenum mode, GLint first, GLsizei count) = nullptr;
};

// The table every engine GL call goes through. Before LoadGLTable (or a
// RecordingGL) every entry is empty.
const GLTable& GL();

// Fills the active table through glfwGetProcAddress; needs a current
// context. Returns false, with the names of the missing entry points in
// `missing`, when any entry point is not found; the table is then left empty
// so nothing calls into a half-loaded driver.
bool LoadGLTable(std::vector<std::string>* missing = nullptr);

// Puts `table` in place of the active one (tests); returns the one it replaced.
GLTable InstallGLTable(const GLTable& table);

// Whether the active table has been filled.
bool IsGLTableLoaded();

// Reads and discards every pending GL error, so that the next glGetError
// answers only for the calls made after this. Bounded, because a lost
// context may report errors forever.
void DrainGLErrors();
