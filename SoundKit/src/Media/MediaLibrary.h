// The media files the loaded banks play, each decoded and uploaded once.
#pragma once

#include <map>
#include <string>

#include "Output/Output.h"

namespace SoundKit::Media {

class MediaLibrary {
 public:
  // Finds, decodes and uploads a file named relative to the bank folder.
  // False with a reason when it is missing or cannot be decoded.
  bool Load(const std::string& relative, Output::Sink& sink, std::string& error);
  // The output's handle for a loaded file; 0 when unknown (or silent).
  Output::MediaHandle Handle(const std::string& relative) const;
  // Only when no voice plays any of them.
  void Clear(Output::Sink* sink);

 private:
  std::map<std::string, Output::MediaHandle> loaded;
};

}  // namespace SoundKit::Media
