// The widgets' slot table.
#include "ZOLTengine/UI/Widgets/WidgetSlots.h"

namespace UI {

WidgetSlots& GetWidgetSlots() {
  static WidgetSlots slots;
  return slots;
}

}  // namespace UI
