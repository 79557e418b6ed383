// The match's global lighting: the material set-up's registers without and
// with a loaded lighting item, the item's size rule, the floor map's edge
// texels and the venue limit of the effect records.
#include "presentation/flow/global_lighting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"
#include "presentation/flow/flow_handlers.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/package/package_writer.h"

namespace global_lighting_test {

// Reads the command writer's shadow copy of a pixel constant, so a test sees what the material
// set-up wrote without drawing anything.
std::vector<float> Register(uint32_t reg) {
  const float* v = Gfx_GetCommandWriter()->shadow.pixel[reg];
  return {v[0], v[1], v[2], v[3]};
}
using V = std::vector<float>;

// A stored 4 x 4 A8R8G8B8 texture whose texel (x, y) is 0x00XXYY10 with
// XX = 16 x, YY = 16 y.
std::vector<uint8_t> StoredFloor() {
  std::vector<uint8_t> bytes(sizeof(GFX_TEXTURE));
  auto* t = reinterpret_cast<GFX_TEXTURE*>(bytes.data());
  GFX_TEXTURE_OPTIONS o{};
  o.words[7] = 1;
  // Built by the real create call inside the byte vector, then turned into its stored form by the
  // lines below: no device state, no sampler owner and marked unbound.
  Gfx_CreateTexture(t, 21, 4, 4, 1, 1, 1, nullptr, 1, 0, &o, GLOBALLIGHTING_FLOOR_TEXTURE_NAME);
  std::memset(static_cast<void*>(&t->device), 0, sizeof(t->device));
  t->sampler.owner = nullptr;
  t->flags |= GFX_TEXTURE_UNBOUND;
  // The record must not claim to be empty, since its pixels travel in the package's second block.
  t->flags &= ~GFX_TEXTURE_NO_DATA;
  t->last_use = GFX_TEXTURE_UNBOUND_USE;
  t->data.offset = 1;
  return bytes;
}
std::vector<uint8_t> FloorPixels() {
  std::vector<uint8_t> p(4 * 4 * 4);
  for (uint32_t y = 0; y < 4; ++y)
    for (uint32_t x = 0; x < 4; ++x) {
      // Texel (3, 0) is 0x00300010 and texel (0, 3) is 0x00003010, so a sampled colour tells its
      // own column and row.
      const uint32_t c = (16u * x) << 16 | (16u * y) << 8 | 0x10u;
      std::memcpy(&p[(y * 4 + x) * 4], &c, 4);
    }
  return p;
}

class GlobalLighting : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Gfx_RegisterTextureResourceHandler();
    Presentation_RegisterGlobalLightingHandler();
    Presentation_UnloadGlobalLighting();
  }
  // The lighting is let go while the package holding its item and floor map is still loaded. A
  // refused package was never loaded, so its context is not unloaded.
  void TearDown() override {
    Presentation_UnloadGlobalLighting();
    if (loaded_) context_.Unload();
    test_support::ResetResourceRegistry();
  }
  // A package with the lighting item of those bytes and, when asked, the
  // floor map.
  void Load(const std::vector<float>& values, bool floor, int32_t expected = 1) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK data, pixels;
    data.data.resize(values.size() * 4);
    std::memcpy(data.data.data(), values.data(), data.data.size());
    PACKAGE_WRITER_ITEM item;
    item.name_hash = GLOBALLIGHTING_RESOURCE_NAME;
    item.type_hash = GLOBALLIGHTING_RESOURCE_TYPE;
    // The item's bytes open the first block and it has no part in the pixel block; the texture
    // below has an offset in both.
    item.offsets = {0, 0xFFFFFFFFu};
    d.items.push_back(item);
    if (floor) {
      // Rounds the texture record up to a 16-byte boundary: nine floats take 36 bytes, so it
      // starts at 48 and 12 bytes of padding follow the item.
      const uint32_t at = static_cast<uint32_t>((data.data.size() + 15) & ~size_t{15});
      data.data.resize(at, 0);
      const std::vector<uint8_t> record = StoredFloor();
      data.data.insert(data.data.end(), record.begin(), record.end());
      pixels.data = FloorPixels();
      PACKAGE_WRITER_ITEM texture;
      texture.name_hash = GLOBALLIGHTING_FLOOR_TEXTURE_NAME;
      texture.type_hash = GFX_TEXTURE_RESOURCE_TYPE;
      texture.offsets = {at, 0};
      d.items.push_back(texture);
    }
    pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
    if (pixels.data.empty()) pixels.data.resize(16, 0);
    d.blocks = {data, pixels};
    std::vector<uint8_t> bytes;
    // A failed ASSERT here leaves only Load; the calling test runs on.
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files_.Add("lighting.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context_, GLOBALLIGHTING_RESOURCE_CONTEXT, "lighting.iff", &heap_, &work_),
              expected);
    loaded_ = expected == 1;
    // Runs after a refused package too, which the short item's test relies on.
    Presentation_LoadGlobalLighting();
  }
  // An identity matrix with its translation in elements 12 to 14, so kAt + 12 also serves as the
  // position (0, 0, 0, 1).
  static constexpr float kAt[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  package_test::PACKAGE_FILES files_;
  package_test::TEST_HEAP heap_;
  std::vector<uint8_t> work_ = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context_;
  bool loaded_ = false;
};

