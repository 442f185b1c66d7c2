// History searches, consumed cells, button and stick requirements, move
// matching, cell handles and the input buffer window.
#include <gtest/gtest.h>

#include <vector>

#include "InputTestSupport.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Input/InputHistory.h"

namespace {
// A history exactly one window long that ends with `words`.
InputDevice FullWindowEndingWith(std::initializer_list<std::uint32_t> words) {
  // With three words and the default window of 15 this pushes 12 idle frames first. The padding is
  // needed because a window search finds nothing in a shorter history.
  InputDevice device;
  PushAfterIdle(device, DefaultInputMacroCheckMax - static_cast<int>(words.size()), words);
  return device;
}

InputFrame& Newest(InputDevice& device) { return device.history.back(); }
// Age 0 is the newest frame, at the back. The age must be below the history size, as the unsigned
// subtraction would wrap round and index far outside.
InputFrame& AgeOf(InputDevice& device, int age) { return device.history[device.history.size() - 1 - age]; }

InputFrame DirectionFrame(std::uint32_t directions) {
  InputFrame frame;
  // State 2 is a direction held on, where 1 would be one just pressed. Bits other than the four
  // directions are ignored.
  for (std::uint32_t bit : {INPUT_UP, INPUT_DOWN, INPUT_LEFT, INPUT_RIGHT}) {
    if (directions & bit) frame.cells[static_cast<std::size_t>(InputCellIndex(bit))].state = 2;
  }
  return frame;
}

constexpr std::uint32_t U = INPUT_UP, D = INPUT_DOWN, L = INPUT_LEFT, R = INPUT_RIGHT;
}  // namespace

// The press is always on the newest frame, so only the length of the history decides. With 14
// frames it is not found, although it lies well within reach.
TEST_F(InputTest, WindowSearchNeedsAFullWindowOfFrames) {
  struct Case {
    int frames;
    bool found;
  } cases[] = {{14, false}, {15, true}, {35, true}};
  for (const auto& c : cases) {
    InputDevice device;
    PushAfterIdle(device, c.frames - 1, {INPUT_A});
    EXPECT_EQ(device.FindPress(INPUT_A) != nullptr, c.found) << c.frames << " frames";
  }
}

TEST_F(InputTest, WindowSearchLooksBackExactlyTheWindowAndStopsBelowOne) {
  InputDevice device;
  PushAfterIdle(device, 5, {INPUT_B});
  // Five idle frames, the press and nine more make 15, which is just enough for the default
  // window.
  PushAfterIdle(device, 9, {});
  // B was pressed 9 frames ago: inside a window of 10, outside one of 9.
  GetInputMacroCheckMax() = 10;
  // The setter is a reference to the one shared window size, so the change reaches the next search
  // at once. A window of 10 covers ages 0 to 9.
  EXPECT_EQ(device.FindPress(INPUT_B), &AgeOf(device, 9).cells[1]);
  GetInputMacroCheckMax() = 9;
  EXPECT_EQ(device.FindPress(INPUT_B), nullptr);
  // A window of zero finds nothing, not even the release of B, which happened 8 frames ago.
  GetInputMacroCheckMax() = 0;
  EXPECT_EQ(device.FindPress(INPUT_B), nullptr);
  EXPECT_EQ(device.FindRelease(INPUT_B), nullptr);
}

TEST_F(InputTest, SearchesAnswerTheNewestQualifyingCell) {
  // From oldest to newest C is pressed, held, released and pressed again, at ages 3, 2, 1 and 0.
  InputDevice device = FullWindowEndingWith({INPUT_C, INPUT_C, 0, INPUT_C});
  EXPECT_EQ(device.FindPress(INPUT_C), &Newest(device).cells[2]);
  // A fresh press counts as held too, so the hold search answers age 0 and not the held frame at
  // age 2.
  EXPECT_EQ(device.FindHold(INPUT_C), &Newest(device).cells[2]);
  EXPECT_EQ(device.FindRelease(INPUT_C), &AgeOf(device, 1).cells[2]);
  EXPECT_EQ(device.FindBufferedDown(INPUT_C), device.FindHold(INPUT_C));
  // With a frame, only that frame's state decides.
  EXPECT_EQ(device.FindPress(INPUT_C, &AgeOf(device, 2)), nullptr);
  EXPECT_EQ(device.FindHold(INPUT_C, &AgeOf(device, 2)), &AgeOf(device, 2).cells[2]);
  // Anything but one action bit has no cell.
  for (std::uint32_t notAnAction : {0u, 3u, 2048u, 1u << 31}) EXPECT_EQ(device.FindHold(notAnAction), nullptr);
}

