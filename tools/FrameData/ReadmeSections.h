// The generated sections of the fighter data's README: the frame-data table
// and the balance figures, each between its own two marker lines.
#pragma once

#include <optional>
#include <string>

namespace FrameData {

inline constexpr const char* ReadmePath = "Assets/FighterData/README.md";

// What stands between the `begin` line and the `end` line (after the blank
// line that follows `begin`, without the line break before `end`); none
// when the text has no such section.
std::optional<std::string> SectionOf(const std::string& text, const std::string& begin, const std::string& end);

// The text with that section's content replaced; none without the section.
std::optional<std::string> ReplaceSection(const std::string& text, const std::string& begin, const std::string& end,
                                          const std::string& content);

// The committed section of the README (run from the repository root).
std::optional<std::string> CommittedSection(const std::string& begin, const std::string& end);

}  // namespace FrameData
