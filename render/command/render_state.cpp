/*
 * Turns requests for render states, shader constants, samplers, geometry and bone palettes into
 * commands that a later replay carries out. Render states and constants pass through a shadow in
 * the writer: a value plus a bit saying it was recorded, which lets repeated values be skipped and
 * the whole set be recorded again. Geometry and palettes are first noted as wanted, and a full
 * Gfx_FlushLazyState brings the applied bindings into line with them, layout first. Since replay
 * comes later, data is either copied into command memory or passed by reference, and then it must
 * stay valid and unchanged until the replay.
 */
#include "render/command/render_state.h"

#include <initializer_list>
#include <new>
#include <utility>

#include "engine/memory/heap.h"
#include "render/command/module_data.h"
#include "render/device/device_state.h"
#include "render/model/model.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/mesh_state.h"

namespace render_state_local {

// The read function that Row puts beside each real state, the counterpart of Gfx_SetWordIfChanged.
uint32_t ReadWord(const uint32_t* word) { return *word; }

// Keeps the float's bit pattern, so float states can share the 32-bit value arrays: F(1.0f) is
// 0x3F800000, not 1.
constexpr uint32_t F(float f) {
  return __builtin_bit_cast(uint32_t, f);
}

// The device's render states in slot order (slot 103 none, 104 the
// second colour-write mask).
constexpr uint32_t kDeviceStates[GFX_RENDER_STATE_SLOTS] = {
    7,   8,   9,   14,  15,  16,  19,  20,  22,  23,  24,  25,  26,  27,  28,  29,  34,  35,  36,  37,  38,
    48,  52,  53,  54,  55,  56,  57,  58,  59,  60,  128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 139,
    140, 141, 142, 143, 145, 146, 147, 148, 151, 152, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 165,
    166, 167, 168, 170, 171, 172, 173, 174, 175, 176, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188,
    189, 190, 191, 192, 193, 194, 195, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 0,   168};

// One pair of the sparse default list. The key is the slot, the index into kDeviceStates, not the
// device's own state number.
struct DEFAULT {
  uint32_t slot, value;
};
// Float states must be written through F here, as the values are handed on as raw words. A slot
// missing from the list, such as 12, gets 0 from Row.
constexpr DEFAULT kDefaults[] = {
    {0, 1},           {1, 3},          {2, 2},          {3, 1},          {4, 0},          {5, 1},
    {6, 2},           {7, 1},          {8, 1},          {9, 4},          {10, 0},         {11, 8},
    {16, 0},          {18, F(0.0f)},   {19, F(1.0f)},   {20, F(1.0f)},   {23, 1},         {24, 1},
    {25, 1},          {26, 8},         {28, 0xFFFFFFFF}, {29, 0xFFFFFFFF}, {30, 0xFFFFFFFF}, {40, 1},
    {41, 0},          {43, 1},         {44, 1},         {46, 1},         {47, 2},         {52, F(64.0f)},
    {53, F(1.0f)},    {56, F(1.0f)},   {57, F(0.0f)},   {58, F(0.0f)},   {59, 1},         {60, 0xFFFFFFFF},
    {62, 1},          {63, F(64.0f)},  {65, 15},        {66, F(0.0f)},   {67, 1},         {68, 3},
    {69, 2},          {71, F(0.0f)},   {73, F(1.0f)},   {74, F(1.0f)},   {75, F(0.0f)},   {76, F(0.0f)},
    {77, F(1.0f)},    {78, F(0.0f)},   {81, 1},         {82, 1},         {83, 1},         {84, 8},
    {85, 15},         {86, 15},        {87, 15},        {88, 0xFFFFFFFF}, {90, F(0.0f)},   {100, 2},
    {101, 1},         {102, 1},        {104, 15}};

// Float-valued device render states; colours are packed ARGB words.
constexpr bool IsFloatState(uint32_t rs) {
  // The case labels are device state numbers, not slots. State 36, for instance, sits in slot 18,
  // and its default is therefore given as F(0.0f).
  switch (rs) {
    case 36: case 37: case 38: case 154: case 155: case 158: case 159: case 160: case 166: case 170: case 175:
    case 178: case 179: case 180: case 181: case 182: case 183: case 195:
      return true;
    default:
      return false;
  }
}
// Takes device state numbers as well. Row asks IsFloatState first, and the two sets do not
// overlap.
constexpr bool IsColourState(uint32_t rs) { return rs == 34 || rs == 60 || rs == 139 || rs == 193; }

// Joins the device state number, the default and the value type for one slot. Slot 18 gives state
// 36, which is a float and so gets type 0; slot 16 gives state 34, a colour, type 5; slot 0 gives
// state 7, type 2 and default 1.
constexpr GFX_RENDER_STATE_ROW Row(uint32_t slot) {
  const uint32_t rs = kDeviceStates[slot];
  uint32_t value = 0;
  for (const DEFAULT& d : kDefaults)
    if (d.slot == slot) value = d.value;
  // The slot without a device state keeps its place in the table, so that slot numbers still index
  // it directly, but has neither a read nor a write function.
  if (!rs) return GFX_RENDER_STATE_ROW{0, 0, 0, 0, nullptr, nullptr, 0, value};
  return GFX_RENDER_STATE_ROW{8, slot, 1, IsFloatState(rs) ? 0u : IsColourState(rs) ? 5u : 2u, &ReadWord,
                              &Gfx_SetWordIfChanged, rs, value};
}

template <size_t... I>
constexpr auto MakeTable(std::index_sequence<I...>) {
  // Expands to Row(0), Row(1) and so on, which makes a row's index equal to its slot.
  return std::array<GFX_RENDER_STATE_ROW, sizeof...(I)>{Row(I)...};
}

// The defaults as one array, recorded by reference at every reset.
struct DEFAULT_VALUES {
  // Laid out contiguously because a by-reference record takes one pointer to a plain run of
  // values, while the table keeps its defaults spread over the rows.
  uint32_t values[GFX_RENDER_STATE_SLOTS];
  DEFAULT_VALUES() {
    for (uint32_t s = 0; s < GFX_RENDER_STATE_SLOTS; ++s) values[s] = GFX_RENDER_STATE_TABLE[s].default_value;
  }
};
// The static object outlives the replay of the records that point at it, which a local copy would
// not.
const DEFAULT_VALUES& Defaults() {
  static const DEFAULT_VALUES d;
  return d;
}

// Bit i lives in word i / 32 at position i % 32: slot 70 is bit 6 of word 2. The index is not
// range checked here, so callers clamp it first.
inline int TestBit(const uint32_t* bits, uint32_t i) { return (bits[i >> 5] >> (i & 31)) & 1; }
inline void SetBit(uint32_t* bits, uint32_t i) { bits[i >> 5] |= 1u << (i & 31); }
inline void ClearBit(uint32_t* bits, uint32_t i) { bits[i >> 5] &= ~(1u << (i & 31)); }

// Carves {first, count, values} (the values copied behind it unless by
// reference) and records the callback with it.
void Defer(GFX_COMMAND_WRITER* writer, void (*callback)(void*), uint32_t first, uint32_t count, const void* values,
           uint32_t element_bytes, int32_t by_reference) {
  // An empty run records nothing. The calls below that fail for lack of command memory also drop
  // the record silently, though the callers have updated the shadow by then.
  if (!writer || !count) return;
  // By value, the header and its data share one carved block: four constant registers take the
  // header plus 64 bytes. By reference only the header is carved, and the caller's array must
  // outlast the replay.
  const uint32_t bytes = sizeof(GFX_STATE_ARGUMENTS) + (by_reference ? 0 : count * element_bytes);
  void* memory = Gfx_CarveCommandMemory(writer, bytes, 16);
  if (!memory) return;
  // The range is stored in 16 bits each, which the callers' clamping to the slot and register
  // limits has to keep sufficient.
  auto* block = new (memory) GFX_STATE_ARGUMENTS{static_cast<uint16_t>(first), static_cast<uint16_t>(count), 0,
                                                  values};
  if (!by_reference) {
    uint8_t* copy = static_cast<uint8_t*>(memory) + sizeof(GFX_STATE_ARGUMENTS);
    std::memcpy(copy, values, size_t{count} * element_bytes);
    // The block was built pointing at the caller's values; it is turned to the copy so that the
    // caller may reuse its memory at once.
    block->values = copy;
  }
  Gfx_RecordCallback(writer, callback, block);
}

// One constant register into a bank, as the render-state setter does.
void SetConstant(GFX_COMMAND_WRITER* writer, uint32_t* bits, float (*bank)[4], void (*callback)(void*), uint32_t reg,
                 const float value[4], int32_t only_if_changed) {
  // An out-of-range register is ignored rather than clamped.
  if (!writer || reg >= GFX_CONSTANT_REGISTERS) return;
  // An equal value alone is not enough to skip: with the bit clear, the shadow may hold a value
  // left from before Gfx_ClearWriterState that was not recorded since. The comparison is by bits,
  // so 0.0 and -0.0 count as different.
  if (only_if_changed && TestBit(bits, reg) && std::memcmp(bank[reg], value, 16) == 0) return;
  SetBit(bits, reg);
  std::memcpy(bank[reg], value, 16);
  Defer(writer, callback, reg, 1, value, 16, 0);
}

// Unlike SetConstant this never compares, so the run is recorded even when nothing changed. A run
// that reaches past the last register is cut short.
void SetConstants(GFX_COMMAND_WRITER* writer, uint32_t* bits, float (*bank)[4], void (*callback)(void*),
                  uint32_t first, const float* values, uint32_t count, int32_t by_reference) {
  if (!writer || first >= GFX_CONSTANT_REGISTERS || !values) return;
  if (count > GFX_CONSTANT_REGISTERS - first) count = GFX_CONSTANT_REGISTERS - first;
  for (uint32_t i = 0; i < count; ++i) SetBit(bits, first + i);
  // A move, not a copy, because Gfx_ReemitShadowedState passes the shadow's own registers as the
  // source, and source and destination are then the same memory.
  std::memmove(bank[first], values, size_t{count} * 16);
  Defer(writer, callback, first, count, values, 16, by_reference);
}

// Runs of set bits recorded again as copied blocks; the bits are cleared
// first, the setter sets them again.
template <typename Record>
void Reemit(uint32_t* bits, uint32_t count, Record record) {
  // Neighbouring registers are gathered into one record: with bits 3, 4, 5 and 9 set, record is
  // called with (3, 3) and then (9, 1).
  uint32_t i = 0;
  while (i < count) {
    if (!TestBit(bits, i)) {
      ++i;
      continue;
    }
    uint32_t end = i;
    while (end < count && TestBit(bits, end)) ClearBit(bits, end++);
    // The scan goes on from end, behind the run, so the bits the setter has just set again are not
    // met a second time.
    record(i, end - i);
    i = end;
  }
}

// Empties both the wanted and the applied side, so the caller has to name its geometry again. With
// applied at null, the next layout, buffer set or palette differs from it and is recorded even if
// it is the same one as before.
void ClearGeometry(GFX_COMMAND_WRITER* writer) {
  writer->wanted = writer->applied = GFX_WRITER_GEOMETRY{};
  writer->recorded = GFX_RECORDED_STATE{};  // the transform in force goes with the bindings
  writer->stream_data = nullptr;
  writer->stream_offset = 0;
  writer->last_palette_rows = nullptr;
  writer->last_bone_map = nullptr;
  writer->palette_first_register = writer->palette_registers_per_entry = 0;
  writer->palette_table_size = writer->palette_word = 0;
  writer->dirty = 1;
}

// The applied palette wins even while a different one is already wanted; the wanted one counts
// only when nothing has been applied since the last clearing.
const GFX_PALETTE_BLOCK* CurrentPalette(const GFX_COMMAND_WRITER* writer) {
  return writer->applied.palette ? writer->applied.palette : writer->wanted.palette;
}

// The final form of count entries read from `source` by the descriptor's
// layout (identity when source is null).
const GFX_PALETTE_BLOCK* MakeFinal(GFX_COMMAND_WRITER* writer, const GFX_PALETTE_BLOCK& descriptor,
                                   const uint8_t* source) {
  // The final form is a 16-byte header followed by 48 bytes, three rows of four floats, per entry:
  // two entries carve 112 bytes. Without a source there is a single identity entry.
  const uint32_t entries = source ? Gfx_PaletteEntries(descriptor.header) : 1;
  uint8_t* memory = static_cast<uint8_t*>(Gfx_CarveCommandMemory(writer, entries * 48 + 16, 16));
  // Null both when the writer has no room and when the memory lies outside the window; callers
  // must be ready for it.
  if (!memory || !Window_Contains(memory, entries * 48 + 16)) return nullptr;
  auto* block = new (memory) GFX_PALETTE_BLOCK(descriptor);
  // Only the low byte, the form, is replaced. The sizes and the row order are still read from the
  // descriptor further down, since they describe the source and not the output.
  block->header = (descriptor.header & ~0xFFu) | GFX_PALETTE_FINAL_FORM;
  // The entry count sits from bit 18 upwards; the lower 18 bits are kept and the count is set to 1
  // to match the one entry written.
  if (!source) block->header = (block->header & 0x3FFFFu) | 1u << 18;
  block->stride = 48;
  block->data = memory + 16;
  float* out = reinterpret_cast<float*>(memory + 16);
  const uint32_t columns = Gfx_PaletteColumns(descriptor.header), rows = Gfx_PaletteRows(descriptor.header);
  const int row_major = descriptor.header & GFX_PALETTE_ROW_MAJOR;
  for (uint32_t e = 0; e < entries; ++e, out += 12) {
    const uint8_t* entry = source ? source + size_t{e} * descriptor.stride : nullptr;
    // Row-major entries of three rows and four columns already have the final layout and are
    // copied whole.
    if (entry && row_major && columns == 4 && rows == 3) {
      std::memcpy(out, entry, 48);
      continue;
    }
    for (uint32_t r = 0; r < 3; ++r) {
      for (uint32_t c = 0; c < 4; ++c) {
        // Starts from the identity, so that elements the source lacks get a neutral value: a
        // source with three columns gets 0 in the fourth.
        float v = r == c ? 1.0f : 0.0f;
        // Reorders column-major input while copying. For a 4 by 4 column-major entry, row 0,
        // column 3 is read from word 3 * 4 + 0 = 12 and lands in output word 3.
        if (entry && r < rows && c < columns)
          std::memcpy(&v, entry + 4 * (row_major ? r * columns + c : c * rows + r), 4);
        out[r * 4 + c] = v;
      }
    }
  }
  return block;
}

// The words are written only once room for the whole command was granted, so a full writer never
// receives part of one.
void RecordWord(GFX_COMMAND_WRITER* writer, int32_t kind, std::initializer_list<uint32_t> words) {
  uint8_t* p = Gfx_AppendCommand(writer, kind, static_cast<uint32_t>(4 * words.size()));
  if (!p) return;
  for (uint32_t w : words) p = Gfx_PutCommandWord(p, w);
}

// The per-buffer dynamic vertices: a stream of floats 0, 1, 2 ... in the
// window whose device buffer the replaying thread makes.
struct DYNAMIC_VERTICES {
  // The owner of the slot. Streams are kept per command buffer, so a buffer that outgrows its
  // stream does not replace the one another buffer uses.
  GFX_COMMAND_BUFFER* buffer;
  GFX_MODEL_STREAM* stream;
  uint32_t capacity;
  // Outgrown streams: frames in flight and the device thread's fill may
  // still read them, so they go only with the pipeline.
  GFX_MODEL_STREAM* retired[16];
  uint32_t retired_count;
};
// A slot is free while its stream is null; there are as many slots as there can be command
// buffers.
DYNAMIC_VERTICES dynamic[GFX_COMMAND_BUFFER_CAPACITY];
constexpr uint32_t kDynamicMinimum = 1024;

// Finds the buffer's own slot, or takes the first free one, and returns a stream of at least count
// floats. Null means no slot, no memory, a request beyond the limit or no room left to retire the
// old stream.
GFX_MODEL_STREAM* DynamicStream(GFX_COMMAND_BUFFER* buffer, uint32_t count) {
  DYNAMIC_VERTICES* d = nullptr;
  for (DYNAMIC_VERTICES& e : dynamic)
    if (!d && e.stream && e.buffer == buffer) d = &e;
  for (DYNAMIC_VERTICES& e : dynamic)
    if (!d && !e.stream) d = &e;
  if (!d) return nullptr;
  // Needs no refill: the contents depend only on the index, so a longer stream serves any shorter
  // request.
  if (d->stream && d->capacity >= count) return d->stream;
  KZHEAPINTERFACE* heap = Gfx_GetHeap();
  if (!heap) return nullptr;
  uint32_t capacity = count > kDynamicMinimum ? count : kDynamicMinimum;
  // Growing at least doubles the size, which keeps the number of retired streams small: with 1024
  // in place, a request for 1500 allocates 2048.
  if (d->stream && capacity < 2 * d->capacity) capacity = 2 * d->capacity;
  if (capacity > (1u << 26) || (d->stream && d->retired_count == 16)) return nullptr;
  void* record = heap->Alloc(sizeof(GFX_MODEL_STREAM), 16, KZHEAP_PLACEMENT_DEFAULT, 0, __LINE__);
  if (!record) return nullptr;
  if (d->stream) d->retired[d->retired_count++] = d->stream;
  d->stream = new (record) GFX_MODEL_STREAM{};
  auto* floats = static_cast<float*>(heap->Alloc(capacity * 4, 16, KZHEAP_PLACEMENT_DEFAULT, 0, __LINE__));
  if (!floats) {
    d->stream->data = nullptr;
    d->capacity = 0;
    return nullptr;
  }
  for (uint32_t i = 0; i < capacity; ++i) floats[i] = static_cast<float>(i);
  GFX_MODEL_STREAM* s = d->stream;
  s->flags = GFX_STREAM_PRIVATE;
  s->repeat_count = 0;
  s->stride = 4;
  s->byte_size = capacity * 4;
  s->data = reinterpret_cast<uint8_t*>(floats);
  s->resource = GFX_GPU_RESOURCE{};
  // Done after the size, stride and data are in place, as the resource is given the stream as its
  // owner.
  Gfx_InitGpuResourceType4(&s->resource, s);
  d->buffer = buffer;
  d->capacity = capacity;
  return s;
}

}  // namespace render_state_local