TEST_F(InputTest, AConsumedPressIsSkippedByTheWindowButNotByAFrameSearch) {
  // The two presses lie at ages 3 and 1, so there is an older one to fall back on once the newer
  // is used.
  InputDevice device = FullWindowEndingWith({INPUT_A, 0, INPUT_A, 0});
  InputCell* newer = device.FindPress(INPUT_A);
  ASSERT_EQ(newer, &AgeOf(device, 1).cells[0]);
  // Only the first consumption succeeds. A second try or a null cell gives false, so a caller can
  // use the result to make sure that one press starts one move.
  EXPECT_TRUE(ConsumeInput(newer));
  EXPECT_FALSE(ConsumeInput(newer));
  EXPECT_FALSE(ConsumeInput(nullptr));
  EXPECT_EQ(device.FindPress(INPUT_A), &AgeOf(device, 3).cells[0]);
  // A search on a given frame still returns a used cell, so whoever asks that way has to look at
  // the consumed mark themselves.
  EXPECT_EQ(device.FindPress(INPUT_A, &AgeOf(device, 1)), newer);
}

// The Any counts and All4 add up different buttons pressed anywhere in the window, so A and then C
// two frames later makes Any2. Chords such as AB never hold, even with the buttons down together.
TEST_F(InputTest, ButtonRequirements) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> words;  // the newest frames of a full window
    ButtonReq requirement;
    bool holds;
    // For A held over two frames this is 1 and not 0, because the cell given back is the press and
    // not the later hold.
    int outAge;  // age of the A-D cell given back, -1 for none
  } cases[] = {
      {"A pressed", {INPUT_A}, ButtonReq::A, true, 0},
      {"A pressed earlier", {INPUT_A, 0, 0}, ButtonReq::A, true, 2},
      {"A held only", {INPUT_A, INPUT_A}, ButtonReq::A, true, 1},
      {"D wanted, B pressed", {INPUT_B}, ButtonReq::D, false, -1},
      {"chord AB never", {INPUT_A | INPUT_B}, ButtonReq::AB, false, -1},
      {"chord ABC never", {INPUT_A | INPUT_B | INPUT_C | INPUT_D}, ButtonReq::ABC, false, -1},
      {"chord BCD never", {INPUT_B | INPUT_C | INPUT_D}, ButtonReq::BCD, false, -1},
      {"Any1", {0, INPUT_D}, ButtonReq::Any1, true, -1},
      {"Any1 nothing", {0, 0}, ButtonReq::Any1, false, -1},
      {"Any2 across frames", {INPUT_A, 0, INPUT_C}, ButtonReq::Any2, true, -1},
      {"Any3 with two", {INPUT_A | INPUT_B}, ButtonReq::Any3, false, -1},
      {"Any3", {INPUT_A | INPUT_B, INPUT_D}, ButtonReq::Any3, true, -1},
      {"All4 with three", {INPUT_A | INPUT_B | INPUT_C}, ButtonReq::All4, false, -1},
      {"All4", {INPUT_A | INPUT_B, INPUT_C | INPUT_D}, ButtonReq::All4, true, -1},
      {"None with nothing", {INPUT_SELECT}, ButtonReq::None, true, -1},
      {"None with B held", {INPUT_B, INPUT_B}, ButtonReq::None, false, -1},
      {"None with B pressed in the window", {INPUT_B, 0}, ButtonReq::None, false, -1},
      {"Reset", {INPUT_RESET}, ButtonReq::Reset, true, -1},
      {"Reset not pressed", {INPUT_A}, ButtonReq::Reset, false, -1},
      {"a value outside the table", {INPUT_A}, static_cast<ButtonReq>(20), false, -1},
  };
  for (const auto& c : cases) {
    InputDevice device;
    // Fifteen idle frames come first, so the window is full however few words a row has, and
    // nothing older can count as a press.
    PushAfterIdle(device, 15, {});
    for (auto word : c.words) device.ApplyInputWord(word);
    InputCell* out = nullptr;
    EXPECT_EQ(device.CheckButtonReq({c.requirement, StickReq::Any}, nullptr, out), c.holds) << c.name;
    // Cell 0 belongs to A, so an age has meaning only in the rows that ask for A. The other rows
    // must leave the pointer null.
    InputCell* expectedOut = c.outAge < 0 ? nullptr : &AgeOf(device, c.outAge).cells[0];
    if (c.requirement != ButtonReq::A) expectedOut = nullptr;
    EXPECT_EQ(out, expectedOut) << c.name;
  }
}

