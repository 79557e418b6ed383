// Debug text recorded through the engine and drawn through the renderer's
// batches, replayed on a headless device of the test's own. What the
// engine hands the renderer (parameters, placement, the record's quads) is
// read through a renderer that passes everything on to the real one.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/diag/debug_text.h"
#include "render/command/command_frame.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/gpu_resource.h"
#include "render/device/headless_device.h"
#include "render/scene/primitive_batch.h"
#include "render/text/debug_text_draw.h"
#include "render/view/view.h"
#include "tests/render/command/replay_device_fixture.h"

namespace debug_text_test {

namespace {

// Records debug text through the engine and checks it at two points: what reaches the renderer,
// and what the headless device holds after a replay. CAPTURE stands between engine and renderer,
// keeps the latest texture, switch, parameters and placement, collects the quads of submitted
// texts, and forwards each call. The fixture installs it before the font is acquired and removes
// it after the font is released, so the atlas passes through it both ways. Layout tests read the
// collected quads through Present, while placement and batching tests call Replay and then look at
// the device's calls and registers.
class CAPTURE final : public KZDEBUGTEXT_RENDERER {
 public:
  void* CreateFontTexture(void* state, uint32_t format, uint32_t width, uint32_t height, const uint32_t* pixels,
                          uint32_t pitch) override {
    return real->CreateFontTexture(state, format, width, height, pixels, pitch);
  }
  void ReleaseFontTexture(void* texture) override { real->ReleaseFontTexture(texture); }
  int GetViewAxes(float axes[4][4]) override { return real->GetViewAxes(axes); }
  void* GetDefaultSceneObject() override { return real->GetDefaultSceneObject(); }
  void SetSceneTexture(void* object, uint32_t slot, void* texture) override {
    if (slot == 0) this->texture = texture;
    real->SetSceneTexture(object, slot, texture);
  }
  void SetSceneSwitch(void* object, uint32_t hash, uint32_t value) override {
    if (hash == DEBUGTEXT_SWITCH) switch_on = value;
    real->SetSceneSwitch(object, hash, value);
  }
  void SetSceneParameter(void* object, uint32_t hash, uint32_t value) override {
    if (hash == DEBUGTEXT_PARAM_VALUE) this->value = value;
    if (hash == DEBUGTEXT_PARAM_COLOUR) colour = value;
    if (hash == DEBUGTEXT_PARAM_TINT) tint = value;
    real->SetSceneParameter(object, hash, value);
  }
  void* RecordText(void* object, const float p[4][4], uint32_t bytes) override {
    // The size comes from the member, 64 bytes; p is only a pointer here, so sizeof(p) would copy
    // too little.
    std::memcpy(placement, p, sizeof(placement));
    return real->RecordText(object, p, bytes);
  }
  void SubmitText(void* object, void* record) override {
    const auto* r = static_cast<const DEBUGTEXT_RECORD*>(record);
    // The count sizes the buffer, and the builder returns how many quads it really wrote; the
    // second resize cuts the rest. The record is read before it is passed on, so nothing here
    // depends on what the real renderer does with it.
    const uint32_t n = Util_GetDebugTextQuadCount(r);
    std::vector<DEBUGTEXT_QUAD> built(n);
    built.resize(Util_BuildDebugTextQuads(r, built.data(), n));
    quads.insert(quads.end(), built.begin(), built.end());
    ++texts;
    real->SubmitText(object, record);
  }

