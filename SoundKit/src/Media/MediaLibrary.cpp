// Loading media through the kit's file lookup.
#include "Media/MediaLibrary.h"

#include "Kit.h"

namespace SoundKit::Media {

// Maps each media name to the handle the sink gave for its decoded samples, so a file shared by
// several events is uploaded once. A name is recorded only after lookup, decoding and upload
// succeed, so a failed file is tried again on the next Load.
bool MediaLibrary::Load(const std::string& relative, Output::Sink& sink, std::string& error) {
  if (loaded.count(relative)) return true;
  const std::string path = Internal::ResolveFile(relative);
  if (path.empty()) {
    error = "media file \"" + relative + "\" is not found";
    return false;
  }
  Pcm pcm;
  std::string why;
  if (!DecodeFile(path, pcm, why)) {
    error = "media file \"" + relative + "\" cannot be decoded (" + why + ")";
    return false;
  }
  const Output::MediaHandle handle = sink.Upload(pcm);
  // Handle 0 is an error only for a sink that sounds; a silent one stores it to mark the file as
  // loaded.
  if (handle == 0 && !sink.Silent()) {
    error = "media file \"" + relative + "\" cannot be handed to the output";
    return false;
  }
  loaded[relative] = handle;
  return true;
}

Output::MediaHandle MediaLibrary::Handle(const std::string& relative) const {
  auto it = loaded.find(relative);
  return it == loaded.end() ? 0 : it->second;
}

void MediaLibrary::Clear(Output::Sink* sink) {
  if (sink)
    for (auto& [name, handle] : loaded)
      if (handle) sink->Release(handle);
  loaded.clear();
}

}  // namespace SoundKit::Media
