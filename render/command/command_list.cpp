/*
 * Records commands as packed headers and payloads in a writer's memory block, then walks them
 * again to drive the device, the headless recorder and recorded callbacks. Recording funnels
 * through one append routine that refuses a record rather than letting it meet the carved data
 * above it. Separate writers become one stream by jumps, so replaying the primary writer's list
 * also reaches what was spliced into it. Finishing a list closes it with a return record, walks it
 * with either the full replay or the always-callback pass, and only then reuses the memory.
 */
#include "render/command/command_list.h"

#include "render/frame/frame_cycle.h"

#include <initializer_list>

#include "engine/diag/assert.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/render_targets.h"
#include "render/command/writer_state.h"
#include "render/device/device_state.h"
#include "render/device/headless_device.h"

#include <cstdio>

namespace command_list_local {

// The list's closing return record always fits: appends and carves leave
// these bytes between the write and the carve pointer.
constexpr uint32_t kCloseBytes = 4;
// The replay's stack has one slot more than this, because slot 0 stays null: eleven nested calls
// are accepted and the twelfth stops the replay.
constexpr uint32_t kReturnStackDepth = 11;

// Refuses instead of writing part of a record. With 4 bytes to keep, a 6-byte payload is rounded
// to 8, so the record takes 12 bytes and needs 16 free.
uint8_t* Append(GFX_COMMAND_WRITER* writer, int32_t kind, uint32_t payload_bytes, uint32_t keep) {
  if (!writer || writer->start == writer->end) return nullptr;
  const uint32_t payload = (payload_bytes + 3u) & ~3u;
  // The first test catches a size near 2^32 that wrapped to a small number when rounded up; the
  // second keeps the size within the header's 16 bits, so the largest payload is 0xFFFC bytes.
  if (payload < payload_bytes || payload > 0xFFFFu) return nullptr;
  const uint64_t room = static_cast<uint64_t>(writer->top - writer->cur);
  // Summed in 64 bits so that a large `keep` cannot wrap and pass the test.
  if (uint64_t{4} + payload + keep > room) return nullptr;
  uint8_t* record = writer->cur;
  // Bits 8-15 are not the writer's: they stay as found.
  const uint32_t old = Gfx_ReadCommandWord(record);
  // Bit 7 ends up clear, so records made here carry their payload inline. A jump with 8 payload
  // bytes gives 0x00080005 plus whatever bits 8-15 held.
  const uint32_t header = (old & 0x0000FF00u) | (static_cast<uint32_t>(kind) & GFX_CMD_KIND_MASK) | (payload << 16);
  Gfx_PutCommandWord(record, header);
  writer->cur = record + 4 + payload;
  return record + 4;
}

// Records with an address payload; the address of the record is returned
// through `record` for the splice.
uint8_t* AppendJump(GFX_COMMAND_WRITER* writer, const void* address, uint32_t keep) {
  uint8_t* payload = Append(writer, GFX_CMD_JUMP, GFX_CMD_POINTER_BYTES, keep);
  if (payload) Gfx_PutCommandPointer(payload, address);
  return payload;
}

// 12 bytes with 8-byte pointers. Splicing and embedded blocks test for this room before they write
// a jump.
uint32_t JumpBytes() { return 4 + GFX_CMD_POINTER_BYTES; }

// The carve pointer of an empty frame: the block's end rounded down to 4.
uint8_t* BlockTop(const GFX_COMMAND_WRITER* writer) {
  // Without memory the end is returned as it is, so that the bytes used come out as 0. Otherwise
  // an end at 0x1003 gives a top of 0x1000, and those 3 lost bytes count as used.
  if (writer->start == writer->end) return writer->end;
  return writer->end - (reinterpret_cast<uintptr_t>(writer->end) & 3u);
}

// Must run before the cursors go back to the block's ends, since the figure is computed from them.
void MeasureHighWater(GFX_COMMAND_WRITER* writer) {
  const uint32_t used = Gfx_GetCommandBytesUsed(writer);
  if (used > writer->high_water) writer->high_water = used;
}

// The address word of a call or jump: inline, or behind the pointer.
const uint8_t* Target(uint32_t header, const uint8_t* payload) {
  // There are two reads when bit 7 is set: the payload holds the address of a word, and that word
  // holds the destination.
  const uint8_t* at = header & GFX_CMD_BY_POINTER ? static_cast<const uint8_t*>(Gfx_ReadCommandPointer(payload)) : payload;
  return static_cast<const uint8_t*>(Gfx_ReadCommandPointer(at));
}

// The payload is the function pointer followed by its arguments. The kind alone decides the
// signature used for the call, so a function must be recorded under the kind that matches its
// parameter count; the default serves the one-argument kinds 44 and 46.
void RunCallback(int32_t kind, const uint8_t* p) {
  void* fn = Gfx_ReadCommandPointer(p);
  const uint8_t* a = p + GFX_CMD_POINTER_BYTES;
  auto arg = [a](int i) { return Gfx_ReadCommandPointer(a + i * GFX_CMD_POINTER_BYTES); };
  switch (kind) {
    case GFX_CMD_CALLBACK4:
      reinterpret_cast<void (*)(void*, void*, void*, void*)>(fn)(arg(0), arg(1), arg(2), arg(3));
      break;
    case 43:
    case GFX_CMD_CALLBACK2:
      reinterpret_cast<void (*)(void*, void*)>(fn)(arg(0), arg(1));
      break;
    default:
      reinterpret_cast<void (*)(void*)>(fn)(arg(0));
      break;
  }
}

char replay_error[128] = "";

// Counts in 4-byte words from `p`, so it suits only fields ahead of the first pointer; later ones
// need byte offsets that include the pointer size.
uint32_t W(const uint8_t* p, uint32_t i) { return Gfx_ReadCommandWord(p + 4 * i); }
template <typename T>
T* At(const uint8_t* p) {
  // Only the address was recorded, not the object, so what it points to must still exist when the
  // list is replayed.
  return static_cast<T*>(Gfx_ReadCommandPointer(p));
}

// Kinds 13 to 41 on the replaying thread's device; every argument word
// is read from the inline payload. Targets, clears, transforms and
// viewports are kept by the headless recorder as well.
void DeviceCall(int32_t kind, const uint8_t* p) {
  // Either of the two may be null and is tested on its own, so a list can be replayed with just
  // the recorder, just the device, or neither.
  GFX_HEADLESS_DEVICE* recorder = Gfx_GetDevice();
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  constexpr uint32_t P = GFX_CMD_POINTER_BYTES;
  switch (kind) {
    case GFX_CMD_EVICT_MANAGED_RESOURCES:
      if (d) d->EvictManagedResources();
      break;
    case GFX_CMD_SET_CURSOR_PROPERTIES:
      if (d) d->SetCursorProperties(W(p, 0), W(p, 1), W(p, 2));
      break;
    case GFX_CMD_RESET:
      if (d) d->Reset(At<GPU_PRESENT_PARAMETERS>(p));
      break;
    case GFX_CMD_STRETCH_RECT:
      // With 8-byte pointers the fields lie at bytes 0, 4, 12, 16 and 24: pointers are packed
      // right after 4-byte words and may be unaligned, hence the copying readers.
      if (d) d->StretchRect(W(p, 0), At<const GPU_RECT>(p + 4), Gfx_ReadCommandWord(p + 4 + P), At<const GPU_RECT>(p + 8 + P),
                            Gfx_ReadCommandWord(p + 8 + 2 * P));
      break;
    case GFX_CMD_SET_RENDER_TARGET: {
      GFX_TEXTURE* t = At<GFX_TEXTURE>(p + 4);
      if (recorder) recorder->SetRenderTarget(W(p, 0), t);
      Gfx_SetCurrentTarget(W(p, 0), t);
      // The colour target decides the sRGB-write rule again.
      if (W(p, 0) == 0) Gfx_SetSrgbWrite(Gfx_GetDeviceStateModule()->states[GFX_RS_SLOT_SRGBWRITE]);
      break;
    }
    case GFX_CMD_SET_DEPTH_STENCIL: {
      GFX_TEXTURE* t = At<GFX_TEXTURE>(p);
      if (recorder) recorder->SetRenderTarget(GFX_TARGET_DEPTH_SLOT, t);
      Gfx_SetCurrentTarget(GFX_TARGET_DEPTH_SLOT, t);
      // The stored z-enable value is applied again once the new depth target is current, in the
      // same order as the sRGB write for colour slot 0.
      Gfx_SetDepthTest(Gfx_GetDeviceStateModule()->states[GFX_RS_SLOT_ZENABLE]);
      break;
    }
    case GFX_CMD_CLEAR: {
      // Skips the rectangle count and the rectangle pointer, leaving flags, colour, depth and
      // stencil as words 0 to 3. Depth was stored as the bits of a float, so it is copied out
      // rather than converted.
      const uint8_t* w = p + 4 + P;
      float depth;
      std::memcpy(&depth, w + 8, 4);
      if (d) d->Clear(W(p, 0), At<const GPU_RECT>(p + 4), W(w, 0), W(w, 1), depth, W(w, 3));
      if (recorder) recorder->Clear(W(w, 0), W(w, 1), depth);
      break;
    }
    case GFX_CMD_SET_TRANSFORM: {
      const float(*m)[4] = At<const float[4]>(p + 4);
      if (recorder) recorder->SetTransform(W(p, 0), m);
      // A null matrix still reaches the recorder, but the device call is skipped because it would
      // index into it.
      if (d && m) d->SetTransform(W(p, 0), m[0]);
      break;
    }
    case GFX_CMD_SET_VIEWPORT: {
      const auto* v = At<const GFX_DEVICE_VIEWPORT>(p);
      if (recorder) recorder->SetViewport(v);
      if (d && v) {
        const GPU_VIEWPORT g{static_cast<uint32_t>(v->x), static_cast<uint32_t>(v->y), static_cast<uint32_t>(v->width),
                             static_cast<uint32_t>(v->height), v->min_depth, v->max_depth};
        d->SetViewport(&g);
      }
      break;
    }
    case GFX_CMD_SET_RENDER_STATE:
      if (d) d->SetRenderState(W(p, 0), W(p, 1));
      break;
    case GFX_CMD_SET_TEXTURE:
      if (d) d->SetTexture(W(p, 0), W(p, 1));
      break;
    case GFX_CMD_SET_SAMPLER_STATE:
      if (d) d->SetSamplerState(W(p, 0), W(p, 1), W(p, 2));
      break;
    case GFX_CMD_SET_TEXTURE_PALETTE:
      if (d) d->SetCurrentTexturePalette(W(p, 0));
      break;
    case GFX_CMD_DRAW_PRIMITIVE:
      if (d) d->DrawPrimitive(W(p, 0), W(p, 1), W(p, 2));
      break;
    case GFX_CMD_DRAW_INDEXED:
      if (d) d->DrawIndexedPrimitive(W(p, 0), static_cast<int32_t>(W(p, 1)), W(p, 2), W(p, 3), W(p, 4), W(p, 5));
      break;
    case GFX_CMD_DRAW_PRIMITIVE_UP:
      if (d) d->DrawPrimitiveUP(W(p, 0), W(p, 1), Gfx_ReadCommandPointer(p + 8), Gfx_ReadCommandWord(p + 8 + P));
      break;
    case GFX_CMD_DRAW_INDEXED_UP:
      if (d)
        d->DrawIndexedPrimitiveUP(W(p, 0), W(p, 1), W(p, 2), W(p, 3), Gfx_ReadCommandPointer(p + 16),
                                  Gfx_ReadCommandWord(p + 16 + P), Gfx_ReadCommandPointer(p + 20 + P),
                                  Gfx_ReadCommandWord(p + 20 + 2 * P));
      break;
    case GFX_CMD_SET_DECLARATION:
      if (d) d->SetVertexDeclaration(W(p, 0));
      break;
    case GFX_CMD_SET_VERTEX_SHADER:
      if (d) d->SetVertexShader(W(p, 0));
      break;
    case GFX_CMD_VERTEX_CONSTANT_F:
    case GFX_CMD_VERTEX_CONSTANT_F + 1:
    case GFX_CMD_VERTEX_CONSTANT_F + 2:
    case GFX_CMD_PIXEL_CONSTANT_F:
    case GFX_CMD_PIXEL_CONSTANT_F + 1:
    // Six kinds share one layout: start register, data pointer, count. The count follows the
    // pointer, at byte 12 with 8-byte pointers. Integers and booleans are both read as 32-bit
    // ints.
    case GFX_CMD_PIXEL_CONSTANT_F + 2: {
      if (!d) break;
      const uint32_t start = W(p, 0), count = Gfx_ReadCommandWord(p + 4 + P);
      const void* data = Gfx_ReadCommandPointer(p + 4);
      const auto* f = static_cast<const float*>(data);
      const auto* i = static_cast<const int32_t*>(data);
      switch (kind) {
        case GFX_CMD_VERTEX_CONSTANT_F: d->SetVertexShaderConstantF(start, f, count); break;
        case GFX_CMD_VERTEX_CONSTANT_F + 1: d->SetVertexShaderConstantI(start, i, count); break;
        case GFX_CMD_VERTEX_CONSTANT_F + 2: d->SetVertexShaderConstantB(start, i, count); break;
        case GFX_CMD_PIXEL_CONSTANT_F: d->SetPixelShaderConstantF(start, f, count); break;
        case GFX_CMD_PIXEL_CONSTANT_F + 1: d->SetPixelShaderConstantI(start, i, count); break;
        default: d->SetPixelShaderConstantB(start, i, count); break;
      }
      break;
    }
    case GFX_CMD_SET_STREAM_SOURCE:
      if (d) d->SetStreamSource(W(p, 0), W(p, 1), W(p, 2), W(p, 3));
      break;
    case GFX_CMD_SET_STREAM_FREQ:
      if (d) d->SetStreamSourceFreq(W(p, 0), W(p, 1));
      break;
    case GFX_CMD_SET_INDICES:
      if (d) d->SetIndices(W(p, 0));
      break;
    case GFX_CMD_SET_PIXEL_SHADER:
      if (d) d->SetPixelShader(W(p, 0));
      break;
    default:
      break;
  }
}

// Only formats and stores the message; the replay ends because its caller returns right after the
// call.
void Stop(const char* text, int32_t value) {
  char message[128];
  std::snprintf(message, sizeof(message), "command replay: %s %d\n", text, value);
  Gfx_SetReplayError(message);
}

}  // namespace command_list_local

