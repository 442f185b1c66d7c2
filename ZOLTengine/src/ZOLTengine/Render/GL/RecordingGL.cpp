// The recording GL stand-in: every entry point appends a GLCall.
#include "ZOLTengine/Render/GL/RecordingGL.h"

#include <algorithm>
#include <cstring>

namespace {
// Stands in for the driver by turning GL calls into GLCall records. The constructor makes a
// recorder the active one and installs a table of the free functions below, so engine calls
// through GL() land here. Each function gets its record from Rec and then adds its arguments to
// it, while object names, uniform locations, queued errors and compile or link answers come from
// the active recorder. The functions use that recorder without a null check, so the table may be
// called only while one is alive.
RecordingGL* g_active = nullptr;

// The reference points at the newest element of a deque, and adding at the end of a deque does not
// move the others. Entry points can therefore go on filling the record after it is stored.
GLCall& Rec(const char* name) { return RecordingGL::Active()->Record(name); }

// The comma fold runs left to right, so the values land in the order they are passed. Widening to
// long long keeps GLuint values, enums and buffer sizes in one list.
template <typename... T>
void Ints(GLCall& c, T... values) {
  (c.ints.push_back(static_cast<long long>(values)), ...);
}

// Floats go to their own list, so Uniform2f at location 3 with 0.5 and 1 gives ints {3} and floats
// {0.5, 1}.
template <typename... T>
void Floats(GLCall& c, T... values) {
  (c.floats.push_back(static_cast<float>(values)), ...);
}

// Copies the bytes, since the caller may change or free its buffer as soon as the call returns.
void Bytes(GLCall& c, const void* data, std::size_t size) {
  // GL takes a null pointer as a request for storage without an upload, so that case leaves data
  // empty.
  if (!data || size == 0) return;
  const auto* p = static_cast<const unsigned char*>(data);
  c.data.assign(p, p + size);
}

// Counts one byte per channel and rows without padding, and formats other than GL_RED and GL_RGB
// count as four channels. A 3 by 2 GL_RGB image gives 3 * 2 * 3 = 18 bytes.
std::size_t PixelBytes(GLsizei w, GLsizei h, GLenum format) {
  std::size_t perPixel = 4;
  if (format == GL_RED) perPixel = 1;
  if (format == GL_RGB) perPixel = 3;
  // Must come before the casts, which would turn a negative size into a huge one.
  if (w <= 0 || h <= 0) return 0;
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * perPixel;
}

// Records n followed by the names handed out: asking a fresh recorder for two textures gives ints
// {2, 1, 2}. The counter is shared by textures, buffers, vertex arrays, shaders and programs, so a
// name also tells objects of different kinds apart.
void GenNames(const char* name, GLsizei n, GLuint* out) {
  GLCall& c = Rec(name);
  Ints(c, n);
  for (GLsizei i = 0; i < n; ++i) {
    out[i] = RecordingGL::Active()->NextName();
    Ints(c, out[i]);
  }
}

// Uses the same layout as GenNames, n first and then the names, so a test can match the two
// records.
void DeleteNames(const char* name, GLsizei n, const GLuint* names) {
  GLCall& c = Rec(name);
  Ints(c, n);
  for (GLsizei i = 0; i < n; ++i) Ints(c, names[i]);
}

// Call this before adding other ints, so that the location stays first. The name is looked up now
// and stored as text, which is what FindUniform matches on.
void UniformCall(GLCall& c, GLint location) {
  Ints(c, location);
  c.text = RecordingGL::Active()->UniformNameAt(location);
}

// --- State ---------------------------------------------------------------
void APIENTRY ClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { Floats(Rec("ClearColor"), r, g, b, a); }
void APIENTRY Clear(GLbitfield mask) { Ints(Rec("Clear"), mask); }
void APIENTRY Enable(GLenum cap) { Ints(Rec("Enable"), cap); }
void APIENTRY Disable(GLenum cap) { Ints(Rec("Disable"), cap); }
void APIENTRY BlendFunc(GLenum s, GLenum d) { Ints(Rec("BlendFunc"), s, d); }
void APIENTRY DepthFunc(GLenum f) { Ints(Rec("DepthFunc"), f); }
void APIENTRY DepthMask(GLboolean f) { Ints(Rec("DepthMask"), f); }
void APIENTRY LineWidth(GLfloat w) { Floats(Rec("LineWidth"), w); }
void APIENTRY PixelStorei(GLenum p, GLint v) { Ints(Rec("PixelStorei"), p, v); }
void APIENTRY Viewport(GLint x, GLint y, GLsizei w, GLsizei h) { Ints(Rec("Viewport"), x, y, w, h); }
GLenum APIENTRY GetError() {
  RecordingGL* gl = RecordingGL::Active();
  GLenum e = GL_NO_ERROR;
  // The answer is taken before the call is recorded, so an error raised on "GetError" itself is
  // queued too late for this query and answers a later one.
  if (!gl->errors.empty()) {
    e = gl->errors.front();
    gl->errors.pop_front();
  }
  Ints(gl->Record("GetError"), e);
  return e;
}
void APIENTRY GetIntegerv(GLenum p, GLint* data) {
  Ints(Rec("GetIntegerv"), p);
  // No GL state is kept to answer from, so one zero is written whatever was asked.
  if (data) *data = 0;
}
const GLubyte* APIENTRY GetString(GLenum n) {
  Ints(Rec("GetString"), n);
  // A string literal lives as long as the program, so the caller may keep the pointer.
  return reinterpret_cast<const GLubyte*>("RecordingGL");
}
void APIENTRY Finish() { Rec("Finish"); }
void APIENTRY ReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, void* px) {
  Ints(Rec("ReadPixels"), x, y, w, h, f, t);
  // Zeroes the buffer so that tests read the same pixels each time. The buffer must hold at least
  // PixelBytes(w, h, f) bytes.
  if (px) std::memset(px, 0, PixelBytes(w, h, f));
}

