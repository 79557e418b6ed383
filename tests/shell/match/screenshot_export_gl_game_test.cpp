// A screenshot of the program's own match on the OpenGL device (Mesa through
// EGL surfaceless, no window) exported off the main thread: the first drawn
// frame with a picture (its players), read back, is submitted as an opaque
// texture for DXT1 compression on the global request thread, then for a
// JPEG image; each completion runs on the main thread, in the match's
// frames, with its output done: the blocks are those a direct compression
// makes and decode close to the frame, the JPEG image is a baseline image
// of the frame's size that decodes close to it. Every frame of the match
// also ran the arena lights' pass in its world pass. Skips without an
// OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "league/game_mode/state/exit_request.h"
#include "platform/gpu/gl_device.h"
#include "presentation/teaser/teaser.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/resource/format_convert.h"
#include "render/resource/pixel_convert.h"
#include "render/playermodel/player_model.h"
#include "render/resource/texture.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tools/app/kzmatch_game.h"
#include "ui/scene/texture_export.h"

namespace screenshot_export_gl_game_test {

constexpr int32_t kWidth = 640, kHeight = 360;
constexpr int64_t kShotFrame = 240, kLastShotFrame = 4000;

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
GPU_DIRECT3D* MakeGl() { return PlatformGl_CreateDirect3D(0); }

struct SHOT {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight);
  std::atomic<int32_t> read{0};  // set on the replaying thread
  int32_t asked = 0;
  GFX_TEXTURE texture{};
  std::vector<uint8_t> memory;
  std::vector<uint8_t> blocks = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight / 2, 0xEE);
  int32_t dxt1_size = -1, jpeg_size = -1;
  std::vector<uint8_t> jpeg_bytes = std::vector<uint8_t>(1 << 20);
  GFX_JPEG_OUTPUT jpeg{};
  int64_t frame = 0;
  int64_t submitted_at[2] = {-1, -1}, completed_at[2] = {-1, -1};
  int32_t completions[2] = {};
  int32_t on_other_thread[2] = {};
  int32_t output_done[2] = {};
  int64_t light_passes = 0;
  // Frames outside the teaser's screen, which covers the match: only they
  // draw the world.
  int64_t match_frames = 0;
  std::thread::id main_thread;
};
SHOT* g_shot = nullptr;

void ReadBack(GFX_REPLAY_CONTEXT*, void*) {
  SHOT& s = *g_shot;
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  GPU_HANDLE back = 0;
  if (!d || d->GetBackBuffer(0, 0, &back) != GPU_OK) return;
  if (d->GetRenderTargetData(back, s.pixels.data(), kWidth * 4) == GPU_OK) s.read.store(1);
  d->Release(back);
}

void OnCall(const char* name) {
  SHOT* s = g_shot;
  if (!s) return;
  if (std::strcmp(name, "GameText_DrawLightEffects") == 0) ++s->light_passes;
  // The last call of the match's draw: every draw of the frame is in.
  if (std::strcmp(name, "Gfx_DrawScreenTransition") == 0 && s->match_frames >= kShotFrame && !s->asked)
    s->asked = Gfx_AddDrawCallback(nullptr, &ReadBack, nullptr);
}

void Completed(int32_t k) {
  SHOT& s = *g_shot;
  ++s.completions[k];
  s.completed_at[k] = s.frame;
  s.on_other_thread[k] = std::this_thread::get_id() == s.main_thread ? 0 : 1;
  s.output_done[k] = k == 0 ? s.dxt1_size == kWidth * kHeight / 2 : s.jpeg_size > 0;
}

bool HoldsAPicture(const std::vector<uint32_t>& pixels) {
  for (uint32_t p : pixels)
    if (p != pixels[0]) return true;
  return false;
}

void OnFrame(int64_t frame, void*) {
  SHOT& s = *g_shot;
  s.frame = frame;
  if (!Presentation_IsTeaserActive()) ++s.match_frames;
  if (s.read.load() && s.submitted_at[0] < 0 && !HoldsAPicture(s.pixels) && frame < kLastShotFrame) {
    // A frame of one colour (the broadcast's fades): the next one.
    s.read.store(0);
    s.asked = 0;
  } else if (s.read.load() && s.submitted_at[0] < 0) {
    // The frame as a texture of the export's format over its pixels.
    if (Gfx_CreateTexture(&s.texture, 21, kWidth, kHeight, 1, 1, 1, nullptr, 1, 0, nullptr, 0) != 1) return;
    s.memory.assign(Gfx_GetTextureByteSize(&s.texture), 0);
    // The picture's colours, opaque (the back buffer's alpha is what the
    // frame's blending left there).
    for (uint32_t& p : s.pixels) p |= 0xFF000000u;
    std::memcpy(s.memory.data(), s.pixels.data(), s.pixels.size() * 4);
    Gfx_AttachTextureMemory(&s.texture, s.memory.data());
    if (Gfx_SubmitDxt1Export(&s.texture, s.blocks.data(), &s.dxt1_size,
                             [](TEXTUREEXPORT_COMPRESS_REQUEST*) { Completed(0); }) == 1)
      s.submitted_at[0] = frame;
  } else if (s.completions[0] && s.submitted_at[1] < 0) {
    s.jpeg = GFX_JPEG_OUTPUT{s.jpeg_bytes.data(), static_cast<uint32_t>(s.jpeg_bytes.size()), 0, 0};
    if (Gfx_SubmitJpegExport(&s.texture, &s.jpeg, &s.jpeg_size,
                             [](TEXTUREEXPORT_COMPRESS_REQUEST*) { Completed(1); }) == 1)
      s.submitted_at[1] = frame;
  } else if (s.completions[1] || frame > kLastShotFrame + 600) {
    GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  }
}