// Start equal to end is the mark for "no memory" that the other functions test, and a null block
// or one under 4 bytes is brought to that form here.
void Gfx_InitCommandWriter(GFX_COMMAND_WRITER* writer, uint32_t id, void* memory, uint32_t size) {
  std::memset(static_cast<void*>(writer), 0, sizeof(*writer));
  uint8_t* m = static_cast<uint8_t*>(memory);
  // A block that cannot hold the closing record is no memory at all.
  if (!m || size < command_list_local::kCloseBytes) size = 0;
  writer->start = writer->cur = writer->splice_mark = m;
  writer->end = m + size;
  writer->top = command_list_local::BlockTop(writer);
  writer->id = id;
  writer->pass_mask = -1;
  // All bits set lets everything pass, since these masks are ANDed with those of the nodes,
  // materials and parts; the zeros left by the clear would block it all.
  writer->node_mask = writer->material_mask = writer->part_mask = 0xffffffffu;
  // This points into the writer itself, so a writer copied or moved as raw bytes would still refer
  // to the old one's targets.
  writer->target_set = &writer->own_targets;
}

// The first writer linked becomes the primary one, and the third gets index 2. The writer must not
// be in a list already: clearing its `next` would cut off those behind it.
void Gfx_LinkCommandWriter(GFX_COMMAND_BUFFER* buffer, GFX_COMMAND_WRITER* writer) {
  writer->owner = buffer;
  writer->next = nullptr;
  writer->index = 0;
  GFX_COMMAND_WRITER** link = &buffer->writers;
  while (*link) {
    link = &(*link)->next;
    ++writer->index;
  }
  *link = writer;
}