// --- Textures --------------------------------------------------------------
void APIENTRY ActiveTexture(GLenum unit) { Ints(Rec("ActiveTexture"), unit); }
void APIENTRY GenTextures(GLsizei n, GLuint* t) { GenNames("GenTextures", n, t); }
void APIENTRY BindTexture(GLenum target, GLuint t) { Ints(Rec("BindTexture"), target, t); }
void APIENTRY DeleteTextures(GLsizei n, const GLuint* t) {
  DeleteNames("DeleteTextures", n, t);
  // Also kept outside the call list, so the deleted names outlast ClearCalls.
  for (GLsizei i = 0; i < n; ++i) RecordingGL::Active()->deletedTextures.push_back(t[i]);
}
void APIENTRY TexParameteri(GLenum target, GLenum p, GLint v) { Ints(Rec("TexParameteri"), target, p, v); }
void APIENTRY TexImage2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border, GLenum format,
                         GLenum type, const void* px) {
  GLCall& c = Rec("TexImage2D");
  Ints(c, target, level, internal, w, h, border, format, type);
  Bytes(c, px, PixelBytes(w, h, format));
}
void APIENTRY TexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format,
                            GLenum type, const void* px) {
  GLCall& c = Rec("TexSubImage2D");
  Ints(c, target, level, x, y, w, h, format, type);
  Bytes(c, px, PixelBytes(w, h, format));
}
// Unlike ReadPixels, this leaves the caller's buffer untouched.
void APIENTRY GetTexImage(GLenum target, GLint level, GLenum format, GLenum type, void*) {
  Ints(Rec("GetTexImage"), target, level, format, type);
}
void APIENTRY GenerateMipmap(GLenum target) { Ints(Rec("GenerateMipmap"), target); }

