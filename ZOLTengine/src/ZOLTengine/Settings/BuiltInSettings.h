// The settings the game carries in itself, for a run whose
// "Assets/DefaultSettings.json" is missing or damaged: the same values and
// bindings as the shipped defaults file, so the game can still be played.
#pragma once

#include <nlohmann/json.hpp>

// A fresh copy, keys in the shipped defaults file's order.
nlohmann::ordered_json BuiltInSettings();