class SCREENSHOT_EXPORT_GL_GAME : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!HaveGl(&why)) GTEST_SKIP() << "no OpenGL 3.3 core context: " << why;
    home_ = kzmatch_child::TempFolder();
    ASSERT_FALSE(home_.empty());
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    m->display_settings.width = m->display_settings.window_width = kWidth;
    m->display_settings.height = m->display_settings.window_height = kHeight;
    Gfx_SetDirect3DMaker(&MakeGl);
    Gfx_SetPipelineWindow(0);
    std::string error;
    ASSERT_EQ(KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home_.c_str(), nullptr, &error), 1) << error;
    ASSERT_NE(m->shared_device, nullptr) << "the program's device is not the OpenGL one";
    PlayerModel_SetFramesShown(1);  // the frames are seen: the players are drawn
  }
  void TearDown() override {
    Match_SetTrace(nullptr);
    g_shot = nullptr;
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
  }
  std::string home_;
};

TEST_F(SCREENSHOT_EXPORT_GL_GAME, AMatchFramesScreenshotCompressesOffTheMainThreadAndCompletesOnIt) {
  SHOT shot;
  shot.main_thread = std::this_thread::get_id();
  g_shot = &shot;
  Match_SetTrace(&OnCall);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = &OnFrame;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);  // ended by the exit once both are back
  Match_SetTrace(nullptr);
  Gfx_WaitGpuIdle();

  ASSERT_EQ(shot.read.load(), 1) << "the frame was read back";
  EXPECT_GE(shot.light_passes, kShotFrame) << "the lights' pass runs in every frame's world pass";
  for (int32_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "DXT1" : "JPEG");
    ASSERT_GE(shot.submitted_at[k], 0);
    EXPECT_EQ(shot.completions[k], 1);
    EXPECT_EQ(shot.on_other_thread[k], 0) << "the completion runs on the main thread";
    EXPECT_EQ(shot.output_done[k], 1) << "with the worker's output done";
    EXPECT_GE(shot.completed_at[k], shot.submitted_at[k]) << "after its submission, in the match's frames";
  }

  // The blocks decode to the frame: DXT1 keeps every channel within the
  // error of its endpoints' 5:6:5 and their interpolation.
  std::vector<uint32_t> decoded(static_cast<size_t>(kWidth) * 4);
  int32_t worst = 0;
  int64_t total = 0;
  uint32_t distinct = 0, first = shot.pixels[0];
  for (int32_t by = 0; by < kHeight / 4; ++by) {
    Gfx_DecodeBlocks(Gfx_FourCC("DXT1"), kWidth * 4, shot.blocks.data() + static_cast<size_t>(by) * (kWidth / 4) * 8,
                     decoded.data(), kWidth / 4);
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t x = 0; x < kWidth; ++x) {
        const uint32_t want = shot.pixels[static_cast<size_t>(by * 4 + r) * kWidth + x];
        const uint32_t got = decoded[static_cast<size_t>(r) * kWidth + x];
        distinct += want != first;
        for (int32_t shift = 0; shift < 24; shift += 8)
        {
          const int32_t e = std::abs(static_cast<int32_t>((got >> shift) & 255) -
                                     static_cast<int32_t>((want >> shift) & 255));
          worst = std::max(worst, e);
          total += e;
        }
      }
  }
  EXPECT_GT(distinct, 0u) << "the frame holds a picture";
  EXPECT_LT(static_cast<double>(total) / (3.0 * kWidth * kHeight), 1.0) << "worst " << worst;
  // The request's bytes are the compression's own, as a call on this
  // thread makes them.
  std::vector<uint8_t> direct(shot.blocks.size());
  int32_t direct_size = -1;
  Gfx_CompressDxt1(&shot.texture, direct.data(), &direct_size);
  EXPECT_EQ(direct_size, shot.dxt1_size);
  EXPECT_TRUE(direct == shot.blocks);

  jpeg_decompress_struct d{};
  jpeg_error_mgr errors{};
  d.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, shot.jpeg_bytes.data(), static_cast<unsigned long>(shot.jpeg_size));
  ASSERT_EQ(jpeg_read_header(&d, TRUE), JPEG_HEADER_OK);
  EXPECT_EQ(d.image_width, static_cast<JDIMENSION>(kWidth));
  EXPECT_EQ(d.image_height, static_cast<JDIMENSION>(kHeight));
  EXPECT_EQ(d.progressive_mode, FALSE);
  jpeg_start_decompress(&d);
  std::vector<uint8_t> row(static_cast<size_t>(kWidth) * 3);
  int64_t error = 0;
  int32_t jpeg_worst = 0;
  for (int32_t y = 0; y < kHeight; ++y) {
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&d, &r, 1);
    for (int32_t x = 0; x < kWidth; ++x)
      for (int32_t c = 0; c < 3; ++c) {
        const int32_t want = static_cast<int32_t>((shot.pixels[static_cast<size_t>(y) * kWidth + x] >> (16 - 8 * c)) & 255);
        const int32_t e = std::abs(row[3 * x + c] - want);
        error += e;
        jpeg_worst = std::max(jpeg_worst, e);
      }
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  EXPECT_LT(static_cast<double>(error) / (3.0 * kWidth * kHeight), 1.0) << "worst " << jpeg_worst;
}

}  // namespace screenshot_export_gl_game_test
