// The LED advertising panels over made-up panel nodes: the 12 s period and
// its 1 s cosine slide recorded as the "Dn" keyframe, panels that cannot
// slide jumping at once, a replay of a slide interpolated unless the
// recorded values jump, no request without an available ad, and a wide ad
// cut into each panel's slice by DXT1 block copies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "presentation/arena/venue/led_panels.h"
#include "tests/support/recorded_frame.h"
#include "render/resource/texture.h"
#include "render/scene/scene_node.h"
#include "tests/render/scene/scene_fixture.h"

namespace led_panels_test {

using scene_fixture::BOUND_SCENE;

// Data: the blend (float4 at 0), the scroll values (float4 at 16), the
// texture slot's binding (32) and its sampler states (52..108).
scene_writer::SCENE PanelScene(int32_t panels, uint32_t slot_hash) {
  using namespace scene_writer;
  SCENE s;
  DEFINITION d;
  d.name_hash = 0x1ED0DEF0u;
  d.data_size = 112;
  for (uint32_t hash : {ARENA_LED_BLEND_PARAMETERS[0], ARENA_LED_SCROLL_VALUES_PARAMETER}) {
    PARAMETER p;
    p.name_hash = hash;
    p.type_hash = 0x0f14fd0cu;
    p.flags = Flags(0, 1);
    p.stride = 16;
    p.value_offset = hash == ARENA_LED_BLEND_PARAMETERS[0] ? 0 : 16;
    p.format = 0x00c30204u;
    d.parameters.push_back(p);
  }
  SLOT slot;
  slot.name_hash = slot_hash;
  slot.binding_offset = 32;
  slot.sampler_offset = 52;
  d.slots.push_back(slot);
  s.definitions.push_back(d);
  for (int32_t i = 0; i < panels; ++i) {
    NODE n;
    n.name_hash = ARENA_LED_SINGLE_NODES[i];
    n.definition = 0;
    n.data.assign(112, 0);
    s.nodes.push_back(n);
  }
  return s;
}

float Blend(GFX_SCENE_NODE* node) {
  GFX_PARAMETER_HANDLE h{};
  float v[4] = {};
  if (!Gfx_FindSceneParameter(node, ARENA_LED_BLEND_PARAMETERS[0], &h)) return -1.0f;
  Gfx_ReadParameterFloatsHandle(h, v, 4);
  return v[3];
}

class LedPanels : public ::testing::Test {
 protected:
  void TearDown() override {
    Arena_StopLedPanels();
    Arena_SetLedServices(nullptr);
  }
  // Frames of 1/60 s for the seconds, the keyframes kept.
  std::vector<ARENA_LED_KEYFRAME> Run(float seconds) {
    std::vector<ARENA_LED_KEYFRAME> out;
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    recorded_frame::RECORDED_FRAMES recorder;
    for (int i = 0; i < frames; ++i) {
      recorder.Begin();
      Arena_UpdateLedPanels(1.0f / 60.0f);
      recorder.End();
      const recorded_frame::RECORD r = recorded_frame::RECORDED_FRAMES::Find(Replay_ChannelId('D', 'n'));
      ARENA_LED_KEYFRAME k{};
      if (r.length >= sizeof k) std::memcpy(&k, r.payload, sizeof k);
      out.push_back(k);
    }
    return out;
  }
};

TEST_F(LedPanels, EveryTwelveSecondsThePanelsSlideInOneSecondWithACosineEase) {
  BOUND_SCENE scene(PanelScene(3, ARENA_LED_SCROLL_PARAMETER));
  ASSERT_TRUE(scene.bound);
  Arena_StartLedPanels(scene.block.Scene());
  EXPECT_EQ(Arena_GetLedState().instant, 0);
  std::vector<ARENA_LED_KEYFRAME> k = Run(14.0f);
  // Before the period: half 0, blend 0.
  EXPECT_EQ(k[600].half_and_slide, 0u);
  EXPECT_FLOAT_EQ(k[600].blend, 0.0f);
  // Half a second into the slide: half 1 and the slide bit, blend 0.25 (the ease's middle).
  const ARENA_LED_KEYFRAME mid = k[720 + 30];
  EXPECT_EQ(mid.half_and_slide, 0x80000001u);
  EXPECT_NEAR(mid.blend, 0.25f, 0.03f);
  // The ease is slow at both ends.
  EXPECT_LT(k[720 + 6].blend - k[720 + 1].blend, k[720 + 33].blend - k[720 + 28].blend);
  // Done after a second: half 1 shown (0.5), no slide bit.
  EXPECT_EQ(k.back().half_and_slide, 1u);
  EXPECT_FLOAT_EQ(k.back().blend, 0.5f);
  EXPECT_FLOAT_EQ(Blend(scene.Node(0)), 0.5f);
  EXPECT_FLOAT_EQ(Blend(scene.Node(2)), 0.5f);
}

TEST_F(LedPanels, PanelsThatCannotSlideJumpToTheOtherHalfAtOnce) {
  BOUND_SCENE scene(PanelScene(2, ARENA_LED_PLAIN_PARAMETER));
  ASSERT_TRUE(scene.bound);
  Arena_StartLedPanels(scene.block.Scene());
  ASSERT_EQ(Arena_GetLedState().instant, 1);
  GFX_PARAMETER_HANDLE h{};
  float scroll[4] = {};
  ASSERT_TRUE(Gfx_FindSceneParameter(scene.Node(0), ARENA_LED_SCROLL_VALUES_PARAMETER, &h));
  Gfx_ReadParameterFloatsHandle(h, scroll, 4);
  EXPECT_EQ(std::vector<float>(scroll, scroll + 4), (std::vector<float>{51.2f, 51.2f, 0.0f, 0.0f}));
  std::vector<ARENA_LED_KEYFRAME> k = Run(12.1f);
  // The frame the period ends the blend is already the other half's.
  int first = -1;
  for (size_t i = 0; i < k.size(); ++i)
    if (k[i].blend != 0.0f) {
      first = static_cast<int>(i);
      break;
    }
  ASSERT_GE(first, 0);
  EXPECT_FLOAT_EQ(k[static_cast<size_t>(first)].blend, 0.5f);
  EXPECT_FLOAT_EQ(Blend(scene.Node(1)), 0.5f);
}

TEST_F(LedPanels, AReplayedSlideIsInterpolatedUnlessTheRecordedValuesJump) {
  BOUND_SCENE scene(PanelScene(1, ARENA_LED_SCROLL_PARAMETER));
  ASSERT_TRUE(scene.bound);
  Arena_StartLedPanels(scene.block.Scene());
  const ARENA_LED_KEYFRAME a{0.20f, 0x80000001u}, b{0.26f, 0x80000001u}, far{0.5f, 1u};
  uint8_t ra[8], rb[8], rf[8];
  std::memcpy(ra, &a, 8);
  std::memcpy(rb, &b, 8);
  std::memcpy(rf, &far, 8);
  Arena_SetLedPanelBlend(ra, 8, rb, 8, 0.5f);
  EXPECT_NEAR(Blend(scene.Node(0)), 0.23f, 1e-5f);
  EXPECT_EQ(Arena_GetLedState().current, 1);
  EXPECT_EQ(Arena_GetLedState().sliding, 1);
  Arena_SetLedPanelBlend(ra, 8, rf, 8, 0.5f);  // 0.3 apart: the first record's value
  EXPECT_FLOAT_EQ(Blend(scene.Node(0)), 0.20f);
  // The played-back frame's update leaves the replayed blend on the panels.
  Arena_UpdateLedPanels(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Blend(scene.Node(0)), 0.20f);
  // A short record is ignored.
  Arena_SetLedPanelBlend(rb, 7, rb, 8, 0.5f);
  EXPECT_FLOAT_EQ(Blend(scene.Node(0)), 0.20f);
}

TEST_F(LedPanels, WithoutAnAvailableAdNothingIsRequestedAndThePeriodsGoOn) {
  static int32_t requests = 0;
  requests = 0;
  ARENA_LED_SERVICES s;
  s.Util_RequestTexture = [](uint32_t, uint32_t, void (*)(int32_t, int32_t), int32_t) { ++requests; };
  s.GameLoader_IsItemLoading = [](int32_t) { return 0; };
  Arena_SetLedServices(&s);
  EXPECT_EQ(Arena_PrepareLedAds(), 1);  // no ad package: ready without ads
  BOUND_SCENE scene(PanelScene(1, ARENA_LED_SCROLL_PARAMETER));
  ASSERT_TRUE(scene.bound);
  Arena_StartLedPanels(scene.block.Scene());
  EXPECT_EQ(Arena_GetLedState().count, 0);
  std::vector<ARENA_LED_KEYFRAME> k = Run(27.5f);  // slides at 12 s and, 12 s after the first ended, at 25 s
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(Arena_GetLedState().requests, 0);
  EXPECT_EQ(k.back().half_and_slide, 0u);  // two slides: back on half 0
  // Still loading: not ready yet.
  Arena_StopLedPanels();
  s.GameLoader_IsItemLoading = [](int32_t) { return 1; };
  Arena_SetLedServices(&s);
  EXPECT_EQ(Arena_PrepareLedAds(), 0);
}

// A DXT1 texture in window memory whose every 8-byte block holds its own
// block column and row.
struct DXT1_TEXTURE {
  GFX_TEXTURE* texture = nullptr;
  uint8_t* memory = nullptr;
  uint32_t bytes = 0;
  DXT1_TEXTURE(uint32_t width, uint32_t height, uint32_t mark) {
    bytes = 4096 + width * height;  // a level is w x h / 2 bytes
    memory = static_cast<uint8_t*>(Window_AllocPages(bytes, 1));
    std::memset(memory, 0, bytes);
    texture = reinterpret_cast<GFX_TEXTURE*>(memory);
    uint8_t* data = memory + 4096;
    EXPECT_EQ(Gfx_InitTextureWithFormat(texture, GFX_TEXTURE_KIND_PLAIN, ARENA_LED_DXT1, width, height, 1, 1, 1,
                                        nullptr, data, 0, 0, 0x7E570000u + mark),
              1);
    for (uint32_t by = 0; by < height / 4; ++by)
      for (uint32_t bx = 0; bx < width / 4; ++bx) {
        const uint32_t words[2] = {mark << 16 | bx, by};
        std::memcpy(data + (by * (width / 4) + bx) * 8, words, 8);
      }
  }
  ~DXT1_TEXTURE() { Window_FreePages(memory, bytes); }
  uint32_t Block(uint32_t bx, uint32_t by, uint32_t word) const {
    uint32_t w[2];
    std::memcpy(w, texture->data.get() + (by * (texture->width / 4u) + bx) * 8u, 8);
    return w[word];
  }
};

TEST_F(LedPanels, AWideAdGivesEightPanelsTheirOwnSlicesAndTheNinthTheFirstsAgain) {
  BOUND_SCENE scene(PanelScene(9, ARENA_LED_SCROLL_PARAMETER));
  ASSERT_TRUE(scene.bound);
  Arena_StartLedPanels(scene.block.Scene());
  DXT1_TEXTURE ad(1024, 64, 1);
  std::vector<DXT1_TEXTURE*> maps;
  for (int i = 0; i < 9; ++i) maps.push_back(new DXT1_TEXTURE(128, 128, 100u + i));
  // The panels' pixelmaps (the scene carries none of its own).
  ARENA_LED_STATE& s = const_cast<ARENA_LED_STATE&>(Arena_GetLedState());
  for (int i = 0; i < 9; ++i) s.slots[i].pixelmap = maps[static_cast<size_t>(i)]->texture;
  Arena_CopyAdTextureToPanels(ad.texture, 1);
  for (int i = 0; i < 9; ++i) {
    const DXT1_TEXTURE& m = *maps[static_cast<size_t>(i)];
    // The lower half (rows 16..31 of blocks) holds the ad's columns 32 i .. 32 i + 31 (mod 256).
    for (uint32_t bx : {0u, 31u}) {
      EXPECT_EQ(m.Block(bx, 16, 0), 1u << 16 | ((32u * static_cast<uint32_t>(i % 8)) + bx)) << i;
      EXPECT_EQ(m.Block(bx, 31, 1), 15u) << i;
    }
    // The upper half is left as it was.
    EXPECT_EQ(m.Block(0, 0, 0), (100u + static_cast<uint32_t>(i)) << 16) << i;
  }
  // A mismatched size is skipped.
  DXT1_TEXTURE narrow(100, 64, 2);
  Arena_CopyAdTextureToPanels(narrow.texture, 0);
  EXPECT_EQ(maps[0]->Block(0, 0, 0), 100u << 16);
  for (DXT1_TEXTURE* m : maps) delete m;
}

}  // namespace led_panels_test
