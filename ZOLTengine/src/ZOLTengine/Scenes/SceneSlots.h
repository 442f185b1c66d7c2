// What scene files and overlay menus ask of the areas around them: the UI
// manager (modes, menus, selection, the selection lock), the menu
// listeners, the scene manager's pause and the game flow's training flag. Each is answered by the area that owns it;
// while one is empty an overlay still opens and closes, its menus stay as they were.
#pragma once

#include <memory>
#include <string>

#include "ZOLTengine/Core/Slot.h"

namespace UI {
class Button;
}

namespace Scenes {

struct AdditiveScene;

// The UI manager's modes that an overlay saves when it opens.
struct UiMode {
  bool sharedMode = true;
  bool horizontalLayout[2] = {false, false};
};

struct SceneSlots {
  using Need = Join::Need;
  template <typename Signature>
  using Slot = Join::Slot<Signature>;
  // A menu button (a scroller is one too).
  using ButtonRef = std::shared_ptr<UI::Button>;

  // The UI manager. `who`: 0 first player, 1 second, 2 both.
  struct Ui {
    Slot<UiMode()> mode{"sceneUi", "mode", Need::Shipped, [] { return UiMode{}; }};
    Slot<void(bool sharedMode)> setSharedMode{"sceneUi", "setSharedMode", Need::Shipped};
    Slot<void(int who, bool horizontal)> setHorizontalLayout{"sceneUi", "setHorizontalLayout", Need::Shipped};
    // The button in the first player's selection slot (empty: none).
    Slot<ButtonRef()> selectedButton{"sceneUi", "selectedButton", Need::Shipped};
    // Selects without disabling the others.
    Slot<void(const ButtonRef& button, int who)> selectButton{"sceneUi", "selectButton", Need::Shipped};
    Slot<void(const std::string& menu, int who)> setActiveMenu{"sceneUi", "setActiveMenu", Need::Shipped};
    // Marks a menu inactive; a name the manager does not hold is skipped.
    Slot<void(const std::string& menu)> deactivateMenu{"sceneUi", "deactivateMenu", Need::Shipped};
    // Gives back the selection lock a scrolling scroller took.
    Slot<void()> releaseSelectionLock{"sceneUi", "releaseSelectionLock", Need::Shipped};
  } ui;

  // The menu listeners of an overlay, added when it loads.
  Slot<void(AdditiveScene& overlay)> subscribeMenuEvents{"scenes", "subscribeMenuEvents", Need::Shipped};
  // The scene manager's pause (the pause and training menus hold the game).
  Slot<void(bool paused)> setPaused{"scenes", "setPaused", Need::Shipped};
  // The game flow: a training fight is being set up or played.
  Slot<bool()> trainingMode{"scenes", "trainingMode", Need::Shipped};
};

SceneSlots& GetSceneSlots();

}  // namespace Scenes
