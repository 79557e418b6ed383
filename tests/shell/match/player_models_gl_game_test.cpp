// The match's players drawn on the OpenGL device (Mesa through EGL
// surfaceless, no window) in the program's own game on the built data set:
// in two frames 30 apart the test clears the picture just before the
// manager's body pass, draws the passes from a fixed view of its own high
// over the court, and reads the picture back after the head pass. Every
// on-court player's projected position lies on a skinned player's pixel,
// and the players have moved between the two pictures; each is drawn as a
// person, his side's jersey and shorts drawn from their cloth and his legs
// below them. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/game_order.h"
#include "platform/gpu/gl_device.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "league/records/teams/team_queries.h"
#include "render/playermodel/dress/dress_colors.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_model_set.h"
#include "render/view/view.h"
#include "shell/match/match_records.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tests/support/back_buffer_read.h"
#include "tools/app/kzmatch_game.h"

namespace player_models_gl_game_test {

constexpr int32_t kWidth = 640, kHeight = 400;
constexpr uint32_t kClear = 0xFF000000u;
constexpr int64_t kFirst = 1500, kSecond = kFirst + 30;

GPU_DIRECT3D* MakeGl() { return PlatformGl_CreateDirect3D(0); }

// Whether this machine makes an OpenGL 3.3 core device without a window.
bool HaveGl(std::string* why) {
  GPU_DIRECT3D* d3d = PlatformGl_CreateDirect3D(0);
  if (!d3d) {
    *why = PlatformGl_GetError();
    return false;
  }
  GPU_PRESENT_PARAMETERS p{};
  p.back_buffer_width = p.back_buffer_height = 16;
  p.back_buffer_format = GPU_FMT_A8R8G8B8;
  p.back_buffer_count = 1;
  p.windowed = 1;
  p.enable_auto_depth_stencil = 1;
  p.auto_depth_stencil_format = GPU_FMT_D24S8;
  GPU_DEVICE* device = nullptr;
  const bool ok = d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, GPU_CREATE_HARDWARE_VERTEXPROCESSING, &p, &device) == GPU_OK;
  if (!ok) *why = PlatformGl_GetError();
  if (device) device->ReleaseDevice();
  d3d->ReleaseObject();
  return ok;
}

struct PICTURE {
  back_buffer_read::BACK_BUFFER_READ read{kWidth, kHeight};
  std::vector<std::array<float, 3>> players;
  std::vector<int32_t> sides;  // each player's: 0 home, 1 away
  std::vector<std::array<float, 3>> clothed;  // where the shown players drawn with cloth stand
  std::vector<std::array<float, 3>> dancers;  // the cheerleaders, drawn with the actor draws after the clear
  int32_t cleared = 0, asked = 0;
};

struct WATCH {
  GFX_VIEW view;
  int64_t drawing = 0;  // the number of the frame being made
  PICTURE pictures[2];
  PICTURE* Current() {
    return drawing == kFirst ? &pictures[0] : drawing == kSecond ? &pictures[1] : nullptr;
  }
};
WATCH* g_watch = nullptr;

// Before each of the match draw's calls.
void OnCall(const char* name) {
  PICTURE* p = g_watch ? g_watch->Current() : nullptr;
  if (!p) return;
  if (std::strcmp(name, "PlayerModel_DrawPass(1)") == 0 && !p->cleared) {
    // Only the players from here on, seen from the test's eye.
    Gfx_ClearFrame(kClear, 0, 1.0f);
    Gfx_SetView(&g_watch->view);
    p->cleared = 1;
  } else if (std::strcmp(name, "PlayerModel_DrawPass(7)") == 0 && p->cleared && !p->asked) {
    p->asked = Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &p->read);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->physics) {
        p->players.push_back({a->physics->position[0], a->physics->position[1], a->physics->position[2]});
        p->sides.push_back(a->team ? a->team->side_index : -1);
      }
    for (MATCH_PLAYER* r = Main_GetFirstGamePlayer(0); r; r = Main_GetNextGamePlayer(r)) {
      const auto* node = static_cast<const PLAYERMODEL_NODE*>(r->draw_node);
      if (!node || !node->set || node->mode < 3 || node->mode > 4 || !node->world_matrices) continue;
      PLAYERMODEL* model = node->set->table[node->mode].main;
      const float* at = node->world_matrices[0].m[3];
      if (model && model->HasCloth()) p->clothed.push_back({at[0], at[1], at[2]});
    }
    for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER); a; a = Actor_GetNextOfKind(a)) {
      const float* at = Actor_GetPositionOrOrigin(a);
      p->dancers.push_back({at[0], at[1], at[2]});
    }
  }
}

void OnFrame(int64_t frame, void*) { g_watch->drawing = frame + 1; }

// A lit grey of the made-up players' materials, not the clear.
bool IsPlayerPixel(uint32_t c) {
  const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  return r + g + b >= 30;
}

