// Shared set-up for the input tests: a scripted backend, clean input state
// and helpers that build histories from input words.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "Support/WorldTest.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/ScriptedInputBackend.h"

class InputTest : public WorldTest {
 protected:
  ScriptedInputBackend backend;
};

void PushWords(InputDevice& device, std::initializer_list<std::uint32_t> words);
// `count` frames of nothing followed by `words`.
void PushAfterIdle(InputDevice& device, int count, std::initializer_list<std::uint32_t> words);

// How often `needle` occurs in `text`.
int CountOccurrences(const std::string& text, const std::string& needle);
