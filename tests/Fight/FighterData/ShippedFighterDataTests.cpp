// The Boxer's and the Kickboxer's data files: they load cleanly, carry every
// move the fighter needs, and their attacks have the frame data we designed.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "Fight/FighterDataReader.h"
#include "FighterDataTestSupport.h"
#include "ZOLTengine/Assets/Textures/Texture.h"

namespace {

using namespace FighterDataTest;
using ECS::Fight::FighterData;
using ECS::Fight::FightMove;

// What the tests need to know about a fighter beyond its data file. The name doubles as the file's
// base name and as the fighterId expected inside it.
struct Character {
  const char* name;
  // Starts every sprite name and is also the fighter's texture folder.
  const char* prefix;
  const char* namedMove;  // the move hit resolution knows by name
  // Number of sprite runs in the idle clip, numbered from 0101 upwards.
  int idleSprites;
  // Ticks each of those runs lasts, so the Boxer's idle takes 7 * 5 = 35 ticks and the Kickboxer's
  // 15 * 2 = 30.
  int idleTicksPerSprite;
};

const Character Characters[] = {
    {"Boxer", "BXR", "Iron Sway", 7, 5},
    {"Kickboxer", "KBR", "Demon Knee", 15, 2},
};

class ShippedFighterDataTest : public FighterDataTestBase {
 protected:
  // Holds both views of one file: the record the loader built and the raw JSON, so that tests can
  // notice what the loader dropped or changed.
  struct Loaded {
    std::optional<FighterData> data;
    ECS::Fight::FighterDataIssues issues;
    std::string out;
    Json document;
  };

