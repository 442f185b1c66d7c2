// The widgets' share of the UI manager's tick.
#pragma once

namespace UI {

// In manager order: each scroller's option object takes the scroller's
// activity, then active meters, active reactive meters and active spinners
// update. Runs every tick, paused or not.
void UpdateWidgets();

}  // namespace UI
