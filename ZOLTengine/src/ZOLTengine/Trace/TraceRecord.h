// Trace records: the game's error and diagnostic reports, written to
// Documents/Tarvix/Torvane/Trace.txt and (except "Trace") the error stream.
#pragma once

#include <cstdint>
#include <string>

enum TraceSeverity : std::int32_t {
  TRACE_UNHANDLED = 0,
  TRACE_HALTING = 1,  // also ends the program after the current pass
  TRACE_NULLPTR = 2,
  TRACE_ASSET = 3,
  TRACE_EVENT = 4,
  TRACE_TRACE = 5,  // trace file only
};

struct TraceRecord {
  TraceRecord(std::string function, std::string file, std::int32_t line, std::int32_t severity, std::string notes);

  // Writes the record according to its severity. Records are reported when
  // they are made and are not kept.
  void Report() const;
  // The writer shared by every severity but "Trace".
  void Write() const;
  // The record's text, in the form the trace file receives.
  std::string Text() const;

  std::string function;
  std::string file;
  std::int32_t line;
  std::int32_t severity;
  std::string notes;
};

void ReportTrace(const std::string& function, const std::string& file, std::int32_t line, std::int32_t severity,
                 const std::string& notes);

// Notes formatted printf-style into a 2,048-byte buffer (longer notes are cut).
void ReportTraceFormatted(const std::string& function, const std::string& file, std::int32_t line,
                          std::int32_t severity, const char* format, ...) __attribute__((format(printf, 5, 6)));

// Opens the trace file for this run, emptying what an earlier run left, so
// after a quiet run it holds nothing. Called first thing at start-up.
void StartTraceFile();

// The trace file's full path; empty when the Documents folder is not found.
std::string GetTraceFilePath();

// The word written for a severity ("" for an unknown value).
const char* TraceSeverityWord(std::int32_t severity);

// Closes the trace file, so the next record opens it again (tests).
void ResetTraceFileForTests();

// Reports from the calling site: its source path, function and line.
#define TRACE_REPORT(severity, notes) ReportTrace(__func__, __FILE__, __LINE__, (severity), (notes))
#define TRACE_REPORTF(severity, ...) ReportTraceFormatted(__func__, __FILE__, __LINE__, (severity), __VA_ARGS__)
