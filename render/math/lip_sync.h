// Lip-sync animators: a queue of timed phoneme sequences and a table of
// mouth poses keyed by phoneme code, stepped on a fixed 60 Hz clock of
// timer ticks. Each step picks the pose under the current time (blended
// toward a second pose when the entry names one), leans into the next
// phoneme over the last 200 ms before it and smooths the channels with a
// velocity-continuous cubic, faster before lip closures.
//
// Two forms: the fixed one with eight pose channels and five free channels
// (targets written by the owner), and the general one with n channels in
// arrays the owner keeps. Records live in ordinary memory.
#pragma once
#include <cstdint>

constexpr uint32_t GFX_LIPSYNC_QUEUE = 8;
constexpr uint32_t GFX_LIPSYNC_POSE_CHANNELS = 8;
constexpr uint32_t GFX_LIPSYNC_FREE_CHANNELS = 5;
constexpr uint16_t GFX_LIPSYNC_SILENCE = '_';
constexpr float GFX_LIPSYNC_BASE_SPEED = 0.35f;

// Key table entry, ascending by code.
struct GFX_LIPSYNC_KEY {
  uint16_t code;
  uint16_t pose;
};

struct GFX_PHONEME {
  uint32_t start;     // ms from the sequence's start
  uint32_t duration;  // ms
  uint32_t code;
  uint32_t blend_to;  // 0: none
};
static_assert(sizeof(GFX_PHONEME) == 16, "phoneme entry of the speech data");

// Read in place: count entries follow the header.
struct GFX_PHONEME_SEQUENCE {
  uint32_t count;
  uint32_t duration;  // total, ms
};
static_assert(sizeof(GFX_PHONEME_SEQUENCE) == 8, "phoneme sequence header");
inline const GFX_PHONEME* Gfx_PhonemeEntries(const GFX_PHONEME_SEQUENCE* s) {
  return reinterpret_cast<const GFX_PHONEME*>(s + 1);
}

struct GFX_LIPSYNC {
  uint32_t key_count;
  const GFX_LIPSYNC_KEY* keys;
  uint32_t unused;
  const float* poses;  // eight floats a pose
  uint32_t queued;
  const GFX_PHONEME_SEQUENCE* queue[GFX_LIPSYNC_QUEUE];  // the first plays
  float base_speed;
  float speed;
  float smoothed[GFX_LIPSYNC_POSE_CHANNELS];  // outputs
  float smoothed_free[GFX_LIPSYNC_FREE_CHANNELS];
  float velocity[GFX_LIPSYNC_POSE_CHANNELS];
  float target[GFX_LIPSYNC_POSE_CHANNELS];
  float free_velocity[GFX_LIPSYNC_FREE_CHANNELS];
  float free_target[GFX_LIPSYNC_FREE_CHANNELS];  // the owner's
  uint64_t clock;   // ticks since the first queued sequence began
  uint32_t cursor;  // current entry of the playing sequence
  uint32_t unused2;
};

struct GFX_LIPSYNC_EXT {
  uint32_t key_count;
  const GFX_LIPSYNC_KEY* keys;
  uint32_t pose_count;     // the owner's; not read
  uint32_t channel_count;  // n floats a pose
  const float* poses;
  uint32_t queued;
  const GFX_PHONEME_SEQUENCE* queue[GFX_LIPSYNC_QUEUE];
  float base_speed;
  float speed;
  float* smoothed;
  float* velocity;
  float* target;
  uint32_t unused;
  uint64_t clock;
  uint32_t cursor;
};

void Gfx_LipSyncInit(GFX_LIPSYNC* record);
void Gfx_LipSyncExtInit(GFX_LIPSYNC_EXT* record, uint32_t channel_bytes, float* smoothed, float* velocity,
                        float* target);
void Gfx_LipSyncExtSetPoses(GFX_LIPSYNC_EXT* record, uint32_t pose_count, const float* poses);
// Empties the queue and zeroes the targets, clock and cursor; smoothed
// values and velocities stay, so the face relaxes.
void Gfx_LipSyncClear(GFX_LIPSYNC* record);
// Appends a sequence of size bytes (the clock restarts when the queue was
// empty): 1, or 0 for a null sequence, one whose entries overrun its size,
// or a full queue.
int Gfx_LipSyncQueue(GFX_LIPSYNC* record, const GFX_PHONEME_SEQUENCE* sequence, uint32_t size);
int Gfx_LipSyncQueue(GFX_LIPSYNC_EXT* record, const GFX_PHONEME_SEQUENCE* sequence, uint32_t size);
// Steps the 60 Hz clock through the elapsed timer ticks.
void Gfx_LipSyncAdvance(GFX_LIPSYNC* record, uint64_t elapsed);
void Gfx_LipSyncExtAdvance(GFX_LIPSYNC_EXT* record, uint64_t elapsed);
const float* Gfx_LipSyncExtGetChannels(const GFX_LIPSYNC_EXT* record);
// The pose of a phoneme code, or null.
const float* Gfx_LipSyncFindPose(const GFX_LIPSYNC* record, uint32_t code);
const float* Gfx_LipSyncFindPose(const GFX_LIPSYNC_EXT* record, uint32_t code);

// One step of the cubic that starts at current with its velocity and
// reaches target with velocity 0 at speed 1, evaluated at speed.
void Gfx_SmoothChannels(const float* target, float* current, float* velocity, uint32_t n, float speed);
// out[i] = a[i] + x (b[i] - a[i]).
void Gfx_LerpChannels(const float* a, const float* b, uint32_t n, float* out, float x);
