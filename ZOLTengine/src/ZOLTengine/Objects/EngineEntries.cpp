// Readers of the menu widgets, transitions and particle emitters.
#include "ZOLTengine/Objects/EngineEntries.h"

#include <iostream>
#include <optional>

#include <glm/vec2.hpp>

#include "SoundKit/SoundKit.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Objects/EntryFields.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Transitions/Transition.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Button.h"
#include "ZOLTengine/UI/Widgets/Scroller.h"
#include "ZOLTengine/UI/Widgets/Spinner.h"

namespace Objects {
namespace {

// The press event: "Event Name" when present, else "Press Event", carrying
// "Event Data" when there is some.
std::optional<Event> PressEvent(EntryFields& fields) {
  // Presence alone decides: an "Event Name" of the wrong kind is reported under that key, and
  // "Press Event" is not tried in its place.
  const char* key = fields.Entry().contains("Event Name") ? "Event Name" : "Press Event";
  const auto name = fields.String(key);
  // The failed read has already marked the entry incomplete, so the widget readers stop at their
  // Complete() check and never dereference the empty result.
  if (!name) return std::nullopt;
  // Every widget hears the press itself: one that sent it on would press
  // itself again without end.
  if (EventSender::Normalise(*name) == EventSender::Normalise(EventNames::ButtonPress)) {
    fields.Fail(std::string("has \"") + key + "\" \"" + *name + "\", the press every widget hears");
    return std::nullopt;
  }
  // The number 0 is the payload of a press without "Event Data". When that key exists its JSON
  // value is taken over whatever its kind, a null included.
  Event press(*name, 0);
  if (const auto data = fields.Entry().find("Event Data"); data != fields.Entry().end()) press.payload = *data;
  return press;
}

// An icon position: "X" and "Y"; absent, it stays unset.
glm::vec2 IconPosition(EntryFields& fields, const char* key) {
  // A missing key is the quiet case. A key that is present must hold both coordinates, so a null
  // or a lone "X" is reported.
  const auto it = fields.Entry().find(key);
  if (it == fields.Entry().end()) return UI::UnsetIconPosition;
  // This runs after the widget's last Complete() check. A bad coordinate is therefore reported and
  // leaves this one icon position unset, while the widget itself goes on being set up.
  EntryFields place = fields.Nested(*it, key);
  const auto x = place.Number("X");
  const auto y = place.Number("Y");
  return x && y ? glm::vec2{*x, *y} : UI::UnsetIconPosition;
}

// What buttons and scrollers share after their "Selected Texture": the
// disabled look and its event, the sound and the icon positions.
void ReadWidgetLooks(UI::Button& button, EntryFields& fields, const std::string& selected) {
  button.selectedTexture = Assets::Textures::GetOrLoadTexture(selected);
  // "Disable Event" is looked at only together with a readable "Disabled Texture"; without one,
  // the event name in the file has no effect.
  if (fields.Entry().contains("Disabled Texture")) {
    if (const auto disabled = fields.String("Disabled Texture")) {
      button.disabledTexture = Assets::Textures::GetOrLoadTexture(*disabled);
      button.disableEventName = fields.StringOr("Disable Event", "");
    }
  }
  const std::string accept = fields.StringOr("Accept Event", "");
  // An absent and an empty "Accept Event" both end as sound id 0, without asking the sound engine.
  button.soundId = accept.empty() ? 0 : SoundKit::Engine::GetIDFromString(accept);
  button.SetIconPositions(IconPosition(fields, "P1 Icon Position"), IconPosition(fields, "P2 Icon Position"));
}

// Reads the fields common to both transition entries, then those of the chosen type, and creates
// the transition only once its fields are complete, so a skipped entry leaves the entity as it
// was. The flag picks the key named in reports and is handed on to Init.
void ReadTransition(const EntityRef& entity, const EntryJson& entry, const std::string& file, bool start) {
  EntryFields fields(entry, file, start ? "Start Transition" : "Exit Transition");
  const auto type = fields.String("Type");
  const bool destroy = fields.BooleanOr("Destroy", false);
  const bool sceneWait = fields.BooleanOr("Scene Wait", false);
  const auto speed = fields.Number("Speed");
  // From here on `type` and `speed` are known to hold values, which the dereferences below rely
  // on.
  if (!fields.Complete()) return;
  std::shared_ptr<Transitions::Transition> transition;
  if (*type == "Grow") {
    transition = Transitions::MakeGrow(entity);
  } else if (*type == "Shrink") {
    transition = Transitions::MakeShrink(entity);
  } else if (*type == "Slide") {
    const auto x = fields.Number("GoToX");
    const auto y = fields.Number("GoToY");
    // The first check came before these two fields were read, so they need their own before being
    // dereferenced. The same holds for "Fade In" further down.
    if (!fields.Complete()) return;
    auto slide = Transitions::MakeSlide(entity);
    slide->goTo = {*x, *y};
    transition = slide;
  } else if (*type == "Fade") {
    const auto fadeIn = fields.Boolean("Fade In");
    if (!fields.Complete()) return;
    auto fade = Transitions::MakeFade(entity);
    fade->fadeIn = *fadeIn;
    transition = fade;
  } else {
    // Type names match exactly, case included: "slide" lands here although "Slide" is known.
    // Nothing has been added to the entity yet.
    std::cout << "Could not find transition of type " << *type << "\n";
    return;
  }
  // The speed, like a slide's target or a fade's direction, is in place before Init runs; the
  // destroy flag is set after it.
  transition->speed = *speed;
  transition->Init(start, sceneWait);
  transition->destroyOwner = destroy;
}

}  // namespace

// Adds one emitter component per effect, reading the keys "ID0", "ID1" and so on until the first
// gap. With "ID0", "ID1" and "ID3" in the file, two emitters are made and "ID3" is never reached.
void ReadParticleEmitter(const EntityRef& entity, const EntryJson& entry, const std::string& file) {
  EntryFields fields(entry, file, "ParticleEmitter");
  // On a value that is no object, find would simply return the end and the loop would stop without
  // a message.
  if (!entry.is_object()) {
    fields.Fail("is not an object of effect names");
    return;
  }
  for (int i = 0;; ++i) {
    const std::string key = "ID" + std::to_string(i);
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) break;
    const auto effect = fields.String(key.c_str());
    // A null or missing key ends the list quietly, while a key of another kind is reported by the
    // read above. Emitters added for earlier keys stay in both cases.
    if (!effect) break;
    entity->AddComponent<Particles::ParticleEmitter>()->Init(*effect);
  }
}

