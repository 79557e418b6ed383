// A portrait captured on the OpenGL device (Mesa through EGL surfaceless, no
// window) in the program with its own data set: a scene player group of
// two default players draws its frame, then one of them, posed, is
// rendered by the capture into a colour texture with a depth texture of
// its size. The manager's passes run in the portrait's order: the update
// measures and prepares him, his body parts are all drawn before his head
// parts, the other player is not drawn, and the end of frame leaves him
// undrawn. The texture read back holds his lit pixels around his head's
// place in the capture's camera and the clear elsewhere; the frame's own
// targets and view come back. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <new>
#include <set>

#include "engine/loading/loading_thread.h"
#include "engine/memory/window.h"
#include "engine/thread/async_thread.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "platform/gpu/gl_device.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/effects/fullscreen_effects.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_group.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_model_set.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "ui/scene/texture_export.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tools/app/kzmatch_game.h"

namespace portrait_capture_gl_test {

constexpr int32_t kSize = 128;
// The made-up heads stand on a neck 62 cm up and are 24 cm tall
// (tools/players); the shoulders hide their lower part from the portrait's
// eye.
constexpr float kNeckHeight = 62.0f, kHeadTall = 24.0f;

GPU_DIRECT3D* MakeGl() { return PlatformGl_CreateDirect3D(0); }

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

// The capture texture's level 0 read on the replaying thread after the
// frame's draws.
struct TEXTURE_READ {
  GFX_TEXTURE* texture = nullptr;
  std::vector<uint32_t> pixels;
  int32_t done = 0;
  int32_t size = kSize;
  static void Callback(GFX_REPLAY_CONTEXT*, void* data) {
    auto* r = static_cast<TEXTURE_READ*>(data);
    GPU_DEVICE* d = Gfx_GetThreadDevice();
    GPU_HANDLE surface = 0;
    if (!d || d->GetSurfaceLevel(Gfx_PeekGpuObject(&r->texture->device), 0, &surface) != GPU_OK) return;
    r->pixels.assign(static_cast<size_t>(r->size) * static_cast<size_t>(r->size), 0xDEADBEEFu);
    r->done = d->GetRenderTargetData(surface, r->pixels.data(), 4u * static_cast<uint32_t>(r->size)) == GPU_OK;
    d->Release(surface);
  }
  bool Drawn(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return false;
    const uint32_t c = pixels[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)];
    return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) >= 30;
  }
};

// The skinned draws in order: the player and the floor-model part (0-2 the
// body pass's, 3-4 the head pass's) of each.
struct DRAWS {
  std::vector<std::pair<int32_t, int32_t>> parts;
  std::vector<std::pair<const GFX_SCENE_PART*, std::pair<int32_t, int32_t>>> owners;
  uint32_t (*through)(GFX_SCENE_PART*, const GFX_PALETTE_BLOCK*) = nullptr;
};
DRAWS* g_draws = nullptr;

class PORTRAIT_CAPTURE_GL : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!HaveGl(&why)) GTEST_SKIP() << "no OpenGL 3.3 core context: " << why;
    home_ = kzmatch_child::TempFolder();
    ASSERT_FALSE(home_.empty());
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    m->display_settings.width = m->display_settings.window_width = 320;
    m->display_settings.height = m->display_settings.window_height = 200;
    Gfx_SetDirect3DMaker(&MakeGl);
    Gfx_SetPipelineWindow(0);
    std::string error;
    ASSERT_EQ(KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home_.c_str(), nullptr, &error), 1) << error;
    ASSERT_NE(m->shared_device, nullptr) << "the program's device is not the OpenGL one";
    PlayerModel_SetFramesShown(1);
  }
  void TearDown() override {
    if (g_draws) PlayerModel_SetModelServices(&kept_);
    g_draws = nullptr;
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
  }
  std::string home_;
  PLAYERMODEL_MODEL_SERVICES kept_{};
};

