// The character selection: its button listeners, the preview sprites, the
// portraits and flags of each side, and the random pick.
#include "Scripts/CharacterSelectScript.h"

#include <array>
#include <deque>
#include <memory>

#include "Flow/GameFlow.h"
#include "Platform/Random.h"
#include "Scripts/ScriptEntities.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/GL/GLTable.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/UI/MenuTypes.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Button.h"

namespace Scripts {
namespace {

using ECS::Render::Animation::AnimationClip;
using ECS::Render::Animation::AnimationFrame;
using ECS::Render::Animation::Animator2D;
using ECS::Render::RenderModels::RenderModel;

// Lets two players hover, pick and recolour their fighters. SetupCharacterSelectScene settles the
// sides, prepares four sprites, adds the listeners and shows the opening pair; after that, menu
// events call the preview and pick functions. Selected events change only what is shown, picked
// events go to GameFlow, and a random pick does both. Entity names are built from character, kind
// and side, so the names in the scene must match these strings exactly. The two sprites of a side
// share one shader, so a preview has to set both palettes again.
constexpr const char* Kickboxer = "Kickboxer";
constexpr const char* Boxer = "Boxer";

// Only two names are known here: any name other than Kickboxer gives Kickboxer back.
const char* OtherCharacter(const std::string& name) { return name == Kickboxer ? Boxer : Kickboxer; }

// Side 1 is left; 2, and also an unset 0, count as right, so DefaultSides has to run before the
// first preview.
std::string SideOf(int player) { return GameFlow::Get().GetPlayerSide(player) == 1 ? "Left" : "Right"; }

std::string SpriteName(const std::string& character, const std::string& side) { return character + "Sprite" + side; }

// Null when the sprite has no render model; ApplyPalette accepts that and does nothing.
std::shared_ptr<Assets::Shaders::Shader> SpriteShader(const std::string& character, const std::string& side) {
  const auto model = FirstOf<RenderModel>(SpriteName(character, side));
  return model ? model->shader : nullptr;
}

const char* ScanPaletteOf(const std::string& character) {
  return character == Kickboxer ? "ScanningPalette" : "ScanningPalette_BXR";
}

void ApplyPalette(const std::string& palette, const std::shared_ptr<Assets::Shaders::Shader>& shader, bool asScan) {
  if (!shader) return;
  if (const auto found = Assets::Palettes::GetOrLoadPalette(palette)) found->ApplyToShader(shader, asScan);
}

// The previews' idle clips outlive the scene: the animators only point at
// them (the world reset empties them after the animators are gone). One copy
// per sprite, so each plays on its own.
struct PreviewClips {
  std::array<AnimationClip, 4> copies;  // Kickboxer left, right; Boxer left, right
};

PreviewClips& Clips() { return AreaState<PreviewClips>("Character select previews"); }

// `textures` names each shown for `framesEach` ticks, looping.
AnimationClip IdleClip(const std::string& name, const std::deque<std::string>& textures, int framesEach) {
  // One entry per tick: 15 textures at 2 ticks make 30 frames, 7 at 5 make 35. Each name is looked
  // up once and its entry repeated.
  std::deque<AnimationFrame> frames;
  for (const std::string& texture : textures) {
    const auto sprite = Assets::Textures::GetOrLoadTexture(texture);
    for (int i = 0; i < framesEach; ++i) frames.push_back(AnimationFrame{sprite, 0, texture});
  }
  return AnimationClip(name, std::move(frames), std::nullopt, true);
}

// Both ends are included and numbers below ten get a leading zero: the stem "KBR_Ani_01" with 1 to
// 15 gives "KBR_Ani_0101" to "KBR_Ani_0115".
std::deque<std::string> NumberedTextures(const std::string& stem, int first, int last) {
  std::deque<std::string> names;
  for (int i = first; i <= last; ++i) names.push_back(stem + (i < 10 ? "0" : "") + std::to_string(i));
  return names;
}

// The animator keeps only the address of `clip`, so the caller must pass one that outlives its
// use, such as those in Clips(). The outgoing clip and its frame are saved before the pointer is
// replaced.
void PlayClip(const std::string& spriteName, AnimationClip& clip) {
  const auto animator = FirstOf<Animator2D>(spriteName);
  if (!animator) return;
  animator->previousClip = animator->clip;
  animator->previousFrame = animator->clip ? animator->clip->currentFrame : 0;
  animator->clip = &clip;
  animator->finished = false;
}

// Shows `shown` and hides `hidden` among the entities `<character><kind><side>`.
void ShowOneOf(const std::string& shown, const std::string& kind, const std::string& side) {
  SetEntityActive(shown + kind + side, true);
  SetEntityActive(OtherCharacter(shown) + kind + side, false);
}

void AddListeners() {
  auto& flow = GameFlow::Get();
  using namespace EventNames;
  Bus::Listen(CharacterOnePicked, [&flow](PlayerHandle p) { flow.PickCharacter(p, Kickboxer); });
  Bus::Listen(CharacterTwoPicked, [&flow](PlayerHandle p) { flow.PickCharacter(p, Boxer); });
  Bus::Listen(RandomCharacterPicked, [](PlayerHandle p) { PickRandomCharacter(p); });
  Bus::Listen(StartSet, [] { SceneManager::RequestScene("Fight"); });
  Bus::Listen(CharacterOneSelected, [](PlayerHandle p) { PreviewCharacter(p, Kickboxer); });
  Bus::Listen(CharacterTwoSelected, [](PlayerHandle p) { PreviewCharacter(p, Boxer); });
  const Bus::EventDef<MenuPress> picked[] = {ColorOptionOnePicked, ColorOptionTwoPicked, ColorOptionThreePicked};
  const Bus::EventDef<MenuPress> selected[] = {ColorOptionOneSelected, ColorOptionTwoSelected,
                                               ColorOptionThreeSelected};
  // `colour` is captured by value: the listeners run after the loop has ended, and each needs its
  // own number. Colours count from 1, the arrays from 0.
  for (int colour = 1; colour <= 3; ++colour) {
    Bus::Listen(picked[colour - 1], [&flow, colour](PlayerHandle p) { flow.PickColour(p, colour); });
  }
  for (int colour = 1; colour <= 3; ++colour) {
    Bus::Listen(selected[colour - 1], [colour](PlayerHandle p) { PreviewColour(p, colour); });
  }
}

// Reached from the main menu, nobody chose a side: the first player takes
// the left and the second the right, so each has a side of its own.
void DefaultSides() {
  auto& side = GameFlow::Get().side;
  if (side[0] == 0 && side[1] == 0) {
    side[0] = 1;
    side[1] = 2;
  } else if (side[0] == 0 || side[1] == 0) {
    // The sides are 1 and 2, so 3 minus the taken one is the free one: with sides {2, 0}, 3 - 2
    // gives the second player side 1.
    const int taken = side[0] + side[1];
    (side[0] == 0 ? side[0] : side[1]) = 3 - taken;
  }
}

void SelectFor(const char* buttonObject, int player) {
  if (const auto button = FirstOf<UI::Button>(buttonObject)) UIManager::Get().SelectButton(button, false, player);
}

}  // namespace

void SetupCharacterSelectScene() {
  DefaultSides();
  auto& flow = GameFlow::Get();
  if (flow.training) {
    Objects::LoadObject(ECS::EntityManager::Get().CreateEntity("DummySelectText"), "DummySelectText");
  }
  flow.Reset();
  SetEntityActive(SpriteName(Boxer, "Left"), false);
  SetEntityActive(SpriteName(Boxer, "Right"), false);
  SetupPreviewSprites();
  UIManager::Get().sharedMode = false;
  AddListeners();
  for (const char* name : {"KickboxerSelectPortraitLeft", "KickboxerSelectPortraitRight", "BoxerSelectPortraitLeft",
                           "BoxerSelectPortraitRight", "KickboxerNationRight", "BoxerNationLeft"})
    SetEntityActive(name, false);
  // Comes after SetupPreviewSprites because the previews write their palettes to the shaders set
  // there. The previews also show one portrait and one flag per player, on that player's side.
  SelectFor("CharacterOneButton", 0);
  PreviewCharacter(0, Kickboxer);
  SelectFor("CharacterTwoButton", 1);
  PreviewCharacter(1, Boxer);
}

void SetupPreviewSprites() {
  using Assets::Shaders::GetOrLoadShader;
  // One shader per side, not per character: a side shows one sprite at a time, while the two sides
  // need different colours at once.
  const std::shared_ptr<Assets::Shaders::Shader> shaders[2] = {
      GetOrLoadShader("vshad_ModelRendering", "fshad_ChromaKey1"),
      GetOrLoadShader("vshad_ModelRendering", "fshad_ChromaKey2")};
  const char* const sides[2] = {"Left", "Right"};
  for (int s = 0; s < 2; ++s) {
    for (const char* character : {Kickboxer, Boxer}) {
      const auto model = FirstOf<RenderModel>(SpriteName(character, sides[s]));
      if (!model) continue;
      model->SetShader(shaders[s]);
      if (model->mesh) model->mesh->keepHeight = true;
    }
  }
  const auto camera = SceneManager::GetCurrentScene().camera;
  const GLTable& gl = GL();
  for (const auto& shader : shaders) {
    if (!shader) continue;
    shader->Use();
    gl.Enable(GL_DEPTH_TEST);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (camera) shader->SetMat4("projection", camera->worldProjection);
  }
  // Both characters write to the same shader of a side, so Boxer's palettes, applied last, remain
  // until a preview replaces them.
  for (const char* character : {Kickboxer, Boxer}) {
    for (const char* side : sides) {
      const auto shader = SpriteShader(character, side);
      ApplyPalette(ScanPaletteOf(character), shader, true);
      ApplyPalette(std::string(character) + "1", shader, false);
    }
  }
  auto& clips = Clips().copies;
  const AnimationClip kickboxer = IdleClip("KickboxerPreviewIdle", NumberedTextures("KBR_Ani_01", 1, 15), 2);
  const AnimationClip boxer = IdleClip("BoxerPreviewIdle", NumberedTextures("BXR_Ani_01", 1, 7), 5);
  for (int s = 0; s < 2; ++s) {
    // The slot must be filled before PlayClip, since the animator is pointed at the slot and not
    // at the local `kickboxer` or `boxer`, which end with this function.
    clips[s] = AnimationClip::CopyChecked(kickboxer);
    clips[2 + s] = AnimationClip::CopyChecked(boxer);
    PlayClip(SpriteName(Kickboxer, sides[s]), clips[s]);
    PlayClip(SpriteName(Boxer, sides[s]), clips[2 + s]);
  }
  for (const char* name : {"VSScreen/BoxerNameLeft", "VSScreen/BoxerNameRight", "VSScreen/KickboxerNameLeft",
                           "VSScreen/KickboxerNameRight"})
    Assets::Textures::GetOrLoadTexture(name);
}

// Goes by the name given, not by the player's pick, so hovering shows a character before GameFlow
// records one. The colour returns to 1 on each call.
void PreviewCharacter(int player, const std::string& name) {
  PreviewColour(player, 1, name);
  const std::string side = SideOf(player);
  ShowOneOf(name, "Sprite", side);
  ShowOneOf(name, "SelectPortrait", side);
  ShowOneOf(name, "Nation", side);
}

void PreviewColour(int player, int colour, const std::string& name) {
  // The shared cursor (2) and no player (-1) have no character of their own.
  const bool onePlayer = player == 0 || player == 1;
  const std::string character = !name.empty() ? name : onePlayer ? GameFlow::Get().character[player] : std::string();
  if (character != Kickboxer && character != Boxer) return;
  // Looked up before the shader is touched: a colour without a palette leaves the old preview
  // whole. Boxer with colour 2 asks for "Boxer2".
  const auto palette = Assets::Palettes::GetOrLoadPalette(character + std::to_string(colour));
  if (!palette) return;
  const auto shader = SpriteShader(character, SideOf(player));
  // The other character may have used this side's shader last, so the scan palette is replaced
  // along with the colours.
  ApplyPalette(ScanPaletteOf(character), shader, true);
  if (shader) palette->ApplyToShader(shader, false);
}

void PickRandomCharacter(int player) {
  // An odd number gives Boxer, an even one Kickboxer.
  const std::string choice = Platform::Rand() % 2 == 1 ? Boxer : Kickboxer;
  // The picked character shows at once, with its portrait and flag.
  PreviewCharacter(player, choice);
  GameFlow::Get().PickCharacter(player, choice);
}

}  // namespace Scripts
