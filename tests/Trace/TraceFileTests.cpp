// The trace file of a run: empty from the start, then the run's records.
#include <gtest/gtest.h>

#include "Support/TempHome.h"
#include "ZOLTengine/Trace/TraceRecord.h"

// Checks that StartTraceFile empties Trace.txt, so that the file holds the latest run's records
// alone, and that a record still reaches the error stream when HOME is not set.
TEST(TraceFile, StartsEmptyEveryRunAndThenHoldsThatRunsRecords) {
  TempHome home;
  const auto trace = home.UserFolder() / "Trace.txt";
  WriteFileText(trace, "UNHANDLED: (old.cpp. Function: Old. Line: 1) \n Notes: from an earlier run\n");
  StartTraceFile();
  EXPECT_EQ(ReadFileText(trace), "") << "a quiet run shows no older run's records";

  ReportTrace("Fn", "a.cpp", 7, TRACE_TRACE, "first");
  StartTraceFile();  // the next run
  ReportTrace("Fn", "a.cpp", 8, TRACE_TRACE, "second");
  EXPECT_EQ(ReadFileText(trace), "Trace: (a.cpp. Function: Fn. Line: 8) \n Notes: second\n");
}

TEST(TraceFile, WithoutAPerUserFolderRecordsStillReachTheErrorStream) {
  TempHome home;
  unsetenv("HOME");
  // Capturing starts before StartTraceFile, so output from either call lands in the compared text
  // and anything extra fails the test.
  testing::internal::CaptureStderr();
  StartTraceFile();
  ReportTrace("Fn", "a.cpp", 9, TRACE_ASSET, "seen");
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_EQ(reported, "Error: 2\nASSET: (a.cpp. Function: Fn. Line: 9) \n Notes: seen\n");
}
