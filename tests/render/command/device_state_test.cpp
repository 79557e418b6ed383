// The device-state layer: state-record walkers, render-state and sampler
// rules, the frame reset, restores, palettes and bone maps, viewports and
// the vertex declaration cache, on the headless device.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "render/command/render_state.h"
#include "render/device/device_state.h"
#include "render/device/headless_device.h"
#include "render/resource/texture_device.h"
#include "render/model/model.h"
#include "tests/render/command/replay_device_fixture.h"

namespace device_state_test {

using replay_device_fixture::Bits;
using replay_device_fixture::REPLAY_DEVICE_TEST;

// Drives the device-state layer against a headless device and checks what gets through, either as
// logged calls picked by method number or as the state the device ends up holding. The layer
// caches what it has sent, so a missing call matters as much as a present one, and a reset is what
// makes equal values go out again. Each test starts from a reset cache and an empty log. Tests
// that swap shared things, such as the texture services, the caps or the device itself, put them
// back before they end.
class DeviceState : public REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    // The reset comes before the clear, so nothing that setup or the reset sends can show up in a
    // test's expected list.
    Gfx_ResetDeviceState(nullptr);
    GpuHeadless_ClearCalls(device);
  }
  // Gives the render-state calls in the order sent, as pairs of device state number and value. An
  // apply that the cache swallowed leaves no pair.
  std::vector<std::pair<uint32_t, uint32_t>> SentStates() const {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const GPU_HEADLESS_CALL& c : Calls(22)) out.emplace_back(c.args[0], c.args[1]);
    return out;
  }
  // The slot is the engine's own index, not the device's state number: slot 8 arrives as state 22,
  // slot 0 as state 7.
  static void Apply(uint32_t slot, uint32_t value) { Gfx_ShadowRenderStates(nullptr, slot, &value, 1); }
};

// Slots 65 and 104 both arrive as state 168, in the order applied. The last 0xF must go out again
// although slot 65 sent the same value earlier, because 0x3 came between.
TEST_F(DeviceState, TheTwoColourMasksReachTheDeviceTogether) {
  Apply(65, 0xF);
  Apply(104, 0x3);
  Apply(104, 0xF);
  EXPECT_EQ(SentStates(), (std::vector<std::pair<uint32_t, uint32_t>>{{168, 0xF}, {168, 0x3}, {168, 0xF}}));
  // Slot 103 is no render state.
  Apply(103, 5);
  // Still the three calls from above: the apply to slot 103 is dropped without a call.
  EXPECT_EQ(SentStates().size(), 3u);
}

TEST_F(DeviceState, AfterTheFrameResetTheFirstApplyReachesTheDevice) {
  Apply(8, 3);
  Apply(8, 3);  // cached
  Gfx_ResetDeviceState(nullptr);
  Apply(8, 3);
  // Three applies give two calls. The second is swallowed as equal to the cached value, and the
  // third goes out only because the reset forgot that value.
  EXPECT_EQ(SentStates(), (std::vector<std::pair<uint32_t, uint32_t>>{{22, 3}, {22, 3}}));
}

// For slot 0 (state 7) and slot 89 (state 194) the value 2 means "follow the bound target", so the
// same request gives 0 or 1 depending on what is bound when it is applied.
TEST_F(DeviceState, DepthTestAndSrgbWriteFollowTheTargets) {
  GFX_TEXTURE depth{}, colour{};
  Apply(0, 2);  // no depth surface: off
  Gfx_SetCurrentTarget(4, &depth);
  Gfx_SetDepthTest(2);  // on exactly when one is bound
  Gfx_SetDepthTest(0);
  Gfx_SetCurrentTarget(4, nullptr);
  // The request for 1 becomes 0, which the cache already holds from the line before the unbinding,
  // so it adds no fourth call for state 7.
  Gfx_SetDepthTest(1);  // no depth surface overrides 1
  // sRGB write 2 follows the colour target's format through the texture
  // module; without one no texture is sRGB.
  Gfx_SetCurrentTarget(0, &colour);
  // Static so that the lambda below can read it without a capture; a capturing lambda would not
  // convert to the plain function pointer the services hold.
  static GFX_TEXTURE* srgb = &colour;
  const GFX_DEVICE_TEXTURE_SERVICES services{nullptr, [](const GFX_TEXTURE* t) { return t == srgb ? 1 : 0; }, nullptr,
                                             nullptr, nullptr};
  Gfx_SetDeviceTextureServices(&services);
  Apply(89, 2);
  Apply(89, 0);
  Gfx_SetDeviceTextureServices(nullptr);
  EXPECT_EQ(SentStates(), (std::vector<std::pair<uint32_t, uint32_t>>{{7, 0}, {7, 1}, {7, 0}, {194, 1}, {194, 0}}));
}