// Holding back the closing bytes on every append is what lets the return record fit even in a full
// block.
uint8_t* Gfx_AppendCommand(GFX_COMMAND_WRITER* writer, int32_t kind, uint32_t payload_bytes) {
  return command_list_local::Append(writer, kind, payload_bytes, command_list_local::kCloseBytes);
}

void* Gfx_CarveCommandMemory(GFX_COMMAND_WRITER* writer, uint32_t bytes, uint32_t alignment) {
  // Looks one writer ahead only; if that one has no memory either, the carve fails.
  if (writer && writer->start == writer->end) writer = writer->next;
  if (!writer || writer->start == writer->end || alignment < 8 || (alignment & (alignment - 1))) return nullptr;
  const uintptr_t top = reinterpret_cast<uintptr_t>(writer->top);
  const uintptr_t floor = reinterpret_cast<uintptr_t>(writer->cur) + command_list_local::kCloseBytes;
  // Both tests come before the subtraction, which is unsigned and would otherwise wrap to a huge
  // address.
  if (bytes > top || floor > top) return nullptr;
  // Rounding down adds padding above the data: with top at 0x1FF4, 24 bytes at alignment 16 go
  // from 0x1FDC down to 0x1FD0, so the carve uses 36 bytes.
  const uintptr_t carved = (top - bytes) & ~static_cast<uintptr_t>(alignment - 1);
  // A carve below the write pointer would overwrite recorded commands.
  if (carved < floor) return nullptr;
  writer->top = reinterpret_cast<uint8_t*>(carved);
  return writer->top;
}