TEST_F(PORTRAIT_CAPTURE_GL, APosedPlayerIsDrawnThroughThePortraitPassesIntoTheCaptureTexture) {
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  TEAMDATA* home = RosterData_GetTeam(0);
  TEAMDATA* away = RosterData_GetTeam(1);
  ASSERT_NE(home, nullptr);
  ASSERT_NE(away, nullptr);
  const PLAYERDATA* rows[2] = {home->players[0].get(), away->players[0].get()};
  ASSERT_NE(rows[0], nullptr);
  ASSERT_NE(rows[1], nullptr);
  const int32_t sides[2] = {PLAYERGROUP_SIDE_HOME, PLAYERGROUP_SIDE_AWAY};
  const PLAYERGROUP_SETTINGS settings{home, away, 0, 0, 0, nullptr, nullptr, sides};
  static KZSTATICCONTEXT game_data;
  ASSERT_EQ(Loading_GetService().LoadStaticContext(&game_data, 0x3df16510u, u"gamedata.iff", nullptr, nullptr, nullptr,
                                                   nullptr, 0, 0, 0, 0),
            1);
  MATCH_PLAYER* records = PlayerGroup_Load(rows, 2, &settings);
  ASSERT_NE(records, nullptr);
  for (int32_t frames = 0; !PlayerGroup_IsReady() && frames < 600; ++frames) Main_UpdateFrame(process);
  ASSERT_EQ(PlayerGroup_IsReady(), 1);
  PlayerGroup_Begin();
  auto* node = static_cast<PLAYERMODEL_NODE*>(records[0].draw_node);
  ASSERT_NE(node, nullptr);

  DRAWS draws;
  g_draws = &draws;
  kept_ = PlayerModel_GetModelServices();
  PLAYERMODEL_MODEL_SERVICES services = kept_;
  draws.through = services.draw_skinned_mesh;
  services.draw_skinned_mesh = [](GFX_SCENE_PART* record, const GFX_PALETTE_BLOCK* palette) -> uint32_t {
    for (const auto& [part, owner] : g_draws->owners)
      if (part == record) g_draws->parts.push_back(owner);
    return g_draws->through ? g_draws->through(record, palette) : 0;
  };
  for (int32_t i = 0; i < 2; ++i) {
    PLAYERMODEL_SET* set = static_cast<PLAYERMODEL_NODE*>(records[i].draw_node)->set;
    for (int32_t mode : {3, 4})
      for (int32_t part = 0; part < 5; ++part) {
        GFX_SCENE_INSTANCE* instance = PLAYERMODEL_SET::GetPart(set, mode, part);
        for (int32_t k = 0; instance && instance->parts && k < instance->part_count; ++k)
          draws.owners.push_back(
              {reinterpret_cast<GFX_SCENE_PART*>(instance->Parts() + GFX_SCENE_PART_SIZE * k), {i, part}});
      }
  }
  ASSERT_FALSE(draws.owners.empty()) << "the floor models have parts";
  PlayerModel_SetModelServices(&services);

  // The rest pose, the posed player at the origin with his head bone on the
  // made-up head's neck, the other a metre to his side.
  alignas(16) static KZMATRIX pose[PLAYERMODEL_POSE_MATRICES];
  alignas(16) static KZMATRIX world[2][PLAYERMODEL_POSE_MATRICES];
  for (KZMATRIX& j : pose) j = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  for (int32_t i = 0; i < 2; ++i) {
    for (KZMATRIX& j : world[i]) j = pose[0];
    world[i][0].m[3][0] = world[i][PLAYERMODEL_HEAD_BONE].m[3][0] = 100.0f * static_cast<float>(i);
    world[i][PLAYERMODEL_HEAD_BONE].m[3][1] = kNeckHeight;
  }
  PLAYERMODEL_DRAWREQUEST request{};
  request.pose = pose;
  request.world_matrices = world[0];

  // The targets' records in the window, where the device's objects can be
  // asked for: the capture's colour and depth and a colour of the frame's.
  void* block = Window_AllocPages(KZWINDOW_GRANULE, 1);
  ASSERT_NE(block, nullptr);
  auto* targets = new (block) GFX_TEXTURE[3]{};
  GFX_TEXTURE &colour = targets[0], &depth = targets[1], &frame_colour = targets[2];
  ASSERT_EQ(Gfx_CreateTextureArray(&colour, 1, kSize, kSize, 1, 21), 1);
  ASSERT_EQ(Gfx_CreateTextureArray(&depth, 1, kSize, kSize, 1, 75), 1);
  ASSERT_EQ(Gfx_CreateTextureArray(&frame_colour, 1, kSize, kSize, 1, 21), 1);
  GFX_VIEW frame_view;
  Gfx_InitPerspectiveView(&frame_view, nullptr);

  MATCH_PLAYER stranger{};  // no draw node: nothing is recorded for him
  TEXTURE_READ read;
  read.texture = &colour;
  Gfx_BeginFrame();
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(Overlay_RunCaptureRender(&stranger, &request, Overlay_GetPortraitPreset(OVERLAY_HEAD_PORTRAIT), &colour,
                                     nullptr),
            0);
  Gfx_SetTextureStage(buffer, 0, &frame_colour, nullptr);
  GFX_TEXTURE* frame_depth = Gfx_GetTextureStage(buffer, 4, nullptr);
  Gfx_SetView(&frame_view);
  // The scene's own frame of both players first, as the capture's hook
  // runs at a frame's end.
  for (int32_t i = 0; i < 2; ++i) {
    PLAYERMODEL_DRAWREQUEST scene{};
    scene.mode = 3;
    scene.pose = pose;
    scene.world_matrices = world[i];
    PlayerGroup_UpdateDrawRequest(&scene, 0, 1.0f / 60.0f, i);
  }
  PlayerGroup_DrawTwoPass();
  std::set<int32_t> in_scene;
  for (const auto& [player, part] : draws.parts) in_scene.insert(player);
  EXPECT_EQ(in_scene, (std::set<int32_t>{0, 1})) << "the scene drew both";
  draws.parts.clear();
  ASSERT_EQ(Overlay_RunCaptureRender(&records[0], &request, Overlay_GetPortraitPreset(OVERLAY_HEAD_PORTRAIT), &colour,
                                     &depth),
            1);
  EXPECT_EQ(Gfx_GetTextureStage(buffer, 0, nullptr), &frame_colour) << "the frame's colour target is back";
  EXPECT_EQ(Gfx_GetTextureStage(buffer, 4, nullptr), frame_depth) << "and its depth target";
  GFX_VIEW* current = Gfx_GetCurrentView();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->camera_to_world.m[3][2], frame_view.camera_to_world.m[3][2]) << "the frame's view is back";
  ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &TEXTURE_READ::Callback, &read), 1);
  Gfx_SetTextureStage(buffer, 0, nullptr, nullptr);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();

  // The passes' order: prepared (his distance taken), bodies then heads,
  // and the end of frame's mode 0.
  EXPECT_LT(node->distance, PLAYERMODEL_NOT_DRAWN_DISTANCE) << "the update pass measured him";
  EXPECT_EQ(node->mode, 0) << "the end-of-frame pass left him undrawn";
  ASSERT_FALSE(draws.parts.empty());
  size_t first_head = draws.parts.size();
  for (size_t k = 0; k < draws.parts.size(); ++k) {
    EXPECT_EQ(draws.parts[k].first, 0) << "only the posed player is captured";
    if (draws.parts[k].second >= 3 && first_head == draws.parts.size()) first_head = k;
  }
  ASSERT_LT(first_head, draws.parts.size()) << "his head was drawn";
  ASSERT_GT(first_head, 0u) << "his body was drawn";
  for (size_t k = first_head; k < draws.parts.size(); ++k) EXPECT_GE(draws.parts[k].second, 3) << "a body after a head";
  EXPECT_EQ(static_cast<PLAYERMODEL_NODE*>(records[1].draw_node)->mode, 0);

  ASSERT_EQ(read.done, 1);
  if (const char* dump = std::getenv("KZ_DUMP_PICTURES")) {
    if (FILE* f = std::fopen((std::string(dump) + "/portrait.ppm").c_str(), "wb")) {
      std::fprintf(f, "P6 %d %d 255\n", kSize, kSize);
      for (uint32_t c : read.pixels) {
        const uint8_t rgb[3] = {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
        std::fwrite(rgb, 1, 3, f);
      }
      std::fclose(f);
    }
  }
  // His head where the capture's camera puts it, nothing above it, and the
  // clear in the top corners.
  GFX_VIEW camera;
  const KZVECTOR4 neck{0.0f, kNeckHeight, 0.0f, 1.0f};
  Overlay_SetUpPortraitCamera(&camera, Overlay_GetPortraitPreset(OVERLAY_HEAD_PORTRAIT), neck,
                              records[0].row.height_cm, &colour, kSize, kSize);
  const auto drawn_around = [&](float y) {
    const KZVECTOR4 point{0.0f, y, 0.0f, 1.0f};
    KZVECTOR4 at;
    camera.Project(&point, &at);
    const int32_t px = static_cast<int32_t>(at.x), py = static_cast<int32_t>(at.y);
    EXPECT_TRUE(px >= 2 && py >= 2 && px < kSize - 2 && py < kSize - 2)
        << "outside the picture: " << y << " at " << px << ", " << py;
    int32_t hits = 0;
    for (int32_t dy = -2; dy <= 2; ++dy)
      for (int32_t dx = -2; dx <= 2; ++dx) hits += read.Drawn(px + dx, py + dy);
    return hits;
  };
  EXPECT_EQ(drawn_around(kNeckHeight + 0.15f * kHeadTall), 25) << "his head just above the neck";
  EXPECT_EQ(drawn_around(kNeckHeight + 0.8f * kHeadTall), 0) << "above his head";
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {kSize - 1, 0}})
    EXPECT_EQ(read.pixels[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)], 0u) << x << ", " << y;

  Gfx_ReleaseTextureArray(targets, 3);
  Window_FreePages(block, KZWINDOW_GRANULE);
  PlayerModel_SetModelServices(&kept_);
  g_draws = nullptr;
  PlayerGroup_End();
  PlayerGroup_Unload();
}