  // Taken directly from the renderer when the fixture is constructed, before SetUp installs the
  // capture, so forwarding cannot lead back here.
  KZDEBUGTEXT_RENDERER* real = Gfx_GetDebugTextRenderer();
  void* texture = nullptr;
  uint32_t switch_on = 0, value = 0, colour = 0, tint = 0, texts = 0;
  float placement[4][4] = {};
  std::vector<DEBUGTEXT_QUAD> quads;
};

class DebugTextDraw : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  // The device must exist and the capture must be installed before the font is acquired, because
  // acquiring creates the atlas through the renderer. A result of 1 shows that no earlier test
  // left a user behind.
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    Gfx_InitSceneDrawing();
    Gfx_CreateHeadlessDevice();
    Util_SetDebugTextRenderer(&capture);
    ASSERT_EQ(Util_AcquireDebugFont(nullptr), 1);
  }
  void TearDown() override {
    // The fixture's frame was replayed in place: hand it back before the
    // atlas, whose bindings fold that frame into its last use, is released.
    HandBackFrame();
    Util_ReleaseDebugFont();
    Gfx_SetView(nullptr);
    Gfx_DestroyHeadlessDevice();
    // The capture is a member of the fixture and dies with it, so the engine must let go of the
    // pointer first.
    Util_SetDebugTextRenderer(nullptr);
    REPLAY_DEVICE_TEST::TearDown();
  }

  // The quads the texts since the last call gave.
  std::vector<DEBUGTEXT_QUAD> Present() {
    std::vector<DEBUGTEXT_QUAD> out;
    // Swapping empties the collection, so the next call returns only newer quads.
    out.swap(capture.quads);
    return out;
  }

  CAPTURE capture;
};

struct SPAN {
  int16_t x0, x1, y0, y1;
};

// The sizes are compared first and a mismatch leaves this helper, so the loop never reads past the
// quads. Corner 0 gives left and top, corner 1 the right edge and corner 2 the bottom.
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
    // Each texel takes two bytes: the first is the constant white, the second the top 8 bits of
    // the built image's pixel.
    ASSERT_EQ(Gfx_GetTextureData(font)[i * 2 + 1], image[i] >> 24) << i;
  }
  // Users are counted: 1 to 2 here, then back to 1 with the same texture, and the texture goes
  // only at 0.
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
  // A glyph cell is 8 by 16. In "A\nBBB" the widest line is 24, so A starts at 24 - 8 = 16 when
  // right aligned and at (24 - 8) / 2 = 8 when centred; with both flags centring wins. Raising
  // alone moves the text up by 12 and adds nothing once it is centred vertically. Trailing line
  // feeds give no quads.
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
  std::vector<DEBUGTEXT_QUAD> quads = Present();
  ASSERT_EQ(quads.size(), 2u);
  // The atlas has 16 glyphs in a row, starting at the space. 'H' is index 40, column 8, so u is
  // 64.
  EXPECT_EQ(quads[0].corner[0].u, ('H' - 32) % 16 * 8);
  // 'i' is index 73, row 4, so v is 64.
  EXPECT_EQ(quads[1].corner[0].v, ('i' - 32) / 16 * 16);
  EXPECT_EQ(capture.texture, Util_GetDebugFontTexture());
  EXPECT_EQ(capture.switch_on, 1u);
  EXPECT_EQ(capture.value, 7u);
  EXPECT_EQ(capture.colour, 0xFF102030u);
  // Without DEBUGTEXT_SECOND_COLOUR the tint repeats the main colour, although a second colour was
  // passed.
  EXPECT_EQ(capture.tint, 0xFF102030u);

  Util_DrawDebugText("x", 0, 0, 0, 0, 0xFF102030, nullptr, nullptr, DEBUGTEXT_SECOND_COLOUR, 0xFF405060);
  EXPECT_EQ(capture.tint, 0xFF405060u);
  // The switch is written for each text, so the 1 of the previous text does not stay.
  EXPECT_EQ(capture.switch_on, 0u);

  // Nothing is drawn for empty texts or texts of line feeds only.
  capture.texts = 0;
  Util_DrawDebugText("", 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0);
  Util_DrawDebugText("\n\n", 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0);
  Util_DrawDebugText(nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0);
  EXPECT_EQ(capture.texts, 0u);
}