// The bytes are not cleared, only the cursors move, so addresses into the block are invalid once
// new records or carves reuse it. The recording state is left alone; rewinding resets that too.
void Gfx_EmptyCommandWriter(GFX_COMMAND_WRITER* writer) {
  command_list_local::MeasureHighWater(writer);
  writer->top = command_list_local::BlockTop(writer);
  writer->cur = writer->splice_mark = writer->start;
}

uint32_t Gfx_GetCommandBytesUsed(const GFX_COMMAND_WRITER* writer) {
  return static_cast<uint32_t>((writer->cur - writer->start) + (writer->end - writer->top));
}

uint8_t* Gfx_RecordCallback(GFX_COMMAND_WRITER* writer, void (*function)(void*), void* argument) {
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_CALLBACK, 2 * GFX_CMD_POINTER_BYTES);
  if (p) Gfx_PutCommandPointer(Gfx_PutCommandPointer(p, reinterpret_cast<const void*>(function)), argument);
  return p;
}

// Differs from the plain callback only in its kind, which is the one kind of callback that
// Gfx_RunCommandList also runs.
uint8_t* Gfx_RecordAlwaysCallback(GFX_COMMAND_WRITER* writer, void (*function)(void*), void* argument) {
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_ALWAYS_CALLBACK, 2 * GFX_CMD_POINTER_BYTES);
  if (p) Gfx_PutCommandPointer(Gfx_PutCommandPointer(p, reinterpret_cast<const void*>(function)), argument);
  return p;
}

