// A frame's CPU cost while a game is watched, on the headless device: one
// whole game with 2-minute periods (seed 7) through the program's own path
// (tools/app/kzmatch_game.h), each frame the match step and then the whole
// draw submission the window would show (the players' poses and rigs, the
// skinning palettes, the camera's view, the scenes and the recorded command
// lists, replayed by the headless device; the models draw as a window's
// would, though the program's headless path draws none). The reference is the 60 Hz
// frame budget (16.67 ms): printed are the whole frame's share of it (goal
// under 0.25) and, beside it, the match step's alone, both medians over the
// same frames of the one run. A frame's cost is the CPU time of every
// thread of the process between the ends of consecutive frames (the
// replaying thread runs the rig and skinning jobs beside the main one);
// the match step's the main thread's CPU time from the frame's first match
// update step to the match draw's first call. The main thread's wall time
// a frame is printed too.
// A smoke run (KZ_BENCH_SMOKE) plays only the first game minute's frames
// of a game of 1-minute periods and its figures mean nothing.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "render/playermodel/player_model.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_services.h"
#include "tools/app/kzmatch_game.h"

namespace watch_frame_bench {

using CLOCK = std::chrono::steady_clock;

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct TIMES {
  CLOCK::time_point frame_end{};
  double frame_end_cpu = 0.0;
  double step_start = 0.0, draw_start = 0.0;  // main thread CPU
  bool in_step = false;
  bool drawn = false;
  std::vector<double> frames, walls, steps;
};
TIMES times;

// The match update's steps, each traced before it runs: the first of a
// frame starts its match step.
void OnStep(const char*) {
  if (times.in_step) return;
  times.in_step = true;
  times.drawn = false;
  times.step_start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// The match draw's fixed-list calls: the first after the update ends the
// match step.
void OnCall(const char* name) {
  if (!times.in_step || times.drawn || std::strcmp(name, "Main_DrawVenueTexture") != 0) return;
  times.drawn = true;
  times.draw_start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

void OnFrame(int64_t frame, void*) {
  const CLOCK::time_point now = CLOCK::now();
  const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  // The first frames carry the match's start; a frame without both marks
  // (no match update or no draw) is not counted.
  if (frame > 0 && times.in_step && times.drawn) {
    times.frames.push_back(cpu - times.frame_end_cpu);
    times.walls.push_back(std::chrono::duration<double>(now - times.frame_end).count());
    times.steps.push_back(times.draw_start - times.step_start);
  }
  times.frame_end = now;
  times.frame_end_cpu = cpu;
  times.in_step = false;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace watch_frame_bench

int main() {
  namespace W = watch_frame_bench;
  char pattern[] = "/tmp/kz_watch_bench_XXXXXX";
  if (!mkdtemp(pattern)) {
    std::printf("watch_frame_bench: cannot make a temporary folder\n");
    return 1;
  }
  const std::string home = pattern;
  const auto clean = [&home] {
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  };
  std::string error;
  if (!KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home.c_str(), nullptr, &error)) {
    std::printf("watch_frame_bench: %s\n", error.c_str());
    clean();
    return 1;
  }
  // The frames a window would show: the player models draw and run their
  // rigs, which the program's headless path leaves out.
  PlayerModel_SetFramesShown(1);
  const bool smoke = bench_ratio::Smoke();
  KZMATCH_OPTIONS options;
  options.period_minutes = smoke ? 1 : 2;
  options.seed = 7;
  if (smoke) options.frame_limit = 60 * 60;
  options.frame = &W::OnFrame;
  Main_SetMatchFrameStepTrace(&W::OnStep);
  Match_SetTrace(&W::OnCall);
  KZMATCH_RESULT result;
  W::times.frame_end = W::CLOCK::now();
  W::times.frame_end_cpu = W::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const int32_t ended = KzMatch_PlayGame(options, &result);
  Match_SetTrace(nullptr);
  Main_SetMatchFrameStepTrace(nullptr);
  clean();
  constexpr double kBudget = 1.0 / 60.0;
  const double frame = W::Median(W::times.frames);
  const double step = W::Median(W::times.steps);
  const double wall = W::Median(W::times.walls);
  std::printf("\nWatched game on the headless device, %d-minute periods, seed 7%s: %s\n", options.period_minutes,
              smoke ? " (smoke run: its first minute of frames, not judged)" : "",
              ended ? "ended by the rules" : ("did not end: " + result.reason).c_str());
  std::printf("%zu frames timed: median %.3f ms of CPU a frame (%.3f ms of wall time), %.3f ms the match step\n",
              W::times.frames.size(), frame * 1e3, wall * 1e3, step * 1e3);
  if (W::times.frames.empty()) {
    std::printf("watch_frame_bench: no frame had both a match update and a draw\n");
    return 1;
  }
  std::printf("ratio %-58s %7.4f  (time, goal < 0.25)\n", "watched frame (step and draw) vs the 60 Hz budget",
              frame / kBudget);
  std::printf("ratio %-58s %7.4f  (time, reported)\n", "match step alone vs the 60 Hz budget", step / kBudget);
  return 0;
}
