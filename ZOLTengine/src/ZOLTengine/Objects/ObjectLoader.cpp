// The object loader: find the file, parse it once, apply the chain.
#include "ZOLTengine/Objects/ObjectLoader.h"

#include <iostream>

#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/JsonLimits.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Objects/EngineEntries.h"
#include "ZOLTengine/Objects/EntryFields.h"
#include "ZOLTengine/Objects/ObjectFiles.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Timers/TimerBehavior.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/ScreenSpace.h"

namespace Objects {

using Json = nlohmann::ordered_json;
using Entity = std::shared_ptr<ECS::ZOLTEntity>;

namespace {

// Plain carrier between ReadPlacement and Place, used both for an entity's transform and for a
// render model's offset. It is only built when all five numbers were read.
struct Placement {
  float x, y, rotation, scaleX, scaleY;
};

// "Position X", "Position Y", "Rotation", "Scale X", "Scale Y".
std::optional<Placement> ReadPlacement(EntryFields& fields) {
  const auto x = fields.Number("Position X");
  const auto y = fields.Number("Position Y");
  const auto rotation = fields.Number("Rotation");
  const auto scaleX = fields.Number("Scale X");
  const auto scaleY = fields.Number("Scale Y");
  // Tests the whole entry behind `fields`, so a failure recorded before this call also yields
  // nothing.
  if (!fields.Complete()) return std::nullopt;
  return Placement{*x, *y, *rotation, *scaleX, *scaleY};
}

// Overwrites position and rotation but only x and y of the scale, so whatever else the scale holds
// keeps its value.
void Place(ECS::Transforms::Transform2D& transform, const Placement& p) {
  transform.position = {p.x, p.y};
  transform.rotation = p.rotation;
  transform.scale.x = p.scaleX;
  transform.scale.y = p.scaleY;
}

using Reader = void (*)(const Entity&, const Json&, const std::string&);

// "Screen Space" true, on an entity checked to have a transform: the link
// that keeps it at its screen position.
void ReadScreenSpace(const Entity& entity, const Json&, const std::string&) {
  entity->AddComponent<UI::ScreenSpace>()->Attach();
}

// One link of the chain: read here, or through the owning area's slot.
struct Link {
  // Exactly one of the two function pointers must be set. LoadObject prefers `own`, and without it
  // calls `slot` with no null check.
  const char* key;
  Reader own = nullptr;
  // A function that returns the slot, not the slot itself, so it is looked up at each load and a
  // reader put in after this table was built is still found.
  Join::Slot<EntryReader>& (*slot)() = nullptr;
};

// The readers of the entries the game owns.
Join::Slot<EntryReader>& FighterDataReader() { return GetEngineSlots().objects.fighterData; }
Join::Slot<EntryReader>& HitPopupReader() { return GetEngineSlots().fightBehaviors.hitPopup; }
Join::Slot<EntryReader>& TrainingSettingsReader() { return GetEngineSlots().training.trainingSettings; }
Join::Slot<EntryReader>& ShadowReader() { return GetEngineSlots().fightBehaviors.shadow; }

// Components are added in this order, whatever the order of keys in the file. It matters: the
// animator takes the render model added before it, a button needs transform and render model, and
// "Screen Space" looks for the transform. Move a link only after checking what its reader fetches
// from the entity.
const Link Chain[] = {
    {"Transform", ReadTransform},
    {"Physics", ReadPhysics},
    {"Render Model", ReadRenderModel},
    {"SubRender Model", ReadSubRenderModel},
    {"Animator2D", ReadAnimator},
    {"FighterData", nullptr, FighterDataReader},
    {"ParticleEmitter", ReadParticleEmitter},
    {"Button", ReadButton},
    {"Collider", ReadCollider},
    {"Spinner", ReadSpinner},
    {"Start Transition", ReadStartTransition},
    {"Exit Transition", ReadExitTransition},
    {"Screen Space", ReadScreenSpace},
    {"Text", ReadText},
    {"HitPopup", nullptr, HitPopupReader},
    {"Timer", ReadTimer},
    {"TrainingSettings", nullptr, TrainingSettingsReader},
    {"Scroller", ReadScroller},
    {"Shadow", nullptr, ShadowReader},
};
// Compares lengths only. Adding a link here without extending ObjectChain stops the build, but a
// different order or a misspelt key goes unnoticed.
static_assert(std::size(Chain) == std::size(ObjectChain));

// False when the chain stops here (a screen-space object without transform).
bool ApplyScreenSpace(const Entity& entity, const Json& entry, const std::string& file) {
  // A value of the wrong kind costs only this entry: true is returned and the remaining links
  // still run.
  if (!entry.is_boolean()) {
    std::cerr << "Object file " << file << ": \"Screen Space\" must be true or false; the entry is skipped.\n";
    return true;
  }
  if (!entry.get<bool>()) return true;
  // "Transform" comes earlier in the chain, so on a fresh entity this means the entry was absent
  // or was skipped for a bad field. Returning false then also drops the later links, such as
  // "Text", "Timer" and "Scroller".
  if (!entity->GetComponent<ECS::Transforms::Transform2D>()) {
    std::cerr << "Screen space must come after transform component.\n";
    return false;
  }
  return true;
}

// Runs a reader that another area supplies. An empty slot is no failure of the object: the entry
// is reported and the chain goes on with the next link.
void ApplyThroughSlot(const Link& link, const Entity& entity, const Json& entry, const std::string& file) {
  const auto& slot = link.slot();
  if (!slot.Filled()) {
    std::cerr << "Object file " << file << ": nothing reads \"" << link.key << "\" entries; the entry is skipped.\n";
    return;
  }
  slot(entity, entry, file);
}

}  // namespace

// Turns every parse failure into an empty result after one message, so callers need no exception
// handling. `path` serves that message only; the text must already have been read.
std::optional<Json> ParseContentJson(std::string_view text, const std::string& path) {
  // The mark is three bytes long. Positions in the parser's error message count from the byte
  // after it.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  try {
    // The guard is passed as the parser's callback and so sees the document while it is being
    // built. Catching std::exception covers the parser's own errors and others derived from it
    // that are raised during the parse.
    return Json::parse(text, JsonNestingGuard<Json>());
  } catch (const std::exception& e) {
    std::cerr << "File " << path << " does not parse (" << e.what() << ").\n";
    return std::nullopt;
  }
}

