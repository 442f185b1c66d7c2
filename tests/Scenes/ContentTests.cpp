// The shipped scenes, overlays and objects: every object a scene or overlay
// names exists and loads without a complaint, every texture resolves by the
// path rule, and every entity, menu and event name the game looks up is
// provided where the game looks for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Objects/ObjectsArea.h"
#include "Support/WorldTest.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/JsonLimits.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Objects/ObjectFiles.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneFiles.h"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

// Scenes are read by these names, not by searching the scene folder, so a new scene is checked
// only once it is listed here. The transition test also picks out "PreMainMenu" by name, so the
// order of the list does not matter.
const std::vector<std::string> SceneNames = {"PreMainMenu", "MainMenu",   "CharacterSelection", "Fight",
                                             "Player1Won",  "Player2Won", "CreditsScene"};
// The first test compares this list with the overlays that are actually loaded, so a new overlay
// file needs its name here. Not every overlay has a menu rule; those without one are still checked
// for their objects.
const std::vector<std::string> OverlayNames = {"PauseMenu",
                                               "HowToPlay",
                                               "QuitConfirm",
                                               "RestartMatchConfirm",
                                               "MainMenuConfirm",
                                               "CharacterSelectConfirm",
                                               "SideSelection",
                                               "TrainingMenu",
                                               "TrainingSettingsMenu",
                                               "Settings",
                                               "VSScreen",
                                               "PreMainMenuAdditive",
                                               "ColorSelectionLeft",
                                               "ColorSelectionRight"};

// Objects the game loads by name, outside any scene file.
const std::vector<std::string> ObjectsLoadedByCode = {"EmptyObject",
                                                      "BlackFadeIn",
                                                      "BlackFadeStatic",
                                                      "BlackFadeOut",
                                                      "LoadingSpinner",
                                                      "SideSelectDummySelectText",
                                                      "HowToPlayController",
                                                      "HowToPlayKeyboard",
                                                      "BoxerWinSplash",
                                                      "KickboxerWinSplash",
                                                      "Text1",
                                                      "Text2",
                                                      "Text3",
                                                      "Text4",
                                                      "Text5",
                                                      "Text6",
                                                      "Kickboxer",
                                                      "Boxer",
                                                      "LeftReady",
                                                      "RightReady",
                                                      "PressEnterToStart",
                                                      "DummySelectText",
                                                      "DataDisplay",
                                                      "MatchPoint",
                                                      "Player1WinsText",
                                                      "Player2WinsText",
                                                      "KickboxerP1MoveList",
                                                      "KickboxerP2MoveList",
                                                      "BoxerP1MoveList",
                                                      "BoxerP2MoveList"};

// Textures the game asks for by name.
std::vector<std::string> TexturesNamedByCode() {
  // Names are given without folder root or extension, in the form GetTexturePath takes. A texture
  // that the game picks at run time appears in no object file, so only this list makes the test
  // look for it. The families below are built from their parts; with them the function gives 52
  // names.
  std::vector<std::string> names = {"VSScreen/BoxerNameLeft",
                                    "VSScreen/BoxerNameRight",
                                    "MainMenu/MainMenuBackground2",
                                    "SideSelect/P1",
                                    "SideSelect/P2",
                                    "SideSelect/P1Selected",
                                    "SideSelect/P2Selected",
                                    "SplashScreen/PressA",
                                    "SplashScreen/PressF",
                                    "Credits/Credits",
                                    "Countdown/1",
                                    "Countdown/2",
                                    "Countdown/3",
                                    "Countdown/Fight"};
  for (const char* palette : {"Boxer1", "Boxer2", "Boxer3", "Kickboxer1", "Kickboxer2", "Kickboxer3", "Default"})
    names.push_back(std::string("Splash/") + palette);
  // Two sides and three counts give six names, from "HealthUI/WinCounterLeft1Wins" to
  // "HealthUI/WinCounterRight3Wins".
  for (const char* side : {"Left", "Right"})
    for (int wins = 1; wins <= 3; ++wins)
      names.push_back(std::string("HealthUI/WinCounter") + side + std::to_string(wins) + "Wins");
  for (const char* code : {"KBR1", "KBR2", "KBR3", "BXR1", "BXR2", "BXR3"})
    names.push_back(std::string("HealthUI/") + code);
  // The number is appended without padding: 1 to 7 give "BXR_Ani_0101" to "BXR_Ani_0107". The
  // scheme holds for one digit only, as 10 would give "BXR_Ani_01010".
  for (int i = 1; i <= 7; ++i) names.push_back("BXR_Ani_010" + std::to_string(i));
  // The two series have six frames each, one fewer than the series above, so they need a loop of
  // their own.
  for (int i = 1; i <= 6; ++i) {
    names.push_back("BXR_Ani_020" + std::to_string(i));
    names.push_back("BXR_Ani_030" + std::to_string(i));
  }
  return names;
}