  // The path is relative, so the tests have to run from the directory that holds Assets.
  Loaded Load(const Character& character) {
    Loaded loaded;
    const std::string path = std::string("./Assets/FighterData/") + character.name + ".fd";
    // Both streams are captured around the load alone. Each capture has to be ended before the
    // next one starts, because gtest allows one at a time per stream, and this method runs once
    // per character.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    loaded.data = ECS::Fight::LoadFighterDataFile(path, &loaded.issues);
    testing::internal::GetCapturedStderr();  // missing textures are the art's business
    loaded.out = testing::internal::GetCapturedStdout();
    // The file is read a second time, without the fighter loader, to get an independent count of
    // its moves and the sprite names as written.
    std::ifstream file(path);
    loaded.document = Json::parse(file);
    return loaded;
  }
};

// The registry refuses a move whose name or key is taken and only prints a line about it, which is
// not among the loader's issues. That is why the printed text and the sizes of both maps are
// checked as well as the issue lists.
TEST_F(ShippedFighterDataTest, BothFilesLoadWithoutErrorsOrWarningsAndKeepEveryMove) {
  for (const auto& character : Characters) {
    SCOPED_TRACE(character.name);
    const Loaded loaded = Load(character);
    ASSERT_TRUE(loaded.data.has_value());
    for (const auto& e : loaded.issues.errors) ADD_FAILURE() << e.move << ": " << e.text;
    for (const auto& w : loaded.issues.warnings) ADD_FAILURE() << "warning " << w.move << ": " << w.text;
    // No move lost to a taken key or name.
    EXPECT_EQ(loaded.out, "");
    EXPECT_EQ(loaded.data->moves.byName.size(), loaded.document["Moves"].size());
    EXPECT_EQ(loaded.data->moves.byKey.size(), loaded.document["Moves"].size());
    EXPECT_EQ(loaded.data->fighterId, character.name);
    EXPECT_GT(loaded.data->blockEffectScale.x, 1.0f);  // the shield is drawn only above 1
  }
}

TEST_F(ShippedFighterDataTest, TheFighterStatesFindTheirMoves) {
  struct Role {
    const char* move;
    int priority;  // 1: any negative priority
    ButtonReq button;
    StickReq stick;
  };
  // These moves are matched by input at priority 0. Attacks all have a priority above 0 and sort
  // ahead of them in the key map, so walking or guarding does not take the place of an attack.
  const Role inputRoles[] = {
      {"Idle", 0, ButtonReq::None, StickReq::Neutral},
      {"WalkForward", 0, ButtonReq::None, StickReq::Forward},
      {"WalkBackward", 0, ButtonReq::None, StickReq::AnyBackward},  // down-back guards too
      {"GGBegin", 0, ButtonReq::C, StickReq::Any},
  };
  // The fighter's states ask for these by name. Their negative priority keeps input from starting
  // them.
  const char* stateOnly[] = {"GGLoop", "GGEnd", "GGBlock", "Hitstun_Medium", "Blockstun_Medium", "Death", "Win"};
  for (const auto& character : Characters) {
    SCOPED_TRACE(character.name);
    const Loaded loaded = Load(character);
    ASSERT_TRUE(loaded.data.has_value());
    const auto& moves = loaded.data->moves;
    for (const auto& role : inputRoles) {
      const FightMove* move = moves.FindByName(role.move);
      ASSERT_NE(move, nullptr) << role.move;
      EXPECT_EQ(move->inputPriority, role.priority) << role.move;
      EXPECT_EQ(move->buttonReq, role.button) << role.move;
      EXPECT_EQ(move->stickReq, role.stick) << role.move;
      EXPECT_FALSE(move->isAttack) << role.move;
    }
    for (const char* name : stateOnly) {
      const FightMove* move = moves.FindByName(name);
      ASSERT_NE(move, nullptr) << name;
      EXPECT_LT(move->inputPriority, 0) << name << " must stay out of input matching";
      EXPECT_FALSE(move->isAttack) << name;
      // A state that plays this move needs at least one frame to show.
      EXPECT_FALSE(move->GetAnimation().frames.empty()) << name;
    }
    // Every other move that input can pick is an attack: anything else
    // would name a state the fighter does not have.
    for (const auto& [name, move] : moves.byName) {
      // For example, a non-attack "Taunt" with priority 0 would fail here, while the same move
      // with priority -1 is passed over.
      if (move.inputPriority >= 0 && !move.isAttack) {
        EXPECT_TRUE(name == "Idle" || name == "WalkForward" || name == "WalkBackward" || name == "GGBegin") << name;
      }
    }
    const FightMove* named = moves.FindByName(character.namedMove);
    ASSERT_NE(named, nullptr);
    EXPECT_TRUE(named->isAttack);
  }
}

TEST_F(ShippedFighterDataTest, EachCharacterHasAFullSetOfAttacks) {
  for (const auto& character : Characters) {
    SCOPED_TRACE(character.name);
    const Loaded loaded = Load(character);
    ASSERT_TRUE(loaded.data.has_value());
    // Buttons, intensities and hit types are gathered over all of a character's attacks and
    // compared once after the loop, while the tags further down start afresh for each move.
    std::set<ButtonReq> buttons;
    std::set<std::string> intensities, hitTypes;
    int attacks = 0;
    for (const auto& [name, move] : loaded.data->moves.byName) {
      if (!move.isAttack) continue;
      SCOPED_TRACE(name);
      ++attacks;
      buttons.insert(move.buttonReq);
      EXPECT_GT(move.inputPriority, 0);
      // The attack must actually open and close, with stun to show.
      EXPECT_GT(move.summary.startup, 0);
      EXPECT_GT(move.summary.active, 0);
      EXPECT_GT(move.summary.recovery, 0);
      EXPECT_GT(move.summary.hitstun, 0);
      EXPECT_GT(move.summary.blockstun, 0);
      EXPECT_GT(ECS::Fight::GetMoveDamage(move, false), 0);
      // A counter hit may do the same damage as a normal one, but never less.
      EXPECT_GE(ECS::Fight::GetMoveDamage(move, true), ECS::Fight::GetMoveDamage(move, false));
      std::set<AnimEventTag> tags;
      for (const auto& list : move.GetAnimation().eventLists) {
        for (const auto& [tag, arguments] : *list) {
          tags.insert(tag);
          // The intensity must be the event's first argument and a string: std::get throws on
          // another type, which fails the test.
          if (tag == AnimEventTag::AttackIntensity) intensities.insert(std::get<std::string>(arguments[0]));
          if (tag == AnimEventTag::HitType) hitTypes.insert(std::get<std::string>(arguments[0]));
          // The second argument is the number of frames the push lasts; a push of 0 frames would
          // do nothing.
          if (tag == AnimEventTag::PushbackOnHit || tag == AnimEventTag::PushbackOnBlock) {
            EXPECT_GT(std::get<int>(arguments[1]), 0) << "pushback frames";
          }
        }
      }
      // Every attack must carry all of these itself; having one of them on another attack of the
      // same fighter does not help.
      for (auto needed : {AnimEventTag::AttackIntensity, AnimEventTag::HitType, AnimEventTag::Damage1,
                          AnimEventTag::Hitstun1, AnimEventTag::Blockstun1, AnimEventTag::Hitstop,
                          AnimEventTag::CounterHitstop, AnimEventTag::Blockstop, AnimEventTag::StaminaDamage,
                          AnimEventTag::ChipStaminaDamage, AnimEventTag::PushbackOnHit, AnimEventTag::PushbackOnBlock,
                          AnimEventTag::VFXAttackOffset, AnimEventTag::AdjustAttackBox, AnimEventTag::WwiseEvent}) {
        EXPECT_TRUE(tags.contains(needed)) << ECS::Render::Animation::AnimEventTagName(needed);
      }
    }
    EXPECT_GE(attacks, 6);
    EXPECT_EQ(buttons, (std::set<ButtonReq>{ButtonReq::A, ButtonReq::B, ButtonReq::C, ButtonReq::D}));
    // An exact match, so a stray spelling such as "Heavy" fails as a fourth value. The hit types
    // below only have to include the two named ones.
    EXPECT_EQ(intensities, (std::set<std::string>{"light", "medium", "heavy"}));
    EXPECT_TRUE(hitTypes.contains("Unblockable"));
    EXPECT_TRUE(hitTypes.contains("Low"));
    EXPECT_TRUE(loaded.data->moves.FindByName(character.namedMove)->summary.startup > 0);
  }
}

TEST_F(ShippedFighterDataTest, AttacksHaveTheirDesignedFrameDataAndReach) {
  struct Expected {
    const char* character;
    const char* move;
    int startup, active, recovery, hitstun, blockstun, damage;
    float reach;
    bool unblockable;
  };
  // Frame counts are startup, active and recovery in that order, so the Boxer's Jab lasts 4 + 2 +
  // 8 = 14 frames and is active on frames 4 and 5, counted from 0. The damage is that of a normal
  // hit. Changing a move's data file means changing its row here too.
  const Expected table[] = {
      {"Boxer", "Jab", 4, 2, 8, 15, 11, 6, 200.0f, false},
      {"Boxer", "Body Jab", 5, 2, 10, 14, 11, 5, 190.0f, false},
      {"Boxer", "Cross", 7, 3, 13, 19, 15, 11, 215.0f, false},
      {"Boxer", "Liver Hook", 9, 3, 15, 20, 14, 12, 185.0f, false},
      {"Boxer", "Haymaker", 14, 4, 20, 27, 17, 20, 225.0f, false},
      {"Boxer", "Rising Uppercut", 9, 3, 24, 32, 14, 17, 170.0f, false},
      {"Boxer", "Iron Sway", 28, 4, 24, 32, 6, 22, 220.0f, true},
      {"Kickboxer", "Lead Jab", 5, 2, 9, 14, 10, 5, 195.0f, false},
      {"Kickboxer", "Shin Kick", 6, 2, 11, 14, 11, 6, 245.0f, false},
      {"Kickboxer", "Teep", 9, 3, 15, 19, 14, 10, 270.0f, false},
      {"Kickboxer", "Low Kick", 10, 3, 16, 20, 13, 12, 255.0f, false},
      {"Kickboxer", "Roundhouse", 17, 4, 24, 30, 17, 21, 290.0f, false},
      {"Kickboxer", "Demon Knee", 13, 6, 22, 30, 15, 19, 160.0f, false},
      {"Kickboxer", "Axe Kick", 30, 4, 26, 34, 6, 24, 230.0f, true},
  };
  // Filled once per character, so the rows share the loaded records instead of reading the file
  // again for each move.
  std::map<std::string, FighterData> loaded;
  for (const auto& character : Characters) loaded[character.name] = *Load(character).data;
  for (const auto& e : table) {
    SCOPED_TRACE(std::string(e.character) + " " + e.move);
    // The pointer is not const because GetMoveReach stores the reach it works out in the move.
    FightMove* move = loaded.at(e.character).moves.FindByName(e.move);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->summary.startup, e.startup);
    EXPECT_EQ(move->summary.active, e.active);
    EXPECT_EQ(move->summary.recovery, e.recovery);
    EXPECT_EQ(move->summary.hitstun, e.hitstun);
    EXPECT_EQ(move->summary.blockstun, e.blockstun);
    EXPECT_EQ(ECS::Fight::GetMoveDamage(*move, false), e.damage);
    EXPECT_FLOAT_EQ(ECS::Fight::GetMoveReach(*move), e.reach);
    EXPECT_EQ(move->IsUnblockable(), e.unblockable);
  }
}

