// The writer's target set, clears and mip-level rendering as recorded: the
// bindings (kind 47), viewports, clears (kind 19) and copies (kind 48) a
// frame's records hold.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/memory/window.h"
#include "render/command/command_frame.h"
#include "render/command/render_targets.h"
#include "render/command/writer_state.h"
#include "render/device/device_state.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/scene/materials/default_shader.h"
#include "tests/render/command/replay_device_fixture.h"

namespace render_targets_test {

using replay_device_fixture::REPLAY_DEVICE_TEST;

struct RECORD {
  int32_t kind;
  const uint8_t* payload;
};

class RENDER_TARGETS : public REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    if (!writer) return;
    Gfx_FlushLazyState(writer, 0);  // the frame's defaults and first bindings
    mark = writer->cur;
  }
  // The records since the mark.
  std::vector<RECORD> Records() const {
    std::vector<RECORD> out;
    for (const uint8_t* at = mark; at < writer->cur;) {
      const uint32_t h = Gfx_ReadCommandWord(at);
      out.push_back(RECORD{Gfx_CommandKind(h), at + 4});
      at += 4 + Gfx_CommandPayloadSize(h);
    }
    return out;
  }
  std::vector<RECORD> Of(int32_t kind) const {
    std::vector<RECORD> out;
    for (const RECORD& r : Records())
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  static uint32_t Word(const uint8_t* p, uint32_t at) { return Gfx_ReadCommandWord(p + at); }
  static const void* Pointer(const uint8_t* p, uint32_t at) { return Gfx_ReadCommandPointer(p + at); }
  static constexpr uint32_t P = GFX_CMD_POINTER_BYTES;
  // A copy record's fields.
  struct COPY {
    const GFX_TEXTURE* source;
    GFX_TARGET_RECT from;
    const GFX_TEXTURE* destination;
    uint32_t face, level;
    GFX_TARGET_RECT to;
    uint32_t filter;
  };
  static COPY Copy(const RECORD& r) {
    return COPY{static_cast<const GFX_TEXTURE*>(Pointer(r.payload, 0)),
                *static_cast<const GFX_TARGET_RECT*>(Pointer(r.payload, 2 * P)),
                static_cast<const GFX_TEXTURE*>(Pointer(r.payload, 3 * P)),
                Word(r.payload, 4 * P + 4),
                Word(r.payload, 4 * P + 8),
                *static_cast<const GFX_TARGET_RECT*>(Pointer(r.payload, 4 * P + 12)),
                Word(r.payload, 5 * P + 12)};
  }
  static uint32_t ClearFlags(const RECORD& r) { return Word(r.payload, 4 + P); }
  static uint32_t ClearColour(const RECORD& r) { return Word(r.payload, 8 + P); }

  const uint8_t* mark = nullptr;
};

GFX_TEXTURE Target(uint32_t w, uint32_t h, uint32_t format = 21, uint32_t levels = 1) {
  GFX_TEXTURE t{};
  Gfx_CreateRenderTarget(&t, format, w, h, 1, 1, levels, nullptr, nullptr, 0);
  return t;
}

// The size rule: a slot's level, the first bound colour slot, else depth.
TEST(TARGET_SET, SizesFollowTheFirstBoundColourSlotAtItsLevel) {
  GFX_TEXTURE big = Target(1024, 512), depth = Target(64, 32, 75);
  struct CASE {
    uint32_t level;
    uint32_t w, h;
  } cases[] = {{0, 1024, 512}, {3, 128, 64}, {9, 2, 1}, {12, 1, 1}};
  for (const CASE& c : cases) {
    GFX_RENDER_TARGET_SET set{};
    set.slots[2] = GFX_TARGET_SLOT{0, 0, static_cast<uint8_t>(c.level), 0, &big};
    set.slots[GFX_TARGET_DEPTH_SLOT] = GFX_TARGET_SLOT{0, 0, 0, 0, &depth};
    uint32_t w = 0, h = 0;
    Gfx_GetTargetSetSize(&set, &w, &h);
    EXPECT_EQ(w, c.w) << c.level;
    EXPECT_EQ(h, c.h) << c.level;
  }
  GFX_RENDER_TARGET_SET only_depth{};
  only_depth.slots[GFX_TARGET_DEPTH_SLOT] = GFX_TARGET_SLOT{0, 0, 1, 0, &depth};
  uint32_t w = 9, h = 9;
  Gfx_GetTargetSetSize(&only_depth, &w, &h);
  EXPECT_EQ(w, 32u);
  EXPECT_EQ(h, 16u);
  GFX_RENDER_TARGET_SET none{};
  Gfx_GetTargetSetSize(&none, &w, &h);
  EXPECT_EQ(w, 0u);
  EXPECT_EQ(h, 0u);
}

