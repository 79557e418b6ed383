// A frame's cost while a presented game plays headless: one whole game with
// 1-minute periods (seed 7) through the program's own path
// (tools/app/kzmatch_game.h) with everything a watcher gets: the match
// step, the broadcast's presentation and its director, the overlays with the
// scorebug shown from the first live play on (as the presentation rules
// show it), the voices mixed into SDL's dummy audio device on its own
// thread, and the whole draw submission replayed by the headless device.
// The reference is the 60 Hz frame budget (16.67 ms): printed are the whole
// frame's share of it (goal under 0.3) and, beside it, the match step's
// alone, both medians over the same frames of the one run. A frame's cost
// is the CPU time of every thread of the process between the ends of
// consecutive frames (the mixing and replaying threads with the main one);
// the match step's the main thread's CPU time from the frame's first match
// update step to the match draw's first call.
// A smoke run (KZ_BENCH_SMOKE) plays only the first game minute's frames
// and its figures mean nothing.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/voice/voice_engine.h"
#include "bench/bench_game_frames.h"
#include "bench/bench_ratio.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "platform/audio/audio_device.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "render/playermodel/player_model.h"

namespace presented_match_bench {

bool shown = false;

// The scorebug comes in with the first live play, as the presentation rules
// show it.
void OnFrame(int64_t frame, void*) {
  bench_frames::EndFrame(frame);
  if (!shown && GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
    shown = true;
    Overlay_ShowScorebug();
  }
}

}  // namespace presented_match_bench

int main() {
  namespace P = presented_match_bench;
  namespace F = bench_frames;
  F::PROGRAM_HOME program;
  if (!program.Open("presented_match_bench")) return 1;
  // The frames a window would show, and a device that hears them: the
  // voices reopened on SDL's dummy driver, which pulls the mix on its own
  // thread as a sound card would.
  PlayerModel_SetFramesShown(1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio_ShutdownVoiceSystem();
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_DEVICE, 2);
  Audio_InitVoiceSystem();
  if (!Audio_GetEngine()) {
    std::printf("presented_match_bench: the dummy audio device did not open\n");
    return 1;
  }
  const bool smoke = bench_ratio::Smoke();
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  if (smoke) options.frame_limit = 60 * 60;
  options.frame = &P::OnFrame;
  KZMATCH_RESULT result;
  const int32_t ended = F::PlayTimedGame(options, &result);
  constexpr double kBudget = 1.0 / 60.0;
  const double frame = F::Median(F::times.frames);
  const double step = F::Median(F::times.steps);
  std::printf("\nPresented game on the headless devices, 1-minute periods, seed 7%s: %s\n",
              smoke ? " (smoke run: its first minute of frames, not judged)" : "",
              ended ? "ended by the rules" : ("did not end: " + result.reason).c_str());
  std::printf("%zu frames timed: median %.3f ms of CPU a frame, %.3f ms the match step\n", F::times.frames.size(),
              frame * 1e3, step * 1e3);
  if (F::times.frames.empty()) {
    std::printf("presented_match_bench: no frame had both a match update and a draw\n");
    return 1;
  }
  std::printf("ratio %-58s %7.4f  (time, goal < 0.3)\n", "presented frame vs the 60 Hz budget", frame / kBudget);
  std::printf("ratio %-58s %7.4f  (time, reported)\n", "match step alone vs the 60 Hz budget", step / kBudget);
  return 0;
}
