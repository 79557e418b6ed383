#include "gameplay/players/clips/resource_fixups.h"

#include <algorithm>
#include <array>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/anim_ref_types.h"
#include "gameplay/actors/collision/collision_shape.h"

void Player_FixUpCollisionShapes(COLLISION_SHAPE_SET* set) {
  Util_FixUpSelfRelative(&set->shapes.offset);
  COLLISION_SHAPE* shapes = set->shapes.get();
  for (uint32_t i = 0; shapes && i < set->count; ++i) {
    COLLISION_SHAPE& s = shapes[i];
    Util_FixUpSelfRelative(&s.faces.offset);
    Util_FixUpSelfRelative(&s.edges.offset);
    Util_FixUpSelfRelative(&s.vertices.offset);
    Util_FixUpSelfRelative(&s.flat_vertices.offset);
  }
}

void Player_UndoCollisionShapeFixUp(COLLISION_SHAPE_SET* set) {
  COLLISION_SHAPE* shapes = set->shapes.get();
  for (uint32_t i = 0; shapes && i < set->count; ++i) {
    COLLISION_SHAPE& s = shapes[i];
    Util_UndoSelfRelative(&s.faces.offset);
    Util_UndoSelfRelative(&s.edges.offset);
    Util_UndoSelfRelative(&s.vertices.offset);
    Util_UndoSelfRelative(&s.flat_vertices.offset);
  }
  Util_UndoSelfRelative(&set->shapes.offset);
}

namespace resource_fixups_local {

// One array of the graph: where its count and pointer sit in the header,
// its entry size and the entry words that are pointers.
struct GRAPH_LIST {
  uint32_t count_at;
  uint32_t pointer_at;
  uint32_t stride;
  uint32_t pointer_words;
  uint32_t words[4];
};
constexpr int32_t kListCount = 6 + ANIM_GRAPH_TRANSITION_LISTS;
constexpr int32_t kNodeList = 0;
constexpr int32_t kFirstTransitionList = 6;

constexpr std::array<GRAPH_LIST, kListCount> MakeLists() {
  std::array<GRAPH_LIST, kListCount> t{};
  t[0] = {offsetof(ANIM_GRAPH, node_count), offsetof(ANIM_GRAPH, nodes), sizeof(ANIM_GRAPH_NODE), 2,
          {offsetof(ANIM_GRAPH_NODE, link_28), offsetof(ANIM_GRAPH_NODE, link_36), 0, 0}};
  t[1] = {offsetof(ANIM_GRAPH, list_b_count), offsetof(ANIM_GRAPH, list_b), 24, 2, {16, 20, 0, 0}};
  t[2] = {offsetof(ANIM_GRAPH, list_c_count), offsetof(ANIM_GRAPH, list_c), 8, 1, {4, 0, 0, 0}};
  t[3] = {offsetof(ANIM_GRAPH, list_d_count), offsetof(ANIM_GRAPH, list_d), 12, 1, {0, 0, 0, 0}};
  t[4] = {offsetof(ANIM_GRAPH, list_e_count), offsetof(ANIM_GRAPH, list_e), 4, 1, {0, 0, 0, 0}};
  t[5] = {offsetof(ANIM_GRAPH, list_f_count), offsetof(ANIM_GRAPH, list_f), 16, 1, {0, 0, 0, 0}};
  for (uint32_t i = 0; i < ANIM_GRAPH_TRANSITION_LISTS; ++i)
    t[kFirstTransitionList + i] = {static_cast<uint32_t>(offsetof(ANIM_GRAPH, transition_counts) + 4 * i),
                                   static_cast<uint32_t>(offsetof(ANIM_GRAPH, transitions) + 4 * i),
                                   20,
                                   4,
                                   {4, 8, 12, 16}};
  return t;
}
constexpr std::array<GRAPH_LIST, kListCount> kLists = MakeLists();

struct SPAN {
  uint64_t start, end;
};

uint32_t* Word(void* base, uint32_t at) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(base) + at); }
const uint32_t* Word(const void* base, uint32_t at) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(base) + at);
}

// A pointer word whose target is not an array of its own: it must land on
// a byte of the block.
int CheckLink(const uint32_t* field, const uint8_t* blob, uint64_t size) {
  return Util_CheckSelfRelative(field, blob, size, 1, 1);
}

void FixUpEntries(uint8_t* entries, const GRAPH_LIST& list, uint32_t count) {
  for (uint32_t i = 0; entries && i < count; ++i)
    for (uint32_t w = 0; w < list.pointer_words; ++w) Util_FixUpSelfRelative(Word(entries + i * list.stride, list.words[w]));
}

void* FindAnimation(uint32_t name_hash, uint32_t type) {
  void* data = Util_FindResource(ANIM_DATA_KIND, ANIM_PACKAGE_GROUP_HASH, name_hash, type, 0, nullptr, 0);
  return data ? data : Util_FindResource(ANIM_DATA_KIND, 0, name_hash, type, 0, nullptr, 0);
}