// The same slot set twice records one binding; a new target after a clip
// state gives the next flush the whole new target as viewport; an empty
// slot 0 binds the back buffer.
TEST_F(RENDER_TARGETS, OneBindingForARepeatAndTheNewTargetsWholeSizeAfterAClip) {
  GFX_TEXTURE a = Target(64, 32), b = Target(16, 8);
  Gfx_SetTargetSlot(writer, 1, &a, 0, 0, 0);
  Gfx_SetTargetSlot(writer, 1, &a, 0, 0, 0);
  Gfx_RecordClear(writer, nullptr);
  std::vector<RECORD> binds = Of(GFX_CMD_BIND_TARGET);
  ASSERT_EQ(binds.size(), 1u);
  EXPECT_EQ(Word(binds[0].payload, 0), 1u);
  EXPECT_EQ(Pointer(binds[0].payload, 4), &a);
  EXPECT_NE(a.flags & GFX_TEXTURE_WAS_TARGET, 0u);
  // A binding carries the slot's selector, face and level.
  mark = writer->cur;
  Gfx_SetTargetSlot(writer, 2, &a, 3, 4, 5);
  uint32_t selector = 0, face = 0, level = 0;
  EXPECT_EQ(Gfx_GetTargetSlot(writer, 2, &selector, &face, &level), &a);
  EXPECT_EQ(selector * 100 + face * 10 + level, 345u);
  Gfx_RecordClear(writer, nullptr);
  binds = Of(GFX_CMD_BIND_TARGET);
  ASSERT_EQ(binds.size(), 1u);
  EXPECT_EQ(Word(binds[0].payload, 0), 2u);
  EXPECT_EQ(Word(binds[0].payload, 4 + P) * 100 + Word(binds[0].payload, 8 + P) * 10 + Word(binds[0].payload, 12 + P), 345u);
  Gfx_SetTargetSlot(writer, 2, nullptr, 0, 0, 0);
  const GFX_DEVICE_VIEWPORT clip{2, 3, 4, 5, 0.0f, 1.0f};
  Gfx_SetClipState(writer, &clip);
  Gfx_SetTargetSlot(writer, 0, &b, 0, 0, 0);
  Gfx_RecordClear(writer, nullptr);
  EXPECT_EQ(writer->target_set->viewport_override, 0);
  EXPECT_EQ(writer->target_set->viewport.x, 0);
  EXPECT_EQ(writer->target_set->viewport.width, 16);
  EXPECT_EQ(writer->target_set->viewport.height, 8);
  EXPECT_EQ(writer->target_set->width, 16);
  mark = writer->cur;
  Gfx_SetTargetSlot(writer, 0, nullptr, 0, 0, 0);
  Gfx_RecordClear(writer, nullptr);
  binds = Of(GFX_CMD_BIND_TARGET);
  ASSERT_EQ(binds.size(), 1u);
  EXPECT_EQ(Pointer(binds[0].payload, 4), Gfx_GetBackBuffer());
  // A set taken in place binds every slot again.
  GFX_RENDER_TARGET_SET own{};
  own.slots[0] = GFX_TARGET_SLOT{0, 0, 0, 0, &b};
  mark = writer->cur;
  Gfx_SetTargetSet(writer, &own, 1);
  EXPECT_EQ(writer->target_set, &own);
  Gfx_RecordClear(writer, nullptr);
  EXPECT_EQ(Of(GFX_CMD_BIND_TARGET).size(), GFX_TARGET_SLOT_COUNT);
  Gfx_SetBackBufferTargets(writer);
  EXPECT_EQ(own.slots[0].texture, Gfx_GetBackBuffer());
  EXPECT_EQ(own.slots[GFX_TARGET_DEPTH_SLOT].texture, Gfx_GetDefaultDepthSurface());
  Gfx_SetTargetSet(writer, &writer->own_targets, 0);
}

