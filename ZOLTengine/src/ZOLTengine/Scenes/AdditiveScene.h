// Overlay menu scenes (additive scenes): lists of objects laid over the
// current scene and opened and closed as a whole, with the UI modes and
// menus each one sets while it is open.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ECS {
class ZOLTEntity;
}

namespace Scenes {

// The overlays' folder, relative to the working directory.
inline constexpr const char* AdditiveScenesFolder = "Assets/Scenes/AdditiveScenes";

// Sounds of the pause and training menus.
inline constexpr std::uint32_t PauseMenuOpenSound = 2236734574u;
inline constexpr std::uint32_t PauseMenuCloseSound = 1357484874u;

struct AdditiveScene {
  std::string name;
  int priority = 0;
  bool open = false;
  bool savedSharedMode = true;
  bool savedHorizontalLayout[2] = {false, false};
  bool globalMenu = true;
  bool horizontalLayout = false;
  bool hardCoded = false;
  int openedFor = 2;                                       // 0 first player, 1 second, 2 both
  std::vector<std::shared_ptr<ECS::ZOLTEntity>> entities;  // empty: not loaded

  // "Assets/Scenes/AdditiveScenes/<name>.json".
  std::string FilePath() const;
  // (Re)loads the objects, inactive, and adds the overlay's menu listeners.
  void Load();
  // Opens the overlay, or closes it when it is open. At most one unforced
  // opening or closing over all overlays per frame.
  void Open(int player, bool force);
  // Closes an open overlay; a closed one stays as it is.
  void Close();
  void SubscribeMenuEvents();
};

// The menu an overlay makes active when it opens, and the object whose
// first button it then selects; empty for overlays without rules of their own.
struct OverlayMenu {
  const char* menu;
  const char* firstButtonObject;
};
OverlayMenu MenuOfOverlay(const std::string& overlayName);

// Adds the menu listeners of an overlay (its buttons' events: resume, the
// confirmations, the side choice), when it loads (OverlayListeners.cpp).
void SubscribeOverlayListeners(AdditiveScene& overlay);

}  // namespace Scenes

namespace SceneManager {

using OverlayMap = std::map<std::string, Scenes::AdditiveScene>;

// One record per entry of the overlays' folder (not read yet); a missing
// folder gives none.
void LoadAdditiveScenes();
void OpenAdditiveScene(const std::string& name, int player, bool force);
void CloseAdditiveScene(const std::string& name);
bool IsAdditiveSceneOpen(const std::string& name);
OverlayMap& GetAdditiveScenes();

// The scene unload's part: every overlay unloaded and closed, the saved
// selection dropped (the scene manager unpauses).
void ResetAdditiveScenesForUnload();
// Tests only: no overlays, the frame guard and saved selection at start.
void ResetAdditiveScenesForTests();

}  // namespace SceneManager
