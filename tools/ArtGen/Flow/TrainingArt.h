// The training overlays' own pictures: the dummy's block option labels (with
// the greyed look they take when disabled) and the frame-data panel.
#pragma once

namespace ArtGen::Flow {

// Needs the font opened and the output root set (Text.h, Canvas.h).
void GenerateTrainingArt();

}  // namespace ArtGen::Flow