// A buffer's texture stages are its designated writer's slots: the modes
// come back, a repeat records one binding, null clears, and a stage past
// the depth one or a missing buffer changes nothing.
TEST_F(RENDER_TARGETS, TextureStagesAreTheBuffersTargetSlotsWithTheirModes) {
  GFX_COMMAND_BUFFER* buffer = writer->owner;
  ASSERT_NE(buffer, nullptr);
  ASSERT_EQ(buffer->designated, writer);
  GFX_TEXTURE a = Target(64, 32);
  const GFX_TEXTURE_STAGE_MODES modes{1, 2, 3};
  Gfx_SetTextureStage(buffer, 3, &a, &modes);
  Gfx_SetTextureStage(buffer, 3, &a, &modes);
  GFX_TEXTURE_STAGE_MODES got{};
  EXPECT_EQ(Gfx_GetTextureStage(buffer, 3, &got), &a);
  EXPECT_EQ(got.selector * 100 + got.face * 10 + got.level, 123u);
  Gfx_RecordClear(writer, nullptr);
  ASSERT_EQ(Of(GFX_CMD_BIND_TARGET).size(), 1u);
  EXPECT_EQ(Word(Of(GFX_CMD_BIND_TARGET)[0].payload, 0), 3u);
  Gfx_SetTextureStage(buffer, GFX_TARGET_SLOT_COUNT, &a, nullptr);
  EXPECT_EQ(Gfx_GetTextureStage(buffer, GFX_TARGET_SLOT_COUNT, &got), nullptr);
  Gfx_SetTextureStage(nullptr, 0, &a, nullptr);
  EXPECT_EQ(Gfx_GetTextureStage(nullptr, 0, nullptr), nullptr);
  Gfx_SetTextureStage(buffer, 3, nullptr, nullptr);
  EXPECT_EQ(Gfx_GetTextureStage(buffer, 3, &got), nullptr);
  EXPECT_EQ(got.selector + got.face + got.level, 0u);
}

// Clears: depth and stencil only with a depth target, nothing without
// anything left; the packed colour through the sRGB table on an sRGB
// target, as byte / 255 otherwise.
TEST_F(RENDER_TARGETS, ClearsRecordWhatTheTargetsHaveAndSrgbColoursComeOutLinear) {
  EXPECT_NEAR(Gfx_SrgbToLinearTable()[128], 0.21586f, 1e-5f);
  EXPECT_FLOAT_EQ(Gfx_SrgbToLinearTable()[255], 1.0f);
  GFX_TEXTURE linear = Target(8, 8), srgb = Target(8, 8);
  srgb.layout.flags |= GFX_FORMAT_SRGB;
  Gfx_SetColorAndDepthTargets(writer, &linear, nullptr, 0, 0, 0);
  GFX_CLEAR_DESCRIPTOR depth_only{GFX_CLEAR_DEPTH_BIT, 1.0f, {}, {}};
  Gfx_RecordClear(writer, &depth_only);
  EXPECT_TRUE(Of(GFX_CMD_CLEAR).empty()) << "no depth target: nothing to clear";
  GFX_CLEAR_DESCRIPTOR with_colour{GFX_CLEAR_DEPTH_BIT | 1u << GFX_CLEAR_COLOURS_SHIFT, 1.0f, {}, {{1, 0, 0, 1}}};
  Gfx_RecordClear(writer, &with_colour);
  ASSERT_EQ(Of(GFX_CMD_CLEAR).size(), 1u);
  EXPECT_EQ(ClearFlags(Of(GFX_CMD_CLEAR)[0]), GPU_CLEAR_TARGET);
  EXPECT_EQ(ClearColour(Of(GFX_CMD_CLEAR)[0]), 0xFFFF0000u);
  struct CASE {
    GFX_TEXTURE* target;
    uint32_t expected;
  } cases[] = {{&linear, 0x80FF8000u}, {&srgb, 0x80FF3700u}};  // 0.21586 x 255 = 55
  for (const CASE& c : cases) {
    Gfx_SetColorAndDepthTargets(writer, c.target, Gfx_GetDefaultDepthSurface(), 0, 0, 0);
    mark = writer->cur;
    Gfx_ClearColor(writer, 1, 0.5f, 7, 1, 0x80FF8000u, 1);
    const std::vector<RECORD> clears = Of(GFX_CMD_CLEAR);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(ClearFlags(clears[0]), GPU_CLEAR_TARGET | GPU_CLEAR_ZBUFFER | GPU_CLEAR_STENCIL);
    EXPECT_EQ(ClearColour(clears[0]), c.expected);
    EXPECT_EQ(Word(clears[0].payload, 16 + P), 7u) << "stencil";
  }
  mark = writer->cur;
  Gfx_ClearColor(writer, 0, 1.0f, 0, 0, 0xFFFFFFFFu, 0);
  EXPECT_TRUE(Of(GFX_CMD_CLEAR).empty());
}