// --- Shaders and programs --------------------------------------------------
GLuint APIENTRY CreateShader(GLenum type) {
  RecordingGL* gl = RecordingGL::Active();
  GLuint name = gl->NextName();
  // GetShaderiv is given only the shader's name, so the type is remembered here to choose between
  // the vertex and fragment failure flags.
  gl->shaderTypes[name] = type;
  Ints(gl->Record("CreateShader"), type, name);
  return name;
}
// Joins the pieces into one text, as a compiler would see them. Pieces "abcdef" and "xy" with
// lengths {3, -1} give "abcxy".
void APIENTRY ShaderSource(GLuint s, GLsizei count, const GLchar* const* strings, const GLint* lengths) {
  GLCall& c = Rec("ShaderSource");
  Ints(c, s, count);
  for (GLsizei i = 0; i < count; ++i) {
    if (!strings[i]) continue;
    // In GL a null lengths array or a negative length means that the piece ends at its null
    // character.
    if (lengths && lengths[i] >= 0) {
      c.text.append(strings[i], static_cast<std::size_t>(lengths[i]));
    } else {
      c.text.append(strings[i]);
    }
  }
}
void APIENTRY CompileShader(GLuint s) { Ints(Rec("CompileShader"), s); }
void APIENTRY GetShaderiv(GLuint s, GLenum p, GLint* out) {
  RecordingGL* gl = RecordingGL::Active();
  Ints(gl->Record("GetShaderiv"), s, p);
  // Checks with count first because operator[] would insert an entry for an unknown shader. Such a
  // shader gets type 0, matches neither flag and so reports success.
  GLenum type = gl->shaderTypes.count(s) ? gl->shaderTypes[s] : 0;
  // The flags are read at query time, not in CompileShader, so a test may set them any time before
  // the status is asked for.
  bool fails =
      (type == GL_VERTEX_SHADER && gl->failVertexCompile) || (type == GL_FRAGMENT_SHADER && gl->failFragmentCompile);
  if (p == GL_COMPILE_STATUS)
    *out = fails ? GL_FALSE : GL_TRUE;
  else if (p == GL_INFO_LOG_LENGTH)
    *out = fails ? static_cast<GLint>(gl->compileLog.size() + 1) : 0;
  else
    *out = 0;
}
// Here max counts the terminator, as in GL, so at most max - 1 characters are copied. A log of 21
// characters with max 10 gives 9 characters, a null character and a length of 9. With no room or
// no buffer, length is not written either.
void CopyLog(const std::string& log, GLsizei max, GLsizei* length, GLchar* out) {
  if (max <= 0 || !out) return;
  std::size_t n = std::min<std::size_t>(log.size(), static_cast<std::size_t>(max - 1));
  std::memcpy(out, log.data(), n);
  out[n] = '\0';
  if (length) *length = static_cast<GLsizei>(n);
}
void APIENTRY GetShaderInfoLog(GLuint s, GLsizei max, GLsizei* length, GLchar* log) {
  RecordingGL* gl = RecordingGL::Active();
  Ints(gl->Record("GetShaderInfoLog"), s, max);
  // The text is handed out whatever the shader's status; only GetShaderiv tells whether it failed.
  CopyLog(gl->compileLog, max, length, log);
}
void APIENTRY DeleteShader(GLuint s) { Ints(Rec("DeleteShader"), s); }
GLuint APIENTRY CreateProgram() {
  RecordingGL* gl = RecordingGL::Active();
  GLuint name = gl->NextName();
  Ints(gl->Record("CreateProgram"), name);
  return name;
}
void APIENTRY AttachShader(GLuint p, GLuint s) { Ints(Rec("AttachShader"), p, s); }
void APIENTRY LinkProgram(GLuint p) { Ints(Rec("LinkProgram"), p); }
void APIENTRY GetProgramiv(GLuint p, GLenum pname, GLint* out) {
  RecordingGL* gl = RecordingGL::Active();
  Ints(gl->Record("GetProgramiv"), p, pname);
  // One flag answers for every program, since the link result is not kept per program.
  if (pname == GL_LINK_STATUS)
    *out = gl->failLink ? GL_FALSE : GL_TRUE;
  else if (pname == GL_VALIDATE_STATUS)
    *out = GL_TRUE;
  else if (pname == GL_INFO_LOG_LENGTH)
    *out = gl->failLink ? static_cast<GLint>(gl->linkLog.size() + 1) : 0;
  else
    *out = 0;
}
void APIENTRY GetProgramInfoLog(GLuint p, GLsizei max, GLsizei* length, GLchar* log) {
  RecordingGL* gl = RecordingGL::Active();
  Ints(gl->Record("GetProgramInfoLog"), p, max);
  CopyLog(gl->linkLog, max, length, log);
}
void APIENTRY ValidateProgram(GLuint p) { Ints(Rec("ValidateProgram"), p); }
void APIENTRY UseProgram(GLuint p) {
  RecordingGL* gl = RecordingGL::Active();
  Ints(gl->Record("UseProgram"), p);
  // Set after recording, so the UseProgram record carries the program that was current before it
  // and later records carry the new one.
  gl->currentProgram = p;
}
void APIENTRY DeleteProgram(GLuint p) { Ints(Rec("DeleteProgram"), p); }

