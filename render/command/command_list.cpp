#include "render/command/command_list.h"

#include "render/frame/frame_cycle.h"

#include <initializer_list>

#include "render/command/writer_state.h"
#include "render/device/headless_device.h"

namespace command_list_local {

// The list's closing return record always fits: appends and carves leave
// these bytes between the write and the carve pointer.
constexpr uint32_t kCloseBytes = 4;
constexpr uint32_t kReturnStackDepth = 11;

uint8_t* Append(GFX_COMMAND_WRITER* writer, int32_t kind, uint32_t payload_bytes, uint32_t keep) {
  if (!writer || writer->start == writer->end) return nullptr;
  const uint32_t payload = (payload_bytes + 3u) & ~3u;
  if (payload < payload_bytes || payload > 0xFFFFu) return nullptr;
  const uint64_t room = static_cast<uint64_t>(writer->top - writer->cur);
  if (uint64_t{4} + payload + keep > room) return nullptr;
  uint8_t* record = writer->cur;
  // Bits 8-15 are not the writer's: they stay as found.
  const uint32_t old = Gfx_ReadCommandWord(record);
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

uint32_t JumpBytes() { return 4 + GFX_CMD_POINTER_BYTES; }

// The carve pointer of an empty frame: the block's end rounded down to 4.
uint8_t* BlockTop(const GFX_COMMAND_WRITER* writer) {
  if (writer->start == writer->end) return writer->end;
  return writer->end - (reinterpret_cast<uintptr_t>(writer->end) & 3u);
}

void MeasureHighWater(GFX_COMMAND_WRITER* writer) {
  const uint32_t used = Gfx_GetCommandBytesUsed(writer);
  if (used > writer->high_water) writer->high_water = used;
}

// The address word of a call or jump: inline, or behind the pointer.
const uint8_t* Target(uint32_t header, const uint8_t* payload) {
  const uint8_t* at = header & GFX_CMD_BY_POINTER ? static_cast<const uint8_t*>(Gfx_ReadCommandPointer(payload)) : payload;
  return static_cast<const uint8_t*>(Gfx_ReadCommandPointer(at));
}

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

void DeviceCall(int32_t kind, const uint8_t* p) {
  GFX_HEADLESS_DEVICE* device = Gfx_GetDevice();
  // The replaying thread's graphics device takes the clears as they stand.
  if (kind == GFX_CMD_CLEAR) {
    if (GPU_DEVICE* gpu = Gfx_GetThreadDevice()) {
      const uint8_t* w = p + 4 + GFX_CMD_POINTER_BYTES;
      float z;
      std::memcpy(&z, w + 8, 4);
      gpu->Clear(0, nullptr, Gfx_ReadCommandWord(w), Gfx_ReadCommandWord(w + 4), z, Gfx_ReadCommandWord(w + 12));
    }
  }
  if (!device) return;
  switch (kind) {
    case GFX_CMD_SET_RENDER_TARGET:
      device->SetRenderTarget(Gfx_ReadCommandWord(p), static_cast<GFX_TEXTURE*>(Gfx_ReadCommandPointer(p + 4)));
      break;
    case GFX_CMD_SET_DEPTH_STENCIL:
      device->SetRenderTarget(GFX_TARGET_DEPTH_SLOT, static_cast<GFX_TEXTURE*>(Gfx_ReadCommandPointer(p)));
      break;
    case GFX_CMD_CLEAR: {
      const uint8_t* w = p + 4 + GFX_CMD_POINTER_BYTES;
      float depth;
      std::memcpy(&depth, w + 8, 4);
      device->Clear(Gfx_ReadCommandWord(w), Gfx_ReadCommandWord(w + 4), depth);
      break;
    }
    case GFX_CMD_SET_TRANSFORM:
      device->SetTransform(Gfx_ReadCommandWord(p), static_cast<const float(*)[4]>(Gfx_ReadCommandPointer(p + 4)));
      break;
    case GFX_CMD_SET_VIEWPORT:
      device->SetViewport(static_cast<const GFX_DEVICE_VIEWPORT*>(Gfx_ReadCommandPointer(p)));
      break;
    default:
      break;  // device calls the headless device does not keep
  }
}

}  // namespace command_list_local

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
  writer->target_set = &writer->own_targets;
}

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

uint8_t* Gfx_AppendCommand(GFX_COMMAND_WRITER* writer, int32_t kind, uint32_t payload_bytes) {
  return command_list_local::Append(writer, kind, payload_bytes, command_list_local::kCloseBytes);
}

