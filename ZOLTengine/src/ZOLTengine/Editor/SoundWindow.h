// The sound window: one button per sound event of the bank header.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace Editor {

// The event names of the header's "namespace EVENTS" section, in file order.
std::vector<std::string> ReadSoundEventNames(std::istream& header);
void DrawWwiseWindow(bool& open);

}  // namespace Editor
