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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/voice/voice_engine.h"
#include "bench/bench_ratio.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "platform/audio/audio_device.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "render/playermodel/player_model.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_services.h"
#include "tools/app/kzmatch_game.h"

namespace presented_match_bench {

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct TIMES {
  double frame_end_cpu = 0.0;
  double step_start = 0.0, draw_start = 0.0;  // main thread CPU
  bool in_step = false, drawn = false, shown = false;
  std::vector<double> frames, steps;
};
TIMES times;

// The first traced step of a frame starts its match step.
void OnStep(const char*) {
  if (times.in_step) return;
  times.in_step = true;
  times.drawn = false;
  times.step_start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// The match draw's first fixed-list call ends the match step.
void OnCall(const char* name) {
  if (!times.in_step || times.drawn || std::strcmp(name, "Main_DrawVenueTexture") != 0) return;
  times.drawn = true;
  times.draw_start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

void OnFrame(int64_t frame, void*) {
  const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  if (frame > 0 && times.in_step && times.drawn) {
    times.frames.push_back(cpu - times.frame_end_cpu);
    times.steps.push_back(times.draw_start - times.step_start);
  }
  times.frame_end_cpu = cpu;
  times.in_step = false;
  if (!times.shown && GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
    times.shown = true;
    Overlay_ShowScorebug();
  }
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace presented_match_bench

int main() {
  namespace P = presented_match_bench;
  char pattern[] = "/tmp/kz_presented_bench_XXXXXX";
  if (!mkdtemp(pattern)) {
    std::printf("presented_match_bench: cannot make a temporary folder\n");
    return 1;
  }
  const std::string home = pattern;
  const auto clean = [&home] {
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  };
  std::string error;
  if (!KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home.c_str(), nullptr, &error)) {
    std::printf("presented_match_bench: %s\n", error.c_str());
    clean();
    return 1;
  }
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
    clean();
    return 1;
  }
  const bool smoke = bench_ratio::Smoke();
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  if (smoke) options.frame_limit = 60 * 60;
  options.frame = &P::OnFrame;
  Main_SetMatchFrameStepTrace(&P::OnStep);
  Match_SetTrace(&P::OnCall);
  KZMATCH_RESULT result;
  P::times.frame_end_cpu = P::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const int32_t ended = KzMatch_PlayGame(options, &result);
  Match_SetTrace(nullptr);
  Main_SetMatchFrameStepTrace(nullptr);
  clean();
  constexpr double kBudget = 1.0 / 60.0;
  const double frame = P::Median(P::times.frames);
  const double step = P::Median(P::times.steps);
  std::printf("\nPresented game on the headless devices, 1-minute periods, seed 7%s: %s\n",
              smoke ? " (smoke run: its first minute of frames, not judged)" : "",
              ended ? "ended by the rules" : ("did not end: " + result.reason).c_str());
  std::printf("%zu frames timed: median %.3f ms of CPU a frame, %.3f ms the match step\n", P::times.frames.size(),
              frame * 1e3, step * 1e3);
  if (P::times.frames.empty()) {
    std::printf("presented_match_bench: no frame had both a match update and a draw\n");
    return 1;
  }
  std::printf("ratio %-58s %7.4f  (time, goal < 0.3)\n", "presented frame vs the 60 Hz budget", frame / kBudget);
  std::printf("ratio %-58s %7.4f  (time, reported)\n", "match step alone vs the 60 Hz budget", step / kBudget);
  return 0;
}
