// The shipped gamepad database: every line in a form GLFW takes on Linux,
// and the common pads present.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Support/TempHome.h"
#include "ZOLTengine/Input/PlayerInput.h"

namespace {
// A trailing separator adds no empty last part, because getline finds nothing left to read:
// "a:b0,b:b1," gives two parts, while "x,,y" gives three with an empty one in the middle. An empty
// line gives no parts at all.
std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(line);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// A set keeps whole "name:source" texts, so an exact repeat inside one line collapses here, while
// "a:b0" and "a:b1" both stay and can be told apart later.
struct Mapping {
  std::string guid, name;
  std::set<std::string> elements;
};

std::vector<Mapping> ReadMappings(const std::string& text) {
  std::vector<Mapping> mappings;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    auto fields = Split(line, ',');
    Mapping m;
    // The size checks let a line with too few fields through with an empty guid or name, so the
    // test reports it instead of reading past the end.
    if (fields.size() > 0) m.guid = fields[0];
    if (fields.size() > 1) m.name = fields[1];
    for (std::size_t i = 2; i < fields.size(); ++i) m.elements.insert(fields[i]);
    mappings.push_back(m);
  }
  return mappings;
}

// The GUID GLFW builds on Linux for bus/vendor/product, any version.
std::string GuidPrefix(int bus, int vendor, int product) {
  char text[64];
  // Each number goes in low byte first. Bus 3, vendor 0x045e and product 0x028e give
  // "030000005e0400008e020000", 24 of the 32 digits; the version digits that follow are left out.
  std::snprintf(text, sizeof text, "%02x%02x0000%02x%02x0000%02x%02x0000", bus & 0xff, bus >> 8, vendor & 0xff,
                vendor >> 8, product & 0xff, product >> 8);
  return text;
}
}  // namespace

TEST(GamepadDatabaseFile, EveryLineIsALinuxMappingGlfwCanParse) {
  const std::string text = ReadFileText(GamepadMappingsPath);
  ASSERT_FALSE(text.empty());
  // A comment that began with a hex digit would be read as a mapping.
  std::stringstream in(text);
  // This walks the raw text, comments included, because ReadMappings drops those lines. getline
  // removes only the newline, so a carriage return would still be in the line.
  for (std::string line; std::getline(in, line);) {
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_LT(line.size(), 1024u) << "GLFW skips longer lines";
  }

  const std::set<std::string> elementNames = {
      "a",         "b",          "x",     "y",       "back",   "start",  "guide",       "leftshoulder", "rightshoulder",
      "leftstick", "rightstick", "dpup",  "dpright", "dpdown", "dpleft", "lefttrigger", "righttrigger", "leftx",
      "lefty",     "rightx",     "righty"};
  // The whole source must match, so "h0.4" passes but "h0.3" and a signed axis such as "+a2" do
  // not.
  const std::regex source(R"(b\d+|a\d+|h\d\.(1|2|4|8))");
  std::set<std::string> guids;
  const auto mappings = ReadMappings(text);
  ASSERT_GE(mappings.size(), 10u);
  for (const Mapping& m : mappings) {
    EXPECT_TRUE(std::regex_match(m.guid, std::regex("[0-9a-f]{32}"))) << m.guid;
    EXPECT_TRUE(guids.insert(m.guid).second) << "duplicate " << m.guid;
    EXPECT_FALSE(m.name.empty());
    EXPECT_LT(m.name.size(), 128u) << m.name;
    EXPECT_EQ(m.elements.count("platform:Linux"), 1u) << m.name;
    // Filled by name alone, so the second of "a:b0" and "a:b1" fails to insert. Known names, no
    // repeats and the same count as elementNames together mean that each name is there exactly
    // once.
    std::set<std::string> seen;
    for (const std::string& element : m.elements) {
      if (element == "platform:Linux") continue;
      const auto colon = element.find(':');
      ASSERT_NE(colon, std::string::npos) << element;
      const std::string name = element.substr(0, colon);
      EXPECT_TRUE(elementNames.count(name)) << m.name << ": " << element;
      EXPECT_TRUE(std::regex_match(element.substr(colon + 1), source)) << m.name << ": " << element;
      EXPECT_TRUE(seen.insert(name).second) << m.name << ": " << name << " twice";
    }
    // Every button and direction the game binds is mapped.
    EXPECT_EQ(seen.size(), elementNames.size()) << m.name;
  }
}

TEST(GamepadDatabaseFile, CoversTheCommonXboxAndPlayStationPads) {
  const auto mappings = ReadMappings(ReadFileText(GamepadMappingsPath));
  struct Pad {
    const char* what;
    int bus, vendor, product;
  } pads[] = {
      {"Xbox 360 wired", 3, 0x045e, 0x028e},
      {"Xbox 360 wireless receiver", 3, 0x045e, 0x0719},
      {"Xbox One S over USB", 3, 0x045e, 0x02ea},
      {"Xbox Series over USB", 3, 0x045e, 0x0b12},
      {"Xbox One S over Bluetooth", 5, 0x045e, 0x02fd},
      {"Xbox Series over Bluetooth", 5, 0x045e, 0x0b13},
      {"generic XInput (Logitech F310)", 3, 0x046d, 0xc21d},
      {"DualShock 4 over USB", 3, 0x054c, 0x05c4},
      {"DualShock 4 over Bluetooth", 5, 0x054c, 0x05c4},
      {"DualShock 4 second model", 3, 0x054c, 0x09cc},
      {"DualSense over USB", 3, 0x054c, 0x0ce6},
      {"DualSense over Bluetooth", 5, 0x054c, 0x0ce6},
  };
  for (const auto& pad : pads) {
    const std::string prefix = GuidPrefix(pad.bus, pad.vendor, pad.product);
    bool found = false;
    // rfind with position 0 can match only at the start, so this asks whether the GUID begins with
    // the prefix, whatever its version.
    for (const Mapping& m : mappings) found = found || m.guid.rfind(prefix, 0) == 0;
    EXPECT_TRUE(found) << pad.what;
  }
}