// --- Uniforms --------------------------------------------------------------
GLint APIENTRY GetUniformLocation(GLuint p, const GLchar* name) {
  RecordingGL* gl = RecordingGL::Active();
  // Any name gets a location of 0 or more, so a test never sees the -1 a driver gives for an
  // unknown uniform.
  GLint location = gl->UniformLocation(p, name ? name : "");
  GLCall& c = gl->Record("GetUniformLocation");
  Ints(c, p, location);
  c.text = name ? name : "";
  return location;
}
void APIENTRY Uniform1i(GLint l, GLint v) {
  GLCall& c = Rec("Uniform1i");
  UniformCall(c, l);
  Ints(c, v);
}
void APIENTRY Uniform1f(GLint l, GLfloat v) {
  GLCall& c = Rec("Uniform1f");
  UniformCall(c, l);
  Floats(c, v);
}
void APIENTRY Uniform2f(GLint l, GLfloat a, GLfloat b) {
  GLCall& c = Rec("Uniform2f");
  UniformCall(c, l);
  Floats(c, a, b);
}
void APIENTRY Uniform3f(GLint l, GLfloat a, GLfloat b, GLfloat v) {
  GLCall& c = Rec("Uniform3f");
  UniformCall(c, l);
  Floats(c, a, b, v);
}
void APIENTRY Uniform4f(GLint l, GLfloat a, GLfloat b, GLfloat v, GLfloat w) {
  GLCall& c = Rec("Uniform4f");
  UniformCall(c, l);
  Floats(c, a, b, v, w);
}
void APIENTRY UniformMatrix4fv(GLint l, GLsizei count, GLboolean transpose, const GLfloat* value) {
  GLCall& c = Rec("UniformMatrix4fv");
  UniformCall(c, l);
  Ints(c, count, transpose);
  // Each matrix adds 16 floats, so a count of 2 adds 32. A null value adds none.
  for (GLsizei i = 0; value && i < count * 16; ++i) c.floats.push_back(value[i]);
}