// With the texture module started, a texture is sRGB by its layout's
// gamma-encoded bit: the sRGB write and the sampler's sRGB rule follow it.
TEST_F(DeviceState, TheTextureModuleNamesATextureSrgbByItsLayout) {
  Gfx_InitDeviceState(nullptr, nullptr);
  // In the address window: a sampler block names its owner by offset.
  auto* pair = static_cast<GFX_TEXTURE*>(Gfx_AllocGraphicsMemory(2 * sizeof(GFX_TEXTURE), 16));
  ASSERT_NE(pair, nullptr);
  // Zeroed memory leaves the second texture without the sRGB flag, so the two differ in that one
  // bit.
  std::memset(static_cast<void*>(pair), 0, 2 * sizeof(GFX_TEXTURE));
  GFX_TEXTURE& srgb = pair[0];
  GFX_TEXTURE& linear = pair[1];
  srgb.layout.flags = GFX_FORMAT_SRGB;
  for (GFX_TEXTURE* t : {&srgb, &linear}) {
    Gfx_SetCurrentTarget(0, t);
    Apply(89, 2);
    Gfx_ResetDeviceState(nullptr);
    GFX_SAMPLER_BLOCK block{};
    // As with the sRGB write, 2 asks for the rule rather than a value: the sampler gets 1 or 0
    // from the texture named as the block's owner.
    block.values[GPU_SAMP_SRGBTEXTURE] = 2;
    block.owner = t;
    Gfx_ApplySamplers(nullptr, 3, &block, 1);
    EXPECT_EQ(State().sampler_states[3][GPU_SAMP_SRGBTEXTURE], t == &srgb ? 1u : 0u);
  }
  // The target is unbound before the pair is freed, since it still points at the second texture of
  // that memory.
  Gfx_SetCurrentTarget(0, nullptr);
  Gfx_ReleaseDeviceState();
  Gfx_FreeGraphicsMemory(pair);
  EXPECT_EQ(SentStates(), (std::vector<std::pair<uint32_t, uint32_t>>{{194, 1}, {194, 0}}));
}

