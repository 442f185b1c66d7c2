// The frame-data panels: a move's notation, the text it puts on the panel
// across from its player, and when the panels show.
#include <memory>
#include <string>
#include <utility>

#include "Fight/FightMove.h"
#include "TrainingTestSupport.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventDef.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

using ECS::Fight::FightMove;
using ECS::Render::Animation::AnimEventList;
using ECS::Render::Animation::AnimEventTag;

// Checks how training mode describes a move: its short notation, the text on the data panel, and
// which panel shows. MakeMove builds a move with chosen stick and button requirements, and the
// fixture's PanelText reads a panel back by its entity name. A move is shown on the panel across
// from its player, so player one's moves fill DataDisplayP2. The flag passed to ShowMoveData and
// IsDataDisplayVisible names the panel's side and not the attacker, with true for DataDisplayP1.
FightMove MakeMove(StickReq stick, ButtonReq button, bool unblockable) {
  FightMove move;
  move.name = "Test Move";
  move.stickReq = stick;
  move.buttonReq = button;
  if (unblockable) move.attackData.hitType = ECS::Fight::HitType::Unblockable;
  return move;
}

TEST(MoveNotationTest, StickDigitThenButtonsThenAMarkForUnblockables) {
  struct Case {
    StickReq stick;
    ButtonReq button;
    bool unblockable;
    const char* notation;
  };
  // Several requirements share a digit: Neutral and AnyHorizontal both give 5, Forward and
  // AnyForward both give 6. DownForward with B on an unblockable move joins 3, B and the star to
  // 3B*.
  const Case cases[] = {
      {StickReq::DownForward, ButtonReq::B, true, "3B*"},
      {StickReq::Neutral, ButtonReq::A, false, "5A"},
      {StickReq::AnyHorizontal, ButtonReq::D, false, "5D"},
      {StickReq::Forward, ButtonReq::C, false, "6C"},
      {StickReq::AnyForward, ButtonReq::C, false, "6C"},
      {StickReq::Backward, ButtonReq::A, false, "4A"},
      {StickReq::AnyBackward, ButtonReq::D, false, "4D"},
      {StickReq::Up, ButtonReq::A, false, "8A"},
      {StickReq::AnyUp, ButtonReq::A, false, "8A"},
      {StickReq::UpForward, ButtonReq::A, false, "7A"},
      {StickReq::UpBackward, ButtonReq::A, false, "9A"},
      {StickReq::Down, ButtonReq::AB, false, "2AB"},
      {StickReq::DownOrDownBackward, ButtonReq::CD, false, "2CD"},
      {StickReq::AnyDown, ButtonReq::B, false, "2B"},
      {StickReq::DownBackward, ButtonReq::BD, false, "1BD"},
      // Motions, catch-alls and the wider button sets have no notation.
      {StickReq::QCF, ButtonReq::A, false, "A"},
      {StickReq::Any, ButtonReq::B, true, "B*"},
      {StickReq::Down, ButtonReq::ABC, false, "2"},
      {StickReq::Neutral, ButtonReq::Reset, false, "5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrainingSettings::GetMoveNotation(MakeMove(c.stick, c.button, c.unblockable)), c.notation)
        << StickReqName(c.stick) << " " << ButtonReqName(c.button);
  }
}

class MoveDataTest : public TrainingFightTest {
 protected:
  std::string PanelText(const char* name) {
    const auto panel = ECS::EntityManager::Get().FindByName(name);
    const auto text = panel ? panel->GetComponent<ECS::Render::Text::TextRenderer>() : nullptr;
    // The fallback text keeps a missing panel apart from one that is there but empty, which the
    // tests expect as "".
    return text ? text->text : "(no panel)";
  }
};

TEST_F(MoveDataTest, AMoveOfTheFirstPlayerFillsTheSecondPanel) {
  Start();
  struct Case {
    const char* what;
    ECS::Fight::MoveFrameSummary frames;
    bool damageEvents;
    const char* text;
  };
  // The last three frame numbers less the active and recovery frames give the advantages. In the
  // first case 3 + 10 is 13, so 12, 8 and 16 become -1, -5 and +3. In the second 2 + 6 is 8, so
  // all three come out even and are written as +0.
  const Case cases[] = {
      {"advantages of both signs",
       {5, 3, 10, 12, 8, 16},
       true,
       "Move Notation: 3B*\nMove Name: Test Move\nWindup/Active/Recovery: 5/3/10\nDamage: 12\tC.Hit Damage: 18\n"
       "OnHit: -1\tOnBlock: -5\nOnC.Hit: +3\tCancelable: No"},
      {"even on hit, no damage events",
       {4, 2, 6, 8, 8, 8},
       false,
       "Move Notation: 3B*\nMove Name: Test Move\nWindup/Active/Recovery: 4/2/6\nDamage: 0\tC.Hit Damage: 0\n"
       "OnHit: +0\tOnBlock: +0\nOnC.Hit: +0\tCancelable: No"},
  };
  for (const Case& c : cases) {
    FightMove move = MakeMove(StickReq::DownForward, ButtonReq::B, true);
    move.summary = c.frames;
    // The damage figures come from the animation's events and not from the frame summary, so the
    // case without events expects 0 for both.
    if (c.damageEvents) {
      move.animation.eventLists.push_back(std::make_shared<AnimEventList>(
          AnimEventList{{AnimEventTag::Damage1, {12}}, {AnimEventTag::CounterDamage, {18}}}));
    }
    // The player holds a bare pointer to a move that lives for one turn of the loop, so it is set
    // back to null below before that move is destroyed.
    First().data.currentMove = &move;
    Training().ShowMoveData(false, move);
    First().data.currentMove = nullptr;
    EXPECT_EQ(PanelText("DataDisplayP2"), c.text) << c.what;
    // The first player's own panel must stay empty, so text written to both sides would fail here.
    EXPECT_EQ(PanelText("DataDisplayP1"), "") << c.what;
  }
}

TEST_F(MoveDataTest, PanelsStartHiddenAndTheMovesOfEachPlayerShowTheOtherSide) {
  Start();
  const auto p1 = ECS::EntityManager::Get().FindByName("DataDisplayP1");
  const auto p2 = ECS::EntityManager::Get().FindByName("DataDisplayP2");
  ASSERT_TRUE(p1 && p2);
  EXPECT_EQ(p1->GetComponent<ECS::Render::RenderModels::RenderModel>()->zLayer, 24);
  EXPECT_EQ(p2->GetComponent<ECS::Transforms::Transform2D>()->position.x,
            -p1->GetComponent<ECS::Transforms::Transform2D>()->position.x);
  EXPECT_FALSE(Training().IsDataDisplayVisible(true));
  EXPECT_FALSE(Training().IsDataDisplayVisible(false));

  // The first player's jab: the panel on the second player's side.
  Run(INPUT_A, 1);
  EXPECT_FALSE(Training().IsDataDisplayVisible(true));
  EXPECT_TRUE(Training().IsDataDisplayVisible(false));
  EXPECT_NE(PanelText("DataDisplayP2").find("Move Name: Jab\n"), std::string::npos) << PanelText("DataDisplayP2");

  FightMove move = MakeMove(StickReq::Neutral, ButtonReq::D, false);
  // The event names player 2 as the attacker, so the first player's panel must appear. It carries
  // a pointer to the local move, which outlives the checks below.
  Bus::Send(EventNames::PlayerUsedMove, {2, &move});
  EXPECT_TRUE(Training().IsDataDisplayVisible(true));
  // A result of 0 means that the text begins with this notation. What follows it is not compared.
  EXPECT_EQ(PanelText("DataDisplayP1").rfind("Move Notation: 5D\n", 0), 0u);

  // A new set-up finds its panels again and hides them.
  Training().SetupDataDisplays();
  EXPECT_FALSE(Training().IsDataDisplayVisible(true));
  EXPECT_FALSE(Training().IsDataDisplayVisible(false));
  // The entity must be the same one as before, so a second set-up may not put a new panel in its
  // place.
  EXPECT_EQ(ECS::EntityManager::Get().FindByName("DataDisplayP1"), p1);
}

}  // namespace
