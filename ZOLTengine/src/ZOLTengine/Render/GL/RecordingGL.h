// A stand-in for the OpenGL driver that records every call, for tests that
// run without a window.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ZOLTengine/Render/GL/GLTable.h"

// One recorded call. `name` is the table member ("Clear", "Uniform1i", ...).
struct GLCall {
  std::string name;
  std::vector<long long> ints;      // integer and enum arguments, in order
  std::vector<float> floats;        // float arguments; a matrix upload gives 16 per matrix
  std::string text;                 // shader source, or the uniform name for Uniform* calls
  std::vector<unsigned char> data;  // bytes handed to TexImage2D, BufferData, BufferSubData
  GLuint program = 0;               // the program current when the call was made
};

// Installs itself as the active GL table for its lifetime and puts the
// previous table and recorder back when destroyed. Recorders nest: the
// newest records until it goes, then the one before it again.
class RecordingGL {
 public:
  RecordingGL();
  ~RecordingGL();
  RecordingGL(const RecordingGL&) = delete;
  RecordingGL& operator=(const RecordingGL&) = delete;

  // The calls in order.
  std::deque<GLCall> calls;  // a deque, so pointers from Find stay valid

  // GetError answers from the front of this queue, GL_NO_ERROR once empty.
  std::deque<GLenum> errors;
  // The next call of `callName` queues `error` (as a driver would after a
  // failing call), so a test can fail one particular call.
  void RaiseErrorOn(const std::string& callName, GLenum error);

  // Compile and link answers; a failing status comes with its log.
  bool failVertexCompile = false;
  bool failFragmentCompile = false;
  bool failLink = false;
  std::string compileLog = "0:1(1): error: syntax error";
  std::string linkLog = "error: linking failed";

  // Calls of one name, in order.
  std::vector<const GLCall*> Find(const std::string& name) const;
  std::size_t Count(const std::string& name) const;
  // The names of the calls in order, for order checks.
  std::vector<std::string> Names() const;
  // Uniform calls of one uniform name (any program), in order.
  std::vector<const GLCall*> FindUniform(const std::string& uniformName) const;
  void ClearCalls() { calls.clear(); }

  // Object names handed out so far, and those deleted.
  GLuint currentProgram = 0;
  std::vector<GLuint> deletedTextures;

  // Internal: used by the recorded entry points.
  static RecordingGL* Active();
  GLCall& Record(std::string name);
  GLuint NextName() { return ++lastName; }
  GLint UniformLocation(GLuint program, const std::string& name);
  std::string UniformNameAt(GLint location) const;
  std::map<GLuint, GLenum> shaderTypes;

 private:
  GLTable previous;
  RecordingGL* previousActive = nullptr;
  GLuint lastName = 0;
  std::map<std::pair<GLuint, std::string>, GLint> locations;
  std::vector<std::string> locationNames;
  std::vector<std::pair<std::string, GLenum>> raiseOn;
};
