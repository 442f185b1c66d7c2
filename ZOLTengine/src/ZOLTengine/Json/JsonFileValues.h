// Single values read out of JSON files by root member name or JSON pointer.
// Every call opens and parses the file again; nothing is kept between calls.
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

// The parsed file, or a null document when it cannot be opened or does not
// parse (each with a message naming the file). A UTF-8 byte-order mark at
// the start is skipped, as the object loader's own reader skips it.
rapidjson::Document LoadJsonDocument(const char* path);

// The value a key reaches in `root`: the root member named exactly `key`,
// else the value the key reaches as a JSON pointer (RFC 6901, "#" fragment
// form included). Null when it reaches nothing or is no valid pointer.
const rapidjson::Value* FindJsonValue(const rapidjson::Value& root, const char* key);

// A number that fits a 32-bit signed integer, else 0 (missing included:
// optional counts rely on it).
std::int32_t ReadIntFromFile(const char* path, const char* key);
// Any number as float. A missing value or one of another kind is reported
// with the file and key and reads as 0.
float ReadFloatFromFile(const char* path, const char* key);
// True only for the literal true. A missing or non-boolean value is
// reported with the file and key and reads as false.
bool ReadBoolFromFile(const char* path, const char* key);
// The whole string, however long. A missing or non-string value is reported
// with the file and key and reads as "".
std::string ReadStringFromFile(const char* path, const char* key);
