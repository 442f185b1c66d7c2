// The fight scene's set-up and its HUD: fighters, colours, counters, faces,
// meters and the round timer.
#include "Flow/FightScene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Fight/Fighter.h"
#include "Flow/GameFlow.h"
#include "Training/TrainingSettings.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/JsonLimits.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventDef.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/GL/GLTable.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Timers/TimerBehavior.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/Widgets/Meter.h"
#include "ZOLTengine/UI/Widgets/ReactiveMeter.h"

using ECS::Fight::Fighter;

namespace {

// Two entry points share the state in GameFlow: SetupFightScene builds the fighters from the
// chosen characters and palettes, and SetupFightHud places them, binds their meters and starts the
// round clock. The first calls the second part way through, once fighters have their names,
// shaders and input devices. Players are indexed 0 and 1, while screen sides are 1 for left and 2
// for right, and flow.side maps one to the other. A missing entity, component or asset mostly just
// skips its own step. When the clock runs out, its TimeOver event reaches GameFlow through the
// listener registered in SetupFightScene.
constexpr float RoundTime = 60.9f;
constexpr int SecondFighterFrameSkip = 12;
constexpr std::uint32_t MatchStartSound = 0xF6CE1EBFu;

// Where a fighter starts a round; side uses the numbering of GameFlow's side array, 1 for left and
// 2 for right, and Place copies it into the fighter.
struct Placement {
  glm::vec2 position;
  glm::vec2 emitterOffset;
  int side;
};
constexpr Placement LeftPlacement{{-300.0f, -100.0f}, {-10.0f, 0.0f}, 1};
constexpr Placement RightPlacement{{300.0f, -100.0f}, {10.0f, 0.0f}, 2};

std::shared_ptr<ECS::ZOLTEntity> Find(const std::string& name) { return ECS::EntityManager::Get().FindByName(name); }

// A null entity gives a null fighter, so callers can pass the result of a lookup straight in and
// test once.
std::shared_ptr<Fighter> FighterOf(const std::shared_ptr<ECS::ZOLTEntity>& entity) {
  return entity ? ECS::Fight::FindFighter(*entity) : nullptr;
}

// Every sprite a fighter's data names (each move's frames), read once per
// character: handed to the texture prefetch so the sprites decode while the
// data is read. A file that cannot be read names none; the fighter data
// reader reports it.
std::vector<std::string> ReadSpriteNames(const std::string& character) {
  std::vector<std::string> names;
  const auto text = ReadRegularFile("./Assets/FighterData/" + character + ".fd");
  if (!text) return names;
  nlohmann::json root;
  try {
    // With exceptions off, malformed text gives a discarded value that is no object and so ends at
    // the Moves check below. The nesting guard still throws, which is why the catch is needed.
    root = nlohmann::json::parse(*text, JsonNestingGuard<nlohmann::json>(), false);
  } catch (const JsonTooDeep&) {
    return names;
  }
  const auto moves = root.is_object() ? root.find("Moves") : root.end();
  if (moves == root.end() || !moves->is_object()) return names;
  for (const auto& move : moves->items()) {
    // An end iterator stands in for a move that is no object, so one malformed move is skipped and
    // the rest are still read.
    const auto frames = move.value().is_object() ? move.value().find("Frames") : move.value().end();
    if (frames == move.value().end() || !frames->is_array()) continue;
    for (const auto& entry : *frames) {
      const auto sprite = entry.is_object() ? entry.find("Sprite") : entry.end();
      // Only the first element of a Sprite array is a name: ["Idle1", 4] would give "Idle1". The
      // checks run from left to right, so the element is not touched until the array is known to
      // hold one.
      if (sprite == entry.end() || !sprite->is_array() || sprite->empty() || !(*sprite)[0].is_string()) continue;
      const std::string name = (*sprite)[0].get<std::string>();
      // "NULL" marks a frame without a sprite. Names used by several frames are kept as often as
      // they occur.
      if (name != "NULL") names.push_back(name);
    }
  }
  return names;
}

// Each character's sprite names, read from its file once.
struct KnownSprites {
  std::map<std::string, std::vector<std::string>> byCharacter;
};

// The returned reference stays valid when another character is added, because a std::map does not
// move its elements. A failed read is stored too, as an empty list, so that file is not tried
// again while this state lasts.
const std::vector<std::string>& SpritesOf(const std::string& character) {
  auto& known = AreaState<KnownSprites>("Fighter sprite names").byCharacter;
  const auto found = known.find(character);
  if (found != known.end()) return found->second;
  return known.emplace(character, ReadSpriteNames(character)).first->second;
}

// None for a player without a character.
std::shared_ptr<ECS::ZOLTEntity> CreateFighterEntity(const std::string& character, const std::string& suffix) {
  if (character.empty()) return nullptr;
  const auto entity = ECS::EntityManager::Get().CreateEntity(character);
  Objects::LoadObject(entity, character);
  // Added after the object is loaded under the plain character name; it tells the two entities
  // apart when both players pick the same character.
  entity->identity.name += suffix;
  return entity;
}

// An empty result tells Colour to leave the scan colours alone.
std::string ScanPaletteName(const std::string& character) {
  if (character == "Kickboxer") return "ScanningPalette";
  if (character == "Boxer") return "ScanningPalette_BXR";
  if (character == "Pixel") return "ScanningPalette_PXL";
  return "";
}

// The program has to be current before its uniforms are set, so Use comes first. Without a scene
// camera the projection stays as it was.
void PrepareShader(const Assets::Shaders::Shader& shader) {
  shader.Use();
  GL().Enable(GL_DEPTH_TEST);
  GL().Enable(GL_BLEND);
  GL().BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (const auto camera = GetSceneCamera()) shader.SetMat4("projection", camera->worldProjection);
}

// The fighter's own program, scan colours and key colours.
void Colour(Fighter& fighter, const std::shared_ptr<Assets::Shaders::Shader>& shader, const std::string& palette) {
  const auto model = fighter.GetRenderModel();
  if (model) {
    model->SetShader(shader);
    if (model->mesh) model->mesh->keepHeight = true;
  }
  if (!shader) return;
  PrepareShader(*shader);
  const std::string scanName = ScanPaletteName(fighter.characterName);
  if (!scanName.empty()) {
    if (const auto scan = Assets::Palettes::GetOrLoadPalette(scanName)) scan->ApplyToShader(shader, true);
  }
  if (palette.empty()) return;
  if (const auto key = Assets::Palettes::GetOrLoadPalette(palette)) key->ApplyToShader(shader, false);
}

// player is the index 0 or 1, not a screen side. If the face, its model or the texture is missing,
// the portrait is left unchanged.
void ShowPortrait(const std::string& faceName, int player) {
  const auto face = Find(faceName);
  const auto model = face ? face->GetComponent<ECS::Render::RenderModels::RenderModel>() : nullptr;
  if (!model) return;
  const GameFlow& flow = GameFlow::Get();
  const auto texture =
      Assets::Textures::GetOrLoadTexture("HealthUI/" + PortraitCode(flow.character[player], flow.palette[player]));
  if (texture) model->SetTexture(texture);
}

void SkipSecondFighterFrames(Fighter& fighter) {
  const auto animator = fighter.GetAnimator();
  if (animator && animator->clip) animator->clip->SkipFrames(SecondFighterFrameSkip);
}

void Place(Fighter& fighter, const Placement& placement) {
  if (const auto transform = fighter.GetTransform()) transform->position = placement.position;
  const auto owner = fighter.GetOwner();
  if (const auto emitter = owner ? owner->GetComponent<Particles::ParticleEmitter>() : nullptr) {
    emitter->SetOffset(placement.emitterOffset);
  }
  fighter.side = placement.side;
}

// A meter of the HUD object `objectName`, made once and watched anew at
// every HUD set-up.
template <typename MeterType>
std::shared_ptr<MeterType> MeterOn(const std::string& objectName) {
  const auto entity = Find(objectName);
  if (!entity) return nullptr;
  auto meter = entity->GetComponent<MeterType>();
  if (!meter) {
    meter = entity->AddComponent<MeterType>();
  } else {
    // A meter kept from an earlier set-up forgets its last value, so the new round does not start
    // from the old one.
    meter->lastValue = 0.0f;
  }
  return meter;
}

// The three bars of one screen side ("Player1" left, "Player2" right) follow
// the fighter standing there, full at its maximum health and stamina.
void BindMeters(int screenSide, const std::shared_ptr<ECS::ZOLTEntity>& entity) {
  const auto fighter = FighterOf(entity);
  if (!fighter) return;
  const std::string number = std::to_string(screenSide);
  const std::string prefix = "Player" + number;
  if (const auto health = MeterOn<UI::Meter>(prefix + "HealthMeter")) {
    health->Watch("Health Meter " + number, fighter->data.health, fighter->health);
  }
  if (const auto ghost = MeterOn<UI::ReactiveMeter>(prefix + "HealthGhostMeter")) {
    ghost->Watch("Health Meter " + number + " Background", fighter->data.health, fighter->health, fighter->stunFrames,
                 0, entity);
  }
  if (const auto stamina = MeterOn<UI::Meter>(prefix + "StaminaMeter")) {
    stamina->Watch("Stamina Meter " + number, fighter->data.stamina.maximum, fighter->data.stamina.current);
  }
}

}  // namespace

