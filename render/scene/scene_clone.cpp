// Clones of scene instances: the layout of a clone's memory (header,
// parts, palettes, weights, mask words, channels and their values, nodes
// with their data, skeleton copies, math-node data) and building it.
#include <cstring>

#include "render/math/math_node.h"
#include "render/model/model.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_channel.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace scene_clone_local {

// View of one 64-byte draw record: the node it draws with, and the word and bits of the part's
// switch words that show it.
struct DRAW_ENTRY {
  uint8_t reserved[32];
  uint16_t node;
  uint16_t mask_word;
  uint32_t mask_bits;
  uint8_t reserved40[24];
};
static_assert(sizeof(DRAW_ENTRY) == 64, "skeleton draw entry");

DRAW_ENTRY* Draws(const GFX_MODEL* m) {
  return m ? reinterpret_cast<DRAW_ENTRY*>(m->draws.get()) : nullptr;
}

// Sizes the node arrays in LAYOUT; Plan refuses a scene with more.
constexpr int32_t kMaxNodes = 1024;

// What a clone holds, where, for one set of flags.
struct LAYOUT {
  uint32_t flags;
  uint32_t size = 0;
  uint32_t alignment = 4;
  uint32_t parts = 0;
  // Offsets from the clone's start, as are the other block positions here. 0 means the block is
  // not copied, which is unambiguous because the header always occupies offset 0.
  uint32_t palettes[256] = {};
  uint32_t weights[256] = {};
  uint32_t masks[256] = {};
  int copy_channels = 0;
  uint32_t channels = 0;
  uint32_t values[256] = {};
  int32_t node_count = 0;
  int32_t chosen[kMaxNodes] = {};   // clone node i copies source node chosen[i]
  int32_t renumber[kMaxNodes] = {};  // source node -> clone node, -1 none
  uint32_t nodes = 0;
  uint32_t data[kMaxNodes] = {};
  GFX_SCENE_NODE* replacement[kMaxNodes] = {};
  int copy_skeletons = 0;
  uint32_t skeletons = 0;
  uint32_t draws[64] = {};
  uint32_t mathnode = 0, indirect = 0, parameters = 0;
  int ok = 1;

  // Reserves a block after padding up to its alignment, and remembers the strictest alignment
  // asked for. With size 260, Take(64, 16) returns 272 and leaves size at 336.
  uint32_t Take(uint32_t bytes, uint32_t align) {
    size = (size + align - 1) / align * align;
    const uint32_t at = size;
    size += bytes;
    if (align > alignment) alignment = align;
    return at;
  }
};

// A value channel's own storage: what its evaluation writes (a float
// channel one float per component up to its highest).
uint32_t ValueBytes(const GFX_SCENE_CHANNEL* c, uint32_t* align) {
  const uint32_t kind = Gfx_ChannelValueKind(c);
  *align = kind == 1 || kind == 2 || kind == 4 ? 16 : 4;
  const uint32_t bytes = Gfx_ChannelValueSize(kind, c->type);
  // A float channel with no components still gets one word, so it has storage of its own to point
  // at; kinds 6 and 7 get none.
  return kind <= 4 && bytes < 4 ? 4 : bytes;
}
// This range is exactly target kind 15, whatever the lower bits hold.
int IsValueChannel(const GFX_SCENE_CHANNEL* c) { return c->type >= 0x78000000u && c->type <= 0x7fffffffu; }

// Half-open test: the byte just past the block is outside, and a null target or block never
// matches.
int InRange(uint32_t target, const void* begin, uint64_t bytes) {
  const auto* t = Gfx_ScenePtr<uint8_t>(target);
  const auto* b = static_cast<const uint8_t*>(begin);
  return t && b && t >= b && t < b + bytes;
}

