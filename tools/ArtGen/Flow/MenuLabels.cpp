// Example menu labels, each in a plain and a selected picture.
#include "FlowParts.h"
#include "Labels.h"

namespace ArtGen::Flow {

void GenerateLabels() {
  const char* words[5][2] = {{"Labels/Fight", "FIGHT"},
                             {"Labels/Training", "TRAINING"},
                             {"Labels/Settings", "SETTINGS"},
                             {"Labels/Credits", "CREDITS"},
                             {"Labels/Quit", "QUIT"}};
  for (const auto& w : words) SaveLabelPair(w[0], w[1]);
}

}  // namespace ArtGen::Flow
