#include "gameplay/multianim/ball/ball_path.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/core/hand_records.h"
#include "gameplay/multianim/core/multianim_seams.h"

const int32_t BALL_PATH_EVENT_ACTIONS[BALL_PATH_EVENTS] = {
    BALL_PATH_SECOND_HAND, BALL_PATH_FIRST_HAND, BALL_PATH_BOTH_HANDS, BALL_PATH_ANY_HAND, BALL_PATH_RELEASE,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 28..56
    BALL_PATH_FREE, BALL_PATH_BONE,
};

namespace ball_path_local {
constexpr uint32_t kFileHash = "ball_path.cpp"_kzhash;
BALL_PATH statics[BALL_PATH_STATIC] = {};
BALL_PATH* heap_block = nullptr;
int32_t heap_count = 0;

void IdentityKey(BALL_PATH_KEY* k) {
  std::memset(k->position, 0, sizeof k->position);
  k->position[3] = 1.0f;
  k->orientation[0] = 1.0f;
  k->orientation[1] = k->orientation[2] = k->orientation[3] = 0.0f;
}

float ClipTime(const ANIM_CLIP* clip, float t) {
  const float d = clip->duration;
  if (d <= 0.0f) return 0.0f;
  if (clip->word_b & ANIM_CLIP_LOOPS) {
    const float w = std::fmod(t, d);
    return w < 0.0f ? w + d : w;
  }
  return std::clamp(t, 0.0f, d);
}

float BlendAt(const BALL_PATH_BLEND* b, float t) {
  if (!b) return 0.0f;
  if (b->to <= b->from) return b->lower;
  const float u = std::clamp((t - b->from) / (b->to - b->from), 0.0f, 1.0f);
  return b->lower + u * (b->upper - b->lower);
}

int32_t Mirrored(const ANIM_LAYER* playback) {
  return playback && playback->clip && (playback->clip->word_b & ANIM_CLIP_MIRRORED) ? 1 : 0;
}

float BallScaleSquared() {
  const float s = Ball_GetScale();
  return s * s;
}

// Applies one event's action; the current hand after it.
int32_t ApplyEvent(int32_t id, int32_t hand, const ANIM_LAYER* playback, int32_t actor, float time,
                   const BALL_PATH_BLEND* blend, GAME_ACTOR* owner) {
  if (id < BALL_PATH_FIRST_EVENT || id >= BALL_PATH_FIRST_EVENT + BALL_PATH_EVENTS) return hand;
  const BALL_PATH* path = MultiAnim_GetBallPath(actor);
  const int32_t hold = path ? path->hold_mode : 0;
  switch (BALL_PATH_EVENT_ACTIONS[id - BALL_PATH_FIRST_EVENT]) {
    case BALL_PATH_SECOND_HAND:
      hand = Mirrored(playback) ? 1 : 2;
      MultiAnim_AddBallKey(actor, hand, 0, playback, time, blend, owner);
      return hand;
    case BALL_PATH_FIRST_HAND:
      hand = Mirrored(playback) ? 2 : 1;
      MultiAnim_AddBallKey(actor, hand, 0, playback, time, blend, owner);
      return hand;
    case BALL_PATH_BOTH_HANDS:
      if (!hold || hand == 0) hand = 3;
      MultiAnim_AddBallKey(actor, hand, 0, playback, time, blend, owner);
      return hand;
    case BALL_PATH_ANY_HAND:
      if (hand == 0) hand = 1;
      MultiAnim_AddBallKey(actor, hand, 0, playback, time, blend, owner);
      return hand;
    case BALL_PATH_RELEASE:
      if (hand != 0) MultiAnim_AddBallKey(actor, hand, 1, playback, time, blend, owner);
      return 0;
    case BALL_PATH_FREE:
      if (MultiAnim_AddBallKey(actor, 0, 0, playback, time, blend, owner)) {
        BALL_PATH* p = MultiAnim_GetBallPath(actor);
        p->keys[p->count - 1].free_flight = 1;
      }
      return 0;
    case BALL_PATH_BONE: {
      BALL_PATH* p = MultiAnim_GetBallPath(actor);
      if (p && MultiAnim_AddBallKey(actor, 0, 0, playback, time, blend, owner) && playback && playback->clip) {
        BALL_PATH_KEY* k = &p->keys[p->count - 1];
        MultiAnim_AttachBallToBone(playback->clip, ClipTime(playback->clip, time), k->position, k->orientation);
      }
      return 0;
    }
    default:
      return hand;
  }
}

void RemoveKey(BALL_PATH* p, int32_t i) {
  for (int32_t j = i; j + 1 < p->count; ++j) p->keys[j] = p->keys[j + 1];
  --p->count;
}

// Inserts a world key at the front from the ball's position (the last key
// is dropped when the path is full).
void InsertLeadingKey(BALL_PATH* p, const BALL_PATH_CONTEXT* c) {
  const int32_t n = std::min(p->count, BALL_PATH_MAX_KEYS - 1);
  for (int32_t j = n; j > 0; --j) p->keys[j] = p->keys[j - 1];
  p->count = n + 1;
  BALL_PATH_KEY& k = p->keys[0];
  k = BALL_PATH_KEY{};
  IdentityKey(&k);
  k.hand = c->hold_hand >= 1 && c->hold_hand <= 3 ? c->hold_hand : 1;
  k.world = 1;
  k.owner = c->owner;
  std::memcpy(k.position, c->ball_position, sizeof k.position);
  k.position[3] = 1.0f;
}

// Step 4 of a rebuild: bounce rhythms between hand keys (with the hold
// mode), adjacent hand keys merged (without it), keys of differing owners
// resolved.
void PlaceKeys(BALL_PATH* p, int32_t actor) {
  for (int32_t a = 0; a < p->count; ++a) {
    if (p->keys[a].hand == 0) continue;
    int32_t d = a + 1;
    while (d < p->count && p->keys[d].hand == 0) ++d;
    if (d >= p->count) break;
    if (d == a + 1) {
      if (!p->hold_mode) {
        RemoveKey(p, d);
        --a;
      }
      continue;
    }
    if (p->hold_mode) MultiAnim_SpaceBounceKeys(a, a + 1, actor, d);
    a = d - 1;
  }
  for (int32_t i = 0; i + 1 < p->count; ++i)
    if (p->keys[i].owner != p->keys[i + 1].owner) {
      MultiAnim_ResolveBallKey(&p->keys[i]);
      MultiAnim_ResolveBallKey(&p->keys[i + 1]);
    }
}
}  // namespace ball_path_local

