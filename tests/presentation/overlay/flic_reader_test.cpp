// The frame-animation reader over animations the writer made: what it
// refuses, its frame times, the order of a long step, each chunk kind
// decoded to the writer's picture, and damaged data stopping the decode
// with the buffer left as far as written.
#include "presentation/overlay/media/flic_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tools/flic/flic_writer.h"

namespace flic_reader_test {

constexpr int32_t kW = 37, kH = 11, kPitch = 40;

std::vector<uint8_t> Picture(uint32_t seed) {
  std::vector<uint8_t> p(size_t(kW) * kH);
  uint32_t s = seed * 2654435761u + 1;
  for (size_t i = 0; i < p.size(); ++i) {
    s = s * 1103515245u + 12345u;
    // Long runs and noise both, so every packet form is written.
    p[i] = (i / 9) % 3 == 0 ? uint8_t(seed * 7) : uint8_t(s >> 24);
  }
  return p;
}

// The picture inside a pitched buffer, the bytes past each row's width kept.
std::vector<uint8_t> Pitched(const std::vector<uint8_t>& p, uint8_t fill) {
  std::vector<uint8_t> b(size_t(kPitch) * kH, fill);
  for (int32_t y = 0; y < kH; ++y) std::memcpy(&b[size_t(y) * kPitch], &p[size_t(y) * kW], kW);
  return b;
}

std::vector<uint8_t> Animation(uint16_t type, uint32_t speed, std::vector<FLIC_WRITER_FRAME> frames) {
  FLIC_WRITER_ANIMATION a;
  a.type = type;
  a.width = kW;
  a.height = kH;
  a.speed = speed;
  a.frames = std::move(frames);
  return FlicWriter_Build(a);
}

// Frame i is picture i, the first literal and the others word deltas on it.
std::vector<uint8_t> Steps(uint16_t type, uint32_t speed, int32_t count) {
  std::vector<FLIC_WRITER_FRAME> frames;
  for (int32_t i = 0; i < count; ++i)
    frames.push_back({{i == 0 ? FlicWriter_Literal(Picture(0), kW, kH)
                              : FlicWriter_WordDelta(Picture(uint32_t(i - 1)), Picture(uint32_t(i)), kW, kH)}});
  return Animation(type, speed, frames);
}

TEST(FlicReader, OpensOnlyFliAndFlcData) {
  std::vector<uint8_t> data = Steps(OVERLAY_FLIC_TYPE_FLC, 50, 2);
  OVERLAY_FLIC r;
  ASSERT_EQ(Overlay_OpenFlic(&r, data.data(), uint32_t(data.size())), 1);
  EXPECT_EQ(Overlay_GetFlicWidth(&r), kW);
  EXPECT_EQ(Overlay_GetFlicHeight(&r), kH);
  EXPECT_EQ(r.frame, data.data() + 128);
  data[4] = 0x13;  // the type word 0xAF13
  EXPECT_EQ(Overlay_OpenFlic(&r, data.data(), uint32_t(data.size())), 0);
  EXPECT_EQ(r.header, nullptr);
  EXPECT_EQ(r.first_frame, 1);
  EXPECT_EQ(Overlay_GetFlicWidth(&r), 0);
  data[4] = 0x12;
  EXPECT_EQ(Overlay_OpenFlic(&r, data.data(), 127), 0) << "a header cut short";
  EXPECT_EQ(Overlay_OpenFlic(&r, nullptr, 4096), 0);
  std::vector<uint8_t> buffer(size_t(kPitch) * kH, 9);
  EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), 1.0f, kPitch), 0) << "nothing open";
  EXPECT_EQ(Overlay_DecodeFlicFrame(&r, buffer.data(), kPitch), 0);
  EXPECT_EQ(buffer, std::vector<uint8_t>(buffer.size(), 9));
}

