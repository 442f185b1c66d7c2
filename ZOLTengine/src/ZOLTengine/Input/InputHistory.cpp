// Press, hold and release searches over a device's history, and the button
// and stick requirement checks of moves.
#include "ZOLTengine/Input/InputHistory.h"

#include <algorithm>
#include <iostream>

#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Settings/SettingsFile.h"

namespace {
// The input window: how many frames back a buffered press still counts.
struct InputWindow {
  int inputMacroCheckMax = DefaultInputMacroCheckMax;
};

InputWindow& MacroWindow() { return AreaState<InputWindow>("Input window"); }

// A press lasts one frame: PushFrame turns a cell that stays down into 2 on the next frame, so a
// button kept down does not count as pressed again.
bool IsPressed(std::int8_t state) { return state == 1; }
bool IsDown(std::int8_t state) { return state > 0; }
// State 0 marks just the first frame after a cell was down; from the next frame on an idle cell is
// -1 and no longer counts as a release.
bool IsReleased(std::int8_t state) { return state == 0; }

// Same order as ButtonReq::A to D, because CheckButtonReq uses those enum values as indices into
// the cells it finds here.
constexpr std::uint32_t FaceButtons[] = {INPUT_A, INPUT_B, INPUT_C, INPUT_D};

// `action` must be exactly one InputAction bit: InputCellIndex gives -1 for anything else, which
// the cast would turn into a huge index.
bool Down(const InputFrame& frame, std::uint32_t action) {
  return frame.cells[static_cast<std::size_t>(InputCellIndex(action))].state > 0;
}

bool AnyCellDown(const InputFrame& frame) {
  return std::any_of(frame.cells.begin(), frame.cells.end(), [](const InputCell& c) { return c.state > 0; });
}

// The frame of the history that holds the cell, or none.
const InputFrame* FrameHolding(const std::deque<InputFrame>& history, const InputCell* cell) {
  if (!cell) return nullptr;
  for (const InputFrame& frame : history) {
    // The cell is matched by address, so a cell of another device's history or of a copied frame
    // belongs to no frame here.
    const InputCell* first = frame.cells.data();
    if (cell >= first && cell < first + frame.cells.size()) return &frame;
  }
  return nullptr;
}
}  // namespace

int& GetInputMacroCheckMax() { return MacroWindow().inputMacroCheckMax; }
int InputMacroCheckMax() { return MacroWindow().inputMacroCheckMax; }

void ReadInputMacroCheckMax() {
  constexpr int limit = static_cast<int>(InputHistoryLimit);
  const int value = SettingsFile::ReadInt("INPUT_MACRO_CHECK_MAX", DefaultInputMacroCheckMax);
  // For example, 50 becomes 35 and 0 becomes 1; a value within the range is stored without a
  // message.
  const int kept = std::clamp(value, 1, limit);
  if (kept != value) {
    std::cerr << "Settings.json: key \"INPUT_MACRO_CHECK_MAX\" is " << value << ", outside 1 to " << limit << "; using "
              << kept << ".\n";
  }
  MacroWindow().inputMacroCheckMax = kept;
}

// The mark stays on this one cell. Held cells in later frames start unconsumed, so a consumed
// press can still be followed by cells that FindHold accepts.
bool ConsumeInput(InputCell* cell) {
  if (!cell || cell->consumed) return false;
  cell->consumed = 1;
  return true;
}

InputCell* InputDevice::SearchWindow(int cellIndex, bool (*qualifies)(std::int8_t)) {
  const int window = MacroWindow().inputMacroCheckMax;
  const int size = static_cast<int>(history.size());
  // With a window of 15, nothing is found during the first 14 frames after the history was
  // cleared. The test also covers values written through GetInputMacroCheckMax, which are not
  // clamped: below 1 or above 35 the search finds nothing instead of indexing out of range.
  if (window < 1 || size < window) return nullptr;
  for (int pos = size - 1; pos >= size - window; --pos) {
    InputCell& cell = history[static_cast<std::size_t>(pos)].cells[static_cast<std::size_t>(cellIndex)];
    if (!cell.consumed && qualifies(cell.state)) return &cell;
  }
  return nullptr;
}

InputCell* InputDevice::Search(std::uint32_t action, InputFrame* frame, bool (*qualifies)(std::int8_t)) {
  const int index = InputCellIndex(action);
  if (index < 0) return nullptr;
  if (!frame) return SearchWindow(index, qualifies);
  InputCell& cell = frame->cells[static_cast<std::size_t>(index)];
  // Consumed cells are returned here on purpose: FindMoveInput has to see a used press in order to
  // stop at it.
  return qualifies(cell.state) ? &cell : nullptr;
}

InputCell* InputDevice::FindPress(std::uint32_t action, InputFrame* frame) { return Search(action, frame, IsPressed); }
InputCell* InputDevice::FindHold(std::uint32_t action, InputFrame* frame) { return Search(action, frame, IsDown); }
InputCell* InputDevice::FindRelease(std::uint32_t action, InputFrame* frame) {
  return Search(action, frame, IsReleased);
}
InputCell* InputDevice::FindBufferedDown(std::uint32_t action) { return FindHold(action); }