const std::array<GFX_RENDER_STATE_ROW, GFX_RENDER_STATE_SLOTS> GFX_RENDER_STATE_TABLE =
    render_state_local::MakeTable(std::make_index_sequence<GFX_RENDER_STATE_SLOTS>{});

const uint32_t GFX_SAMPLER_STATE_TYPES[14] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1};

// Queues a function to run at the next flush and returns its index, or -1 when the queue is full.
// Without match_argument a function is queued once and the latest argument wins, in the original
// position; with it, the same function may wait once per argument.
int32_t Gfx_QueueLazyState(GFX_COMMAND_WRITER* writer, GFX_WRITER_STATE_FUNCTION function, void* argument,
                           int32_t match_argument) {
  for (uint32_t i = 0; i < writer->lazy_count; ++i) {
    GFX_LAZY_ENTRY& e = writer->lazy[i];
    if (e.function == function && (!match_argument || e.argument == argument)) {
      e.argument = argument;
      return static_cast<int32_t>(i);
    }
  }
  if (writer->lazy_count >= GFX_LAZY_ENTRY_CAPACITY) return -1;
  writer->lazy[writer->lazy_count] = GFX_LAZY_ENTRY{function, argument};
  writer->dirty = 1;
  return writer->lazy_count++;
}

void Gfx_FlushLazyState(GFX_COMMAND_WRITER* writer, int32_t full) {
  if (!writer) return;
  // Taken first: an entry may queue another, which then waits for the
  // next flush.
  const uint32_t count = writer->lazy_count;
  // Cleared before the entries run, so that the mark set by an entry that queues another survives
  // this flush.
  writer->dirty = 0;
  if (count) {
    GFX_LAZY_ENTRY entries[GFX_LAZY_ENTRY_CAPACITY];
    // Runs from a copy, because a function that queues an entry writes into the writer's own list,
    // from index 0 once the count is reset.
    std::memcpy(entries, writer->lazy, sizeof(GFX_LAZY_ENTRY) * count);
    writer->lazy_count = 0;
    for (uint32_t i = 0; i < count; ++i) entries[i].function(writer, entries[i].argument);
  }
  const GFX_WRITER_GEOMETRY& w = writer->wanted;
  // A partial flush runs the queued functions only. Bindings still differing from the wanted ones
  // mark the writer dirty again, leaving them to a full flush.
  if (!full) {
    const GFX_WRITER_GEOMETRY& a = writer->applied;
    if (w.layout != a.layout || w.buffer_set != a.buffer_set || w.index_buffer != a.index_buffer ||
        w.palette != a.palette)
      writer->dirty = 1;
    return;
  }
  // The layout has to come first: changing it forgets the applied buffer set and index buffer, and
  // the next two calls then record them again even if they are unchanged.
  Gfx_ApplyVertexLayout(writer, w.layout);
  Gfx_ApplyBufferSet(writer, w.buffer_set);
  Gfx_ApplyIndexBuffer(writer, w.index_buffer);
  Gfx_ApplyPalette(writer, w.palette);
}