// Each row feeds one sampler block through the rules and names the values that must reach the
// device. An anisotropy of 16 is cut to the cap of 8 and turns a linear min filter (2) into the
// anisotropic one (3), while a point filter (1) stays as it is even with an anisotropy of 2.
TEST_F(DeviceState, SamplerRulesLimitAnisotropyBiasAndLevels) {
  m->caps.max_anisotropy = 8;
  static float bias = 0.25f;
  const GFX_DEVICE_TEXTURE_SERVICES services{nullptr, nullptr, [] { return bias; }, [] { return 16u; }, nullptr};
  Gfx_SetDeviceTextureServices(&services);
  struct ROW {
    // The level limit is the block's value 0. A limit of 0 switches the mip filter off and keeps
    // the normal bias, even though 0 is also at most the max level of 0. A non-zero limit at most
    // the max level, as 3 is to 4, keeps the filter and replaces the bias of 0.25 by -15.
    const char* name;
    uint32_t level_limit, max_level, anisotropy, min_filter, srgb;
    uint32_t sent_anisotropy, sent_min, sent_mip, sent_srgb;
    float sent_bias;
  };
  const ROW rows[] = {
      {"16 on 8", 100, 0, 16, 2, 0, 8, 3, 2, 0, 0.25f},
      {"0 is 1", 100, 0, 0, 2, 0, 1, 2, 2, 0, 0.25f},
      {"2 keeps point", 100, 0, 2, 1, 0, 2, 1, 2, 0, 0.25f},
      {"level limit 0: no mips", 0, 0, 1, 2, 2, 1, 2, 0, 0, 0.25f},
      {"level limit at most the max level: -15", 3, 4, 1, 2, 1, 1, 2, 2, 1, -15.0f},
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(r.name);
    GFX_SAMPLER_BLOCK block{};
    block.values[0] = r.level_limit;
    block.values[GPU_SAMP_MAXMIPLEVEL] = r.max_level;
    block.values[GPU_SAMP_MAXANISOTROPY] = r.anisotropy;
    block.values[GPU_SAMP_MINFILTER] = r.min_filter;
    block.values[GPU_SAMP_MIPFILTER] = 2;
    block.values[GPU_SAMP_SRGBTEXTURE] = r.srgb;
    // Forgets the previous row's values, so each row is judged on what its own block sends.
    Gfx_ResetDeviceState(nullptr);
    Gfx_ApplySamplers(nullptr, 3, &block, 1);
    EXPECT_EQ(State().sampler_states[3][GPU_SAMP_MAXANISOTROPY], r.sent_anisotropy);
    EXPECT_EQ(State().sampler_states[3][GPU_SAMP_MINFILTER], r.sent_min);
    EXPECT_EQ(State().sampler_states[3][GPU_SAMP_MIPFILTER], r.sent_mip);
    EXPECT_EQ(State().sampler_states[3][GPU_SAMP_SRGBTEXTURE], r.sent_srgb);
    // Sampler values are 32-bit words, so the bias is compared by its float bits and not as a
    // converted number.
    EXPECT_EQ(State().sampler_states[3][GPU_SAMP_MIPMAPLODBIAS], Bits(r.sent_bias));
  }
  Gfx_SetDeviceTextureServices(nullptr);
  // Vertex samplers: blocks 0-3 are 257-260, the last the displacement map.
  GFX_SAMPLER_BLOCK blocks[5] = {};
  for (GFX_SAMPLER_BLOCK& b : blocks) b.values[GPU_SAMP_ADDRESSU] = 3;
  GpuHeadless_ClearCalls(device);
  Gfx_ApplyVertexSamplers(nullptr, 0, blocks, 5);
  // The device keeps the five vertex samplers in its entries 16 to 20, although the calls name
  // them by other numbers.
  for (uint32_t cache = 16; cache < 21; ++cache) EXPECT_EQ(State().sampler_states[cache][GPU_SAMP_ADDRESSU], 3u);
  EXPECT_EQ(Calls(24).front().args[0], 257u);
}

// Stale bits mark slots whose device value can no longer be relied on. A restore sends the
// shadowed value of each stale slot again and clears its bit, except for slots named in the mask
// blocks, which keep their bit for a later restore.
TEST_F(DeviceState, AMaskedEntryStaysStaleUntilTheNextRestore) {
  for (uint32_t slot : {4u, 5u, 6u}) Apply(slot, 1);  // slots 4-6: states 15, 16, 19
  GFX_DEVICE_STATE_MODULE_DATA* s = Gfx_GetDeviceStateModule();
  // One bit per slot: 0x70 is bits 4, 5 and 6, the three slots applied above.
  s->state_stale[0] |= 0x70;  // code behind the engine's back changed them
  // The mask word has bit 5 set, which holds slot 5 (state 16) out of the restore.
  const uint32_t block[] = {GFX_STATE_RENDER | 0u << 8 | 1u << 16, 1u << 5, 0};
  const uint32_t* const blocks[] = {block, nullptr};
  GpuHeadless_ClearCalls(device);
  // Without this reset the restored values would equal the cached 1s and no call would be made.
  Gfx_ResetDeviceState(nullptr);  // the plain apply goes through the cache
  Gfx_RestoreDeviceState(nullptr, blocks);
  EXPECT_EQ(SentStates(), (std::vector<std::pair<uint32_t, uint32_t>>{{15, 1}, {19, 1}}));
  EXPECT_EQ(s->state_stale[0] & 0x70, 0x20u);  // entry 5 is left stale
  GpuHeadless_ClearCalls(device);
  Gfx_ResetDeviceState(nullptr);
  // With no blocks nothing is masked, so the one bit left over, slot 5, is sent now and cleared.
  Gfx_RestoreDeviceState(nullptr, nullptr);
  EXPECT_EQ(SentStates(), (std::vector<std::pair<uint32_t, uint32_t>>{{16, 1}}));
  EXPECT_EQ(s->state_stale[0] & 0x70, 0u);
}