// Copies: rectangles from the sizes, filter 0 for equal sizes and 2
// otherwise, nothing onto the slot's own texture, a clear right after.
TEST_F(RENDER_TARGETS, CopiesTakeTheirRectanglesFromTheSizesAndFilterByScale) {
  GFX_TEXTURE source = Target(64, 32), into = Target(32, 64);
  Gfx_SetColorAndDepthTargets(writer, &source, nullptr, 0, 0, 0);
  Gfx_CopyTargetToTexture(writer, 0, &into, 0, 0, 0, nullptr, nullptr, nullptr);
  const GFX_TARGET_RECT to{4, 4, 20, 12};
  Gfx_CopyTargetToTexture(writer, 0, &into, 0, 0, 1, nullptr, &to, nullptr);
  const GFX_TARGET_RECT from{0, 0, 100, 100};
  Gfx_CopyTargetToTexture(writer, 0, &into, 0, 0, 2, &from, nullptr, nullptr);
  Gfx_CopyTargetToTexture(writer, 0, &source, 0, 0, 0, nullptr, nullptr, nullptr);
  const GFX_CLEAR_DESCRIPTOR clear{1u << GFX_CLEAR_COLOURS_SHIFT, 1.0f, {}, {{0, 0, 0, 0}}};
  Gfx_CopyTargetToTexture(writer, 0, &into, 0, 0, 0, nullptr, nullptr, &clear);
  const std::vector<RECORD> copies = Of(GFX_CMD_COPY_TARGET);
  ASSERT_EQ(copies.size(), 4u) << "none onto the slot's own texture";
  struct EXPECTED {
    GFX_TARGET_RECT from, to;
    uint32_t level, filter;
  } expected[] = {{{0, 0, 32, 32}, {0, 0, 32, 32}, 0, 0},
                  {{0, 0, 20, 12}, {4, 4, 20, 12}, 1, 2},
                  {{0, 0, 100, 100}, {0, 0, 8, 16}, 2, 2},
                  {{0, 0, 32, 32}, {0, 0, 32, 32}, 0, 0}};
  for (uint32_t i = 0; i < copies.size(); ++i) {
    const COPY c = Copy(copies[i]);
    SCOPED_TRACE(i);
    EXPECT_EQ(c.source, &source);
    EXPECT_EQ(c.destination, &into);
    EXPECT_EQ(c.level, expected[i].level);
    EXPECT_EQ(c.filter, expected[i].filter);
    EXPECT_EQ(c.from.right, expected[i].from.right);
    EXPECT_EQ(c.from.bottom, expected[i].from.bottom);
    EXPECT_EQ(c.to.left, expected[i].to.left);
    EXPECT_EQ(c.to.right, expected[i].to.right);
    EXPECT_EQ(c.to.bottom, expected[i].to.bottom);
  }
  const std::vector<RECORD> all = Records();
  ASSERT_EQ(all.back().kind, GFX_CMD_CLEAR) << "the descriptor's clear follows its copy";
}

// A 256 x 256 chain through a 64 x 64 scratch target: level 1 in four
// tiles, every smaller level in one, each tile drawn under its own
// viewport and copied into its place.
std::vector<GFX_DEVICE_VIEWPORT> viewports;
void TraceViewport(GFX_COMMAND_WRITER* writer, const uint32_t words[6]) {
  GFX_DEVICE_VIEWPORT v;
  std::memcpy(&v, words, sizeof(v));
  viewports.push_back(v);
  Gfx_RecordViewport(writer, words);
}