void Gfx_SetRenderState(GFX_COMMAND_WRITER* writer, uint32_t slot, uint32_t value, int32_t only_if_changed) {
  namespace L = render_state_local;
  if (!writer || slot >= GFX_RENDER_STATE_SLOTS) return;
  GFX_WRITER_SHADOW& s = writer->shadow;
  // Skipped only when the slot was recorded since its bit was last cleared and holds the same
  // value. Passing 0 for only_if_changed forces the record.
  if (only_if_changed && L::TestBit(s.state_bits, slot) && s.states[slot] == value) return;
  L::SetBit(s.state_bits, slot);
  s.states[slot] = value;
  Gfx_RecordRenderState(writer, slot, value);
}

// Records without touching the shadow. A later Gfx_SetRenderState still compares with the older
// shadowed value and may skip a value that this call has replaced.
void Gfx_RecordRenderState(GFX_COMMAND_WRITER* writer, uint32_t slot, uint32_t value) {
  if (slot >= GFX_RENDER_STATE_SLOTS) return;
  render_state_local::Defer(writer, &Gfx_RenderStateCallback, slot, 1, &value, 4, 0);
}

// Records a run of slots as one command, without comparing. By reference, the shadow takes the
// values now but the replay reads the caller's array later, so the array must not change in
// between.
void Gfx_SetRenderStates(GFX_COMMAND_WRITER* writer, uint32_t first, const uint32_t* values, uint32_t count,
                         int32_t by_reference) {
  namespace L = render_state_local;
  if (!writer || first >= GFX_RENDER_STATE_SLOTS || !values) return;
  if (count > GFX_RENDER_STATE_SLOTS - first) count = GFX_RENDER_STATE_SLOTS - first;
  for (uint32_t i = 0; i < count; ++i) L::SetBit(writer->shadow.state_bits, first + i);
  std::memmove(&writer->shadow.states[first], values, size_t{count} * 4);
  L::Defer(writer, &Gfx_RenderStateCallback, first, count, values, 4, by_reference);
}

