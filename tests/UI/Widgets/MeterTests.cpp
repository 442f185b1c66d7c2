// Meters, reactive meters and spinners: the fill they follow, the ghost
// bar's hold and drain, and the spinner's turn.
#include <optional>

#include "Support/WorldReset.h"
#include "WidgetTestSupport.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/Widgets/Meter.h"
#include "ZOLTengine/UI/Widgets/ReactiveMeter.h"
#include "ZOLTengine/UI/Widgets/Spinner.h"
#include "ZOLTengine/UI/Widgets/WidgetUpdates.h"

namespace {

// The meter tests hang a widget on an object, point it at local variables with Watch, change those
// locals and run UI::UpdateWidgets once per tick. The widget reads the variables anew at an
// update, so they must outlive the updates.
class MeterTest : public WidgetTest {
 protected:
  // Takes the base type, so a ReactiveMeter can be passed too; the meter must have a model with a
  // mesh.
  static float Fill(const UI::Meter& meter) { return meter.model->mesh->fillPercent; }
};

TEST_F(MeterTest, AMeterShowsItsShareOfTheMaximumAndWritesOnlyOnAChange) {
  auto entity = MakeMenuObject("HealthBar1");
  auto meter = entity->AddComponent<UI::Meter>();
  float health = 1000.0f;
  meter->Watch("Health Meter 1", 1000.0f, health);
  UI::UpdateWidgets();
  EXPECT_FLOAT_EQ(Fill(*meter), 1.0f);
  health = 250.0f;
  UI::UpdateWidgets();
  EXPECT_FLOAT_EQ(Fill(*meter), 0.25f);
  // The fill has settled at 250 / 1000 = 0.25, so a buffer write counted from here on would come
  // from an update with unchanged health.
  gl.ClearCalls();
  UI::UpdateWidgets();
  EXPECT_EQ(gl.Count("BufferSubData"), 0u);
}

TEST_F(MeterTest, AMeterWithoutMaximumOrModelStaysQuiet) {
  auto entity = MakeMenuObject("StaminaBar");
  auto meter = entity->AddComponent<UI::Meter>();
  float stamina = 40.0f;
  testing::internal::CaptureStderr();
  meter->Watch("Stamina Meter 1", 0.0f, stamina);
  auto bare = MakeEntity("NoBar")->AddComponent<UI::Meter>();
  bare->Watch("Stamina Meter 2", 100.0f, stamina);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("\"Stamina Meter 1\": a maximum of 0"), std::string::npos);
  EXPECT_NE(err.find("\"Stamina Meter 2\": its object has no render model"), std::string::npos);
  UI::UpdateWidgets();
  // 40 of a maximum of 0 shows as an empty bar, not as the result of a division by zero.
  EXPECT_FLOAT_EQ(Fill(*meter), 0.0f);
}

TEST_F(MeterTest, TheGhostBarHoldsThroughHitstopAndStunThenDrains) {
  auto entity = MakeMenuObject("GhostBar1");
  auto fighter = MakeEntity("BoxerP1");
  bool hitstop = false;
  // The lambda holds hitstop by reference, so flipping the local takes effect at the next update;
  // for other entities it gives no answer.
  ProvideForTest(GetEngineSlots().fight.hitstop, [&](const ECS::ZOLTEntity& e) -> std::optional<bool> {
    if (&e != fighter.get()) return std::nullopt;
    return hitstop;
  });
  auto ghost = entity->AddComponent<UI::ReactiveMeter>();
  float health = 1000.0f;
  int stun = 0;
  ghost->Watch("Ghost Meter 1", 1000.0f, health, stun, 0, fighter);
  UI::UpdateWidgets();
  EXPECT_FLOAT_EQ(Fill(*ghost), 1.0f);

  health = 800.0f;
  hitstop = true;
  UI::UpdateWidgets();
  EXPECT_FLOAT_EQ(Fill(*ghost), 1.0f);
  hitstop = false;
  // Hitstop is over, but the stun alone must still hold the ghost at 1.0 while health stands at
  // 0.8.
  stun = 12;
  UI::UpdateWidgets();
  EXPECT_FLOAT_EQ(Fill(*ghost), 1.0f);
  stun = 0;
  UI::UpdateWidgets();  // the stun ended: joins the health bar
  EXPECT_FLOAT_EQ(Fill(*ghost), 0.8f);

  // Health lost without a stun is followed 0.01 of the bar a tick, and one
  // step may carry the ghost just under the health.
  ghost->model->mesh->SetFillPercent(0.525f);
  // Stepping down from 0.525 gives 0.515, 0.505 and 0.495, which is below the health's 0.5; the
  // next update lifts the ghost to 0.5, where it stays.
  health = 500.0f;
  for (float expected : {0.515f, 0.505f, 0.495f, 0.5f, 0.5f}) {
    UI::UpdateWidgets();
    EXPECT_NEAR(Fill(*ghost), expected, 1e-5f);
  }
}

TEST_F(MeterTest, AGhostBarWithoutAFighterIsNeverHeldByHitstop) {
  auto ghost = MakeMenuObject("GhostBar2")->AddComponent<UI::ReactiveMeter>();
  float health = 300.0f;
  int stun = 0;
  // The ghost starts full though health is already at 0.3, so the first update drains it to 0.99
  // instead of jumping.
  ghost->Watch("Ghost Meter 2", 1000.0f, health, stun, 0, MakeEntity("Prop"));
  ProvideForTest(GetEngineSlots().fight.hitstop, [](const ECS::ZOLTEntity&) { return std::optional<bool>(); });
  UI::UpdateWidgets();
  EXPECT_FLOAT_EQ(Fill(*ghost), 0.99f);
  ghost->fighterEntity.reset();
  UI::UpdateWidgets();
  EXPECT_FLOAT_EQ(Fill(*ghost), 0.98f);
  // A ghost below the health does not climb in steps: one update takes it from 0.2 to 0.3.
  ghost->model->mesh->SetFillPercent(0.2f);
  UI::UpdateWidgets();
  EXPECT_FLOAT_EQ(Fill(*ghost), 0.3f);
}

TEST_F(MeterTest, ASpinnerTurnsItsSpeedEveryTick) {
  auto entity = MakeMenuObject("LoadingSpinner");
  auto spinner = entity->AddComponent<UI::Spinner>();
  UI::UpdateWidgets();  // no speed yet: no transform, no turn
  spinner->SetSpeed(5.0f);
  // The pause must not stop the turn: 60 updates of 5 make 300.
  SetPaused(true);
  for (int i = 0; i < 60; ++i) UI::UpdateWidgets();
  const auto transform = entity->GetComponent<ECS::Transforms::Transform2D>();
  EXPECT_FLOAT_EQ(transform->rotation, 300.0f);
  // The spinner of an inactive object stands still; one more turn would show 305.
  entity->SetActive(false);
  UI::UpdateWidgets();
  EXPECT_FLOAT_EQ(transform->rotation, 300.0f);
}

}  // namespace