void LoadObject(const Entity& entity, const std::string& objectName) {
  if (!entity) return;
  // Set before anything can fail, so an object whose file is missing or broken still carries its
  // name.
  entity->identity.name = objectName;
  // A path comes back even when the search found no file; the read below then fails, and that is
  // where a missing object is reported.
  const std::string path = ObjectFilePath(objectName);
  const auto text = ReadRegularFile(path);
  if (!text) {
    std::cerr << "Error: Failed to find object " << objectName << "\n";
    return;
  }
  // The reason has been printed by the parse, with the file's path; the message below adds which
  // object is affected.
  const auto document = ParseContentJson(*text, path);
  if (!document) {
    std::cerr << "Object " << objectName << " gets no components.\n";
    return;
  }
  // Checked apart from the lookup, because find on an array or a number would return the end and
  // the report would wrongly speak of a missing entry.
  if (!document->is_object()) {
    std::cerr << "Object file " << path << " holds no JSON object; object " << objectName << " gets no components.\n";
    return;
  }
  // The file must repeat the object's name as a root key: "Crate" needs Crate.json holding
  // {"Crate": {...}}. Other root keys are ignored.
  const auto found = document->find(objectName);
  if (found == document->end()) {
    // Say so: the object would be left without a picture and without a word.
    std::cerr << "Object file " << path << " has no \"" << objectName << "\" entry; object " << objectName
              << " gets no components.\n";
    return;
  }
  if (!found->is_object()) {
    std::cerr << "Object file " << path << ": \"" << objectName << "\" is not a JSON object; it gets no components.\n";
    return;
  }
  // A reference into `document`, as are the entries handed to the readers, so the document has to
  // outlive the loop.
  const Json& object = *found;

  // Walks the table and looks each key up, so a key that no link names is passed over without a
  // message.
  for (const Link& link : Chain) {
    const auto entry = object.find(link.key);
    if (entry == object.end()) continue;
    // The link is recognised by its function's address. Putting a wrapper into the table instead
    // would bypass the transform check.
    if (link.own == ReadScreenSpace) {
      // Stopping here keeps the components that earlier links have added.
      if (!ApplyScreenSpace(entity, *entry, path)) return;
      // ApplyScreenSpace answers true both for "attach" and for "skip this entry", and this test
      // tells them apart. The kind is tested first because get<bool> throws on a value that is no
      // boolean.
      if (!entry->is_boolean() || !entry->get<bool>()) continue;
    }
    if (link.own) {
      link.own(entity, *entry, path);
    } else {
      ApplyThroughSlot(link, entity, *entry, path);
    }
  }
}

