// The audio debug overlay in a frame on the OpenGL device (EGL
// surfaceless), read back from the back buffer on "pusher": with the debug
// switch on a voice in use is a bar of its data size with its consumed
// position marked and every free voice a small blue mark; with it off the
// frame holds only its clear. Below the voice rows each audio stream shows
// its lines and its buffers' bars. The view current before the overlay is
// current after it. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "audio/streams/audio_stream.h"
#include "audio/system/audio_services.h"
#include "audio/system/audio_system.h"
#include "engine/diag/debug_text.h"
#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/text/debug_text_draw.h"
#include "render/view/view.h"
#include "tests/audio/voice/voice_fixture.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/pipeline_fixture.h"

namespace voice_debug_test {
using namespace voice_fixture;

using back_buffer_read::BACK_BUFFER_READ;

constexpr int32_t kWidth = 160, kHeight = 48;  // rows of voices 0..7
constexpr uint32_t kClear = 0xFF000000u;


int draws_asked = 0;
void CountDraw() { ++draws_asked; }

class VoiceDebugFrame : public VoiceTest, public pipeline_fixture::PIPELINE {
 protected:
  VoiceDebugFrame(int32_t w = kWidth, int32_t h = kHeight) : width(w), height(h) {}
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = width;
    m->display_settings.height = height;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    ASSERT_EQ(Gfx_GetBackBuffer()->width, width);
    Open(PLATFORM_AUDIO_MODE_NONE);
  }
  void TearDown() override {
    Audio_SetVoiceDebug(0);
    Audio_SetServices(nullptr);
    VoiceTest::TearDown();
    TearDownPipeline();
    Gfx_GetModuleData()->display_settings = kept;
  }
  // One frame: the clear, a perspective view made current, the overlay;
  // the view current after the overlay is compared with the one before.
  BACK_BUFFER_READ Frame(int* view_kept) {
    BACK_BUFFER_READ read(width, height);
    Gfx_BeginFrame();
    Gfx_ClearFrame(kClear, 0, 1.0f);
    GFX_VIEW main_view;
    Gfx_InitPerspectiveView(&main_view, nullptr);
    Gfx_SetView(&main_view);
    GFX_VIEW before;
    std::memcpy(static_cast<void*>(&before), Gfx_GetCurrentView(), sizeof before);
    Audio_DrawDebugOverlay();
    const GFX_VIEW* after = Gfx_GetCurrentView();
    *view_kept = after && std::memcmp(static_cast<const void*>(after), &before, sizeof before) == 0;
    EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &BACK_BUFFER_READ::Callback, &read), 1);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    return read;
  }
  static uint32_t At(const BACK_BUFFER_READ& r, int x, int y) { return r.At(x, y) & 0xFFFFFFu; }
  GFX_DISPLAY_MODE kept{};
  int32_t width, height;
};

TEST_F(VoiceDebugFrame, BarsWhileTheSwitchIsOnAndOnlyTheClearWhileOff) {
  // 25,600 bytes: a bar of 100 pixels; half of it consumed.
  SAMPLE s(1, 44100, 25600);
  s.desc.length = s.desc.loop_end = 12800;
  AUDIO_VOICE* v = Audio_CreateVoiceList(&s.set, 1, -1, 0);
  ASSERT_NE(v, nullptr);
  ASSERT_LT(v->index, 8) << "its row is on the screen";
  v->consumed = 12800;
  // 102,400 bytes would be 400 pixels: clamped to the screen less its
  // margins (128); nothing consumed, so its mark is at the start.
  SAMPLE big(1, 44100, 102400);
  big.desc.length = big.desc.loop_end = 51200;
  AUDIO_VOICE* w = Audio_CreateVoiceList(&big.set, 1, -1, 0);
  ASSERT_NE(w, nullptr);
  ASSERT_LT(w->index, 8);
  AUDIO_SERVICES services{};
  services.Audio_DrawMusicDebug = &CountDraw;
  Audio_SetServices(&services);
  draws_asked = 0;

  int view_kept = 0;
  BACK_BUFFER_READ off = Frame(&view_kept);
  ASSERT_EQ(off.done, 1);
  EXPECT_EQ(view_kept, 1);
  EXPECT_EQ(draws_asked, 1) << "the music display is asked whatever the switch";
  for (uint32_t p : off.pixels) ASSERT_EQ(p & 0xFFFFFFu, kClear & 0xFFFFFFu) << "nothing drawn while off";

  Audio_SetVoiceDebug(1);
  BACK_BUFFER_READ on = Frame(&view_kept);
  ASSERT_EQ(on.done, 1);
  EXPECT_EQ(view_kept, 1);
  for (int row = 0; row < 8; ++row) {
    SCOPED_TRACE(row);
    const int y = 16 + 4 * row + 1;
    EXPECT_EQ(At(on, 8, y), 0u) << "left of the rows";
    EXPECT_EQ(At(on, 17, 16 + 4 * row + 3), 0u) << "a pixel between rows";
    if (row == v->index) {
      EXPECT_EQ(At(on, 20, y), AUDIO_DEBUG_BAR_COLOUR & 0xFFFFFFu);
      EXPECT_EQ(At(on, 110, y), AUDIO_DEBUG_BAR_COLOUR & 0xFFFFFFu);
      EXPECT_EQ(At(on, 66, y), 0xFFFFFFu) << "the consumed position, half way along";
      EXPECT_EQ(At(on, 118, y), 0u) << "past the data's 100 pixels";
    } else if (row == w->index) {
      EXPECT_EQ(At(on, 16, y), 0xFFFFFFu) << "consumed 0";
      EXPECT_EQ(At(on, 143, y), AUDIO_DEBUG_BAR_COLOUR & 0xFFFFFFu);
      EXPECT_EQ(At(on, 145, y), 0u) << "clamped";
    } else {
      EXPECT_EQ(At(on, 17, y), 0x0000FFu) << "a free voice's blue mark";
      EXPECT_EQ(At(on, 24, y), 0u);
    }
  }
}