void* Gfx_CarveCommandMemory(GFX_COMMAND_WRITER* writer, uint32_t bytes, uint32_t alignment) {
  if (writer && writer->start == writer->end) writer = writer->next;
  if (!writer || writer->start == writer->end || alignment < 8 || (alignment & (alignment - 1))) return nullptr;
  const uintptr_t top = reinterpret_cast<uintptr_t>(writer->top);
  const uintptr_t floor = reinterpret_cast<uintptr_t>(writer->cur) + command_list_local::kCloseBytes;
  if (bytes > top || floor > top) return nullptr;
  const uintptr_t carved = (top - bytes) & ~static_cast<uintptr_t>(alignment - 1);
  // A carve below the write pointer would overwrite recorded commands.
  if (carved < floor) return nullptr;
  writer->top = reinterpret_cast<uint8_t*>(carved);
  return writer->top;
}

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
  uint8_t* p = Gfx_AppendCommand(writer, GFX_CMD_CALLBACK4, 5 * GFX_CMD_POINTER_BYTES);
  if (!p) return nullptr;
  uint8_t* w = Gfx_PutCommandPointer(p, reinterpret_cast<const void*>(function));
  for (void* arg : {a, b, c, d}) w = Gfx_PutCommandPointer(w, arg);
  return p;
}

int Gfx_SpliceCommandWriter(GFX_COMMAND_WRITER* target, GFX_COMMAND_WRITER* writer) {
  namespace L = command_list_local;
  if (!target || !writer || writer == target || writer->cur == writer->splice_mark) return 0;
  // Both jumps must fit before either is written.
  const uint64_t target_room = static_cast<uint64_t>(target->top - target->cur);
  const uint64_t writer_room = static_cast<uint64_t>(writer->top - writer->cur);
  if (target->start == target->end || target_room < L::JumpBytes() + 4 + L::kCloseBytes ||
      writer_room < L::JumpBytes() + L::kCloseBytes)
    return 0;
  L::AppendJump(target, writer->splice_mark, L::kCloseBytes);
  uint8_t* back = target->cur;  // the jump back lands on this no-op
  L::Append(target, GFX_CMD_NOP, 0, L::kCloseBytes);
  L::AppendJump(writer, back, L::kCloseBytes);
  writer->splice_mark = writer->cur;
  writer->issued = 0;
  return 1;
}

void Gfx_RewindCommandWriter(GFX_COMMAND_WRITER* writer) {
  Gfx_EmptyCommandWriter(writer);
  if (writer->owner && writer->owner->writers == writer) Gfx_RecordCallback(writer, &Gfx_ResetDeviceState, nullptr);
  Gfx_ResetWriterState(writer);
}

void Gfx_ReplayCommandList(const uint8_t* list) {
  const uint8_t* stack[command_list_local::kReturnStackDepth + 1] = {};
  uint32_t depth = 0;
  const uint8_t* at = list;
  while (at) {
    const uint32_t header = Gfx_ReadCommandWord(at);
    const int32_t kind = Gfx_CommandKind(header);
    const uint8_t* payload = at + 4;
    const uint8_t* next = payload + Gfx_CommandPayloadSize(header);
    if (kind < 0 || kind > GFX_CMD_LAST_KIND) return;
    switch (kind) {
      case GFX_CMD_END:
      case GFX_CMD_STOP:
        return;
      case GFX_CMD_CALL:
        if (depth == command_list_local::kReturnStackDepth) return;
        stack[++depth] = next;
        next = command_list_local::Target(header, payload);
        break;
      case GFX_CMD_JUMP:
        next = command_list_local::Target(header, payload);
        break;
      case GFX_CMD_RETURN:
        next = stack[depth];  // the zero below the stack ends the replay
        if (depth) --depth;
        break;
      case GFX_CMD_CALLBACK4:
      case 43:
      case GFX_CMD_CALLBACK:
      case GFX_CMD_CALLBACK2:
      case GFX_CMD_ALWAYS_CALLBACK:
        command_list_local::RunCallback(kind, payload);
        break;
      default:
        if (kind >= 13 && kind <= 41) command_list_local::DeviceCall(kind, payload);
        break;  // no-ops, pass blocks and state records: nothing to apply yet
    }
    at = next;
  }
}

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
        Gfx_RunCommandList(command_list_local::Target(header, payload));
        break;
      case GFX_CMD_JUMP:
        at = command_list_local::Target(header, payload);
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
  Append(writer, GFX_CMD_RETURN, 0, 0);
  MeasureHighWater(writer);
  run(writer->start);
  Gfx_EmptyCommandWriter(writer);  // measures again: callbacks may have carved
}

}  // namespace command_list_local

void Gfx_FinishAndReplayCommandList(GFX_COMMAND_WRITER* writer) {
  command_list_local::Finish(writer, &Gfx_ReplayCommandList);
}

void Gfx_FinishCommandList(GFX_COMMAND_WRITER* writer) { command_list_local::Finish(writer, &Gfx_RunCommandList); }
