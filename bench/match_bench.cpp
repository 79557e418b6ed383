// One whole game with 12-minute periods through the program's own path
// (tools/app/kzmatch_game.h: module initialisation on the built data set,
// the loader, the match screen and the program's frame at a fixed 1/60 s),
// headless on one thread. The reference is the game's real duration: the
// frames it played at 60 a second. Printed: the wall time, the speed ratio
// to real time (goal: at least 100) and one frame's share of the 60 Hz budget
// (goal: under 0.05). A game that does not end (a frame limit or a stuck
// state) is timed all the same over the frames it played, and says so.
// A smoke run (KZ_BENCH_SMOKE, as the test build's check runs it) plays only
// the first game minute's frames of a game of 1-minute periods: the program
// opens, loads and plays, and its figures mean nothing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_ratio.h"
#include "tools/app/kzmatch_game.h"

int main() {
  char pattern[] = "/tmp/kz_match_bench_XXXXXX";
  if (!mkdtemp(pattern)) {
    std::printf("match_bench: cannot make a temporary folder\n");
    return 1;
  }
  const std::string home = pattern;
  const auto clean = [&home] {
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  };
  // Headless as the kzmatch tool plays it: nobody reads a drawn frame.
  KZMATCH_DISPLAY display;
  display.headless_drawn = 0;
  KzMatch_SetDisplay(display);
  std::string error;
  if (!KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home.c_str(), nullptr, &error)) {
    std::printf("match_bench: %s\n", error.c_str());
    clean();
    return 1;
  }
  const bool smoke = bench_ratio::Smoke();
  KZMATCH_OPTIONS options;
  options.period_minutes = smoke ? 1 : 12;
  options.seed = 1;
  if (smoke) options.frame_limit = 60 * 60;
  KZMATCH_RESULT result;
  const auto start = std::chrono::steady_clock::now();
  const int32_t ended = KzMatch_PlayGame(options, &result);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  clean();
  const double real = static_cast<double>(result.frames) / 60.0;
  const double frame_share = result.frames > 0 ? wall / static_cast<double>(result.frames) * 60.0 : 0.0;
  std::printf("\nWhole game, %d-minute periods, seed 1%s: %s\n", options.period_minutes,
              smoke ? " (smoke run: its first minute of frames, not judged)" : "",
              ended ? "ended by the rules" : ("did not end: " + result.reason).c_str());
  if (ended)
    std::printf("final %s %d, %s %d after %d periods\n", result.teams[0].name.c_str(), result.teams[0].points,
                result.teams[1].name.c_str(), result.teams[1].points, result.periods);
  std::printf("%lld frames (%.1f s of real time) in %.2f s of wall time\n", static_cast<long long>(result.frames),
              real, wall);
  std::printf("ratio %-58s %7.3f  (speed, goal >= 100)\n", "whole game vs its real duration", wall > 0 ? real / wall : 0.0);
  std::printf("ratio %-58s %7.4f  (time, goal < 0.05)\n", "one frame vs the 60 Hz budget", frame_share);
  return 0;
}