// "Transform", "Physics" and "Collider" are read from the object's one parse,
// like every other entry, rather than value by value through the file-value
// readers (Json/JsonFileValues.h): each of those reads opens and parses the
// whole file again, five times for a transform, six for a collider and six
// more for every force, where this is one parse per object. A field that is
// missing or of the wrong kind is still reported, as those readers do, with
// the file and the key (the entry and its field); the entry is then skipped.
void ReadTransform(const Entity& entity, const Json& entry, const std::string& file) {
  EntryFields fields(entry, file, "Transform");
  const auto placement = ReadPlacement(fields);
  // A bad field means no transform is added, which later links notice: a "Screen Space" of true
  // then ends the chain unless the entity already had a transform.
  if (!placement) return;
  auto transform = entity->AddComponent<ECS::Transforms::Transform2D>();
  Place(*transform, *placement);
}

// Collects every force before touching the entity. One bad force therefore drops the whole entry,
// mass included, and no half-configured physics object is left behind.
void ReadPhysics(const Entity& entity, const Json& entry, const std::string& file) {
  EntryFields fields(entry, file, "Physics");
  const auto mass = fields.Number("Mass");
  std::vector<ECS::Physics::TimedForce> forces;
  const std::int32_t count = fields.Count("Forces");
  // A "Forces" of 2 reads "Force 0" and "Force 1". A missing, zero or negative count runs no
  // round, and a missing mass ends the loop before its first.
  for (std::int32_t i = 0; i < count && fields.Complete(); ++i) {
    const std::string name = "Force " + std::to_string(i);
    const Json* member = fields.Object(name.c_str());
    if (!member) break;
    EntryFields force = fields.Nested(*member, name);
    const auto dirX = force.Number("Norm Dir X");
    const auto dirY = force.Number("Norm Dir Y");
    const auto offX = force.Number("Offset X");
    const auto offY = force.Number("Offset Y");
    const auto magnitude = force.Number("Magnitude");
    // The nested failure has also marked `fields`, so leaving the loop leads to the return below
    // and not to a shorter list of forces.
    if (!force.Complete()) break;
    ECS::Physics::TimedForce timed;
    timed.direction = {*dirX, *dirY};
    timed.offset = {*offX, *offY};
    timed.magnitude = *magnitude;
    // Unlike the five numbers above, the duration may be absent and then counts as 0. The
    // remaining frames start at the full value, so 30 gives 30 left.
    timed.duration = force.Count("Duration");
    timed.framesLeft = timed.duration;
    forces.push_back(timed);
  }
  if (!fields.Complete()) return;
  entity->AddPhysicsObject2D();
  auto physics = entity->GetComponent<ECS::Physics::PhysicsObject2D>();
  physics->mass = *mass;
  for (const auto& force : forces) physics->AddForce(force);
}

void ReadRenderModel(const Entity& entity, const Json& entry, const std::string& file) {
  AddRenderModel(entity, entry, file, "Render Model");
}

void ReadSubRenderModel(const Entity& entity, const Json& entry, const std::string& file) {
  AddRenderModel(entity, entry, file, "SubRender Model");
}

