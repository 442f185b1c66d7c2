// Sprite animation: clip playback, frame events and the clip's JSON form.
#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Support/RenderTestSupport.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Render/Animation/AnimEventTag.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"

using namespace ECS::Render::Animation;
using Assets::Textures::Texture;

namespace {

// The id is just a number, with no GL texture made for it here. The tests tell textures apart by
// name or by pointer.
std::shared_ptr<Texture> MakeTexture(const std::string& name, GLuint id) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->id = id;
  t->width = 64;
  t->height = 64;
  return t;
}

// The list is shared, so a test can check by pointer that an event delivers the clip's own list
// and not an equal copy.
std::shared_ptr<AnimEventList> Events(std::initializer_list<std::pair<AnimEventTag, std::vector<AnimEventArg>>> items) {
  return std::make_shared<AnimEventList>(items);
}

class AnimatorTest : public RenderSceneTest {
 protected:
  // The animator gets its render model before any clip is set, so each shown sprite can be read
  // from model->texture. The listener captures this fixture and records what the animators send.
  void SetUp() override {
    RenderSceneTest::SetUp();
    entity = MakeEntity("Animated");
    model = entity->AddComponent<ECS::Render::RenderModels::RenderModel>();
    animator = entity->AddComponent<Animator2D>();
    animator->SetRenderModel(model);
    EventSender::Get().AddListener(
        EventNames::AnimEvent,
        [this](const Event& e) {
          EXPECT_EQ(e.type, 1);
          // The cast throws if the payload has another type, so a changed payload cannot pass
          // unnoticed. The two vectors grow together: received[i] and senders[i] belong to the
          // same event.
          const auto& payload = std::any_cast<const AnimEventPayload&>(e.payload);
          senders.push_back(payload.second);
          received.push_back(payload.first.events);
        },
        true);
  }

  // Three frames A, B, C; frame 1 carries event list 1.
  AnimationClip ThreeFrames(bool loop) {
    // Event indexes count from one: 0 means no events, and 1 means eventLists[0].
    return AnimationClip("Three", std::deque<AnimationFrame>{{a, 0}, {b, 1}, {c, 0}},
                         std::vector<std::shared_ptr<AnimEventList>>{Events({{AnimEventTag::MakeActive, {}}})}, loop);
  }

  std::shared_ptr<Texture> a = MakeTexture("A", 1), b = MakeTexture("B", 2), c = MakeTexture("C", 3);
  std::shared_ptr<ECS::ZOLTEntity> entity;
  std::shared_ptr<ECS::Render::RenderModels::RenderModel> model;
  std::shared_ptr<Animator2D> animator;
  std::vector<std::shared_ptr<AnimEventList>> received;
  std::vector<std::shared_ptr<Animator2D>> senders;  // the payload's own animator reference
};

// Looping, B comes up on ticks 2 and 5, hence two events in seven ticks. Without looping, C is
// shown on tick 3 and the clip finishes only on tick 4. After that the model simply keeps C.
TEST_F(AnimatorTest, ClipsAdvanceOneFrameATick) {
  struct Case {
    bool loop;
    std::vector<std::string> shown;  // texture after each tick
    std::size_t events;
    bool finished;
  };
  for (const Case& k : {Case{true, {"A", "B", "C", "A", "B", "C", "A"}, 2, false},
                        Case{false, {"A", "B", "C", "C", "C", "C", "C"}, 1, true}}) {
    AnimationClip clip = ThreeFrames(k.loop);
    // The animator is given the address of a local, so the clip has to outlive the ticks that play
    // it. The looping clip is still set when its round ends, and the next round replaces it before
    // ticking again.
    animator->clip = &clip;
    animator->finished = false;
    received.clear();
    // Clearing the texture keeps the previous round's last sprite from passing as this round's
    // first; a tick that showed nothing would be recorded as "-".
    model->texture = nullptr;
    std::vector<std::string> shown;
    for (std::size_t tick = 0; tick < k.shown.size(); ++tick) {
      UpdateAnimators(0.016666668f);
      shown.push_back(model->texture ? model->texture->name : "-");
      if (!k.loop && tick == 2) {
        EXPECT_FALSE(animator->finished) << "the last frame shows before the finish";
      }
      if (!k.loop && tick == 3) {
        EXPECT_TRUE(animator->finished);
        EXPECT_EQ(animator->clip, nullptr) << "a finished clip is dropped";
      }
    }
    EXPECT_EQ(shown, k.shown) << k.loop;
    EXPECT_EQ(received.size(), k.events) << k.loop;
    EXPECT_EQ(animator->finished, k.finished);
  }
}

