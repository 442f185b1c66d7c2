// Where a trimmed sprite sits on its character's canvas. The fighters'
// sprites are stored cut to the box around their visible pixels; a PNG text
// chunk with the keyword "Canvas" says how large the whole canvas is and
// where the box lies on it, so the sprite is shown exactly where the whole
// canvas would have put it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Assets::Textures {

// The text chunk's keyword, and its text: "<canvas width>x<canvas height>
// +<x>+<y>", x and y being the picture's top-left corner on the canvas in
// pixels, rows counted from the top as the file stores them
// ("492x458+103+27").
inline constexpr const char* CanvasKeyword = "Canvas";

struct CanvasPlacement {
  int canvasWidth = 0;
  int canvasHeight = 0;
  int x = 0;
  int y = 0;
};

// The text of a "Canvas" chunk for a placement, as ArtGen writes it.
std::string CanvasText(const CanvasPlacement& placement);

// Reads a "Canvas" text for a picture of width x height. Empty, with `why`
// set, when the text is malformed or the picture does not lie inside the
// canvas it names.
std::optional<CanvasPlacement> ParseCanvasText(const std::string& text, int width, int height, std::string& why);

// Looks for a "Canvas" text chunk among the chunks ahead of the pixel data
// of a whole PNG file in memory. Nothing when there is none; when there is
// a broken one, nothing and `why` says what is wrong with it.
std::optional<CanvasPlacement> ReadCanvasPlacement(const unsigned char* bytes, std::size_t size, int width, int height,
                                                   std::string& why);

// The same for the PNG file at `path`; reads only the chunks ahead of the
// pixel data. Touches no shared state, so any thread may ask.
std::optional<CanvasPlacement> ReadCanvasPlacement(const std::string& path, int width, int height, std::string& why);

}  // namespace Assets::Textures