uint8_t* Gfx_RecordCallback2(GFX_COMMAND_WRITER* writer, void (*function)(void*, void*), void* a, void* b) {
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_CALLBACK2, 3 * GFX_CMD_POINTER_BYTES);
  if (p) Gfx_PutCommandPointer(Gfx_PutCommandPointer(Gfx_PutCommandPointer(p, reinterpret_cast<const void*>(function)), a), b);
  return p;
}

uint8_t* Gfx_RecordCallback4(GFX_COMMAND_WRITER* writer, void (*function)(void*, void*, void*, void*), void* a,
                             void* b, void* c, void* d) {
  // Five pointers make a 40-byte payload, 44 bytes with the header, when a pointer takes 8 bytes.
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_CALLBACK4, 5 * GFX_CMD_POINTER_BYTES);
  if (!p) return nullptr;
  // One pointer at a time: gathered into a list first, the four were stored
  // on the stack and read back in wider pieces, which stalls the store.
  uint8_t* w = Gfx_PutCommandPointer(p, reinterpret_cast<const void*>(function));
  Gfx_PutCommandPointer(Gfx_PutCommandPointer(Gfx_PutCommandPointer(Gfx_PutCommandPointer(w, a), b), c), d);
  return p;
}

int Gfx_SpliceWriter(GFX_COMMAND_WRITER* target, GFX_COMMAND_WRITER* writer) {
  namespace L = command_list_local;
  // Records alone are not enough: until something was issued they stay behind the splice mark and
  // go along with a later splice.
  if (!target || !writer || writer == target || !writer->issued || writer->cur == writer->splice_mark) return 0;
  // Both jumps must fit before either is written.
  const uint64_t target_room = static_cast<uint64_t>(target->top - target->cur);
  const uint64_t writer_room = static_cast<uint64_t>(writer->top - writer->cur);
  // With 8-byte pointers the target needs 20 bytes (jump 12, no-op 4, closing record 4) and the
  // writer 16.
  if (target->start == target->end || target_room < L::JumpBytes() + 4 + L::kCloseBytes ||
      writer_room < L::JumpBytes() + L::kCloseBytes)
    return 0;
  L::AppendJump(target, writer->splice_mark, L::kCloseBytes);
  // Read after the jump was appended, when the write pointer has moved past it; taken earlier, it
  // would lead back to that jump and loop.
  uint8_t* back = target->cur;  // the jump back lands on this no-op
  L::Append(target, GFX_CMD_NOP, 0, L::kCloseBytes);
  L::AppendJump(writer, back, L::kCloseBytes);
  // Set past the jump back, so the next splice starts at the first record that follows it.
  writer->splice_mark = writer->cur;
  writer->issued = 0;
  return 1;
}