namespace BPL = ball_path_local;

BALL_PATH* MultiAnim_GetBallPath(int32_t actor_index) {
  if (actor_index < 0) return nullptr;
  if (actor_index < BALL_PATH_STATIC) return &BPL::statics[actor_index];
  const int32_t i = actor_index - BALL_PATH_STATIC;
  return BPL::heap_block && i < BPL::heap_count ? &BPL::heap_block[i] : nullptr;
}

int32_t MultiAnim_AllocateExtraBallPaths(int32_t count) {
  MultiAnim_FreeExtraBallPaths();
  if (count <= 0) return 1;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  const uint64_t bytes = static_cast<uint64_t>(count) * sizeof(BALL_PATH);
  void* block = heap && bytes <= UINT32_MAX
                    ? heap->Alloc(static_cast<uint32_t>(bytes), alignof(BALL_PATH), 0, BPL::kFileHash, __LINE__)
                    : nullptr;
  if (!block) return 0;
  std::memset(block, 0, static_cast<size_t>(bytes));
  BPL::heap_block = static_cast<BALL_PATH*>(block);
  BPL::heap_count = count;
  return 1;
}

void MultiAnim_FreeExtraBallPaths() {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (BPL::heap_block && heap) heap->Free(BPL::heap_block, BPL::kFileHash, __LINE__);
  BPL::heap_block = nullptr;
  BPL::heap_count = 0;
}

void MultiAnim_ResetBallPaths() {
  std::memset(BPL::statics, 0, sizeof BPL::statics);
  if (BPL::heap_block) std::memset(BPL::heap_block, 0, static_cast<size_t>(BPL::heap_count) * sizeof(BALL_PATH));
}