Json ReadJson(const std::string& path) {
  // A file that cannot be read and text that does not parse both end as JSON null. Callers
  // therefore test for an object before they look inside, and no exception is needed to report a
  // bad file.
  const auto text = ReadRegularFile(path);
  if (!text) return nullptr;
  return Objects::ParseContentJson(*text, path).value_or(nullptr);
}

// The object names of a scene or overlay file.
std::vector<std::string> NamesIn(const std::string& path) {
  // A missing or broken file gives an empty list, just like a file that names nothing. The first
  // test turns an empty list into a failure, so the other tests can use the result without
  // checking it again.
  const Json document = ReadJson(path);
  if (!document.is_object()) return {};
  return Scenes::ReadSceneObjectNames(document, path);
}

// Scene paths come from SceneFilePath; overlays lie in their own folder, and their path is put
// together here from the loader's constant.
std::string OverlayPath(const std::string& name) {
  return std::string(Scenes::AdditiveScenesFolder) + "/" + name + ".json";
}

// The object itself (the root member of its name), or null.
Json ObjectBody(const std::string& name) {
  // The file is found by the object's name, and the body is the root member of that same name.
  // Null stands for three cases: no such file, a file that is no JSON object, and a file without
  // that member. The member is looked for before it is read because indexing a constant JSON
  // object needs an existing key. The body is returned as a copy, since the document ends with
  // this function.
  const auto file = Objects::FindObjectFile(name);
  if (!file) return nullptr;
  const Json document = ReadJson(*file);
  return document.is_object() && document.contains(name) ? document[name] : Json();
}

// The widget entries of an object: its "Button" or "Scroller".
const Json* Widget(const Json& body) {
  // The result points into the body passed in, so the caller has to keep that body alive while
  // using it. Calls that pass a temporary may only test the result for null. If an object had both
  // entries, the button would win.
  for (const char* key : {"Button", "Scroller"})
    if (body.is_object() && body.contains(key)) return &body[key];
  return nullptr;
}

// Adds nothing to WorldTest. Its tests read the shipped content through relative paths such as
// "Assets/Audio/Banks/Main.bnk", so they depend on the folder they run in.
class ContentTest : public WorldTest {};