TEST_F(ShippedFighterDataTest, SpritesFollowTheTexturePathRuleAndIdleUsesItsClip) {
  for (const auto& character : Characters) {
    SCOPED_TRACE(character.name);
    const Loaded loaded = Load(character);
    // The whole name has to match, so a suffix or a fifth digit fails. "BXR_Ani_0101" passes, and
    // its texture must be ./Assets/Textures/Characters/BXR/Ani/BXR_Ani_0101.png.
    const std::regex spriteName(std::string(character.prefix) + "_Ani_[0-9]{4}");
    for (const auto& [move, entry] : loaded.document["Moves"].items()) {
      for (const auto& element : entry["Frames"]) {
        // Entries in the frame list without a sprite name no texture, so there is nothing to
        // check.
        if (!element.contains("Sprite")) continue;
        const auto name = element["Sprite"][0].get<std::string>();
        EXPECT_TRUE(std::regex_match(name, spriteName)) << move << ": " << name;
        EXPECT_EQ(Assets::Textures::GetTexturePath(name),
                  std::string("./Assets/Textures/Characters/") + character.prefix + "/Ani/" + name + ".png");
      }
    }
    // Idle shows the character-select idle sprites in order, evenly timed.
    std::vector<std::pair<std::string, int>> runs;
    for (const auto& element : loaded.document["Moves"]["Idle"]["Frames"]) {
      if (!element.contains("Sprite")) continue;
      const auto name = element["Sprite"][0].get<std::string>();
      const int count = element["Sprite"][1].get<int>();
      // Neighbouring entries with the same sprite are joined, because a file may split a sprite's
      // time around other entries: 2 ticks and then 3 count as one run of 5. A sprite that comes
      // back later starts a new run and breaks the expected order.
      if (!runs.empty() && runs.back().first == name) {
        runs.back().second += count;
      } else {
        runs.emplace_back(name, count);
      }
    }
    // Asserted, not just expected, because the loop below indexes runs up to idleSprites.
    ASSERT_EQ(static_cast<int>(runs.size()), character.idleSprites);
    for (int i = 0; i < character.idleSprites; ++i) {
      char expected[32];
      // The number is two digits wide and starts at 1: the Boxer runs from BXR_Ani_0101 to
      // BXR_Ani_0107, the Kickboxer up to KBR_Ani_0115.
      std::snprintf(expected, sizeof(expected), "%s_Ani_01%02d", character.prefix, i + 1);
      EXPECT_EQ(runs[static_cast<std::size_t>(i)].first, expected);
      EXPECT_EQ(runs[static_cast<std::size_t>(i)].second, character.idleTicksPerSprite) << expected;
    }
  }
}

