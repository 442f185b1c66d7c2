// Starting the real game under a virtual X display of its own, driving it
// with real key events (xdotool) and taking screenshots.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// An Xvfb server on a free display number, ended with the object.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& screen = "1920x1080x24");
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool Ok() const { return pid > 0 && !name.empty(); }
  const std::string& Name() const { return name; }  // ":N"

 private:
  pid_t pid = -1;
  std::string name;
};

// Another program on a virtual display (a window manager, a window that
// takes the focus away), ended with the object.
class DisplayProgram {
 public:
  DisplayProgram(const VirtualDisplay& display, const std::vector<std::string>& command);
  ~DisplayProgram();
  DisplayProgram(const DisplayProgram&) = delete;
  DisplayProgram& operator=(const DisplayProgram&) = delete;

  bool Started() const { return pid > 0; }

 private:
  pid_t pid = -1;
};

// Waits until a window manager has taken on `display` (it sets the root
// window's _NET_SUPPORTING_WM_CHECK); false after the timeout.
bool WaitForWindowManager(const VirtualDisplay& display, std::chrono::seconds timeout);

// The game executable started from the repository root with its own home.
class GameProcess {
 public:
  GameProcess(const VirtualDisplay& display, const std::filesystem::path& home);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // The folder the game starts in (its Assets are read from there); the
  // repository root unless set before Start.
  void SetWorkingFolder(const std::filesystem::path& folder) { workingFolder = folder; }
  bool Start(const std::string& argument = "");
  // The X window id of the game window, or empty after the timeout.
  std::string WaitForWindow(std::chrono::seconds timeout);
  // Window size as "WxH" (xdotool getwindowgeometry).
  std::string WindowSize(const std::string& windowId) const;
  void Key(const std::string& keyName) const;
  bool Screenshot(const std::filesystem::path& png) const;
  // Sends a signal and waits for the exit; returns the exit status, or -1
  // when the process had to be killed or ended by a signal.
  int StopWith(int signal, std::chrono::seconds timeout);
  // Waits for the game to end by itself; the same results, killed after
  // the timeout.
  int WaitForExit(std::chrono::seconds timeout);
  bool Running();
  pid_t Pid() const { return pid; }
  // The processor time the game has used so far, user and system, in
  // seconds (0 when it is not running).
  double CpuSeconds() const;
  const std::filesystem::path& LogFile() const { return log; }

  // Runs a shell command with DISPLAY set and returns its standard output.
  std::string Run(const std::string& command) const;

 private:
  std::string display;
  std::filesystem::path home;
  std::filesystem::path log;
  std::filesystem::path workingFolder = TORVANE_SOURCE_DIR;
  pid_t pid = -1;
  int exitStatus = -1;  // of a game found ended by Running
};