TEST_F(InputTest, ButtonRequirementOnAGivenFrameLooksOnlyThere) {
  InputDevice device = FullWindowEndingWith({INPUT_B, 0, 0});
  InputCell* out = nullptr;
  // B was pressed two frames earlier and is still in the window, but a given frame replaces the
  // window search.
  EXPECT_FALSE(device.CheckButtonReq({ButtonReq::B}, &Newest(device), out));
  EXPECT_TRUE(device.CheckButtonReq({ButtonReq::B}, &AgeOf(device, 2), out));
  EXPECT_EQ(out, &AgeOf(device, 2).cells[1]);
  // Chords stay unmatched on a frame too, and leave `out` alone.
  InputCell untouched;
  // Pointing at a real cell shows that a refused chord does not clear the pointer either.
  out = &untouched;
  EXPECT_FALSE(device.CheckButtonReq({ButtonReq::BD}, &AgeOf(device, 2), out));
  EXPECT_EQ(out, &untouched);
}

TEST_F(InputTest, ResetConsumesThePressThatSatisfiedIt) {
  InputDevice device = FullWindowEndingWith({INPUT_RESET, 0});
  InputCell* out = nullptr;
  // Unlike A to D, a reset is consumed by the check itself and no cell is given back. The caller
  // cannot consume it, and asking twice succeeds only once.
  EXPECT_TRUE(device.CheckButtonReq({ButtonReq::Reset}, nullptr, out));
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(AgeOf(device, 1).cells[10].consumed);
  EXPECT_FALSE(device.CheckButtonReq({ButtonReq::Reset}, nullptr, out));
  // Naming the frame does not bring the press back, although FindPress on a given frame would
  // still return a used cell.
  EXPECT_FALSE(device.CheckButtonReq({ButtonReq::Reset}, &AgeOf(device, 1), out));
}

// Opposite directions cancel, so left and right together are neutral. The plain directions and
// AnyHorizontal and AnyVertical refuse diagonals, while AnyUp, AnyDown, AnyForward and AnyBackward
// accept them.
TEST_F(InputTest, StickRequirements) {
  struct Case {
    StickReq requirement;
    std::uint32_t directions;
    // Forward is right normally and left when mirrored. Up and down don't change.
    bool mirrored;
    bool holds;
  } cases[] = {
      {StickReq::Neutral, 0, false, true},
      {StickReq::Neutral, L | R, false, true},
      {StickReq::Neutral, U | D | L | R, true, true},
      {StickReq::Neutral, U, false, false},
      {StickReq::Forward, R, false, true},
      {StickReq::Forward, L, true, true},
      {StickReq::Forward, L | U, true, false},
      {StickReq::Forward, L, false, false},
      {StickReq::Forward, L | R, false, false},
      {StickReq::Backward, L, false, true},
      {StickReq::Backward, R, true, true},
      {StickReq::Backward, R | D, true, false},
      {StickReq::Up, U, true, true},
      {StickReq::Up, U | R, false, false},
      {StickReq::UpForward, U | R, false, true},
      {StickReq::UpForward, U | L, true, true},
      {StickReq::UpForward, U | L, false, false},
      {StickReq::UpBackward, U | L, false, true},
      {StickReq::UpBackward, U | R, true, true},
      {StickReq::AnyUp, U | L, false, true},
      {StickReq::AnyUp, U | D, false, false},
      {StickReq::AnyForward, R | U, false, true},
      {StickReq::AnyForward, L | D, true, true},
      {StickReq::AnyForward, L | R, false, false},
      {StickReq::AnyBackward, L | D, false, true},
      {StickReq::AnyBackward, L, true, false},
      {StickReq::Down, D, false, true},
      {StickReq::Down, D | L, false, false},
      {StickReq::DownForward, D | R, false, true},
      {StickReq::DownForward, D | L, true, true},
      {StickReq::DownForward, D | R, true, false},
      {StickReq::DownBackward, D | L, false, true},
      {StickReq::DownBackward, D | R, true, true},
      {StickReq::AnyDown, D | R, false, true},
      {StickReq::AnyDown, U | D, false, false},
      {StickReq::AnyNonNeutral, U | D | L | R, false, true},
      {StickReq::AnyNonNeutral, 0, false, false},
      {StickReq::AnyHorizontal, L, false, true},
      {StickReq::AnyHorizontal, D | L, false, false},
      {StickReq::AnyVertical, U, false, true},
      {StickReq::AnyVertical, U | R, false, false},
      {StickReq::Any, 0, false, true},
      {StickReq::Any, U | D | L | R, true, true},
  };
  // With all four directions down both Neutral and AnyNonNeutral hold: the first lets opposites
  // cancel, the second only asks whether anything is down. Neither can stand in for the negation
  // of the other.
  for (const auto& c : cases) {
    EXPECT_EQ(CheckStickReq(c.requirement, c.mirrored, DirectionFrame(c.directions)), c.holds)
        << StickReqName(c.requirement) << " directions " << c.directions << " mirrored " << c.mirrored;
  }
}