void Gfx_RewindCommandWriter(GFX_COMMAND_WRITER* writer) {
  Gfx_EmptyCommandWriter(writer);
  // Recorded after the cursors were returned, so it is the first record of the block. A writer
  // that is not the head of its buffer's list gets none, because its records are reached through
  // the primary's.
  if (writer->owner && writer->owner->writers == writer) Gfx_RecordCallback(writer, &Gfx_ResetDeviceState, nullptr);
  Gfx_ResetWriterState(writer);
}

// Follows the records until a null address, an end or stop record, or an error. Calls use an
// explicit stack, and pass blocks loop by going back to the first record of the body. There is one
// set of pass variables, so pass blocks cannot be nested.
void Gfx_ReplayCommandList(const uint8_t* list) {
  namespace L = command_list_local;
  constexpr uint32_t P = GFX_CMD_POINTER_BYTES;
  // The return stack with a zero below its first entry.
  const uint8_t* stack[L::kReturnStackDepth + 1] = {};
  uint32_t depth = 0;
  // The pass block: g the pass bit, f the enabled mask, e the last mask,
  // h the pass range, d the first record of the body.
  uint32_t g = 1, f = 1, e = 0xFFFFFFFFu, h = 0;
  const uint8_t* d = nullptr;
  const uint8_t* at = list;
  while (at) {
    const uint32_t header = Gfx_ReadCommandWord(at);
    const int32_t kind = Gfx_CommandKind(header);
    // The default successor, worked out first so that calls, jumps, returns and pass ends can
    // replace it.
    const uint8_t* next = at + 4 + Gfx_CommandPayloadSize(header);
    // The kind is sign-extended from 7 bits, so 0x7F reads as -1 and is caught by the lower bound.
    if (kind < 0 || kind > GFX_CMD_LAST_KIND) return L::Stop("kind outside 0..48:", kind);
    // Outside a pass block both values are 1 and nothing is skipped. Kinds below 10 ignore the
    // mask, which keeps jumps, calls and pass control working in a disabled pass; callbacks of
    // every kind are skipped there.
    if (kind >= GFX_CMD_STATE_MASKED && !(g & f)) {
      at = next;
      continue;
    }
    const uint8_t* payload = at + 4;
    if (header & GFX_CMD_BY_POINTER) payload = static_cast<const uint8_t*>(Gfx_ReadCommandPointer(payload));
    switch (kind) {
      case GFX_CMD_END:
      case GFX_CMD_STOP:
        return;
      case GFX_CMD_CALL:
        if (depth == L::kReturnStackDepth) return L::Stop("calls nested deeper than", L::kReturnStackDepth);
        // The increment comes first, so the first call fills slot 1 and slot 0 keeps its null.
        stack[++depth] = next;
        next = static_cast<const uint8_t*>(Gfx_ReadCommandPointer(payload));
        break;
      case GFX_CMD_JUMP:
        next = static_cast<const uint8_t*>(Gfx_ReadCommandPointer(payload));
        break;
      case GFX_CMD_RETURN:
        next = stack[depth];  // the zero below the stack ends the replay
        if (depth) --depth;
        break;
      case GFX_CMD_PASSES_BEGIN: {
        // A count of 3 gives h = 7. With 0 both h and f are 0: the body is walked once, but its
        // records of kind 10 and above are skipped.
        const uint32_t n = Gfx_ReadCommandWord(payload) & 31u;
        h = (1u << n) - 1;
        g = 1;
        d = next;
        f = e & h;
        break;
      }
      case GFX_CMD_PASSES_END:
        // For two passes h is 3: after the first, g becomes 2 and the body repeats; after the
        // second, g is 4, outside h, and the values return to those used outside a block.
        g <<= 1;
        if (g & h) {
          next = d;
        } else {
          h = 0;
          g = 1;
          f = 1;
        }
        break;
      case GFX_CMD_PASS_MASK:
        // The mask is kept for later blocks of the same replay. In a block of three passes, mask 5
        // enables the first and the third.
        e = Gfx_ReadCommandWord(payload);
        if (h) f = e & h;
        break;
      case GFX_CMD_STATE:
      case GFX_CMD_STATE_MASKED:
        // The size in the header bounds the state records; a zero result abandons the rest of the
        // list.
        if (!Gfx_ApplyStateRecords(payload, payload + Gfx_CommandPayloadSize(header))) return;
        break;
      case GFX_CMD_STATE_SHADOWED:
        if (!Gfx_ApplyAndShadowStateRecords(payload, payload + Gfx_CommandPayloadSize(header))) return;
        break;
      case GFX_CMD_CALLBACK4:
      case 43:
      case GFX_CMD_CALLBACK:
      case GFX_CMD_CALLBACK2:
      case GFX_CMD_ALWAYS_CALLBACK:
        // Reads the inline payload even if bit 7 is set, as the device calls below do.
        L::RunCallback(kind, at + 4);
        break;
      case GFX_CMD_BIND_TARGET:
        Gfx_BindTargetSlot(Gfx_ReadCommandWord(payload), static_cast<GFX_TEXTURE*>(Gfx_ReadCommandPointer(payload + 4)),
                           Gfx_ReadCommandWord(payload + 4 + P), Gfx_ReadCommandWord(payload + 8 + P),
                           Gfx_ReadCommandWord(payload + 12 + P));
        break;
      case GFX_CMD_COPY_TARGET: {
        auto pointer = [payload](uint32_t at) { return Gfx_ReadCommandPointer(payload + at); };
        // With 8-byte pointers: four pointers at bytes 0 to 31, words at 32, 36 and 40, the
        // destination rectangle's pointer at 44 and the filter at 52.
        Gfx_CopyTargetRegion(static_cast<GFX_TEXTURE*>(pointer(0)), static_cast<const GFX_TARGET_SLOT_BYTES*>(pointer(P)),
                             static_cast<const GFX_TARGET_RECT*>(pointer(2 * P)), static_cast<GFX_TEXTURE*>(pointer(3 * P)),
                             Gfx_ReadCommandWord(payload + 4 * P), Gfx_ReadCommandWord(payload + 4 * P + 4),
                             Gfx_ReadCommandWord(payload + 4 * P + 8), static_cast<const GFX_TARGET_RECT*>(pointer(4 * P + 12)),
                             Gfx_ReadCommandWord(payload + 5 * P + 12));
        break;
      }
      default:
        // Kinds 1 and 2 also arrive here and do nothing.
        if (kind >= GFX_CMD_EVICT_MANAGED_RESOURCES) L::DeviceCall(kind, at + 4);
        break;  // no-ops
    }
    at = next;
  }
}

