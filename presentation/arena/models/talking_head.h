// Talking heads: a lip-sync player over the face's mouth channels that
// plays queued speech-animation tracks (raw-data resources holding a
// phoneme sequence) on the head of a person who speaks on camera: the
// trophy presenter, the draft commissioner, press-conference speakers.
// Main thread only.
#pragma once
#include <cstdint>

#include "render/math/lip_sync.h"

constexpr uint32_t ARENA_SPEECH_TRACK_TYPE = 0xb2b7d680u;
constexpr uint32_t ARENA_TALKING_HEAD_KEYS = 35;
constexpr uint32_t ARENA_TALKING_HEAD_CHANNELS = 49;
constexpr uint32_t ARENA_TALKING_HEAD_POSES = 7;

// The phoneme keys and the mouth poses (49 channels each) every head shares.
extern const GFX_LIPSYNC_KEY ARENA_TALKING_HEAD_KEY_TABLE[ARENA_TALKING_HEAD_KEYS];
const float* Arena_GetTalkingHeadPoses();  // ARENA_TALKING_HEAD_POSES x 49 floats

struct ARENA_TALKING_HEAD {
  GFX_LIPSYNC_EXT player;
  float smoothed[ARENA_TALKING_HEAD_CHANNELS];
  float velocity[ARENA_TALKING_HEAD_CHANNELS];
  float target[ARENA_TALKING_HEAD_CHANNELS];
  uint64_t last_update;  // timer ticks
};

void Arena_InitTalkingHead(ARENA_TALKING_HEAD* head);
// The player moves on by the timer ticks since the last update.
void Arena_UpdateTalkingHead(ARENA_TALKING_HEAD* head);
// The queue and play position cleared (the face relaxes from where it is).
void Arena_ResetTalkingHead(ARENA_TALKING_HEAD* head);
// The track's raw-data resource, its phoneme sequence appended when the
// resource holds one (the play position restarts on an empty queue); null
// when no such resource is loaded. A resource without a sequence is not queued.
const void* Arena_QueueTalkingHeadTrack(ARENA_TALKING_HEAD* head, uint32_t track_name);
// The head's mouth channels (49 floats).
const float* Arena_GetTalkingHeadChannels(const ARENA_TALKING_HEAD* head);
