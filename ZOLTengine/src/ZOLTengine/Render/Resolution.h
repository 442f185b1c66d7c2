// The window size the settings ask for, read and checked in one place.
#pragma once

struct Resolution {
  int width = 1280;
  int height = 720;
};

// The widest and tallest window the game opens. The X protocol carries sizes
// in 16 bits, so a larger one ends the game with an X error at start-up, and
// long before that the window's buffers take gigabytes.
inline constexpr int MaxWindowSide = 16384;

// "Resolution Width" and "Resolution Height". A missing or non-numeric value
// is reported by the settings reader; a size no window can have (0 or less,
// which would give the camera an infinite or flipped projection, or above
// MaxWindowSide) is reported here. Either way that side takes the fallback
// of 1280 × 720.
Resolution ReadResolution();

// The size read at the first call, kept for the rest of the run (the world
// reset forgets it): the camera and everything else that works at the size
// the program started with.
const Resolution& StartupResolution();
