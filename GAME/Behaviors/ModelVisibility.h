// Showing and hiding a component's owner through its first render model.
#pragma once

namespace ECS {
class Component;
}

namespace ECS::Behaviors {

// Sets the owner's first render model's active flag and stamps the current
// frame, even when the flag already had that value. An owner without a
// model, or a component without an owner, changes nothing.
void ShowOwnerModel(const ECS::Component& component, bool shown);

}  // namespace ECS::Behaviors
