// The payload types of the menu events: who acts, and which way.
#pragma once

#include <cstdint>
#include <utility>

// Players in menus and menu events are 0 and 1.
enum PlayerHandle : std::int32_t { NoPlayer = -1, PlayerOne = 0, PlayerTwo = 1 };

namespace UI {

enum SelectionEventData : std::int32_t { Initial = -1, Up = 0, Down = 1, ScrollLeft = 2, ScrollRight = 3 };

// The payload of "UISelectionChange" and "UIScroll", direction first.
using SelectionPayload = std::pair<SelectionEventData, PlayerHandle>;

}  // namespace UI