// Shared by "Render Model" and "SubRender Model". Both add a component of the same type, and `key`
// only decides which entry the reports name.
void AddRenderModel(const Entity& entity, const Json& entry, const std::string& file, const char* key) {
  EntryFields fields(entry, file, key);
  const auto modelPath = fields.String("Model Path");
  const Json* offset = fields.Object("Offset");
  // Stays empty when "Offset" is missing or lacks a number. Both cases mark the entry incomplete,
  // so the dereference after the check below always finds a value.
  std::optional<Placement> placement;
  if (offset) {
    EntryFields offsetFields = fields.Nested(*offset, "Offset");
    placement = ReadPlacement(offsetFields);
  }
  const auto texturePath = fields.String("Tex Path");
  const std::int32_t zLayer = fields.IntegerOr("Z Layer", 0);
  if (!fields.Complete()) return;
  auto model = entity->AddComponent<ECS::Render::RenderModels::RenderModel>();
  model->mesh = Assets::Models::LoadModel(*modelPath);
  // The placement goes to the model's own offset transform; the entity's transform is left alone.
  Place(*model->offsetTransform, *placement);
  model->SetTexture(Assets::Textures::GetOrLoadTexture(*texturePath));
  model->SetZLayer(zLayer);
}

// The entry's content is ignored, so the key's presence is enough, even with the value false. The
// render model is fetched here once, which is why both model links precede this one in the chain.
void ReadAnimator(const Entity& entity, const Json&, const std::string&) {
  auto animator = entity->AddComponent<ECS::Render::Animation::Animator2D>();
  animator->SetRenderModel(entity->GetComponent<ECS::Render::RenderModels::RenderModel>());
}

void ReadCollider(const Entity& entity, const Json& entry, const std::string& file) {
  EntryFields fields(entry, file, "Collider");
  const auto offX = fields.Number("Offset X");
  const auto offY = fields.Number("Offset Y");
  const auto sizeX = fields.Number("Size X");
  const auto sizeY = fields.Number("Size Y");
  const auto trigger = fields.Boolean("Is Trigger");
  const auto type = fields.String("Type");
  // All six fields are required. The collider is added only after this check, then fetched from
  // the entity to be filled in.
  if (!fields.Complete()) return;
  entity->AddCollider();
  auto collider = entity->GetComponent<ECS::Collisions::Collider>();
  collider->SetOffset(*offX, *offY);
  collider->SetSize(*sizeX, *sizeY);
  collider->isTrigger = *trigger;
  collider->SetType(*type);
}

void ReadText(const Entity& entity, const Json& entry, const std::string& file) {
  EntryFields fields(entry, file, "Text");
  const auto text = fields.String("Text");
  const auto font = fields.String("Font");
  const auto x = fields.Number("Position X");
  const auto y = fields.Number("Position Y");
  const auto spacingX = fields.Number("Spacing X");
  const auto spacingY = fields.Number("Spacing Y");
  const auto scale = fields.Number("Scale");
  const auto r = fields.Number("Color R");
  const auto g = fields.Number("Color G");
  const auto b = fields.Number("Color B");
  const auto justification = fields.String("Justification");
  // Every field of a text is required, so one missing colour part is enough for no renderer to be
  // added.
  if (!fields.Complete()) return;
  auto renderer = entity->AddComponent<ECS::Render::Text::TextRenderer>();
  renderer->SetText(*text);
  renderer->SetFont(*font);
  renderer->SetPosition({*x, *y});
  renderer->SetSpacing({*spacingX, *spacingY});
  renderer->SetScale(*scale);
  renderer->SetColor({*r, *g, *b});
  // "Center" gives 1 and "Right" gives 2. Any other string, "Left" or a misspelling alike, gives 0
  // without a report.
  renderer->SetJustification(*justification == "Center" ? 1 : *justification == "Right" ? 2 : 0);
}

void ReadTimer(const Entity& entity, const Json& entry, const std::string& file) {
  EntryFields fields(entry, file, "Timer");
  const auto time = fields.Number("Time");
  const auto eventName = fields.String("EventName");
  const auto initialState = fields.StringOr("Initial State", "");
  if (!fields.Complete()) return;
  auto timer = entity->AddComponent<ECS::TimerBehaviorComponent::TimerBehavior>();
  timer->SetTime(*time);
  timer->SetEventName(*eventName);
  timer->Init();
  // Time and event name are set before Init, the state after it. An absent or empty "Initial
  // State" leaves the timer in whatever state Init gave it.
  if (!initialState.empty()) timer->SetState(initialState);
}

}  // namespace Objects
