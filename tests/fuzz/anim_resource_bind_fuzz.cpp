// Animation data from a damaged package. Input: one selector byte (0 a
// single-actor clip, 1 a multi-actor clip, 2 an animation graph, 3 a small
// package), then the item's data as the package carries it. A refused item
// must leave the bytes as they were. An accepted clip or multi-clip is
// fixed up, read through every walk and sampler (the sanitizers watch every
// read), and unfixed, which must give the bytes back; an accepted graph has
// every pointer word the graph fix-up converts read through.
//
// A package (selector 3): an item count byte (1 to 8 items), per item 8
// bytes {name hash, offset / 4 (16 bits, 0xffff none), type (single,
// multi-actor, pose table), unused}, a 32-bit seed, then the one block of
// clip data. Every item is bound through its handler in item order, every
// clip that binds (aliases and multi-clip records too) is sampled at seeded
// random times, and every bound item is unbound: the block must be as it
// was, and a second bind must give the first bind's bytes (unless some item
// looked bound from the start).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <initializer_list>

#include "engine/memory/window.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_lookup.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/players/clips/resource_fixups.h"

namespace anim_resource_bind_fuzz {

volatile uint32_t sink;

// Seeded times for the package mode; none in the single-record modes.
struct TIMES {
  uint32_t state = 0;
  int count = 0;
  float Next(float duration) {
    state = state * 1664525u + 1013904223u;
    return (static_cast<float>(state >> 8) / 16777216.0f) * 1.5f * duration - 0.25f * duration;
  }
};

void ReadClip(const ANIM_CLIP* clip, TIMES* random = nullptr) {
  float times[14] = {-0.5f, 0.0f, 0.01f, clip->duration * 0.5f, clip->duration, clip->duration + 3.0f};
  int n = 6;
  for (int i = 0; random && i < random->count && n < 14; ++i) times[n++] = random->Next(clip->duration);
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  map.rows[5].kind = 1;
  map.rows[9].slot = 60;
  for (int i = 0; i < n; ++i) {
    const float t = times[i];
    ANIM_JOINT pose[ANIM_POSE_JOINTS];
    Anim_SamplePose(clip, nullptr, t, 0xFFFFFFFFu, 0xFFFFFFFFu, pose);
    Anim_SamplePose(clip, &map, t, 0x0F0F0F0Fu, 0xF0F0F0F0u, pose);
    ANIM_ROOT_DELTA d;
    Anim_SampleRootDelta(clip, 0.0f, t, &d);
    for (int32_t c = -1; c <= Anim_GetNamedChannelCount(clip) && c < 8; ++c) {
      ANIM_NAMED_KEY k;
      Anim_SampleChannelTransform(clip, c, t, &k);
    }
    sink = static_cast<uint32_t>(d.heading) + (Anim_FindEventAfterTime(clip, t) != nullptr) +
           (Anim_FindIdBeforeTime(clip, 23, t) != nullptr) + (Anim_FindIdAfterTime(clip, 24, t) != nullptr);
  }
  for (uint32_t key = 0; key < Anim_ClipKeyCount(clip) && key < 4; ++key) {
    ANIM_JOINT pose[ANIM_POSE_JOINTS];
    Anim_SampleKeyPose(clip, key, 0xFFFFFFFFu, 0xFFFFFFFFu, &map, pose);
  }
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e)) {
    if (e->payload) sink = *e->payload;
    if (const ANIM_EVENT_KIND* kind = Anim_GetEventKind(e->id)) sink = kind->flags;
  }
  sink = (Anim_GetEventTime(clip, 23) > 0.0f) + (Anim_GetLastEvent(clip) != nullptr) +
         static_cast<uint32_t>(Anim_FindNamedChannel(clip, 0x7432485Bu));
}

void ReadGraphWord(const uint8_t* blob, uint32_t at) {
  uint32_t v;
  std::memcpy(&v, blob + at, 4);
  if (v) sink = blob[at + static_cast<int32_t>(v - 1u)];
}

// ---------------------------------------------------------------- package

constexpr uint32_t kMaxItems = 8;

struct PACKAGE {
  KZPACKAGE_HEADER header;
  KZPACKAGE_BLOCK block;
  KZPTR32<RESOURCE_ITEM> table[kMaxItems];
  RESOURCE_ITEM items[kMaxItems];
};

KZRESOURCEHANDLER* HandlerOf(uint32_t type) {
  if (type == ANM_SINGLE_ACTOR_RESOURCE_TYPE) return &Anim_GetSingleActorHandler();
  if (type == ANM_MULTIPLE_ACTOR_RESOURCE_TYPE) return &Anim_GetMultipleActorHandler();
  return &Anim_GetPoseTableHandler();
}