TEST_F(ShippedFighterDataTest, TheBoxerCrowdsAndTheKickboxerKeepsAway) {
  std::map<std::string, FighterData> loaded;
  for (const auto& character : Characters) loaded[character.name] = *Load(character).data;
  // Takes the record by non-const reference, since GetMoveReach caches its result in each move. A
  // fighter without attacks would give 0.
  auto longest = [](FighterData& data) {
    float reach = 0.0f;
    for (auto& [name, move] : data.moves.byName) {
      if (move.isAttack) reach = std::max(reach, ECS::Fight::GetMoveReach(move));
    }
    return reach;
  };
  // By the table of designed values this compares the Haymaker's 225 with the Roundhouse's 290.
  // The checks here hold only the relation between the fighters, so both can be tuned as long as
  // the Boxer stays shorter in reach, quicker to strike and faster on foot.
  EXPECT_LT(longest(loaded.at("Boxer")), longest(loaded.at("Kickboxer")));
  EXPECT_LT(loaded.at("Boxer").moves.FindByName("Jab")->summary.startup,
            loaded.at("Kickboxer").moves.FindByName("Lead Jab")->summary.startup);
  EXPECT_LT(loaded.at("Boxer").moves.FindByName("Haymaker")->summary.startup,
            loaded.at("Kickboxer").moves.FindByName("Roundhouse")->summary.startup);
  EXPECT_GT(loaded.at("Boxer").walkForwardSpeed, loaded.at("Kickboxer").walkForwardSpeed);
}

}  // namespace
