// Trace record text, the trace file and the halting request.
#include "ZOLTengine/Trace/TraceRecord.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "Platform/UserFolder.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Scenes/SceneManager.h"

namespace {
struct TraceState {
  std::unique_ptr<std::ofstream> traceFile;
};

TraceState& Trace() { return AreaState<TraceState>("Trace file"); }

// Opened at start-up (or by the first record, in tests); a run starts a
// fresh file.
std::ofstream& TraceFile() {
  // The pointer is set even when there is no path or the open fails, so opening is tried once and
  // not for each record. With no path the stream still reports good until the first write fails;
  // later records then skip the file.
  if (!Trace().traceFile) {
    Trace().traceFile = std::make_unique<std::ofstream>();
    std::string path = GetTraceFilePath();
    if (!path.empty()) Trace().traceFile->open(path, std::ios::out | std::ios::trunc);
  }
  return *Trace().traceFile;
}
}  // namespace

const char* TraceSeverityWord(std::int32_t severity) {
  switch (severity) {
    case TRACE_UNHANDLED: return "UNHANDLED";
    case TRACE_HALTING: return "HALTING";
    case TRACE_NULLPTR: return "NULLPTR";
    case TRACE_ASSET: return "ASSET";
    case TRACE_EVENT: return "EVENT";
    case TRACE_TRACE: return "Trace";
    // An unknown severity gives an empty word, so its record starts with ": (".
    default: return "";
  }
}

TraceRecord::TraceRecord(std::string fn, std::string f, std::int32_t l, std::int32_t s, std::string n)
    : function(std::move(fn)), file(std::move(f)), line(l), severity(s), notes(std::move(n)) {}

std::string TraceRecord::Text() const {
  // For example: "ASSET: (a.cpp. Function: Load. Line: 12) " and then " Notes: " on the next line.
  // A newline is added at the end, so notes that already end in one leave a blank line.
  return std::string(TraceSeverityWord(severity)) + ": (" + file + ". Function: " + function +
         ". Line: " + std::to_string(line) + ") \n Notes: " + notes + "\n";
}

void TraceRecord::Write() const {
  const std::string text = Text();
  std::ofstream& out = TraceFile();
  if (out.good()) {
    out << text;
    // Flushed per record, so the text has left the program's buffer if the game crashes next.
    out.flush();
  }
  // The error stream gets the record even when the trace file failed.
  std::cerr << text;
  std::cerr.flush();
}

void TraceRecord::Report() const {
  // Plain trace records go to the file alone and never reach the error stream.
  if (severity == TRACE_TRACE) {
    std::ofstream& out = TraceFile();
    if (out.good()) {
      out << Text();
      out.flush();
    }
    return;
  }
  Write();
  if (severity == TRACE_HALTING) {
    std::ofstream& out = TraceFile();
    if (out.good()) {
      out << "Program was halted because of the above error.";
      out.flush();
    }
    // Quit comes last, so the record and the halt line are already written when it is called.
    SceneManager::Quit();
  }
}

void ReportTrace(const std::string& function, const std::string& file, std::int32_t line, std::int32_t severity,
                 const std::string& notes) {
  TraceRecord(function, file, line, severity, notes).Report();
}

void ReportTraceFormatted(const std::string& function, const std::string& file, std::int32_t line,
                          std::int32_t severity, const char* format, ...) {
  // The arguments pass through C varargs, so they must match `format`, and a std::string has to be
  // given as c_str().
  char buffer[2048] = {};
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);  // cuts at 2,047 characters
  va_end(args);
  TraceRecord(function, file, line, severity, buffer).Report();
}

std::string GetTraceFilePath() {
  auto folder = Platform::GetUserFolder();
  // Empty when there is no user folder; TraceFile then opens nothing.
  return folder ? (*folder / "Trace.txt").string() : std::string();
}

void StartTraceFile() {
  // Dropping the old stream closes it, and TraceFile then truncates the file, so a call in mid-run
  // discards the records so far.
  Trace().traceFile.reset();
  TraceFile();
}

void ResetTraceFileForTests() { Trace().traceFile.reset(); }
