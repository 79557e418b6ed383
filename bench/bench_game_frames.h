// Frame timing of a whole program game played through kzmatch's path: each
// frame's CPU time over every thread of the process (between the ends of
// consecutive frames), its wall time, and the match step alone (the main
// thread's CPU from the match update's first traced step to the match draw's
// first fixed-list call). A frame without both marks (no match update or no
// draw) is not counted: the first frames carry the match's start.
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/match/match_frame.h"
#include "shell/match/match_services.h"
#include "tools/app/kzmatch_game.h"

namespace bench_frames {

using CLOCK = std::chrono::steady_clock;

inline double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

struct TIMES {
  CLOCK::time_point frame_end{};
  double frame_end_cpu = 0.0;
  double step_start = 0.0, draw_start = 0.0;  // main thread CPU
  bool in_step = false, drawn = false;
  std::vector<double> frames, walls, steps;
};
inline TIMES times;

inline void OnStep(const char*) {
  if (times.in_step) return;
  times.in_step = true;
  times.drawn = false;
  times.step_start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

inline void OnCall(const char* name) {
  if (!times.in_step || times.drawn || std::strcmp(name, "Main_DrawVenueTexture") != 0) return;
  times.drawn = true;
  times.draw_start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// Ends a frame; the bench's own frame callback calls it first.
inline void EndFrame(int64_t frame) {
  const CLOCK::time_point now = CLOCK::now();
  const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  if (frame > 0 && times.in_step && times.drawn) {
    times.frames.push_back(cpu - times.frame_end_cpu);
    times.walls.push_back(std::chrono::duration<double>(now - times.frame_end).count());
    times.steps.push_back(times.draw_start - times.step_start);
  }
  times.frame_end = now;
  times.frame_end_cpu = cpu;
  times.in_step = false;
}

// The program opened over a temporary home folder, removed when it goes.
struct PROGRAM_HOME {
  std::string home;
  ~PROGRAM_HOME() {
    std::error_code ec;
    if (!home.empty()) std::filesystem::remove_all(home, ec);
  }
  bool Open(const char* bench) {
    std::string pattern = std::string("/tmp/kz_") + bench + "_XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::printf("%s: cannot make a temporary folder\n", bench);
      return false;
    }
    home = pattern;
    std::string error;
    if (!KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home.c_str(), nullptr, &error)) {
      std::printf("%s: %s\n", bench, error.c_str());
      return false;
    }
    return true;
  }
};

// Plays the game with the traces installed and the clocks started.
inline int32_t PlayTimedGame(KZMATCH_OPTIONS options, KZMATCH_RESULT* result) {
  Main_SetMatchFrameStepTrace(&OnStep);
  Match_SetTrace(&OnCall);
  times.frame_end = CLOCK::now();
  times.frame_end_cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const int32_t ended = KzMatch_PlayGame(options, result);
  Match_SetTrace(nullptr);
  Main_SetMatchFrameStepTrace(nullptr);
  return ended;
}

}  // namespace bench_frames