// --- Vertex arrays and buffers -----------------------------------------------
void APIENTRY GenVertexArrays(GLsizei n, GLuint* a) { GenNames("GenVertexArrays", n, a); }
void APIENTRY BindVertexArray(GLuint a) { Ints(Rec("BindVertexArray"), a); }
void APIENTRY DeleteVertexArrays(GLsizei n, const GLuint* a) { DeleteNames("DeleteVertexArrays", n, a); }
void APIENTRY GenBuffers(GLsizei n, GLuint* b) { GenNames("GenBuffers", n, b); }
void APIENTRY BindBuffer(GLenum target, GLuint b) { Ints(Rec("BindBuffer"), target, b); }
void APIENTRY DeleteBuffers(GLsizei n, const GLuint* b) { DeleteNames("DeleteBuffers", n, b); }
void APIENTRY BufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  GLCall& c = Rec("BufferData");
  Ints(c, target, size, usage);
  // With null data the size is still in ints, so a test can tell storage that was only reserved
  // from storage that was filled.
  Bytes(c, data, static_cast<std::size_t>(size));
}
void APIENTRY BufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
  GLCall& c = Rec("BufferSubData");
  Ints(c, target, offset, size);
  Bytes(c, data, static_cast<std::size_t>(size));
}
void APIENTRY VertexAttribPointer(GLuint i, GLint size, GLenum type, GLboolean norm, GLsizei stride,
                                  const void* pointer) {
  // With a buffer bound, GL reads this pointer as a byte offset into it, so it is recorded as a
  // number and never followed.
  Ints(Rec("VertexAttribPointer"), i, size, type, norm, stride, reinterpret_cast<std::uintptr_t>(pointer));
}
void APIENTRY EnableVertexAttribArray(GLuint i) { Ints(Rec("EnableVertexAttribArray"), i); }
void APIENTRY DisableVertexAttribArray(GLuint i) { Ints(Rec("DisableVertexAttribArray"), i); }

// --- Draws -------------------------------------------------------------------
void APIENTRY DrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  // The index pointer is likewise recorded as an offset; nullptr is recorded as 0.
  Ints(Rec("DrawElements"), mode, count, type, reinterpret_cast<std::uintptr_t>(indices));
}
void APIENTRY DrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances) {
  Ints(Rec("DrawElementsInstanced"), mode, count, type, reinterpret_cast<std::uintptr_t>(indices), instances);
}
void APIENTRY DrawArrays(GLenum mode, GLint first, GLsizei count) { Ints(Rec("DrawArrays"), mode, first, count); }

// Inside the macro, &member names the function of the same name above. A new GLTable member needs
// both a function and a line here, otherwise its entry stays null and calling it fails.
GLTable RecordingTable() {
  GLTable t;
#define ZOLT_REC(member) t.member = &member
  ZOLT_REC(ClearColor);
  ZOLT_REC(Clear);
  ZOLT_REC(Enable);
  ZOLT_REC(Disable);
  ZOLT_REC(BlendFunc);
  ZOLT_REC(DepthFunc);
  ZOLT_REC(DepthMask);
  ZOLT_REC(LineWidth);
  ZOLT_REC(PixelStorei);
  ZOLT_REC(Viewport);
  ZOLT_REC(GetError);
  ZOLT_REC(GetIntegerv);
  ZOLT_REC(GetString);
  ZOLT_REC(Finish);
  ZOLT_REC(ReadPixels);
  ZOLT_REC(ActiveTexture);
  ZOLT_REC(GenTextures);
  ZOLT_REC(BindTexture);
  ZOLT_REC(DeleteTextures);
  ZOLT_REC(TexParameteri);
  ZOLT_REC(TexImage2D);
  ZOLT_REC(TexSubImage2D);
  ZOLT_REC(GetTexImage);
  ZOLT_REC(GenerateMipmap);
  ZOLT_REC(CreateShader);
  ZOLT_REC(ShaderSource);
  ZOLT_REC(CompileShader);
  ZOLT_REC(GetShaderiv);
  ZOLT_REC(GetShaderInfoLog);
  ZOLT_REC(DeleteShader);
  ZOLT_REC(CreateProgram);
  ZOLT_REC(AttachShader);
  ZOLT_REC(LinkProgram);
  ZOLT_REC(GetProgramiv);
  ZOLT_REC(GetProgramInfoLog);
  ZOLT_REC(ValidateProgram);
  ZOLT_REC(UseProgram);
  ZOLT_REC(DeleteProgram);
  ZOLT_REC(GetUniformLocation);
  ZOLT_REC(Uniform1i);
  ZOLT_REC(Uniform1f);
  ZOLT_REC(Uniform2f);
  ZOLT_REC(Uniform3f);
  ZOLT_REC(Uniform4f);
  ZOLT_REC(UniformMatrix4fv);
  ZOLT_REC(GenVertexArrays);
  ZOLT_REC(BindVertexArray);
  ZOLT_REC(DeleteVertexArrays);
  ZOLT_REC(GenBuffers);
  ZOLT_REC(BindBuffer);
  ZOLT_REC(DeleteBuffers);
  ZOLT_REC(BufferData);
  ZOLT_REC(BufferSubData);
  ZOLT_REC(VertexAttribPointer);
  ZOLT_REC(EnableVertexAttribArray);
  ZOLT_REC(DisableVertexAttribArray);
  ZOLT_REC(DrawElements);
  ZOLT_REC(DrawElementsInstanced);
  ZOLT_REC(DrawArrays);
#undef ZOLT_REC
  return t;
}
}  // namespace

