// The recording stand-in for the rollback library.
#include "RecordingLibrary.h"

#include <cstring>

#include "Netplay/Netplay.h"
#include "Netplay/RollbackApi.h"

namespace {
// Fills the rollback API's function table with lambdas that write a readable line to `calls`, or
// store words and counts, and return whatever result the test has set. The constructor installs
// them and the destructor resets the table, so the recorder must outlive every use of the API,
// since the lambdas hold `this`. The session handed out is merely this variable's address: a
// non-null pointer that may be compared or tested but never dereferenced as a session.
int g_sessionObject = 0;
std::string Num(int value) { return std::to_string(value); }
}  // namespace

Rollback::Session* RecordingLibrary::FakeSession() { return reinterpret_cast<Rollback::Session*>(&g_sessionObject); }

RecordingLibrary::RecordingLibrary() {
  using Rollback::ErrorCode;
  using Rollback::Session;
  Netplay::RollbackApi& api = Netplay::GetRollbackApi();
  // Records game, player count, input size and port in that order. If one of the seven callbacks
  // is unset, a suffix is added, so a test comparing the line fails. The session is null unless
  // startResult is Ok.
  api.startSession = [this](Session** s, const Rollback::Callbacks& c, const char* game, int players, int size,
                            std::uint16_t port) {
    calls.push_back(std::string("startSession ") + game + " " + Num(players) + " " + Num(size) + " " + Num(port) +
                    (c.saveGameState && c.loadGameState && c.advanceFrame && c.onEvent && c.logGameState &&
                             c.freeBuffer && c.beginGame
                         ? ""
                         : " (callbacks missing)"));
    *s = startResult == ErrorCode::Ok ? FakeSession() : nullptr;
    return startResult;
  };
  api.startSyncTest = [this](Session** s, const Rollback::Callbacks&, const char* game, int players, int size,
                             int distance) {
    calls.push_back(std::string("startSyncTest ") + game + " " + Num(players) + " " + Num(size) + " " + Num(distance));
    *s = startResult == ErrorCode::Ok ? FakeSession() : nullptr;
    return startResult;
  };
  api.closeSession = [this](Session*) {
    calls.push_back("closeSession");
    return ErrorCode::Ok;
  };
  api.setDisconnectTimeout = [this](Session*, int ms) {
    calls.push_back("setDisconnectTimeout " + Num(ms));
    return ErrorCode::Ok;
  };
  api.setDisconnectNotifyStart = [this](Session*, int ms) {
    calls.push_back("setDisconnectNotifyStart " + Num(ms));
    return ErrorCode::Ok;
  };
  api.addPlayer = [this](Session*, const Rollback::Player& p, Rollback::PlayerHandle* handle) {
    std::string text = "addPlayer " + Num(p.playerNum) + (p.type == Rollback::PlayerType::Local ? " local" : " remote");
    if (p.type == Rollback::PlayerType::Remote) text += std::string(" ") + p.ipAddress + ":" + Num(p.port);
    if (p.size != static_cast<int>(sizeof(Rollback::Player))) text += " (bad size)";
    calls.push_back(text);
    // Lets a test fail one player by number; a player without an entry gets Ok. On success the
    // handle equals the player number, so "setFrameDelay 1 2" refers to player 1.
    const auto result = addPlayerResults.count(p.playerNum) ? addPlayerResults[p.playerNum] : ErrorCode::Ok;
    *handle = result == ErrorCode::Ok ? p.playerNum : Rollback::InvalidHandle;
    return result;
  };
  api.setFrameDelay = [this](Session*, Rollback::PlayerHandle handle, int frames) {
    calls.push_back("setFrameDelay " + Num(handle) + " " + Num(frames));
    return ErrorCode::Ok;
  };
  api.log = [this](Session*, const std::string& text) { calls.push_back("log " + text); };
  api.addLocalInput = [this](Session* s, Rollback::PlayerHandle, const void* values, int size) {
    // A null session is refused before anything is recorded.
    if (!s) return ErrorCode::InvalidSession;
    std::uint32_t word = 0;
    // Only an input of 4 bytes is copied; another size shows up as a recorded 0.
    if (size == 4) std::memcpy(&word, values, 4);
    addedWords.push_back(word);
    return addLocalInputResult;
  };
  api.synchronizeInput = [this](Session* s, void* values, int size, int* flags) {
    if (!s) return ErrorCode::InvalidSession;
    // A failing result returns before the values or the flags are written, so the caller's buffers
    // keep what they held.
    if (synchronizeResult != ErrorCode::Ok) return synchronizeResult;
    // Eight bytes are two words of 4; with another size the values stay untouched although the
    // result is Ok.
    if (size == 8) std::memcpy(values, synchronizedWords, 8);
    *flags = 0;
    return ErrorCode::Ok;
  };
  api.advanceFrame = [this](Session*) {
    // Counted instead of added to `calls`, so comparisons of that list do not depend on how many
    // frames ran.
    ++advances;
    return ErrorCode::Ok;
  };
  api.idle = [this](Session*, int ms) {
    calls.push_back("idle " + Num(ms));
    return ErrorCode::Ok;
  };
}

// Resets the whole table, so of two recorders alive at once, the first to go would unhook the
// other too.
RecordingLibrary::~RecordingLibrary() { Netplay::ResetRollbackApi(); }