TEST_F(RENDER_TARGETS, MipLevelsAreDrawnInTilesOfTheScratchTargetAndCopiedIntoPlace) {
  ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
  GFX_TEXTURE texture{}, scratch = Target(64, 64);
  Gfx_CreateTexture(&texture, 21, 256, 256, 1, 1, 9, nullptr, 1, 0, nullptr, 0);
  texture.layout.flags |= GFX_FORMAT_TRANSFORM;
  Gfx_SetColorAndDepthTargets(writer, &scratch, nullptr, 0, 0, 0);
  Gfx_RecordClear(writer, nullptr);
  GFX_VIEW before;
  ASSERT_EQ(Gfx_CopyCurrentView(&before), 1);
  mark = writer->cur;
  viewports.clear();
  Gfx_SetViewportRecorder(&TraceViewport);
  GFX_MATERIAL_DESC d{};
  d.blend_operation = 1, d.source_blend = 2, d.destination_blend = 1, d.alpha_function = 8;
  d.min_filter = d.mag_filter = 2, d.mip_filter = 1, d.address_u = d.address_v = 3;
  Gfx_RenderMipLevels(writer, &texture, &d, 0, 5, 1, 20, 1, 1);
  Gfx_RecordClear(writer, nullptr);  // the restored set's flush
  Gfx_SetViewportRecorder(nullptr);
  struct TILE {
    uint32_t level;
    GFX_TARGET_RECT to;
  };
  std::vector<TILE> expected = {{1, {0, 0, 64, 64}}, {1, {64, 0, 128, 64}}, {1, {0, 64, 64, 128}},
                                {1, {64, 64, 128, 128}}};
  for (uint32_t level = 2, size = 64; level <= 8; ++level, size /= 2)
    expected.push_back(TILE{level, {0, 0, static_cast<int32_t>(size), static_cast<int32_t>(size)}});
  const std::vector<RECORD> copies = Of(GFX_CMD_COPY_TARGET);
  ASSERT_EQ(copies.size(), expected.size());
  ASSERT_GE(viewports.size(), expected.size());
  // Each copy follows its tile's draw.
  int drawn = 0, copied_after_draw = 0;
  for (const RECORD& r : Records()) {
    if (r.kind >= GFX_CMD_DRAW_PRIMITIVE && r.kind <= GFX_CMD_DRAW_INDEXED_UP) drawn = 1;
    if (r.kind == GFX_CMD_COPY_TARGET) copied_after_draw += drawn, drawn = 0;
  }
  EXPECT_EQ(copied_after_draw, static_cast<int>(expected.size()));
  for (uint32_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    const COPY c = Copy(copies[i]);
    const int32_t w = expected[i].to.right - expected[i].to.left, h = expected[i].to.bottom - expected[i].to.top;
    EXPECT_EQ(c.source, &scratch);
    EXPECT_EQ(c.destination, &texture);
    EXPECT_EQ(c.level, expected[i].level);
    EXPECT_EQ(c.face, 0u);
    EXPECT_EQ(c.filter, 0u);
    EXPECT_EQ(c.from.left, 0);
    EXPECT_EQ(c.from.right, w);
    EXPECT_EQ(c.from.bottom, h);
    EXPECT_EQ(c.to.left, expected[i].to.left);
    EXPECT_EQ(c.to.top, expected[i].to.top);
    EXPECT_EQ(c.to.right, expected[i].to.right);
    EXPECT_EQ(c.to.bottom, expected[i].to.bottom);
    EXPECT_EQ(viewports[i].width, w) << "the tile's viewport";
    EXPECT_EQ(viewports[i].height, h);
  }
  EXPECT_EQ(viewports.back().width, 64) << "the restored target's whole size";
  EXPECT_NE(texture.layout.flags & GFX_FORMAT_TRANSFORM, 0u) << "restored";
  EXPECT_EQ(writer->target_set->slots[0].texture, &scratch);
  GFX_VIEW after;
  ASSERT_EQ(Gfx_CopyCurrentView(&after), 1);
  EXPECT_EQ(std::memcmp(&after.view_projection, &before.view_projection, sizeof(before.view_projection)), 0);
  // A texture of one level has nothing to make.
  GFX_TEXTURE single{};
  Gfx_CreateTexture(&single, 21, 8, 8, 1, 1, 1, nullptr, 1, 0, nullptr, 0);
  mark = writer->cur;
  Gfx_RenderMipLevels(writer, &single, &d, 0, 0, 1, 4, 0, 0);
  EXPECT_TRUE(Records().empty());
}

