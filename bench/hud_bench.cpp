// The HUD components' cost per frame over a bound match's ten court
// players, every one a user's and far off the picture (so each has its
// off-screen arrow): the registry's update and both draw passes, against a
// plain loop that records the same number of quads, ten a frame, straight
// through the primitive batches of the default 2-D shader. Both alternate in
// one benchmark inside frames of the headless device's pipeline. Goal: at
// most 1.5 times the plain loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/bench_actors.h"
#include "bench/bench_ratio.h"
#include "bench/bench_rows.h"
#include "engine/math/matrix.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"
#include "presentation/hud/hud_component_services.h"
#include "presentation/hud/hud_components.h"
#include "presentation/hud/pass_target.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/resource/texture.h"
#include "render/view/view.h"
#include "ui/scene/ui_primitives.h"

namespace hud_bench {

constexpr int kSideRows = 12;
constexpr int kPlayers = 10;
constexpr int kFramesPerPass = 20;

struct TEXTURE_BLOCK {
  GFX_TEXTURE texture;
  alignas(16) uint32_t pixels[16 * 16];
};
GFX_TEXTURE* g_arrow = nullptr;

struct SCENE {
  GFX_VIEW view{};
  GFX_VIEW screen{};
  SCENE() {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    m->options[GFX_OPTION_MAIN_THREAD] = m->options[GFX_OPTION_GPU_THREAD] = -1;
    m->main_processor = m->gpu_processor = -1;
    m->options[GFX_OPTION_VSYNC] = 0;
    Gfx_SetPipelineWindow(0);
    Gfx_InitPipeline();
    if (Gfx_IsPipelineRunning() != 1) std::abort();
    for (int i = 0; i < 3; ++i) Gfx_BeginFrame(), Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    static const GAMEPLAY_MATCH_TEAMS t = bench_rows::SmallLeagueTeams(kSideRows);
    bench_actors::StartCourt(&t);
    auto* block = new (Window_AllocPages(sizeof(TEXTURE_BLOCK), 1)) TEXTURE_BLOCK();
    for (uint32_t& p : block->pixels) p = 0xffffffffu;
    if (Gfx_CreateTexture(&block->texture, 21, 16, 16, 1, 1, 1, block->pixels, 1, 0, nullptr, 0) != 1) std::abort();
    g_arrow = &block->texture;
    HUD_SERVICES h = Presentation_DefaultHudServices();
    h.GameType_GetCurrentStateId = [] { return 9; };
    h.Online_IsControllerSlotFree = [](int32_t) { return 1; };
    Presentation_SetHudServices(h);
    HUD_COMPONENT_SERVICES s = Presentation_DefaultHudComponentServices();
    static uint32_t scene = 1;
    s.Presentation_FindHudScene = [](uint32_t) { return reinterpret_cast<GFX_SCENE_INSTANCE*>(&scene); };
    // The scene is a stand-in address: nothing may colour, texture or pose
    // it, so the scene-part entries stay empty and the markers time their
    // own work.
    s.Overlay_SetScenePartEnabled = nullptr;
    s.Overlay_SetScenePartColour = nullptr;
    s.Overlay_SetScenePartTexture = nullptr;
    s.Overlay_PoseSceneScaled = nullptr;
    s.Overlay_PoseSceneRotated = nullptr;
    s.Overlay_SetScenePartsTint = nullptr;
    s.Overlay_GetScenePartColour = nullptr;
    s.Arena_DrawSceneInstance = nullptr;
    s.Presentation_FindHudTexture = [](uint32_t) { return g_arrow; };
    // Far to the right of a view from the origin toward -z.
    s.Overlay_GetActorPosition = [](GAME_ACTOR* a, int32_t, KZVECTOR4* out) {
      *out = KZVECTOR4{90000.0f + static_cast<float>(a->id), 0.0f, -500.0f, 1.0f};
    };
    Presentation_SetHudComponentServices(s);
    int32_t user = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_AsPlayer(a)->next_of_kind)
      if (a->controller) a->controller->user_slot = Presentation_GetHudSlot(a) >= 0 ? user++ % 10 : -1;
    Presentation_CreateHudComponents();
    Presentation_UpdateHudComponents(1.0f / 60.0f);
    for (int32_t slot = 0; slot < kPlayers; ++slot)
      if (Presentation_GetOffscreenArrowComponent().GetRecord(slot).state != 2) std::abort();  // every arrow shows
    Gfx_InitPerspectiveView(&view, nullptr);
    Gfx_InitScreenView(&screen, nullptr);
  }
};

SCENE& Scene() {
  static SCENE scene;
  return scene;
}

// The plain loop's quads: ten 20 x 20 quads at the arrows' places.
void PlainQuads() {
  for (int q = 0; q < kPlayers; ++q) {
    const float x = 200.0f, y = 20.0f + 10.0f * static_cast<float>(q);
    const GFX_PLAIN_VERTEX v[4] = {{x - 10, y - 10, 100, 0xff808080u, 0, 1}, {x + 10, y - 10, 100, 0xff808080u, 1, 1},
                                   {x + 10, y + 10, 100, 0xff808080u, 1, 0}, {x - 10, y + 10, 100, 0xff808080u, 0, 0}};
    UiDraw_Primitives(UI_PRIM_TRIANGLE_FAN, v, 4, g_arrow, nullptr);
  }
}

void BM_HudFrame(benchmark::State& state) {
  SCENE& s = Scene();
  auto frames = [&](auto body) {
    for (int f = 0; f < kFramesPerPass; ++f) {
      Gfx_BeginFrame();
      Gfx_SetView(&s.view);
      body();
      Gfx_EndFrame();
    }
    Gfx_WaitGpuIdle();
  };
  bench_ratio::Alternate(state, {{"hud",
                                  [&] {
                                    frames([] {
                                      Presentation_UpdateHudComponents(1.0f / 60.0f);
                                      Presentation_DrawHudWorldPass();
                                      Presentation_DrawHudScreenPass();
                                    });
                                  }},
                                 {"quads", [&] {
                                    frames([&] {
                                      Gfx_SetView(&s.screen);
                                      PlainQuads();
                                      Gfx_SetView(&s.view);
                                    });
                                  }}});
}
BENCHMARK(BM_HudFrame);

}  // namespace hud_bench

int main(int argc, char** argv) {
  using namespace hud_bench;
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio of the HUD's frame to recording its quads plainly (goal 1.5 or less):");
  char note[96];
  std::snprintf(note, sizeof note, "%.0f ns and %.0f ns for %d frames", reporter.PassTime("BM_HudFrame", "hud"),
                reporter.PassTime("BM_HudFrame", "quads"), kFramesPerPass);
  bench_ratio::PrintRatio(reporter, "the HUD's update and both passes over ten players vs ten plain quads",
                          "BM_HudFrame", "hud", "quads", bench_ratio::RATIO_TIME, "<= 1.5", note);
  benchmark::Shutdown();
  return 0;
}
