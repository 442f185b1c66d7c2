// Scroller: a button that holds a list of options; a press starts or ends
// scrolling, and while scrolling the player's left and right step through
// the options.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ZOLTengine/UI/Widgets/Button.h"

namespace ECS::Render::Text {
class TextRenderer;
}

namespace UI {

class Scroller : public Button {
 public:
  // Notes the first scroller; the reader runs Init once the options are in.
  static void OnAddedToEntity(ECS::ZOLTEntity& entity, const std::shared_ptr<Scroller>& scroller);

  // Takes the owner's transform, render model and text; without a text the
  // option pictures go on a new object made from `optionObjectName`. A
  // missing transform or model is a halting error and the scroller stays
  // unset (false).
  bool Init(const std::string& scrollerName);
  void FinishSetup();
  // Shows option `index` (kept within the options) and sends the scroll event.
  void SetOption(int index);
  // Ends scrolling and reports the option chosen (an overlay closing).
  void Deselect(int player);

  void OnPress(PlayerHandle player);
  void OnScroll(const UI::SelectionPayload& request);
  std::string GetName() override { return "Scroller"; }

  Event releaseEvent{"UNDEFINED", 0};
  Event scrollEvent{"NULLEVENT", 0};
  std::vector<std::string> options;
  std::vector<std::shared_ptr<Assets::Textures::Texture>> optionTextures;
  std::string optionObjectName;
  std::shared_ptr<ECS::ZOLTEntity> optionObject;
  std::shared_ptr<Assets::Textures::Texture> scrollingTexture;
  bool wrapAround = true;
  std::shared_ptr<ECS::Render::Text::TextRenderer> optionText;
  std::shared_ptr<ECS::Render::RenderModels::RenderModel> optionModel;
  int currentOption = 0;
  int optionCount = 0;
  bool scrolling = false;

 private:
  // The scroll and release events carry the option now shown.
  void SendOption(const Event& event) const;
  void ShowCurrentOption();
  void SetTextColour(float level);
};

ECS::ComponentManager<Scroller>& GetScrollerManager();

}  // namespace UI