// Reads the shadow without looking at its bit: after Gfx_ClearWriterState it still returns the old
// value.
uint32_t Gfx_GetRenderStateValue(const GFX_COMMAND_WRITER* writer, uint32_t slot) {
  return writer && slot < GFX_RENDER_STATE_SLOTS ? writer->shadow.states[slot] : 0;
}

void Gfx_RecordDefaultRenderStates(GFX_COMMAND_WRITER* writer, void*) {
  if (!writer) return;
  // The whole table goes first, by reference; the three single states after it must follow, or the
  // table's values would overwrite them in the replay. The point size limit comes from the
  // device's caps and so cannot stand in the fixed table.
  Gfx_SetRenderStates(writer, 0, render_state_local::Defaults().values, GFX_RENDER_STATE_SLOTS, 1);
  Gfx_SetRenderState(writer, GFX_RS_SLOT_SRGBWRITE, 2, 0);
  Gfx_SetRenderState(writer, GFX_RS_SLOT_ZENABLE, 2, 0);
  Gfx_SetRenderState(writer, GFX_RS_SLOT_POINTSIZE_MAX, render_state_local::F(Gfx_GetModuleData()->caps.max_point_size), 0);
}

void Gfx_SetVertexConstant(GFX_COMMAND_WRITER* writer, uint32_t reg, const float value[4], int32_t only_if_changed) {
  if (!writer) return;
  render_state_local::SetConstant(writer, writer->shadow.vertex_bits, writer->shadow.vertex,
                                  &Gfx_VertexConstantCallback, reg, value, only_if_changed);
}