TEST_F(GlobalLighting, WithoutLightingTheSetUpWritesTheDefaults) {
  Presentation_SetupPropMaterial(kAt, 0.5f);
  // The third component is the reciprocal of the second: 1 / 8 = 0.125.
  EXPECT_EQ(Register(140), (V{0.0f, 8.0f, 0.125f, 0.4f}));
  EXPECT_EQ(Register(23), (V{1.0f, 0.5f, 0.0f, 0.0f}));
  EXPECT_EQ(Register(22), (V{0.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(Register(29), (V{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(Register(28), (V{1.0f, 1.0f, 1.0f, 0.5f})) << "the arena light and the caller's value";
  EXPECT_EQ(Register(127), Register(28));
  EXPECT_EQ(Presentation_SampleFloorColour(kAt + 12), -1);
}

TEST_F(GlobalLighting, ALoadedItemGradesObjectsWithAMatrixOnly) {
  // In item order, values 0 to 2 go to register 23, 3 to 5 to register 22 and 6 to 8 to register
  // 140, where 1 / 4 = 0.25 is slipped in before the last.
  Load({2.0f, 0.25f, 0.5f, 0.1f, 0.2f, 0.3f, 1.0f, 4.0f, 0.6f}, false);
  ASSERT_EQ(Presentation_IsGlobalLightingLoaded(), 1);
  Presentation_SetupPropMaterial(kAt, 0.0f);
  EXPECT_EQ(Register(23), (V{2.0f, 0.25f, 0.5f, 0.0f}));
  EXPECT_EQ(Register(22), (V{0.1f, 0.2f, 0.3f, 0.0f}));
  EXPECT_EQ(Register(140), (V{1.0f, 4.0f, 0.25f, 0.6f}));
  // A null matrix: the default grading, hue and floor even when loaded;
  // the style follows the values.
  Presentation_SetupPropMaterial(nullptr, 0.0f);
  EXPECT_EQ(Register(23), (V{1.0f, 0.5f, 0.0f, 0.0f}));
  EXPECT_EQ(Register(22), (V{0.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(Register(29), (V{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(Register(140), (V{1.0f, 4.0f, 0.25f, 0.6f}));
  Presentation_UnloadGlobalLighting();
  EXPECT_EQ(Presentation_IsGlobalLightingLoaded(), 0);
  // The item's contrast of 2 must not outlive the unload.
  EXPECT_EQ(Presentation_GetGlobalLightingValue(GLOBALLIGHTING_CONTRAST), 1.0f);
}

TEST_F(GlobalLighting, AShortItemIsRefusedAndTheDefaultsStay) {
  Load({2.0f, 0.25f, 0.5f, 0.1f, 0.2f, 0.3f, 1.0f, 4.0f}, false, 0);  // 32 bytes: the package is refused
  EXPECT_EQ(Presentation_IsGlobalLightingLoaded(), 1) << "a load without the item still counts";
  for (int32_t v = 0; v < GLOBALLIGHTING_VALUES; ++v)
    EXPECT_EQ(Presentation_GetGlobalLightingValue(v), GLOBALLIGHTING_FIELDS[v].default_value) << v;
  // The matrix only stands in as 64 readable bytes; the size decides here, 32 being less than the
  // nine floats' 36.
  EXPECT_EQ(Presentation_IsGlobalLightingItemValid(kAt, 32), 0);
  EXPECT_EQ(Presentation_IsGlobalLightingItemValid(kAt, 48), 1) << "36 bytes and the padding to the next item";
  EXPECT_EQ(Presentation_IsGlobalLightingItemValid(nullptr, 36), 0);
}

TEST_F(GlobalLighting, TheFloorMapGivesTheTexelUnderAnObjectAndItsEdgeOffTheCourt) {
  Load({1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 8.0f, 0.4f}, true);
  ASSERT_NE(Presentation_GetFloorColourTexture(), nullptr);
  struct CASE {
    float x, z;
    uint32_t column, row;
  };
  // The map's centre falls on texel (2, 2). The inner texels reach at least 12 units out and end
  // before 12.3: x = 12 still reads column 2, while x = -12.3 reads column 0 and z = 12.3 row 3.
  // Positions far outside clamp to the edge texel.
  for (const CASE& c : {CASE{0.0f, 0.0f, 2, 2}, CASE{-12.3f, 12.3f, 0, 3}, CASE{1e5f, -1e5f, 3, 0},
                        CASE{-1e5f, 1e5f, 0, 3}, CASE{12.0f, -12.0f, 2, 1}}) {
    const float p[4] = {c.x, 0.0f, c.z, 1.0f};
    // The top byte is masked off, so only the three colour channels are compared.
    EXPECT_EQ(static_cast<uint32_t>(Presentation_SampleFloorColour(p)) & 0xFFFFFFu,
              (16u * c.column) << 16 | (16u * c.row) << 8 | 0x10u)
        << c.x << " " << c.z;
  }
  float at[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1e5f, 0, -1e5f, 1};
  Presentation_SetupPropMaterial(at, 0.0f);
  // The far corner reads column 3, row 0, which is 0x300010: red 48, green 0, blue 16. The
  // comparison is exact, so the expected value multiplies by 1 / 255; dividing by 255 could differ
  // in the last bit.
  EXPECT_EQ(Register(29), (V{48.0f * (1.0f / 255.0f), 0.0f, 16.0f * (1.0f / 255.0f), 1.0f}));
}

TEST(VenueEffects, VenueSevenTwentyNineHoldsBothValuesAt680) {
  STADIUMDATA venue{};
  // The venue set below is a local object, so the earlier pointer has to be put back before the
  // test returns. The checks are EXPECTs, which let a failing run still reach that line.
  STADIUMDATA* saved = GameMode_GetVenue();
  for (const auto& [code, expected] : {std::pair{729u, 680.0f}, std::pair{728u, 700.0f}}) {
    venue.word48 = code;
    GameMode_SetVenue(&venue);
    // Both values start at 700, above the limit: venue 729 brings elements 1 and 5 down to 680,
    // and its neighbour 728 leaves them alone.
    float record[6] = {0.0f, 700.0f, 0.0f, 0.0f, 0.0f, 700.0f};
    Presentation_ClampEffectBaseForVenue(record);
    Presentation_ClampEffectPeakForVenue(record);
    EXPECT_EQ(record[1], expected) << code;
    EXPECT_EQ(record[5], expected) << code;
  }
  GameMode_SetVenue(saved);
}

}  // namespace global_lighting_test
