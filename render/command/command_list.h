// Command lists: a frame is recorded into the command writers of a command
// buffer and replayed later against the device.
//
// A record is a 32-bit header (bits 0-6 the kind, a signed 7-bit number;
// bit 7 payload by pointer; bits 8-15 left as the writer finds them; bits
// 16-31 the payload size in bytes, a multiple of 4) followed by its
// payload; the next record starts right after. Records are 4-byte aligned.
// Payload words are 32 bits, except that an address (function, surface,
// matrix, data block) takes a pointer's 8 bytes here.
//
// Each writer owns one block of memory: records grow upward from its
// start at the write pointer, per-frame data (callback records, jobs,
// argument blocks) is carved downward from its end at the carve pointer.
// Neither may cross the other: a record or a carve that does not fit is
// refused (null) and the frame loses it, never the commands before it. A
// writer without memory (start equal to end) takes no records; its carves
// go to its next writer.
//
// Writers are recorded on one thread; the buffer is handed whole to the
// thread that replays it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "render/command/render_targets.h"
#include "render/view/view.h"

struct GFX_TEXTURE;
struct GFX_VERTEX_LAYOUT;
struct GFX_MODEL_BUFFER_SET;
struct GFX_MODEL_STREAM;
struct GFX_MODEL_INDEX_BUFFER;
struct GFX_PALETTE_BLOCK;
struct GFX_BONE_MAP;
struct GFX_COMMAND_BUFFER;
struct GFX_COMMAND_WRITER;
struct KZJOBGRAPH_JOBLIST;
struct THREAD_EVENT;

// Record kinds. 0 to 9 are control kinds; 13 to 41 are device calls.
enum GFX_COMMAND_KIND : int32_t {
  GFX_CMD_END = 0,
  GFX_CMD_NOP = 1,
  GFX_CMD_STATE = 3,
  GFX_CMD_CALL = 4,
  GFX_CMD_JUMP = 5,
  GFX_CMD_RETURN = 6,
  GFX_CMD_PASSES_BEGIN = 7,
  GFX_CMD_PASSES_END = 8,
  GFX_CMD_PASS_MASK = 9,
  GFX_CMD_STATE_MASKED = 10,
  GFX_CMD_STATE_SHADOWED = 11,
  GFX_CMD_STOP = 12,
  GFX_CMD_EVICT_MANAGED_RESOURCES = 13,
  GFX_CMD_SET_CURSOR_PROPERTIES = 14,  // x, y, surface
  GFX_CMD_RESET = 15,                  // presentation parameters
  GFX_CMD_STRETCH_RECT = 16,           // source, source rectangle, target, target rectangle, filter
  GFX_CMD_SET_RENDER_TARGET = 17,      // index, surface
  GFX_CMD_SET_DEPTH_STENCIL = 18,      // surface
  GFX_CMD_CLEAR = 19,                  // rectangle count, rectangles, flags, colour, depth, stencil
  GFX_CMD_SET_TRANSFORM = 20,          // state, matrix
  GFX_CMD_SET_VIEWPORT = 21,           // viewport
  GFX_CMD_SET_RENDER_STATE = 22,       // state, value
  GFX_CMD_SET_TEXTURE = 23,            // stage, texture
  GFX_CMD_SET_SAMPLER_STATE = 24,      // sampler, type, value
  GFX_CMD_SET_TEXTURE_PALETTE = 25,    // palette
  GFX_CMD_DRAW_PRIMITIVE = 26,         // type, start vertex, primitive count
  GFX_CMD_DRAW_INDEXED = 27,           // type, base vertex, minimum index, vertex count, start index, primitives
  GFX_CMD_DRAW_PRIMITIVE_UP = 28,      // type, primitive count, vertices, stride
  GFX_CMD_DRAW_INDEXED_UP = 29,        // type, minimum index, vertex count, primitives, indices, format, vertices, stride
  GFX_CMD_SET_DECLARATION = 30,        // declaration
  GFX_CMD_SET_VERTEX_SHADER = 31,      // shader
  GFX_CMD_VERTEX_CONSTANT_F = 32,      // start register, data, count (33 ints, 34 bools)
  GFX_CMD_SET_STREAM_SOURCE = 35,      // stream, buffer, offset, stride
  GFX_CMD_SET_STREAM_FREQ = 36,        // stream, divider
  GFX_CMD_SET_INDICES = 37,            // index buffer
  GFX_CMD_SET_PIXEL_SHADER = 38,       // shader
  GFX_CMD_PIXEL_CONSTANT_F = 39,       // start register, data, count (40 ints, 41 bools)
  GFX_CMD_CALLBACK4 = 42,              // function, four arguments
  GFX_CMD_CALLBACK2 = 45,              // function, two arguments (43 too)
  GFX_CMD_CALLBACK = 44,               // function, argument
  GFX_CMD_ALWAYS_CALLBACK = 46,        // function, argument; runs even while the device is lost
  GFX_CMD_BIND_TARGET = 47,            // slot, texture, selector, face, level
  GFX_CMD_COPY_TARGET = 48,            // source, slot bytes, source rectangle, destination, selector, face
                                       // (a volume's slice), level, destination rectangle, filter
  GFX_CMD_LAST_KIND = 48,
};