TEST_F(InputTest, MotionAndCombinedStickRequirementsNeverHold) {
  // These requirements are refused for every stick position, so a move that asks for one cannot
  // match through this check. The casts show that bare numbers are refused as well.
  const StickReq never[] = {StickReq::DownOrDownBackward,
                            StickReq::QCF,
                            StickReq::QCB,
                            StickReq::HCF,
                            StickReq::HCB,
                            StickReq::DPF,
                            StickReq::DPB,
                            static_cast<StickReq>(24),
                            static_cast<StickReq>(-1)};
  for (StickReq requirement : never) {
    // Steps of 16 leave the four lowest bits at zero and run through all 16 combinations of the
    // next four.
    for (std::uint32_t directions = 0; directions < 256; directions += 16) {
      for (bool mirrored : {false, true}) {
        EXPECT_FALSE(CheckStickReq(requirement, mirrored, DirectionFrame(directions)))
            << static_cast<int>(requirement) << " " << directions;
      }
    }
  }
}

TEST_F(InputTest, MoveInputOnTheNewestFrameTakesThePressFromTheWindow) {
  InputDevice device;
  InputCell* out = nullptr;
  // A device without frames matches nothing, not even a requirement that asks for no button and
  // any stick.
  EXPECT_FALSE(device.CheckMoveInput({ButtonReq::None, StickReq::Any}, false, out));

  device = FullWindowEndingWith({INPUT_A, INPUT_RIGHT, INPUT_RIGHT});
  // The press is two frames old and the stick is forward now. The two halves come from different
  // frames, and the cell given back is that of the press.
  EXPECT_TRUE(device.CheckMoveInput({ButtonReq::A, StickReq::Forward}, false, out));
  EXPECT_EQ(out, &AgeOf(device, 2).cells[0]);
  // Mirrored, right means backward, and at the moment of the press the stick was neutral, so
  // forward fits neither frame.
  EXPECT_FALSE(device.CheckMoveInput({ButtonReq::A, StickReq::Forward}, true, out));
  // On an older frame both checks look at that frame alone.
  out = nullptr;
  EXPECT_FALSE(device.CheckMoveInput({ButtonReq::A, StickReq::Forward}, false, out, &AgeOf(device, 1)));
  EXPECT_TRUE(device.CheckMoveInput({ButtonReq::A, StickReq::Neutral}, false, out, &AgeOf(device, 2)));
}