TEST_F(ContentTest, EveryNamedObjectExistsAndLoadsWithoutAComplaint) {
  // A set, because scenes and overlays share objects and the code loads some that a scene also
  // lists. Each name is then loaded and reported once.
  std::set<std::string> names(ObjectsLoadedByCode.begin(), ObjectsLoadedByCode.end());
  for (const auto& scene : SceneNames) {
    const auto listed = NamesIn(Scenes::SceneFilePath(scene));
    // This is where an unreadable scene shows up; without the check its objects would just be
    // missing from the set.
    EXPECT_FALSE(listed.empty()) << scene;
    names.insert(listed.begin(), listed.end());
  }
  for (const auto& overlay : OverlayNames) {
    const auto listed = NamesIn(OverlayPath(overlay));
    EXPECT_FALSE(listed.empty()) << overlay;
    names.insert(listed.begin(), listed.end());
  }
  // The fighter's entry is read by the game's own installer.
  Objects::InstallObjectsArea();
  RecordingGL gl;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // The steps after this one need the file and its body, so these two checks end the test
    // instead of going on with null.
    ASSERT_TRUE(Objects::FindObjectFile(name)) << "no object file for " << name;
    const Json body = ObjectBody(name);
    ASSERT_TRUE(body.is_object()) << name << "'s file holds no object of that name";
    for (const auto& [key, value] : body.items()) {
      // The key must match an entry of the chain exactly, including case and spaces. This check
      // has to stand apart from the loader's output, because the lines that report an unread entry
      // are removed from that output below.
      EXPECT_NE(std::find(std::begin(Objects::ObjectChain), std::end(Objects::ObjectChain), key),
                std::end(Objects::ObjectChain))
          << name << " has an entry \"" << key << "\" that no reader knows";
    }
    // Captured anew for each object, so a complaint is reported under the name of the object that
    // caused it. Both captures are ended before anything is compared, so that a failure message is
    // printed normally and not swallowed.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Objects::LoadObject(ECS::EntityManager::Get().CreateEntityUnnamed(), name);
    const std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    // Entries of areas that are not joined in this test are skipped by design.
    for (std::size_t at; (at = err.find("nothing reads")) != std::string::npos;) {
      // Cuts out the whole line around the match, with its line break. In "a\nX nothing
      // reads\nb\n" the match is at 4, start is 1 and end is 17, so 16 characters go from position
      // 2 and "a\nb\n" is left. On the first line there is no break before it and the cut begins
      // at 0; on a last line without a break it runs to the end of the text. Each pass removes its
      // own match, so the loop ends.
      const std::size_t start = err.rfind('\n', at);
      const std::size_t end = err.find('\n', at);
      err.erase(start == std::string::npos ? 0 : start + 1,
                end == std::string::npos ? std::string::npos : end - (start == std::string::npos ? 0 : start + 1) + 1);
    }
    // Whatever is left counts as a complaint, whatever its wording, so a new message on the
    // loading path makes this fail for each object that triggers it.
    EXPECT_EQ(err, "") << name;
    EXPECT_EQ(out, "") << name;
    // The next object is loaded without the entities of this one, so neither names nor components
    // carry over from one pass to the next.
    ECS::EntityManager::Get().Clear();
  }
  // The overlay folder holds exactly the overlays.
  SceneManager::LoadAdditiveScenes();
  // Comparing sets checks both directions: an overlay file that is not listed fails just as a
  // listed one without a file does.
  std::set<std::string> found;
  for (const auto& [name, overlay] : SceneManager::GetAdditiveScenes()) found.insert(name);
  EXPECT_EQ(found, std::set<std::string>(OverlayNames.begin(), OverlayNames.end()));
}