TEST_F(DeviceState, StateRecordsWalkInlineAndByPointerAndStopOnTheirFaults) {
  // Aligned to 8 bytes, and the records are packed one after another: a header, then either the
  // values themselves or a pointer to them.
  alignas(8) uint8_t records[128] = {};
  uint8_t* p = records;
  const uint32_t values[2] = {3, 2};
  p = Gfx_PutCommandWord(p, Gfx_StateRecordHeader(GFX_STATE_RENDER, 0, 8, 2));  // slots 8, 9
  p = Gfx_PutCommandWord(Gfx_PutCommandWord(p, values[0]), values[1]);
  const float constant[4] = {1, 2, 3, 4};
  p = Gfx_PutCommandWord(p, Gfx_StateRecordHeader(GFX_STATE_VERTEX_FLOAT, 1, 20, 1));
  p = Gfx_PutCommandPointer(p, constant);
  // Lower bounds in bits 6-10 and 11-15 raise first and count.
  p = Gfx_PutCommandWord(p, Gfx_StateRecordHeader(GFX_STATE_PIXEL_FLOAT, 1, 0, 0) | 21u << 6 | 1u << 11);
  p = Gfx_PutCommandPointer(p, constant);
  EXPECT_EQ(Gfx_ApplyAndShadowStateRecords(records, p), 1);
  EXPECT_EQ(SentStates(), (std::vector<std::pair<uint32_t, uint32_t>>{{22, 3}, {23, 2}}));
  EXPECT_EQ(std::memcmp(State().vertex_constants[20], constant, 16), 0);
  EXPECT_EQ(std::memcmp(State().pixel_constants[21], constant, 16), 0);
  EXPECT_EQ(Gfx_GetModuleData()->vertex_constant_marker, -1);
  // A kind without an apply function ends that walk; a kind outside 0-8
  // ends the replay with a message.
  uint8_t* q = Gfx_PutCommandWord(records, Gfx_StateRecordHeader(GFX_STATE_PIXEL_INT, 0, 0, 1));
  // Skips the 16 bytes of the one integer constant. The render record behind it would send state
  // 22 if the walk went on, so an empty log shows that it stopped, while the return value is still
  // 1.
  q = Gfx_PutCommandWord(q + 16, Gfx_StateRecordHeader(GFX_STATE_RENDER, 0, 8, 1));
  q = Gfx_PutCommandWord(q, 1);
  GpuHeadless_ClearCalls(device);
  EXPECT_EQ(Gfx_ApplyStateRecords(records, q), 1);
  EXPECT_TRUE(SentStates().empty());
  Gfx_PutCommandWord(records, 0x1Fu);  // kind -1
  // Unlike the kind without an apply function, this one makes the call return 0 and leaves its
  // reason in the replay error.
  EXPECT_EQ(Gfx_ApplyStateRecords(records, records + 8), 0);
  EXPECT_NE(std::string(Gfx_GetReplayError()).find("state kind -1"), std::string::npos);
  EXPECT_EQ(Gfx_GetStateKindCount(8), 105u);
  EXPECT_EQ(Gfx_GetStateKindCount(7), 5u);
  EXPECT_EQ(Gfx_GetStateKindCount(9), 0u);
}