// Null or empty text clears the message and prints nothing; longer text is cut to 127 characters
// in the stored copy.
void Gfx_SetReplayError(const char* text) {
  std::snprintf(command_list_local::replay_error, sizeof(command_list_local::replay_error), "%s", text ? text : "");
  if (text && *text) Util_DebugPrintA(0, text);
}

const char* Gfx_GetReplayError() { return command_list_local::replay_error; }

// Follows the same calls and jumps as the replay but touches no device. Passes are not tracked, so
// a pass body is walked once and its always-callbacks run once, whatever the mask.
void Gfx_RunCommandList(const uint8_t* list) {
  const uint8_t* at = list;
  while (at) {
    const uint32_t header = Gfx_ReadCommandWord(at);
    const int32_t kind = Gfx_CommandKind(header);
    const uint8_t* payload = at + 4;
    switch (kind) {
      case GFX_CMD_END:
      case GFX_CMD_RETURN:
        return;
      case GFX_CMD_CALL:
        // Recursion takes the place of the return stack: a return record ends this level and the
        // caller goes on after its call record.
        Gfx_RunCommandList(command_list_local::Target(header, payload));
        break;
      case GFX_CMD_JUMP:
        at = command_list_local::Target(header, payload);
        // Skips the advance at the bottom of the loop, which would step from the new address by
        // the old record's size.
        continue;
      case GFX_CMD_ALWAYS_CALLBACK:
        command_list_local::RunCallback(kind, payload);
        break;
      default:
        break;
    }
    at = payload + Gfx_CommandPayloadSize(header);
  }
}

