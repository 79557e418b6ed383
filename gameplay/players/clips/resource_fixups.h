// Load-time fix-ups of resource data that gameplay owns: collision shape
// sets and animation graphs. Pointers are self-relative as stored (value v
// at field address a means a + v - 1, 0 none) and window offsets (KZPTR32)
// once fixed up.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"

struct COLLISION_SHAPE_SET;
struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;

// The caller has checked the set first (Actor_CheckShapeSet); these only
// rewrite fields. The set's shape pointer, then in every shape the face,
// edge, vertex and flat-vertex pointers; a 0 stays null.
void Player_FixUpCollisionShapes(COLLISION_SHAPE_SET* set);
// The same fields back into their stored form, shapes first.
void Player_UndoCollisionShapeFixUp(COLLISION_SHAPE_SET* set);

// ------------------------------------------------- animation graphs

constexpr uint32_t ANIM_GRAPH_RESOURCE_TYPE = 0x0D53D4B3u;
constexpr uint32_t ANIM_SINGLE_CLIP_TYPE = 0x60900D71u;
constexpr uint32_t ANIM_MULTI_CLIP_TYPE = 0x39F61D57u;
constexpr int32_t ANIM_GRAPH_TRANSITION_LISTS = 10;
constexpr uint32_t ANIM_GRAPH_NODE_MULTI = 1u << 0;  // the node names a multi-actor clip

// A node: its animation looked up by name at bind, two links and words
// that belong to the graph's users.
struct ANIM_GRAPH_NODE {
  KZPTR32<ANIM_MULTI_CLIP> resource;  // multi-actor nodes only
  KZPTR32<ANIM_CLIP> clip;
  uint32_t name_hash;
  uint32_t words_12[2];
  uint32_t flags;  // ANIM_GRAPH_NODE_MULTI
  uint32_t word_24;
  uint32_t link_28;
  uint32_t word_32;
  uint32_t link_36;
};
static_assert(sizeof(ANIM_GRAPH_NODE) == 40, "node record");
static_assert(offsetof(ANIM_GRAPH_NODE, flags) == 20 && offsetof(ANIM_GRAPH_NODE, link_28) == 28 &&
                  offsetof(ANIM_GRAPH_NODE, link_36) == 36,
              "node words");

// The header. Lists B to F and the transition lists hold entries whose
// pointer words are fixed up in place; their other words are the users'.
struct ANIM_GRAPH {
  uint32_t node_count;
  uint32_t list_b_count;  // 24-byte entries, pointers at 16 and 20
  uint32_t word_8;
  uint32_t list_c_count;  // 8-byte entries, pointer at 4
  uint32_t list_d_count;  // 12-byte entries, pointer at 0
  uint32_t list_e_count;  // 4-byte entries, each a pointer
  uint32_t list_f_count;  // 16-byte entries, pointer at 0
  uint32_t transition_counts[ANIM_GRAPH_TRANSITION_LISTS];  // 20-byte entries, pointers at 4, 8, 12, 16
  KZPTR32<ANIM_GRAPH_NODE> nodes;
  uint32_t list_b;
  uint32_t link_76;  // fixed up only
  uint32_t list_c;
  uint32_t list_d;
  uint32_t list_e;
  uint32_t list_f;
  uint32_t transitions[ANIM_GRAPH_TRANSITION_LISTS];
};
static_assert(sizeof(ANIM_GRAPH) == 136, "graph header");
static_assert(offsetof(ANIM_GRAPH, transition_counts) == 28 && offsetof(ANIM_GRAPH, nodes) == 68 &&
                  offsetof(ANIM_GRAPH, list_f) == 92 && offsetof(ANIM_GRAPH, transitions) == 96,
              "graph header words");

// 1 when the stored graph at data, with size bytes to the end of its block,
// may be fixed up: it lies in the address window, 4-aligned; the header,
// the nodes, lists B to F and the transition lists lie inside the block,
// 4-aligned, and no two of them share bytes (so no word is fixed up twice
// and a node's written references touch nothing else); every other pointer
// word lands inside the block.
int Player_CheckAnimGraph(const void* data, uint64_t size);
// Checks the graph, then fixes it up in place: the header's pointers, every
// node's animation (looked up by name hash in the animation group, then in
// every package; a missing or no-animation name gives null) and links, then
// the pointer words of lists B to F and of the transition lists. 0, with
// nothing written, for a graph the check refuses.
int Player_FixUpAnimGraph(void* data, uint64_t size);
