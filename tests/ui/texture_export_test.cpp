// Mip chains, alpha compositing, DXT1 blocks and JPEG images of textures
// over test memory, and the export request on the global request thread.
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/thread/async_thread.h"
#include "render/device/headless_device.h"
#include "render/resource/pixel_convert.h"
#include "ui/scene/texture_export.h"

namespace texture_export_test {

constexpr uint32_t kArgb = 21;

// A texture with its own zeroed memory, attached after creation because the byte size depends on
// the finished level layout. The vector must keep its size while the texture is in use.
struct TEXTURE {
  TEXTURE(uint32_t format, uint32_t width, uint32_t height, uint32_t levels) {
    EXPECT_EQ(Gfx_CreateTexture(&texture, format, width, height, 1, 1, levels, nullptr, 1, 0, nullptr, 0), 1);
    memory.assign(Gfx_GetTextureByteSize(&texture), 0);
    Gfx_AttachTextureMemory(&texture, memory.data());
  }
  // Views a level as 32-bit pixels, which suits kArgb only; the A8L8 test goes through the raw
  // bytes and the float reader instead.
  uint32_t* Level(uint32_t level) {
    return reinterpret_cast<uint32_t*>(memory.data() + Gfx_GetTextureLevelOffset(&texture, level));
  }
  GFX_TEXTURE texture;
  std::vector<uint8_t> memory;
};

TEST(TextureMips, ChannelsStepHalfwayRoundingUpAndOneByOneLevelsRepeat) {
  // 10 beside 11 gives 11 (10 + t(1)); 11 beside 10 gives 11 (11 + t(-1)).
  TEXTURE t(kArgb, 2, 2, 2);
  uint32_t* top = t.Level(0);
  top[0] = 0x0A0A0A0A, top[1] = 0x0B0B0B0B, top[2] = 0x0A0A0A0A, top[3] = 0x0B0B0B0B;
  Gfx_GenerateMipmaps(&t.texture);
  EXPECT_EQ(t.Level(1)[0], 0x0B0B0B0Bu);
  top[0] = 0x0B0B0B0B, top[1] = 0x0A0A0A0A, top[2] = 0x0B0B0B0B, top[3] = 0x0A0A0A0A;
  Gfx_GenerateMipmaps(&t.texture);
  EXPECT_EQ(t.Level(1)[0], 0x0B0B0B0Bu);
  // One 255 among the four corners: 65 when it is in the top row (128, then
  // 128 + t(-128)), 64 in the bottom row (0 + t(128)); two in a row 128.
  top[0] = 0x00FF0000, top[1] = 0xFF00FF00, top[2] = 0x00FF00FF, top[3] = 0xFF0000FF;
  Gfx_GenerateMipmaps(&t.texture);
  // From alpha down, the 255s fill the right column, the left column, the top right corner alone
  // and the bottom row: 128, 128, 65, 128. The 65 also fixes the order of work, pixels within a
  // row first and then the two rows; columns first would give 0 + t(128) = 64.
  EXPECT_EQ(t.Level(1)[0], 0x80804180u);
  top[0] = 0, top[1] = 0, top[2] = 0, top[3] = 0x000000FF;
  Gfx_GenerateMipmaps(&t.texture);
  EXPECT_EQ(t.Level(1)[0], 0x00000040u);

  TEXTURE one(kArgb, 1, 1, 4);
  // Without a second level the loop below would check nothing and still pass. The loop asks for
  // the actual level count, since a texture may keep fewer levels than were requested.
  ASSERT_GE(Gfx_GetTextureLevelCount(&one.texture), 2u);
  one.Level(0)[0] = 0x12345678;
  Gfx_GenerateMipmaps(&one.texture);
  for (uint32_t level = 1; level < Gfx_GetTextureLevelCount(&one.texture); ++level)
    EXPECT_EQ(one.Level(level)[0], 0x12345678u) << "1 x 1 levels from the same pixel";
  // The width stays 1 while the height goes 4, 2, 1, so there is no second column to average with
  // at any level.
  TEXTURE tall(kArgb, 1, 4, 3);
  for (uint32_t i = 0; i < 4; ++i) tall.Level(0)[i] = 0x40404040u;
  Gfx_GenerateMipmaps(&tall.texture);
  EXPECT_EQ(tall.Level(1)[0], 0x40404040u);
  EXPECT_EQ(tall.Level(2)[0], 0x40404040u) << "1 x 1 from 1 x 2, the column clamped";
}

TEST(TextureMips, OtherFormatsAverageAsFloats) {
  TEXTURE t(GFX_FORMAT_A8L8, 4, 2, 3);
  const uint8_t top[] = {10, 1, 20, 2, 30, 3, 40, 4, 50, 5, 60, 6, 70, 7, 81, 8};
  std::memcpy(t.memory.data(), top, sizeof top);
  Gfx_GenerateMipmaps(&t.texture);
  float level1[2][4];
  // The row pitch of 32 bytes is two texels of four floats, which is why `level1` holds two
  // texels, and why `corners` below holds the upper row in entries 0 and 1 and the lower row in 2
  // and 3.
  ASSERT_EQ(Gfx_ReadTextureRectFloat(&t.texture, 0, 1, 0, 0, 0, 2, 1, 1, level1, 32, 0, 0, nullptr), 1);
  // The first texel of level 1 is the mean of texels 0, 1, 4, 5 of level 0.
  float corners[4][4];
  ASSERT_EQ(Gfx_ReadTextureRectFloat(&t.texture, 0, 0, 0, 0, 0, 2, 2, 1, corners, 32, 0, 0, nullptr), 1);
  for (int32_t k = 0; k < 4; ++k) {
    const float mean = (corners[0][k] + corners[1][k] + corners[2][k] + corners[3][k]) * 0.25f;
    // Level 1 is stored in 8 bits, so it can differ from the exact mean by rounding: a mean of 3.5
    // is stored as 4, half a step of 1/255 away.
    EXPECT_NEAR(level1[0][k], mean, 1.0f / 255.0f) << k;
  }
}

TEST(TextureComposite, AlphaCompositingKeepsWhatTheSourceLeaves) {
  TEXTURE source(kArgb, 4, 4, 1), destination(kArgb, 4, 4, 1);
  // Pixel 0 opaque; pixel 1 transparent with D - S = 100 per channel;
  // pixel 2 transparent with D - S = -100.
  source.Level(0)[0] = 0xFF102030, destination.Level(0)[0] = 0xC0506070;
  // The two transparent pixels have opposite signs of D - S because the rounding is not symmetric:
  // 0x74 over 0x10 comes back as 0x73, while 0x10 under 0x74 comes back unchanged.
  source.Level(0)[1] = 0x00101010, destination.Level(0)[1] = 0x80747474;
  source.Level(0)[2] = 0x00747474, destination.Level(0)[2] = 0x40101010;
  Gfx_CompositeTextureMips(&source.texture, 0, 0, &destination.texture, 0, 0, 4);
  // The destination alpha of 0xC0 is lost here: an opaque source leaves nothing of it, whereas the
  // transparent pixels below keep theirs.
  EXPECT_EQ(destination.Level(0)[0], 0x00102030u) << "the source colour, alpha 0";
  EXPECT_EQ(destination.Level(0)[1], 0x80737373u) << "D - 1, the destination alpha kept";
  EXPECT_EQ(destination.Level(0)[2], 0x40101010u) << "exactly D";
  // Any other mode copies the region.
  Gfx_CompositeTextureMips(&source.texture, 0, 0, &destination.texture, 0, 0, 0);
  // Mode 0 takes the source pixel whole, alpha included, so the 0x80737373 left by the compositing
  // is replaced although the source is transparent.
  EXPECT_EQ(destination.Level(0)[1], 0x00101010u);

  // A region wider than a block's 1024 and one narrow and tall: every
  // pixel of both is composited.
  for (const auto& [w, h] : {std::pair<uint32_t, uint32_t>{1100, 4}, {2, 2100}}) {
    TEXTURE s(kArgb, w, h, 1), d(kArgb, w, h, 1);
    // Each source pixel carries its own index as its colour, at most 4399, which fits the 24
    // colour bits. A skipped pixel stays white and a misplaced one shows another index, so both
    // kinds of mistake are counted.
    for (uint32_t i = 0; i < w * h; ++i) s.Level(0)[i] = 0xFF000000u | i, d.Level(0)[i] = 0xFFFFFFFFu;
    Gfx_CompositeTextureMips(&s.texture, 0, 0, &d.texture, 0, 0, 4);
    uint32_t wrong = 0;
    // Opaque compositing leaves alpha 0, so the expected value is the bare index. Mismatches are
    // summed to report one number instead of thousands of failures.
    for (uint32_t i = 0; i < w * h; ++i) wrong += d.Level(0)[i] != (i & 0x00FFFFFFu);
    EXPECT_EQ(wrong, 0u) << w << " x " << h;
  }
}

// Blocks worked by hand from the rules: endpoints, mode, palette, indices.
TEST(TextureDxt1, BlocksFollowTheEndpointModeAndIndexRules) {
  // A block is two 565 endpoints, low byte first, then one index byte per row with the leftmost
  // pixel in the lowest two bits. The row R, R, B, B with indices 0, 0, 1, 1 is therefore 0x50.
  struct CASE {
    const char* name;
    uint32_t px[16];
    uint8_t block[8];
  };
  // In 565, R is 0xF800, B is 0x001F and G is 0x8410 (16, 32, 16). The order of the endpoints
  // selects the mode: first larger than second means four colours, otherwise three, with index 3
  // kept for zero pixels.
  const uint32_t R = 0xFFFF0000u, B = 0xFF0000FFu, G = 0xFF808080u;
  const CASE cases[] = {
      {"all zero: first pixel's 565 twice, three colours, every index 3",
       {0},
       {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"red and blue halves: four colours, red (larger) first",
       {R, R, B, B, R, R, B, B, R, R, B, B, R, R, B, B},
       {0x00, 0xF8, 0x1F, 0x00, 0x50, 0x50, 0x50, 0x50}},
      {"a zero pixel among red and blue: three colours, blue (smaller) first, index 3 for it",
       {0, R, B, B, R, R, B, B, R, R, B, B, R, R, B, B},
       {0x1F, 0x00, 0x00, 0xF8, 0x07, 0x05, 0x05, 0x05}},
      {"one grey: equal endpoints use three colours",
       {G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G},
       {0x10, 0x84, 0x10, 0x84, 0x00, 0x00, 0x00, 0x00}},
  };
  for (const CASE& c : cases) {
    TEXTURE t(kArgb, 4, 4, 1);
    std::memcpy(t.Level(0), c.px, sizeof c.px);
    uint8_t out[8] = {};
    int32_t size = -1;
    Gfx_CompressDxt1(&t.texture, out, &size);
    EXPECT_EQ(size, 8) << c.name;
    EXPECT_EQ(std::vector<uint8_t>(out, out + 8), std::vector<uint8_t>(c.block, c.block + 8)) << c.name;
  }
  // Red to blue in four steps: the thirds between them take indices 2, 3.
  TEXTURE t(kArgb, 8, 4, 1);
  // Two parts red to one part blue is (170, 0, 85), or 0xAA0055, and the reverse is 0x5500AA, so
  // both match the palette's in-between colours exactly.
  const uint32_t third = 0xFFAA0055u, two_thirds = 0xFF5500AAu;
  for (uint32_t y = 0; y < 4; ++y) {
    uint32_t* row = t.Level(0) + 8 * y;
    row[0] = R, row[1] = third, row[2] = two_thirds, row[3] = B;
    for (uint32_t x = 4; x < 8; ++x) row[x] = 0xFF00FF00u;
  }
  uint8_t out[16] = {};
  // The size pointer is optional; null is passed where the size is not checked.
  Gfx_CompressDxt1(&t.texture, out, nullptr);
  // Indices 0, 2, 3, 1 from the lowest bits up are 0 + 0x08 + 0x30 + 0x40 = 0x78.
  EXPECT_EQ(out[4], 0x78) << "pixels 0-3: indices 0, 2, 3, 1";
  // Full green is 0x07E0 in 565, so the second block starts with 0xE0, 0x07.
  EXPECT_EQ(out[8], 0xE0) << "the second block's green, stored row-major after the first";
  EXPECT_EQ(out[9], 0x07);
}

// A decoder reads a JPEG image back: same size, colours within 8.
TEST(TextureJpeg, TheImageDecodesCloseToTheTextureAndAFullBufferFails) {
  // Twenty rows is not a multiple of the 8-pixel JPEG block, so the encoder has to fill out the
  // last blocks while the header still says 20.
  TEXTURE t(kArgb, 32, 20, 1);
  // Red climbs from 40 to 133 and green from 60 to 136 in small steps, with blue constant. Smooth
  // colours lose little in JPEG, which is what makes a tolerance of 8 workable.
  for (uint32_t y = 0; y < 20; ++y)
    for (uint32_t x = 0; x < 32; ++x) t.Level(0)[y * 32 + x] = 0xFF000000u | (40 + x * 3) << 16 | (60 + y * 4) << 8 | 0x60;
  std::vector<uint8_t> bytes(64 * 1024);
  GFX_JPEG_OUTPUT output = {bytes.data(), static_cast<uint32_t>(bytes.size()), 0, 0};
  int32_t size = -1;
  Gfx_EncodeJpeg(&t.texture, &output, &size);
  ASSERT_GT(size, 100);
  EXPECT_EQ(output.failed, 0);

  jpeg_decompress_struct d{};
  jpeg_error_mgr errors{};
  // The error manager has to be in place before jpeg_create_decompress, which already reports its
  // errors through it.
  d.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, bytes.data(), static_cast<unsigned long>(size));
  ASSERT_EQ(jpeg_read_header(&d, TRUE), JPEG_HEADER_OK);
  EXPECT_EQ(d.progressive_mode, FALSE) << "baseline";
  jpeg_start_decompress(&d);
  ASSERT_EQ(d.output_width, 32u);
  ASSERT_EQ(d.output_height, 20u);
  // libjpeg decodes a colour image to RGB by default, three bytes a pixel with red first, the
  // order `want` uses below.
  std::vector<uint8_t> row(32 * 3);
  int32_t worst = 0;
  for (uint32_t y = 0; y < 20; ++y) {
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&d, &r, 1);
    for (uint32_t x = 0; x < 32; ++x) {
      const uint32_t p = t.Level(0)[y * 32 + x];
      const int32_t want[3] = {static_cast<int32_t>(p >> 16 & 0xFF), static_cast<int32_t>(p >> 8 & 0xFF),
                               static_cast<int32_t>(p & 0xFF)};
      for (int32_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(row[3 * x + c] - want[c]));
    }
  }
  // jpeg_finish_decompress expects every scanline to have been read, so it comes after the row
  // loop.
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  EXPECT_LE(worst, 8);

