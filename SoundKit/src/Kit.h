// State shared by the kit's start-up steps, its file device and its engine.
#pragma once

#include <string>

#include "SoundKit/SoundKit.h"

namespace SoundKit::Internal {

struct KitState {
  bool memory = false;
  bool stream = false;
  bool music = false;
  // The file device that banks and media are read through; set by its Init.
  const FileDevice* device = nullptr;
  std::string basePath;
  std::string language;
};

KitState& Kit();

// The path of a bank or media file: the base path first, then its language
// folder. Empty when neither holds the file (or no device is open).
std::string ResolveFile(const std::string& relative);

// Engine internals the start-up steps need.
bool EngineStarted();

}  // namespace SoundKit::Internal