// Decides what is copied and where without writing to the clone. GetCloneSize and Clone both run
// it, so flags, scene state and callback answers must agree between the two calls for the reported
// size to fit. It expects a freshly reset layout.
void Plan(const GFX_SCENE_INSTANCE* s, uint32_t flags, GFX_SCENE_CALLBACK callback, void* user, LAYOUT* l) {
  if (flags & GFX_CLONE_IMPLIES_ALL_NODES) flags |= GFX_CLONE_ALL_NODES;
  auto* parts = Gfx_ScenePtr<GFX_SCENE_PART>(s->parts);
  const int32_t part_count = parts ? s->part_count : 0;
  // These limits are the lengths of the layout's arrays. Past them GetCloneSize reports size 0 and
  // Clone returns null.
  if (part_count > 256 || s->node_count > kMaxNodes || s->skeleton_count > 64) {
    l->ok = 0;
    return;
  }
  if (part_count) {
    // With parts the header gets 256 bytes, so the 128-byte part records begin at offset 256;
    // without parts 160 bytes do.
    l->Take(256, 128);
    l->parts = l->Take(128 * part_count, 128);
  } else {
    l->Take(160, 4);
  }
  for (int32_t i = 0; i < part_count; ++i) {
    GFX_MODEL* m = parts[i].model.get();
    // A part without the source array, or without a model to size it, keeps the pointer it was
    // copied with.
    if ((flags & GFX_CLONE_PALETTES) && m && parts[i].world_matrices) l->palettes[i] = l->Take(m->joint_count * 64, 16);
    if ((flags & GFX_CLONE_WEIGHTS) && m && parts[i].parameter_values) l->weights[i] = l->Take(m->morph_count * 4, 4);
    if ((flags & GFX_CLONE_MASKS) && m && parts[i].switch_words)
      l->masks[i] = l->Take(Gfx_GetModelGroupWordCount(m) * 4, 4);
  }
  GFX_SCENE_CHANNEL* cs = s->Channels();
  // Channels are copied even when not asked for if one of them drives memory the clone gets its
  // own copy of; otherwise it would go on driving the source's copy.
  int copy = (flags & GFX_CLONE_CHANNELS) != 0;
  for (int32_t i = 0; cs && i < s->channel_count && !copy; ++i) {
    if (InRange(cs[i].target, parts, uint64_t(part_count) * 128)) copy = 1;
    for (int32_t p = 0; p < part_count && !copy; ++p) {
      GFX_MODEL* m = parts[p].model.get();
      if (!m) continue;
      // Matters only if the palette is being copied; a shared one is still the right target.
      if (l->palettes[p] && InRange(cs[i].target, parts[p].world_matrices.get(), uint64_t{m->joint_count} * 64)) copy = 1;
      if (l->weights[p] && InRange(cs[i].target, parts[p].parameter_values.get(), uint64_t{m->morph_count} * 4)) copy = 1;
    }
  }
  if (copy && cs && s->channel_count > 0 && s->channel_count <= 256) {
    l->copy_channels = 1;
    l->channels = l->Take(24 * s->channel_count, 4);
    for (int32_t i = 0; i < s->channel_count; ++i) {
      uint32_t align;
      const uint32_t bytes = IsValueChannel(&cs[i]) ? ValueBytes(&cs[i], &align) : 0;
      if (bytes) l->values[i] = l->Take(bytes, align);
    }
  }
  for (int32_t i = 0; i < kMaxNodes; ++i) l->renumber[i] = -1;
  GFX_SCENE_NODE* ns = s->Nodes();
  if ((flags & GFX_CLONE_NODES) && ns && s->node_count > 0) {
    // Keeps just the nodes that some currently visible draw uses.
    if (!(flags & GFX_CLONE_ALL_NODES)) {
      for (int32_t p = 0; p < part_count; ++p) {
        GFX_MODEL* m = parts[p].model.get();
        DRAW_ENTRY* draws = Draws(m);
        const uint32_t words = m ? Gfx_GetModelGroupWordCount(m) : 0;
        for (uint32_t d = 0; draws && d < m->draw_count; ++d) {
          const DRAW_ENTRY& e = draws[d];
          // Skips indices past the node array, nodes already chosen, and nodes whose pass mask is
          // empty.
          if (e.node >= s->node_count || l->renumber[e.node] >= 0 || !ns[e.node].pass_mask) continue;
          const uint32_t* mask = parts[p].switch_words.get();
          // A draw counts as visible when the part has no switch words or its word index lies past
          // them.
          if (mask && e.mask_word < words && !(mask[e.mask_word] & e.mask_bits)) continue;
          // Numbers nodes by first use: draws on nodes 5, 2, 5 give chosen {5, 2}, renumber[5] = 0
          // and renumber[2] = 1.
          l->renumber[e.node] = l->node_count;
          l->chosen[l->node_count++] = e.node;
        }
      }
    }
    // Reached when all nodes are wanted and also when no draw was visible; both keep every node
    // under its own number.
    if (l->node_count == 0) {
      for (int32_t i = 0; i < s->node_count; ++i) {
        l->renumber[i] = i;
        l->chosen[i] = i;
      }
      l->node_count = s->node_count;
    }
    // Draw entries refer to nodes by index, so dropping nodes changes those indices; the skeletons
    // must then be copied to give the clone draw entries it can rewrite.
    if (l->node_count < s->node_count) flags |= GFX_CLONE_SKELETONS | GFX_CLONE_FEWER_NODES;
    l->nodes = l->Take(40 * l->node_count, 16);
    for (int32_t i = 0; i < l->node_count; ++i) {
      GFX_SCENE_NODE* from = &ns[l->chosen[i]];
      // The callback may supply another node for a marked one. It is accepted only if the whole
      // record lies in the window, and the data block is then sized from the replacement's
      // definition.
      if ((from->flags & GFX_NODE_COPY_MARK) && callback)
        if (auto* r = reinterpret_cast<GFX_SCENE_NODE*>(callback(GFX_REPLACE_NODE_TYPE, from->name_hash, 0, user)))
          if (Window_Contains(r, sizeof(*r))) {
            l->replacement[i] = r;
            from = r;
          }
      const uint32_t bytes = from->definition ? from->definition->data_size : 0;
      l->data[i] = l->Take(bytes, 16);
    }
  }
  if ((flags & GFX_CLONE_SKELETONS) && s->skeleton_count > 0) {
    l->copy_skeletons = 1;
    l->skeletons = l->Take(224 * s->skeleton_count, 16);
    for (int32_t k = 0; k < s->skeleton_count; ++k) {
      const GFX_MODEL* m = s->GetSkeleton(k);
      if (Draws(m)) l->draws[k] = l->Take(m->draw_count * 64, 32);
    }
  }
  // The math-node header with its indirect table and parameter floats.
  const auto* math = Gfx_ScenePtr<GFX_MATHNODE_DATA>(s->mathnode);
  if ((flags & GFX_CLONE_MATHNODE) && math && math->slot_count) {
    l->mathnode = l->Take(sizeof(GFX_MATHNODE_DATA), 4);
    l->indirect = l->Take(4u * math->indirect_count, 4);
    l->parameters = l->Take(4u * math->parameter_count, 4);
  }
  // Stores the flags with the additions made above, since Clone tests and records these and not
  // the caller's.
  l->flags = flags;
  // Rounds the total so that clones laid end to end stay aligned.
  l->size = (l->size + l->alignment - 1) / l->alignment * l->alignment;
}

}  // namespace scene_clone_local