void Gfx_SetPixelConstant(GFX_COMMAND_WRITER* writer, uint32_t reg, const float value[4], int32_t only_if_changed) {
  if (!writer) return;
  render_state_local::SetConstant(writer, writer->shadow.pixel_bits, writer->shadow.pixel, &Gfx_PixelConstantCallback,
                                  reg, value, only_if_changed);
}

void Gfx_SetVertexConstants(GFX_COMMAND_WRITER* writer, uint32_t first, const float* values, uint32_t count,
                            int32_t by_reference) {
  if (!writer) return;
  render_state_local::SetConstants(writer, writer->shadow.vertex_bits, writer->shadow.vertex,
                                   &Gfx_VertexConstantCallback, first, values, count, by_reference);
}

void Gfx_SetPixelConstants(GFX_COMMAND_WRITER* writer, uint32_t first, const float* values, uint32_t count,
                           int32_t by_reference) {
  if (!writer) return;
  render_state_local::SetConstants(writer, writer->shadow.pixel_bits, writer->shadow.pixel,
                                   &Gfx_PixelConstantCallback, first, values, count, by_reference);
}

// Leaves the shadow alone and uses the plain callback. It serves short-lived values such as
// palette rows, which Gfx_ReemitShadowedState will therefore not bring back.
void Gfx_RecordVertexConstants(GFX_COMMAND_WRITER* writer, uint32_t first, const float* values, uint32_t count,
                               int32_t by_reference) {
  if (first >= GFX_CONSTANT_REGISTERS || !values) return;
  if (count > GFX_CONSTANT_REGISTERS - first) count = GFX_CONSTANT_REGISTERS - first;
  render_state_local::Defer(writer, &Gfx_VertexConstantPlainCallback, first, count, values, 16, by_reference);
}

void Gfx_SetMatrixConstants(GFX_COMMAND_WRITER* writer, uint32_t first, const float matrix[4][4], uint32_t rows) {
  if (!writer || !matrix) return;
  // Each register receives a column of the matrix. With fewer than four rows asked for, the fourth
  // column is dropped: first = 12 fills registers 12 to 14, with matrix[3][0..2] in their fourth
  // components.
  const uint32_t columns = rows >= 4 ? 4 : 3;
  for (uint32_t c = 0; c < columns; ++c) {
    const float column[4] = {matrix[0][c], matrix[1][c], matrix[2][c], matrix[3][c]};
    Gfx_SetVertexConstant(writer, first + c, column, 1);
    Gfx_SetPixelConstant(writer, first + c, column, 1);
  }
}

// The matrix setters share a fixed register map: 0-3, 4-7 and 8-11 for the three full matrices,
// 12-14 and 15-17 for the two of three registers. Register 18 follows with its own setter.
void Gfx_SetViewProjectionConstants(GFX_COMMAND_WRITER* writer, const float matrix[4][4]) {
  Gfx_SetMatrixConstants(writer, 0, matrix, 4);
}
void Gfx_SetProjectionConstants(GFX_COMMAND_WRITER* writer, const float matrix[4][4]) {
  Gfx_SetMatrixConstants(writer, 4, matrix, 4);
}
void Gfx_SetInverseProjectionConstants(GFX_COMMAND_WRITER* writer, const float matrix[4][4]) {
  Gfx_SetMatrixConstants(writer, 8, matrix, 4);
}
void Gfx_SetWorldToViewConstants(GFX_COMMAND_WRITER* writer, const float matrix[4][4]) {
  Gfx_SetMatrixConstants(writer, 12, matrix, 3);
}
void Gfx_SetCameraToWorldConstants(GFX_COMMAND_WRITER* writer, const float matrix[4][4]) {
  Gfx_SetMatrixConstants(writer, 15, matrix, 3);
}

void Gfx_SetSharedConstant(GFX_COMMAND_WRITER* writer, uint32_t reg, const float value[4]) {
  Gfx_SetVertexConstant(writer, reg, value, 1);
  Gfx_SetPixelConstant(writer, reg, value, 1);
}

// While a palette is current, the fourth component belongs to its scale and the caller's value[3]
// is ignored. Gfx_ApplyPalette keeps the vertex side in step when the palette changes later.
void Gfx_SetConstant18(GFX_COMMAND_WRITER* writer, const float value[4]) {
  if (!writer || !value) return;
  float v[4] = {value[0], value[1], value[2], value[3]};
  if (const GFX_PALETTE_BLOCK* p = render_state_local::CurrentPalette(writer)) v[3] = p->scale;
  Gfx_SetSharedConstant(writer, 18, v);
}

// Copies from the shadow, four floats per register, and returns 1 only if each copied register has
// its recorded bit set. The output is filled even when the result is 0, with whatever the shadow
// holds.
int32_t Gfx_GetVertexConstants(const GFX_COMMAND_WRITER* writer, uint32_t first, float* out, uint32_t count) {
  if (!writer || !out || first >= GFX_CONSTANT_REGISTERS) return 0;
  if (count > GFX_CONSTANT_REGISTERS - first) count = GFX_CONSTANT_REGISTERS - first;
  int32_t all = 1;
  for (uint32_t i = 0; i < count; ++i) {
    std::memcpy(out + 4 * i, writer->shadow.vertex[first + i], 16);
    if (!render_state_local::TestBit(writer->shadow.vertex_bits, first + i)) all = 0;
  }
  return all;
}

const float* Gfx_GetVertexConstantAddress(const GFX_COMMAND_WRITER* writer, uint32_t reg) {
  return writer && reg < GFX_CONSTANT_REGISTERS ? writer->shadow.vertex[reg] : nullptr;
}