// Four entries of three registers each, from register 40, make 12 registers or 48 floats. Each
// float holds its own index, so entry e begins with the value 12 * e and an upload can be traced
// to its source.
TEST_F(DeviceState, PalettesUploadWholeOrByBoneMap) {
  float* data = static_cast<float*>(Main_GetMainHeap()->Alloc(4 * 48, 16, 0, 0, __LINE__));
  for (int i = 0; i < 48; ++i) data[i] = static_cast<float>(i);
  GFX_PALETTE_BLOCK palette{GFX_PALETTE_FINAL_FORM | 4u << 18, 1.0f, 48, reinterpret_cast<uint8_t*>(data)};
  // The upload takes its register, entry count and registers per entry as pointer-sized arguments,
  // so plain numbers are cast to pointers.
  auto word = [](uintptr_t v) { return reinterpret_cast<void*>(v); };
  Gfx_UploadPalette(&palette, word(40), word(4), word(3));
  ASSERT_EQ(Calls(32).size(), 1u);
  EXPECT_EQ(Calls(32)[0].args[0], 40u);
  EXPECT_EQ(Calls(32)[0].args[1], 12u);
  // Bone-mapped: uploads per map, each slot only when its entry changes.
  palette.header |= GFX_PALETTE_BONE_MAPPED;
  GpuHeadless_ClearCalls(device);
  Gfx_UploadPalette(&palette, word(40), word(4), word(3));
  // A bone-mapped palette sends nothing by itself; the uploads wait for a bone map that says which
  // entry goes to which slot.
  EXPECT_TRUE(Calls(32).empty());
  auto* first = static_cast<int32_t*>(Main_GetMainHeap()->Alloc(24, 4, 0, 0, __LINE__));
  int32_t* second = first + 3;
  // Slot s starts at register 40 + 3 * s. The first map puts entry 2 in slot 1 (43), skips slot 2
  // for its -1 and puts entry 3 in slot 3 (49). The second keeps entry 2 in slot 1, so it sends
  // only entry 1 to slot 2 (46) and entry 0 to slot 3 (49).
  const int32_t values[6] = {2, -1, 3, 2, 1, 0};
  for (int i = 0; i < 6; ++i) first[i] = values[i];
  const GFX_BONE_MAP a{1 << 1, 4, first}, b{1 << 1, 4, second};  // slots 1-3
  Gfx_ApplyBoneMap(const_cast<GFX_BONE_MAP*>(&a));
  Gfx_ApplyBoneMap(const_cast<GFX_BONE_MAP*>(&a));  // the last map: nothing
  Gfx_ApplyBoneMap(const_cast<GFX_BONE_MAP*>(&b));
  std::vector<uint32_t> registers;
  for (const GPU_HEADLESS_CALL& c : Calls(32)) registers.push_back(c.args[0]);
  EXPECT_EQ(registers, (std::vector<uint32_t>{43, 49, 46, 49}));
  EXPECT_EQ(State().vertex_constants[46][0], 12.0f);  // entry 1 at slot 2
  // One block holds the entries of both maps, so this frees the second map's too.
  Main_GetMainHeap()->Free(first, 0, __LINE__);
  Main_GetMainHeap()->Free(data, 0, __LINE__);
}

TEST_F(DeviceState, ViewportsAreRecordedAsCopiesAndApplied) {
  // In order: x, y, width, height, and the depth range 0 to 1 as float bits.
  const uint32_t words[6] = {1, 2, 30, 20, Bits(0.0f), Bits(1.0f)};
  Gfx_GetViewportRecorder()(writer, words);
  Replay();
  EXPECT_EQ(State().viewport.width, 30u);
  EXPECT_EQ(State().viewport.y, 2u);
  EXPECT_NE(Gfx_GetDeviceStateModule()->viewport, nullptr);
  Gfx_ResetDeviceState(nullptr);
  // The reset also drops the module's pointer to the viewport, so no later code compares against
  // the one from before.
  EXPECT_EQ(Gfx_GetDeviceStateModule()->viewport, nullptr);
}