namespace command_list_local {

void Finish(GFX_COMMAND_WRITER* writer, void (*run)(const uint8_t*)) {
  if (writer->start == writer->end) return;
  // Keeps nothing back: this record is what the reserved 4 bytes are for.
  Append(writer, GFX_CMD_RETURN, 0, 0);
  MeasureHighWater(writer);
  run(writer->start);
  Gfx_EmptyCommandWriter(writer);  // measures again: callbacks may have carved
}

}  // namespace command_list_local

// Empties only the writer passed in. Writers spliced into its list must keep their records until
// this returns, and are emptied by the caller, as Gfx_PresentCommandBuffer does.
void Gfx_FinishAndReplayCommandList(GFX_COMMAND_WRITER* writer) {
  command_list_local::Finish(writer, &Gfx_ReplayCommandList);
}

void Gfx_FinishCommandList(GFX_COMMAND_WRITER* writer) { command_list_local::Finish(writer, &Gfx_RunCommandList); }

void Gfx_BeginPasses(GFX_COMMAND_WRITER* writer, uint32_t count) {
  if (!writer) return;
  writer->in_pass_block = 1;
  writer->issued = 1;
  // Flushed ahead of the begin record, so queued state is recorded once before the block; the
  // shadowed state below comes after it and so belongs to the repeated body.
  Gfx_FlushLazyState(writer, 0);
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_PASSES_BEGIN, 4);
  if (p) Gfx_PutCommandWord(p, count);
  Gfx_ReemitShadowedState(writer);
}

// The record's kind is below 10, so a mask change takes effect even in a pass that is currently
// disabled.
void Gfx_SetPassMask(GFX_COMMAND_WRITER* writer, int32_t mask) {
  if (!writer) return;
  writer->pass_mask = mask;
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_PASS_MASK, 4);
  if (p) Gfx_PutCommandWord(p, static_cast<uint32_t>(mask));
}

// Writes no record: the value stays on the writer and matters while later draws are being
// recorded.
void Gfx_SetEffectGroup(int32_t value) {
  if (GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter()) writer->effect_group = value;
}

void Gfx_EndPasses(GFX_COMMAND_WRITER* writer) {
  if (!writer) return;
  writer->in_pass_block = 0;
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_PASSES_END, 4);
  // The replay does not read this word; the kind alone marks the end of the body.
  if (p) Gfx_PutCommandWord(p, 0);
}

// Records nothing and leaves the write pointer alone, so the data must be written and skipped
// before another record is appended. With the write pointer at 0x1004 and a 12-byte jump,
// alignment 32 gives 0x1020. An alignment that is not a power of two or is below 4 counts as 4.
uint8_t* Gfx_ReserveAlignedBlock(GFX_COMMAND_WRITER* writer, uint32_t alignment) {
  if (!writer || writer->start == writer->end) return nullptr;
  if (alignment < 4 || (alignment & (alignment - 1))) alignment = 4;
  const uintptr_t room = reinterpret_cast<uintptr_t>(writer->cur) + command_list_local::JumpBytes();
  writer->reserved_start = reinterpret_cast<uint8_t*>((room + alignment - 1) & ~uintptr_t{alignment - 1});
  return writer->reserved_start;
}

// `address` is the end of the data just written. For a block at 0x1010, an end of 0x1035 becomes
// 0x1038: the jump fills 0x1004 to 0x100F, just below the data, and leads to 0x1038.
uint8_t* Gfx_SkipToAddress(GFX_COMMAND_WRITER* writer, uint8_t* address) {
  namespace L = command_list_local;
  if (!writer || !address) return nullptr;
  uint8_t* e = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(address) + 3) & ~uintptr_t{3});
  // An empty block needs no jump, so nothing is recorded and the write pointer stays.
  if (!writer->reserved_start || e <= writer->reserved_start) return e;
  // The data must leave the closing record's room below the carve pointer.
  if (e < writer->cur || e + L::kCloseBytes > writer->top ||
      static_cast<uint64_t>(writer->top - writer->cur) < L::JumpBytes() + L::kCloseBytes)
    return nullptr;
  uint8_t* jump = L::Append(writer, GFX_CMD_JUMP, GFX_CMD_POINTER_BYTES, L::kCloseBytes);
  if (!jump) return nullptr;
  Gfx_PutCommandPointer(jump, e);
  // The append left the write pointer right behind the jump; without this step the next record
  // would overwrite the embedded data.
  writer->cur = e;
  return e;
}
