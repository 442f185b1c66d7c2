// The event catalogue: one name per event, and typed sends that reach typed listeners.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Support/WorldTest.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"

namespace {

// True when Send(def, value) compiles. A rejected call makes the concept false instead of stopping
// the build, which lets the assertions below check for refusals too.
template <typename Def, typename Value>
concept Sendable = requires(const Def& def, Value value) {
  Send(def, value);
};
// The same question for listeners: can this callable be bound to this event?
template <typename Def, typename Listener>
concept Hearable = requires(const Def& def, Listener listener) {
  Bus::Listen(def, listener);
};

// Function objects with one fixed signature each. A generic lambda would accept several payload
// types and prove nothing about the binding.
struct TakesText {
  void operator()(const std::string&) const {}
};
struct TakesInt {
  void operator()(int) const {}
};
struct TakesNothing {
  void operator()() const {}
};

using PlayerDiedDef = decltype(EventNames::PlayerDied);
using PlayersLoadedDef = decltype(EventNames::PlayersLoaded);
using ButtonPressDef = decltype(EventNames::ButtonPress);

// The payload type is bound to the name: the wrong one does not compile.
static_assert(Sendable<PlayerDiedDef, int>);
// The refusals matter as much as the acceptances: a Send or Listen that took anything would pass
// the positive checks alone.
static_assert(!Sendable<PlayerDiedDef, std::string>);
static_assert(!Sendable<ButtonPressDef, int>, "a bare int is no player handle");
static_assert(!Sendable<PlayersLoadedDef, int>, "an event without payload takes none");
static_assert(Hearable<PlayerDiedDef, TakesInt>);
static_assert(Hearable<PlayerDiedDef, TakesNothing>);
static_assert(!Hearable<PlayerDiedDef, TakesText>);
static_assert(!Hearable<PlayersLoadedDef, TakesInt>);
// The payload comes back as a pointer to const, so a listener can be told that the type is wrong
// (null) and cannot change the value for the others.
static_assert(std::is_same_v<decltype(PayloadOf(EventNames::PlayerDied, std::declval<const Event&>())), const int*>);

// Uses the sender's own normalising rather than a second lower-casing rule, so two names count as
// equal here when Normalise makes them equal.
std::string Lower(std::string name) { return EventSender::Normalise(name); }

// The names the catalogue header declares, read from its text, so an event
// left out of the list of all names is found too.
std::vector<std::string> DeclaredNames() {
  // The path starts at the source directory, so the working directory does not matter. A file that
  // cannot be opened yields empty text and so an empty list, which the test below refuses.
  std::ifstream file(std::string(TORVANE_SOURCE_DIR) + "/ZOLTengine/src/ZOLTengine/Events/EventNames.h");
  std::stringstream text;
  text << file.rdbuf();
  const std::string source = text.str();
  // Group 1 is the quoted text: EventDef<int> X{"Some Name" gives Some Name. The template part may
  // run over several lines but not past a semicolon, which keeps a match inside one declaration.
  const std::regex declaration(R"(EventDef<[^;]*?>\s+\w+\s*\{\s*\"([^\"]+)\")");
  std::vector<std::string> names;
  for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it)
    names.push_back((*it)[1]);
  return names;
}

}  // namespace

TEST(EventCatalogueTest, EveryNameIsDeclaredOnceWhateverItsCase) {
  const std::vector<std::string> declared = DeclaredNames();
  // Without this, an unreadable header or a changed declaration style could leave nothing to
  // compare.
  ASSERT_FALSE(declared.empty());
  std::set<std::string> seen;
  // insert reports false when the normalised name is already in the set, so names differing only
  // in case count as duplicates.
  for (const std::string& name : declared) EXPECT_TRUE(seen.insert(Lower(name)).second) << "\"" << name << "\" twice";

  std::set<std::string> listed;
  for (const char* name : EventNames::All) listed.insert(Lower(name));
  EXPECT_EQ(listed, seen) << "the list of all names and the declarations differ";
  // Sets hide repeats: a name listed twice in All would pass the comparison above, and only the
  // counts would differ.
  EXPECT_EQ(std::size(EventNames::All), declared.size());
}

class TypedEventTest : public WorldTest {};

TEST_F(TypedEventTest, TypedSendReachesTypedListenerWithItsValue) {
  std::vector<int> losers;
  int bare = 0;
  Bus::Listen(EventNames::PlayerDied, [&](int loser) { losers.push_back(loser); });
  Bus::Listen(EventNames::PlayerDied, [&] { ++bare; });
  Send(EventNames::PlayerDied, 2);
  Event::EventWithPayload("PLAYER DIED", 0, 1).Send();  // a plain name in any case is the same event
  // Both sends arrive in order, the typed one with 2 and the plain one with 1, and the listener
  // without a parameter counts both.
  EXPECT_EQ(losers, (std::vector<int>{2, 1}));
  EXPECT_EQ(bare, 2);
}

TEST_F(TypedEventTest, ContentSendingAnotherPayloadIsIgnoredByTypedListeners) {
  bool heard = false;
  Bus::Listen(EventNames::StartGame, [&](PlayerHandle) { heard = true; });
  // An event can still be built by name with any payload, past the compile-time check, so the
  // typed listener must test the type at run time.
  Event::EventWithPayload(EventNames::StartGame, 0, std::string("from a file")).Send();
  Event(EventNames::StartGame, 0).Send();  // the integer 0 is no player handle either
  EXPECT_FALSE(heard);
}

TEST_F(TypedEventTest, TypeNumberAndFlagTravelWithTheEvent) {
  std::vector<std::pair<std::int32_t, bool>> seen;
  const auto record = [&](const Event& e) { seen.emplace_back(e.type, e.flag); };
  EventSender::Get().AddListener(EventNames::AnimEvent, record, true);
  EventSender::Get().AddListener(EventNames::UIGoBack, record, true);
  Send(EventNames::AnimEvent, {});
  Send(EventNames::UIGoBack, PlayerTwo, true);
  // AnimEvent arrives with type 1 and UIGoBack with 0, though neither send names a type: the
  // number belongs to the event's definition. The flag is false unless passed.
  EXPECT_EQ(seen, (std::vector<std::pair<std::int32_t, bool>>{{1, false}, {0, true}}));
}

TEST_F(TypedEventTest, PermanentListenersOutliveTheScene) {
  std::vector<std::string> heard;
  Bus::ListenPermanently(EventNames::PlayersLoaded, [&] { heard.push_back("permanent"); });
  Bus::Listen(EventNames::PlayersLoaded, [&] { heard.push_back("scene"); });
  // Only the scoped listener is dropped here; the later send must find the permanent one alone.
  EventSender::Get().RemoveSceneListeners();
  Send(EventNames::PlayersLoaded);
  EXPECT_EQ(heard, (std::vector<std::string>{"permanent"}));
}

TEST_F(TypedEventTest, AnObjectThatIsGoneNoLongerHears) {
  struct Shadow {
    int shown = 0;
    void Enable(const int& player) { shown = player; }
  };
  auto kept = std::make_shared<Shadow>();
  auto dropped = std::make_shared<Shadow>();
  Bus::ListenFor(EventNames::EnableShadow, kept, &Shadow::Enable);
  Bus::ListenFor(EventNames::EnableShadow, dropped, &Shadow::Enable);
  // This releases the test's own reference. The send below has to pass over a listener whose
  // object is gone and still reach the one that is alive.
  dropped.reset();
  Send(EventNames::EnableShadow, 2);
  EXPECT_EQ(kept->shown, 2);
}
