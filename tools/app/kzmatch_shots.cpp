#include "tools/app/kzmatch_shots.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "platform/gpu/gpu_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/resource/texture.h"
#include "render/view/view.h"
#include "shell/main/run/program_shots.h"
#include "shell/match/match_frame.h"
#include "tools/model/court_writer.h"

namespace kzmatch_shots_local {

struct READ_BACK {
  std::vector<uint32_t> pixels;
  int32_t width = 0, height = 0;
  int32_t asked = 0, done = 0;
  std::string name;
  std::string scene;  // what the frame drew from, for the checks' hook
  int32_t hold = 0;   // kept until the moment is known to be over
};

// The checks' hook (KZMATCH_SHOT_SCENES set in the environment): beside
// each picture a text of the frame's match view (its view-projection rows)
// and where the game put the on-court players and the ball, so the
// picture can be compared with the game state it shows.
std::string DescribeScene() {
  if (!std::getenv("KZMATCH_SHOT_SCENES")) return {};
  std::string text = "view";
  char number[32];
  GFX_VIEW view = Main_GetMatchView();
  view.UpdateViewProjection();
  const KZMATRIX& m = view.view_projection;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      std::snprintf(number, sizeof number, " %.9g", static_cast<double>(m.m[r][c]));
      text += number;
    }
  text += "\n";
  const auto point = [&text](const char* what, const float* p) {
    char line[128];
    std::snprintf(line, sizeof line, "%s %.3f %.3f %.3f\n", what, static_cast<double>(p[0]), static_cast<double>(p[1]),
                  static_cast<double>(p[2]));
    text += line;
  };
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->physics) point("player", a->physics->position);
  if (const GAME_BALL* ball = Ball_GetCurrentBall()) point("ball", ball->position);
  return text;
}

std::string folder;
READ_BACK pending;
// The latest frame of the opening jump ball, written once the ball is up.
READ_BACK held;
int32_t release_held = 0;
std::set<std::string> taken;
std::vector<std::string> written;
int32_t tipped_off = 0;
int32_t buzzer_taken = 0;
int32_t last_period = 0;
float last_clock = -1.0f;

// On the thread that replays the frame, after the frame's draws.
void ReadBack(GFX_REPLAY_CONTEXT*, void* data) {
  auto* r = static_cast<READ_BACK*>(data);
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  GPU_HANDLE back = 0;
  if (!d || d->GetBackBuffer(0, 0, &back) != GPU_OK) return;
  r->done = d->GetRenderTargetData(back, r->pixels.data(), static_cast<uint32_t>(r->width) * 4) == GPU_OK;
  d->Release(back);
}

// Every on-court player stands inside the court's sidelines.
bool PlayersOnCourt() {
  int32_t count = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++count)
    if (!a->physics || !(std::fabs(a->physics->position[0]) < model_writer::COURT_HALF_WIDTH)) return false;
  return count > 0;
}

// The moment this frame shows, or empty: the jump ball that opens the
// game, a whole minute of clock passed in a period, the game's end.
std::string Moment(int32_t* hold) {
  namespace L = kzmatch_shots_local;
  const int32_t state = GameType_GetCurrentStateId();
  const int32_t period = Rules_GetCurrentPeriod();
  const float clock = Rules_GetGameClock();
  std::string name;
  // Tip-off: the last frame of the opening jump ball, the players standing
  // for it (its first frames still show them where the walk-on left them
  // and the picture fading in): each such frame is read back and held, and
  // the last one is written once the ball is up.
  if (!L::tipped_off) {
    if (state == GAME_STATE_JUMP_BALL && PlayersOnCourt()) {
      *hold = 1;
      return KzMatchShots_Name(period, clock);
    }
    if (L::held.done && state != GAME_STATE_JUMP_BALL) {
      L::tipped_off = 1;
      L::release_held = 1;
      L::taken.insert(L::held.name);
    }
    return {};
  } else if (L::tipped_off && !L::buzzer_taken && Rules_IsGameOver()) {
    L::buzzer_taken = 1;
    name = KzMatchShots_Name(L::last_period, 0.0f);
  } else if (L::tipped_off && period == L::last_period && L::last_clock >= 0.0f && clock < L::last_clock) {
    // The whole minute the clock reached or passed this frame, if any.
    const float minute = std::ceil(clock / 60.0f) * 60.0f;
    if (minute < L::last_clock) name = KzMatchShots_Name(period, minute);
  }
  L::last_period = period;
  L::last_clock = clock;
  if (name.empty() || !L::taken.insert(name).second) return {};
  return name;
}

