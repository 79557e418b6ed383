/*
 * Checks the texture module on plain memory: sizes and level counts, kinds and flags, texel
 * addresses, copies and fills, change notifications, references, the device size limit, and the
 * binding and unloading of package records. The TEXTURE fixture installs callbacks that count
 * notifications in two shared counters, and it clears the counters, the callbacks and the size
 * limit around each test. The package tests use ITEM, which creates a bound texture in one buffer
 * and unloads it to get a stored record. Binding then turns the record's references back into
 * addresses, mostly through ITEM::Resolve.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "render/device/texture_limits.h"
#include "render/resource/format_convert.h"
#include "render/resource/texture.h"

namespace texture_test {

// Bytes per texel, in this order: 4, 3, 1, 2 and 16.
constexpr uint32_t kArgb = 21, kRgb = 20, kL8 = 50, kA8L8 = 51, kRgba32F = 116;

// What the texture module heard.
int refreshes = 0, changes = 0;
// The callbacks are plain function pointers without a context, so the counters live at namespace
// scope. The last entry stays null, which leaves the display setting at the default that the final
// test relies on.
const GFX_TEXTURE_MODULE_SERVICES kCounting = {
    [](GFX_TEXTURE*) { ++changes; }, [](GFX_TEXTURE*) { ++refreshes; }, nullptr, nullptr, nullptr};

class TEXTURE : public ::testing::Test {
 protected:
  void SetUp() override {
    refreshes = changes = 0;
    Gfx_SetTextureModuleServices(&kCounting);
  }
  // Callbacks and size limit are module-wide. Without this reset, the limit of 4 set by the cube
  // test would shrink textures in later tests.
  void TearDown() override {
    Gfx_SetTextureModuleServices(nullptr);
    Gfx_SetMaxTextureSize(0);
  }
};

uint32_t Size(uint32_t format, uint32_t w, uint32_t h, uint32_t d, uint32_t faces, uint32_t levels) {
  uint32_t size = 0, alignment = 0;
  EXPECT_EQ(Gfx_ComputeTextureSize(format, w, h, d, faces, levels, &size, &alignment, 0, nullptr), 1);
  // Checked on each call, so 16 holds for the block-compressed and the 3-byte format too.
  EXPECT_EQ(alignment, 16u);
  return size;
}

TEST_F(TEXTURE, SizesAndLevelCounts) {
  // The nine levels from 256 x 256 down to 1 x 1 hold 87381 texels, times 4 bytes. Six faces take
  // exactly six times that, with no padding between them.
  EXPECT_EQ(Size(kArgb, 256, 256, 1, 1, 9), 349524u);
  EXPECT_EQ(Size(kArgb, 256, 256, 1, 6, 9), 6 * 349524u);
  // Depth halves along with width and height: 8, 4, 2, 1.
  EXPECT_EQ(Size(kArgb, 64, 64, 8, 1, 4), 64u * 64 * 8 * 4 + 32 * 32 * 4 * 4 + 16 * 16 * 2 * 4 + 8 * 8 * 1 * 4);
  EXPECT_EQ(Size(Gfx_FourCC("DXT1"), 2, 2, 1, 1, 1), 8u) << "a 2 x 2 level still takes one block";
  EXPECT_EQ(Size(kRgb, 1, 1, 1, 1, 1), 3u);

  struct CASE {
    uint32_t w, h, asked, stored;
  };
  // The count asked for is capped by the size, but not at the length of the full chain: 1 x 1
  // keeps 2 of 4 and 3 x 3 keeps 3 of 5, while 256 x 256 stops at 9. A count below the cap is
  // stored as asked, 0 included.
  const CASE cases[] = {{256, 256, 12, 9}, {1, 1, 4, 2}, {3, 3, 5, 3}, {3, 3, 2, 2}, {256, 4, 0, 0}};
  for (const CASE& c : cases) {
    GFX_TEXTURE t;
    Gfx_CreateTexture(&t, kArgb, c.w, c.h, 1, 1, c.asked, nullptr, 1, 0, nullptr, 0);
    EXPECT_EQ(Gfx_GetTextureLevelCount(&t), c.stored) << c.w << "x" << c.h << " asked " << c.asked;
  }
}

TEST_F(TEXTURE, KindsFromUsageAndRenderTargets) {
  std::vector<uint8_t> memory(64);
  uint8_t* pixels = memory.data();
  struct CASE {
    uint32_t format, usage, faces, depth;
    uint32_t kind;
    bool keeps_data;
  };
  // With usage 0 the shape decides the kind: 2 plain, 3 for six faces, 4 for depth. Usage 1 makes
  // a surface, kind 6 for colour and 7 for the depth formats. Of those, 80 and 71 drop the pixel
  // pointer they are given, while 70 and 82 keep it.
  const CASE cases[] = {
      {kArgb, 0, 1, 1, 2, true}, {kArgb, 0, 6, 1, 3, true}, {kArgb, 0, 1, 4, 4, true},
      {kArgb, 3, 1, 1, 0, true}, {kArgb, 1, 1, 1, 6, true}, {80, 1, 1, 1, 7, false},
      {70, 1, 1, 1, 7, true},    {82, 1, 1, 1, 7, true},    {71, 1, 1, 1, 7, false},
  };
  for (const CASE& c : cases) {
    GFX_TEXTURE t;
    Gfx_CreateTexture(&t, c.format, 4, 4, c.depth, c.faces, 1, pixels, 1, c.usage, nullptr, 0x1234);
    EXPECT_EQ(Gfx_GetTextureKind(&t), c.kind) << c.format << " usage " << c.usage;
    EXPECT_EQ(t.data.get() == pixels, c.keeps_data) << c.format << " usage " << c.usage;
    EXPECT_EQ(t.format, c.format);
    EXPECT_EQ(t.layout.code, c.format);
    EXPECT_EQ(t.name_hash, 0x1234u);
    EXPECT_EQ(t.sampler.values[0], 15u);
    EXPECT_EQ(t.sampler.values[13], 256u);
    EXPECT_EQ(t.device.type, 1);
    // Creation only fills in the device record; no GPU object exists yet.
    EXPECT_EQ(t.device.state, GFX_GPU_NOT_CREATED);
  }
  // Render targets: depth formats are depth surfaces, a one-level target with
  // option word 4 a colour surface; others textures of usage 2.
  GFX_TEXTURE d16, d70, colour, target;
  Gfx_CreateRenderTarget(&d16, 80, 8, 8, 1, 1, 1, nullptr, pixels, 0);
  Gfx_CreateRenderTarget(&d70, 70, 8, 8, 1, 1, 1, nullptr, pixels, 0);
  GFX_TEXTURE_OPTIONS options{};
  options.words[4] = 1;
  options.words[7] = 1;
  Gfx_CreateRenderTarget(&colour, kArgb, 8, 8, 1, 1, 1, &options, nullptr, 0);
  // Six faces and two levels rule out a surface, so this becomes a cube texture marked dynamic.
  Gfx_CreateRenderTarget(&target, kArgb, 8, 8, 1, 6, 2, nullptr, nullptr, 0);
  EXPECT_EQ(Gfx_GetTextureKind(&d16), 7u);
  EXPECT_EQ(d16.data.get(), nullptr);
  EXPECT_EQ(d70.data.get(), pixels) << "format 70 keeps its data";
  EXPECT_EQ(Gfx_GetTextureKind(&colour), 6u);
  EXPECT_EQ(Gfx_GetTextureKind(&target), 3u);
  EXPECT_TRUE(target.flags & GFX_TEXTURE_DYNAMIC);
  EXPECT_FALSE(target.flags & GFX_TEXTURE_KEEP_LEVELS) << "default options allow level dropping";
  // Surfaces have no pixel bytes.
  for (GFX_TEXTURE* s : {&d16, &d70, &colour}) {
    // This holds for d70 as well, although it keeps its pointer: the kind decides, not the data.
    EXPECT_EQ(Gfx_GetTextureByteSize(s), 0u);
    EXPECT_EQ(Gfx_GetTexelAddress(s, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr), nullptr);
  }
}

TEST_F(TEXTURE, OptionsSetTheirFlags) {
  GFX_TEXTURE_OPTIONS o{};
  o.words[3] = 20;  // level hint: 15 when word 4 is 0
  o.words[5] = 0xAB;
  o.words[6] = 1;
  // Word 7 works the other way round: 0 sets GFX_TEXTURE_KEEP_LEVELS, and a nonzero value lets
  // levels be dropped.
  o.words[7] = 0;
  o.words[8] = 3;
  o.words[9] = 1;
  o.words[10] = 1;
  GFX_TEXTURE t;
  Gfx_CreateTexture(&t, kArgb, 8, 8, 1, 1, 1, nullptr, 2, 0, &o, 0);
  EXPECT_EQ((t.flags & GFX_TEXTURE_VALUE_MASK) >> GFX_TEXTURE_VALUE_SHIFT, 15u);
  EXPECT_EQ(t.option, 0xAB);
  // Usage is 0 here, so the dynamic mark comes from option word 6 and not from the usage.
  EXPECT_TRUE(t.flags & GFX_TEXTURE_DYNAMIC);
  EXPECT_TRUE(t.flags & GFX_TEXTURE_KEEP_LEVELS);
  EXPECT_EQ((t.flags & GFX_TEXTURE_DROP_MASK) >> GFX_TEXTURE_DROP_SHIFT, 3u);
  EXPECT_TRUE(t.flags & GFX_TEXTURE_SELF_RELATIVE);
  EXPECT_TRUE(t.flags & GFX_TEXTURE_OPTION_BIT);
  EXPECT_EQ(Gfx_GetTexturePool(&t), 2u);
  // Set because the pixel pointer passed in is null.
  EXPECT_TRUE(t.flags & GFX_TEXTURE_NO_DATA);
  // A nonzero word 4 takes the place of the hint in word 3, so the stored value becomes 9.
  o.words[4] = 9;
  Gfx_CreateTexture(&t, kArgb, 8, 8, 1, 1, 1, nullptr, 2, 0, &o, 0);
  EXPECT_EQ((t.flags & GFX_TEXTURE_VALUE_MASK) >> GFX_TEXTURE_VALUE_SHIFT, 9u);
}

TEST_F(TEXTURE, TexelAddressesRectsAndFills) {
  std::vector<uint8_t> memory(16384, 0xEE);
  GFX_TEXTURE t;
  // A face takes 64 + 16 = 80 bytes, so the address is 80 for face 0, 64 for level 0 of face 1, 8
  // for row 0 and 6 for three texels, 158 in all. The bit starts as 9 to show that it is written.
  Gfx_CreateTexture(&t, kA8L8, 8, 4, 1, 6, 2, memory.data(), 1, 0, nullptr, 0);
  // Face 1, level 1 (4 x 2), column 3, row 1.
  uint32_t bit = 9, row = 0, slice = 0;
  uint8_t* at = Gfx_GetTexelAddress(&t, 1, 1, 3, 1, 0, &bit, &row, &slice);
  EXPECT_EQ(at, memory.data() + (64 + 16) + 64 + 1 * 8 + 3 * 2);
  EXPECT_EQ(bit, 0u);
  EXPECT_EQ(row, 8u);
  EXPECT_EQ(slice, 16u);
  GFX_TEXTURE idx4;
  Gfx_CreateTexture(&idx4, Gfx_FourCC("IDX4"), 8, 2, 1, 1, 1, memory.data(), 1, 0, nullptr, 0);
  // Rows are 4 bytes long. Column 3 begins at bit 12, which is byte 1, bit 4. The slice pointer
  // may be null.
  EXPECT_EQ(Gfx_GetTexelAddress(&idx4, 0, 0, 3, 1, 0, &bit, &row, nullptr), memory.data() + 4 + 1);
  EXPECT_EQ(bit, 4u);

  // A rectangle written then read back; one outside the level is refused.
  const uint8_t in[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  // In order: face, level, column, row, slice, width, height, depth.
  const GFX_TEXTURE_RECT rect{1, 1, 1, 0, 0, 2, 2, 1};
  EXPECT_EQ(Gfx_WriteTextureRectAndNotify(&t, rect, in, 0, 4, 8), 1);
  EXPECT_EQ(changes, 1);
  uint8_t out[2][4] = {};
  EXPECT_EQ(Gfx_ReadTextureRect(&t, rect, out, 0, 4, 8), 1);
  EXPECT_EQ(std::memcmp(in, out, sizeof(in)), 0);
  // Face 1, level 1 starts at 80 + 64 = 144. Column 1 is 2 bytes in, and the second row follows 8
  // bytes later, although the source rows are 4 bytes apart.
  EXPECT_EQ(memory[144 + 2], 1);
  EXPECT_EQ(memory[144 + 8 + 2], 5);
  // Columns 3 and 4 are asked for, but the level is 4 wide and ends at column 3. The next call
  // names face 6, where the last is 5.
  EXPECT_EQ(Gfx_ReadTextureRect(&t, GFX_TEXTURE_RECT{1, 1, 3, 0, 0, 2, 1, 1}, out, 0, 4, 8), 0);
  EXPECT_EQ(Gfx_ReadTextureRect(&t, GFX_TEXTURE_RECT{6, 0, 0, 0, 0, 1, 1, 1}, out, 0, 4, 8), 0);

  // Fills by bits per block over every face and level.
  struct CASE {
    uint32_t format;
    uint8_t value[16];
    uint8_t first[4];
  };
  // Below 8 bits only the low bits of the value count, repeated through the byte: bit 1 of LUM1
  // gives 0xFF, and the nibble A of 0x3A gives 0xAA.
  const CASE cases[] = {
      {Gfx_FourCC("LUM1"), {0x03}, {0xFF, 0xFF, 0xFF, 0xFF}},
      {Gfx_FourCC("IDX4"), {0x3A}, {0xAA, 0xAA, 0xAA, 0xAA}},
      {kL8, {0x5C}, {0x5C, 0x5C, 0x5C, 0x5C}},
      {kA8L8, {0x12, 0x34}, {0x12, 0x34, 0x12, 0x34}},
      {kArgb, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {kRgba32F, {9, 8, 7, 6}, {9, 8, 7, 6}},
      {kRgb, {7, 7, 7}, {0xEE, 0xEE, 0xEE, 0xEE}},  // 24 bits: not filled
  };
  for (const CASE& c : cases) {
    std::fill(memory.begin(), memory.end(), 0xEE);
    GFX_TEXTURE f;
    Gfx_CreateTexture(&f, c.format, 8, 8, 1, 6, 4, memory.data(), 1, 0, nullptr, 0);
    Gfx_FillTexture(&f, c.value);
    const uint32_t size = Gfx_GetTextureByteSize(&f);
    EXPECT_EQ(std::memcmp(memory.data(), c.first, 4), 0) << c.format;
    // The last byte of the smallest level of the last face must equal the one a whole block
    // earlier, for example size - 1 and size - 5 with 4-byte texels. Formats under 8 bits compare
    // neighbouring bytes.
    EXPECT_EQ(memory[size - 1], c.format == kRgb ? 0xEE : memory[size - 1 - (Gfx_GetBitsPerBlock(&f) >= 8 ? Gfx_GetBitsPerBlock(&f) / 8 : 1)]) << c.format;
    EXPECT_EQ(memory[size], 0xEE) << "nothing past the texture, " << c.format;
  }
}

TEST_F(TEXTURE, SamplerValuesAndColourTransformNotifyOnlyOnAChange) {
  GFX_TEXTURE t;
  Gfx_CreateTexture(&t, kArgb, 4, 4, 1, 1, 1, nullptr, 1, 0, nullptr, 0);
  Gfx_SetTextureBorderColor(&t, 0xFF00FF00u);
  Gfx_SetTextureBorderColor(&t, 0xFF00FF00u);
  EXPECT_EQ(refreshes, 1) << "the same border colour twice notifies once";
  EXPECT_EQ(Gfx_GetTextureBorderColor(&t), 0xFF00FF00u);
  // Coordinate 2 is the last valid one, and its mode lands in sampler value 3. This is the second
  // notification; the refused coordinate 3 adds none.
  EXPECT_EQ(Gfx_SetTextureAddressMode(&t, 2, 1), 1);
  EXPECT_EQ(Gfx_SetTextureAddressMode(&t, 3, 1), 0);
  EXPECT_EQ(Gfx_GetSamplerValue(&t, 3), 1u);
  Gfx_SetSamplerValue(&t, 5, 1, 0);
  EXPECT_EQ(refreshes, 2) << "the value stored without notifying";
  EXPECT_EQ(Gfx_GetSamplerValue(&t, 5), 1u);

  // The third component of same differs from scale by 1e-8, which is below the tolerance and
  // counts as no change.
  const float scale[4] = {2, 1, 0, 1}, same[4] = {2, 1, 1e-8f, 1}, one[4] = {1, 1, 1, 1};
  Gfx_SetColourScale(&t, scale);
  EXPECT_EQ(refreshes, 3);
  // The encode multiplier is the reciprocal of the scale, 1 / 2. A zero scale has no reciprocal,
  // so 1 stands in and the result stays finite.
  EXPECT_EQ(t.layout.encode_multiplier[0], 0.5f);
  EXPECT_EQ(t.layout.encode_multiplier[2], 1.0f) << "a zero scale's reciprocal is 1";
  EXPECT_TRUE(t.layout.flags & GFX_FORMAT_TRANSFORM);
  Gfx_SetColourScale(&t, same);
  EXPECT_EQ(refreshes, 3) << "within 1.1920929e-7";
  // All ones is the identity, so the transform flag is cleared again. That is still a change and
  // the fourth notification; the bias makes the fifth.
  Gfx_SetColourScale(&t, one);
  const float bias[4] = {0, 0, 0.25f, 0};
  EXPECT_FALSE(t.layout.flags & GFX_FORMAT_TRANSFORM);
  Gfx_SetColourBias(&t, bias);
  EXPECT_TRUE(t.layout.flags & GFX_FORMAT_TRANSFORM);
  EXPECT_EQ(refreshes, 5);
}

TEST_F(TEXTURE, ReferencesResolveToAnotherTexturesPixels) {
  std::vector<uint8_t> memory(64);
  GFX_TEXTURE set[3];
  Gfx_CreateTexture(&set[0], kArgb, 2, 2, 1, 1, 1, nullptr, 1, 0, nullptr, 0x77);
  set[0].flags |= GFX_TEXTURE_REFERENCE;  // a reference to 0x77 itself: skipped
  // While the reference flag is set, the data field holds the name hash of the texture meant, not
  // an offset or an address.
  set[0].data.offset = 0x77;
  Gfx_CreateTexture(&set[1], kArgb, 2, 2, 1, 1, 1, memory.data(), 1, 0, nullptr, 0x77);
  Gfx_CreateTexture(&set[2], kArgb, 2, 2, 1, 1, 1, nullptr, 1, 0, nullptr, 0x88);
  set[2].flags |= GFX_TEXTURE_REFERENCE | GFX_TEXTURE_NO_DATA;
  set[2].data.offset = 0x77;
  EXPECT_EQ(Gfx_GetTextureData(&set[2]), nullptr);
  // The search goes by name hash and must pass over set[0], which has the right name but is itself
  // a reference. It takes the pixels of set[1] and notifies once.
  Gfx_ResolveTextureReference(&set[2], 3, set);
  EXPECT_EQ(Gfx_GetTextureData(&set[2]), memory.data());
  EXPECT_FALSE(set[2].flags & (GFX_TEXTURE_REFERENCE | GFX_TEXTURE_NO_DATA));
  EXPECT_EQ(changes, 1);
  // An unknown name leaves the data null.
  set[0].data.offset = 0x99;
  Gfx_ResolveTextureReference(&set[0], 3, set);
  EXPECT_EQ(Gfx_GetTextureData(&set[0]), nullptr);

  // A set of textures over one block: each starts 16-aligned after the last.
  GFX_TEXTURE three[3];
  std::vector<uint8_t> block(256);
  // Each texture needs 3 * 3 * 3 = 27 bytes, rounded up to 32, so the second and third start at 32
  // and 64.
  Gfx_CreateTextureSet(block.data(), three, 3, kRgb, 3, 3, 1, 1, 1, 1, 0, nullptr, 0);
  EXPECT_EQ(three[1].data.get(), three[0].data.get() + 32);
  EXPECT_EQ(three[2].data.get(), three[0].data.get() + 64);
}

TEST_F(TEXTURE, ACubeLimitedToTheDeviceKeepsItsFacesWithoutGaps) {
  std::vector<uint8_t> memory(6 * (256 + 64 + 16 + 4) + 64);
  GFX_TEXTURE t;
  Gfx_CreateTexture(&t, kArgb, 8, 8, 1, 6, 4, memory.data(), 1, 0, nullptr, 0);
  for (uint32_t f = 0; f < 6; ++f)
    for (uint32_t l = 0; l < 4; ++l) {
      const uint32_t at = Gfx_GetLevelDataOffset(&t, f, l);
      // Level 4 is one past the last. Its offset is accepted and gives the end of the face, so the
      // difference is the size of each level, the last included.
      const uint32_t bytes = Gfx_GetLevelDataOffset(&t, f, l + 1) - at;
      // Each level gets its own value, face * 16 + level, so bytes moved to a wrong place can be
      // recognised.
      std::memset(memory.data() + at, static_cast<int>(f * 16 + l), bytes);
    }
  // The module data is shared by the process, so the running mark is saved here and put back
  // before any check below can end the test.
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const int32_t running = m->pipeline_running;
  m->pipeline_running = 1;  // the graphics module started
  Gfx_SetMaxTextureSize(4);
  Gfx_ApplyTextureLevelLimit(&t);
  m->pipeline_running = running;
  EXPECT_EQ(t.width, 4);
  EXPECT_EQ(Gfx_GetTextureLevelCount(&t), 3u);
  // Face 0 needs no move: its data pointer just skips the 256 bytes of the dropped level.
  EXPECT_EQ(t.data.get(), memory.data() + 256);
  for (uint32_t f = 0; f < 6; ++f)
    for (uint32_t l = 0; l < 3; ++l) {
      // The kept levels take 84 bytes a face, so face 1 now starts at 256 + 84 = 340. Its 4 x 4
      // level was at 340 + 256 = 596 and had to be moved down. Old level l + 1 must be found as
      // level l.
      const uint8_t* level = Gfx_GetLevelData(&t, f, l);
      const uint32_t bytes = Gfx_GetLevelDataOffset(&t, f, l + 1) - Gfx_GetLevelDataOffset(&t, f, l);
      for (uint32_t i = 0; i < bytes; ++i) ASSERT_EQ(level[i], f * 16 + l + 1) << f << " " << l << " " << i;
    }
  // Kept levels: no dropping at all.
  GFX_TEXTURE_OPTIONS keep{};
  // Options of all zeros set the keep mark through word 7, so the width stays 8 although the limit
  // of 4 still applies.
  Gfx_CreateTexture(&t, kArgb, 8, 8, 1, 1, 4, memory.data(), 1, 0, &keep, 0);
  m->pipeline_running = 1;
  Gfx_ApplyTextureLevelLimit(&t);
  m->pipeline_running = running;
  EXPECT_EQ(t.width, 8);
}

// A stored item: the record, then its palette and pixels, references as
// offsets from the block base plus 1 (or from the field, self-relative).
struct ITEM {
  // The 2048 bytes hold the record at 0, the palette at 256 and the pixels at 1280. Both base and
  // texture point into the vector, so it must not be resized, and a copied ITEM would still point
  // into the first one.
  explicit ITEM(uint32_t format, uint32_t w, uint32_t h, uint32_t levels, bool self_relative) : bytes(2048) {
    base = bytes.data();
    texture = reinterpret_cast<GFX_TEXTURE*>(base);
    GFX_TEXTURE_OPTIONS o{};
    o.words[7] = 1;
    o.words[9] = self_relative;
    uint8_t* pixels = base + 1280;
    Gfx_CreateTexture(texture, format, w, h, 1, 1, levels, pixels, 6, 0, &o, 0xC0FFEE);
    texture->palette = base + 256;
    for (uint32_t i = 0; i < Gfx_GetTextureByteSize(texture); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
    // Unloading turns the two addresses into references and marks the record unbound, so the
    // stored form comes from the module's own code.
    Gfx_UnloadTexture(texture, base);
    // Stored pools are 0-3 once bound; keep the stored 6 to check it.
    stored.assign(base, base + sizeof(GFX_TEXTURE));
  }
  // Answers for offsets counted from the block base. Without a set count it reports what is left
  // of the buffer, 2048 - 1280 = 768 bytes at the pixels. An offset outside the buffer gives null.
  static void* Resolve(uint32_t offset, void* context, uint32_t* n) {
    ITEM* item = static_cast<ITEM*>(context);
    if (offset >= item->bytes.size()) return nullptr;
    if (n) *n = item->reported ? item->reported : static_cast<uint32_t>(item->bytes.size() - offset);
    return item->base + offset;
  }
  std::vector<uint8_t> bytes;
  uint8_t* base;
  GFX_TEXTURE* texture;
  std::vector<uint8_t> stored;
  // When not 0, Resolve reports this count in place of the real one, to imitate a block that ends
  // early.
  uint32_t reported = 0;
};

TEST_F(TEXTURE, PackageRecordsBindAndUnloadBackToTheirStoredBytes) {
  for (bool self : {false, true}) {
    ITEM item(GFX_TEXTURE_FORMAT_INDEX8, 8, 8, 4, self);
    GFX_TEXTURE* t = item.texture;
    EXPECT_TRUE(t->flags & GFX_TEXTURE_UNBOUND);
    EXPECT_EQ(t->last_use, GFX_TEXTURE_UNBOUND_USE);
    EXPECT_EQ(t->device.state, 0) << "the stored form keeps no device record";
    ASSERT_EQ(Gfx_BindTextureResource(t, 2048, ITEM::Resolve, &item), 1) << self;
    EXPECT_EQ(t->data.get(), item.base + 1280);
    EXPECT_EQ(t->palette.get(), item.base + 256);
    EXPECT_FALSE(t->flags & GFX_TEXTURE_UNBOUND);
    EXPECT_TRUE(t->flags & GFX_TEXTURE_PACKAGE_INDEX8);
    EXPECT_EQ(Gfx_GetTexturePool(t), 2u) << "stored pool 6 binds as 2";
    EXPECT_EQ(t->last_use, 0u);
    EXPECT_EQ(t->sampler.owner.get(), t);
    EXPECT_EQ(t->device.type, 1);
    // Pixel i was written as i * 7, so pixel 5 is 35.
    EXPECT_EQ(Gfx_GetTextureData(t)[5], 35);
    Gfx_UnloadTexture(t, item.base);
    std::vector<uint8_t> again(item.base, item.base + sizeof(GFX_TEXTURE));
    // Only what binding decides itself differs: the pool and the INDEX8 mark.
    GFX_TEXTURE* was = reinterpret_cast<GFX_TEXTURE*>(item.stored.data());
    was->flags = (was->flags & ~GFX_TEXTURE_POOL_MASK) | 2u << GFX_TEXTURE_POOL_SHIFT | GFX_TEXTURE_PACKAGE_INDEX8;
    EXPECT_EQ(again, item.stored) << self;
  }
}

TEST_F(TEXTURE, ARecordThatDoesNotFitItsItemIsRefusedBindingNothing) {
  struct CASE {
    const char* what;
    // A plain function pointer that edits the stored record, or the count Resolve reports, before
    // the bind.
    void (*spoil)(ITEM&);
    bool self;
  };
  // Reporting 30 bytes is refused because even the top level needs 64. The self-relative cases are
  // checked against the item length of 2048 and the record itself. For the huge size, 65535 *
  // 65535 is just under 2 to the 32nd, and the second level takes the sum past it.
  const CASE cases[] = {
      {"no width", [](ITEM& i) { i.texture->width = 0; }, false},
      {"unknown format", [](ITEM& i) { i.texture->format = i.texture->layout.code = 0x12345; }, false},
      {"format and layout disagree", [](ITEM& i) { i.texture->layout.code = kArgb; }, false},
      {"too many levels", [](ITEM& i) { i.texture->flags |= GFX_TEXTURE_LEVELS_MASK; }, false},
      {"kind 5", [](ITEM& i) { i.texture->flags = (i.texture->flags & ~0xFu) | 5; }, false},
      {"depth on a plain texture", [](ITEM& i) { i.texture->depth = 4; }, false},
      {"pixels past the resolved bytes", [](ITEM& i) { i.reported = 30; }, false},
      {"data offset the resolver cannot place", [](ITEM& i) { i.texture->data.offset = 5000; }, false},
      {"self-relative pixels past the item", [](ITEM& i) { i.texture->data.offset = 2000; }, true},
      {"self-relative pixels inside the record", [](ITEM& i) { i.texture->data.offset = 1; }, true},
      {"palette past the item", [](ITEM& i) { i.texture->palette.offset = 3000; }, true},
      {"a huge size", [](ITEM& i) { i.texture->width = i.texture->height = 0xFFFF; }, false},
  };
  for (const CASE& c : cases) {
    ITEM item(kL8, 8, 8, 4, c.self);
    c.spoil(item);
    // The whole buffer is copied after the spoiling, so a refused bind that had already written
    // one field would show up.
    const std::vector<uint8_t> before(item.base, item.base + item.bytes.size());
    EXPECT_EQ(Gfx_BindTextureResource(item.texture, 2048, ITEM::Resolve, &item), 0) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(item.base, item.base + item.bytes.size()), before) << c.what;
  }
  ITEM short_item(kL8, 8, 8, 1, false);
  // The length of 200 has to stay below sizeof(GFX_TEXTURE) for this check to mean anything.
  EXPECT_EQ(Gfx_BindTextureResource(short_item.texture, 200, ITEM::Resolve, &short_item), 0) << "item shorter than a record";
}

TEST_F(TEXTURE, AReportedByteCountTrimsTheLevelsAndAStoredRecordOwnsNoMemory) {
  ITEM item(kL8, 8, 8, 4, false);
  // Two levels would need 64 + 16 = 80 bytes, so one is kept. Levels go from the small end, and
  // the width stays 8, unlike with the device limit, which drops the top.
  item.reported = 64;  // the top level's bytes only
  item.texture->flags |= GFX_TEXTURE_OWNS_DATA;  // unloading would free the package's bytes
  ASSERT_EQ(Gfx_BindTextureResource(item.texture, 2048, ITEM::Resolve, &item), 1);
  EXPECT_EQ(Gfx_GetTextureLevelCount(item.texture), 1u);
  EXPECT_EQ(item.texture->width, 8);
  EXPECT_FALSE(item.texture->flags & GFX_TEXTURE_OWNS_DATA);
  Gfx_UnloadTexture(item.texture, item.base);
}

TEST_F(TEXTURE, UnsupportedOnlyWithNoConverterAndTheDisplaySetting) {
  GFX_TEXTURE plain, none;
  Gfx_CreateTexture(&plain, kArgb, 4, 4, 1, 1, 1, nullptr, 1, 0, nullptr, 0);
  Gfx_CreateTexture(&none, kArgb, 4, 4, 1, 1, 1, nullptr, 1, 0, nullptr, 0);
  none.flags |= GFX_TEXTURE_NO_CONVERTER;
  EXPECT_EQ(Gfx_IsTextureUnsupported(&plain), 0);
  EXPECT_EQ(Gfx_IsTextureUnsupported(nullptr), 0);
  EXPECT_EQ(Gfx_IsTextureUnsupported(&none), 1) << "display word 16 defaults to 1";
  // The last entry supplies the display setting, here 0. The table is static so that it stays
  // valid until TearDown replaces it.
  static const GFX_TEXTURE_MODULE_SERVICES off = {nullptr, nullptr, nullptr, nullptr, [] { return 0u; }};
  Gfx_SetTextureModuleServices(&off);
  EXPECT_EQ(Gfx_IsTextureUnsupported(&none), 0);
}

}  // namespace texture_test
