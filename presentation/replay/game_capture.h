// The hold reasons of replay capture. No capture stream is recorded yet,
// so releasing the last hold reason has no capture to resume; the hold
// reasons are kept.
// The capture stream is not recorded yet either: no stream is open, so no
// entry is found, and marker and kept entries go nowhere.
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t REPLAY_CAPTURE_HOLD_REASONS = 32;

// Hold reasons 0..31; other reasons are ignored.
void Replay_HoldCapture(int32_t reason);
void Replay_ReleaseCapture(int32_t reason);
uint32_t Replay_GetCaptureHolds();

// A capture channel: every capture frame gives each linked channel an
// entry of its size. The list is kept; no stream records it yet.
struct REPLAY_CAPTURE_CHANNEL {
  int32_t entry_size;
  int32_t linked;
  REPLAY_CAPTURE_CHANNEL* next;
};
// Links a channel at the list's head (once); unlinking one not linked
// does nothing.
void Replay_LinkChannel(REPLAY_CAPTURE_CHANNEL* channel);
void Replay_UnlinkChannel(REPLAY_CAPTURE_CHANNEL* channel);
int32_t Replay_IsChannelLinked(const REPLAY_CAPTURE_CHANNEL* channel);
REPLAY_CAPTURE_CHANNEL* Replay_FirstChannel();

// The payload of a linked channel in the frame being recorded: a keyframe
// (interpolated between frames at playback) or a state (taken as it
// stands). No stream records frames yet, so both answer null unless a
// reserve buffer was set: then each reserve takes the buffer's next bytes
// (4-byte aligned) while they fit. Null for an unlinked channel or a size
// of 0 or less.
uint8_t* Replay_ReserveKeyframe(REPLAY_CAPTURE_CHANNEL* channel, int32_t size);
uint8_t* Replay_ReserveState(REPLAY_CAPTURE_CHANNEL* channel, int32_t size);
// The buffer the reserves take from (null: none); setting it starts it over.
void Replay_SetReserveBuffer(uint8_t* buffer, int32_t size);
int32_t Replay_GetReservedBytes();

// The entry of that name (a channel tag) in the current capture frame;
// null while no capture stream is open.
uint8_t* Replay_FindCaptureEntry(uint32_t name, int32_t size);
// An entry without payload, and an entry that keeps its previous frame.
void Replay_WriteMarkerEntry(uint32_t name);
void Replay_KeepEntry(uint32_t name);

struct GAME_ACTOR;
// Ends an open capture record of the kind and channel for the actor (its
// end stamped and the clip handed on once it ran long enough, else
// dropped). No capture record is opened yet, so there is none to end.
void Replay_FindCaptureRecord(int32_t kind, int32_t channel, GAME_ACTOR* actor, int32_t flags);
