// The replay stream: one caller's block holding a 104-byte header, the
// setup records and a ring of records grouped into frames. Recording opens
// one frame a game frame, every channel writes its records into it, and a
// full ring drops its oldest records and frames; playback places a cursor
// inside the playable window and hands each channel its events, states and
// keyframe pairs. Time is counted in ticks of 1/6,000,000 s.
//
// References in the header and frames are 32-bit window offsets, so the
// block must lie in the address window; the saved form makes them
// self-relative (target - field + 1, none stays 0). Allocates nothing;
// main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/util/replay_channel.h"

constexpr uint32_t REPLAY_STREAM_HEADER_SIZE = 104;
constexpr uint32_t REPLAY_STREAM_MIN_SIZE = 116;
constexpr int32_t REPLAY_MAX_KEY_CHANNELS = 16;
constexpr float REPLAY_TICKS_PER_SECOND = 6000000.0f;

enum REPLAY_RECORD_KIND : uint32_t {
  REPLAY_RECORD_SETUP = 0,
  REPLAY_RECORD_EVENT = 1,
  REPLAY_RECORD_STATE = 2,
  REPLAY_RECORD_KEYFRAME = 3,
  REPLAY_RECORD_UNCHANGED = 4,
  REPLAY_RECORD_FRAME = 5,
  REPLAY_RECORD_WRAP = 6,
  REPLAY_RECORD_END = 7,
};
constexpr uint32_t REPLAY_WRAP_HEADER = 0x000E0000u;
constexpr uint32_t REPLAY_END_HEADER = 0x000F0000u;

constexpr uint32_t REPLAY_FLAG_BACKWARD = 1u << 31;
constexpr uint32_t REPLAY_FLAG_SETUP = 1u << 30;

struct REPLAY_STREAM {
  uint32_t data_start;
  uint32_t data_end;
  uint32_t ring_start;
  uint32_t ring_end;
  uint32_t oldest;
  uint32_t write;
  uint32_t open_frame;
  uint32_t frame_head;  // with frame_tail the frame list's sentinel
  uint32_t frame_tail;
  uint32_t reserved[2];
  uint32_t window_first;
  uint32_t window_last;
  int32_t window_ticks;
  uint32_t play_frame;
  int32_t play_offset;
  uint32_t play_previous;
  uint32_t flags;
  uint16_t key_channels[REPLAY_MAX_KEY_CHANNELS];
};
static_assert(sizeof(REPLAY_STREAM) == REPLAY_STREAM_HEADER_SIZE, "stream header");
static_assert(offsetof(REPLAY_STREAM, frame_head) == 28, "frame list sentinel");
static_assert(offsetof(REPLAY_STREAM, window_first) == 44, "playable window");
static_assert(offsetof(REPLAY_STREAM, flags) == 68, "flags");

struct REPLAY_FRAME {
  uint32_t next;
  uint32_t previous;
  uint32_t value;
  int32_t ticks;
};
static_assert(sizeof(REPLAY_FRAME) == 16, "frame payload");

// Record header fields.
inline uint32_t Replay_RecordChannelId(uint32_t header) { return header & 0xFFFFu; }
inline uint32_t Replay_RecordKind(uint32_t header) { return header >> 16 & 7u; }
inline uint32_t Replay_RecordWords(uint32_t header) { return header >> 19; }
// The bytes of a record holding a payload of n bytes.
inline uint32_t Replay_RecordBytes(uint32_t payload) { return 4u + ((payload + 3u) & ~3u); }

int32_t Replay_SecondsToTicks(float seconds);
float Replay_TicksToSeconds(int32_t ticks);

// Channels (one process-wide list, newest first).
int32_t Replay_LinkChannel(REPLAY_CHANNEL* channel, int32_t force);
int32_t Replay_UnlinkChannel(REPLAY_CHANNEL* channel);
REPLAY_CHANNEL* Replay_FindChannel(uint16_t id);
REPLAY_CHANNEL* Replay_FindRecordChannel(const void* record);

// Building and recording; a refused write gives null.
REPLAY_STREAM* Replay_InitStream(void* memory, uint32_t size);
void Replay_ResetStream(REPLAY_STREAM* stream);
int32_t Replay_AddKeyChannel(REPLAY_STREAM* stream, const REPLAY_CHANNEL* channel);
void* Replay_WriteSetupRecord(REPLAY_STREAM* stream, const REPLAY_CHANNEL* channel, const void* data,
                              uint32_t length);
// The open frame's payload, null when refused.
REPLAY_FRAME* Replay_BeginFrame(REPLAY_STREAM* stream, uint32_t value, float seconds);
void* Replay_WriteEventRecord(REPLAY_STREAM* stream, const REPLAY_CHANNEL* channel, const void* data,
                              uint32_t length);