// The second frame has no texture, so the model still shows A from the first tick, while event
// index 1 is sent as on any other frame.
TEST_F(AnimatorTest, FrameWithoutSpriteKeepsTheTextureAndStillSendsItsEvents) {
  AnimationClip clip("Gap", std::deque<AnimationFrame>{{a, 0}, {nullptr, 1}},
                     std::vector<std::shared_ptr<AnimEventList>>{Events({{AnimEventTag::Damage1, {12}}})}, false);
  animator->clip = &clip;
  UpdateAnimators(0.016666668f);
  UpdateAnimators(0.016666668f);
  EXPECT_EQ(model->texture, a);
  ASSERT_EQ(received.size(), 1u);
  // This compares pointers: the payload carries the clip's own list, and the sender is the
  // animator itself.
  EXPECT_EQ(received[0], clip.eventLists[0]);
  EXPECT_EQ(senders[0], animator);
}

// With two lists, indexes 1 and 2 send eventLists[0] and eventLists[1]. Index 0 sends nothing, and
// index 3, past the end, is ignored silently. Only the negative index prints the message.
TEST_F(AnimatorTest, EventListIndexRules) {
  struct Case {
    int index;
    std::size_t sent;
    bool message;
  };
  for (const Case& k :
       {Case{0, 0, false}, Case{1, 1, false}, Case{2, 1, false}, Case{3, 0, false}, Case{-1, 0, true}}) {
    AnimationClip clip("Index", std::deque<AnimationFrame>{{b, k.index}},
                       std::vector<std::shared_ptr<AnimEventList>>{Events({{AnimEventTag::HardStop, {}}}),
                                                                   Events({{AnimEventTag::ReturnToIdle, {}}})},
                       false);
    animator->clip = &clip;
    animator->finished = false;
    model->texture = a;
    received.clear();
    // The capture covers just the one tick, so the output can be compared whole, and it ends
    // before the checks run.
    testing::internal::CaptureStdout();
    UpdateAnimators(0.016666668f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(received.size(), k.sent) << k.index;
    EXPECT_EQ(out == "BIG ANIM ERROR", k.message) << k.index << ": " << out;
    EXPECT_EQ(model->texture, b) << "the sprite applies whatever the index";
    // Index minus one is a valid position only in the cases that send, so the lookup is guarded.
    if (k.sent) {
      EXPECT_EQ(received[0], clip.eventLists[static_cast<std::size_t>(k.index - 1)]);
    }
  }
}

// currentFrame is the frame the next tick will show, so it reads 1 after one tick has shown frame
// 0. A value still at 0 therefore means the clip was not touched at all.
TEST_F(AnimatorTest, NothingAdvancesWhilePaused) {
  AnimationClip clip = ThreeFrames(true);
  animator->clip = &clip;
  SetPaused(true);
  UpdateAnimators(0.016666668f);
  EXPECT_EQ(clip.currentFrame, 0);
  EXPECT_EQ(model->texture, nullptr);
  SetPaused(false);

  // The animator's own flag stops only that animator.
  auto other = MakeEntity("Other")->AddComponent<Animator2D>();
  // The second animator has its own clip, since the playing position is stored in the clip. It is
  // given no render model here, yet its clip still advances.
  AnimationClip otherClip = ThreeFrames(true);
  other->clip = &otherClip;
  animator->paused = true;
  UpdateAnimators(0.016666668f);
  EXPECT_EQ(clip.currentFrame, 0);
  EXPECT_EQ(otherClip.currentFrame, 1);

  // So does an inactive component.
  animator->paused = false;
  animator->active = false;
  UpdateAnimators(0.016666668f);
  EXPECT_EQ(clip.currentFrame, 0);
}

// The message comes from the constructor, so the capture has to start before the clip is built.
// Looping does not save an empty clip: there is no frame to go back to, so the first tick finishes
// and drops it.
TEST_F(AnimatorTest, ClipWithoutFramesSaysSoAndFinishesAtOnce) {
  testing::internal::CaptureStdout();
  AnimationClip clip("Empty", std::nullopt, std::nullopt, true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "wtf no frames in this animation");
  animator->clip = &clip;
  UpdateAnimators(0.016666668f);
  EXPECT_TRUE(animator->finished);
  EXPECT_EQ(animator->clip, nullptr);

  testing::internal::CaptureStdout();
  // The copy keeps the frames and the loop flag but not the name. The source has frames, so
  // nothing is printed.
  AnimationClip copy = AnimationClip::CopyChecked(ThreeFrames(true));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(copy.name, "");
  EXPECT_EQ(copy.frames.size(), 3u);
  EXPECT_TRUE(copy.loop);
}

// A null model leaves the one set in SetUp in place rather than clearing the target.
TEST_F(AnimatorTest, SetRenderModelIgnoresAnEmptyModel) {
  animator->SetRenderModel(nullptr);
  EXPECT_EQ(animator->target, model);
  EXPECT_EQ(animator->GetName(), "Animator");
}

// --- The clip's JSON form ---------------------------------------------------

std::string Written(const AnimationClip& clip) { return clip.ToJson().dump(); }

// A sprite entry counts a run of frames with the same texture. The run ends at a texture change or
// at a frame with events, which are written after it. In the first case A, A, A with events gives
// a count of 3, then Damage1. When the last frame has events, a closing entry with count 0 follows
// them.
TEST(AnimationClipJson, SpriteRunsAndEventsInReaderOrder) {
  auto A = MakeTexture("A", 1), B = MakeTexture("B", 2);
  auto E1 = Events({{AnimEventTag::Damage1, {10}}});
  auto E2 = Events({{AnimEventTag::MakeActive, {}}, {AnimEventTag::HitType, {std::string("Low")}}});
  struct Case {
    std::deque<AnimationFrame> frames;
    std::string expected;
  };
  const std::vector<Case> cases{
      {{{A, 0}, {A, 0}, {A, 1}, {B, 0}, {B, 2}},
       R"({"Clip":[{"Sprite":["A",3]},{"Damage1":[10]},{"Sprite":["B",2]},{"MakeActive":[]},{"HitType":["Low"]},{"Sprite":["B",0]}]})"},
      {{{A, 0}, {B, 1}}, R"({"Clip":[{"Sprite":["A",1]},{"Sprite":["B",1]},{"Damage1":[10]},{"Sprite":["B",0]}]})"},
      {{{A, 1}, {A, 0}}, R"({"Clip":[{"Sprite":["A",1]},{"Damage1":[10]},{"Sprite":["A",1]}]})"},
      {{{nullptr, 0}, {A, 0}}, R"({"Clip":[{"Sprite":["NULL",1]},{"Sprite":["A",1]}]})"},
  };
  for (const Case& c : cases) {
    AnimationClip clip("Clip", c.frames, std::vector<std::shared_ptr<AnimEventList>>{E1, E2}, true);
    EXPECT_EQ(Written(clip), c.expected);
  }
  // Building a clip without frames prints a message, which is captured here and thrown away. Its
  // JSON still has one sprite entry, named NULL with count 0.
  testing::internal::CaptureStdout();
  AnimationClip none("Clip", std::deque<AnimationFrame>{}, std::nullopt, false);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Written(none), R"({"Clip":[{"Sprite":["NULL",0]}]})");
}