void ReadItem(KZPACKAGE_HEADER* h, RESOURCE_ITEM* item, TIMES* times) {
  void* data = Util_FindResourceChunk(item, h, ANIM_CLIP_DATA_KIND, nullptr);
  if (!data) return;
  if (item->type_hash == ANM_SINGLE_ACTOR_RESOURCE_TYPE) {
    ReadClip(static_cast<ANIM_CLIP*>(data), times);
  } else if (item->type_hash == ANM_MULTIPLE_ACTOR_RESOURCE_TYPE) {
    const ANIM_MULTI_CLIP* multi = static_cast<const ANIM_MULTI_CLIP*>(data);
    for (uint32_t i = 0; i < multi->actor_count; ++i) ReadClip(Anim_MultiClipEntries(multi)[i].clip.get(), times);
  }
}

// Data that already look bound (window offsets where stored pointers
// would be) are taken as bound, and their unbind stores them: such a
// package cannot be given back byte for byte.
int LooksBound(KZPACKAGE_HEADER* h, RESOURCE_ITEM* item) {
  uint32_t size = 0;
  const uint8_t* data = static_cast<const uint8_t*>(Util_FindResourceChunk(item, h, ANIM_CLIP_DATA_KIND, &size));
  if (!data || (reinterpret_cast<uintptr_t>(data) & 3u)) return 0;
  uint32_t word = 0;
  if (item->type_hash == ANM_SINGLE_ACTOR_RESOURCE_TYPE && size >= sizeof(ANIM_CLIP)) {
    word = reinterpret_cast<const ANIM_CLIP*>(data)->events.offset;
  } else if (item->type_hash == ANM_MULTIPLE_ACTOR_RESOURCE_TYPE && size >= sizeof(ANIM_MULTI_CLIP)) {
    const ANIM_MULTI_CLIP* m = reinterpret_cast<const ANIM_MULTI_CLIP*>(data);
    if (m->actor_count == 0) word = m->link.offset;
    else if (size >= sizeof(ANIM_MULTI_CLIP) + 4) word = Anim_MultiClipEntries(m)[0].clip.offset;
  }
  return word != 0 && !(word & 1u);
}