void Gfx_RecordSampler(GFX_COMMAND_WRITER* writer, uint32_t sampler, GFX_TEXTURE* texture, int32_t by_reference) {
  if (!writer || !texture) return;
  // Stamped before any early return below, so the texture counts as used in this frame even if no
  // command is written.
  texture->last_use = writer->frame_stamp;
  // Vertex samplers are kind 7: 257-260 its blocks 0-3, the displacement
  // map 256 its last.
  int32_t kind = GFX_STATE_PIXEL_SAMPLER;
  uint32_t first = sampler;
  if (sampler >= GPU_DMAPSAMPLER) {
    kind = GFX_STATE_VERTEX_SAMPLER;
    first = sampler == GPU_DMAPSAMPLER ? 4 : sampler - GPU_VERTEXTEXTURESAMPLER0;
    if (first > 4) return;
  } else if (sampler >= 16) {
    return;
  }
  const GFX_SAMPLER_BLOCK* kept = Gfx_GetSamplerBlock(texture);
  GFX_SAMPLER_BLOCK block{};
  if (kept) block = *kept;
  else Gfx_MakeSamplerBlock(texture, &block);
  // A writer with an empty memory range cannot hold commands, so the block is applied at once
  // instead.
  if (writer->start == writer->end) {
    if (kind == GFX_STATE_VERTEX_SAMPLER) Gfx_ApplyVertexSamplers(nullptr, first, &block, 1);
    else Gfx_ApplySamplers(nullptr, first, &block, 1);
    return;
  }
  // Only the texture's own block may be recorded by pointer. One made here lives on the stack and
  // would be gone at the replay, so it is copied into the command.
  const int32_t pointer = by_reference && kept;
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_STATE_MASKED,
                                 4 + (pointer ? GFX_CMD_POINTER_BYTES : sizeof(GFX_SAMPLER_BLOCK)));
  if (!p) return;
  p = Gfx_PutCommandWord(p, Gfx_StateRecordHeader(kind, pointer, first, 1));
  if (pointer) Gfx_PutCommandPointer(p, kept);
  else std::memcpy(p, &block, sizeof(block));
}

void Gfx_ApplyVertexLayout(GFX_COMMAND_WRITER* writer, const GFX_VERTEX_LAYOUT* layout) {
  if (!writer || layout == writer->applied.layout) return;
  writer->applied.layout = layout;
  // Forgotten so that the same buffer set and index buffer are recorded again under the new
  // layout.
  writer->applied.buffer_set = nullptr;
  writer->applied.index_buffer = nullptr;
  if (!layout) return;
  GFX_DECLARATION_RECORD* declaration = Gfx_GetLayoutDeclaration(const_cast<GFX_VERTEX_LAYOUT*>(layout));
  Gfx_RecordCallback(writer, &Gfx_SetVertexDeclarationRecord, declaration);
  const GFX_DATA_FORMAT* elements = layout->elements.get();
  for (uint32_t i = 0; elements && i < layout->element_count; ++i) {
    const GFX_DATA_FORMAT& e = elements[i];
    const int compressed = (e.flags & GFX_FORMAT_TRANSFORM) != 0;
    if (e.name_hash == 0x46E6CB71u) {
      // Register 30 holds three offsets and then the multiplier. An element without the transform
      // flag gets (0, 0, 0, 1), so values left by an earlier compressed layout do not linger.
      const float v[4] = {compressed ? e.offset[0] : 0.0f, compressed ? e.offset[1] : 0.0f,
                          compressed ? e.offset[2] : 0.0f, compressed ? e.decode_multiplier[0] : 1.0f};
      Gfx_SetVertexConstants(writer, 30, v, 1, 0);
    } else if (e.name_hash == 0xF51CD0CFu) {
      // Register 31 has the other order, two multipliers and then two offsets, with (1, 1, 0, 0)
      // for an uncompressed element.
      const float v[4] = {compressed ? e.decode_multiplier[0] : 1.0f, compressed ? e.decode_multiplier[1] : 1.0f,
                          compressed ? e.offset[0] : 0.0f, compressed ? e.offset[1] : 0.0f};
      Gfx_SetVertexConstants(writer, 31, v, 1, 0);
    }
  }
}

// Records one stream binding as index, buffer word, offset and stride. The buffer word is handed
// on as a cell to be filled in, and through cell the caller also gets its address; cell is null
// when no such word was recorded.
void Gfx_RecordStreamSource(GFX_COMMAND_WRITER* writer, uint32_t index, const GFX_MODEL_STREAM* stream,
                            uint32_t extra_offset, uint32_t** cell) {
  if (cell) *cell = nullptr;
  if (!writer || !stream || (stream->flags & GFX_STREAM_KEEP_DATA)) return;
  const int dynamic = (stream->flags & GFX_STREAM_NO_BUFFER) != 0;
  // A stream draws from its device buffer: a filled static one has freed
  // its data, and one sharing another set's buffer never had any. The
  // device thread may be finishing the buffer's creation meanwhile.
  if (Gfx_GetGpuResourceState(&stream->resource) == GFX_GPU_EMPTY && !dynamic) {
    // Records the stream with a zero buffer word, so the slot does not keep the buffer of an
    // earlier binding.
    render_state_local::RecordWord(writer, GFX_CMD_SET_STREAM_SOURCE, {index, 0, 0, 0});
    return;
  }
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_SET_STREAM_SOURCE, 16);
  if (!p) return;
  uint32_t* word = reinterpret_cast<uint32_t*>(p + 4);
  Gfx_PutCommandWord(p, index);
  // The zero must be in place before the word's address is handed out below; written afterwards,
  // it would wipe out a value already stored there.
  Gfx_PutCommandWord(p + 4, 0);
  Gfx_PutCommandWord(p + 8, (stream->flags >> GFX_STREAM_SHIFT_SHIFT) + extra_offset);
  Gfx_PutCommandWord(p + 12, stream->stride);
  // Dynamic streams ask for an element count, byte_size / stride: 4096 bytes at stride 4 give
  // 1024. A zero stride gives a count of 0 instead of a division by zero.
  if (dynamic)
    Gfx_AllocDynamicVertices(writer, stream->stride ? stream->byte_size / stream->stride : 0, word);
  else
    Gfx_RequestGpuObject(const_cast<GFX_GPU_RESOURCE*>(&stream->resource), writer->frame_stamp, word);
  if (cell) *cell = word;
}