void GFX_SCENE_INSTANCE::GetCloneSize(uint32_t clone_flags, uint32_t* size, uint32_t* alignment,
                                      GFX_SCENE_CALLBACK callback, void* user) {
  // The layout takes over 20 KB, which static storage keeps off the stack. Calls therefore share
  // it and must not overlap, nor may the callback call back into this function.
  static scene_clone_local::LAYOUT layout;
  layout = scene_clone_local::LAYOUT{};
  scene_clone_local::Plan(this, clone_flags, callback, user, &layout);
  *size = layout.ok ? layout.size : 0;
  *alignment = layout.alignment;
}

GFX_SCENE_INSTANCE* GFX_SCENE_INSTANCE::Clone(uint32_t clone_flags, void* memory, GFX_SCENE_CALLBACK callback,
                                              void* user) {
  using namespace scene_clone_local;
  static LAYOUT layout;
  layout = LAYOUT{};
  LAYOUT& l = layout;
  Plan(this, clone_flags, callback, user, &l);
  // The memory must lie in the window, because the clone's links are stored as window offsets.
  if (!l.ok || !memory || !Window_Contains(memory, l.size) || reinterpret_cast<uintptr_t>(memory) % l.alignment)
    return nullptr;
  auto* base = static_cast<uint8_t*>(memory);
  std::memset(base, 0, l.size);
  auto* c = reinterpret_cast<GFX_SCENE_INSTANCE*>(base);
  std::memcpy(c, this, sizeof(GFX_SCENE_INSTANCE_HEADER));
  // Ownership is not inherited; it is set again below only if this clone gets skeleton copies.
  c->instance_flags = (instance_flags | GFX_INSTANCE_CLONE) & ~GFX_INSTANCE_OWNS_SKELETONS;
  c->clone_flags = l.flags;
  auto* parts_from = Gfx_ScenePtr<GFX_SCENE_PART>(parts);
  const int32_t part_count = parts_from ? this->part_count : 0;
  auto* parts_to = reinterpret_cast<GFX_SCENE_PART*>(base + l.parts);
  if (part_count) {
    // Copies the pointers as they are, so each part still refers to the source's arrays until the
    // loop below redirects those the clone owns.
    std::memcpy(parts_to, parts_from, 128 * part_count);
    c->parts = Window_ToOffset(parts_to);
  }
  for (int32_t i = 0; i < part_count; ++i) {
    GFX_MODEL* m = parts_from[i].model.get();
    if (l.palettes[i]) {
      std::memcpy(base + l.palettes[i], parts_from[i].world_matrices.get(), m->joint_count * 64);
      parts_to[i].world_matrices = reinterpret_cast<KZMATRIX*>(base + l.palettes[i]);
    }
    if (l.weights[i]) {
      std::memcpy(base + l.weights[i], parts_from[i].parameter_values.get(), m->morph_count * 4);
      parts_to[i].parameter_values = base + l.weights[i];
    }
    if (l.masks[i]) {
      std::memcpy(base + l.masks[i], parts_from[i].switch_words.get(), Gfx_GetModelGroupWordCount(m) * 4);
      parts_to[i].switch_words = reinterpret_cast<uint32_t*>(base + l.masks[i]);
    }
  }
  GFX_SCENE_NODE* ns = Nodes();
  if (l.node_count) {
    auto* to = reinterpret_cast<GFX_SCENE_NODE*>(base + l.nodes);
    for (int32_t i = 0; i < l.node_count; ++i) {
      GFX_SCENE_NODE* source = &ns[l.chosen[i]];
      GFX_SCENE_NODE* from = l.replacement[i] ? l.replacement[i] : source;
      Gfx_CopySceneNode(from, &to[i], base + l.data[i]);
      // A replacement brings its own definition and data, but must still be found under the source
      // node's name and carry its parameters.
      if (l.replacement[i]) {
        to[i].name_hash = source->name_hash;
        Gfx_CopyNodeParameters(&to[i], source, 0, 0, 1, 1, 1);
      }
      if (callback) {
        GFX_SCENE_RESOLVE_CONTEXT ctx{c, c, callback, user, 0};
        Gfx_ResolveNodeBindings(&to[i], &GFX_SCENE_INSTANCE::FindItem, &ctx);
      }
    }
    c->nodes = Window_ToOffset(to);
    c->node_count = l.node_count;
    // Draw entries index nodes, so every part has to look at the clone's array.
    for (int32_t i = 0; i < part_count; ++i) parts_to[i].drawing_record = reinterpret_cast<const uint8_t*>(to);
  }
  if (l.copy_channels) {
    auto* cs = reinterpret_cast<GFX_SCENE_CHANNEL*>(base + l.channels);
    std::memcpy(cs, Channels(), 24 * channel_count);
    for (int32_t i = 0; i < channel_count; ++i) {
      // The original target is kept aside, so each range is tested against the source address even
      // after cs[i].target has been rewritten.
      const uint32_t t = cs[i].target;
      auto relocate = [&](const void* from, const void* to, uint64_t bytes) {
        if (InRange(t, from, bytes))
          cs[i].target = Window_ToOffset(static_cast<const uint8_t*>(to) + (Gfx_ScenePtr<uint8_t>(t) - static_cast<const uint8_t*>(from)));
      };
      // Keeps the offset within the block: a target 64 bytes into the source's part records ends
      // 64 bytes into the clone's.
      relocate(parts_from, parts_to, uint64_t(part_count) * 128);
      for (int32_t p = 0; p < part_count; ++p) {
        GFX_MODEL* m = parts_from[p].model.get();
        if (l.palettes[p]) relocate(parts_from[p].world_matrices.get(), base + l.palettes[p], uint64_t{m->joint_count} * 64);
        if (l.weights[p]) relocate(parts_from[p].parameter_values.get(), base + l.weights[p], uint64_t{m->morph_count} * 4);
      }
      // Value channels start from the source's current value, or from zeros if the source has no
      // target, as the memory was cleared.
      if (l.values[i]) {
        uint32_t align;
        const uint32_t bytes = ValueBytes(&cs[i], &align);
        if (t) std::memcpy(base + l.values[i], Gfx_ScenePtr<uint8_t>(t), bytes);
        cs[i].target = Window_ToOffset(base + l.values[i]);
      }
    }
    c->channels = Window_ToOffset(cs);
  }
  if (l.copy_skeletons) {
    auto* sk = reinterpret_cast<GFX_MODEL*>(base + l.skeletons);
    for (int32_t k = 0; k < skeleton_count; ++k) {
      const GFX_MODEL* m = GetSkeleton(k);
      // A flat copy: whatever the model points to stays shared, except the draw entries replaced
      // below.
      std::memcpy(&sk[k], m, sizeof(GFX_MODEL));
      if (l.draws[k]) {
        auto* draws = reinterpret_cast<DRAW_ENTRY*>(base + l.draws[k]);
        std::memcpy(draws, Draws(m), m->draw_count * 64);
        // An entry whose node was left out would index past the clone's
        // nodes: it never shows (the copy is the clone's own).
        for (uint32_t d = 0; (l.flags & GFX_CLONE_FEWER_NODES) && d < m->draw_count; ++d)
          if (draws[d].node < node_count && l.renumber[draws[d].node] >= 0)
            draws[d].node = static_cast<uint16_t>(l.renumber[draws[d].node]);
          else
            draws[d].mask_bits = 0;
        sk[k].draws = reinterpret_cast<GFX_MODEL_DRAW*>(draws);
      }
      // Moves every part that used the source skeleton over to the copy, so that its draws come
      // from the rewritten entries.
      for (int32_t i = 0; i < part_count; ++i)
        if (parts_to[i].model.get() == m) parts_to[i].model = &sk[k];
    }
    c->skeletons = Window_ToOffset(sk);
    c->instance_flags |= GFX_INSTANCE_OWNS_SKELETONS;
  }
  if (l.mathnode) {
    const auto* math = Gfx_ScenePtr<GFX_MATHNODE_DATA>(mathnode);
    auto* copy = reinterpret_cast<GFX_MATHNODE_DATA*>(base + l.mathnode);
    std::memcpy(copy, math, sizeof(GFX_MATHNODE_DATA));
    if (math->indirect) {
      std::memcpy(base + l.indirect, math->indirect.get(), 4u * math->indirect_count);
      copy->indirect = reinterpret_cast<KZPTR32<float>*>(base + l.indirect);
    }
    if (math->parameters) {
      std::memcpy(base + l.parameters, math->parameters.get(), 4u * math->parameter_count);
      copy->parameters = reinterpret_cast<float*>(base + l.parameters);
    }
    // Must be set before the binding call, which is handed nothing but the clone and has to reach
    // the copied tables through it.
    c->mathnode = Window_ToOffset(copy);
    Gfx_BindSceneMathNodeInputs(c);
  }
  // Runs with or without a callback, now that the channel, skeleton and math-node links of the
  // clone are in place.
  if (l.node_count) {
    GFX_SCENE_NODE* to = c->Nodes();
    for (int32_t i = 0; i < l.node_count; ++i) {
      GFX_SCENE_RESOLVE_CONTEXT ctx{c, c, callback, user, 0};
      Gfx_ResolveNodeBindings(&to[i], &GFX_SCENE_INSTANCE::FindItem, &ctx);
    }
  }
  // A clone of a clone joins the first instance's list, so all its descendants sit in one ring.
  GFX_SCENE_INSTANCE* root_instance = (instance_flags & GFX_INSTANCE_CLONE) ? Gfx_ScenePtr<GFX_SCENE_INSTANCE>(root) : this;
  c->clone_count = 0;
  c->source = Window_ToOffset(this);
  c->root = Window_ToOffset(root_instance);
  // Into the root's list of clones, after the root.
  c->clone_previous = Window_ToOffset(root_instance);
  // The list is a ring through the root. An empty one makes the root its own neighbour: after
  // clones A and then B it reads root, B, A, root. The root's old link must be read here, before
  // it is overwritten below.
  c->clone_next = root_instance->clone_next ? root_instance->clone_next : Window_ToOffset(root_instance);
  Gfx_ScenePtr<GFX_SCENE_INSTANCE>(c->clone_next)->clone_previous = Window_ToOffset(c);
  root_instance->clone_next = Window_ToOffset(c);
  root_instance->clone_count += 1;
  // The root counts every clone in its ring; a clone used as source also counts its direct copies.
  if (root_instance != this) clone_count += 1;
  return c;
}
