// Loading both fighters' data with every sprite from a cold texture cache,
// on a real GL context (Mesa under Xvfb): the wait before the first fight.
#include <benchmark/benchmark.h>

#include "ZOLTengine/Render/GL/GLTable.h"  // before GLFW

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Fight/FighterDataReader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"

namespace {

double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A hidden window whose context stays current for the whole program.
bool OpenContext() {
  static const bool open = [] {
    if (!glfwInit()) return false;
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* window = glfwCreateWindow(64, 64, "TorvaneBenchmarks", nullptr, nullptr);
    if (!window) return false;
    glfwMakeContextCurrent(window);
    return LoadGLTable();
  }();
  return open;
}

// Every sprite of both fighters: what the fight set-up hands the prefetch.
std::vector<std::string> FighterSpriteNames() {
  std::vector<std::string> names;
  for (const char* folder : {"./Assets/Textures/Characters/BXR/Ani", "./Assets/Textures/Characters/KBR/Ani"}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
      if (entry.path().extension() == ".png") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool LoadBothFighters() {
  const Assets::Textures::TexturePrefetch prefetch(FighterSpriteNames());
  const bool boxer = ECS::Fight::LoadFighterData("Boxer").has_value();
  const bool kickboxer = ECS::Fight::LoadFighterData("Kickboxer").has_value();
  GL().Finish();  // the driver's share of the uploads counts too
  return boxer && kickboxer;
}

void BM_LoadBothFightersColdCache(benchmark::State& state) {
  if (!OpenContext()) {
    state.SkipWithError("no OpenGL 3.3 context (run under xvfb-run)");
    return;
  }
  // Resident memory around the first load of the process: later loads reuse
  // what the driver and the allocator kept from the earlier ones. The figure
  // means what it says only when this benchmark runs in its own process.
  static double firstBefore = 0, firstAfter = 0;
  static bool loadedOnce = false;
  for (auto _ : state) {
    state.PauseTiming();
    Assets::Textures::DeleteAllTextures();
    GL().Finish();
    if (!loadedOnce) firstBefore = ResidentMiB();
    state.ResumeTiming();
    if (!LoadBothFighters()) {
      state.SkipWithError("the fighter data did not load (run from the repository root)");
      return;
    }
    if (!loadedOnce) firstAfter = ResidentMiB();
    loadedOnce = true;
  }
  state.counters["textures"] = static_cast<double>(Assets::Textures::GetTextureCache().size());
  // What the sprites take decoded, four bytes a pixel: what the driver holds
  // at level 0.
  double decoded = 0;
  for (const auto& texture : Assets::Textures::GetTextureCache())
    decoded += 4.0 * texture->width * texture->height / (1024.0 * 1024.0);
  state.counters["decoded_MiB"] = decoded;
  state.counters["rss_before_MiB"] = firstBefore;
  state.counters["rss_after_MiB"] = firstAfter;
  state.counters["rss_growth_MiB"] = firstAfter - firstBefore;
}
BENCHMARK(BM_LoadBothFightersColdCache)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The same load with the driver's two texture calls timed on their own
// (each followed by glFinish, so the figures are the driver's whole work):
// where the time goes.
GLTable g_driver;
double g_imageSeconds = 0, g_mipmapSeconds = 0;

template <typename Call>
void Timed(double& total, Call call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  g_driver.Finish();
  total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void APIENTRY TimedTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border,
                              GLenum format, GLenum type, const void* pixels) {
  Timed(g_imageSeconds,
        [&] { g_driver.TexImage2D(target, level, internalFormat, w, h, border, format, type, pixels); });
}

void APIENTRY TimedGenerateMipmap(GLenum target) {
  Timed(g_mipmapSeconds, [&] { g_driver.GenerateMipmap(target); });
}

void BM_LoadBothFightersPhases(benchmark::State& state) {
  if (!OpenContext()) {
    state.SkipWithError("no OpenGL 3.3 context (run under xvfb-run)");
    return;
  }
  g_driver = GL();
  GLTable timed = g_driver;
  timed.TexImage2D = TimedTexImage2D;
  timed.GenerateMipmap = TimedGenerateMipmap;
  InstallGLTable(timed);
  g_imageSeconds = g_mipmapSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Assets::Textures::DeleteAllTextures();
    GL().Finish();
    state.ResumeTiming();
    if (!LoadBothFighters()) state.SkipWithError("the fighter data did not load (run from the repository root)");
  }
  InstallGLTable(g_driver);
  const double n = static_cast<double>(state.iterations());
  state.counters["teximage_ms"] = 1000.0 * g_imageSeconds / n;
  state.counters["mipmap_ms"] = 1000.0 * g_mipmapSeconds / n;
}
BENCHMARK(BM_LoadBothFightersPhases)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