class PLAYER_MODELS_GL_GAME : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!HaveGl(&why)) GTEST_SKIP() << "no OpenGL 3.3 core context: " << why;
    home_ = kzmatch_child::TempFolder();
    ASSERT_FALSE(home_.empty());
    // The program's headless path, its frames drawn on the OpenGL device
    // without a window and seen.
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    m->display_settings.width = m->display_settings.window_width = kWidth;
    m->display_settings.height = m->display_settings.window_height = kHeight;
    Gfx_SetDirect3DMaker(&MakeGl);
    Gfx_SetPipelineWindow(0);
    std::string error;
    ASSERT_EQ(KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home_.c_str(), nullptr, &error), 1) << error;
    ASSERT_NE(m->shared_device, nullptr) << "the program's device is not the OpenGL one";
    PlayerModel_SetFramesShown(1);
  }
  void TearDown() override {
    Match_SetTrace(nullptr);
    g_watch = nullptr;
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
  }

  // The game watched from `eye` high over the court, its two pictures taken.
  void Play(WATCH* watch, const KZVECTOR4& eye) {
    Gfx_InitPerspectiveView(&watch->view, nullptr);
    const KZVECTOR4 focus{0.0f, 0.0f, 0.0f, 1.0f};
    watch->view.LookAt(&eye, &focus);
    g_watch = watch;
    Match_SetTrace(&OnCall);
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.seed = 7;
    options.frame_limit = kSecond + 2;
    options.frame = &OnFrame;
    KZMATCH_RESULT result;
    KzMatch_PlayGame(options, &result);
    Match_SetTrace(nullptr);
    Gfx_WaitGpuIdle();
    for (int32_t i = 0; i < 2; ++i) {
      ASSERT_EQ(watch->pictures[i].cleared, 1) << i;
      ASSERT_EQ(watch->pictures[i].read.done, 1) << "picture " << i << " was not read back";
      ASSERT_EQ(watch->pictures[i].players.size(), 10u) << i;
      if (const char* dump = std::getenv("KZ_DUMP_PICTURES")) {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        FILE* f = std::fopen((std::string(dump) + "/" + name + std::to_string(i) + ".ppm").c_str(), "wb");
        if (f) {
          std::fprintf(f, "P6 %d %d 255\n", kWidth, kHeight);
          for (uint32_t c : watch->pictures[i].read.pixels) {
            const uint8_t rgb[3] = {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
            std::fwrite(rgb, 1, 3, f);
          }
          std::fclose(f);
        }
      }
    }
  }
  // The picture's point of a place, when it is inside.
  static bool Project(WATCH& watch, const std::array<float, 3>& p, float up, int32_t* x, int32_t* y) {
    const KZVECTOR4 point{p[0], p[1] + up, p[2], 1.0f};
    KZVECTOR4 out;
    watch.view.Project(&point, &out);
    *x = static_cast<int32_t>(out.x);
    *y = static_cast<int32_t>(out.y);
    return out.w > 0.0f && *x >= 1 && *y >= 1 && *x < kWidth - 1 && *y < kHeight - 1;
  }
  std::string home_;
};

TEST_F(PLAYER_MODELS_GL_GAME, EveryOnCourtPlayerIsDrawnWhereHeStandsAndTheyMoveBetweenTwoFrames) {
  WATCH watch;
  Play(&watch, {600.0f, 2700.0f, 0.0f, 1.0f});
  if (HasFatalFailure()) return;

  const auto project = [&watch](const std::array<float, 3>& p, int32_t* x, int32_t* y) {
    return Project(watch, p, 15.0f, x, y);
  };
  for (int32_t i = 0; i < 2; ++i) {
    const PICTURE& p = watch.pictures[i];
    for (const auto& at : p.players) {
      int32_t x = 0, y = 0;
      ASSERT_TRUE(project(at, &x, &y)) << "outside the picture: " << at[0] << " " << at[2];
      int32_t hits = 0;
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) hits += IsPlayerPixel(p.read.At(x + dx, y + dy));
      EXPECT_GT(hits, 0) << "picture " << i << ": no player at " << x << ", " << y << " for " << at[0] << " "
                         << at[2] << std::hex << " got " << p.read.At(x, y);
    }
  }
  // Nothing but the players (and the dance team at the court's edge) was
  // drawn after the clear: court points well away from all of them keep it.
  for (const PICTURE& p : watch.pictures) {
    int32_t away = 0;
    for (float x = -700.0f; x <= 700.0f; x += 175.0f)
      for (float z = -1400.0f; z <= 1400.0f; z += 175.0f) {
        bool near = false;
        for (const auto& at : p.players) near = near || std::hypot(at[0] - x, at[2] - z) < 150.0f;
        for (const auto& at : p.dancers) near = near || std::hypot(at[0] - x, at[2] - z) < 150.0f;
        int32_t px = 0, py = 0;
        if (near || !project({x, 0.0f, z}, &px, &py)) continue;
        ++away;
        EXPECT_EQ(p.read.At(px, py), kClear) << "at " << x << " " << z;
      }
    EXPECT_GT(away, 100);
  }
  // Play moved them on: some player stands elsewhere, and the picture shows it.
  float moved = 0.0f;
  for (size_t k = 0; k < 10; ++k)
    moved = std::max(moved, std::hypot(watch.pictures[1].players[k][0] - watch.pictures[0].players[k][0],
                                       watch.pictures[1].players[k][2] - watch.pictures[0].players[k][2]));
  EXPECT_GT(moved, 20.0f);
  int32_t changed = 0;
  for (size_t k = 0; k < watch.pictures[0].read.pixels.size(); ++k)
    changed += watch.pictures[0].read.pixels[k] != watch.pictures[1].read.pixels[k];
  EXPECT_GT(changed, 20);
}