RecordingGL::RecordingGL() : previousActive(g_active) {
  g_active = this;
  previous = InstallGLTable(RecordingTable());
}

RecordingGL::~RecordingGL() {
  InstallGLTable(previous);
  if (g_active == this) g_active = previousActive;
}

RecordingGL* RecordingGL::Active() { return g_active; }

// Stores the call under the program current at that moment, then queues at most one error that was
// armed for this name.
GLCall& RecordingGL::Record(std::string name) {
  GLCall call;
  call.name = std::move(name);
  call.program = currentProgram;
  calls.push_back(std::move(call));
  // The local call has been moved from, so the name is compared, and the reference returned,
  // through the stored record.
  GLCall& recorded = calls.back();
  for (auto it = raiseOn.begin(); it != raiseOn.end(); ++it) {
    if (it->first == recorded.name) {
      errors.push_back(it->second);
      // An armed error fires once. Two errors armed for one name therefore hit two successive
      // calls, in the order they were armed. Erasing invalidates the iterator, so the loop has to
      // stop here.
      raiseOn.erase(it);
      break;
    }
  }
  return recorded;
}

void RecordingGL::RaiseErrorOn(const std::string& callName, GLenum error) { raiseOn.emplace_back(callName, error); }

// A location is the index of its name in locationNames and is not reused between programs. On a
// fresh recorder "model" in program 3 gets 0, in program 4 gets 1, and asking again for program 3
// gives 0. This lets UniformNameAt find the name without knowing the program.
GLint RecordingGL::UniformLocation(GLuint program, const std::string& name) {
  auto key = std::make_pair(program, name);
  auto it = locations.find(key);
  if (it != locations.end()) return it->second;
  GLint location = static_cast<GLint>(locationNames.size());
  locationNames.push_back(name);
  locations.emplace(key, location);
  return location;
}

std::string RecordingGL::UniformNameAt(GLint location) const {
  // The sign is tested before the cast, so -1 gives an empty name instead of a huge index.
  if (location < 0 || static_cast<std::size_t>(location) >= locationNames.size()) return "";
  return locationNames[static_cast<std::size_t>(location)];
}

// The pointers lead into calls, so they stay usable until ClearCalls or the end of the recorder.
std::vector<const GLCall*> RecordingGL::Find(const std::string& name) const {
  std::vector<const GLCall*> found;
  for (const auto& c : calls) {
    if (c.name == name) found.push_back(&c);
  }
  return found;
}

std::size_t RecordingGL::Count(const std::string& name) const { return Find(name).size(); }

// Returns copies, which stay valid after ClearCalls.
std::vector<std::string> RecordingGL::Names() const {
  std::vector<std::string> names;
  names.reserve(calls.size());
  for (const auto& c : calls) names.push_back(c.name);
  return names;
}

std::vector<const GLCall*> RecordingGL::FindUniform(const std::string& uniformName) const {
  std::vector<const GLCall*> found;
  for (const auto& c : calls) {
    // rfind with position 0 only accepts the prefix at the start. That leaves out
    // GetUniformLocation, whose record also carries the uniform's name as text.
    if (c.name.rfind("Uniform", 0) == 0 && c.text == uniformName) found.push_back(&c);
  }
  return found;
}