int32_t MultiAnim_AddBallKey(int32_t actor_index, int32_t hand, int32_t release, const ANIM_LAYER* playback, float time,
                             const BALL_PATH_BLEND* blend, GAME_ACTOR* owner) {
  BALL_PATH* p = MultiAnim_GetBallPath(actor_index);
  if (!p || p->count >= BALL_PATH_MAX_KEYS) return 0;
  BALL_PATH_KEY& k = p->keys[p->count++];
  k = BALL_PATH_KEY{};
  BPL::IdentityKey(&k);
  k.time = time;
  k.hand = release ? 0 : hand;
  k.owner = owner;
  if (playback && playback->clip)
    MultiAnim_GetHandTransformBlend(playback->clip, hand, BPL::ClipTime(playback->clip, time),
                                    BPL::BlendAt(blend, time), k.position, k.orientation);
  else
    MultiAnim_GetHandTransform(owner, hand, k.position, k.orientation);
  p->dirty = 1;
  return 1;
}

int32_t MultiAnim_AddBallKeysFromEvents(int32_t hand, const ANIM_LAYER* playback, int32_t actor_index, float from,
                                        float to, const BALL_PATH_BLEND* blend, GAME_ACTOR* owner) {
  const ANIM_CLIP* clip = playback ? playback->clip : nullptr;
  if (!clip) return hand;
  if (from <= to) {
    const float lo = from <= 0.0f ? -FLT_MAX : from;
    for (const ANIM_EVENT* e = Anim_GetEventList(clip); e && e->id != ANIM_EVENT_END_ID; e = Anim_NextEvent(e))
      if (e->time > lo && e->time <= to)
        hand = BPL::ApplyEvent(e->id, hand, playback, actor_index, e->time, blend, owner);
    return hand;
  }
  for (const ANIM_EVENT* e = Anim_GetLastEvent(clip); e; e = Anim_PrevEvent(clip, e))
    if (e->time >= to && e->time < from)
      hand = BPL::ApplyEvent(e->id, hand, playback, actor_index, e->time, blend, owner);
  return hand;
}

void MultiAnim_SpaceBounceKeys(int32_t a, int32_t b, int32_t actor_index, int32_t d) {
  BALL_PATH* p = MultiAnim_GetBallPath(actor_index);
  if (!p || a < 0 || b <= a || d <= b || d >= p->count) return;
  BALL_PATH_KEY* keys = p->keys;
  const float t = keys[b].time - keys[a].time;
  const float h = keys[a].position[1] + BALL_PATH_BOUNCE_RISE;
  const float g = BALL_PATH_GRAVITY * t;
  const float u = (-2.0f * h - t * g) / g;
  if (std::isnan(t) || std::isnan(u) || t < 0.0f || t > keys[d].time - keys[a].time) {
    p->dirty = 0;
    return;
  }
  const ANIM_CLIP* clip = p->playback ? p->playback->clip : nullptr;
  const float r = p->playback && p->playback->rate > 0.0f ? p->playback->rate : 1.0f;
  MultiAnim_InterpolateBallKey(clip, &keys[b], &keys[a], &keys[d]);
  float total = t, step = u;
  for (int32_t k = 1; b + k < d; ++k) {
    step *= BALL_PATH_BOUNCE_DECAY;
    total += step;
    keys[b + k].time = keys[a].time + total / r;
    MultiAnim_InterpolateBallKey(clip, &keys[b + k], &keys[a], &keys[d]);
  }
}

void MultiAnim_InterpolateBallKey(const ANIM_CLIP* clip, BALL_PATH_KEY* key, BALL_PATH_KEY* before,
                                  BALL_PATH_KEY* after) {
  if (!key || !before || !after) return;
  const float span = after->time - before->time;
  const float u = span != 0.0f ? (key->time - before->time) / span : 0.0f;
  const float floor_y = BALL_PATH_FLOOR_HEIGHT * BPL::BallScaleSquared();
  if (before->owner == after->owner && !before->world && !after->world) {
    for (int32_t i = 0; i < 3; ++i) key->position[i] = before->position[i] + u * (after->position[i] - before->position[i]);
    const float scale = key->owner ? key->owner->scale : 1.0f;
    key->position[1] = floor_y - scale * (clip ? Anim_SampleRootHeight(clip, key->time) : 0.0f);
    key->position[3] = 1.0f;
    key->world = 0;
    return;
  }
  MultiAnim_ResolveBallKey(before);
  MultiAnim_ResolveBallKey(after);
  for (int32_t i = 0; i < 3; ++i) key->position[i] = before->position[i] + u * (after->position[i] - before->position[i]);
  key->position[1] = floor_y;
  key->position[3] = 1.0f;
  key->world = 1;
}