// "Boxer" with palette "Boxer3" gives "BXR3". A palette that is not the stem plus 2 or 3 falls
// back to 1, so "Boxer" with "Kickboxer2" gives "BXR1". Every character other than Boxer takes the
// KBR code.
std::string PortraitCode(const std::string& character, const std::string& palette) {
  const bool boxer = character == "Boxer";
  const std::string code = boxer ? "BXR" : "KBR";
  const std::string stem = boxer ? "Boxer" : "Kickboxer";
  if (palette == stem + "2") return code + "2";
  if (palette == stem + "3") return code + "3";
  return code + "1";
}

void SetupFightScene() {
  GameFlow& flow = GameFlow::Get();
  // A round left during the round-end poses must not end the next one.
  flow.ClearRoundEnd();

  Bus::Listen(EventNames::TimeOver, [] { GameFlow::Get().OnTimeOver(); });

  std::shared_ptr<ECS::ZOLTEntity> entities[2];
  {
    // A copy, because the second character's names are appended and the cached list must not grow
    // with them.
    std::vector<std::string> sprites = SpritesOf(flow.character[0]);
    const auto& second = SpritesOf(flow.character[1]);
    sprites.insert(sprites.end(), second.begin(), second.end());
    // Lives until the end of this block, so it spans the loading of both fighters; it has to be
    // created before them to be of use.
    const Assets::Textures::TexturePrefetch prefetch(sprites);
    entities[0] = CreateFighterEntity(flow.character[0], "P1");
    entities[1] = CreateFighterEntity(flow.character[1], "P2");
  }
  std::shared_ptr<Fighter> fighters[2] = {FighterOf(entities[0]), FighterOf(entities[1])};

  // Two separate programs, so the second fighter's palettes do not overwrite the first's, even
  // when both play the same character.
  const std::shared_ptr<Assets::Shaders::Shader> shaders[2] = {
      Assets::Shaders::GetOrLoadShader("vshad_ModelRendering", "fshad_ChromaKey1"),
      Assets::Shaders::GetOrLoadShader("vshad_ModelRendering", "fshad_ChromaKey2")};
  for (int p = 0; p < 2; ++p) {
    if (!fighters[p]) continue;
    // Set before Colour, which picks the scan palette by this name.
    fighters[p]->characterName = flow.character[p];
    fighters[p]->actionPhase = ECS::Fight::ActionPhaseCommitted;
    Colour(*fighters[p], shaders[p], flow.palette[p]);
    fighters[p]->playerIndex = p;
    // Input devices are numbered from 1, so player 0 gets device 1.
    fighters[p]->Init(&InputDevice::Get(p + 1));
  }
  if (fighters[1]) fighters[1]->Turn();
  if (fighters[0]) {
    // One layer above its own, so two fighters loaded on equal layers do not end up sharing one.
    if (const auto model = fighters[0]->GetRenderModel()) model->SetZLayer(model->zLayer + 1);
  }

  // Read now, so the mark of a round's end does not wait on a decode.
  for (int side = 1; side <= 2; ++side) {
    for (int wins = 1; wins <= 3; ++wins) Assets::Textures::GetOrLoadTexture(WinCounterTextureName(side, wins));
  }
  for (int p = 0; p < 2; ++p) flow.UpdateWinCounter(flow.roundWins[p], flow.side[p]);

  // With side[0] at 2, the left face shows player 1 and the right face player 0.
  const bool firstOnLeft = flow.side[0] == 1;
  ShowPortrait("LeftFace", firstOnLeft ? 0 : 1);
  ShowPortrait("RightFace", firstOnLeft ? 1 : 0);

  SetupFightHud();

  if (fighters[1]) SkipSecondFighterFrames(*fighters[1]);
  if (flow.training) TrainingSettings::Get().Init();
  // SetupFightHud has already raised the round number, so a count that began at 0 reads 1 here.
  // Testing before that call would miss the first round.
  if (flow.roundNumber == 1) TriggerEvent(MatchStartSound);
  // Sent last, so listeners find both fighters placed, reset and bound to their meters.
  Bus::Send(EventNames::PlayersLoaded);
}