constexpr uint32_t GFX_CMD_KIND_MASK = 0x7F;
constexpr uint32_t GFX_CMD_BY_POINTER = 0x80;
constexpr uint32_t GFX_CMD_POINTER_BYTES = sizeof(void*);
// The world transform state of a recorded transform.
constexpr uint32_t GFX_TRANSFORM_WORLD = 256;

inline int32_t Gfx_CommandKind(uint32_t header) {
  return static_cast<int32_t>(static_cast<int8_t>(static_cast<uint8_t>((header & GFX_CMD_KIND_MASK) << 1))) >> 1;
}
inline uint32_t Gfx_CommandPayloadSize(uint32_t header) { return header >> 16; }

// Reads and writes of payload words at any 4-byte position.
inline uint32_t Gfx_ReadCommandWord(const uint8_t* at) {
  uint32_t v;
  std::memcpy(&v, at, 4);
  return v;
}
inline void* Gfx_ReadCommandPointer(const uint8_t* at) {
  void* v;
  std::memcpy(&v, at, GFX_CMD_POINTER_BYTES);
  return v;
}
inline uint8_t* Gfx_PutCommandWord(uint8_t* at, uint32_t v) {
  std::memcpy(at, &v, 4);
  return at + 4;
}
inline uint8_t* Gfx_PutCommandPointer(uint8_t* at, const void* v) {
  std::memcpy(at, &v, GFX_CMD_POINTER_BYTES);
  return at + GFX_CMD_POINTER_BYTES;
}

using GFX_WRITER_STATE_FUNCTION = void (*)(GFX_COMMAND_WRITER* writer, void* argument);

constexpr uint32_t GFX_LAZY_ENTRY_CAPACITY = 16;
struct GFX_LAZY_ENTRY {
  GFX_WRITER_STATE_FUNCTION function;
  void* argument;
};

// What the writer has recorded and need not record again until it is
// forgotten: the transform in force.
struct GFX_RECORDED_STATE {
  uint32_t transform_valid;
  uint32_t transform_state;
  const float (*transform)[4];
  float transform_values[4][4];
};

// The job lists: two for a worker job graph, one run by the replaying
// thread before the commands.
constexpr uint32_t GFX_WRITER_JOB_LISTS = 3;
constexpr uint32_t GFX_WRITER_REPLAY_JOB_LIST = 2;

// The render-state slots and the two constant banks of the shadow area.
constexpr uint32_t GFX_RENDER_STATE_SLOTS = 105;
constexpr uint32_t GFX_CONSTANT_REGISTERS = 256;

// The geometry a draw wants, and what was last recorded of it.
struct GFX_WRITER_GEOMETRY {
  const GFX_VERTEX_LAYOUT* layout;
  const GFX_MODEL_BUFFER_SET* buffer_set;
  const GFX_MODEL_INDEX_BUFFER* index_buffer;
  const GFX_PALETTE_BLOCK* palette;
};

// What the writer recorded this frame: a set bit says the register or slot
// holds a value recorded since the last reset.
struct GFX_WRITER_SHADOW {
  uint32_t pixel_bits[GFX_CONSTANT_REGISTERS / 32];
  float pixel[GFX_CONSTANT_REGISTERS][4];
  uint32_t vertex_bits[GFX_CONSTANT_REGISTERS / 32];
  float vertex[GFX_CONSTANT_REGISTERS][4];
  uint32_t state_bits[4];
  uint32_t states[GFX_RENDER_STATE_SLOTS];
};

