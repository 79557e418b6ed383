// Debug text recorded through the engine and replayed on the headless device.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/diag/debug_text.h"
#include "render/command/command_frame.h"
#include "render/device/headless_device.h"

namespace debug_text_test {

namespace {

class DebugTextDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    device = Gfx_CreateHeadlessDevice();
    ASSERT_EQ(Util_AcquireDebugFont(nullptr), 1);
  }
  void TearDown() override {
    Util_ReleaseDebugFont();
    Gfx_SetView(nullptr);
    Gfx_DestroyHeadlessDevice();
  }

  // Replays the frame and returns the quads of the draws it made.
  std::vector<DEBUGTEXT_QUAD> Present() {
    device->ClearDraws();
    Gfx_ReplayCurrentBuffer();
    std::vector<DEBUGTEXT_QUAD> quads;
    for (uint32_t d = 0; d < device->GetDrawCount(); ++d) {
      const GFX_HEADLESS_DRAW* draw = device->GetDraw(d);
      EXPECT_EQ(draw->stride, sizeof(DEBUGTEXT_VERTEX));
      EXPECT_EQ(draw->vertex_count, draw->primitive_count * 2);
      const DEBUGTEXT_QUAD* q = reinterpret_cast<const DEBUGTEXT_QUAD*>(draw->vertices);
      quads.insert(quads.end(), q, q + draw->vertex_count / 4);
    }
    return quads;
  }

  GFX_HEADLESS_DEVICE* device = nullptr;
};

struct SPAN {
  int16_t x0, x1, y0, y1;
};

void ExpectSpans(const std::vector<DEBUGTEXT_QUAD>& quads, const std::vector<SPAN>& spans, const char* what) {
  ASSERT_EQ(quads.size(), spans.size()) << what;
  for (size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(quads[i].corner[0].x, spans[i].x0) << what << " quad " << i;
    EXPECT_EQ(quads[i].corner[1].x, spans[i].x1) << what << " quad " << i;
    EXPECT_EQ(quads[i].corner[0].y, spans[i].y0) << what << " quad " << i;
    EXPECT_EQ(quads[i].corner[2].y, spans[i].y1) << what << " quad " << i;
  }
}

}  // namespace

TEST_F(DebugTextDraw, AtlasIsCreatedOnceAndReleasedByTheLastUser) {
  GFX_TEXTURE* font = static_cast<GFX_TEXTURE*>(Util_GetDebugFontTexture());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->format, DEBUGFONT_FORMAT);
  EXPECT_EQ(font->width, 128);
  EXPECT_EQ(font->height, 128);
  EXPECT_EQ(Gfx_GetDeviceStateUsers(), 1);
  // A8L8 texels: opaque white where the glyph bit is set, transparent elsewhere.
  std::vector<uint32_t> image(128 * 128);
  Util_BuildDebugFontImage(image.data());
  for (uint32_t i = 0; i < 128 * 128; ++i) {
    ASSERT_EQ(Gfx_GetTextureData(font)[i * 2], 0xFF);
    ASSERT_EQ(Gfx_GetTextureData(font)[i * 2 + 1], image[i] >> 24) << i;
  }
  EXPECT_EQ(Util_AcquireDebugFont(nullptr), 2);
  EXPECT_EQ(Util_GetDebugFontTexture(), font);
  EXPECT_EQ(Util_ReleaseDebugFont(), 1);
  EXPECT_NE(Util_GetDebugFontTexture(), nullptr);
  EXPECT_EQ(Util_ReleaseDebugFont(), 0);
  EXPECT_EQ(Util_GetDebugFontTexture(), nullptr);
  EXPECT_EQ(Gfx_GetDeviceStateUsers(), 0);
  EXPECT_EQ(Util_AcquireDebugFont(nullptr), 1);  // for TearDown
}

TEST_F(DebugTextDraw, LayoutOfTheExamples) {
  struct CASE {
    const char* text;
    uint32_t flags;
    uint32_t colour;
    std::vector<SPAN> spans;
  };
  const CASE cases[] = {
      {"AB\n\n", 0, 0xFFFFFFFF, {{0, 8, 0, 16}, {8, 16, 0, 16}}},
      {"A\nBBB", DEBUGTEXT_RIGHT_ALIGN, 0xFFFFFFFF, {{16, 24, 0, 16}, {0, 8, 16, 32}, {8, 16, 16, 32}, {16, 24, 16, 32}}},
      {"A\nBBB", DEBUGTEXT_CENTRE_LINES, 0xFFFFFFFF, {{8, 16, 0, 16}, {0, 8, 16, 32}, {8, 16, 16, 32}, {16, 24, 16, 32}}},
      {"A\nBBB", DEBUGTEXT_CENTRE_LINES | DEBUGTEXT_RIGHT_ALIGN, 0xFFFFFFFF,
       {{8, 16, 0, 16}, {0, 8, 16, 32}, {8, 16, 16, 32}, {16, 24, 16, 32}}},
      {"AB", DEBUGTEXT_CENTRE_X | DEBUGTEXT_CENTRE_Y, 0xFFFFFFFF, {{-8, 0, -8, 8}, {0, 8, -8, 8}}},
      {"AB", DEBUGTEXT_RAISE, 0xFFFFFFFF, {{0, 8, -12, 4}, {8, 16, -12, 4}}},
      {"A\nB", DEBUGTEXT_CENTRE_Y | DEBUGTEXT_RAISE, 0xFFFFFFFF, {{0, 8, -16, 0}, {0, 8, 0, 16}}},
      {"AB", DEBUGTEXT_BOX, 0x80FFFFFF, {{-8, 0, 0, 16}, {0, 8, 0, 16}, {8, 16, 0, 16}}},
      {"AB", DEBUGTEXT_BOX, 0x00FFFFFF, {{0, 8, 0, 16}, {8, 16, 0, 16}}},  // alpha 0: no box
  };
  for (const CASE& c : cases) {
    Util_DrawDebugText(c.text, 0, 0, 0, 0, c.colour, nullptr, nullptr, c.flags, 0);
    ExpectSpans(Present(), c.spans, c.text);
  }
}