// The second layout lists the same three elements in another order and adds an engine-only one.
// Both must give the same record, because elements are put in order of stream and offset and
// engine formats are left out before the lookup.
TEST_F(DeviceState, LayoutsWithTheSameElementsShareOneDeclaration) {
  auto* memory = static_cast<uint8_t*>(Main_GetMainHeap()->Alloc(1024, 16, 0, 0, __LINE__));
  std::memset(memory, 0, 1024);
  auto* e = reinterpret_cast<GFX_DATA_FORMAT*>(memory);
  auto element = [](GFX_DATA_FORMAT& f, uint32_t usage, uint32_t offset, uint32_t stream, uint32_t type) {
    f.usage_hash = usage;
    f.flags = GFX_FORMAT_CLASS_DECL | offset << GFX_FORMAT_OFFSET_SHIFT | stream << GFX_FORMAT_STREAM_SHIFT;
    f.code = type;
  };
  element(e[0], "POSITION"_kzhash, 0, 0, 2);
  element(e[1], "TEXCOORD"_kzhash, 12, 0, 1);
  element(e[2], "NORMAL"_kzhash, 0, 1, 16);  // FLOAT16_4: DeclTypes bit 9
  element(e[3], "TEXCOORD"_kzhash, 12, 0, 1);
  element(e[4], "POSITION"_kzhash, 0, 0, 2);
  element(e[5], "NORMAL"_kzhash, 0, 1, 16);
  e[6] = e[0];
  e[6].flags = (e[6].flags & ~GFX_FORMAT_CLASS_MASK) | GFX_FORMAT_CLASS_ENGINE;  // engine format: not declared
  // The layouts sit behind the seven formats in the same allocation, so a single free at the end
  // releases both.
  auto* layouts = reinterpret_cast<GFX_VERTEX_LAYOUT*>(memory + 7 * sizeof(GFX_DATA_FORMAT));
  layouts[0] = GFX_VERTEX_LAYOUT{0, 0, 0, 3, {}};
  layouts[0].elements = e;
  layouts[1] = GFX_VERTEX_LAYOUT{0, 0, 0, 4, {}};
  layouts[1].elements = e + 3;
  GFX_DECLARATION_RECORD* a = Gfx_BuildVertexDeclaration(&layouts[0]);
  GFX_DECLARATION_RECORD* b = Gfx_BuildVertexDeclaration(&layouts[1]);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->count, 3u);
  // The build also fills in the layout's stream count: streams 0 and 1 make 2.
  EXPECT_EQ(layouts[1].stream_count, 2u);
  EXPECT_EQ(a->elements[0].usage, 0u);
  EXPECT_EQ(a->elements[1].usage, 5u);
  EXPECT_EQ(a->elements[1].offset, 12u);
  EXPECT_EQ(a->elements[2].stream, 1u);
  // Stream 0xFF is the end marker behind the last real element.
  EXPECT_EQ(a->elements[3].stream, 0xFFu);
  EXPECT_EQ(Gfx_GetLayoutDeclaration(&layouts[0]), a);
  // Without the capability the half-float element is dropped.
  const uint32_t kept = m->caps.decl_types;
  m->caps.decl_types &= ~(1u << 9);
  // Clears the record the layout remembers, so the next build works from the elements under the
  // reduced caps.
  layouts[0].device_object = 0;
  GFX_DECLARATION_RECORD* c = Gfx_BuildVertexDeclaration(&layouts[0]);
  m->caps.decl_types = kept;
  EXPECT_NE(c, a);
  EXPECT_EQ(c->count, 2u);
  // The replay makes the device object once and sets it when it changes.
  Gfx_SetVertexDeclarationRecord(a);
  Gfx_SetVertexDeclarationRecord(a);
  // Two sets of the same record give one creation and one set call: the handle is kept in the
  // record, and the second set changes nothing.
  EXPECT_EQ(Calls(100).size(), 1u);
  EXPECT_EQ(Calls(30).size(), 1u);
  EXPECT_EQ(GpuHeadless_GetDeclaration(device, a->declaration)[2].type, 16u);
  Main_GetMainHeap()->Free(memory, 0, __LINE__);
}