struct alignas(16) GFX_COMMAND_WRITER {
  GFX_COMMAND_BUFFER* owner;
  GFX_COMMAND_WRITER* next;  // the next writer of the same buffer
  uint32_t id;               // kind hash from the writer table
  uint32_t index;            // position in the buffer's writer list
  uint32_t frame_stamp;      // the buffer's frame number, copied at each reset
  uint8_t* cur;              // next record goes here
  uint8_t* top;              // lowest carved byte
  uint8_t* start;
  uint8_t* end;
  uint32_t high_water;  // most bytes used in one frame, (cur - start) + (end - top)
  int32_t frame_values[3];
  KZJOBGRAPH_JOBLIST* job_lists[GFX_WRITER_JOB_LISTS];
  // Recording state.
  GFX_RENDER_TARGET_SET* target_set;
  GFX_RENDER_TARGET_SET own_targets;
  GFX_VIEW view;  // the current view's copy
  uint32_t view_set;
  uint8_t dirty;   // lazy entries are queued
  uint8_t issued;  // a clear, target change or draw was recorded since the last splice
  uint16_t lazy_count;
  GFX_LAZY_ENTRY lazy[GFX_LAZY_ENTRY_CAPACITY];
  GFX_RECORDED_STATE recorded;
  uint8_t* splice_mark;  // where the not yet spliced records begin
  int32_t pass_mask;
  // The class of what is drawn (the player models mark theirs; 0 marks
  // nothing) and the effect group of the following draws (0 none).
  int32_t mark_word;
  int32_t effect_group;
  uint32_t pending_draws;  // draw callbacks recorded since the last replay
  // Geometry bindings.
  GFX_WRITER_GEOMETRY wanted;
  GFX_WRITER_GEOMETRY applied;
  const GFX_MODEL_STREAM* stream_data;  // the applied set's stream table
  uint32_t stream_offset;
  const uint8_t* last_palette_rows;  // null when none since the palette changed
  float palette_rows[3][4];
  const GFX_BONE_MAP* last_bone_map;
  uint32_t palette_first_register;
  uint32_t palette_registers_per_entry;
  uint32_t palette_table_size;
  uint32_t palette_word;
  // Embedded data and vertex blocks.
  uint8_t* reserved_start;
  uint8_t* block_start;
  uint32_t block_type;
  uint32_t block_stride;
  uint32_t block_value;
  uint8_t* last_block_start;
  uint32_t last_block_bytes;
  uint32_t last_block_count;
  uint32_t in_pass_block;
  uint32_t default_view_stamp;
  GFX_WRITER_SHADOW shadow;
  // What scene nodes, materials and parts pass (ANDed with theirs; -1 at
  // every rewind), and the vertex input the last drawn part asked for: its
  // word (bits 2-13 clear) and the triple {first code, second code, value}.
  uint32_t node_mask;
  uint32_t material_mask;
  uint32_t part_mask;
  uint32_t vertex_input_word;
  uint32_t vertex_input[3];
};

// A frame callback record, carved from writer memory: function(buffer, data).
using GFX_FRAME_CALLBACK_FUNCTION = void (*)(GFX_COMMAND_BUFFER* buffer, void* data);
struct GFX_FRAME_CALLBACK {
  GFX_FRAME_CALLBACK* next;
  GFX_FRAME_CALLBACK_FUNCTION function;
  void* data;
};

// The buffer is its 13-word header. `state` and `has_frame` are read
// across threads through std::atomic_ref.
struct GFX_GPU_PACKET;
enum GFX_BUFFER_STATE : int32_t {
  GFX_BUFFER_FREE = 0,
  GFX_BUFFER_RECORDING = 1,
  GFX_BUFFER_CLOSING = 2,
  GFX_BUFFER_SUBMITTED = 3,
  GFX_BUFFER_REPLAYING = 4,
  GFX_BUFFER_FINISHING = 5,
};
struct GFX_COMMAND_BUFFER {
  GFX_COMMAND_WRITER* writers;     // the primary writer first
  GFX_COMMAND_BUFFER* next;        // the ring of buffers
  GFX_COMMAND_WRITER* designated;  // the first of kind 0xF873B100, else the primary
  uint32_t frame_number;
  GFX_FRAME_CALLBACK* callback_head;  // run before the command list
  GFX_FRAME_CALLBACK* callback_tail;
  GFX_FRAME_CALLBACK* post_head;  // run after the frame was presented
  GFX_FRAME_CALLBACK* post_tail;
  THREAD_EVENT* job_graph_event;  // only with an external job scheduler
  THREAD_EVENT* job_done_event;
  int32_t state;
  GFX_GPU_PACKET* packet;  // kind 8, made once at pipeline start
  int32_t has_frame;
};
// Clears the whole record, then start = cur = splice mark = memory, end =
// memory + size, top = end rounded down to 4; a size of 0 gives no memory.
void Gfx_InitCommandWriter(GFX_COMMAND_WRITER* writer, uint32_t id, void* memory, uint32_t size);
// Appends the writer at the end of the buffer's writer list.
void Gfx_LinkCommandWriter(GFX_COMMAND_BUFFER* buffer, GFX_COMMAND_WRITER* writer);