void MultiAnim_ResolveBallKey(BALL_PATH_KEY* key) {
  if (!key || key->world) return;
  const GAME_ACTOR* owner = key->owner;
  key->world = 1;
  if (!owner || !owner->physics) return;
  float root[4] = {owner->physics->position[0], owner->physics->position[1], owner->physics->position[2], 1.0f};
  int32_t heading = Anim_GetActorFacing(owner);
  const ANIM_LAYER* layer = owner->anim_player ? owner->anim_player->layer_a : nullptr;
  if (layer && layer->clip) {
    float at[4];
    heading = Anim_ApplyRootMotion(layer->clip, root, layer->time, key->time, heading, owner->scale, at, nullptr, 1);
    root[0] = at[0];
    root[2] = at[2];
  }
  const float a = static_cast<float>(static_cast<int16_t>(heading)) * 9.58738e-05f;
  const float s = std::sin(a), c = std::cos(a);
  const float x = key->position[0], z = key->position[2];
  key->position[0] = root[0] + x * c + z * s;
  key->position[2] = root[2] + z * c - x * s;
  key->position[1] += root[1];
  key->position[3] = 1.0f;
}

void MultiAnim_SetBallPathOwner(BALL_PATH* path, GAME_ACTOR* owner) {
  if (!path) return;
  for (int32_t i = 0; i < path->count; ++i) path->keys[i].owner = owner;
}

int32_t MultiAnim_UpdateBallPath(const BALL_PATH_CONTEXT* context, int32_t actor_index, const ANIM_LAYER* playback,
                                 float time, int32_t hold_mode) {
  BALL_PATH* p = MultiAnim_GetBallPath(actor_index);
  if (!p || !context) return 0;
  GAME_ACTOR* owner = context->owner;
  if (p->playback == playback && p->hold_mode == hold_mode) {
    if (p->count > 0 && p->keys[0].owner != owner) {
      bool owned = false;
      for (int32_t i = 0; p->linked && i < p->count; ++i) owned = owned || p->keys[i].owner == owner;
      if (!owned) MultiAnim_SetBallPathOwner(p, owner);
    }
    return 0;
  }
  p->playback = playback;
  p->hold_mode = hold_mode;
  p->count = 0;
  p->dirty = 0;
  p->word = 0;
  p->heading_words[0] = context->heading_words[0];
  p->heading_words[1] = hold_mode ? context->heading_words[1] : 0;
  p->heading_words[2] = hold_mode ? context->heading_words[2] : 0;
  const ANIM_CLIP* clip = playback ? playback->clip : nullptr;
  const float end = clip ? clip->duration : 0.0f;
  if (hold_mode) {
    int32_t hand = context->hold_hand >= 1 && context->hold_hand <= 3 ? context->hold_hand : 0;
    const float release = context->pass_release_time;
    if (release >= time) hand = MultiAnim_AddBallKeysFromEvents(hand, playback, actor_index, time, release, nullptr, owner);
    hand = MultiAnim_AddBallKeysFromEvents(hand, playback, actor_index, release >= time ? release : time, end, nullptr,
                                           owner);
    const bool placed = p->count > 0 && p->keys[0].time > time && p->keys[0].time - time < BALL_PATH_SNAP_WINDOW;
    if (placed)
      p->keys[0].time = 0.0f;
    else
      BPL::InsertLeadingKey(p, context);
  } else {
    MultiAnim_AddBallKeysFromEvents(0, playback, actor_index, 0.0f, end, nullptr, owner);
    const GAME_ACTOR* linked = p->linked;
    const ANIM_LAYER* other = linked && linked->anim_player ? linked->anim_player->layer_a : nullptr;
    if (other && other->clip)
      MultiAnim_AddBallKeysFromEvents(0, other, actor_index, 0.0f, other->clip->duration, nullptr, p->linked);
  }
  BPL::PlaceKeys(p, actor_index);
  if (hold_mode && p->count > 0 && p->count < BALL_PATH_MAX_KEYS && end > p->keys[p->count - 1].time) {
    const BALL_PATH_KEY last = p->keys[p->count - 1];
    if (last.hand != 0) MultiAnim_AddBallKey(actor_index, last.hand, 0, playback, end, nullptr, owner);
  }
  return 1;
}