void ReadButton(const EntityRef& entity, const EntryJson& entry, const std::string& file) {
  EntryFields fields(entry, file, "Button");
  auto press = PressEvent(fields);
  const auto menu = fields.String("Menu");
  const std::string select = fields.StringOr("Select Event", "");
  // Covers the press event, the menu and the select event together. Past it `press` and `menu` can
  // be dereferenced, and only now is a component added.
  if (!fields.Complete()) return;
  const auto button = entity->AddComponent<UI::Button>();
  // A button without transform or render model is refused (its set-up said
  // why) and takes no events, textures or menu.
  if (!button->IsReady()) return;
  button->pressEvent = std::move(*press);
  if (!select.empty()) button->selectEvent = Event(select, 0);
  // The button is already on the entity here. Returning leaves it there with its events, but
  // without textures, FinishSetup or a place in the menu.
  if (!entry.contains("Selected Texture") || !entry["Selected Texture"].is_string()) {
    std::cout << "Button with path " << file << " does not have a select texture set.\n";
    return;
  }
  ReadWidgetLooks(*button, fields, entry["Selected Texture"].get<std::string>());
  button->FinishSetup();
  UIManager::Get().AddToMenu(button, *menu);
}

void ReadSpinner(const EntityRef& entity, const EntryJson& entry, const std::string& file) {
  EntryFields fields(entry, file, "Spinner");
  const auto speed = fields.Number("Speed");
  // With a single required field, testing the value itself does the work of Complete().
  if (!speed) return;
  entity->AddComponent<UI::Spinner>()->SetSpeed(*speed);
}

void ReadStartTransition(const EntityRef& entity, const EntryJson& entry, const std::string& file) {
  ReadTransition(entity, entry, file, true);
}

void ReadExitTransition(const EntityRef& entity, const EntryJson& entry, const std::string& file) {
  ReadTransition(entity, entry, file, false);
}

void ReadScroller(const EntityRef& entity, const EntryJson& entry, const std::string& file) {
  EntryFields fields(entry, file, "Scroller");
  auto press = PressEvent(fields);
  const auto menu = fields.String("Menu");
  const std::string select = fields.StringOr("Select Event", "");
  const std::string release = fields.StringOr("Release Event", "");
  const std::string scroll = fields.StringOr("Scroll Event", "");
  const std::string scrollingTexture = fields.StringOr("Scrolling Texture", "");
  std::vector<std::string> options, optionTextures;
  // Both lists may be absent. A bad item ends only its own list and the other is still checked;
  // names collected before it are dropped with the entry at the Complete() check.
  for (const char* key : {"Options", "Option Textures"}) {
    const auto list = entry.find(key);
    if (list == entry.end()) continue;
    if (!list->is_array()) {
      fields.Fail(std::string("needs \"") + key + "\" as a list of names");
      break;
    }
    for (const auto& item : *list) {
      if (!item.is_string()) {
        fields.Fail(std::string("needs \"") + key + "\" as a list of names");
        break;
      }
      (std::string(key) == "Options" ? options : optionTextures).push_back(item.get<std::string>());
    }
  }
  // The object name turns from optional to required once there is at least one option texture. If
  // it is then missing, value_or only supplies a string to store; the recorded failure still skips
  // the entry below.
  const std::string optionObject = optionTextures.empty() ? fields.StringOr("Option Object Name", "")
                                                          : fields.String("Option Object Name").value_or("");
  if (!fields.Complete()) return;

  const auto scroller = entity->AddComponent<UI::Scroller>();
  scroller->pressEvent = std::move(*press);
  if (!select.empty()) scroller->selectEvent = Event(select, 0);
  if (!release.empty()) scroller->releaseEvent = Event(release, 0);
  if (!scroll.empty()) scroller->scrollEvent = Event(scroll, 0);
  if (!entry.contains("Selected Texture") || !entry["Selected Texture"].is_string()) {
    std::cout << "Scroller does not have a select texture set.\n";
    return;
  }
  ReadWidgetLooks(*scroller, fields, entry["Selected Texture"].get<std::string>());
  if (!scrollingTexture.empty()) scroller->scrollingTexture = Assets::Textures::GetOrLoadTexture(scrollingTexture);
  UIManager::Get().AddToMenu(scroller, *menu);
  // The options, their textures and the object name are filled in before Init, which runs on the
  // finished lists.
  scroller->options = options;
  for (const auto& name : optionTextures) scroller->optionTextures.push_back(Assets::Textures::GetOrLoadTexture(name));
  scroller->optionObjectName = optionObject;
  // A scroller without transform or model has halted the game; it is not
  // finished.
  if (!scroller->Init("Scroller " + std::to_string(scroller->identity.id))) return;
  scroller->FinishSetup();
}

}  // namespace Objects