// Collects texture names from the code's list and from every object file, also from objects that
// no scene lists, and checks them all in one loop at the end.
TEST_F(ContentTest, EveryTextureResolvesByThePathRule) {
  std::vector<std::string> textures = TexturesNamedByCode();
  std::error_code ec;
  // The error_code forms make a failed directory read end the walk instead of throwing an
  // exception out of the test.
  for (fs::recursive_directory_iterator it(Objects::ObjectsFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const Json document = ReadJson(it->path().string());
    // Every regular file below the folder has to be a JSON object, whatever its extension. A stray
    // note or backup file there stops the test at this line.
    ASSERT_TRUE(document.is_object()) << it->path();
    // All root members are visited, not only the one named like the file. A model without a "Tex
    // Path" adds "(none)", which is then looked up like any other name instead of being passed
    // over.
    for (const auto& [name, body] : document.items()) {
      for (const char* model : {"Render Model", "SubRender Model"})
        if (body.contains(model)) textures.push_back(body[model].value("Tex Path", std::string("(none)")));
      // These entries are optional and count only when present, unlike a model's texture. "Option
      // Textures" falls back to an empty array, so a widget without options adds nothing.
      if (const Json* widget = Widget(body)) {
        for (const char* key : {"Selected Texture", "Disabled Texture", "Scrolling Texture"})
          if (widget->contains(key)) textures.push_back((*widget)[key]);
        for (const auto& option : widget->value("Option Textures", Json::array())) textures.push_back(option);
      }
      if (body.contains("HitPopup"))
        for (const auto& texture : body["HitPopup"]["Textures"]) textures.push_back(texture);
    }
  }
  for (const std::string& name : textures) {
    // The path comes from the function the engine itself offers for texture names, so the rule is
    // not repeated here. On a case-sensitive file system the spelling must match in case as well.
    // A texture used by several objects is checked several times, which does no harm.
    EXPECT_TRUE(fs::is_regular_file(Assets::Textures::GetTexturePath(name)))
        << name << " is not at " << Assets::Textures::GetTexturePath(name);
  }
}

// What the game looks up, scene by scene and overlay by overlay: entities by
// name and menus made active by name must be in the content it loads there.
struct Lookups {
  // The path of one scene or overlay file. The entities must be in that file's own object list,
  // and each menu must be named by a button or scroller of an object in that list.
  std::string file;
  std::vector<std::string> entities;
  std::vector<std::string> menus;
};

TEST_F(ContentTest, EveryEntityAndMenuTheGameLooksUpIsWhereItLooks) {
  // Holds the lookups that no overlay rule describes, so a new lookup by name in the game needs an
  // entry here. "P1Selection" stands under both the character selection and the side selection
  // because each file is checked by itself: finding it in one does not help the other.
  const std::vector<Lookups> table = {
      {Scenes::SceneFilePath("PreMainMenu"),
       {"TarvixCopyright", "TarvixLogo", "TeamLogo", "WwiseLogo", "DevWord", "ControllerRec", "GrayBackground",
        "SplashBackground", "BlackFade"},
       {}},
      {OverlayPath("PreMainMenuAdditive"), {"PressFToStart"}, {}},
      {Scenes::SceneFilePath("MainMenu"),
       {"MainMenuBackground", "StartButton", "MainMenuSettingsButton"},
       {"MainMenu"}},
      {Scenes::SceneFilePath("CharacterSelection"),
       {"P1Selection", "P2Selection", "CharacterOneButton", "CharacterTwoButton", "KickboxerSpriteLeft",
        "BoxerSpriteLeft", "KickboxerSpriteRight", "BoxerSpriteRight", "KickboxerSelectPortraitLeft",
        "BoxerSelectPortraitLeft", "KickboxerSelectPortraitRight", "BoxerSelectPortraitRight", "KickboxerNationLeft",
        "BoxerNationLeft", "KickboxerNationRight", "BoxerNationRight"},
       {"CharacterSelect"}},
      {Scenes::SceneFilePath("Fight"),
       {"RoundTimer", "HitSplashL", "HitSplashR", "RoundCountdown", "LeftRound", "RightRound", "LeftFace", "RightFace",
        "Player1HealthMeter", "Player2HealthMeter", "Player1HealthGhostMeter", "Player2HealthGhostMeter",
        "Player1StaminaMeter", "Player2StaminaMeter"},
       {}},
      {Scenes::SceneFilePath("Player1Won"), {}, {"WinMenu"}},
      {Scenes::SceneFilePath("Player2Won"), {}, {"WinMenu"}},
      {Scenes::SceneFilePath("CreditsScene"), {"Credits"}, {}},
      {OverlayPath("SideSelection"),
       {"CenterSideSelectionButton", "LeftSideSelectionButton", "RightSideSelectionButton", "P1Selection",
        "P2Selection"},
       {}},
      {OverlayPath("TrainingSettingsMenu"), {"TSettingsAIScroll"}, {}},
      {OverlayPath("Settings"), {"SettingsAudio", "SettingsFullscreen"}, {}},
      {OverlayPath("VSScreen"), {"LeftCharacter", "RightCharacter", "LeftName", "RightName"}, {}},
      {OverlayPath("HowToPlay"), {"HowToPlayKeyboard", "HowToPlayController"}, {}},
      {OverlayPath("ColorSelectionLeft"), {"ColorSelectOptionOneLeft"}, {"ColorSelectLeft"}},
      {OverlayPath("ColorSelectionRight"), {"ColorSelectOptionOneRight"}, {"ColorSelectRight"}},
  };
  // The table is copied and extended with a row for each overlay that has a menu rule. "Settings"
  // so gets a second row, for its menu "SettingsMenu" and its first button, next to the one for
  // its two scrollers. A file may therefore appear twice.
  std::vector<Lookups> all = table;
  for (const std::string& overlay : OverlayNames) {
    const Scenes::OverlayMenu rules = Scenes::MenuOfOverlay(overlay);
    // The menu is a null pointer for an overlay without a rule, such as "VSScreen", so it has to
    // be tested before a string is made from it.
    if (rules.menu) all.push_back({OverlayPath(overlay), {rules.firstButtonObject}, {rules.menu}});
  }
  for (const Lookups& lookups : all) {
    SCOPED_TRACE(lookups.file);
    const auto names = NamesIn(lookups.file);
    // A scene file does not list its menus. They are gathered from the "Menu" entry of each button
    // or scroller among its objects, so a menu that no widget names counts as missing.
    std::set<std::string> menus;
    for (const auto& name : names) {
      const Json body = ObjectBody(name);
      if (const Json* widget = Widget(body)) menus.insert(widget->value("Menu", std::string()));
    }
    // Being in the file's list is what counts. An object file of that name somewhere in the
    // content is not enough, because the scene would not load it.
    for (const auto& entity : lookups.entities)
      EXPECT_NE(std::find(names.begin(), names.end(), entity), names.end()) << entity;
    for (const auto& menu : lookups.menus) EXPECT_TRUE(menus.count(menu)) << "no button of menu " << menu;
  }
  // The preview sprites play their idle clips on their own models.
  for (const char* name : {"KickboxerSpriteLeft", "BoxerSpriteLeft", "KickboxerSpriteRight", "BoxerSpriteRight"}) {
    // For a missing object the body is null. Then contains gives false and value, which throws on
    // anything but an object, is not reached.
    const Json body = ObjectBody(name);
    EXPECT_TRUE(body.contains("Render Model") && body.value("Animator2D", false)) << name;
  }
  // The first button an overlay selects is a button; so is the one the main
  // menu falls back on.
  for (const char* name :
       {"StartButton", "MainMenuSettingsButton", "PressFToStart", "CharacterOneButton", "CharacterTwoButton",
        "PressEnterToStart", "ColorSelectOptionOneLeft", "ColorSelectOptionOneRight"}) {
    // A scroller passes as well as a button. "PressEnterToStart" is one of the objects loaded by
    // code, so its file is read directly here and not through a scene's list.
    EXPECT_TRUE(Widget(ObjectBody(name))) << name;
  }
  for (const std::string& overlay : OverlayNames) {
    const Scenes::OverlayMenu rules = Scenes::MenuOfOverlay(overlay);
    if (rules.menu) {
      // The table loop shows only that the first button's object is listed and that some widget
      // names the menu. This check adds that the object itself has a widget, without which there
      // would be nothing to select.
      EXPECT_TRUE(Widget(ObjectBody(rules.firstButtonObject))) << rules.firstButtonObject;
    }
  }
}

// The settings scrollers: the volume one needs its five levels and no
// disabled look (backing out of side selection disables it otherwise).
TEST_F(ContentTest, TheSettingsScrollersCarryTheirEvents) {
  // The entry is copied out of the temporary body and stays usable for the checks below.
  const Json audio = ObjectBody("SettingsAudio")["Scroller"];
  EXPECT_GE(audio["Options"].size(), 5u);
  // The fallback differs from the expected text, so a missing entry fails the comparison in the
  // same way as a wrong one.
  EXPECT_EQ(audio.value("Scroll Event", ""), "VolumeChange");
  EXPECT_EQ(audio.value("Release Event", ""), "VolumeChangeRelease");
  EXPECT_FALSE(audio.contains("Disabled Texture"));
  // Only the release event is checked for this scroller. The list of events the game hears has
  // "FullscreenChangeRelease" but nothing for the scrolling itself, while the volume has both.
  const Json display = ObjectBody("SettingsFullscreen")["Scroller"];
  EXPECT_GE(display["Options"].size(), 2u);
  EXPECT_EQ(display.value("Release Event", ""), "FullscreenChangeRelease");
  EXPECT_FALSE(display.contains("Disabled Texture"));
  // The scene change waits for the fade-in; the first scene's fade has none
  // of its own on the spinner.
  const Json fadeIn = ObjectBody("BlackFadeIn")["Exit Transition"];
  EXPECT_EQ(fadeIn.value("Type", ""), "Fade");
  // The fallback for both flags is false, so leaving one out counts as not set and fails.
  EXPECT_TRUE(fadeIn.value("Fade In", false));
  EXPECT_TRUE(fadeIn.value("Scene Wait", false));
  EXPECT_FALSE(ObjectBody("LoadingSpinner").contains("Start Transition"));
  EXPECT_EQ(ObjectBody("Credits")["Start Transition"].value("Type", ""), "Slide");
}

// Transitions the game would drop or hide: an exit transition on an object
// of a scene after the first never runs, and a screen-space object draws
// with its own shader, so a fade on it never shows.
TEST_F(ContentTest, NoTransitionIsPlacedWhereTheGameWouldLoseIt) {
  // Holds every object of the later scenes and of all overlays. An object that the first scene
  // shares with one of them is in the set too, and so may not have an exit transition either.
  std::set<std::string> laterScenes;
  for (const auto& scene : SceneNames) {
    // The first scene is the one place where an exit transition does run, so objects found only
    // there are left out.
    if (scene == "PreMainMenu") continue;
    for (const auto& name : NamesIn(Scenes::SceneFilePath(scene))) laterScenes.insert(name);
  }
  for (const auto& overlay : OverlayNames)
    for (const auto& name : NamesIn(OverlayPath(overlay))) laterScenes.insert(name);
  // Only the objects of these lists are checked. "BlackFadeIn", which must have an exit
  // transition, is loaded by code and stays allowed as long as no later scene or overlay lists it.
  for (const auto& name : laterScenes) EXPECT_FALSE(ObjectBody(name).contains("Exit Transition")) << name;

  std::error_code ec;
  // The second rule depends on the object alone and not on where it is used, so it is checked over
  // all object files.
  for (fs::recursive_directory_iterator it(Objects::ObjectsFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const Json document = ReadJson(it->path().string());
    for (const auto& [name, body] : document.items()) {
      // A missing "Screen Space" entry counts as false, and such an object may fade freely.
      if (!body.value("Screen Space", false)) continue;
      for (const char* key : {"Start Transition", "Exit Transition"})
        if (body.contains(key)) {
          // Only a fade depends on the object's shader. Other types, such as "Slide", may be used
          // on a screen-space object.
          EXPECT_NE(body[key].value("Type", ""), "Fade") << name;
        }
    }
  }
}

// Every event a button or scroller sends is one the game hears, its sound is
// a bank event, and every menu event the game hears is sent by a button of
// the content.
TEST_F(ContentTest, EveryButtonEventIsHeardAndEveryHeardMenuEventIsSent) {
  // Written out by hand and checked in both directions, so an event added to the game needs an
  // entry here and a widget that sends it. An event that is no longer heard has to be taken out,
  // or the last loop goes on asking for a sender.
  const std::set<std::string> heard = {"StartGame",
                                       "LoadTraining",
                                       "LoadCredits",
                                       "QuitGame",
                                       "ToggleHowToPlay",
                                       "OpenSettings",
                                       "GoToMainMenu",
                                       "Resume",
                                       "TrainingResume",
                                       "ViewMovelist",
                                       "TSResume",
                                       "OpenTrainingSettings",
                                       "OpenRestart",
                                       "OpenMainMenuConfirm",
                                       "OpenCharacterSelectConfirm",
                                       "FinalQuitGame",
                                       "CloseQuitConfirm",
                                       "CloseResetConfirm",
                                       "CloseMainMenuConfirm",
                                       "CloseCharacterSelectConfirm",
                                       "GoToCharacterSelect",
                                       "RestartMatch",
                                       "LeftSideSelected",
                                       "RightSideSelected",
                                       "VolumeChange",
                                       "VolumeChangeRelease",
                                       "FullscreenChangeRelease",
                                       "ChangeAIMode",
                                       "ChangeBlockMode",
                                       "ChangeBlockType",
                                       "StartSet",
                                       "CharacterOnePicked",
                                       "CharacterTwoPicked",
                                       "RandomCharacterPicked",
                                       "CharacterOneSelected",
                                       "CharacterTwoSelected",
                                       "ColorOptionOnePicked",
                                       "ColorOptionTwoPicked",
                                       "ColorOptionThreePicked",
                                       "ColorOptionOneSelected",
                                       "ColorOptionTwoSelected",
                                       "ColorOptionThreeSelected"};
  // Press events that only play the button's sound.
  const std::set<std::string> silent = {"SideUndecided", "SettingsScrollerPressed", "TrainingScrollerPressed"};
  // Filled during the walk and checked only after it, since the widget that sends an event may be
  // in the last file.
  std::set<std::string> sent;
  // Button sounds are bank events by name.
  const std::string bank = ReadRegularFile("Assets/Audio/Banks/Main.bnk").value_or("");
  // With an empty bank every button sound would be reported as unknown; stopping here gives one
  // clear failure instead.
  ASSERT_FALSE(bank.empty());
  std::error_code ec;
  for (fs::recursive_directory_iterator it(Objects::ObjectsFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const Json document = ReadJson(it->path().string());
    for (const auto& [name, body] : document.items()) {
      const Json* widget = Widget(body);
      // Most of the checks below make sense for a button or scroller only, and the pointer is used
      // without another test.
      if (!widget) continue;
      if (widget->contains("Accept Event")) {
        const std::string sound = (*widget)["Accept Event"];
        // The line break before and the space after make the search match a whole event name at
        // the start of a line. A sound named "Press" is not found in a line "event PressLong ",
        // nor in the middle of some other line.
        EXPECT_NE(bank.find("\nevent " + sound + " "), std::string::npos)
            << name << " plays \"" << sound << "\", no bank event";
      }
      // Buttons and scrollers use different keys from this list, and a key that is absent is
      // skipped, so one loop serves both kinds.
      for (const char* key : {"Event Name", "Press Event", "Select Event", "Release Event", "Scroll Event"}) {
        if (!widget->contains(key)) continue;
        const std::string event = (*widget)[key];
        // Recorded whether or not the event is known, so a silent event gets in as well. That does
        // not matter, as the last loop asks only for the heard ones.
        sent.insert(event);
        EXPECT_TRUE(heard.count(event) || silent.count(event))
            << name << " sends \"" << event << "\", which nobody hears";
      }
    }
  }
  // An event counts as sent when a widget in any object file names it, even if no scene lists that
  // object. Silent events are not required to have a sender.
  for (const std::string& event : heard) EXPECT_TRUE(sent.count(event)) << "no button sends \"" << event << "\"";
}

}  // namespace
