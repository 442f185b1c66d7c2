// The start-up steps before and after the engine (memory, stream manager,
// file device, music) and the file lookup they set up.
#include <filesystem>
#include <system_error>

#include "Kit.h"

namespace SoundKit {
namespace Internal {

KitState& Kit() {
  // Never destroyed: the game's file device may be closed from its own
  // static destructor after ours would have run.
  static KitState* state = new KitState();
  return *state;
}

std::string ResolveFile(const std::string& relative) {
  const KitState& kit = Kit();
  if (!kit.device || relative.empty()) return {};
  std::error_code ec;
  std::string direct = kit.basePath + relative;
  if (std::filesystem::is_regular_file(direct, ec)) return direct;
  if (!kit.language.empty()) {
    std::string localised = kit.basePath + kit.language + "/" + relative;
    if (std::filesystem::is_regular_file(localised, ec)) return localised;
  }
  return {};
}

}  // namespace Internal

using Internal::Kit;

// The kit allocates from the ordinary heap; the step only has to be taken
// first. Starting it twice is harmless, so a program may start up again.
void Memory::GetDefaultSettings(Settings&) {}
Result Memory::Init(const Settings&) {
  Kit().memory = true;
  return Result::Success;
}
bool Memory::IsInitialized() { return Kit().memory; }

class Stream::Manager {};

void Stream::GetDefaultSettings(Settings&) {}
Stream::Manager* Stream::Create(const Settings&) {
  static Manager manager;
  if (!Kit().memory) return nullptr;
  Kit().stream = true;
  return &manager;
}
void Stream::GetDefaultDeviceSettings(DeviceSettings&) {}
Result Stream::SetCurrentLanguage(const std::string& language) {
  if (!Kit().stream) return Result::NotInitialized;
  if (language.empty() || language.find('/') != std::string::npos) return Result::InvalidParameter;
  Kit().language = language;
  return Result::Success;
}
void Stream::Destroy() {
  Kit().stream = false;
  Kit().language.clear();
}

Result FileDevice::Init(const Stream::DeviceSettings&) {
  if (!Kit().stream) return Result::NotInitialized;
  // One device serves the kit; a second one would hide the first's base path.
  if (Kit().device && Kit().device != this) return Result::Fail;
  Kit().device = this;
  initialized = true;
  return Result::Success;
}

Result FileDevice::SetBasePath(const std::string& path) {
  if (!initialized) return Result::NotInitialized;
  std::string base = path;
  if (!base.empty() && base.back() != '/') base += '/';
  Kit().basePath = base;
  return Result::Success;
}

void FileDevice::Term() {
  if (Kit().device == this) {
    Kit().device = nullptr;
    Kit().basePath.clear();
  }
  initialized = false;
}

void Music::GetDefaultSettings(Settings&) {}
Result Music::Init(const Settings&) {
  if (!Internal::EngineStarted()) return Result::NotInitialized;
  Kit().music = true;
  return Result::Success;
}

}  // namespace SoundKit