// A pixel of a garment of the uniform colour `argb`: the colour as the
// binders make it linear, times the vertex light (never above 1).
bool IsGarmentPixel(uint32_t pixel, uint32_t argb) {
  const float* linear = PlayerModel_GetSrgbTable();
  const float want[3] = {linear[argb >> 16 & 255] * 255.0f, linear[argb >> 8 & 255] * 255.0f, linear[argb & 255] * 255.0f};
  const float got[3] = {static_cast<float>(pixel >> 16 & 255), static_cast<float>(pixel >> 8 & 255),
                        static_cast<float>(pixel & 255)};
  const float light = (got[0] + got[1] + got[2]) / (want[0] + want[1] + want[2]);
  if (got[0] + got[1] + got[2] < 30.0f || light > 1.02f) return false;
  for (int k = 0; k < 3; ++k)
    if (std::fabs(got[k] - light * want[k]) > 4.0f) return false;
  return true;
}

TEST_F(PLAYER_MODELS_GL_GAME, EveryOnCourtPlayerWearsHisSidesJerseyAndShortsDrawnFromTheirCloth) {
  WATCH watch;
  // Seen at a slant from beside the court: a garment seen from straight
  // above shows only its top, which the vertex light (the normal's z)
  // leaves dark.
  const KZVECTOR4 eye{1800.0f, 2200.0f, 0.0f, 1.0f};
  Play(&watch, eye);
  if (HasFatalFailure()) return;
  const uint32_t colours[2] = {
      RosterRecord_GetUniformPartColor(static_cast<const UNIFORMDATA*>(Main_GetHomeSideUniform()), 0),
      RosterRecord_GetUniformPartColor(static_cast<const UNIFORMDATA*>(Main_GetAwaySideUniform()), 0)};
  ASSERT_NE(colours[0], colours[1]) << "the sides' uniforms tell them apart";
  const auto garment = [&colours](uint32_t c) { return IsGarmentPixel(c, colours[0]) || IsGarmentPixel(c, colours[1]); };
  // Lit pixels of a window around a place `up` over a player's feet that
  // `count` takes.
  const auto count = [&watch](const PICTURE& p, size_t k, float up, int32_t reach, const auto& take) {
    int32_t x = 0, y = 0, n = 0;
    if (!Project(watch, p.players[k], up, &x, &y)) return -1;
    for (int32_t dy = -reach; dy <= reach; ++dy)
      for (int32_t dx = -reach; dx <= reach; ++dx)
        if (x + dx >= 0 && y + dy >= 0 && x + dx < kWidth && y + dy < kHeight) n += take(p.read.At(x + dx, y + dy));
    return n;
  };
  // Every on-court player is drawn as a person: the floor model with cloth,
  // his side's colour around his torso (a metre up) and his bare legs below
  // it, which neither a lone box (the referees' figure is one) nor a body
  // without its rig's pose (every bone folded onto the root) shows.
  for (int32_t i = 0; i < 2; ++i) {
    const PICTURE& p = watch.pictures[i];
    for (size_t k = 0; k < p.players.size(); ++k) {
      ASSERT_TRUE(p.sides[k] == 0 || p.sides[k] == 1) << k;
      bool clothed = false;
      for (const auto& at : p.clothed) clothed = clothed || std::hypot(at[0] - p.players[k][0], at[2] - p.players[k][2]) < 5.0f;
      EXPECT_TRUE(clothed) << "picture " << i << ": player " << k << " is not drawn with cloth";
      const uint32_t own = colours[p.sides[k]];
      const int32_t worn = count(p, k, 100.0f, 12, [own](uint32_t c) { return IsGarmentPixel(c, own); });
      const auto skin = [&garment](uint32_t c) { return IsPlayerPixel(c) && !garment(c); };
      const int32_t legs = count(p, k, 35.0f, 6, skin);
      EXPECT_GE(worn, 4) << "picture " << i << ": player " << k << " without his side's garment";
      EXPECT_GE(legs, 2) << "picture " << i << ": player " << k << " without legs";
    }
  }
  // The garments move with the players and their cloth: the pictures'
  // garment pixels differ.
  int32_t changed = 0;
  for (size_t k = 0; k < watch.pictures[0].read.pixels.size(); ++k)
    changed += garment(watch.pictures[0].read.pixels[k]) != garment(watch.pictures[1].read.pixels[k]);
  EXPECT_GT(changed, 20);
}

}  // namespace player_models_gl_game_test