TEST_F(DebugTextDraw, Placement) {
  struct CASE {
    const char* what;
    const float* matrix;
    uint32_t flags;
    float expected[4][4];
  };
  // The translation is in the last row, and the position is transformed as a row vector: (1, 2, 3)
  // doubled plus (100, 200, 300) gives (102, 204, 306).
  const float scale_move[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 100, 200, 300, 1};
  // A camera whose right is -z, up +y and forward +x; the text stays upright.
  GFX_VIEW view{};
  view.camera_to_world = KZMATRIX{{{0, 0, -1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {5, 5, 5, 1}}};
  // Facing the camera, the offset runs along the camera's axes: 1 right, 2 up and 3 forward give
  // (3, 2, -1). The camera's own position of (5, 5, 5) plays no part. With the matrix this is
  // doubled and moved to (106, 204, 298).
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
    // Each case has a frame of its own, so the replay holds one draw; the view is set again for
    // the new frame.
    NewFrame();
    Gfx_SetView(&view);
    Util_DrawDebugText("A", 0, 1, 2, 3, 0xFFFFFFFF, c.matrix, nullptr, c.flags, 0);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(capture.placement[i][j], c.expected[i][j]) << c.what << " " << i << j;
    // The glyphs are drawn with the placement as their world matrix: its
    // columns in the three world registers.
    Replay();
    ASSERT_EQ(Calls(28).size(), 1u) << c.what;
    // The indices are swapped against the expected matrix, so the translation ends up in the
    // fourth component: the "matrix" case has {2, 0, 0, 102} in register 32.
    for (int r = 0; r < 3; ++r)
      for (int i = 0; i < 4; ++i) EXPECT_EQ(State().vertex_constants[32 + r][i], c.expected[i][r]) << c.what << r << i;
  }
}

TEST_F(DebugTextDraw, BoxesInTheTintThenGlyphsOverTheAtlasAsTriangles) {
  ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);  // the atlas's device object, as "pusher" makes it
  Gfx_CreateGpuObjectNow(&static_cast<GFX_TEXTURE*>(Util_GetDebugFontTexture())->device);
  ASSERT_EQ(Gfx_EndDeviceAccess(), 1);
  Gfx_ResetBatchStatistics();
  Util_DrawDebugText("AB\nC", 0, 0, 0, 0, 0x80FFFFFFu, nullptr, nullptr, DEBUGTEXT_BOX | DEBUGTEXT_SECOND_COLOUR,
                     0xFF000000u);
  // One box for each line and one quad for each glyph, with six vertices of 24 bytes per quad: 5 *
  // 6 * 24 = 720.
  EXPECT_EQ(Gfx_GetBatchStatistics()->vertex_bytes, (2 + 3) * 6 * 24u) << "two boxes and three glyphs";
  Replay();
  const std::vector<GPU_HEADLESS_CALL> draws = Calls(28);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].args[0], 4u);
  // Two triangles per quad: 2 boxes give 4 and 3 glyphs give 6.
  EXPECT_EQ(draws[0].args[1], 4u) << "the boxes first";
  EXPECT_EQ(draws[1].args[1], 6u) << "then the glyphs";
  EXPECT_NE(State().textures[0], 0u) << "the atlas at stage 0";
  EXPECT_EQ(State().sampler_states[0][5], 1u) << "point sampled";
  EXPECT_EQ(State().render_states[27], 1u) << "blended";
}

TEST(DebugTextWithoutRenderer, RecordsNothing) {
  Gfx_DestroyHeadlessDevice();
  // Users are counted even when no texture can be created, so the release below is still needed.
  EXPECT_EQ(Util_AcquireDebugFont(nullptr), 1);
  EXPECT_EQ(Util_GetDebugFontTexture(), nullptr);  // nothing to create it on
  Util_DrawDebugText("A", 0, 0, 0, 0, 0xFFFFFFFF, nullptr, nullptr, 0, 0);
  EXPECT_EQ(Gfx_GetPendingDrawCount(), 0u);
  EXPECT_EQ(Util_ReleaseDebugFont(), 0);
}

}  // namespace debug_text_test
