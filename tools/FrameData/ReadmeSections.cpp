/*
 * Cuts out or replaces the text between two markers, taking the first occurrence of each.
 * ReplaceSection puts back the same spacing that SectionOf strips, so content without an end
 * marker reads back unchanged.
 */
#include "ReadmeSections.h"

#include <fstream>
#include <sstream>

namespace FrameData {

std::optional<std::string> SectionOf(const std::string& text, const std::string& begin, const std::string& end) {
  const auto from = text.find(begin);
  const auto to = text.find(end);
  const auto content = from == std::string::npos ? from : from + begin.size() + 2;  // the line break and a blank line
  if (from == std::string::npos || to == std::string::npos || to < content) return std::nullopt;
  // With markers B and E, the text "B\n\nx\nE" has content at 3 and the end marker at 5, so the
  // length is 1 and "x" comes back.
  return text.substr(content, to - content - 1);
}

std::optional<std::string> ReplaceSection(const std::string& text, const std::string& begin, const std::string& end,
                                          const std::string& content) {
  const auto from = text.find(begin);
  const auto to = text.find(end);
  if (from == std::string::npos || to == std::string::npos || to < from) return std::nullopt;
  return text.substr(0, from) + begin + "\n\n" + content + "\n" + text.substr(to);
}

std::optional<std::string> CommittedSection(const std::string& begin, const std::string& end) {
  std::ifstream in(ReadmePath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) return std::nullopt;
  return SectionOf(text.str(), begin, end);
}

}  // namespace FrameData