// A device made anew numbers its objects from the start again: a record
// that kept its handle from the old device would name whatever the new
// device made under that number (here another layout's declaration).
TEST_F(DeviceState, ADeviceMadeAnewMakesEachDeclarationAgain) {
  auto* memory = static_cast<uint8_t*>(Main_GetMainHeap()->Alloc(512, 16, 0, 0, __LINE__));
  std::memset(memory, 0, 512);
  auto* e = reinterpret_cast<GFX_DATA_FORMAT*>(memory);
  auto element = [](GFX_DATA_FORMAT& f, uint32_t usage, uint32_t offset, uint32_t type) {
    f.usage_hash = usage;
    f.flags = GFX_FORMAT_CLASS_DECL | offset << GFX_FORMAT_OFFSET_SHIFT;
    f.code = type;
  };
  // The layouts differ in their element count, one against two, so a handle that names the wrong
  // declaration shows in where the end marker stands.
  element(e[0], "POSITION"_kzhash, 0, 3);  // FLOAT4 alone
  element(e[1], "COLOR"_kzhash, 0, 4);     // D3DCOLOR, then FLOAT2
  element(e[2], "TEXCOORD"_kzhash, 4, 1);
  auto* layouts = reinterpret_cast<GFX_VERTEX_LAYOUT*>(memory + 3 * sizeof(GFX_DATA_FORMAT));
  layouts[0] = GFX_VERTEX_LAYOUT{0, 0, 0, 1, {}};
  layouts[0].elements = e;
  layouts[1] = GFX_VERTEX_LAYOUT{0, 0, 0, 2, {}};
  layouts[1].elements = e + 1;
  GFX_DECLARATION_RECORD* first = Gfx_BuildVertexDeclaration(&layouts[0]);
  GFX_DECLARATION_RECORD* second = Gfx_BuildVertexDeclaration(&layouts[1]);
  ASSERT_TRUE(first && second);
  Gfx_SetVertexDeclarationRecord(first);
  // The device object exists only from the first set on, so the handle is read after it and not
  // after the build.
  const GPU_HANDLE old_handle = first->declaration;
  ASSERT_NE(old_handle, 0u);

  // The device goes and another is made, which gives the old number to
  // the other layout's declaration.
  Gfx_ForgetVertexDeclarations();
  GPU_PRESENT_PARAMETERS p{};
  p.back_buffer_format = GPU_FMT_A8R8G8B8;
  p.back_buffer_width = p.back_buffer_height = Size();
  p.windowed = 1;
  GPU_DEVICE* anew = nullptr;
  ASSERT_EQ(d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, 0, &p, &anew), GPU_OK);
  m->shared_device = anew;
  // Clears the cached device state, which still describes the old device.
  Gfx_ResetDeviceState(nullptr);
  GPU_HANDLE other = 0;
  // Creates the second layout's declaration directly on the new device, past the record cache,
  // until the old number comes up; eight tries bound the loop.
  for (int32_t i = 0; i < 8 && other != old_handle; ++i) anew->CreateVertexDeclaration(second->elements, &other);
  ASSERT_EQ(other, old_handle) << "the new device reuses the number";
  Gfx_SetVertexDeclarationRecord(first);
  // The old number now belongs to the other layout, so a correct set has to create a fresh object
  // under another one.
  EXPECT_NE(first->declaration, old_handle);
  const GPU_VERTEX_ELEMENT* set = GpuHeadless_GetDeclaration(anew, first->declaration);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set[0].type, 3u);
  EXPECT_EQ(set[1].stream, 0xFFu) << "the first layout's one element, not the other's two";
  // The records now hold handles of the new device, so they are forgotten again, and the shared
  // device is put back before the new one is released.
  Gfx_ForgetVertexDeclarations();
  m->shared_device = device;
  Gfx_ResetDeviceState(nullptr);
  anew->ReleaseDevice();
  Main_GetMainHeap()->Free(memory, 0, __LINE__);
}

}  // namespace device_state_test