// A press still waiting in the window matches by the stick of its own frame
// as well as by the stick now.
TEST_F(InputTest, MoveInputOnTheNewestFrameAlsoTakesTheStickOfThePress) {
  struct Case {
    const char* name;
    std::initializer_list<std::uint32_t> words;
    InputRequirement requirement;
    bool holds;
  } cases[] = {
      {"down with the press, let go", {INPUT_A | D, INPUT_A, 0}, {ButtonReq::A, StickReq::AnyDown}, true},
      {"down with the press, now forward", {INPUT_A | D, R, R}, {ButtonReq::A, StickReq::AnyDown}, true},
      {"forward now", {INPUT_A | D, R, R}, {ButtonReq::A, StickReq::Forward}, true},
      {"neutral now", {INPUT_A | D, INPUT_A, 0}, {ButtonReq::A, StickReq::Neutral}, true},
      {"neither then nor now", {INPUT_A | D, 0, 0}, {ButtonReq::A, StickReq::AnyBackward}, false},
      {"down only before the press", {D, INPUT_A, 0}, {ButtonReq::A, StickReq::AnyDown}, false},
      {"down only after the press", {INPUT_A, D, 0}, {ButtonReq::A, StickReq::AnyDown}, false},
  };
  for (const auto& c : cases) {
    InputDevice device = FullWindowEndingWith(c.words);
    InputCell* out = nullptr;
    EXPECT_EQ(device.CheckMoveInput(c.requirement, false, out), c.holds) << c.name;
  }
  // The press taken, nothing is left to match by its frame.
  InputDevice device = FullWindowEndingWith({INPUT_A | D, 0, 0});
  InputCell* out = nullptr;
  // The cell given back is the one to consume. Its frame still shows down, but without an unused
  // press there is no frame to take the stick from.
  ASSERT_TRUE(device.CheckMoveInput({ButtonReq::A, StickReq::AnyDown}, false, out));
  ASSERT_TRUE(ConsumeInput(out));
  out = nullptr;
  EXPECT_FALSE(device.CheckMoveInput({ButtonReq::A, StickReq::AnyDown}, false, out));
}

// Frames are tried from the newest backwards. In A, right, right, a neutral stick with A is found
// at age 2, the frame of the press.
TEST_F(InputTest, FindMoveInputGivesTheAgeOfTheNewestMatchingFrame) {
  struct Case {
    const char* name;
    InputRequirement requirement;
    bool mirrored;
    // How many of the newest frames are tried. A match at age 2 needs a count of at least 3, so a
    // count of 2 gives -1.
    int count;
    int age;
  } cases[] = {
      {"press and forward now", {ButtonReq::A, StickReq::Forward}, false, 15, 0},
      {"press with a neutral stick", {ButtonReq::A, StickReq::Neutral}, false, 15, 2},
      {"beyond the count", {ButtonReq::A, StickReq::Neutral}, false, 2, -1},
      {"count of zero", {ButtonReq::A, StickReq::Forward}, false, 0, -1},
      {"mirrored forward", {ButtonReq::A, StickReq::Forward}, true, 15, -1},
      {"chord", {ButtonReq::AB, StickReq::Any}, false, 15, -1},
      // Frames with nothing down are skipped, so an idle stretch never
      // matches "no buttons, neutral".
      {"nothing down", {ButtonReq::None, StickReq::Neutral}, false, 15, -1},
      {"no buttons, walking", {ButtonReq::None, StickReq::Forward}, false, 15, 1},
  };
  for (const auto& c : cases) {
    InputDevice device = FullWindowEndingWith({INPUT_A, INPUT_RIGHT, INPUT_RIGHT});
    InputCell* out = nullptr;
    EXPECT_EQ(device.FindMoveInput(c.requirement, c.mirrored, out, c.count), c.age) << c.name;
  }
  // Without the A press the newest frame matches at age 0. In the table it fails because A still
  // lies in its window, and age 1, judged alone, is the first to fit.
  InputDevice walking = FullWindowEndingWith({INPUT_RIGHT, INPUT_RIGHT});
  InputCell* out = nullptr;
  EXPECT_EQ(walking.FindMoveInput({ButtonReq::None, StickReq::Forward}, false, out, 15), 0);
}

