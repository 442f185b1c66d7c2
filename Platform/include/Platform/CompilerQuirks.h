// Silencing a known false alarm of one compiler at the line it is given for.
#pragma once

// GCC 12 with -O3 warns about overlapping copies (-Wrestrict) inside
// std::string's own code when a literal is put in front of a temporary
// string (GCC bug 105329), and about a member "maybe used uninitialized" in
// an aggregate whose string members are all built (GCC bug 107138). Neither
// copy nor read can happen; other compilers and versions are not told to be
// quiet about anything.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define TORVANE_PRAGMA(text) _Pragma(#text)
#define GCC12_FALSE_ALARM_BEGIN(warning) \
  TORVANE_PRAGMA(GCC diagnostic push) TORVANE_PRAGMA(GCC diagnostic ignored warning)
#define GCC12_FALSE_ALARM_END TORVANE_PRAGMA(GCC diagnostic pop)
#else
#define GCC12_FALSE_ALARM_BEGIN(warning)
#define GCC12_FALSE_ALARM_END
#endif
