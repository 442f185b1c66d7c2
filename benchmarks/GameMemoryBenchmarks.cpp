// The game's resident memory as a player meets it: the real executable in
// its own window on an Xvfb of its own (Mesa), walked with key presses from
// the splash through the main menu and the character selection into a
// fight, its resident size read on each screen.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "Support/GameProcess.h"

namespace {

double ResidentMiBOf(pid_t pid) {
  double kib = 0;
  if (FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmRSS: %lf kB", &kib) == 1) break;
    std::fclose(f);
  }
  return kib / 1024.0;
}

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void BM_GameResidentOnScreens(benchmark::State& state) {
  for (auto _ : state) {
    VirtualDisplay display;
    if (!display.Ok()) {
      state.SkipWithError("Xvfb did not start");
      return;
    }
    const auto home = std::filesystem::temp_directory_path() / ("torvane-memory-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    GameProcess game(display, home);
    const std::string window = game.Start() ? game.WaitForWindow(std::chrono::seconds(30)) : "";
    if (window.empty()) {
      state.SkipWithError("the game window did not open (build the game first)");
      return;
    }
    game.Run("xdotool windowfocus --sync " + window);
    // A key held for a few ticks, as a person presses it.
    const auto press = [&game](const char* key, double settle) {
      game.Run(std::string("xdotool keydown ") + key);
      Wait(0.12);
      game.Run(std::string("xdotool keyup ") + key);
      Wait(settle);
    };
    Wait(3.0);
    state.counters["splash_MiB"] = ResidentMiBOf(game.Pid());
    Wait(1.0);
    press("Return", 1.0);
    press("space", 2.5);
    state.counters["main_menu_MiB"] = ResidentMiBOf(game.Pid());
    // Versus, both sides taken, then both players' characters and colours.
    press("space", 1.0);
    for (const char* key : {"a", "space", "Right"}) press(key, 0.6);
    press("KP_Enter", 3.0);
    state.counters["character_selection_MiB"] = ResidentMiBOf(game.Pid());
    for (const char* key : {"space", "KP_Enter", "space", "Down"}) press(key, 0.6);
    press("KP_Enter", 1.0);
    press("space", 8.0);  // the versus screen, the loading and the countdown
    state.counters["fight_MiB"] = ResidentMiBOf(game.Pid());
    if (game.StopWith(SIGTERM, std::chrono::seconds(15)) != 0) state.SkipWithError("the game did not end cleanly");
    std::filesystem::remove_all(home);
  }
}
BENCHMARK(BM_GameResidentOnScreens)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
