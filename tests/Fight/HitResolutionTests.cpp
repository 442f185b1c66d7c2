// Hit resolution: how an attack is taken, what it costs, the cancels it
// opens, the knock-out and the hitstop of both fighters.
#include <map>
#include <string>
#include <vector>

#include "Behaviors/HitPopupBehavior.h"
#include "Fight/FighterDataReader.h"
#include "Fight/HitResolution.h"
#include "FightTestSupport.h"
#include "Flow/GameFlow.h"
#include "Support/WorldReset.h"
#include "Training/TrainingSettings.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/ScreenSpace.h"

namespace FightTest {
namespace {

class HitResolution : public FightFixture {
 protected:
  // Player 1 starts `attack` while player 2 holds `guard`; the ticks run
  // until the attack's box has had its chance. Returns the events seen.
  std::vector<std::string> Exchange(std::uint32_t attack, std::uint32_t guard, int prepare = 2) {
    std::vector<std::string> seen;
    auto keep = [&] { seen.insert(seen.end(), harness->tickEvents.begin(), harness->tickEvents.end()); };
    for (int i = 0; i < prepare; ++i) {
      Tick(0, guard);
      keep();
    }
    Tick(attack, guard);
    keep();
    for (int i = 0; i < 6; ++i) {
      Tick(0, guard);
      keep();
    }
    return seen;
  }
  static bool Has(const std::vector<std::string>& seen, const std::string& text) {
    return std::find(seen.begin(), seen.end(), text) != seen.end();
  }
  // A pop-up entity of that name with the counter-hit and punish signs.
  static std::shared_ptr<ECS::HitPopupBehaviorComponent::HitPopupBehavior> MakePopup(const std::string& name) {
    const auto entity = ECS::EntityManager::Get().CreateEntity(name);
    entity->AddComponent<ECS::Render::RenderModels::RenderModel>();
    entity->AddComponent<UI::ScreenSpace>();
    auto popup = entity->AddComponent<ECS::HitPopupBehaviorComponent::HitPopupBehavior>();
    popup->inDuration = 0.5f;
    for (const char* sign : {"CounterSign", "PunishSign"}) {
      auto texture = std::make_shared<Assets::Textures::Texture>();
      texture->name = sign;
      popup->AddTexture(texture);
    }
    popup->Init();
    return popup;
  }
  static std::string PopupState(const ECS::HitPopupBehaviorComponent::HitPopupBehavior& popup) {
    return popup.behavior->GetCurrentStateName();
  }
  static std::string PopupSign(const ECS::HitPopupBehaviorComponent::HitPopupBehavior& popup) {
    const auto texture = popup.GetOwner()->GetComponent<ECS::Render::RenderModels::RenderModel>()->texture;
    return texture ? texture->name : "";
  }
};

TEST_F(HitResolution, TheDefendersSituationDecidesHowItIsTaken) {
  const std::uint32_t back = Right;  // player 2 faces left
  struct Case {
    const char* what;
    std::uint32_t attack, guard;
    int prepare;
    float stamina;
    const char* state;
    float health;
  };
  const std::vector<Case> cases = {
      {"standing", A, 0, 2, 100.0f, "Hitstun_Medium", 90.0f},
      {"walking back", A, back, 2, 100.0f, "Blockstun_Medium", 98.0f},
      {"walking back holding a button", A, back | D, 2, 100.0f, "Hitstun_Medium", 90.0f},
      {"walking back without stamina", A, back, 2, 0.0f, "Hitstun_Medium", 90.0f},
      {"walking back from an unblockable", Down | D, back, 2, 100.0f, "Hitstun_Medium", 85.0f},
      {"grit guard", A, C, 6, 100.0f, "GGBlock", 100.0f},
      {"grit guard against an unblockable", Down | D, C, 6, 100.0f, "GGBlock", 100.0f},
  };
  for (const Case& c : cases) {
    MakeFight();
    P2().data.stamina.current = c.stamina;
    P2().data.stamina.generation = 0.0f;
    Exchange(c.attack, c.guard, c.prepare);
    EXPECT_EQ(P2().GetBaseStateName(), c.state) << c.what;
    EXPECT_EQ(P2().health, c.health) << c.what;
  }
}

TEST_F(HitResolution, BlockCostsChipAndShowsTheGuardLevel) {
  struct Case {
    float stamina;
    const char* effect;
  };
  // Chip stamina is 10 of a maximum of 100.
  const std::vector<Case> cases = {{100.0f, "fx:2:Block"}, {45.0f, "fx:2:Block"}, {5.0f, "fx:2:GuardBreak"}};
  for (const Case& c : cases) {
    MakeFight();
    P2().data.stamina.current = c.stamina;
    P2().data.stamina.generation = 0.0f;
    const auto seen = Exchange(A, Right);
    EXPECT_TRUE(Has(seen, c.effect)) << c.stamina;
    EXPECT_EQ(P2().GetBaseStateName(), "Blockstun_Medium") << "a guard break still blocks";
    EXPECT_TRUE(Has(seen, "snd:C1C00CB0"));
    EXPECT_FALSE(Has(seen, "hit:2"));
  }
  const std::vector<std::pair<float, int>> levels = {{70.0f, 0}, {69.9f, 1}, {30.0f, 1}, {29.9f, 2}, {0.1f, 2}};
  for (const auto& [stamina, variant] : levels) {
    const auto effect = ECS::Fight::ChooseBlockEffect(stamina, 100.0f);
    EXPECT_STREQ(effect.name, "Block");
    EXPECT_EQ(effect.variant, variant) << stamina;
  }
  EXPECT_STREQ(ECS::Fight::ChooseBlockEffect(0.0f, 100.0f).name, "GuardBreak");
}

TEST_F(HitResolution, CounterHitUsesTheCounterValuesAndShowsThePopUp) {
  MakeFight();
  RecordingGL gl;
  const auto right = MakePopup("HitSplashR");
  const auto left = MakePopup("HitSplashL");
  // Both press; the Jab is out before the Kick, whose start-up keeps player
  // 2's counter window open.
  Tick(A, B);
  Tick(0, 0, 6);
  EXPECT_EQ(P2().health, 80.0f);
  EXPECT_EQ(P2().GetBaseStateName(), "Hitstun_Medium");
  EXPECT_EQ(PopupState(*right), "In") << "the defender's side shows the sign";
  EXPECT_EQ(PopupSign(*right), "CounterSign");
  EXPECT_EQ(PopupState(*left), "Idle");
}

TEST_F(HitResolution, KnockOutIsReportedOnceUnlessTrainingForbidsIt) {
  RecordingGL gl;  // the win text's object
  struct Case {
    const char* name;
    std::uint32_t guard;
    float health;  // before the Jab: 10 on a hit, 2 in chip on a block
    const char* stunState;
    float healthAfter;
  };
  const Case cases[] = {
      {"hit", 0, 5.0f, "Hitstun_Medium", -5.0f},
      {"chip to exactly 0 on a block", Right, 2.0f, "Blockstun_Medium", 0.0f},
  };
  for (const Case& c : cases) {
    for (const bool noKO : {false, true}) {
      MakeFight();
      if (noKO) {
        GameFlow::Get().training = true;
        TrainingSettings::Get().noKO = true;
      }
      P2().health = c.health;
      const auto seen = Exchange(A, c.guard);
      EXPECT_EQ(std::count(seen.begin(), seen.end(), "died:2"), noKO ? 0 : 1) << c.name << " noKO " << noKO;
      EXPECT_EQ(P2().GetBaseStateName(), noKO ? c.stunState : "Dead") << c.name << " noKO " << noKO;
      EXPECT_EQ(P1().GetBaseStateName(), noKO ? "Attack" : "Win") << c.name << " noKO " << noKO;
      EXPECT_EQ(P2().health, c.healthAfter) << c.name;
    }
  }
}

// Back still held, a fighter knocked out in blockstun carries no guard into
// "Dead": a later hit on it is not blocked.
TEST_F(HitResolution, KnockedOutInBlockstunKeepsNoGuard) {
  RecordingGL gl;  // the win text's object
  MakeFight();
  Exchange(A, Right);
  ASSERT_EQ(P2().GetBaseStateName(), "Blockstun_Medium");
  Event::EventWithPayload(EventNames::PlayerDied, 0, 2).Send();
  ASSERT_EQ(P2().GetBaseStateName(), "Dead");
  EXPECT_FALSE(P2().guarding);
}

TEST_F(HitResolution, CancelsOpenOnHitAndOnBlockButNotOnWhiff) {
  struct Case {
    const char* what;
    float x2;
    std::uint32_t guard;
    bool cancels;
  };
  const std::vector<Case> cases = {
      {"hit", 100.0f, 0, true}, {"block", 100.0f, Right, true}, {"whiff", 600.0f, 0, false}};
  for (const Case& c : cases) {
    MakeFight(-100.0f, c.x2);
    Tick(A, c.guard);
    bool cancelled = false;
    // Special (D) is cancel-only: reachable through the Jab's options for
    // conditions 3 and 4 once the attacker is out of hitstop.
    for (int i = 0; i < 12 && !cancelled; ++i) {
      Tick(i == 8 ? D : 0, c.guard);
      cancelled = Happened("cancel:1:Special");
    }
    EXPECT_EQ(cancelled, c.cancels) << c.what;
  }
}

TEST_F(HitResolution, AnActivationHitsOnceThroughOverlappingHurtBoxes) {
  MakeFight();
  // A second hurt box where the first is.
  P2().hurtBoxes[1]->SetSize(80.0f, 200.0f);
  P2().hurtBoxes[1]->SetOffset(0.0f, 0.0f);
  P2().hurtBoxes[1]->SetActive(true);
  P2().data.moves.FindByName("Idle")->GetAnimation().eventLists.clear();  // keep it on
  for (auto& frame : P2().data.moves.FindByName("Idle")->GetAnimation().frames) frame.eventList = 0;
  const auto seen = Exchange(A, 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "hit:2"), 1);
  EXPECT_EQ(P2().health, 90.0f);
  EXPECT_EQ(P1().data.attackData.activation, 2);
}

// Attacks that connect on the same tick trade: both land, each as it would
// have alone (both struck in their own active frames: counter hits),
// whichever the collision pass resolves first.
TEST_F(HitResolution, SameTickHitsTradeWhateverTheOrderOfThePass) {
  struct Case {
    const char* what;
    int secondJabLate;
    float p1Health, p2Health;
  };
  const Case cases[] = {
      {"jabs pressed together", 0, 80.0f, 80.0f},
      // Struck while starting up, the late jab never comes out.
      {"the second jab a tick late", 1, 100.0f, 80.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFight();
    Tick(A, c.secondJabLate ? 0 : A);
    if (c.secondJabLate) Tick(0, A);
    Tick(0, 0, 8);
    EXPECT_EQ(P1().health, c.p1Health);
    EXPECT_EQ(P2().health, c.p2Health);
    for (auto* struck : {&P1(), &P2()}) {
      if (struck->health < 100.0f) {
        EXPECT_EQ(struck->GetBaseStateName(), "Hitstun_Medium");
      }
    }
    TearDown();
    SetUp();
  }
}

// The shipped fighters guard with down-back as with back, from standing
// as from walking back.
TEST_F(HitResolution, DownBackBlocksForTheShippedFighters) {
  for (const std::uint32_t guard : {Right, Right | Down}) {
    SCOPED_TRACE(guard);
    harness =
        std::make_unique<FightHarness>(FighterSetup{"Boxer", "", -100.0f, 1}, FighterSetup{"Kickboxer", "", 100.0f, 2});
    ASSERT_TRUE(harness->Ok());
    Tick(0, 0, 20);
    Exchange(A, guard);
    EXPECT_EQ(P2().GetBaseStateName(), "Blockstun_Medium");
    TearDown();
    SetUp();
  }
}

// A defender holding back at the wall blocks a first attack and then every
// blockable attack pressed at any delay after it: the guard it holds lasts
// through the tick blockstun ends on, so a follow-up landing on that tick
// is blocked too.
TEST_F(HitResolution, HeldGuardBlocksEveryFollowUpAtEveryDelay) {
  using ECS::Fight::FighterData;
  using ECS::Fight::FightMove;
  const char* characters[] = {"Boxer", "Kickboxer"};
  std::map<std::string, FighterData> data;
  for (const char* name : characters) {
    const RecordingGL gl;  // the data's textures upload to a recorder
    const auto read = ECS::Fight::LoadFighterDataFile("./Assets/FighterData/" + std::string(name) + ".fd");
    ASSERT_TRUE(read) << name;
    data.emplace(name, *read);
  }
  for (const char* attacker : characters) {
    const std::string defender = attacker == std::string("Boxer") ? "Kickboxer" : "Boxer";
    std::vector<const FightMove*> attacks;
    for (const auto& [key, move] : data.at(attacker).moves.byKey) {
      const bool pressable = move.isAttack && move.inputPriority > 0 && !move.cancelExclusive;
      if (pressable && !move.IsUnblockable() && move.resourceReq <= data.at(attacker).stamina.maximum) {
        attacks.push_back(&move);
      }
    }
    ASSERT_GE(attacks.size(), 4u) << attacker;
    // Runs in which the second attack was blocked as well.
    int followUps = 0;
    // The defender faces left: back is Right.
    for (const std::uint32_t guard : {Right, Right | Down}) {
      for (const FightMove* first : attacks) {
        for (const FightMove* second : attacks) {
          const std::string pair = std::string(attacker) + " " + first->name + " -> " + second->name +
                                   (guard & Down ? ", down-back" : ", back");
          const int longest = static_cast<int>(first->GetAnimation().frames.size()) + 20;
          for (int delay = 1; delay <= longest; ++delay) {
            harness.reset();
            harness = std::make_unique<FightHarness>(FighterSetup{attacker, "", 610.0f, 1, &data.at(attacker)},
                                                     FighterSetup{defender, "", 900.0f, 2, &data.at(defender)});
            ASSERT_TRUE(harness->Ok());
            harness->recordDigest = false;
            Tick(0, guard, 20);
            int blocks = 0;
            bool hit = false;
            // Until the follow-up, buffered or not, has had its chance.
            for (int t = 0; !hit && (t <= delay + 16 || P1().GetBaseStateName() == "Attack"); ++t) {
              std::uint32_t word = 0;
              if (t == 0) word = PressFor(*first, false);
              if (t == delay) word = PressFor(*second, false);
              Tick(word, guard);
              hit = Happened("hit:2");
              if (Happened("fx:2:Block")) ++blocks;
            }
            ASSERT_GE(blocks, 1) << pair << ": the first attack did not reach the defender";
            EXPECT_FALSE(hit) << pair << " at a delay of " << delay;
            if (hit) break;
            if (blocks >= 2) ++followUps;
          }
        }
      }
    }
    EXPECT_GT(followUps, 100) << attacker << ": too few follow-ups reached the defender to tell";
  }
}

TEST_F(HitResolution, AnAttackBoxOfNoFighterHurtsNobody) {
  MakeFight();
  const auto prop = ECS::EntityManager::Get().CreateEntity("Prop");
  prop->AddComponent<ECS::Transforms::Transform2D>()->position = P2().GetTransform()->position;
  const auto box = prop->AddComponent<ECS::Collisions::Collider>();
  box->SetSize(100.0f, 100.0f);
  box->SetType("AttackBox");
  Tick(0, 0, 3);
  EXPECT_EQ(P2().health, 100.0f);
  EXPECT_EQ(P2().GetBaseStateName(), "Idle");
}

TEST_F(HitResolution, HitstopFreezesTheAttackerAndHoldsOnlyTimedStates) {
  MakeFight();
  Tick(A);
  Tick(0, 0, 4);
  ASSERT_EQ(P2().GetBaseStateName(), "Hitstun_Medium");
  EXPECT_EQ(P1().GetOverlayStateName(), "Hitstop");
  EXPECT_TRUE(P1().frozen);
  EXPECT_TRUE(P1().GetAnimator()->paused);
  EXPECT_EQ(P1().states->states.at("Attack")->duration, 12 + 5) << "the attack resumes where it stopped";
  EXPECT_EQ(P2().actionPhase, ECS::Fight::ActionPhaseStunnedHitstop);
  Tick(0, 0, 6);
  EXPECT_EQ(P1().GetOverlayStateName(), "EmptySub");
  EXPECT_FALSE(P1().frozen);
  EXPECT_EQ(P1().actionPhase, ECS::Fight::ActionPhaseCancelWindow) << "the attacker's cancel window stays open";
  EXPECT_EQ(P2().actionPhase, ECS::Fight::ActionPhaseCommitted);

  // A state without end gains none from a hitstop.
  MakeFight();
  P1().hitstopFrames = 5;
  P1().states->SetState("Hitstop", true, ECS::Behaviors::OverlayLayer);
  EXPECT_EQ(P1().states->states.at("Idle")->duration, -1);
  Tick(0, 0, 8);
  EXPECT_EQ(P1().GetBaseStateName(), "Idle");
  EXPECT_EQ(P1().states->states.at("Idle")->duration, -1);
}

}  // namespace
}  // namespace FightTest