TEST(FlicReader, FramesAdvanceByTheirFrameTime) {
  const struct {
    uint16_t type;
    uint32_t speed;
    float frame_time;
  } cases[] = {{OVERLAY_FLIC_TYPE_FLI, 5, 5.0f / 70.0f}, {OVERLAY_FLIC_TYPE_FLC, 50, 0.05f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const std::vector<uint8_t> data = Steps(c.type, c.speed, 4);
    OVERLAY_FLIC r;
    ASSERT_EQ(Overlay_OpenFlic(&r, data.data(), uint32_t(data.size())), 1);
    EXPECT_FLOAT_EQ(r.frame_time, c.frame_time);
    std::vector<uint8_t> buffer(size_t(kPitch) * kH, 0xEE);
    EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), 0.0f, kPitch), 1);
    EXPECT_EQ(buffer, Pitched(Picture(0), 0xEE)) << "the first call decodes the first frame";
    EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), c.frame_time * 0.9f, kPitch), 1);
    EXPECT_EQ(r.frame_index, 0) << "not a whole frame time yet";
    EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), c.frame_time * 0.2f, kPitch), 1);
    EXPECT_EQ(r.frame_index, 1);
    EXPECT_EQ(buffer, Pitched(Picture(1), 0xEE));
    EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), c.frame_time, kPitch), 1);
    EXPECT_EQ(r.frame_index, 2);
    EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), c.frame_time, kPitch), 0) << "the last frame";
    EXPECT_EQ(buffer, Pitched(Picture(3), 0xEE));
    EXPECT_NEAR(r.total, c.frame_time * 3.1f, 1e-5f);
  }
}

TEST(FlicReader, ALongStepDecodesEveryFrameInOrderAndEndsWithZero) {
  // Each delta holds only what changed from the frame before: a frame
  // skipped or taken out of order leaves another picture.
  const std::vector<uint8_t> data = Steps(OVERLAY_FLIC_TYPE_FLC, 40, 7);
  OVERLAY_FLIC r;
  ASSERT_EQ(Overlay_OpenFlic(&r, data.data(), uint32_t(data.size())), 1);
  std::vector<uint8_t> buffer(size_t(kPitch) * kH, 0);
  ASSERT_EQ(Overlay_PlayFlic(&r, buffer.data(), 0.0f, kPitch), 1);
  EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), 100.0f, kPitch), 0);
  EXPECT_EQ(r.frame_index, 6);
  EXPECT_EQ(buffer, Pitched(Picture(6), 0));
  EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), 100.0f, kPitch), 0) << "stays on the last frame";
  EXPECT_EQ(r.frame_index, 6);
}