void Gfx_ApplyBufferSet(GFX_COMMAND_WRITER* writer, const GFX_MODEL_BUFFER_SET* set) {
  if (!writer || set == writer->applied.buffer_set) return;
  writer->applied.buffer_set = set;
  writer->stream_data = set ? set->streams.get() : nullptr;
  writer->stream_offset = 0;
  if (!set) return;
  const GFX_MODEL_STREAM* streams = set->streams.get();
  // Only the low 16 bits of the field are the count.
  const uint32_t count = set->stream_count & 0xFFFFu;
  for (uint32_t j = 0; streams && j < count; ++j) {
    Gfx_RecordStreamSource(writer, j, &streams[j], 0, nullptr);
    const uint32_t repeat = streams[j].repeat_count;
    // A repeat count passes through only with one of the top two bits set, which Direct3D 9 uses
    // to mark indexed and instance data. Anything else, 0 included, becomes the plain frequency 1,
    // which also undoes instancing left by an earlier set.
    render_state_local::RecordWord(writer, GFX_CMD_SET_STREAM_FREQ, {j, repeat & 0xC0000000u ? repeat : 1u});
  }
}

void Gfx_ApplyIndexBuffer(GFX_COMMAND_WRITER* writer, const GFX_MODEL_INDEX_BUFFER* index) {
  if (!writer || index == writer->applied.index_buffer) return;
  writer->applied.index_buffer = index;
  if (!index) return;
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_SET_INDICES, 4);
  if (!p) return;
  // As with the streams, the word is zeroed before its address goes out with the request.
  Gfx_PutCommandWord(p, 0);
  Gfx_RequestGpuObject(const_cast<GFX_GPU_RESOURCE*>(&index->resource), writer->frame_stamp,
                       reinterpret_cast<uint32_t*>(p));
}

// Records the upload with a pointer to the block, so the block must live until the replay; those
// made by Gfx_MakePaletteBlock lie in command memory. The register layout is passed as plain words
// and is thus fixed at its present values.
void Gfx_ApplyPalette(GFX_COMMAND_WRITER* writer, const GFX_PALETTE_BLOCK* palette) {
  if (!writer || palette == writer->applied.palette) return;
  writer->applied.palette = palette;
  writer->last_bone_map = nullptr;
  // Forgotten so that the next Gfx_RecordPaletteRows compares with the new palette's first entry
  // and not with rows sent under the old one.
  writer->last_palette_rows = nullptr;
  if (!palette) return;
  auto word = [](uint32_t v) { return reinterpret_cast<void*>(static_cast<uintptr_t>(v)); };
  Gfx_RecordCallback4(writer,
                      reinterpret_cast<void (*)(void*, void*, void*, void*)>(&Gfx_UploadPalette),
                      const_cast<GFX_PALETTE_BLOCK*>(palette), word(writer->palette_first_register),
                      word(writer->palette_table_size), word(writer->palette_registers_per_entry));
  // Register 18 with the palette's scale in its fourth component, only if
  // changed: the first three are the register's own, so only the scale is
  // compared (a copy patched and compared whole stalls on the patch).
  const float* held = writer->shadow.vertex[18];
  uint32_t scale, stored;
  std::memcpy(&scale, &palette->scale, 4);
  std::memcpy(&stored, &held[3], 4);
  if (render_state_local::TestBit(writer->shadow.vertex_bits, 18) && scale == stored) return;
  const float v[4] = {held[0], held[1], held[2], palette->scale};
  // Forced, since the test above has already decided that the register must be recorded.
  Gfx_SetVertexConstant(writer, 18, v, 0);
}

// Replaces one palette entry's three registers and records only rows that differ from those last
// in force. If rows 0 and 2 differ, two records of one register follow; if 1 and 2 differ, one
// record of two. With nothing to compare against, all three go out as one.
void Gfx_RecordPaletteRows(GFX_COMMAND_WRITER* writer, const float rows[3][4], int32_t by_reference) {
  if (!writer || !rows) return;
  const uint8_t* last = writer->last_palette_rows;
  const GFX_PALETTE_BLOCK* palette = render_state_local::CurrentPalette(writer);
  // With no rows sent yet, the first 48 bytes of the current palette count as the registers'
  // contents, which expects the palette in final form.
  if (!last && palette) last = palette->data.get();
  uint32_t r = 0;
  while (r < 3) {
    if (last && std::memcmp(rows[r], last + 16 * r, 16) == 0) {
      ++r;
      continue;
    }
    uint32_t end = r + 1;
    while (end < 3 && !(last && std::memcmp(rows[end], last + 16 * end, 16) == 0)) ++end;
    Gfx_RecordVertexConstants(writer, writer->palette_first_register + r, rows[r], end - r, by_reference);
    r = end;
  }
  // Kept in the writer, so the next comparison does not depend on the caller's memory. The three
  // rows are stored even if some were skipped, as those were equal anyway.
  std::memcpy(writer->palette_rows, rows, 48);
  writer->last_palette_rows = reinterpret_cast<const uint8_t*>(writer->palette_rows);
}

// Returns a palette in final form: the same pointer when it already is one, otherwise a converted
// copy in command memory, valid no longer than that memory. A null palette gives one identity
// entry; null comes back when the memory runs out.
const GFX_PALETTE_BLOCK* Gfx_MakePaletteBlock(GFX_COMMAND_WRITER* writer, const GFX_PALETTE_BLOCK* palette) {
  if (!writer) return nullptr;
  if (palette && (palette->header & 0xFFu) == GFX_PALETTE_FINAL_FORM && palette->stride == 48) return palette;
  if (!palette) {
    const GFX_PALETTE_BLOCK identity{Gfx_PaletteHeader(0, 4, 4, 1), 1.0f, 64, {}};
    return render_state_local::MakeFinal(writer, identity, nullptr);
  }
  const uint8_t* data = palette->data.get();
  if (!data) {
    // A palette without data keeps its scale but gets an entry count of 0, cleared from bit 18
    // upwards, and only the 16-byte header is carved.
    const GFX_PALETTE_BLOCK empty{palette->header & ~(0x3FFFu << 18), palette->scale, palette->stride, {}};
    uint8_t* memory = static_cast<uint8_t*>(Gfx_CarveCommandMemory(writer, 16, 16));
    if (!memory) return nullptr;
    auto* block = new (memory) GFX_PALETTE_BLOCK(empty);
    block->header = (block->header & ~0xFFu) | GFX_PALETTE_FINAL_FORM;
    block->stride = 48;
    return block;
  }
  return render_state_local::MakeFinal(writer, *palette, data);
}

