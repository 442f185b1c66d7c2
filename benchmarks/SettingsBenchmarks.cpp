// Settings start-up cost: one parse of the file, then the game's reads.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ZOLTengine/Core/OrderedJson.h"
#include "ZOLTengine/Settings/SettingsFile.h"

namespace {

// The shipped defaults plus `extra` keys no reader uses, as a hand-edited or
// hostile file might hold.
std::string SettingsWithExtraKeys(int extra) {
  std::ifstream in(SettingsFile::DefaultsPath);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text.erase(text.find_last_of('}'));
  for (int i = 0; i < extra; ++i) text += ",\n  \"Unused key " + std::to_string(i) + "\": " + std::to_string(i);
  return text + "\n}";
}

void BM_OrderedJsonParse(benchmark::State& state) {
  const std::string text = SettingsWithExtraKeys(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ParseOrderedJson(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OrderedJsonParse)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);

// A run's start: the file found and parsed, then the seventy reads the
// game makes before its window opens.
void BM_SettingsStartup(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("torvane-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "Tarvix" / "Torvane");
  std::ofstream(folder / "Tarvix" / "Torvane" / "Settings.json") << SettingsWithExtraKeys(static_cast<int>(state.range(0)));
  setenv("XDG_DOCUMENTS_DIR", folder.c_str(), 1);
  for (auto _ : state) {
    SettingsFile::ResetPathForTests();
    int sum = 0;
    for (int i = 0; i < 70; ++i) sum += SettingsFile::ReadInt(i % 2 ? "Saved_A" : "Resolution Width", 0);
    benchmark::DoNotOptimize(sum);
  }
  SettingsFile::ResetPathForTests();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsStartup)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
