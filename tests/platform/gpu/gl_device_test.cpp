/*
 * Drives the Direct3D 9 style device over OpenGL and judges it by the bytes that come back, not by
 * the GL state behind it. The fixture gives each test a fresh device with a small square back
 * buffer; a test makes its objects, draws or locks, and compares pixels or memory with values
 * worked out by hand or by libsquish. Pixels are 32-bit words with alpha in the top byte, then
 * red, green and blue, with the top row first. Shaders, streams, constants and render states stay
 * set on the device until changed, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/gpu/gl_device.h"

#include <cstring>
#include <squish.h>

namespace gl_device_test {

namespace {

// A device on Mesa's software rasterizer through EGL; the test skips when
// the machine gives no OpenGL 3.3 core context.
class GL_TEST : public ::testing::Test {
 protected:
  // A skip or failed assertion here still leads to TearDown, with the test body left out. The
  // members therefore start as null and are filled in the order in which they depend on each
  // other.
  void SetUp() override {
    d3d = PlatformGl_CreateDirect3D(0);
    ASSERT_NE(d3d, nullptr) << PlatformGl_GetError();
    GPU_PRESENT_PARAMETERS p{};
    p.back_buffer_width = kSize;
    p.back_buffer_height = kSize;
    p.back_buffer_format = GPU_FMT_A8R8G8B8;
    p.back_buffer_count = 1;
    p.windowed = 1;
    p.enable_auto_depth_stencil = 1;
    p.auto_depth_stencil_format = GPU_FMT_D24S8;
    p.presentation_interval = GPU_PRESENT_INTERVAL_IMMEDIATE;
    if (d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, GPU_CREATE_HARDWARE_VERTEXPROCESSING, &p, &device) != GPU_OK)
      GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    ASSERT_EQ(device->GetBackBuffer(0, 0, &back), GPU_OK);
  }
  // Runs after a skipped SetUp too, when device is still null but d3d is not, hence the two
  // separate checks. The back buffer handle goes before the device it came from, and the device
  // before the object that created it.
  void TearDown() override {
    if (device) {
      device->Release(back);
      device->ReleaseDevice();
    }
    if (d3d) d3d->ReleaseObject();
  }
  // Row y, column x is at y * kSize + x. The row length is passed in bytes, 256 for 64 pixels. A
  // failed read is recorded but does not stop the test, which then compares whatever the vector
  // holds, zeros if nothing was written.
  std::vector<uint32_t> Read() {
    std::vector<uint32_t> pixels(kSize * kSize, 0);
    EXPECT_EQ(device->GetRenderTargetData(back, pixels.data(), kSize * 4), GPU_OK);
    return pixels;
  }

  // The tests address pixels by fixed rows and columns, up to row 62, and take 32 as the middle,
  // so another size means choosing those positions again.
  static constexpr uint32_t kSize = 64;
  GPU_DIRECT3D* d3d = nullptr;
  GPU_DEVICE* device = nullptr;
  GPU_HANDLE back = 0;
};

}  // namespace

TEST_F(GL_TEST, AClearReadsBackExactly) {
  // The four bytes of the colour all differ, so two swapped channels would show as a wrong word.
  ASSERT_EQ(device->Clear(0, nullptr, GPU_CLEAR_TARGET | GPU_CLEAR_ZBUFFER, 0xFF204080u, 1.0f, 0), GPU_OK);
  // ASSERT ends the test at the first wrong pixel instead of reporting up to 4096 of them.
  for (uint32_t pixel : Read()) ASSERT_EQ(pixel, 0xFF204080u);
  EXPECT_EQ(device->Present(), GPU_OK);
}

// Direct3D's clip space has +y at the top: a quad over y 0..1 covers the
// top rows of the read-back, which is never flipped.
TEST_F(GL_TEST, AQuadInTheTopHalfReadsBackInTheTopRows) {
  GPU_HANDLE vs = 0, ps = 0;
  ASSERT_EQ(device->CreateVertexShader("in vec3 kz_position;\nvoid main() { gl_Position = vec4(kz_position, 1.0); }\n",
                                       &vs),
            GPU_OK)
      << PlatformGl_GetError();
  ASSERT_EQ(device->CreatePixelShader("out vec4 colour;\nvoid main() { colour = vec4(1.0); }\n", &ps), GPU_OK)
      << PlatformGl_GetError();
  // Source that does not compile must be refused with an error code. It comes between making the
  // good shaders and using them, so the draw below also shows that the refusal left them intact.
  GPU_HANDLE bad = 0;
  EXPECT_EQ(device->CreateVertexShader("this is not a shader", &bad), GPU_INVALIDCALL);
  ASSERT_EQ(device->SetVertexShader(vs), GPU_OK);
  ASSERT_EQ(device->SetPixelShader(ps), GPU_OK);
  device->Clear(0, nullptr, GPU_CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  // Clip y maps to row (1 - y) / 2 * 64, so y = 1 is the top edge of row 0 and y = 0 the top edge
  // of row 32. The two triangles fill rows 0 to 31 across the full width.
  const float quad[6][3] = {{-1, 0, 0.5f}, {-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, 0, 0.5f}, {1, 1, 0.5f}, {1, 0, 0.5f}};
  ASSERT_EQ(device->DrawPrimitiveUP(GPU_PT_TRIANGLELIST, 2, quad, sizeof(quad[0])), GPU_OK);
  const std::vector<uint32_t> pixels = Read();
  // The rows tested stop at 30 and start again at 34, which keeps the check away from the edge at
  // row 32. An upside-down result would swap white and black and fail both loops.
  for (uint32_t row : {1u, 15u, 30u}) EXPECT_EQ(pixels[row * kSize + 10], 0xFFFFFFFFu) << "row " << row;
  for (uint32_t row : {34u, 50u, 62u}) EXPECT_EQ(pixels[row * kSize + 10], 0xFF000000u) << "row " << row;
  // Both shaders are still set on the device here, yet no references may remain: setting a shader
  // does not add to the count that Release returns.
  EXPECT_EQ(device->Release(vs), 0u);
  EXPECT_EQ(device->Release(ps), 0u);
}

TEST_F(GL_TEST, EventQueriesAreFences) {
  GPU_HANDLE q = 0;
  ASSERT_EQ(device->CreateQuery(GPU_QUERY_EVENT, &q), GPU_OK);
  EXPECT_EQ(device->GetData(q, nullptr, 0, GPU_GETDATA_FLUSH), GPU_OK) << "never issued: done";
  device->Clear(0, nullptr, GPU_CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  ASSERT_EQ(device->Issue(q, GPU_ISSUE_END), GPU_OK);
  // Starts as "not ready" so that the loop polls at least once. It ends on success, on an error or
  // when the tries run out, and only success passes the check after it.
  int32_t r = GPU_S_FALSE;
  for (int i = 0; i < 10000 && r == GPU_S_FALSE; ++i) {  // up to 10 s on a loaded machine
    // The flush flag is on every poll: an event can only be reached once the commands before it
    // have been handed to the driver.
    r = device->GetData(q, nullptr, 0, GPU_GETDATA_FLUSH);
    if (r == GPU_S_FALSE) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(r, GPU_OK);
  // A handle the device never gave out must be refused, not looked up blindly.
  EXPECT_EQ(device->Issue(0xDEAD, GPU_ISSUE_END), GPU_INVALIDCALL);
  device->Release(q);
}


// Packs four letters with the first in the lowest byte: "DXT1" gives 0x31545844. The array
// reference takes exactly four characters and the terminator, so a literal of another length does
// not compile. Going through uint8_t first keeps a negative char from spreading its sign over the
// higher bytes.
constexpr uint32_t FourCC(const char (&t)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(t[0])) | static_cast<uint32_t>(static_cast<uint8_t>(t[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(t[2])) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(t[3])) << 24;
}

// Each level's bytes in the texture's own format come back as written.
TEST_F(GL_TEST, EveryMappedFormatUploadsAndReadsBackEqual) {
  // How the test data is made. Arbitrary bytes in a float format can form NaNs, whose bits need
  // not survive a conversion, so those formats get finite numbers instead.
  enum FILL { BYTES, HALF, FLOAT, DEPTH_FLOAT };
  struct CASE {
    uint32_t code;
    FILL fill;
  };
  const CASE cases[] = {{21, BYTES}, {22, BYTES}, {23, BYTES}, {24, BYTES}, {25, BYTES}, {26, BYTES},
                        {31, BYTES}, {32, BYTES}, {34, BYTES}, {35, BYTES}, {36, BYTES}, {28, BYTES},
                        {50, BYTES}, {51, BYTES}, {81, BYTES}, {111, HALF}, {112, HALF}, {113, HALF},
                        {114, FLOAT}, {115, FLOAT}, {116, FLOAT}, {70, BYTES}, {80, BYTES}, {75, BYTES},
                        {82, DEPTH_FLOAT}, {FourCC("DXT1"), BYTES}, {FourCC("DXT3"), BYTES},
                        {FourCC("DXT5"), BYTES}, {FourCC("DXN "), BYTES}};
  for (const CASE& c : cases) {
    GPU_HANDLE t = 0;
    ASSERT_EQ(device->CreateTexture(8, 8, 2, 0, c.code, GPU_POOL_MANAGED, &t), GPU_OK) << c.code;
    for (uint32_t level = 0; level < 2; ++level) {
      void* data = nullptr;
      uint32_t pitch = 0;
      ASSERT_EQ(device->LockRect(t, level, &data, &pitch, 0), GPU_OK) << c.code;
      // Codes above 255 are the four-letter compressed formats here, whose pitch spans a row of
      // 4x4 blocks. An 8x8 texture then has 2 block rows at level 0 and 1 at level 1, against 8
      // and 4 rows for the other formats.
      const uint32_t rows = c.code > 255 ? (8u >> level) / 4 : 8u >> level;
      // The size comes from the pitch the device reports, so the compare covers whole rows, with
      // padding if there is any.
      std::vector<uint8_t> written(static_cast<size_t>(pitch) * (rows ? rows : 1));
      // 37 is odd, so the byte does not repeat within 256 steps and a shifted row or column shows.
      // The level term makes the two levels differ, so one cannot pass for the other.
      for (size_t i = 0; i < written.size(); ++i) written[i] = static_cast<uint8_t>(i * 37 + level * 11 + c.code);
      if (c.fill == HALF)
        for (size_t i = 0; i + 1 < written.size(); i += 2) {
          // The largest surface here is 512 bytes, so i ends at 510 and h at 0x3FF0, well under
          // 0x7C00 where infinities and NaNs begin.
          const uint16_t h = static_cast<uint16_t>(0x3000 + i * 8);  // finite halves
          std::memcpy(&written[i], &h, 2);
        }
      if (c.fill == FLOAT || c.fill == DEPTH_FLOAT)
        for (size_t i = 0; i + 3 < written.size(); i += 4) {
          // Gives 0, 0.0625 and so on up to 0.9375. All are exact in binary and within 0 to 1, so
          // they suit a depth format as well.
          const float f = static_cast<float>(i % 64) / 64.0f;
          std::memcpy(&written[i], &f, 4);
        }
      std::memcpy(data, written.data(), written.size());
      ASSERT_EQ(device->UnlockRect(t, level), GPU_OK) << c.code;
      // The second lock asks for the contents again instead of trusting the first pointer, which
      // is no longer valid after the unlock.
      ASSERT_EQ(device->LockRect(t, level, &data, &pitch, GPU_LOCK_READONLY), GPU_OK);
      EXPECT_EQ(std::memcmp(data, written.data(), written.size()), 0) << c.code << " level " << level;
      ASSERT_EQ(device->UnlockRect(t, level), GPU_OK);
    }
    device->Release(t);
  }
  // Formats without a GL form get no object.
  for (uint32_t code : {41u, FourCC("YUY2"), FourCC("CTX1")}) {
    GPU_HANDLE t = 0;
    // The answer must be "not available" rather than "invalid call", so a caller can tell a
    // missing format from a wrong argument.
    EXPECT_EQ(device->CreateTexture(8, 8, 1, 0, code, GPU_POOL_MANAGED, &t), GPU_NOTAVAILABLE) << code;
  }
}

// Cube faces, volume slices and texture levels as surfaces lock and come
// back as written; a compressed volume has no GL form.
TEST_F(GL_TEST, CubeFacesVolumeSlicesAndLevelSurfacesReadBackAsWritten) {
  GPU_HANDLE cube = 0, volume = 0, plain = 0;
  // Level 1 of a cube with edge 4 is 2x2 texels of 4 bytes, which gives the pitch of 8 and the
  // four words written to each face.
  ASSERT_EQ(device->CreateCubeTexture(4, 2, 0, GPU_FMT_A8R8G8B8, GPU_POOL_MANAGED, &cube), GPU_OK);
  ASSERT_EQ(device->CreateVolumeTexture(4, 4, 4, 2, 0, 113, GPU_POOL_MANAGED, &volume), GPU_OK);
  ASSERT_EQ(device->CreateTexture(8, 8, 2, 0, 23, GPU_POOL_MANAGED, &plain), GPU_OK);
  void* data = nullptr;
  uint32_t pitch = 0, slice = 0;
  for (uint32_t face = 0; face < 6; ++face) {
    // All six faces are written before any is read. If two faces shared storage, the later one
    // would have overwritten the earlier.
    ASSERT_EQ(device->LockCubeRect(cube, face, 1, &data, &pitch, 0), GPU_OK);
    EXPECT_EQ(pitch, 8u);
    // The factor face + 1 gives each face its own base value, and i tells the texels of a face
    // apart.
    for (uint32_t i = 0; i < 4; ++i) static_cast<uint32_t*>(data)[i] = 0x01020304u * (face + 1) + i;
    ASSERT_EQ(device->UnlockCubeRect(cube, face, 1), GPU_OK);
  }
  for (uint32_t face = 0; face < 6; ++face) {
    ASSERT_EQ(device->LockCubeRect(cube, face, 1, &data, &pitch, GPU_LOCK_READONLY), GPU_OK);
    // Index 3 is the last texel of the face, so the second row must have arrived too.
    EXPECT_EQ(static_cast<uint32_t*>(data)[3], 0x01020304u * (face + 1) + 3) << face;
    device->UnlockCubeRect(cube, face, 1);
  }
  ASSERT_EQ(device->LockBox(volume, 0, &data, &pitch, &slice, 0), GPU_OK);
  // A texel is 8 bytes here: 4 of them make a row of 32, 4 rows a slice of 128 and 4 slices the
  // 512 bytes copied below. The single memcpy relies on both pitches having no padding.
  EXPECT_EQ(pitch, 32u);
  EXPECT_EQ(slice, 128u);
  // 64 texels of four 16-bit values. Counting up from 0x3000 ends at 0x30FF, so each value is
  // finite and occurs once.
  std::vector<uint16_t> halves(4 * 64);
  for (size_t i = 0; i < halves.size(); ++i) halves[i] = static_cast<uint16_t>(0x3000 + i);
  std::memcpy(data, halves.data(), 512);
  ASSERT_EQ(device->UnlockBox(volume, 0), GPU_OK);
  ASSERT_EQ(device->LockBox(volume, 0, &data, &pitch, &slice, GPU_LOCK_READONLY), GPU_OK);
  EXPECT_EQ(std::memcmp(data, halves.data(), 512), 0) << "all four slices";
  device->UnlockBox(volume, 0);
  GPU_HANDLE level = 0;
  // The surface is a view of level 1, so it is locked as its own level 0. What is written through
  // it must then appear when the texture itself is locked at level 1.
  ASSERT_EQ(device->GetSurfaceLevel(plain, 1, &level), GPU_OK);
  ASSERT_EQ(device->LockRect(level, 0, &data, &pitch, 0), GPU_OK);
  EXPECT_EQ(pitch, 8u) << "level 1 of an R5G6B5 texture";
  // Level 1 is 4x4 texels of 2 bytes, so 4 rows of 8 bytes; the check below looks at the last of
  // these 32.
  std::memset(data, 0x5A, 32);
  ASSERT_EQ(device->UnlockRect(level, 0), GPU_OK);
  device->Release(level);
  ASSERT_EQ(device->LockRect(plain, 1, &data, &pitch, GPU_LOCK_READONLY), GPU_OK);
  EXPECT_EQ(static_cast<uint8_t*>(data)[31], 0x5A);
  device->UnlockRect(plain, 1);
  GPU_HANDLE dxt_volume = 0;
  EXPECT_EQ(device->CreateVolumeTexture(4, 4, 4, 1, 0, FourCC("DXT1"), GPU_POOL_MANAGED, &dxt_volume), GPU_NOTAVAILABLE);
  device->Release(plain);  // the level surface held it until released
  device->Release(volume);
  device->Release(cube);
}

// Targets are filled, read into system-memory surfaces, written from
// plain ones and, multisampled, resolved by StretchRect.
TEST_F(GL_TEST, TargetsFillReadBackAndResolveThroughPlainSurfaces) {
  GPU_HANDLE target = 0, staging = 0, plain = 0, multi = 0, resolved = 0;
  ASSERT_EQ(device->CreateRenderTarget(8, 4, GPU_FMT_A8R8G8B8, 0, 0, 0, &target), GPU_OK);
  ASSERT_EQ(device->CreateOffscreenPlainSurface(8, 4, GPU_FMT_A8R8G8B8, GPU_POOL_SYSTEMMEM, &staging), GPU_OK);
  ASSERT_EQ(device->CreateOffscreenPlainSurface(8, 4, GPU_FMT_A8R8G8B8, GPU_POOL_DEFAULT, &plain), GPU_OK);
  // Left, top, right and bottom, with the right and bottom edges outside the area: columns 4 to 7
  // of all four rows.
  const GPU_RECT right{4, 0, 8, 4};
  ASSERT_EQ(device->ColorFill(target, nullptr, 0xFF102030u), GPU_OK);
  ASSERT_EQ(device->ColorFill(target, &right, 0xFFFFFFFFu), GPU_OK);
  // The second argument is a surface handle here, while other calls pass a pointer and a pitch.
  // The surface has the same size and format as the target.
  ASSERT_EQ(device->GetRenderTargetData(target, staging), GPU_OK);
  void* data = nullptr;
  uint32_t pitch = 0;
  ASSERT_EQ(device->LockRect(staging, 0, &data, &pitch, 0), GPU_OK);
  EXPECT_EQ(pitch, 32u);
  // The first pixel keeps the fill of the whole target, and the last one, row 3 column 7, has the
  // later fill of the right half.
  EXPECT_EQ(static_cast<uint32_t*>(data)[0], 0xFF102030u);
  EXPECT_EQ(static_cast<uint32_t*>(data)[8 * 3 + 7], 0xFFFFFFFFu);
  device->UnlockRect(staging, 0);
  EXPECT_NE(device->StretchRect(target, nullptr, staging, nullptr, 0), GPU_OK) << "never into system memory";
  void* written = nullptr;
  ASSERT_EQ(device->LockRect(plain, 0, &written, &pitch, 0), GPU_OK);
  // Writes the 32 pixels as one run, which works because the rows are 32 bytes with no padding.
  // Each pixel holds its own index in the blue byte, so the last must read back as 0xFF00001F.
  for (uint32_t i = 0; i < 32; ++i) static_cast<uint32_t*>(written)[i] = 0xFF000000u | i;
  device->UnlockRect(plain, 0);
  ASSERT_EQ(device->StretchRect(plain, nullptr, target, nullptr, 0), GPU_OK);
  std::vector<uint32_t> pixels(32);
  ASSERT_EQ(device->GetRenderTargetData(target, pixels.data(), 32), GPU_OK);
  EXPECT_EQ(pixels[31], 0xFF00001Fu);
  // A machine may offer no four-sample targets. The refusal is then accepted, but only with the
  // "not available" code.
  const int32_t made = device->CreateRenderTarget(8, 4, GPU_FMT_A8R8G8B8, 4, 0, 0, &multi);
  if (made == GPU_OK) {
    ASSERT_EQ(device->ColorFill(multi, nullptr, 0xFF804020u), GPU_OK);
    EXPECT_NE(device->LockRect(multi, 0, &data, &pitch, 0), GPU_OK) << "a multisampled target does not lock";
    // The samples must be resolved into a plain target first; a direct read of the multisampled
    // one is refused.
    EXPECT_NE(device->GetRenderTargetData(multi, pixels.data(), 32), GPU_OK);
    ASSERT_EQ(device->CreateRenderTarget(8, 4, GPU_FMT_A8R8G8B8, 0, 0, 1, &resolved), GPU_OK);
    // Every sample holds the same colour after the fill, so the average is exact and can be
    // compared without tolerance.
    ASSERT_EQ(device->StretchRect(multi, nullptr, resolved, nullptr, 0), GPU_OK);
    ASSERT_EQ(device->GetRenderTargetData(resolved, pixels.data(), 32), GPU_OK);
    EXPECT_EQ(pixels[9], 0xFF804020u);
    device->Release(resolved);
    device->Release(multi);
  } else {
    EXPECT_EQ(made, GPU_NOTAVAILABLE);
  }
  EXPECT_EQ(device->CreateRenderTarget(8, 4, GPU_FMT_A8R8G8B8, 4, 1, 0, &multi), GPU_NOTAVAILABLE)
      << "no quality levels beyond 0";
  device->Release(plain);
  device->Release(staging);
  device->Release(target);
}

// As Direct3D 9: a viewport must lie inside the bound target; one reaching
// outside is refused and the target's own viewport stays.
TEST_F(GL_TEST, AViewportOutsideTheBoundTargetIsRefused) {
  // This handle hides the fixture's member of the same name. It comes from its own GetBackBuffer
  // call and is released here, while TearDown releases the fixture's one.
  GPU_HANDLE target = 0, back = 0;
  ASSERT_EQ(device->CreateRenderTarget(8, 4, GPU_FMT_A8R8G8B8, 0, 0, 0, &target), GPU_OK);
  ASSERT_EQ(device->GetBackBuffer(0, 0, &back), GPU_OK);
  ASSERT_EQ(device->SetRenderTarget(0, target), GPU_OK);
  // On the 8x4 target, wide reaches column 16. Shifted has a fitting size, but its offset takes it
  // to column 12 and row 6, so the check must add position and size.
  const GPU_VIEWPORT inside{0, 0, 8, 4, 0.0f, 1.0f}, wide{0, 0, 16, 4, 0.0f, 1.0f}, shifted{4, 2, 8, 4, 0.0f, 1.0f};
  EXPECT_EQ(device->SetViewport(&inside), GPU_OK);
  EXPECT_EQ(device->SetViewport(&wide), GPU_INVALIDCALL);
  EXPECT_EQ(device->SetViewport(&shifted), GPU_INVALIDCALL);
  ASSERT_EQ(device->SetRenderTarget(0, back), GPU_OK);
  // The viewport refused above fits the 64x64 back buffer, which shows that the limit follows the
  // target bound at the time of the call.
  EXPECT_EQ(device->SetViewport(&wide), GPU_OK) << "inside the back buffer";
  device->Release(back);
  device->Release(target);
}

// DXT1 blocks sample as libsquish decodes them, through the driver's s3tc
// and through the decoding fallback.
TEST_F(GL_TEST, Dxt1DecodesWithinOneOfSquishOnBothPaths) {
  // 16x8 texels are 4x2 blocks of 8 bytes, 64 bytes in all.
  constexpr int kW = 16, kH = 8;
  std::vector<uint8_t> rgba(kW * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = &rgba[(y * kW + x) * 4];
      // Smooth ramps that stay within a byte: red ends at 240, green at 224 and blue at 135. Full
      // alpha keeps every texel opaque.
      p[0] = static_cast<uint8_t>(x * 16), p[1] = static_cast<uint8_t>(y * 32), p[2] = static_cast<uint8_t>(255 - x * 8);
      p[3] = 255;
    }
  std::vector<uint8_t> blocks(static_cast<size_t>(squish::GetStorageRequirements(kW, kH, squish::kDxt1)));
  squish::CompressImage(rgba.data(), kW, kH, blocks.data(), squish::kDxt1);
  std::vector<uint8_t> expected(kW * kH * 4);
  // The reference is the decoded form of the blocks, not the picture they were made from, so the
  // loss from compression does not count as an error.
  squish::DecompressImage(expected.data(), kW, kH, blocks.data(), squish::kDxt1);
  for (int32_t force : {0, 1}) {
    // Chosen before the texture is made, so that creation, upload and reading all run under the
    // same setting.
    PlatformGl_ForceS3tcFallback(force);
    GPU_HANDLE t = 0;
    ASSERT_EQ(device->CreateTexture(kW, kH, 1, 0, FourCC("DXT1"), GPU_POOL_MANAGED, &t), GPU_OK);
    void* data = nullptr;
    uint32_t pitch = 0;
    ASSERT_EQ(device->LockRect(t, 0, &data, &pitch, 0), GPU_OK);
    // One row of blocks, not of texels: 4 blocks of 8 bytes make 32.
    EXPECT_EQ(pitch, (kW / 4) * 8u);
    std::memcpy(data, blocks.data(), blocks.size());
    ASSERT_EQ(device->UnlockRect(t, 0), GPU_OK);
    std::vector<uint32_t> argb(kW * kH);
    ASSERT_EQ(device->GetTextureData(t, 0, argb.data(), kW * 4), GPU_OK);
    for (int i = 0; i < kW * kH; ++i) {
      // Takes the word apart into red, green, blue and alpha, the byte order in which libsquish
      // writes its texels.
      const uint8_t got[4] = {static_cast<uint8_t>(argb[i] >> 16), static_cast<uint8_t>(argb[i] >> 8),
                              static_cast<uint8_t>(argb[i]), static_cast<uint8_t>(argb[i] >> 24)};
      for (int ch = 0; ch < 4; ++ch)
        ASSERT_LE(std::abs(got[ch] - expected[i * 4 + ch]), 1) << "force " << force << " texel " << i << " ch " << ch;
    }
    device->Release(t);
  }
  // The switch is not tied to a device, so it is put back for the tests that follow in the same
  // process.
  PlatformGl_ForceS3tcFallback(0);
}

// Making, filling and reading another texture between two draws leaves
// the stage's bound texture as SetTexture left it: the state layer above
// does not set a stage again while it holds the same texture.
TEST_F(GL_TEST, TextureWorkBetweenDrawsKeepsTheStagesTexture) {
  GPU_HANDLE vs = 0, ps = 0, bound = 0, other = 0;
  ASSERT_EQ(device->CreateVertexShader("in vec3 kz_position;\nvoid main() { gl_Position = vec4(kz_position, 1.0); }\n",
                                       &vs),
            GPU_OK);
  ASSERT_EQ(device->CreatePixelShader("uniform sampler2D kz_sampler0;\nout vec4 colour;\n"
                                      "void main() { colour = texture(kz_sampler0, vec2(0.5)); }\n",
                                      &ps),
            GPU_OK)
      << PlatformGl_GetError();
  // Writes the single texel of a 1x1 texture. An ASSERT in a lambda leaves only the lambda, so
  // after a failure the test goes on and reports it at the end.
  const auto fill = [&](GPU_HANDLE t, uint32_t texel) {
    void* data = nullptr;
    uint32_t pitch = 0;
    ASSERT_EQ(device->LockRect(t, 0, &data, &pitch, 0), GPU_OK);
    std::memcpy(data, &texel, 4);
    ASSERT_EQ(device->UnlockRect(t, 0), GPU_OK);
  };
  ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, GPU_FMT_A8R8G8B8, GPU_POOL_MANAGED, &bound), GPU_OK);
  fill(bound, 0xFFFF0000u);  // red
  device->SetVertexShader(vs);
  device->SetPixelShader(ps);
  // The only SetTexture in this test. The later draws depend on this binding outlasting the work
  // on the other texture.
  ASSERT_EQ(device->SetTexture(0, bound), GPU_OK);
  const float quad[6][3] = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, -1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}};
  // The quad covers the whole target and each fragment samples the middle of the texture, so one
  // pixel at the centre is enough to tell which texture was used.
  const auto draw = [&] {
    EXPECT_EQ(device->DrawPrimitiveUP(GPU_PT_TRIANGLELIST, 2, quad, sizeof(quad[0])), GPU_OK);
    return Read()[32 * kSize + 32];
  };
  EXPECT_EQ(draw(), 0xFFFF0000u);
  ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, GPU_FMT_A8R8G8B8, GPU_POOL_MANAGED, &other), GPU_OK);
  EXPECT_EQ(draw(), 0xFFFF0000u) << "after making a texture";
  fill(other, 0xFF0000FFu);  // blue
  EXPECT_EQ(draw(), 0xFFFF0000u) << "after filling one";
  uint32_t back_texel = 0;
  // Reading has to give the other texture's blue while the draw after it still shows red, so the
  // read cannot leave its own texture on the stage.
  EXPECT_EQ(device->GetTextureData(other, 0, &back_texel, 4), GPU_OK);
  EXPECT_EQ(back_texel, 0xFF0000FFu);
  EXPECT_EQ(draw(), 0xFFFF0000u) << "after reading one";
  for (GPU_HANDLE h : {vs, ps, bound, other}) device->Release(h);
}

}  // namespace gl_device_test

namespace gl_device_test {

// Geometry from device buffers through a declaration: a quad in the left
// half from a vertex and an index buffer, then its right half as a strip
// from the stream with a start vertex; the colour from constant 3.
TEST_F(GL_TEST, DeclaredStreamsDrawIndexedAndPlainFromDeviceBuffers) {
  GPU_HANDLE vs = 0, ps = 0, vb = 0, ib = 0, decl = 0;
  ASSERT_EQ(device->CreateVertexShader("layout(location = 0) in vec3 position;\n"
                                       "void main() { gl_Position = vec4(position, 1.0); }\n",
                                       &vs),
            GPU_OK)
      << PlatformGl_GetError();
  ASSERT_EQ(device->CreatePixelShader("uniform vec4 kz_ps_constants[256];\nout vec4 colour;\n"
                                      "void main() { colour = kz_ps_constants[3]; }\n",
                                      &ps),
            GPU_OK)
      << PlatformGl_GetError();
  // One element read from the start of each vertex in stream 0. The entry with stream 0xFF ends
  // the list, as in Direct3D 9.
  const GPU_VERTEX_ELEMENT elements[2] = {{0, 0, 2, 0, 0, 0}, {0xFF, 0, GPU_DECLTYPE_UNUSED, 0, 0, 0}};
  ASSERT_EQ(device->CreateVertexDeclaration(elements, &decl), GPU_OK);
  // Vertices 0 to 3 go round the left quad for the indexed draw. Vertices 4 to 7 zigzag over the
  // right half, as a strip needs. The halves meet at x = 0, which is column 32.
  const float vertices[8][3] = {{-1, 1, 0.5f}, {0, 1, 0.5f}, {0, -1, 0.5f}, {-1, -1, 0.5f},
                                {0, 1, 0.5f},  {1, 1, 0.5f}, {0, -1, 0.5f}, {1, -1, 0.5f}};
  const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
  ASSERT_EQ(device->CreateVertexBuffer(sizeof(vertices), GPU_USAGE_WRITEONLY, 0, GPU_POOL_DEFAULT, &vb), GPU_OK);
  ASSERT_EQ(device->CreateIndexBuffer(sizeof(indices), GPU_USAGE_WRITEONLY, GPU_FMT_INDEX16, GPU_POOL_DEFAULT, &ib),
            GPU_OK);
  void* data = nullptr;
  ASSERT_EQ(device->Lock(vb, 0, sizeof(vertices), &data, 0), GPU_OK);
  std::memcpy(data, vertices, sizeof(vertices));
  device->Unlock(vb);
  ASSERT_EQ(device->Lock(ib, 0, sizeof(indices), &data, 0), GPU_OK);
  std::memcpy(data, indices, sizeof(indices));
  device->Unlock(ib);
  device->SetVertexShader(vs);
  device->SetPixelShader(ps);
  ASSERT_EQ(device->SetVertexDeclaration(decl), GPU_OK);
  // The stride is three floats of 4 bytes, with no gap between vertices.
  ASSERT_EQ(device->SetStreamSource(0, vb, 0, 12), GPU_OK);
  ASSERT_EQ(device->SetIndices(ib), GPU_OK);
  device->Clear(0, nullptr, GPU_CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  const float green[4] = {0, 1, 0, 1}, blue[4] = {0, 0, 1, 1};
  device->SetPixelShaderConstantF(3, green, 1);
  EXPECT_EQ(device->DrawIndexedPrimitive(GPU_PT_TRIANGLELIST, 0, 0, 4, 0, 2), GPU_OK);
  // The constant changes between the draws and both colours are checked afterwards, so each draw
  // must use the value set when it was issued.
  device->SetPixelShaderConstantF(3, blue, 1);
  // Starts at vertex 4 and makes two triangles, 4-5-6 and 5-6-7, from four vertices.
  EXPECT_EQ(device->DrawPrimitive(GPU_PT_TRIANGLESTRIP, 4, 2), GPU_OK);
  const std::vector<uint32_t> pixels = Read();
  EXPECT_EQ(pixels[32 * kSize + 10], 0xFF00FF00u);
  EXPECT_EQ(pixels[32 * kSize + 50], 0xFF0000FFu);
  // A colour mask of red only and a blocked draw keep what is there.
  device->SetRenderState(GPU_RS_COLORWRITEENABLE, 0x1);
  // The draw would turn the left half blue. With only red writable it stores red 0 over red 0, and
  // the green already there stays.
  device->SetPixelShaderConstantF(3, blue, 1);
  device->DrawIndexedPrimitive(GPU_PT_TRIANGLELIST, 0, 0, 4, 0, 2);
  EXPECT_EQ(Read()[32 * kSize + 10], 0xFF00FF00u);
  // The mask holds until it is set again, so all four channels are switched back on.
  device->SetRenderState(GPU_RS_COLORWRITEENABLE, 0xF);
  for (GPU_HANDLE h : {vs, ps, vb, ib, decl}) device->Release(h);
}

}  // namespace gl_device_test

namespace gl_device_test {

// Sampler states reach the sampler object of their stage: filtering and
// addressing of a two-texel texture read at a coordinate from constant 0.
TEST_F(GL_TEST, SamplerStatesFilterAndAddressThroughTheStagesSamplerObject) {
  GPU_HANDLE vs = 0, ps = 0, texture = 0;
  ASSERT_EQ(device->CreateVertexShader("in vec3 kz_position;\nvoid main() { gl_Position = vec4(kz_position, 1.0); }\n",
                                       &vs),
            GPU_OK);
  ASSERT_EQ(device->CreatePixelShader("uniform vec4 kz_ps_constants[256];\nuniform sampler2D kz_sampler2;\n"
                                      "out vec4 colour;\n"
                                      "void main() { colour = texture(kz_sampler2, kz_ps_constants[0].xy); }\n",
                                      &ps),
            GPU_OK)
      << PlatformGl_GetError();
  ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, GPU_FMT_A8R8G8B8, GPU_POOL_MANAGED, &texture), GPU_OK);
  void* data = nullptr;
  uint32_t pitch = 0;
  ASSERT_EQ(device->LockRect(texture, 0, &data, &pitch, 0), GPU_OK);
  const uint32_t texels[2] = {0xFFFF0000u, 0xFF0000FFu};  // red, blue
  std::memcpy(data, texels, sizeof(texels));
  ASSERT_EQ(device->UnlockRect(texture, 0), GPU_OK);
  device->SetVertexShader(vs);
  device->SetPixelShader(ps);
  ASSERT_EQ(device->SetTexture(2, texture), GPU_OK);
  // One sampler setup and the colour it must give; the name appears in the message when a row
  // fails.
  struct ROW {
    const char* name;
    float u;
    uint32_t filter, address, expected;
  };
  // With two texels, u = 0.5 lies exactly on their border. Point filtering takes texel 1, blue,
  // and linear mixes both halves to 0x80 each. At u = 1.25, wrapping leaves 0.25 and so texel 0,
  // red, while clamping stops at the edge in texel 1, blue.
  const ROW rows[] = {{"point between the texels", 0.5f, 1, 3, 0xFF0000FFu},
                      {"linear between the texels", 0.5f, 2, 3, 0xFF800080u},
                      {"wrap past the edge", 1.25f, 1, 1, 0xFFFF0000u},
                      {"clamp past the edge", 1.25f, 1, 3, 0xFF0000FFu}};
  const float quad[6][3] = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, -1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}};
  for (const ROW& r : rows) {
    SCOPED_TRACE(r.name);
    // The texture is drawn much larger than it is, so magnification should decide, but setting
    // both filters makes the result independent of that choice.
    for (uint32_t state : {GPU_SAMP_MAGFILTER, GPU_SAMP_MINFILTER}) device->SetSamplerState(2, state, r.filter);
    device->SetSamplerState(2, GPU_SAMP_MIPFILTER, 0);
    device->SetSamplerState(2, GPU_SAMP_ADDRESSU, r.address);
    const float uv[4] = {r.u, 0.5f, 0, 0};
    device->SetPixelShaderConstantF(0, uv, 1);
    ASSERT_EQ(device->DrawPrimitiveUP(GPU_PT_TRIANGLELIST, 2, quad, sizeof(quad[0])), GPU_OK);
    const uint32_t pixel = Read()[32 * kSize + 32];
    // Compared channel by channel, since half of 255 may round either way and filter weights have
    // limited precision. A tolerance on the whole word would let a large error in a low channel
    // through or refuse a small one in a high channel.
    for (int shift : {0, 8, 16, 24})
      EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), static_cast<int>((r.expected >> shift) & 0xFF), 2)
          << std::hex << pixel;
  }
  EXPECT_EQ(device->SetSamplerState(16, GPU_SAMP_ADDRESSU, 1), GPU_INVALIDCALL);  // no such sampler
  for (GPU_HANDLE h : {vs, ps, texture}) device->Release(h);
}

}  // namespace gl_device_test