  GFX_JPEG_OUTPUT small = {bytes.data(), 200, 0, 0};
  size = -1;
  Gfx_EncodeJpeg(&t.texture, &small, &size);
  EXPECT_EQ(small.failed, 1) << "the buffer's size bounds the image";
  EXPECT_EQ(size, 0);
  EXPECT_LE(small.used, 200u);
  // A null texture or a null output must simply return; reaching the end of the test is the check.
  Gfx_EncodeJpeg(nullptr, &small, &size);
  Gfx_EncodeJpeg(&t.texture, nullptr, &size);
}

TEST(TextureExport, ARequestCompressesOnTheRequestThreadAndCompletesOnTheUpdatePass) {
  // The completions are lambdas without captures, so what they record is kept in statics. These
  // outlive a run of the test and are therefore reset before use.
  static int32_t completions;
  static TEXTUREEXPORT_COMPRESS_REQUEST* seen;
  static std::thread::id completion_thread;
  completions = 0;
  seen = nullptr;
  TEXTURE t(kArgb, 8, 8, 1);
  for (uint32_t i = 0; i < 64; ++i) t.Level(0)[i] = 0xFF0000FFu;
  // An 8 x 8 texture is four blocks of 8 bytes, 32 in all; 0xEE marks bytes not yet written.
  std::vector<uint8_t> blocks(32, 0xEE);
  int32_t size = -1;
  ASSERT_EQ(Gfx_SubmitDxt1Export(&t.texture, blocks.data(), &size,
                                 [](TEXTUREEXPORT_COMPRESS_REQUEST* r) { ++completions, seen = r, completion_thread = std::this_thread::get_id(); }),
            1);
  KZASYNCTHREAD* thread = Util_GetGlobalAsyncThread();
  // The wait runs the update pass here, where the completion runs.
  thread->WaitForRequest(Gfx_GetTextureExportRequest()->ticket);
  EXPECT_EQ(completions, 1);
  // The completion gets the same shared request object that Gfx_GetTextureExportRequest returns,
  // which is why only one export can be out at a time.
  EXPECT_EQ(seen, Gfx_GetTextureExportRequest());
  EXPECT_EQ(completion_thread, std::this_thread::get_id());
  EXPECT_EQ(size, 32);
  uint8_t expect[8];
  TEXTURE block(kArgb, 4, 4, 1);
  for (uint32_t i = 0; i < 16; ++i) block.Level(0)[i] = 0xFF0000FFu;
  // The texture is one flat colour, so a single 4 x 4 block compressed directly is the expected
  // value for each of the four.
  Gfx_CompressDxt1(&block.texture, expect, nullptr);
  for (int32_t b = 0; b < 4; ++b)
    EXPECT_EQ(std::vector<uint8_t>(blocks.begin() + 8 * b, blocks.begin() + 8 * b + 8),
              std::vector<uint8_t>(expect, expect + 8));

  // While the request is out (until its completion runs) another export is
  // refused: 0, the request as it was, nothing called for it.
  ASSERT_EQ(Gfx_SubmitJpegExport(&t.texture, nullptr, &size, [](TEXTUREEXPORT_COMPRESS_REQUEST*) { ++completions; }),
            1);
  const int64_t ticket = Gfx_GetTextureExportRequest()->ticket;
  int32_t other_size = -1;
  // The refused completion would add 100, so a stray call could not pass for the ordinary one in
  // the count of 2 below.
  EXPECT_EQ(Gfx_SubmitDxt1Export(&t.texture, blocks.data(), &other_size,
                                 [](TEXTUREEXPORT_COMPRESS_REQUEST*) { completions += 100; }),
            0);
  // The request still points at the first export's size, so the refusal came before any field was
  // overwritten.
  EXPECT_EQ(Gfx_GetTextureExportRequest()->size, &size);
  thread->WaitForRequest(ticket);
  // One more pass gives a completion queued by mistake the chance to show itself.
  thread->Update();
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(other_size, -1);

  // The compression runs on the request thread: while that thread is held
  // by an earlier request the export is queued and nothing is written; once
  // it is let go the blocks come, and the completion runs in the update pass.
  struct HOLD final : KZASYNCTHREAD::REQUEST {
    std::atomic<int32_t> go{0};
    void Execute() override {
      while (!go.load()) std::this_thread::yield();
    }
    void Complete() override {}
  } hold;
  ASSERT_NE(thread->Submit(&hold), KZASYNCTHREAD::INVALID_TICKET);
  // The blocks still hold the first export's result and must be refilled, or the check that
  // nothing was written would mean nothing.
  std::fill(blocks.begin(), blocks.end(), 0xEE);
  size = -1;
  completions = 0;
  ASSERT_EQ(Gfx_SubmitDxt1Export(&t.texture, blocks.data(), &size,
                                 [](TEXTUREEXPORT_COMPRESS_REQUEST*) { ++completions; }),
            1);
  thread->Update();
  EXPECT_EQ(size, -1) << "not compressed on the submitting thread";
  EXPECT_EQ(blocks, std::vector<uint8_t>(32, 0xEE));
  EXPECT_EQ(completions, 0);
  // Must come before the wait: the export is queued behind the held request and would not finish
  // otherwise.
  hold.go.store(1);
  thread->WaitForRequest(Gfx_GetTextureExportRequest()->ticket);
  EXPECT_EQ(size, 32);
  EXPECT_EQ(completions, 1);
  // `hold` is a local object, so its request has to be finished before the scope ends.
  thread->WaitForRequest(hold.ticket);
}

}  // namespace texture_export_test
