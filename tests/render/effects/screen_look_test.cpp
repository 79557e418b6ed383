#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "camera/core/camera_lens.h"
#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "render/effects/screen_look.h"
#include "render/render_services.h"

namespace {

struct LOOK_TEST : ::testing::Test {
  void SetUp() override {
    GFX_RENDER_SERVICES services{};
    services.Camera_EvalBlendCurve = Camera_Ease;
    Gfx_SetRenderServices(&services);
    Gfx_ResetLookState();
  }
  void TearDown() override {
    Gfx_SetView(nullptr);
    Gfx_ResetLookState();
    Gfx_SetRenderServices(nullptr);
  }
};

TEST_F(LOOK_TEST, SettersClampByTheTable) {
  struct CASE {
    int32_t field;
    float given, stored;
  } cases[] = {
      {LOOK_POSTERIZE_LEVELS, 300, 256}, {LOOK_POSTERIZE_LEVELS, 0.5f, 2},  {LOOK_TONE_CONTRAST, -9, -5},
      {LOOK_FLASH_GAIN, 0, 1},           {LOOK_FILM_SPEED_Y, 1, 0.2f},      {LOOK_EDGE_SETTING, 0, 0.1f},
      {LOOK_GRAINY_INTENSITY, 49, 49},   {LOOK_TONE_AMOUNT, NAN, 0},
  };
  SCREEN_LOOK look = Gfx_GetInitialLook();
  for (const CASE& c : cases) {
    Gfx_SetLookValue(&look, c.field, c.given);
    EXPECT_FLOAT_EQ(Gfx_GetLookValue(&look, c.field), c.stored) << c.field;
  }
  // A colour field takes no float, a float field no colour.
  const SCREEN_LOOK before = look;
  Gfx_SetLookValue(&look, LOOK_KEY_COLOR, 0.5f);
  Gfx_SetLookColor(&look, LOOK_TONE_DESAT, 0xFF000000u);
  EXPECT_EQ(0, std::memcmp(&before, &look, sizeof(look)));
}

// Every field: set on a record, read back, blended half-way from key 0 to
// key 1 and reset by its section.
TEST_F(LOOK_TEST, EveryFieldIsSetReadBlendedAndResetFromTheTable) {
  LOOK_STATE& s = Gfx_GetLookState();
  for (int32_t i = 0; i < LOOK_FIELD_COUNT; ++i) {
    const SCREEN_LOOK_FIELD_DEF& f = SCREEN_LOOK_FIELDS[i];
    if (f.colour) {
      Gfx_SetCurrentLookColor(i, 0xFF000000u);
      EXPECT_EQ(Gfx_GetLookColor(&s.keys[0], i), 0xFF000000u) << i;
    } else {
      Gfx_SetCurrentLookValue(i, f.minimum);
      EXPECT_EQ(Gfx_GetLookValue(&s.keys[0], i), f.minimum) << i;
    }
  }
  Gfx_AddLookKey(0, 2.0f);
  for (int32_t i = 0; i < LOOK_FIELD_COUNT; ++i) {
    if (SCREEN_LOOK_FIELDS[i].colour)
      Gfx_SetCurrentLookColor(i, 0xFFFFFFFFu);
    else
      Gfx_SetCurrentLookValue(i, SCREEN_LOOK_FIELDS[i].maximum);
  }
  Gfx_UpdateLook(1.0f);
  for (int32_t i = 0; i < LOOK_FIELD_COUNT; ++i) {
    const SCREEN_LOOK_FIELD_DEF& f = SCREEN_LOOK_FIELDS[i];
    if (f.colour) {
      // 0.5 * 255 + 0.5 truncated is 128.
      EXPECT_EQ(Gfx_BlendLookColor(i), 0xFF808080u) << i;
      EXPECT_EQ(Gfx_GetCurrentLookColor(i), 0xFF808080u) << i;
    } else {
      EXPECT_FLOAT_EQ(Gfx_BlendLookValue(i), (f.minimum + f.maximum) / 2) << i;
    }
  }
  Gfx_ResetLook();
  const SCREEN_LOOK& initial = Gfx_GetInitialLook();
  for (int32_t i = 0; i < LOOK_FIELD_COUNT; ++i) {
    const SCREEN_LOOK_FIELD_DEF& f = SCREEN_LOOK_FIELDS[i];
    if (f.colour)
      EXPECT_EQ(Gfx_GetLookColor(&s.keys[1], i), f.reset_argb) << i;
    else
      EXPECT_EQ(Gfx_GetLookValue(&s.keys[1], i), Gfx_GetLookValue(&initial, i)) << i;
  }
  // Key 0 is left as it was.
  EXPECT_EQ(Gfx_GetLookColor(&s.keys[0], LOOK_EDGE_COLOR), 0xFF000000u);
  EXPECT_EQ(Gfx_GetLookValue(&s.keys[0], LOOK_POSTERIZE_LEVELS), 2.0f);
}

TEST_F(LOOK_TEST, BlendDurationsAndCurves) {
  Gfx_SetCurrentLookValue(LOOK_TONE_AMOUNT, 0.0f);
  Gfx_AddLookKey(0, 0.0f);
  Gfx_SetCurrentLookValue(LOOK_TONE_AMOUNT, 1.0f);
  EXPECT_EQ(Gfx_BlendLookValue(LOOK_TONE_AMOUNT), 1.0f) << "a zero duration shows key 1 at once";

  Gfx_ResetLookState();
  Gfx_SetCurrentLookValue(LOOK_TONE_AMOUNT, 0.0f);
  Gfx_AddLookKey(5, 1.0f);
  Gfx_SetCurrentLookValue(LOOK_TONE_AMOUNT, 1.0f);
  Gfx_UpdateLook(0.99f);
  EXPECT_EQ(Gfx_BlendLookValue(LOOK_TONE_AMOUNT), 0.0f) << "curve 5 holds key 0";
  Gfx_UpdateLook(0.01f);
  EXPECT_EQ(Gfx_BlendLookValue(LOOK_TONE_AMOUNT), 1.0f);
  Gfx_UpdateLook(5.0f);
  EXPECT_EQ(Gfx_BlendLookValue(LOOK_TONE_AMOUNT), 1.0f) << "past the duration key 1 stays";

  // A second key while one runs changes neither kind nor duration, and
  // writes still land in key 1.
  LOOK_STATE& s = Gfx_GetLookState();
  Gfx_AddLookKey(0, 9.0f);
  EXPECT_EQ(s.curve_kind, 5);
  EXPECT_EQ(s.duration, 1.0f);
  Gfx_SetCurrentLookValue(LOOK_BLEACH_OPACITY, 0.25f);
  EXPECT_EQ(Gfx_GetLookValue(&s.keys[1], LOOK_BLEACH_OPACITY), 0.25f);
  EXPECT_EQ(Gfx_GetLookValue(&s.keys[0], LOOK_BLEACH_OPACITY), 1.0f);
}

TEST_F(LOOK_TEST, CollapseFreezesAndQuantises) {
  LOOK_STATE& s = Gfx_GetLookState();
  Gfx_UpdateLook(3.0f);
  EXPECT_EQ(s.clock, 3.0f);
  // No blend ran: the initial tone (1, 0.9, 0.5) still passes through 8 bits.
  Gfx_CollapseLookBlend();
  EXPECT_EQ(s.keys[0].values[1], 230.0f / 255.0f);
  EXPECT_EQ(s.keys[0].values[2], 128.0f / 255.0f);
  EXPECT_EQ(s.clock, 0.0f);

  Gfx_AddLookKey(3, 2.0f);
  Gfx_SetCurrentLookValue(LOOK_TONE_AMOUNT, 1.0f);
  Gfx_UpdateLook(1.0f);
  Gfx_CollapseLookBlend();
  EXPECT_EQ(s.current_key, 0);
  EXPECT_EQ(s.blend_running, 0);
  EXPECT_EQ(s.blend_elapsed, 0.0f);
  EXPECT_FLOAT_EQ(Gfx_GetLookValue(&s.keys[0], LOOK_TONE_AMOUNT), 0.5f);  // 3t^2 - 2t^3 at 0.5
}

// Modes, sections and curve kinds come from camera scripts.
TEST_F(LOOK_TEST, OutOfRangeScriptValuesChangeNothing) {
  LOOK_STATE& s = Gfx_GetLookState();
  Gfx_SetLookMode(3);
  Gfx_SetLookMode(9);
  Gfx_SetLookMode(-1);
  EXPECT_EQ(Gfx_GetLookMode(), 3);
  Gfx_AddLookKey(6, 1.0f);
  EXPECT_EQ(s.blend_running, 0);
  Gfx_SetCurrentLookValue(LOOK_EDGE_THRESHOLD, 0.5f);
  const SCREEN_LOOK before = s.keys[0];
  Gfx_ResetCurrentLookSection(9);
  Gfx_ResetCurrentLookSection(-1);
  Gfx_ResetCurrentLookSection(0);
  EXPECT_EQ(0, std::memcmp(&before, &s.keys[0], sizeof(before)));
  Gfx_ResetCurrentLookSection(8);
  EXPECT_FLOAT_EQ(Gfx_GetLookValue(&s.keys[0], LOOK_EDGE_THRESHOLD), 0.03f);
  Gfx_SetMatteMode(4);
  EXPECT_EQ(Gfx_GetMatteMode(), 0);
}

TEST(LookPlacement, BySourceAndTargetShape) {
  struct CASE {
    uint32_t sw, sh, tw, th;
    float expect[4];
  } cases[] = {
      {1280, 720, 1024, 768, {0, 0, 0.75f, 1}},
      {1024, 768, 1280, 720, {0, 0, 1, 0.75f}},
      {640, 360, 1280, 720, {0, 0, 1, 1}},
  };
  for (const CASE& c : cases) {
    float p[4];
    Gfx_GetLookPlacement(c.sw, c.sh, c.tw, c.th, p);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(p[i], c.expect[i]) << c.sw << "x" << c.sh << " " << i;
  }
}

TEST_F(LOOK_TEST, MatteItemsAreRecordedOnlyWhileCollectingAndAtMost64AFrame) {
  static const GFX_MODEL* model = reinterpret_cast<const GFX_MODEL*>(&Gfx_GetLookState());
  const GFX_PART_BINDING parts[2] = {{0x11u, 2, nullptr}, {GFX_BONE_MATRIX_BINDING, 7, nullptr}};
  EXPECT_EQ(Gfx_AddMatteModel(model, parts, 2, nullptr), 0) << "collection off";
  Gfx_SetMatteCollection(1);
  EXPECT_EQ(Gfx_AddMatteModel(model, parts, 2, nullptr), 0) << "matte mode 0";
  Gfx_SetMatteMode(1);
  EXPECT_EQ(Gfx_AddMatteModel(nullptr, parts, 2, nullptr), 0);
  for (int i = 0; i < MATTE_ITEM_CAPACITY; ++i) ASSERT_EQ(Gfx_AddMatteModel(model, parts, 2, nullptr), 1);
  EXPECT_EQ(Gfx_AddMatteModel(model, parts, 2, nullptr), 0) << "the 65th";
  const MATTE_ITEM& item = Gfx_GetLookState().matte_items[0];
  EXPECT_EQ(Gfx_GetMatteTechnique(&item, 1), "Weights4"_kzhash) << "influences above 4 use 4";
  EXPECT_EQ(Gfx_GetMatteTechnique(&item, 3), "Weights4_Inverse"_kzhash);
  Gfx_UpdateLook(0.016f);
  EXPECT_EQ(Gfx_GetLookState().matte_count, 0);
}

TEST_F(LOOK_TEST, NoMatteTargetWithoutTheRenderTargetPool) {
  Gfx_SetMatteMode(2);
  Gfx_RenderMatte(nullptr, 0);
  EXPECT_EQ(Gfx_GetMatteMode(), 0);
  EXPECT_EQ(Gfx_GetLookState().matte_target, nullptr);
}

TEST_F(LOOK_TEST, TheGrainVectorComesFromTheEngineGeneratorAt24StepsASecond) {
  Gfx_SetLookMode(7);
  const RANDOM_GENERATOR game = Util_GetGameRandomGenerator();
  const RANDOM_GENERATOR engine = Util_GetRandomGenerator();
  Gfx_DrawLook(nullptr, nullptr);
  LOOK_STATE& s = Gfx_GetLookState();
  const float first = s.random[0];
  EXPECT_GE(first, -1.0f);
  EXPECT_LT(first, 1.0f);
  EXPECT_FLOAT_EQ(s.random_timer, 1.0f / 24);
  EXPECT_EQ(0, std::memcmp(&game, &Util_GetGameRandomGenerator(), sizeof(game)));
  EXPECT_NE(0, std::memcmp(&engine, &Util_GetRandomGenerator(), sizeof(engine)));
  const RANDOM_GENERATOR after = Util_GetRandomGenerator();
  Gfx_UpdateLook(1.0f / 60);
  Gfx_DrawLook(nullptr, nullptr);
  EXPECT_EQ(0, std::memcmp(&after, &Util_GetRandomGenerator(), sizeof(after))) << "within the step";
}

TEST_F(LOOK_TEST, TheLookPassFeedsTheModesParametersAndModeZeroDrawsNothing) {
  GFX_EFFECT_MATERIAL* m = Gfx_GetLookMaterial();
  const uint32_t binds = m->bind_count;
  Gfx_DrawLook(nullptr, nullptr);
  EXPECT_EQ(m->bind_count, binds);
  Gfx_SetLookMode(3);
  Gfx_SetCurrentLookValue(LOOK_POSTERIZE_LEVELS, 300);
  Gfx_DrawLook(nullptr, nullptr);
  EXPECT_EQ(m->technique, "Posterize"_kzhash);
  EXPECT_EQ(Gfx_GetEffectVector(m, "Posterize_LevelCount"_kzhash)[0], 256.0f);
  EXPECT_EQ(Gfx_GetEffectVector(m, "MatteScaleBias"_kzhash)[0], 0.0f);
  const float* uv = Gfx_GetEffectVector(m, "MatteUV"_kzhash);
  EXPECT_EQ(uv[2], 1.0f);
  EXPECT_EQ(uv[3], 1.0f);
}

}  // namespace