// A cube's faces in order, each its whole chain, clamped to the six
// faces; a volume's slices, each level as deep as its size, the copy
// naming the slice in its face word. The copies land in each face or
// slice of the texture on the device.
TEST_F(RENDER_TARGETS, CubeFacesAndVolumeSlicesEachGetTheirLevels) {
  ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
  // In the window (records link by offset), made on the test's device.
  struct BLOCK {
    GFX_TEXTURE cube, volume, scratch;
    alignas(16) uint8_t pixels[6 * 16 * 16 * 4 * 2];
    alignas(16) uint8_t slices[8 * 8 * 4 * 4 * 2];
  };
  Gfx_InitDeviceState(nullptr, nullptr);
  void* memory = Window_AllocPages(sizeof(BLOCK), 1);
  BLOCK* b = new (memory) BLOCK();
  std::memset(b->pixels, 0x11, sizeof(b->pixels));
  std::memset(b->slices, 0x11, sizeof(b->slices));
  ASSERT_EQ(Gfx_CreateTexture(&b->cube, 21, 16, 16, 1, 6, 3, b->pixels, 1, 0, nullptr, 0), 1);
  ASSERT_EQ(Gfx_CreateTexture(&b->volume, 21, 8, 8, 4, 1, 3, b->slices, 1, 0, nullptr, 0), 1);
  ASSERT_EQ(Gfx_GetTextureKind(&b->volume), GFX_TEXTURE_KIND_VOLUME);
  ASSERT_EQ(Gfx_CreateRenderTarget(&b->scratch, 21, 8, 8, 1, 1, 1, nullptr, nullptr, 0), 1);
  for (GFX_TEXTURE* t : {&b->cube, &b->volume, &b->scratch}) Gfx_CreateGpuObjectNow(&t->device);
  Gfx_CreateDeviceTexture(&b->cube);
  Gfx_CreateDeviceTexture(&b->volume);
  Gfx_SetColorAndDepthTargets(writer, &b->scratch, nullptr, 0, 0, 0);
  Gfx_ClearColor(writer, 0, 1.0f, 0, 0, 0xFF336699u, 1);
  mark = writer->cur;
  GFX_MATERIAL_DESC d{};
  d.blend_operation = 1, d.source_blend = 2, d.destination_blend = 1, d.alpha_function = 8;
  d.min_filter = d.mag_filter = 2, d.mip_filter = 1, d.address_u = d.address_v = 3;
  d.colour1 = 0x00FFFFFFu;
  Gfx_RenderMipLevels(writer, &b->cube, &d, 2, 9, 1, 2, 1, 1);
  std::vector<RECORD> copies = Of(GFX_CMD_COPY_TARGET);
  ASSERT_EQ(copies.size(), 4u * 2);
  for (uint32_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    const COPY c = Copy(copies[i]);
    EXPECT_EQ(c.destination, &b->cube);
    EXPECT_EQ(c.face, 2 + i / 2);
    EXPECT_EQ(c.level, 1 + i % 2);
    EXPECT_EQ(c.to.right, i % 2 ? 4 : 8);
  }
  EXPECT_EQ(d.colour1, 0x00FFFFFFu) << "the caller's description is left alone";
  // 8 x 8 x 4: level 1 is two slices of 4 x 4, level 2 one of 2 x 2; faces
  // past 0 are none.
  mark = writer->cur;
  Gfx_RenderMipLevels(writer, &b->volume, &d, 0, 3, 1, 5, 1, 1);
  copies = Of(GFX_CMD_COPY_TARGET);
  const struct {
    uint32_t slice, level;
    int32_t right;
  } want[] = {{0, 1, 4}, {1, 1, 4}, {0, 2, 2}};
  ASSERT_EQ(copies.size(), std::size(want));
  for (uint32_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    const COPY c = Copy(copies[i]);
    EXPECT_EQ(c.destination, &b->volume);
    EXPECT_EQ(c.face, want[i].slice);
    EXPECT_EQ(c.level, want[i].level);
    EXPECT_EQ(c.to.right, want[i].right);
    EXPECT_EQ(c.to.bottom, want[i].right);
  }
  // Drawing is not rasterised here: the scratch keeps its clear colour,
  // which each copy carries into its face or slice and level.
  Replay();
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  for (uint32_t face = 0; face < 6; ++face) {
    SCOPED_TRACE(face);
    auto texel = [&](uint32_t level, uint32_t at) {
      uint32_t v = 0;
      std::memcpy(&v, b->pixels + Gfx_GetLevelDataOffset(&b->cube, face, level) + 4 * at, 4);
      return v;
    };
    EXPECT_EQ(texel(1, 7 * 8 + 7), face >= 2 ? 0xFF336699u : 0x11111111u);
    EXPECT_EQ(texel(2, 3 * 4 + 3), face >= 2 ? 0xFF336699u : 0x11111111u);
    EXPECT_EQ(texel(0, 0), 0x11111111u);
  }
  auto slice_texel = [&](uint32_t level, uint32_t slice, uint32_t at) {
    uint32_t v = 0;
    std::memcpy(&v, Gfx_GetLevelData(&b->volume, 0, level) + slice * Gfx_GetLevelSliceSize(&b->volume, level) + 4 * at,
                4);
    return v;
  };
  EXPECT_EQ(slice_texel(1, 0, 0), 0xFF336699u);
  EXPECT_EQ(slice_texel(1, 1, 15), 0xFF336699u) << "the second slice";
  EXPECT_EQ(slice_texel(2, 0, 3), 0xFF336699u);
  EXPECT_EQ(slice_texel(0, 3, 63), 0x11111111u) << "level 0 untouched";
  Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_CUBE), &d);
  Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_VOLUME), &d);
  // The writer lets go of the scratch target before its memory goes.
  Gfx_SetBackBufferTargets(writer);
  for (GFX_TEXTURE* t : {&b->cube, &b->volume, &b->scratch}) {
    t->last_use = 0;
    Gfx_ReleaseTexture(t);
  }
  Window_FreePages(memory, sizeof(BLOCK));
  Gfx_ReleaseDeviceState();
}

