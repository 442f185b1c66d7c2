// The window size the settings ask for, read and checked in one place.
#pragma once

struct Resolution {
  int width = 1280;
  int height = 720;
};

// "Resolution Width" and "Resolution Height". A missing or non-numeric value
// is reported by the settings reader; a size no window can have (0 or less,
// which would give the camera an infinite or flipped projection) is reported
// here. Either way that side takes the fallback of 1280 × 720.
Resolution ReadResolution();

// The size read at the first call, kept for the rest of the run: the camera
// and everything else that works at the size the program started with.
const Resolution& StartupResolution();
