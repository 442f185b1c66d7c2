// Trace records: text, where each severity goes, and the halting request.
#include <gtest/gtest.h>

#include <string>

#include "Support/TempHome.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Trace/TraceRecord.h"

namespace {
std::string TraceText(const TempHome& home) { return ReadFileText(home.UserFolder() / "Trace.txt"); }
}  // namespace

TEST(TraceRecord, TextPerSeverity) {
  struct Case {
    int severity;
    const char* word;
  } cases[] = {{0, "UNHANDLED"}, {1, "HALTING"}, {2, "NULLPTR"}, {3, "ASSET"}, {4, "EVENT"}, {5, "Trace"}, {9, ""}};
  for (const auto& c : cases) {
    TraceRecord r("Fn", "src/File.cpp", 0, c.severity, "two\nlines");
    EXPECT_EQ(r.Text(), std::string(c.word) + ": (src/File.cpp. Function: Fn. Line: 0) \n Notes: two\nlines\n");
  }
}

TEST(TraceRecord, FileAndErrorStreamBySeverity) {
  TempHome home;
  RecordingGL gl;  // the quit's scene change draws its loading screen
  ResetWorld();
  // Capturing starts after the world reset, so that only output from the reports below lands in
  // the text.
  testing::internal::CaptureStderr();
  ReportTrace("A", "a.cpp", 1, TRACE_TRACE, "quiet");
  ReportTraceFormatted("B", "b.cpp", 2, TRACE_UNHANDLED, "id %d", -5);
  // This has to be checked before the halting report, which sets the quit request.
  EXPECT_FALSE(SceneManager::IsQuitting()) << "only a halting record asks to quit";
  ReportTrace("C", "c.cpp", 3, TRACE_HALTING, "stop");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(SceneManager::IsQuitting());
  // The reset follows the check of the quit request, so that the request is not carried into later
  // tests.
  ResetWorld();

  // The plain trace record goes to the file alone; the unhandled one goes to both places.
  EXPECT_EQ(err.find("quiet"), std::string::npos);
  EXPECT_NE(err.find("UNHANDLED: (b.cpp. Function: B. Line: 2) \n Notes: id -5\n"), std::string::npos);
  const std::string file = TraceText(home);
  // The whole file is compared, so the order of the records counts, and so does the closing
  // sentence after the halting record, which has no line break at its end.
  EXPECT_EQ(file,
            "Trace: (a.cpp. Function: A. Line: 1) \n Notes: quiet\n"
            "UNHANDLED: (b.cpp. Function: B. Line: 2) \n Notes: id -5\n"
            "HALTING: (c.cpp. Function: C. Line: 3) \n Notes: stop\n"
            "Program was halted because of the above error.");
}

TEST(TraceRecord, LongNotesAreCutAndAFailedFileStillReachesTheErrorStream) {
  TempHome home;
  // A plain file where the user folder should be: the trace file cannot open.
  unsetenv("HOME");
  // The folder setting names a path that the next line creates as a file, and with HOME unset that
  // variable offers no other place.
  setenv("XDG_DOCUMENTS_DIR", (home.Root() / "blocker").c_str(), 1);
  WriteFileText(home.Root() / "blocker", "x");
  ResetTraceFileForTests();
  RecordingGL gl;
  ResetWorld();
  testing::internal::CaptureStderr();
  ReportTraceFormatted("F", "f.cpp", 4, TRACE_HALTING, "%s", std::string(3000, 'n').c_str());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(SceneManager::IsQuitting()) << "a halting record still asks to quit";
  ResetWorld();
  // Of the 3000 letters exactly 2047 remain: a run of 2047 ends in the line break, and no run of
  // 2048 exists.
  EXPECT_NE(err.find("Notes: " + std::string(2047, 'n') + "\n"), std::string::npos);
  EXPECT_EQ(err.find(std::string(2048, 'n')), std::string::npos);
}