// A stream's starvation line, then a bar for its channel buffer and one for
// its read buffer, each as long as the buffer and filled as far as it holds
// data, then one line for its item.
class StreamDebugFrame : public VoiceDebugFrame {
 protected:
  StreamDebugFrame() : VoiceDebugFrame(160, 640) {}
};

TEST_F(StreamDebugFrame, LinesAndBuffersUnderTheVoiceRows) {
  // 12,800-byte buffers are 50 pixels; 3,200 queued bytes fill a quarter.
  std::vector<uint8_t> read(12800), channel(12800), item(3200, 1);
  KZAUDIOSTREAM stream;
  Audio_ResetStream(&stream);
  Audio_SetStreamChannels(&stream, 1);
  Audio_SetStreamRate(&stream, 22050);
  Audio_SetStreamReadBuffer(&stream, read.data(), uint32_t(read.size()));
  Audio_SetStreamChannelMemory(&stream, channel.data(), uint32_t(channel.size()));
  int64_t id;
  ASSERT_TRUE(Audio_QueueStreamData(&stream, item.data(), uint32_t(item.size()), &id));
  Audio_StartStream(&stream);
  ASSERT_EQ(Audio_GetFirstStream(), &stream);
  stream.channels[0].queued = 3200;
  stream.used = 6400;
  Util_SetDebugTextRenderer(Gfx_GetDebugTextRenderer());
  ASSERT_GE(Util_AcquireDebugFont(nullptr), 1);
  int view_kept = 0;
  const BACK_BUFFER_READ off = Frame(&view_kept);
  const int top = int(AUDIO_DEBUG_TOP + AUDIO_DEBUG_ROW * AUDIO_VOICE_COUNT) + 16;
  auto lit = [&](const BACK_BUFFER_READ& r, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < width; ++x) n += At(r, x, y) == 0xFFFFFFu;
    return n;
  };
  EXPECT_EQ(lit(off, top, height), 0) << "nothing while the switch is off";
  Audio_SetVoiceDebug(1);
  const BACK_BUFFER_READ on = Frame(&view_kept);
  EXPECT_EQ(view_kept, 1);
  EXPECT_GT(lit(on, top, top + 16), 0) << "the starvation line";
  const int channel_bar = top + 16 + 2, read_bar = top + 16 + 7 + 2;
  EXPECT_EQ(At(on, 17, channel_bar), AUDIO_DEBUG_BAR_COLOUR & 0xFFFFFFu);
  EXPECT_EQ(At(on, 16 + 20, channel_bar), AUDIO_DEBUG_FREE_COLOUR & 0xFFFFFFu) << "past the quarter held";
  EXPECT_EQ(At(on, 16 + 51, channel_bar), 0u) << "past the 50 pixels";
  EXPECT_EQ(At(on, 16 + 20, read_bar), AUDIO_DEBUG_BAR_COLOUR & 0xFFFFFFu) << "half the read buffer";
  EXPECT_EQ(At(on, 16 + 30, read_bar), AUDIO_DEBUG_FREE_COLOUR & 0xFFFFFFu);
  EXPECT_GT(lit(on, top + 30, top + 30 + 16), 0) << "the item's line";
  Util_ReleaseDebugFont();
  Util_SetDebugTextRenderer(nullptr);
  stream.channels[0].queued = 0;
  stream.used = 0;
  Audio_CloseStream(&stream);
}

// Without a current view the overlay leaves none.
TEST_F(VoiceDebugFrame, NoViewBeforeMeansNoneAfter) {
  Audio_SetVoiceDebug(1);
  Gfx_BeginFrame();
  Gfx_GetCommandWriter()->view_set = 0;
  Audio_DrawDebugOverlay();
  EXPECT_EQ(Gfx_GetCurrentView(), nullptr);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
}

}  // namespace voice_debug_test
