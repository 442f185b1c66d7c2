// Wavefront OBJ parsing for the game's quads.
#include "ZOLTengine/Assets/Models/ObjReader.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace Assets::Models {

namespace {
// Reads a leading integer of `text` from `pos`; false when there is none.
bool ReadInteger(const std::string& text, std::size_t& pos, long& value) {
  const char* begin = text.c_str() + pos;
  char* end = nullptr;
  errno = 0;
  value = std::strtol(begin, &end, 10);
  if (end == begin || errno == ERANGE) return false;
  pos += static_cast<std::size_t>(end - begin);
  return true;
}

struct FaceToken {
  bool hasPosition = false;
  bool hasUv = false;
  long position = 0;
  long uv = 0;
};

FaceToken ParseFaceToken(const std::string& token) {
  FaceToken result;
  std::size_t pos = 0;
  result.hasPosition = ReadInteger(token, pos, result.position);
  if (result.hasPosition && pos < token.size() && token[pos] == '/') {
    ++pos;
    result.hasUv = ReadInteger(token, pos, result.uv);
  }
  return result;
}

void ReportSkipped(const std::string& sourceName, int lineNumber, const std::string& line, const char* why) {
  std::cout << "OBJ \"" << sourceName << "\" line " << lineNumber << ": face \"" << line << "\" " << why
            << "; skipped.\n";
}
}  // namespace

ObjMesh ReadObj(std::istream& in, const std::string& sourceName) {
  ObjMesh mesh;
  std::vector<glm::vec3> uvs;
  std::vector<glm::vec3> normals;  // read for completeness; meshes carry no normals
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "v") {
      glm::vec3 p{0.0f};
      words >> p.x >> p.y >> p.z;
      Vertex v;
      v.position = p;
      mesh.vertices.push_back(v);
    } else if (kind == "vt") {
      glm::vec3 t{0.0f};
      words >> t.x >> t.y >> t.z;
      uvs.push_back(t);
    } else if (kind == "vn") {
      glm::vec3 n{0.0f};
      words >> n.x >> n.y >> n.z;
      normals.push_back(n);
    } else if (kind == "f") {
      // Every "f" is dropped wherever it stands, so the line's own keyword
      // never becomes a token and the corners are the first tokens left.
      std::vector<std::string> tokens;
      std::string token;
      for (char ch : line) {
        if (ch == ' ' || ch == '\t') {
          if (!token.empty()) tokens.push_back(token);
          token.clear();
        } else if (ch != 'f') {
          token += ch;
        }
      }
      if (!token.empty()) tokens.push_back(token);

      // A face is taken whole or not at all, so one bad entry cannot shift
      // every later triangle of the index list.
      if (tokens.size() < 3) {
        ReportSkipped(sourceName, lineNumber, line, "has fewer than three corners");
        ++mesh.skippedFaces;
        continue;
      }
      FaceToken corners[3];
      bool valid = true;
      const long vertexCount = static_cast<long>(mesh.vertices.size());
      const long uvCount = static_cast<long>(uvs.size());
      for (std::size_t i = 0; i < 3 && valid; ++i) {
        corners[i] = ParseFaceToken(tokens[i]);
        if (!corners[i].hasPosition || corners[i].position < 1 || corners[i].position > vertexCount) {
          ReportSkipped(sourceName, lineNumber, line, "names a vertex the file does not have");
          valid = false;
        } else if (corners[i].hasUv && (corners[i].uv < 1 || corners[i].uv > uvCount)) {
          ReportSkipped(sourceName, lineNumber, line, "names a texture coordinate the file does not have");
          valid = false;
        }
      }
      if (!valid) {
        ++mesh.skippedFaces;
        continue;
      }
      for (const FaceToken& corner : corners) {
        const auto index = static_cast<std::size_t>(corner.position - 1);
        if (corner.hasUv) {
          const glm::vec3& t = uvs[static_cast<std::size_t>(corner.uv - 1)];
          mesh.vertices[index].uv = {t.x, t.y};
        }
        mesh.indices.push_back(static_cast<std::uint32_t>(index));
      }
    }
  }
  return mesh;
}

}  // namespace Assets::Models