// The replaying thread reads a target's kind and levels (to find its
// surface) while the recording thread marks the same word for the next
// frame's bindings and copies: neither sees the other's half-written word,
// and under ThreadSanitizer neither access is a race.
TEST_F(RENDER_TARGETS, TheReplayingThreadReadsATargetsKindWhileTheRecordingThreadMarksIt) {
  GFX_TEXTURE a = Target(64, 32, 21, 2), b = Target(64, 32);
  const uint32_t kind = Gfx_GetTextureKind(&a);
  ASSERT_NE(kind, GFX_TEXTURE_KIND_NONE);
  std::atomic<bool> stop{false};
  std::atomic<uint32_t> odd{0};
  std::thread replaying([&] {
    while (!stop.load(std::memory_order_relaxed))
      if (Gfx_GetTextureKind(&a) != kind || Gfx_GetTextureLevelCount(&a) != 2) odd.fetch_add(1);
  });
  for (int frame = 0; frame < 40; ++frame) {
    Gfx_SetTargetSlot(writer, 0, frame % 2 ? &a : &b, 0, 0, 0);
    Gfx_RecordClear(writer, nullptr);
    Gfx_CopyTargetToTexture(writer, 0, frame % 2 ? &b : &a, 0, 0, 0, nullptr, nullptr, nullptr);
  }
  stop.store(true);
  replaying.join();
  EXPECT_EQ(odd.load(), 0u);
  EXPECT_EQ(Of(GFX_CMD_BIND_TARGET).size(), 40u);
  EXPECT_EQ(Of(GFX_CMD_COPY_TARGET).size(), 40u);
  EXPECT_NE(a.flags & GFX_TEXTURE_WAS_TARGET, 0u);
  EXPECT_NE(b.flags & GFX_TEXTURE_WAS_TARGET, 0u);
}

}  // namespace render_targets_test
