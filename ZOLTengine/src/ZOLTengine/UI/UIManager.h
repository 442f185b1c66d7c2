// The UI manager: the players' menu input turned into menu events, each
// player's selection and active menu, and the widgets' per-tick work.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/UI/MenuTypes.h"

namespace ECS {
class ZOLTEntity;
}
namespace UI {
class Button;
class ScreenSpace;
}  // namespace UI

class UIManager {
 public:
  struct Menu {
    std::string name;
    std::vector<std::shared_ptr<UI::Button>> buttons;
    bool active = false;
  };
  struct SelectionSlot {
    int index = -1;
    std::shared_ptr<UI::Button> button;
  };

  static UIManager& Get();

  void SubscribeEvents();
  void Update();
  void OnSelectionChange(const UI::SelectionPayload& request);
  void OnGoBack(PlayerHandle player);
  void ToggleSelectionLock();
  void SelectButton(const std::shared_ptr<UI::Button>& button, bool disableOthers, int who);
  void SetActiveMenu(const std::string& name, int who);
  void DeactivateMenu(const std::string& name);
  void SetHorizontalLayout(int who, bool flag);
  void AddToMenu(const std::shared_ptr<UI::Button>& button, const std::string& name);
  // The first button or scroller a scene makes fills the first player's
  // selection slot, unselected, so the slot holds a widget of this scene
  // before the scene's first selection is made.
  void OfferFirstWidget(const std::shared_ptr<UI::Button>& widget);
  bool IsMenuActive(const std::string& name) const;
  // `player` 1 or 2; the press found is consumed.
  bool IsInputPressed(int player, int bit, int horizontalBit);
  void Reset();
  void UpdateScreenSpace();
  void SetSideIcon(int player, bool selectingFlag);
  void UpdateSelectionIcons();
  // The screen-space HUD switch, applied every tick from `uiVisible`.
  void HideHud();
  void ShowHud();

  // Tests only: the start-up state.
  void ResetForTests();

  SelectionSlot slots[2];
  bool sharedMode = true;
  bool horizontalLayout[2] = {false, false};
  bool selectionLocked = false;
  std::map<std::string, std::shared_ptr<Menu>> menus;
  std::shared_ptr<Menu> activeMenu[2];
  bool uiVisible = true;
  std::shared_ptr<ECS::ZOLTEntity> selectionIcons[2];
  bool selecting[2] = {false, false};

  // The world reset puts these back even when the manager was never reached.
  static inline RegisteredStatic<bool> goBackBlocked{"UI manager go-back block", false};
  static inline RegisteredStatic<bool> pauseHeld{"UI manager pause hold", false};
  // Kept for the program: a scene change does not bring a hidden HUD back.
  static inline RegisteredStatic<bool> hudShown{"UI manager HUD switch", true};
  // The links HideHud switched off; a link whose component has gone since
  // (a scene change empties the list) is skipped when the HUD comes back.
  static inline RegisteredStatic<std::vector<std::weak_ptr<UI::ScreenSpace>>> hiddenScreenSpaces{
      "UI manager hidden HUD", {}};

 private:
  UIManager() = default;
  bool Pressed(int player, std::uint32_t action);
  bool Released(int player, std::uint32_t action);
  // The pause key's chain; false when the tick's remaining UI work is skipped.
  bool PauseChain();
  void WalkWidgets();
  void SwitchHowToPlayPage();
  bool InActiveMenu(int player, const UI::Button* button) const;
};

// The volume of an option of the settings' audio scroller, and back.
int VolumeForLevel(int level);
int LevelForVolume(int volume);