// The first actor entry's clip word of a bound multi-actor clip: {first
// word, link, actor count, then 16-byte entries whose first word is the
// actor's clip}. A clip still in its stored form (low bit set) or a clip
// without actors gives none.
uint32_t FirstActorClip(const void* multi) {
  const uint32_t* words = static_cast<const uint32_t*>(multi);
  if (words[2] == 0 || (words[3] & 1u)) return 0;
  return words[3];
}

void ResolveNode(ANIM_GRAPH_NODE* node) {
  const uint32_t h = node->name_hash;
  if (h == 0 || h == ANIM_NO_ANIMATION_HASH) {
    node->resource = nullptr;
    node->clip = nullptr;
    return;
  }
  if (node->flags & ANIM_GRAPH_NODE_MULTI) {
    void* multi = FindAnimation(h, ANIM_MULTI_CLIP_TYPE);
    node->resource = static_cast<ANIM_MULTI_CLIP*>(multi);
    node->clip = KZPTR32<ANIM_CLIP>::FromOffset(multi ? FirstActorClip(multi) : 0);
    return;
  }
  node->clip = static_cast<ANIM_CLIP*>(FindAnimation(h, ANIM_SINGLE_CLIP_TYPE));
}

}  // namespace resource_fixups_local

int Player_CheckAnimGraph(const void* data, uint64_t size) {
  using namespace resource_fixups_local;
  const uint8_t* blob = static_cast<const uint8_t*>(data);
  if (!blob || size < sizeof(ANIM_GRAPH) || (reinterpret_cast<uintptr_t>(blob) & 3u) || !Window_Contains(blob, size))
    return 0;
  std::array<SPAN, 1 + kListCount> spans{};
  int32_t used = 0;
  spans[used++] = {0, sizeof(ANIM_GRAPH)};
  for (const GRAPH_LIST& list : kLists) {
    const uint32_t count = *Word(data, list.count_at);
    const uint32_t* field = Word(data, list.pointer_at);
    const uint64_t need = static_cast<uint64_t>(count) * list.stride;
    if (need > size) return 0;
    if (*field == 0) {
      if (count) return 0;
      continue;
    }
    if (!Util_CheckSelfRelative(field, blob, size, need, 4)) return 0;
    if (!count) continue;
    const uint8_t* entries = Util_SelfRelativeTarget(field, *field);
    spans[used++] = {static_cast<uint64_t>(entries - blob), static_cast<uint64_t>(entries - blob) + need};
    for (uint32_t i = 0; i < count; ++i)
      for (uint32_t w = 0; w < list.pointer_words; ++w)
        if (!CheckLink(Word(entries + i * list.stride, list.words[w]), blob, size)) return 0;
  }
  if (!CheckLink(&static_cast<const ANIM_GRAPH*>(data)->link_76, blob, size)) return 0;
  std::sort(spans.begin(), spans.begin() + used, [](const SPAN& a, const SPAN& b) { return a.start < b.start; });
  for (int32_t i = 1; i < used; ++i)
    if (spans[i].start < spans[i - 1].end) return 0;
  return 1;
}

int Player_FixUpAnimGraph(void* data, uint64_t size) {
  using namespace resource_fixups_local;
  if (!Player_CheckAnimGraph(data, size)) return 0;
  ANIM_GRAPH* g = static_cast<ANIM_GRAPH*>(data);
  // The nodes and lists B to F and the link; each transition list is
  // turned with its entries below.
  for (int32_t l = 0; l < kFirstTransitionList; ++l) {
    Util_FixUpSelfRelative(Word(data, kLists[l].pointer_at));
    if (l == 1) Util_FixUpSelfRelative(&g->link_76);
  }
  ANIM_GRAPH_NODE* nodes = g->nodes.get();
  for (uint32_t i = 0; nodes && i < g->node_count; ++i) {
    ResolveNode(&nodes[i]);
    Util_FixUpSelfRelative(&nodes[i].link_28);
    Util_FixUpSelfRelative(&nodes[i].link_36);
  }
  for (int32_t l = kNodeList + 1; l < kFirstTransitionList; ++l)
    FixUpEntries(static_cast<uint8_t*>(Window_FromOffset(*Word(data, kLists[l].pointer_at))), kLists[l],
                 *Word(data, kLists[l].count_at));
  for (int32_t l = kFirstTransitionList; l < kListCount; ++l) {
    uint32_t* field = Word(data, kLists[l].pointer_at);
    Util_FixUpSelfRelative(field);
    FixUpEntries(static_cast<uint8_t*>(Window_FromOffset(*field)), kLists[l], *Word(data, kLists[l].count_at));
  }
  return 1;
}
