// Shared fixture of the widget tests.
#include "WidgetTestSupport.h"

#include "Support/WorldReset.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/UIManager.h"

void WidgetTest::SetUp() {
  RecordedRenderTest::SetUp();
  NewScene();
}

// The recorded payloads stay as they are, so a test that starts several scenes clears them itself.
void WidgetTest::NewScene() {
  ResetRenderScene();
  UIManager::Get().sharedMode = false;
}

std::shared_ptr<Assets::Textures::Texture> WidgetTest::MakeTexture(const std::string& name) {
  auto texture = std::make_shared<Assets::Textures::Texture>();
  // The counter lives for the whole run, so ids go 5001, 5002 and on, and textures made here do
  // not share one.
  static GLuint next = 5000;
  texture->id = ++next;
  texture->name = name;
  texture->width = texture->height = 512;
  return texture;
}

// Both parts are in place before a widget is added, as a scroller's Init fails without either.
std::shared_ptr<ECS::ZOLTEntity> WidgetTest::MakeMenuObject(const std::string& name) {
  auto entity = MakeEntity(name);
  entity->AddComponent<ECS::Transforms::Transform2D>();
  auto model = entity->AddComponent<ECS::Render::RenderModels::RenderModel>();
  model->mesh = Assets::Models::LoadModel("QuadTest");
  model->SetTexture(plain);
  return entity;
}

std::shared_ptr<Assets::Textures::Texture> WidgetTest::Shown(const std::shared_ptr<ECS::ZOLTEntity>& entity) const {
  return entity->GetComponent<ECS::Render::RenderModels::RenderModel>()->texture;
}

void WidgetTest::Record(const std::string& eventName) {
  payloads[eventName];
  // The listener writes into this fixture, so it may run only while the fixture lives.
  EventSender::Get().AddListener(
      eventName, [this, eventName](const Event& e) { payloads[eventName].push_back(e.payload); }, true);
}

// A name never given to Record also counts 0, so a test that expects 0 must record the event
// first.
int WidgetTest::Sent(const std::string& eventName) const {
  const auto found = payloads.find(eventName);
  return found == payloads.end() ? 0 : static_cast<int>(found->second.size());
}

int WidgetTest::SoundsPosted(const std::string& err, std::uint32_t id) const {
  // The id is searched for as a signed number, so 0xFFFFFFFF is looked for as -1.
  const std::string needle = "event with ID: " + std::to_string(static_cast<std::int32_t>(id));
  int n = 0;
  for (std::size_t at = err.find(needle); at != std::string::npos; at = err.find(needle, at + 1)) ++n;
  return n;
}