// Compares addresses, not contents: a block altered in place under the same pointer is not noticed
// and not uploaded again.
void Gfx_SetWantedPalette(GFX_COMMAND_WRITER* writer, const GFX_PALETTE_BLOCK* palette) {
  if (!writer || palette == writer->wanted.palette) return;
  writer->wanted.palette = palette;
  writer->dirty = 1;
}

// Nothing is recorded here. The last call before a full flush wins, and the intermediate bindings
// cost no commands.
void Gfx_SetWantedGeometry(GFX_COMMAND_WRITER* writer, const GFX_VERTEX_LAYOUT* layout,
                           const GFX_MODEL_BUFFER_SET* set, const GFX_MODEL_INDEX_BUFFER* index) {
  if (!writer) return;
  if (layout == writer->wanted.layout && set == writer->wanted.buffer_set && index == writer->wanted.index_buffer)
    return;
  writer->wanted.layout = layout;
  writer->wanted.buffer_set = set;
  writer->wanted.index_buffer = index;
  writer->dirty = 1;
}

// Takes count matrices of 64 bytes each and converts them at once, so the caller's array is free
// on return. If command memory runs out, the earlier wanted palette stays.
void Gfx_SetPaletteMatrices(GFX_COMMAND_WRITER* writer, const float* matrices, uint32_t count) {
  if (!writer || !matrices || !count) return;
  const GFX_PALETTE_BLOCK source{Gfx_PaletteHeader(0, 4, 4, count), 1.0f, 64, {}};
  const GFX_PALETTE_BLOCK* block =
      render_state_local::MakeFinal(writer, source, reinterpret_cast<const uint8_t*>(matrices));
  if (block) Gfx_SetWantedPalette(writer, block);
}

void Gfx_ClearWriterBindings(GFX_COMMAND_WRITER* writer) {
  if (writer) render_state_local::ClearGeometry(writer);
}

// Drops only the wanted side. The applied bindings stay known until a full flush, so wanting the
// same geometry again before then records nothing new.
void Gfx_ResetWriterGeometry(GFX_COMMAND_WRITER* writer) {
  if (!writer) return;
  GFX_WRITER_GEOMETRY& w = writer->wanted;
  if (!w.layout && !w.buffer_set && !w.index_buffer && !w.palette) return;
  w.layout = nullptr;
  w.buffer_set = nullptr;
  w.index_buffer = nullptr;
  w.palette = nullptr;
  writer->dirty = 1;
}

void Gfx_ReemitShadowedState(GFX_COMMAND_WRITER* writer) {
  if (!writer) return;
  // The geometry is forgotten, not recorded again: the caller has to set layout, buffers and
  // palette anew. Only the render states and constants come back from the shadow.
  render_state_local::ClearGeometry(writer);
  GFX_WRITER_SHADOW& s = writer->shadow;
  render_state_local::Reemit(s.state_bits, GFX_RENDER_STATE_SLOTS, [&](uint32_t first, uint32_t n) {
    // Copied, not by reference, because the shadow goes on changing while recording continues and
    // the replay would see the later values.
    Gfx_SetRenderStates(writer, first, &s.states[first], n, 0);
  });
  render_state_local::Reemit(s.pixel_bits, GFX_CONSTANT_REGISTERS, [&](uint32_t first, uint32_t n) {
    Gfx_SetPixelConstants(writer, first, s.pixel[first], n, 0);
  });
  render_state_local::Reemit(s.vertex_bits, GFX_CONSTANT_REGISTERS, [&](uint32_t first, uint32_t n) {
    Gfx_SetVertexConstants(writer, first, s.vertex[first], n, 0);
  });
}

void Gfx_ClearWriterState(GFX_COMMAND_WRITER* writer) {
  if (!writer) return;
  // Queued functions are dropped without being run. The shadow's values stay and only their bits
  // go, which is enough to make the next setting of each register or state record again.
  writer->lazy_count = 0;
  std::memset(writer->shadow.pixel_bits, 0, sizeof(writer->shadow.pixel_bits));
  std::memset(writer->shadow.vertex_bits, 0, sizeof(writer->shadow.vertex_bits));
  std::memset(writer->shadow.state_bits, 0, sizeof(writer->shadow.state_bits));
  render_state_local::ClearGeometry(writer);
}

// The cell is left untouched when no stream can be had, so it keeps the zero that
// Gfx_RecordStreamSource put there.
void Gfx_AllocDynamicVertices(GFX_COMMAND_WRITER* writer, uint32_t count, uint32_t* cell) {
  if (!writer || !cell) return;
  GFX_MODEL_STREAM* stream = render_state_local::DynamicStream(writer->owner, count);
  if (stream) Gfx_RequestGpuObject(&stream->resource, writer->frame_stamp, cell);
}

// To be called once no frame in flight and no device thread work can still read the streams, since
// their memory is freed here.
void Gfx_ReleaseDynamicVertices() {
  KZHEAPINTERFACE* heap = Gfx_GetHeap();
  for (render_state_local::DYNAMIC_VERTICES& d : render_state_local::dynamic) {
    if (d.stream && d.retired_count < 16) d.retired[d.retired_count++] = d.stream;
    for (uint32_t i = 0; i < d.retired_count; ++i) {
      GFX_MODEL_STREAM* s = d.retired[i];
      // The resource is part of the stream record and refers to its data, so it is destroyed
      // before either is freed.
      Gfx_DestroyGpuResource(&s->resource);
      if (heap) {
        if (s->data) heap->Free(s->data.get(), 0, __LINE__);
        heap->Free(s, 0, __LINE__);
      }
    }
    // An emptied slot can be claimed by any command buffer on the next request.
    d = render_state_local::DYNAMIC_VERTICES{};
  }
}