void SetupFightHud() {
  InputDevice::GetSideSwapFlag() = false;
  GameFlow& flow = GameFlow::Get();
  // Each call counts as a new round, so calling this merely to refresh the HUD would advance the
  // match.
  ++flow.roundNumber;

  const std::shared_ptr<ECS::ZOLTEntity> entities[2] = {flow.GetPlayerEntity(0), flow.GetPlayerEntity(1)};
  const bool firstOnLeft = flow.side[0] == 1;
  // Sides are resolved from player 0 alone: if it is not on side 1, player 1 is taken as the left
  // fighter. Placement and meters both use this result, so they agree.
  const std::shared_ptr<ECS::ZOLTEntity>& left = firstOnLeft ? entities[0] : entities[1];
  const std::shared_ptr<ECS::ZOLTEntity>& right = firstOnLeft ? entities[1] : entities[0];
  if (const auto fighter = FighterOf(left)) Place(*fighter, LeftPlacement);
  if (const auto fighter = FighterOf(right)) Place(*fighter, RightPlacement);

  BindMeters(1, left);
  BindMeters(2, right);

  for (const auto& entity : entities) {
    // Runs after Place, so the reset sees the fighter's new position and side.
    if (const auto fighter = FighterOf(entity)) fighter->ResetForRound();
  }

  const auto timerEntity = Find("RoundTimer");
  if (const auto timer =
          timerEntity ? timerEntity->GetComponent<ECS::TimerBehaviorComponent::TimerBehavior>() : nullptr) {
    timer->SetTime(RoundTime);
    // This name must match the one SetupFightScene listens for, or an expired clock would not
    // reach OnTimeOver.
    timer->SetEventName(EventNames::TimeOver);
  }
}
