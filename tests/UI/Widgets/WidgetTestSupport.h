// Shared fixture of the widget tests: menu objects with a transform and a
// textured quad, recorded events, and the UI manager with one selection per
// player.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Support/RenderTestSupport.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Events/Event.h"

class WidgetTest : public RecordedRenderTest {
 protected:
  void SetUp() override;
  // An empty scene; the UI manager keeps a selection per player.
  void NewScene();

  static std::shared_ptr<Assets::Textures::Texture> MakeTexture(const std::string& name);
  // An object with a transform and a render model showing texture "Plain".
  std::shared_ptr<ECS::ZOLTEntity> MakeMenuObject(const std::string& name);
  std::shared_ptr<Assets::Textures::Texture> Shown(const std::shared_ptr<ECS::ZOLTEntity>& entity) const;

  // Counts the sends of `eventName` and keeps their payloads.
  void Record(const std::string& eventName);
  int Sent(const std::string& eventName) const;
  template <typename T>
  T LastPayload(const std::string& eventName) const {
    return std::any_cast<T>(payloads.at(eventName).back());
  }

  // Sound posts, seen as the failed plays the stopped sound engine reports.
  int SoundsPosted(const std::string& err, std::uint32_t id) const;

  std::map<std::string, std::vector<std::any>> payloads;
  std::shared_ptr<Assets::Textures::Texture> plain = MakeTexture("Plain");
  std::shared_ptr<Assets::Textures::Texture> selected = MakeTexture("Selected");
  std::shared_ptr<Assets::Textures::Texture> disabled = MakeTexture("Disabled");
};
