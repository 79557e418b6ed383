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
#include <cstdio>
#include <string>

#include "bench/bench_game_frames.h"
#include "bench/bench_ratio.h"
#include "render/playermodel/player_model.h"

int main() {
  namespace F = bench_frames;
  F::PROGRAM_HOME program;
  if (!program.Open("watch_frame_bench")) return 1;
  // The frames a window would show: the player models draw and run their
  // rigs, which the program's headless path leaves out.
  PlayerModel_SetFramesShown(1);
  const bool smoke = bench_ratio::Smoke();
  KZMATCH_OPTIONS options;
  options.period_minutes = smoke ? 1 : 2;
  options.seed = 7;
  if (smoke) options.frame_limit = 60 * 60;
  options.frame = [](int64_t frame, void*) { F::EndFrame(frame); };
  KZMATCH_RESULT result;
  const int32_t ended = F::PlayTimedGame(options, &result);
  constexpr double kBudget = 1.0 / 60.0;
  const double frame = F::Median(F::times.frames);
  const double step = F::Median(F::times.steps);
  const double wall = F::Median(F::times.walls);
  std::printf("\nWatched game on the headless device, %d-minute periods, seed 7%s: %s\n", options.period_minutes,
              smoke ? " (smoke run: its first minute of frames, not judged)" : "",
              ended ? "ended by the rules" : ("did not end: " + result.reason).c_str());
  std::printf("%zu frames timed: median %.3f ms of CPU a frame (%.3f ms of wall time), %.3f ms the match step\n",
              F::times.frames.size(), frame * 1e3, wall * 1e3, step * 1e3);
  if (F::times.frames.empty()) {
    std::printf("watch_frame_bench: no frame had both a match update and a draw\n");
    return 1;
  }
  std::printf("ratio %-58s %7.4f  (time, goal < 0.25)\n", "watched frame (step and draw) vs the 60 Hz budget",
              frame / kBudget);
  std::printf("ratio %-58s %7.4f  (time, reported)\n", "match step alone vs the 60 Hz budget", step / kBudget);
  return 0;
}
