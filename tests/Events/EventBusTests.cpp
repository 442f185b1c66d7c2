// The event bus: names, order, re-entrancy and scene-scoped listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/WorldTest.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventSender.h"

namespace {
// The world reset drops permanent listeners too, so none outlives the case
// (and the log it writes to).
class EventBusTest : public WorldTest {
 protected:
  std::vector<std::string> log;
  // The tag is logged each time the named event arrives, so the log shows both who heard and in
  // what order. Scoped is the default: such a listener goes with RemoveSceneListeners, while false
  // keeps it across a scene change.
  void Listen(const std::string& name, const std::string& tag, bool scoped = true) {
    EventSender::Get().AddListener(
        name, [this, tag](const Event&) { log.push_back(tag); }, scoped);
  }
};
}  // namespace

TEST_F(EventBusTest, NamesCompareWithoutCaseButKeepBlanks) {
  Listen("ButtonPress", "press");
  Listen("Player Hit", "hit");
  // "PlayerHit" lacks the blank of "Player Hit" and reaches nobody, so five sends leave only four
  // entries: three for the button and one for "player hit".
  for (const char* name : {"ButtonPress", "buttonpress", "BUTTONPRESS", "PlayerHit", "player hit"}) {
    Event(name, 0).Send();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"press", "press", "press", "hit"}));
}

TEST_F(EventBusTest, UnknownNameDoesNothing) {
  Event("NobodyListens", 0).Send();
  // Sending must not register the name as a side effect.
  EXPECT_FALSE(EventSender::Get().HasName("NobodyListens"));
}

TEST_F(EventBusTest, ListenerAddedDuringSendHearsOnlyLaterSends) {
  EventSender::Get().AddListener(
      "Grow",
      [this](const Event&) {
        log.push_back("first");
        // The log holds one entry only during the first send, so exactly one listener is added; by
        // the second send it already holds two.
        if (log.size() == 1) Listen("Grow", "second");
      },
      true);
  Event("Grow", 0).Send();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  Event("Grow", 0).Send();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "second"}));
}

TEST_F(EventBusTest, NestedSendsCompleteBeforeTheOuterListenerMovesOn) {
  EventSender::Get().AddListener(
      "Outer",
      [this](const Event&) {
        log.push_back("outer1");
        // This send is synchronous: "inner" is logged before control returns here, and only then
        // does the outer send go on to "outer2".
        Event("Inner", 0).Send();
      },
      true);
  Listen("Outer", "outer2");
  Listen("Inner", "inner");
  Event("Outer", 0).Send();
  EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

TEST_F(EventBusTest, SceneUnloadKeepsPermanentListenersFirst) {
  Listen("Players Loaded", "permanent", false);
  Listen("Players Loaded", "scene");
  Listen("OnlyScoped", "gone");
  EventSender::Get().RemoveSceneListeners();
  EXPECT_FALSE(EventSender::Get().HasName("OnlyScoped"));
  // Added after the unload, so it stands behind the permanent listener, which kept its place.
  Listen("Players Loaded", "next scene");
  Event("Players Loaded", 0).Send();
  EXPECT_EQ(log, (std::vector<std::string>{"permanent", "next scene"}));
}

TEST_F(EventBusTest, PayloadsAndTheirTypes) {
  int seen = -1;
  bool wrongTypeIgnored = false;
  EventSender::Get().AddListener(
      "Count",
      [&](const Event& e) {
        // On another payload type PayloadAs gives null instead of throwing, and seen would stay at
        // -1.
        if (auto* v = PayloadAs<int>(e)) seen = *v;
      },
      true);
  EventSender::Get().AddListener(
      "Count", [&](const Event& e) { wrongTypeIgnored = PayloadAs<std::string>(e) == nullptr; }, true);
  Event("Count", 0).Send();
  EXPECT_EQ(seen, 0) << "an event without payload carries the integer 0";
  EXPECT_TRUE(wrongTypeIgnored);
  Event::EventWithPayload("Count", 0, 7, true).Send();
  EXPECT_EQ(seen, 7);
}

TEST_F(EventBusTest, ListenerThatMisreadsItsPayloadDoesNotStopTheSend) {
  // The any_cast by value throws std::bad_any_cast because the payload is a string. The send has
  // to swallow that and still call the next listener.
  EventSender::Get().AddListener(
      "Mixed", [](const Event& e) { (void)std::any_cast<float>(e.payload); }, true);
  Listen("Mixed", "after");
  EXPECT_NO_THROW(Event::EventWithPayload("Mixed", 0, std::string("text")).Send());
  EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}