// At the end of each frame, while it is still open.
void FrameEnd() {
  namespace L = kzmatch_shots_local;
  if (L::pending.asked) return;
  int32_t hold = 0;
  std::string name = Moment(&hold);
  if (name.empty()) return;
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  if (!back || back->width <= 0 || back->height <= 0) return;
  L::pending.width = back->width;
  L::pending.height = back->height;
  L::pending.pixels.assign(static_cast<size_t>(back->width) * back->height, 0);
  L::pending.done = 0;
  L::pending.name = name;
  L::pending.scene = DescribeScene();
  L::pending.hold = hold;
  L::pending.asked = Gfx_AddDrawCallback(nullptr, &ReadBack, &L::pending);
}

}  // namespace kzmatch_shots_local

std::string KzMatchShots_Name(int32_t period, float clock) {
  const int32_t seconds = std::isfinite(clock) && clock > 0.0f ? static_cast<int32_t>(std::ceil(clock - 0.001f)) : 0;
  char text[48];
  if (period > 4)
    std::snprintf(text, sizeof text, "ot%d-%02d-%02d.png", period - 4, seconds / 60, seconds % 60);
  else
    std::snprintf(text, sizeof text, "q%d-%02d-%02d.png", period, seconds / 60, seconds % 60);
  return text;
}

int32_t KzMatchShots_CheckFolder(const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string probe = folder + "/.kzmatch_probe";
  FILE* f = std::fopen(probe.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write pictures into '" + folder.substr(0, 200) + "'";
    return 0;
  }
  std::fclose(f);
  std::remove(probe.c_str());
  return 1;
}

void KzMatchShots_Start(const std::string& folder) {
  namespace L = kzmatch_shots_local;
  L::folder = folder;
  Gfx_AddFrameEndHook(&L::FrameEnd, 1);
}

namespace kzmatch_shots_local {

int32_t Write(const READ_BACK& r, std::string* error) {
  const std::string path = folder + "/" + r.name;
  if (!KzMatch_WritePng(path, r.width, r.height, r.pixels.data(), error)) return 0;
  if (!r.scene.empty())
    if (FILE* f = std::fopen((path.substr(0, path.size() - 4) + ".scene").c_str(), "wb")) {
      std::fputs(r.scene.c_str(), f);
      std::fclose(f);
    }
  written.push_back(r.name);
  return 1;
}

}  // namespace kzmatch_shots_local

int32_t KzMatchShots_AfterFrame(std::string* error) {
  namespace L = kzmatch_shots_local;
  if (L::release_held) {
    L::release_held = 0;
    L::held.done = 0;
    if (!L::Write(L::held, error)) return 0;
  }
  if (!L::pending.asked) return 1;
  Gfx_WaitGpuIdle();
  L::pending.asked = 0;
  if (!L::pending.done) {
    if (error) *error = "the frame for " + L::pending.name + " could not be read back from the device";
    return 0;
  }
  if (L::pending.hold) {
    std::swap(L::held, L::pending);
    return 1;
  }
  return L::Write(L::pending, error);
}

const std::vector<std::string>& KzMatchShots_GetWritten() { return kzmatch_shots_local::written; }

int32_t KzMatch_WritePng(const std::string& path, int32_t width, int32_t height, const uint32_t* pixels,
                         std::string* error) {
  return Main_WritePng(path, width, height, pixels, error);
}
