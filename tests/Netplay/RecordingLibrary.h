// A stand-in for the rollback library that writes down every call with its
// arguments and answers as the test tells it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Rollback/Rollback.h"

struct RecordingLibrary {
  std::vector<std::string> calls;
  Rollback::ErrorCode startResult = Rollback::ErrorCode::Ok;
  std::map<int, Rollback::ErrorCode> addPlayerResults;  // by player number
  Rollback::ErrorCode addLocalInputResult = Rollback::ErrorCode::Ok;
  Rollback::ErrorCode synchronizeResult = Rollback::ErrorCode::Ok;
  std::uint32_t synchronizedWords[2] = {0, 0};
  std::vector<std::uint32_t> addedWords;
  int advances = 0;

  // Installs itself as the library for its lifetime.
  RecordingLibrary();
  ~RecordingLibrary();
  RecordingLibrary(const RecordingLibrary&) = delete;
  RecordingLibrary& operator=(const RecordingLibrary&) = delete;

  // The session pointer the stand-in hands out.
  static Rollback::Session* FakeSession();
};