// The cache's own pipeline on the device: a default player asked for on
// frames in a row is posed, rendered by the end-of-frame hook into the
// cache's 512 x 512 target (read back into its memory), compressed on the
// request thread through the exporter's DXT1 and handed out as the front
// cache texture; the special portrait's saved form of those blocks loads
// back to the same bytes and is the player's portrait again.
struct CACHE_WORLD {
  MATCH_PLAYER* record = nullptr;
  PLAYERMODEL_DRAWREQUEST request{};
  int32_t poses = 0;
};
CACHE_WORLD* g_cache = nullptr;

TEST_F(PORTRAIT_CAPTURE_GL, ACapturedDefaultPlayerIsCompressedOnTheRequestThreadIntoTheFrontCacheTexture) {
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  TEAMDATA* home = RosterData_GetTeam(0);
  TEAMDATA* away = RosterData_GetTeam(1);
  ASSERT_NE(home, nullptr);
  ASSERT_NE(away, nullptr);
  const PLAYERDATA* rows[2] = {home->players[0].get(), away->players[0].get()};
  const int32_t sides[2] = {PLAYERGROUP_SIDE_HOME, PLAYERGROUP_SIDE_AWAY};
  const PLAYERGROUP_SETTINGS settings{home, away, 0, 0, 0, nullptr, nullptr, sides};
  static KZSTATICCONTEXT game_data;
  if (!game_data.header) {
    ASSERT_EQ(Loading_GetService().LoadStaticContext(&game_data, 0x3df16510u, u"gamedata.iff", nullptr, nullptr,
                                                     nullptr, nullptr, 0, 0, 0, 0),
              1);
  }
  MATCH_PLAYER* records = PlayerGroup_Load(rows, 2, &settings);
  ASSERT_NE(records, nullptr);
  for (int32_t frames = 0; !PlayerGroup_IsReady() && frames < 600; ++frames) Main_UpdateFrame(process);
  ASSERT_EQ(PlayerGroup_IsReady(), 1);
  PlayerGroup_Begin();

  alignas(16) static KZMATRIX pose[PLAYERMODEL_POSE_MATRICES];
  alignas(16) static KZMATRIX world[PLAYERMODEL_POSE_MATRICES];
  for (KZMATRIX& j : pose) j = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  for (KZMATRIX& j : world) j = pose[0];
  world[PLAYERMODEL_HEAD_BONE].m[3][1] = kNeckHeight;
  CACHE_WORLD w;
  g_cache = &w;
  w.record = &records[0];
  w.request.pose = pose;
  w.request.world_matrices = world;

  const OVERLAY_PORTRAIT_SERVICES kept = Overlay_GetPortraitServices();
  OVERLAY_PORTRAIT_SERVICES s;
  s.FrontEnd_IsPortraitCaptureAllowed = [] { return 1; };
  s.MenuPlayer_Exists = [] { return 1; };
  s.MenuPlayer_IsReady = [] { return 1; };
  s.MenuPlayer_Pose = [](const PLAYERDATA*, const OVERLAY_PORTRAIT_PRESET&) { return ++g_cache->poses, 1; };
  s.MenuPlayer_GetCaptureModel = [](const PLAYERDATA*, MATCH_PLAYER** model, const PLAYERDATA** shown,
                                    PLAYERMODEL_DRAWREQUEST* request) {
    *model = g_cache->record;
    *shown = g_cache->record->roster_row;
    *request = g_cache->request;
    return 1;
  };
  Overlay_SetPortraitServices(&s);
  Overlay_ShutdownPortraitCache();
  ASSERT_EQ(Overlay_InitPortraitCache(10), 1) << "portraits are enabled at the program's start";

  const PLAYERDATA* player = rows[0];
  GFX_TEXTURE* front = nullptr;
  bool target_seen = false;
  for (int32_t f = 0; f < 60 && !front; ++f) {
    Gfx_BeginFrame();
    GFX_TEXTURE* shown = Overlay_GetPlayerPortrait(player, 1);
    target_seen |= shown == Overlay_GetPortraitCaptureTarget();
    if (shown && shown != Overlay_GetPortraitCaptureTarget()) front = shown;
    // A compression from the frame before lands now.
    if (Overlay_IsPortraitCompressing()) {
      Util_GetGlobalAsyncThread()->WaitForRequest(Overlay_GetPortraitCapture().ticket);
      Util_GetGlobalAsyncThread()->Update();
    }
    Overlay_UpdatePortraitCapture(1.0f / 60.0f);
    Overlay_RunPortraitFrameHook();
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
  }
  ASSERT_NE(front, nullptr) << "the capture came back";
  EXPECT_TRUE(target_seen) << "the uncompressed target was shown while it compressed";
  EXPECT_EQ(front, Overlay_GetPortraitCacheTexture(0));
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(0), player);
  EXPECT_EQ(w.poses, 1);
  EXPECT_EQ(front->width, OVERLAY_PORTRAIT_SIZE);
  // The target's memory holds his lit head around its middle and the clear
  // in a corner; the front texture holds exactly the exporter's blocks of it.
  GFX_TEXTURE* target = Overlay_GetPortraitCaptureTarget();
  const auto* argb = reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(target, 0, 0));
  const auto lit = [](uint32_t c) { return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) >= 30; };
  int32_t drawn = 0;
  for (int32_t i = 0; i < OVERLAY_PORTRAIT_SIZE * OVERLAY_PORTRAIT_SIZE; ++i) drawn += lit(argb[i]);
  EXPECT_GT(drawn, 1000) << "his head fills part of the picture";
  EXPECT_EQ(argb[0], 0u) << "the clear in the top corner";
  std::vector<uint8_t> blocks(OVERLAY_PORTRAIT_BYTES);
  Gfx_CompressDxt1(target, blocks.data(), nullptr);
  EXPECT_EQ(std::memcmp(Gfx_GetLevelData(front, 0, 0), blocks.data(), blocks.size()), 0);

  // The special portrait: saved, loaded and its device copy read back.
  GFX_TEXTURE* special = Overlay_GetSpecialPortraitSlot(player);
  ASSERT_NE(special, nullptr);
  std::memcpy(Gfx_GetLevelData(special, 0, 0), blocks.data(), blocks.size());
  Overlay_SetSpecialPortraitValid(player, 1);
  std::vector<uint8_t> saved(OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE);
  ASSERT_EQ(Overlay_SaveSpecialPortrait(saved.data(), player), 1);
  Overlay_ClearSpecialPortrait();
  std::memset(Gfx_GetLevelData(special, 0, 0), 0, OVERLAY_PORTRAIT_BYTES);
  ASSERT_EQ(Overlay_LoadSpecialPortrait(saved.data(), static_cast<uint32_t>(saved.size()), player), 1);
  EXPECT_EQ(Overlay_GetPlayerPortrait(player, 1), special);
  EXPECT_EQ(std::memcmp(Gfx_GetLevelData(special, 0, 0), blocks.data(), blocks.size()), 0);
  // Drawn over a colour target and read back, the loaded special portrait
  // shows the very pixels of the cache texture it was saved from. The quad
  // is placed in back-buffer pixels, a texel a pixel, his head's middle of
  // the picture moved into the back buffer's corner of the target.
  void* block = Window_AllocPages(KZWINDOW_GRANULE, 1);
  ASSERT_NE(block, nullptr);
  auto* canvas = new (block) GFX_TEXTURE{};
  ASSERT_EQ(Gfx_CreateTextureArray(canvas, 1, OVERLAY_PORTRAIT_SIZE, OVERLAY_PORTRAIT_SIZE, 1, 21), 1);
  const auto draw = [&](GFX_TEXTURE* picture) {
    TEXTURE_READ read;
    read.texture = canvas;
    read.size = OVERLAY_PORTRAIT_SIZE;
    Gfx_BeginFrame();
    GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
    EXPECT_NE(buffer, nullptr);
    if (!buffer) return read;
    Gfx_SetTextureStage(buffer, 0, canvas, nullptr);
    Gfx_ClearColor(Gfx_GetCommandWriter(), 0, 1.0f, 0, 0, 0xff0000ffu, 1);
    const float size = static_cast<float>(OVERLAY_PORTRAIT_SIZE);
    Gfx_DrawTextureQuad(static_cast<float>(Gfx_GetBackBufferWidth()) * 0.5f - size * 0.5f,
                        static_cast<float>(Gfx_GetBackBufferHeight()) * 0.5f - size * 0.5f, picture, size, size);
    EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &TEXTURE_READ::Callback, &read), 1);
    Gfx_SetTextureStage(buffer, 0, nullptr, nullptr);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    return read;
  };
  const TEXTURE_READ from_cache = draw(front);
  const TEXTURE_READ from_save = draw(special);
  ASSERT_EQ(from_cache.done, 1);
  ASSERT_EQ(from_save.done, 1);
  int32_t head = 0;
  for (uint32_t c : from_save.pixels) head += lit(c);
  EXPECT_GT(head, 1000) << "his head drawn";
  EXPECT_EQ(from_save.pixels, from_cache.pixels);
  Gfx_ReleaseTextureArray(canvas, 1);
  Window_FreePages(block, KZWINDOW_GRANULE);

  Overlay_ShutdownPortraitCache();
  Overlay_ClearSpecialPortrait();
  Overlay_SetPortraitServices(&kept);
  g_cache = nullptr;
  PlayerGroup_End();
  PlayerGroup_Unload();
}

}  // namespace portrait_capture_gl_test