void RunPackage(const uint8_t* input, size_t size) {
  static uint8_t* data = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  static PACKAGE* p = static_cast<PACKAGE*>(Window_AllocPages(sizeof(PACKAGE), 1));
  static uint8_t before[KZWINDOW_GRANULE], bound[KZWINDOW_GRANULE];
  if (!data || !p || size < 1) return;
  const uint32_t count = 1 + input[0] % kMaxItems;
  const size_t head = 1 + 8ull * count + 4;
  if (size < head || size - head > KZWINDOW_GRANULE) return;
  const uint32_t n = static_cast<uint32_t>(size - head);
  std::memset(p, 0, sizeof *p);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = input + 1 + 8 * i;
    RESOURCE_ITEM& item = p->items[i];
    std::memcpy(&item.name_hash, e, 4);
    const uint32_t at = static_cast<uint32_t>(e[4] | (e[5] << 8));
    const uint32_t types[] = {ANM_SINGLE_ACTOR_RESOURCE_TYPE, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE,
                              ANM_POSE_TABLE_RESOURCE_TYPE};
    item.type_hash = types[e[6] % 3];
    item.block_count = 1;
    item.offsets[0] = at == 0xFFFFu ? KZPACKAGE_NO_OFFSET : at * 4;
  }
  // The item table is sorted by name, as the package tool writes it.
  std::stable_sort(p->items, p->items + count,
                   [](const RESOURCE_ITEM& a, const RESOURCE_ITEM& b) { return a.name_hash < b.name_hash; });
  for (uint32_t i = 0; i < count; ++i) p->table[i] = &p->items[i];
  p->block.data_kind = ANIM_CLIP_DATA_KIND;
  p->block.size = n;
  p->block.address = Window_ToOffset(data);
  p->header.block_count = 1;
  p->header.blocks = &p->block;
  p->header.item_count = count;
  p->header.items = p->table;
  TIMES times;
  std::memcpy(&times.state, input + 1 + 8 * count, 4);
  times.count = 8;
  std::memset(data, 0, KZWINDOW_GRANULE);
  std::memcpy(data, input + head, n);
  std::memcpy(before, data, n);

  KZPACKAGE_HEADER* h = &p->header;
  int exact = 1;
  for (uint32_t i = 0; i < count; ++i) exact &= !LooksBound(h, &p->items[i]);
  int ok[kMaxItems];
  for (uint32_t i = 0; i < count; ++i) ok[i] = HandlerOf(p->items[i].type_hash)->Bind(&p->items[i], h);
  std::memcpy(bound, data, n);
  for (uint32_t i = 0; i < count; ++i)
    if (ok[i]) ReadItem(h, &p->items[i], &times);
  for (uint32_t i = 0; i < count; ++i)
    if (ok[i]) HandlerOf(p->items[i].type_hash)->Unbind(&p->items[i], h);
  if (!exact) return;
  if (std::memcmp(before, data, n) != 0) abort();
  for (uint32_t i = 0; i < count; ++i)
    if (HandlerOf(p->items[i].type_hash)->Bind(&p->items[i], h) != ok[i]) abort();
  if (std::memcmp(bound, data, n) != 0) abort();
  for (uint32_t i = 0; i < count; ++i)
    if (ok[i]) HandlerOf(p->items[i].type_hash)->Unbind(&p->items[i], h);
  if (std::memcmp(before, data, n) != 0) abort();
}

}  // namespace anim_resource_bind_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  using namespace anim_resource_bind_fuzz;
  if (size >= 1 && input[0] % 4 == 3) {
    RunPackage(input + 1, size - 1);
    return 0;
  }
  if (size < 1 || size - 1 > KZWINDOW_GRANULE) return 0;
  static uint8_t* data = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  static uint8_t before[KZWINDOW_GRANULE];
  if (!data) return 0;
  const uint8_t kind = input[0] % 4;
  const size_t n = size - 1;
  std::memset(data, 0, KZWINDOW_GRANULE);
  std::memcpy(data, input + 1, n);
  std::memcpy(before, data, n);
  if (kind == 0) {
    if (!Anim_CheckClip(data, n)) {
      if (std::memcmp(before, data, n) != 0) abort();
      return 0;
    }
    ANIM_CLIP* clip = reinterpret_cast<ANIM_CLIP*>(data);
    if (clip->events.offset == 0) return 0;  // an alias: bound only beside its source
    const int stored = (clip->events.offset & 1u) != 0;
    if (stored) Anim_FixUpRecord(clip);
    ReadClip(clip);
    if (stored) Anim_UnfixRecord(clip);
    if (std::memcmp(before, data, n) != 0) abort();
  } else if (kind == 1) {
    if (!Anim_CheckMultiClip(data, n)) {
      if (std::memcmp(before, data, n) != 0) abort();
      return 0;
    }
    ANIM_MULTI_CLIP* multi = reinterpret_cast<ANIM_MULTI_CLIP*>(data);
    ANIM_MULTI_ACTOR_ENTRY* entries = Anim_MultiClipEntries(multi);
    if (multi->actor_count == 0 || !(entries[0].clip.offset & 1u)) return 0;
    ANIM_CLIP* first = reinterpret_cast<ANIM_CLIP*>(
        Util_SelfRelativeTarget(&entries[0].clip.offset, entries[0].clip.offset));
    if (first->events.offset == 0) return 0;  // an alias
    Anim_FixUpMultiRecord(multi);
    for (uint32_t i = 0; i < multi->actor_count; ++i) ReadClip(entries[i].clip.get());
    for (uint32_t i = 0; i < multi->actor_count; ++i) {
      Anim_UnfixRecord(entries[i].clip.get());
      Util_UndoSelfRelative(&entries[i].clip.offset);
    }
    Util_UndoSelfRelative(&multi->link.offset);
    if (std::memcmp(before, data, n) != 0) abort();
  } else {
    if (!Player_CheckAnimGraph(data, n)) {
      if (std::memcmp(before, data, n) != 0) abort();
      return 0;
    }
    for (uint32_t at = 68; at < 136; at += 4) ReadGraphWord(data, at);
    struct LIST {
      uint32_t count_at, pointer_at, entry;
      std::initializer_list<uint32_t> words;
    };
    const LIST lists[] = {{0, 68, 40, {28, 36}}, {4, 72, 24, {16, 20}}, {12, 80, 8, {4}},
                          {16, 84, 12, {0}},     {20, 88, 4, {0}},      {24, 92, 16, {0}}};
    auto walk = [&](uint32_t count, uint32_t pointer_at, uint32_t entry, std::initializer_list<uint32_t> words) {
      uint32_t v;
      std::memcpy(&v, data + pointer_at, 4);
      if (!count) return;
      const uint32_t base = pointer_at + v - 1;
      for (uint32_t e = 0; e < count; ++e)
        for (uint32_t w : words) ReadGraphWord(data, base + e * entry + w);
    };
    for (const LIST& l : lists) {
      uint32_t count;
      std::memcpy(&count, data + l.count_at, 4);
      walk(count, l.pointer_at, l.entry, l.words);
    }
    for (uint32_t i = 0; i < 10; ++i) {
      uint32_t count;
      std::memcpy(&count, data + 28 + 4 * i, 4);
      walk(count, 96 + 4 * i, 20, {4, 8, 12, 16});
    }
    // A graph the check passes is fixed up without touching anything
    // outside its block.
    if (!Player_FixUpAnimGraph(data, n)) abort();
  }
  return 0;
}
