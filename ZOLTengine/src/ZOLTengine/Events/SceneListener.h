// Scene-scoped listeners bound to an object that may go before the scene's
// listeners do: the call is skipped once the object is gone.
#pragma once

#include <memory>
#include <string>

#include "ZOLTengine/Events/EventSender.h"

template <typename T>
void AddSceneListenerFor(const std::string& name, const std::shared_ptr<T>& target, void (T::*handler)(const Event&)) {
  const std::weak_ptr<T> weak = target;
  EventSender::Get().AddListener(
      name,
      [weak, handler](const Event& e) {
        if (const auto object = weak.lock()) ((*object).*handler)(e);
      },
      true);
}
