/*
 * Turns phoneme tracks into mouth channel values. Init hands the lip-sync player the head's own
 * arrays and the shared key and pose tables, queueing looks up a loaded track and appends its
 * sequence, and each update advances the player by the elapsed timer ticks. Callers read the
 * result from the smoothed array. Init must come first, and the head must stay at its address
 * afterwards because the player points into it.
 */
#include "presentation/arena/models/talking_head.h"

#include <cstring>

#include "engine/memory/window.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/time/timer.h"

namespace talking_head_local {

// Seven mouth shapes: closed, open, wide, round, narrow, teeth, tongue.
// Each pose opens its own seven channels.
constexpr float kOpening[ARENA_TALKING_HEAD_POSES] = {0.0f, 1.0f, 0.7f, 0.6f, 0.3f, 0.4f, 0.5f};

// The struct wrapper lets a constexpr function return the whole array by value, which a plain
// array can't do.
struct POSES {
  float v[ARENA_TALKING_HEAD_POSES * ARENA_TALKING_HEAD_CHANNELS];
};
// Channel c belongs to pose c / 7, and its weight falls by a tenth for each step within the group.
// Pose 2 fills channels 14 to 20 with 0.7, 0.63 and so on down to 0.28; pose 0 has opening 0 and
// stays all zero.
constexpr POSES MakePoses() {
  POSES p{};
  for (uint32_t pose = 0; pose < ARENA_TALKING_HEAD_POSES; ++pose)
    for (uint32_t c = 0; c < ARENA_TALKING_HEAD_CHANNELS; ++c)
      p.v[pose * ARENA_TALKING_HEAD_CHANNELS + c] = c / 7 == pose ? kOpening[pose] * (1.0f - 0.1f * (c % 7)) : 0.0f;
  return p;
}
constexpr POSES kPoses = MakePoses();

}  // namespace talking_head_local

namespace THL = talking_head_local;

// Ascending by code: silence, then the letters' shapes.
const GFX_LIPSYNC_KEY ARENA_TALKING_HEAD_KEY_TABLE[ARENA_TALKING_HEAD_KEYS] = {
    {'-', 0}, {'A', 1}, {'B', 0}, {'C', 5}, {'D', 5}, {'E', 2}, {'F', 5}, {'G', 6}, {'H', 1}, {'I', 2},
    {'J', 5}, {'K', 6}, {'L', 6}, {'M', 0}, {'N', 6}, {'O', 3}, {'P', 0}, {'Q', 3}, {'R', 4}, {'S', 5},
    {'T', 5}, {'U', 3}, {'V', 5}, {'W', 3}, {'X', 5}, {'Y', 2}, {'Z', 5}, {'_', 0}, {'a', 1}, {'e', 2},
    {'i', 2}, {'o', 3}, {'r', 4}, {'u', 3}, {'w', 3},
};

const float* Arena_GetTalkingHeadPoses() { return THL::kPoses.v; }

void Arena_InitTalkingHead(ARENA_TALKING_HEAD* head) {
  if (!head) return;
  Gfx_LipSyncExtInit(&head->player, ARENA_TALKING_HEAD_CHANNELS * 4, head->smoothed, head->velocity, head->target);
  head->player.key_count = ARENA_TALKING_HEAD_KEYS;
  head->player.keys = ARENA_TALKING_HEAD_KEY_TABLE;
  Gfx_LipSyncExtSetPoses(&head->player, ARENA_TALKING_HEAD_POSES, THL::kPoses.v);
  // Without this the first update would measure its elapsed time from an unset value.
  head->last_update = Util_ReadTimer();
}

void Arena_UpdateTalkingHead(ARENA_TALKING_HEAD* head) {
  if (!head) return;
  const uint64_t now = Util_ReadTimer();
  Gfx_LipSyncExtAdvance(&head->player, now - head->last_update);
  head->last_update = now;
}

void Arena_ResetTalkingHead(ARENA_TALKING_HEAD* head) {
  if (!head) return;
  GFX_LIPSYNC_EXT& p = head->player;
  p.queued = 0;
  // The entries are dropped, not freed. The smoothed values and velocities are left alone, so the
  // mouth doesn't jump, and last_update stays, so the next update still counts from the previous
  // one.
  for (auto& q : p.queue) q = nullptr;
  p.clock = 0;
  p.cursor = 0;
  if (p.target)
    for (uint32_t i = 0; i < p.channel_count; ++i) p.target[i] = 0.0f;
}

// A non-null result means the resource was found, not that anything was queued: a null head, an
// unbound item or a rejected sequence still returns the bytes.
const void* Arena_QueueTalkingHeadTrack(ARENA_TALKING_HEAD* head, uint32_t track_name) {
  KZRESOURCECONTEXT* context = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(0, track_name, ARENA_SPEECH_TRACK_TYPE, &context);
  uint32_t size = 0;
  const uint8_t* bytes = item && context && context->header
                             ? static_cast<const uint8_t*>(
                                   Util_FindResourceChunk(item, context->header, KZRESOURCE_DATA_KIND, &size))
                             : nullptr;
  if (!bytes) return nullptr;
  // Raw data: word 0 the track's bytes, the reference at 4 its sequence
  // (bound only by the raw-data handler).
  if (!head || size < 8 || !Util_IsResourceItemBound(context, item)) return bytes;
  uint32_t track_bytes = 0;
  KZPTR32<const GFX_PHONEME_SEQUENCE> track;
  std::memcpy(&track_bytes, bytes, 4);
  std::memcpy(&track.offset, bytes + 4, 4);
  const GFX_PHONEME_SEQUENCE* sequence = track.offset ? track.get() : nullptr;
  // Compared as byte addresses: in an item of 100 bytes, a sequence at offset 8 may claim at most
  // 92. The check against the item's end comes before the subtraction, since a negative difference
  // would turn into a huge unsigned number and pass.
  const auto* at = reinterpret_cast<const uint8_t*>(sequence);
  // The sequence must lie whole inside the item and be aligned for its
  // words before anything of it is read.
  if (!sequence || track_bytes < sizeof(GFX_PHONEME_SEQUENCE) || at < bytes || at > bytes + size ||
      static_cast<uint64_t>(bytes + size - at) < track_bytes ||
      reinterpret_cast<uintptr_t>(at) % alignof(GFX_PHONEME_SEQUENCE) != 0 || sequence->count == 0)
    return bytes;
  Gfx_LipSyncQueue(&head->player, sequence, track_bytes);
  return bytes;
}

const float* Arena_GetTalkingHeadChannels(const ARENA_TALKING_HEAD* head) { return head ? head->smoothed : nullptr; }
