// The record every recording object owns to be written into, and played
// back from, the replay stream, and the table through which the lower
// areas (gameplay, audio, camera) reach the recorder without including it.
// A channel writes one kind of data record (events, states, or keyframes
// with unchanged markers between), which fixes which apply form it fills.
// Main thread only.
#pragma once
#include <cstdint>

struct REPLAY_STREAM;

// Playback of the three data kinds. Every payload comes with its length in
// bytes (the record's words less the header), so a loaded payload is
// checked by its reader.
typedef void (*REPLAY_APPLY_EVENT)(REPLAY_STREAM* stream, const void* payload, uint32_t length, int32_t backward);
typedef void (*REPLAY_APPLY_STATE)(REPLAY_STREAM* stream, const void* payload, uint32_t length, float fraction);
typedef void (*REPLAY_APPLY_PAIR)(REPLAY_STREAM* stream, const void* a, uint32_t length_a, const void* b,
                                  uint32_t length_b, float fraction);
// Saving and loading of one payload: 1 when done, 0 refuses (the stream
// being loaded is refused with it).
typedef int32_t (*REPLAY_FIX_PAYLOAD)(void* payload, uint32_t length);

// One entry a data kind, the others null: a record of another kind than
// the channel plays (a damaged or hostile stream) then finds no entry and
// is skipped, where one shared slot would call a function of another type.
struct REPLAY_APPLY {
  REPLAY_APPLY_EVENT event = nullptr;
  REPLAY_APPLY_STATE state = nullptr;
  REPLAY_APPLY_PAIR pair = nullptr;
};

struct REPLAY_CHANNEL {
  uint16_t id;  // two characters, the first in the low byte
  REPLAY_CHANNEL* next = nullptr;
  REPLAY_CHANNEL* previous = nullptr;
  REPLAY_FIX_PAYLOAD unfix = nullptr;
  REPLAY_FIX_PAYLOAD fix = nullptr;
  REPLAY_APPLY apply = {};
};

constexpr uint16_t Replay_ChannelId(char first, char second) {
  return static_cast<uint16_t>(static_cast<uint8_t>(first) | static_cast<uint8_t>(second) << 8);
}

// The recorder's entries for the recording areas; a null entry (before
// the replays start) records nothing.
struct REPLAY_RECORD_SERVICES {
  int32_t (*link)(REPLAY_CHANNEL* channel, int32_t force) = nullptr;
  int32_t (*unlink)(REPLAY_CHANNEL* channel) = nullptr;
  int32_t (*is_capturing)() = nullptr;
  int32_t (*record_setup)(REPLAY_CHANNEL* channel, const void* data, uint32_t length) = nullptr;
  void* (*record_event)(REPLAY_CHANNEL* channel, const void* data, uint32_t length) = nullptr;
  void* (*record_state)(REPLAY_CHANNEL* channel, const void* data, uint32_t length) = nullptr;
  void* (*reserve_state)(REPLAY_CHANNEL* channel, uint32_t length) = nullptr;
  void* (*reserve_keyframe)(REPLAY_CHANNEL* channel, uint32_t length) = nullptr;
  int32_t (*record_unchanged)(REPLAY_CHANNEL* channel) = nullptr;
};