// `out` is written for the single buttons A to D and left untouched for every other requirement.
// Callers should pass it in as nullptr, since CheckMoveInput and FindMoveInput read it afterwards.
bool InputDevice::CheckButtonReq(const InputRequirement& requirement, InputFrame* frame, InputCell*& out) {
  InputCell* pressed[4] = {};
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    // Without a frame each button is searched over the whole window, so A pressed ten frames ago
    // and B pressed now count as two. With a frame, both presses must lie in that frame.
    pressed[i] = FindPress(FaceButtons[i], frame);
    if (pressed[i]) ++count;
  }

  switch (requirement.buttonReq) {
    case ButtonReq::A:
    case ButtonReq::B:
    case ButtonReq::C:
    case ButtonReq::D: out = pressed[static_cast<int>(requirement.buttonReq)]; return out != nullptr;
    case ButtonReq::Any1: return count >= 1;
    case ButtonReq::Any2: return count >= 2;
    case ButtonReq::Any3: return count >= 3;
    case ButtonReq::All4: return count == 4;
    case ButtonReq::Reset: {
      // Consumed on the spot: a second check in the same tick must fail.
      InputCell* reset = FindPress(INPUT_RESET, frame);
      return ConsumeInput(reset);
    }
    case ButtonReq::None:
      // Without a frame this looks back over the window too: a button let go five frames ago still
      // fails the check through its unconsumed down cells. While the history is shorter than the
      // window, it holds.
      return std::none_of(std::begin(FaceButtons), std::end(FaceButtons),
                          [&](std::uint32_t button) { return FindHold(button, frame) != nullptr; });
    default:
      // The two- and three-button chords are never matched.
      return false;
  }
}

bool CheckStickReq(StickReq requirement, bool mirrored, const InputFrame& frame) {
  const bool up = Down(frame, INPUT_UP);
  const bool down = Down(frame, INPUT_DOWN);
  const bool left = Down(frame, INPUT_LEFT);
  const bool right = Down(frame, INPUT_RIGHT);
  const bool forward = mirrored ? left : right;
  const bool backward = mirrored ? right : left;

  switch (requirement) {
    // Opposite directions cancel out, so left and right together count as neutral, while Forward
    // and Backward both refuse them.
    case StickReq::Neutral: return up == down && left == right;
    case StickReq::Forward: return forward && !backward && !up && !down;
    case StickReq::Backward: return backward && !forward && !up && !down;
    case StickReq::Up: return up && !down && !left && !right;
    case StickReq::UpForward: return up && forward && !down && !backward;
    case StickReq::UpBackward: return up && backward && !down && !forward;
    case StickReq::AnyUp: return up && !down;
    case StickReq::AnyForward: return forward && !backward;
    case StickReq::AnyBackward: return backward && !forward;
    case StickReq::Down: return down && !up && !left && !right;
    case StickReq::DownForward: return down && forward && !up && !backward;
    case StickReq::DownBackward: return down && backward && !up && !forward;
    case StickReq::AnyDown: return down && !up;
    case StickReq::AnyNonNeutral: return up || down || left || right;
    // Looks just at the vertical cells, so a centred stick passes as well.
    case StickReq::AnyHorizontal: return !up && !down;
    case StickReq::AnyVertical: return !left && !right;
    case StickReq::Any: return true;
    default:
      // "DownOrDownBackward" and the motion inputs are never matched.
      return false;
  }
}

bool InputDevice::CheckMoveInput(const InputRequirement& requirement, bool mirrored, InputCell*& out,
                                 InputFrame* frame) {
  if (history.empty()) return false;
  InputFrame* newest = &history.back();
  if (!frame) frame = newest;
  if (frame != newest) {
    return CheckButtonReq(requirement, frame, out) && CheckStickReq(requirement.stickReq, mirrored, *frame);
  }
  // On the newest frame the press may lie anywhere in the buffer window, and
  // the stick may be where it is now or where it was when the button went
  // down: a move pressed while the fighter could not act yet (in hitstop)
  // is the move that comes out, even once the stick is let go.
  if (!CheckButtonReq(requirement, nullptr, out)) return false;
  if (CheckStickReq(requirement.stickReq, mirrored, *frame)) return true;
  // Example: Forward and A pressed six frames ago, stick now centred. The newest frame fails
  // Forward, but the frame holding A's cell passes. Requirements that leave `out` null have no
  // such second chance.
  const InputFrame* pressed = FrameHolding(history, out);
  return pressed && CheckStickReq(requirement.stickReq, mirrored, *pressed);
}

int InputDevice::FindMoveInput(const InputRequirement& requirement, bool mirrored, InputCell*& out, int count) {
  if (history.empty() || count < 1) return -1;
  const int size = static_cast<int>(history.size());
  const int frames = std::min(count, size);
  InputFrame* newest = &history.back();
  for (int age = 0; age < frames; ++age) {
    InputFrame& frame = history[static_cast<std::size_t>(size - 1 - age)];
    // Idle frames are skipped, so even ButtonReq::None with a neutral stick needs a frame in which
    // some cell is down.
    if (!AnyCellDown(frame)) continue;
    // The newest frame takes the buffered search, so age 0 can stand for an older press whose
    // stick requirement fits the current direction.
    if (!CheckButtonReq(requirement, &frame == newest ? nullptr : &frame, out)) continue;
    if (!CheckStickReq(requirement.stickReq, mirrored, frame)) continue;
    // The first match ends the search even when consumed; going on would let an older press
    // trigger the move again. After -1, `out` may still point at a cell of a rejected frame, so go
    // by the return value.
    return out && out->consumed ? -1 : age;
  }
  return -1;
}