TEST_F(DebugTextDraw, RecordParametersAndWideText) {
  Util_DrawDebugTextWide(u"Hi\n", 7, 0, 0, 0, 0xFF102030, nullptr, nullptr, DEBUGTEXT_SWITCH_ON, 0xFF405060);
  ASSERT_EQ(Gfx_GetPendingDrawCount(), 1u);
  std::vector<DEBUGTEXT_QUAD> quads = Present();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].corner[0].u, ('H' - 32) % 16 * 8);
  EXPECT_EQ(quads[1].corner[0].v, ('i' - 32) / 16 * 16);
  const GFX_SCENE_OBJECT& state = device->GetDraw(0)->state;
  uint32_t v = 0;
  EXPECT_EQ(state.textures[0], Util_GetDebugFontTexture());
  ASSERT_TRUE(Gfx_FindSceneSwitch(&state, DEBUGTEXT_SWITCH, &v));
  EXPECT_EQ(v, 1u);
  ASSERT_TRUE(Gfx_FindObjectParameter(&state, DEBUGTEXT_PARAM_VALUE, &v));
  EXPECT_EQ(v, 7u);
  ASSERT_TRUE(Gfx_FindObjectParameter(&state, DEBUGTEXT_PARAM_COLOUR, &v));
  EXPECT_EQ(v, 0xFF102030u);
  ASSERT_TRUE(Gfx_FindObjectParameter(&state, DEBUGTEXT_PARAM_TINT, &v));
  EXPECT_EQ(v, 0xFF102030u);

  GFX_SCENE_OBJECT own;
  Util_DrawDebugText("x", 0, 0, 0, 0, 0xFF102030, nullptr, &own, DEBUGTEXT_SECOND_COLOUR, 0xFF405060);
  Present();
  ASSERT_TRUE(Gfx_FindObjectParameter(&own, DEBUGTEXT_PARAM_TINT, &v));
  EXPECT_EQ(v, 0xFF405060u);
  ASSERT_TRUE(Gfx_FindSceneSwitch(&own, DEBUGTEXT_SWITCH, &v));
  EXPECT_EQ(v, 0u);

  // Nothing is recorded for empty texts or texts of line feeds only.
  Util_DrawDebugText("", 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0);
  Util_DrawDebugText("\n\n", 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0);
  Util_DrawDebugText(nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0);
  EXPECT_EQ(Gfx_GetPendingDrawCount(), 0u);
}

TEST_F(DebugTextDraw, Placement) {
  struct CASE {
    const char* what;
    const float* matrix;
    uint32_t flags;
    float expected[4][4];
  };
  const float scale_move[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 100, 200, 300, 1};
  // A camera whose right is -z, up +y and forward +x; the text stays upright.
  GFX_VIEW view{};
  view.camera_to_world = KZMATRIX{{{0, 0, -1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {5, 5, 5, 1}}};
  const CASE cases[] = {
      {"identity", nullptr, 0, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}}},
      {"flip", nullptr, DEBUGTEXT_FLIP_Y, {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}}},
      {"matrix", scale_move, 0, {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {102, 204, 306, 1}}},
      {"camera", nullptr, DEBUGTEXT_FACE_CAMERA, {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {3, 2, -1, 1}}},
      {"camera matrix", scale_move, DEBUGTEXT_FACE_CAMERA,
       {{0, 0, -2, 0}, {0, 2, 0, 0}, {2, 0, 0, 0}, {106, 204, 298, 1}}},
  };
  Gfx_SetView(&view);
  for (const CASE& c : cases) {
    Util_DrawDebugText("A", 0, 1, 2, 3, 0xFFFFFFFF, c.matrix, nullptr, c.flags, 0);
    Present();
    ASSERT_EQ(device->GetDrawCount(), 1u) << c.what;
    const GFX_HEADLESS_DRAW* d = device->GetDraw(0);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(d->transform[i][j], c.expected[i][j]) << c.what << " " << i << j;
  }
}

TEST_F(DebugTextDraw, DrawsGoThroughTheSharedQuadIndexList) {
  Util_DrawDebugText("ABC", 0, 0, 0, 0, 0xFFFFFFFF, nullptr, nullptr, 0, 0);
  Present();
  ASSERT_EQ(device->GetDrawCount(), 1u);
  const GFX_HEADLESS_DRAW* d = device->GetDraw(0);
  EXPECT_EQ(d->primitive_count, 6u);
  const uint32_t expected[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(d->indices[i], expected[i]);
}

TEST(DebugTextWithoutRenderer, RecordsNothing) {
  Gfx_DestroyHeadlessDevice();
  EXPECT_EQ(Util_AcquireDebugFont(nullptr), 1);
  EXPECT_EQ(Util_GetDebugFontTexture(), nullptr);  // nothing to create it on
  Util_DrawDebugText("A", 0, 0, 0, 0, 0xFFFFFFFF, nullptr, nullptr, 0, 0);
  EXPECT_EQ(Gfx_GetPendingDrawCount(), 0u);
  EXPECT_EQ(Util_ReleaseDebugFont(), 0);
}

}  // namespace debug_text_test