TEST_F(InputTest, FindMoveInputOnAConsumedMatchGivesMinusOne) {
  InputDevice device = FullWindowEndingWith({INPUT_A, INPUT_RIGHT, INPUT_RIGHT});
  InputCell* out = nullptr;
  ASSERT_EQ(device.FindMoveInput({ButtonReq::A, StickReq::Neutral}, false, out, 15), 2);
  ASSERT_TRUE(ConsumeInput(out));
  out = nullptr;
  EXPECT_EQ(device.FindMoveInput({ButtonReq::A, StickReq::Neutral}, false, out, 15), -1);
  // The pointer is set to the used cell although the result is -1. Callers have to go by the
  // returned age, not by whether a cell came back.
  EXPECT_EQ(out, &AgeOf(device, 2).cells[0]);
}

TEST_F(InputTest, CellHandlesOutliveTheTickButNotTheirFrame) {
  InputDevice device = FullWindowEndingWith({INPUT_A});
  InputCell* cell = device.FindPress(INPUT_A);
  // A handle holds the frame's serial and the cell's index instead of an address, so it can be
  // looked up again after more frames have been pushed.
  const InputCellHandle handle = device.HandleOf(cell);
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle.cell, 0);
  EXPECT_FALSE(device.HandleOf(nullptr));
  InputCell stranger;
  // A cell that is not part of this device's history gets an empty handle, just as null does.
  EXPECT_FALSE(device.HandleOf(&stranger));

  PushAfterIdle(device, 10, {});
  ASSERT_NE(device.FindCell(handle), nullptr);
  EXPECT_EQ(device.FindCell(handle)->state, 1);
  // The lookup leads to the real cell and not a copy, so the second try finds it already used.
  EXPECT_TRUE(ConsumeInput(device.FindCell(handle)));
  EXPECT_FALSE(ConsumeInput(device.FindCell(handle)));

  // 10 + 25 = 35 frames now follow the press. The kept ages are 0 to 34, so it is the first frame
  // to be gone.
  PushAfterIdle(device, 25, {});  // the frame drops out of the 35
  EXPECT_EQ(device.FindCell(handle), nullptr);

  device = FullWindowEndingWith({INPUT_B});
  const InputCellHandle other = device.HandleOf(device.FindPress(INPUT_B));
  device.ClearHistory();
  // As many frames as before the clearing. Had the serials started again, the old handle would now
  // point into the newest frame and give a wrong cell.
  PushAfterIdle(device, 15, {});
  EXPECT_EQ(device.FindCell(other), nullptr);
  const InputCellHandle live = device.HandleOf(&Newest(device).cells[11]);
  EXPECT_NE(device.FindCell(live), nullptr);
  // A frame has cells 0 to 11, so 12 is refused even though the serial belongs to a live frame.
  EXPECT_EQ(device.FindCell(InputCellHandle{live.serial, 12}), nullptr);
}

// A number outside 1 to 35 is moved to the nearer end with a message. 7.9 becomes 7 without one,
// and text or a missing key leaves the default of 15 and is reported.
TEST_F(InputTest, InputBufferWindowFromTheSettingsIsKeptWithinTheHistory) {
  struct Case {
    const char* value;  // JSON text; nullptr for a missing key
    int window;
    bool message;
  } cases[] = {
      {"20", 20, false}, {"1", 1, false},  {"35", 35, false},  {"7.9", 7, false},   {"0", 1, true},
      {"-5", 1, true},   {"36", 35, true}, {"1000", 35, true}, {"\"x\"", 15, true}, {nullptr, 15, true},
  };
  for (const auto& c : cases) {
    // Each row gets its own home folder, so no row can read the settings written by another.
    TempHome home;
    const std::string body = c.value ? std::string(R"({"INPUT_MACRO_CHECK_MAX": )") + c.value + "}" : "{}";
    WriteFileText(home.UserFolder() / "Settings.json", body);
    // The window is shared and would keep the value from the row before, which would spoil the
    // rows that expect the default to remain.
    GetInputMacroCheckMax() = DefaultInputMacroCheckMax;
    testing::internal::CaptureStderr();
    ReadInputMacroCheckMax();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GetInputMacroCheckMax(), c.window) << body;
    // The key is searched with its quotation marks and must appear exactly once, so a problem is
    // reported one time and a good value not at all.
    EXPECT_EQ(CountOccurrences(messages, "\"INPUT_MACRO_CHECK_MAX\""), c.message ? 1 : 0) << body << messages;
    if (c.message) {
      EXPECT_NE(messages.find("Settings.json"), std::string::npos);
    }
  }
}