void* Replay_WriteStateRecord(REPLAY_STREAM* stream, const REPLAY_CHANNEL* channel, const void* data,
                              uint32_t length);
void* Replay_WriteKeyframeRecord(REPLAY_STREAM* stream, const REPLAY_CHANNEL* channel, const void* data,
                                 uint32_t length);
int32_t Replay_WriteUnchangedRecord(REPLAY_STREAM* stream, const REPLAY_CHANNEL* channel);
void Replay_EndFrame(REPLAY_STREAM* stream);
// Discards the open frame and all written after it; its payload address.
void* Replay_AbortFrame(REPLAY_STREAM* stream);

// Queries and playback.
float Replay_GetWindowLength(const REPLAY_STREAM* stream);
float Replay_GetFrameTime(const REPLAY_STREAM* stream, uint32_t value);
float Replay_GetPlayPosition(const REPLAY_STREAM* stream);
int32_t Replay_Seek(REPLAY_STREAM* stream, float seconds);
int32_t Replay_Step(REPLAY_STREAM* stream, float seconds);
void Replay_ApplyPosition(REPLAY_STREAM* stream);
int32_t Replay_GetFrameCount(const REPLAY_STREAM* stream);
REPLAY_FRAME* Replay_GetPlayFrame(const REPLAY_STREAM* stream);
REPLAY_FRAME* Replay_GetWindowFirst(const REPLAY_STREAM* stream);
REPLAY_FRAME* Replay_GetWindowLast(const REPLAY_STREAM* stream);
REPLAY_FRAME* Replay_GetNextFrame(const REPLAY_STREAM* stream, const REPLAY_FRAME* frame);  // null at the end

// Iterators for channels that read the stream themselves: each returns the
// record (its header) and sets its outputs (payloads) or null at the end.
const void* Replay_FirstSetupRecord(const REPLAY_STREAM* stream, const void** out);
const void* Replay_NextSetupRecord(const REPLAY_STREAM* stream, const void* record, const void** out);
const void* Replay_FirstEventRecord(const REPLAY_STREAM* stream, const void** out, int32_t* backward);
const void* Replay_NextEventRecord(const REPLAY_STREAM* stream, const void* record, const void** out,
                                   int32_t* backward);
const void* Replay_FirstStateRecord(const REPLAY_STREAM* stream, const void** out, float* fraction);
const void* Replay_NextStateRecord(const REPLAY_STREAM* stream, const void* record, const void** out,
                                   float* fraction);
// The returned token (the current frame's record that named the channel,
// or a key-channel slot) is what the next call continues after.
const void* Replay_FirstKeyframePair(const REPLAY_STREAM* stream, const void** a, const void** b,
                                     float* fraction);
const void* Replay_NextKeyframePair(const REPLAY_STREAM* stream, const void* after, const void* previous_b,
                                    const void** a, const void** b, float* fraction);

// One channel's keyframe pair around the play position (payloads, their
// byte counts and the fraction between them), without moving the cursor
// or applying anything; 0 when the channel has none there.
int32_t Replay_GetChannelPair(const REPLAY_STREAM* stream, uint16_t id, const void** a, uint32_t* size_a,
                              const void** b, uint32_t* size_b, float* fraction);

// Clips.
int32_t Replay_FindSpanFrames(const REPLAY_STREAM* stream, int32_t start_ticks, int32_t end_ticks,
                              REPLAY_FRAME** first, REPLAY_FRAME** after);
uint32_t Replay_MeasureSpan(const REPLAY_STREAM* stream, int32_t excluded_count, float start, float end,
                            const uint16_t* excluded);
int32_t Replay_ExtractSpan(REPLAY_STREAM* target, const REPLAY_STREAM* source, float start, float end,
                           int32_t excluded_count, const uint16_t* excluded);
int32_t Replay_CopyFrame(const REPLAY_FRAME* frame, int32_t excluded_count, REPLAY_STREAM* target,
                         const REPLAY_STREAM* source, const uint16_t* excluded);

// Saving and loading. The fix checks the whole saved stream against the
// size bytes it was loaded into before it writes anything, and refuses it
// whole; a channel's fix that refuses its payload refuses the stream too.
int32_t Replay_UnfixStream(REPLAY_STREAM* stream);
int32_t Replay_FixStream(REPLAY_STREAM* stream, uint32_t size);
// The fix's checks over a stream in its saved form (1 when it would be
// taken); nothing is written.
int32_t Replay_CheckSavedStream(const REPLAY_STREAM* stream, uint32_t size);
// The same checks over a live stream's size bytes copied elsewhere: its
// references name the block at home and must land inside it (1 when they
// do). Nothing is written.
int32_t Replay_CheckStreamCopy(const REPLAY_STREAM* copy, uint32_t size, const REPLAY_STREAM* home);