// Appends a record of the kind and payload size (rounded up to 4) at the
// write pointer; returns its payload, or null when it would reach the
// carve pointer (the room the list's closing record needs is kept).
uint8_t* Gfx_AppendCommand(GFX_COMMAND_WRITER* writer, int32_t kind, uint32_t payload_bytes);
// Carves bytes from the writer's top (its next writer's when it has no
// memory), aligned down to the alignment (a power of two, at least 8:
// carved records hold pointers); null, and nothing moved, when the carve
// would cross the write pointer.
void* Gfx_CarveCommandMemory(GFX_COMMAND_WRITER* writer, uint32_t bytes, uint32_t alignment);
// Raises the high-water mark to the bytes used and returns both cursors and
// the splice mark to the block's ends.
void Gfx_EmptyCommandWriter(GFX_COMMAND_WRITER* writer);
// Bytes the writer uses this frame: (cur - start) + (end - top).
uint32_t Gfx_GetCommandBytesUsed(const GFX_COMMAND_WRITER* writer);

// Callback records; each returns its payload or null when it did not fit.
uint8_t* Gfx_RecordCallback(GFX_COMMAND_WRITER* writer, void (*function)(void*), void* argument);
uint8_t* Gfx_RecordCallback2(GFX_COMMAND_WRITER* writer, void (*function)(void*, void*), void* a, void* b);
uint8_t* Gfx_RecordCallback4(GFX_COMMAND_WRITER* writer, void (*function)(void*, void*, void*, void*), void* a,
                             void* b, void* c, void* d);
uint8_t* Gfx_RecordAlwaysCallback(GFX_COMMAND_WRITER* writer, void (*function)(void*), void* argument);

// When the writer has records since its last splice, the target jumps to
// them and they end with a jump back to the target's next record; the
// writer's splice mark moves to its write pointer. 1 when it spliced; 0
// when there was nothing to splice or either side had no room for the
// jump (nothing changes then).
int Gfx_SpliceWriter(GFX_COMMAND_WRITER* target, GFX_COMMAND_WRITER* writer);

// Pass blocks: the body between begin and end replays n times (n 0 to
// 31); in pass i records of kind 10 and above run only when bit i of the
// pass mask is set. Begin flushes the lazy state and records the shadowed
// state again, so every pass starts from the same state.
void Gfx_BeginPasses(GFX_COMMAND_WRITER* writer, uint32_t count);
void Gfx_SetPassMask(GFX_COMMAND_WRITER* writer, int32_t mask);
// The current writer's effect group for the draws that follow; 0 resets it.
void Gfx_SetEffectGroup(int32_t value);
void Gfx_EndPasses(GFX_COMMAND_WRITER* writer);
// Embedded data: the block starts at the first multiple of the alignment
// at or above the write pointer plus the room of the jump that skips it;
// the skip records that jump to the end (rounded up to 4) and moves the
// write pointer there. The skip returns the end, or null when the block
// would reach the carve pointer (nothing is recorded then).
uint8_t* Gfx_ReserveAlignedBlock(GFX_COMMAND_WRITER* writer, uint32_t alignment);
uint8_t* Gfx_SkipToAddress(GFX_COMMAND_WRITER* writer, uint8_t* address);
// Raises the high-water mark to the bytes used, returns both cursors and
// the splice mark to the block's ends and resets the recording state; the
// buffer's primary writer then starts with a call record of the device
// state reset.
void Gfx_RewindCommandWriter(GFX_COMMAND_WRITER* writer);

// The device replay and the pass that runs only what must run without a
// device (always-callbacks), each from the list's first record.
void Gfx_ReplayCommandList(const uint8_t* list);
void Gfx_RunCommandList(const uint8_t* list);
// Why the last replay ended early (a kind outside 0 to 48, a twelfth
// nested call, a state kind outside 0 to 8); "" when none did. The
// message is printed as well.
void Gfx_SetReplayError(const char* text);
const char* Gfx_GetReplayError();
// Close the writer's list with a return record and replay (or run) it,
// then return its cursors to the block's ends; the high-water mark is
// measured before and after. A writer without memory returns at once.
void Gfx_FinishAndReplayCommandList(GFX_COMMAND_WRITER* writer);
void Gfx_FinishCommandList(GFX_COMMAND_WRITER* writer);

// The replay's device-state reset, the first command of every frame.
void Gfx_ResetDeviceState(void* unused);
