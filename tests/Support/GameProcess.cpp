// Game process and virtual display control for end-to-end tests.
#include "Support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace {
// Runs an X server, helper programs and the game as child processes, and drives the game's window
// through shell tools. Each class keeps the pid of its child, with -1 for none, and collects the
// child itself with waitpid, so a pid is dropped once it has been collected. The display has to be
// up before anything is pointed at its name, and has to outlive whatever uses it. A game's exit
// can be noticed by Running or by WaitForExit; since the system gives the status out only once,
// Running keeps it for a later wait.
std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}
}  // namespace

// The server writes its display number into a pipe. If it cannot start, the pipe closes without a
// number, the name stays empty and Ok() is false.
VirtualDisplay::VirtualDisplay(const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 1);
    dup2(devnull, 2);
    std::string fd = std::to_string(fds[1]);
    // Without -noreset the server starts over whenever its last client
    // leaves, as the readiness probe below does, and a game connecting in
    // that moment is refused ("Failed to open display").
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit skips the exit handlers and stdio buffers the child
    // copied from the test process.
    _exit(127);
  }
  // The parent's copy of the write end must go, or the read below would never see the end of the
  // pipe when the server dies early.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return;
  // The number comes as the server starts listening; make sure a client can
  // really connect before a game is pointed at it.
  const std::string probe = "xdpyinfo -display :" + number + " >/dev/null 2>&1";
  // Up to 50 tries with 100 ms between them, so about five seconds plus the time of the probes.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (std::system(probe.c_str()) == 0) {
      name = ":" + number;
      return;
    }
    // The server has ended and is collected here; with pid at -1 the destructor will not signal a
    // number that may belong to another process by then.
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

VirtualDisplay::~VirtualDisplay() {
  if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}

DisplayProgram::DisplayProgram(const VirtualDisplay& display, const std::vector<std::string>& command) {
  if (command.empty()) return;
  pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.Name().c_str(), 1);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(devnull, 2);
    // The pointers lead into the strings of `command`, which stay alive in the child until exec
    // replaces it. execvp needs the null at the end.
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
}

DisplayProgram::~DisplayProgram() {
  if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}

bool WaitForWindowManager(const VirtualDisplay& display, std::chrono::seconds timeout) {
  const std::string probe =
      "DISPLAY=" + display.Name() + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'";
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    // A pipeline's status is that of its last command, so 0 means grep found the text.
    if (std::system(probe.c_str()) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

GameProcess::GameProcess(const VirtualDisplay& d, const std::filesystem::path& h)
    : display(d.Name()), home(h), log(h / "game-output.txt") {}

GameProcess::~GameProcess() {
  if (pid > 0) StopWith(SIGKILL, std::chrono::seconds(5));
}

bool GameProcess::Start(const std::string& argument) {
  // Made before the fork, because the log file the child opens lies in this folder.
  std::filesystem::create_directories(home);
  const std::string exe = std::string(TORVANE_BINARY_DIR) + "/bin/Torvane";
  pid = fork();
  if (pid == 0) {
    // Folder and environment are changed in the child only; the test process keeps its own.
    chdir(workingFolder.c_str());
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    setenv("DISPLAY", display.c_str(), 1);
    // Truncated, so a second Start begins the log anew.
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    if (argument.empty()) {
      execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    } else {
      execl(exe.c_str(), exe.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  return pid > 0;
}

std::string GameProcess::Run(const std::string& command) const {
  std::string full = "DISPLAY=" + display + " " + command + " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(full.c_str(), "r")) {
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
  }
  return Trim(out);
}

std::string GameProcess::WaitForWindow(std::chrono::seconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    std::string id = Run("xdotool search --onlyvisible --name '^Torvane$'");
    // The search prints one id per line; the first is taken.
    if (!id.empty()) return id.substr(0, id.find('\n'));
    // A game that has ended will never show a window, so the rest of the timeout is not waited
    // out.
    if (!Running()) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return {};
}

std::string GameProcess::WindowSize(const std::string& windowId) const {
  std::string geometry = Run("xdotool getwindowgeometry " + windowId);
  auto at = geometry.find("Geometry: ");
  // 10 is the length of "Geometry: ", so what remains is the size alone.
  return at == std::string::npos ? std::string() : Trim(geometry.substr(at + 10));
}

void GameProcess::Key(const std::string& keyName) const { Run("xdotool key --delay 60 " + keyName); }

bool GameProcess::Screenshot(const std::filesystem::path& png) const {
  Run("import -window root '" + png.string() + "'");
  return std::filesystem::exists(png);
}

bool GameProcess::Running() {
  if (pid <= 0) return false;
  int status = 0;
  // With WNOHANG the result is 0 while the game lives, and its pid just once, when it has ended.
  if (waitpid(pid, &status, WNOHANG) != pid) return true;
  // Ended meanwhile: its status is kept for the wait that follows.
  pid = -1;
  exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

double GameProcess::CpuSeconds() const {
  if (pid <= 0) return 0.0;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fields after the command's name (which may hold blanks) in its
  // brackets; user and system time are the 12th and 13th of them.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0.0;
  // Skips the bracket and the blank after it, so field 1 is the process state.
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  double ticks = 0.0;
  for (int i = 1; i <= 13 && fields >> field; ++i) {
    if (i >= 12) ticks += std::stod(field);
  }
  // With 100 ticks a second, 250 user and 50 system ticks give 3.0 seconds.
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int GameProcess::StopWith(int signal, std::chrono::seconds timeout) {
  // Already collected, for instance by Running, whose kept status is the answer.
  if (pid <= 0) return exitStatus;
  kill(pid, signal);
  return WaitForExit(timeout);
}

int GameProcess::WaitForExit(std::chrono::seconds timeout) {
  if (pid <= 0) return exitStatus;
  const auto end = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Out of time: SIGKILL cannot be caught or ignored, so the wait without WNOHANG that follows
  // comes to an end.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  pid = -1;
  return -1;
}