TEST(FlicReader, EachChunkKindDecodesToTheWrittenPicture) {
  const std::vector<uint8_t> before = Picture(3), after = Picture(4);
  const struct {
    const char* name;
    FLIC_WRITER_CHUNK chunk;
    std::vector<uint8_t> expected;
  } cases[] = {
      {"black", FlicWriter_Black(), std::vector<uint8_t>(size_t(kPitch) * kH, 0)},
      {"literal", FlicWriter_Literal(after, kW, kH), Pitched(after, 0x5A)},
      {"byte run", FlicWriter_ByteRun(after, kW, kH), Pitched(after, 0x5A)},
      {"line delta", FlicWriter_LineDelta(before, after, kW, kH), Pitched(after, 0x5A)},
      {"word delta", FlicWriter_WordDelta(before, after, kW, kH), Pitched(after, 0x5A)},
      {"palette only", FlicWriter_Palette(), Pitched(before, 0x5A)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> data = Animation(OVERLAY_FLIC_TYPE_FLC, 40, {{{c.chunk}}});
    OVERLAY_FLIC r;
    ASSERT_EQ(Overlay_OpenFlic(&r, data.data(), uint32_t(data.size())), 1);
    std::vector<uint8_t> buffer = Pitched(before, 0x5A);
    EXPECT_EQ(Overlay_DecodeFlicFrame(&r, buffer.data(), kPitch), 1);
    EXPECT_EQ(buffer, c.expected);
  }
  // A delta over a single changed row far down, and a row skipped by a long jump.
  std::vector<uint8_t> one = before;
  one[size_t(9) * kW + 36] ^= 0xFF;  // an odd width's last byte alone
  one[size_t(9) * kW + 2] ^= 0xFF;
  for (const FLIC_WRITER_CHUNK& chunk : {FlicWriter_LineDelta(before, one, kW, kH), FlicWriter_WordDelta(before, one, kW, kH)}) {
    const std::vector<uint8_t> data = Animation(OVERLAY_FLIC_TYPE_FLC, 40, {{{chunk}}});
    OVERLAY_FLIC r;
    ASSERT_EQ(Overlay_OpenFlic(&r, data.data(), uint32_t(data.size())), 1);
    std::vector<uint8_t> buffer = Pitched(before, 0x5A);
    EXPECT_EQ(Overlay_DecodeFlicFrame(&r, buffer.data(), kPitch), 1) << chunk.type;
    EXPECT_EQ(buffer, Pitched(one, 0x5A)) << chunk.type;
  }
}

// Damaged data: every case is a frame of a good literal chunk then a
// damaged one; the decode stops with 0, the literal stays written, and the
// reader plays nothing further.
TEST(FlicReader, DamagedFramesStopTheDecodeAsFarAsWritten) {
  const std::vector<uint8_t> good = Picture(5);
  auto chunk = [](uint16_t type, std::vector<uint8_t> data) { return FLIC_WRITER_CHUNK{type, std::move(data)}; };
  // Offsets: the header is 128 bytes, the frame header 16, then the literal
  // chunk (6 + 407, padded to 414), then the damaged chunk at 558.
  constexpr size_t kSecond = 128 + 16 + 414;
  const struct {
    const char* name;
    FLIC_WRITER_CHUNK damaged;
    void (*edit)(std::vector<uint8_t>&);
  } cases[] = {
      {"chunk size 0", chunk(99, {1, 2}), [](std::vector<uint8_t>& d) { std::memset(&d[kSecond], 0, 4); }},
      {"chunk size below its header", chunk(99, {1, 2}), [](std::vector<uint8_t>& d) { d[kSecond] = 5; }},
      {"chunk past the frame", chunk(99, {1, 2}), [](std::vector<uint8_t>& d) { d[kSecond] = 200; }},
      {"literal cut short", chunk(16, std::vector<uint8_t>(good.begin(), good.begin() + 100)), nullptr},
      {"byte run past the row", chunk(15, {0, 60, 7}), nullptr},
      {"byte run cut short", chunk(15, {0, uint8_t(-30), 1, 2}), nullptr},
      {"line delta rows past the picture", chunk(12, {8, 0, 4, 0, 0}), nullptr},
      {"line delta run past the row", chunk(12, {0, 0, 1, 0, 1, 30, 40}), nullptr},
      {"word delta skip past the picture", chunk(7, {1, 0, 0xF0, 0xFF, 0, 0}), nullptr},
      {"word delta copy past the row", chunk(7, {1, 0, 1, 0, 30, 5}), nullptr},
      {"word delta no packet count", chunk(7, {2, 0, 0, 0}), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> data = Animation(OVERLAY_FLIC_TYPE_FLC, 40,
                                          {{{FlicWriter_Literal(good, kW, kH), c.damaged}}, {{FlicWriter_Black()}}});
    if (c.edit) c.edit(data);
    OVERLAY_FLIC r;
    ASSERT_EQ(Overlay_OpenFlic(&r, data.data(), uint32_t(data.size())), 1);
    std::vector<uint8_t> buffer(size_t(kPitch) * kH, 0x33);
    EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), 0.0f, kPitch), 0);
    EXPECT_EQ(buffer, Pitched(good, 0x33));
    EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), 1.0f, kPitch), 0) << "nothing further";
    EXPECT_EQ(buffer, Pitched(good, 0x33)) << "the black frame is not reached";
  }
  // Frame sizes: below the frame's header, and past the size word.
  std::vector<uint8_t> data = Steps(OVERLAY_FLIC_TYPE_FLC, 40, 2);
  std::vector<uint8_t> buffer(size_t(kPitch) * kH, 0);
  OVERLAY_FLIC r;
  for (uint32_t size : {15u, uint32_t(data.size())}) {
    std::vector<uint8_t> d = data;
    std::memcpy(&d[128], &size, 4);
    ASSERT_EQ(Overlay_OpenFlic(&r, d.data(), uint32_t(d.size())), 1);
    EXPECT_EQ(Overlay_DecodeFlicFrame(&r, buffer.data(), kPitch), 0) << size;
  }
  ASSERT_EQ(Overlay_OpenFlic(&r, data.data(), uint32_t(data.size()) - 1), 1);
  EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), 0.0f, kPitch), 1);
  EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), 1.0f, kPitch), 0) << "the second frame past the size word";
  EXPECT_EQ(Overlay_PlayFlic(&r, buffer.data(), 1.0f, kPitch), 0);
  ASSERT_EQ(Overlay_OpenFlic(&r, data.data(), uint32_t(data.size())), 1);
  EXPECT_EQ(Overlay_DecodeFlicFrame(&r, buffer.data(), kW - 1), 0) << "a pitch below the width";
}

}  // namespace flic_reader_test