// Whole floats keep their decimal point (30.0) while ints do not (8), booleans stay booleans, and
// a vector is flattened into two numbers. 0.1f must come out as 0.1, not as the longer digits it
// would show when widened to double.
TEST(AnimationClipJson, ArgumentsKeepTheirTypes) {
  auto A = MakeTexture("A", 1);
  auto list = Events({{AnimEventTag::PushbackOnHit, {30.0f, 8}},
                      {AnimEventTag::ToggleAttackBox, {0, true}},
                      {AnimEventTag::VFXAttackOffset, {glm::vec2{1.5f, -2.0f}}},
                      {AnimEventTag::SpendResource, {std::string("Stamina"), 0.1f}}});
  AnimationClip clip("Args", std::deque<AnimationFrame>{{A, 1}}, std::vector<std::shared_ptr<AnimEventList>>{list},
                     true);
  EXPECT_EQ(Written(clip), R"({"Args":[{"Sprite":["A",1]},{"PushbackOnHit":[30.0,8]},{"ToggleAttackBox":[0,true]},)"
                           R"({"VFXAttackOffset":[1.5,-2.0]},{"SpendResource":["Stamina",0.1]},{"Sprite":["A",0]}]})");
}

// The table is indexed by enum value, so a tag inserted or moved in only one of the two places
// breaks the round trip. The fixed size and the fixed value 58 also catch a shift made in both.
TEST(AnimEventTagTable, NamesRoundTripExactly) {
  EXPECT_EQ(AnimEventTagNames.size(), 62u);
  for (std::size_t i = 0; i < AnimEventTagNames.size(); ++i) {
    const auto tag = AnimEventTagFromName(AnimEventTagNames[i]);
    ASSERT_TRUE(tag);
    EXPECT_EQ(static_cast<std::size_t>(*tag), i);
    EXPECT_EQ(AnimEventTagName(*tag), AnimEventTagNames[i]);
  }
  EXPECT_EQ(AnimEventTagFromName("Sprite"), AnimEventTag::Sprite);
  EXPECT_EQ(static_cast<int>(AnimEventTag::GiveStaminaWhenGG), 58);
  // Lookup by name is case sensitive and yields no tag for an unknown name. In the other
  // direction, 62 is one past the last entry and gives an empty name instead of reading beyond the
  // table.
  EXPECT_FALSE(AnimEventTagFromName("damage1"));
  EXPECT_TRUE(AnimEventTagName(static_cast<AnimEventTag>(62)).empty());
}

}  // namespace

// From frame 3, skipping 12 reaches 15: a looping clip of 10 frames wraps to 5, while one that
// does not loop stays at 15, beyond its end. A looping clip of length 0 must not divide by its
// length, so it stays at 12.
TEST(AnimationClipSkip, LoopingClipsWrapAndOthersRunOnToTheirEnd) {
  struct Case {
    int length;
    bool loop;
    int start, skip, expected;
  };
  const Case cases[] = {
      {30, true, 0, 12, 12}, {12, true, 0, 12, 0}, {10, true, 3, 12, 5}, {10, false, 3, 12, 15}, {0, true, 0, 12, 12},
  };
  for (const Case& c : cases) {
    AnimationClip clip;
    // Only the number of frames matters here, so default frames are enough.
    clip.frames.resize(static_cast<std::size_t>(c.length));
    clip.loop = c.loop;
    clip.currentFrame = c.start;
    clip.SkipFrames(c.skip);
    EXPECT_EQ(clip.currentFrame, c.expected) << c.length << (c.loop ? " looping" : "") << " from " << c.start;
  }
}
