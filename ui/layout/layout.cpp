/*
 * Turns the names and hashes in a layout tree into pointers to loaded scenes and layouts, and
 * keeps a clock and element states for layouts that have a binding set. That state lives in a
 * fixed table of slots; a layout carries its slot number plus one and gives it up on release.
 * Binding sets the tag to MENU_LAYOUT_SHOWN, which advancing, the finished test and the bound test
 * all require. A screen therefore binds first, then has its element states written, then advances
 * the layout frame by frame. The slots and the nesting path are plain statics without locks.
 */
#include "ui/layout/layout.h"

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "render/scene/scene_instance.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_process.h"

namespace layout_local {

// Element rows of a binding set from the seventeenth on are neither called nor looked up.
constexpr int32_t kElements = 16;

// states[i] belongs to row i of the set's elements; synced stays 0 until the first advance after a
// new or reset binding.
struct BOUND_LAYOUT {
  MENU_LAYOUT* layout;
  const VELKO_LAYOUT_BINDINGS* bindings;
  float clock;
  int32_t synced;
  int32_t states[kElements];
};

BOUND_LAYOUT bound[VELKO_LAYOUT_SLOTS];

// The slot must point back at the layout, so a leftover number whose slot is free or now serves
// another layout finds nothing. Binding 3 means bound[2].
BOUND_LAYOUT* Find(const MENU_LAYOUT* layout) {
  if (!layout || layout->binding == 0 || layout->binding > static_cast<uint32_t>(VELKO_LAYOUT_SLOTS)) return nullptr;
  BOUND_LAYOUT* entry = &bound[layout->binding - 1];
  return entry->layout == layout ? entry : nullptr;
}

// A layout keeps the slot it already has, otherwise it takes the first free one. With all slots
// taken the result is null and the layout is still bound, only without callbacks or a clock.
BOUND_LAYOUT* Claim(MENU_LAYOUT* layout) {
  if (BOUND_LAYOUT* entry = Find(layout)) return entry;
  for (int32_t i = 0; i < VELKO_LAYOUT_SLOTS; ++i) {
    if (bound[i].layout) continue;
    bound[i] = {};
    bound[i].layout = layout;
    layout->binding = static_cast<uint32_t>(i + 1);
    return &bound[i];
  }
  return nullptr;
}

uint32_t NameHash(const char16_t* name) { return name ? Util_HashWideString(name, KZHASH_NO_LIMIT) : 0; }

// Context first, then everywhere.
void* FindResource(uint32_t context_hash, uint32_t name, uint32_t type) {
  if (!name) return nullptr;
  void* found = Util_FindResource(KZRESOURCE_DATA_KIND, context_hash, name, type, 0, nullptr, 0);
  if (!found && context_hash) found = Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, type, 0, nullptr, 0);
  // The callers store the result as a 32-bit window offset, so a resource outside the window
  // cannot be used.
  if (!Window_Contains(found, 1)) return nullptr;
  // Before fix-up a layout's pointers are still self-relative, and walking its items would follow
  // wrong addresses.
  if (type == VELKO_LAYOUT_TYPE && !VelkoMenu_IsLayoutFixedUp(static_cast<MENU_LAYOUT*>(found))) return nullptr;
  return found;
}

// The scene channel a node-offset part or callback entry names.
GFX_SCENE_CHANNEL* FindChannel(GFX_SCENE_INSTANCE* scene, uint32_t key1, uint32_t key2, int match_second) {
  GFX_SCENE_CHANNEL* channels = scene->Channels();
  for (int32_t i = 0; channels && i < scene->channel_count; ++i)
    if (channels[i].key1 == key1 && (!match_second || channels[i].key2 == key2)) return &channels[i];
  return nullptr;
}

// Without its scene the item is hidden and link_resolved stays as it was, so a later bind that
// finds the scene can still do the one-time work.
void BindScene(MENU_SCENE_ITEM* s, int32_t fresh, uint32_t context_hash) {
  auto* scene = static_cast<GFX_SCENE_INSTANCE*>(FindResource(context_hash, NameHash(s->scene_name.get()), VELKO_SCENE_TYPE));
  s->scene = scene;
  if (!scene) {
    s->flags &= ~MENU_ITEM_VISIBLE;
    return;
  }
  MENU_NODE_OFFSET* parts = s->parts.get();
  for (uint32_t i = 0; parts && i < s->part_count; ++i) {
    MENU_NODE_OFFSET& p = parts[i];
    GFX_SCENE_CHANNEL* channel = FindChannel(scene, p.node_hash, p.channel_hash, 1);
    auto* node = channel ? static_cast<float*>(Window_FromOffset(channel->target)) : nullptr;
    // Eight bytes are the two floats read just below.
    p.node = Window_Contains(node, 8) ? node : nullptr;
    if (!p.node) continue;
    p.saved_x = p.node.get()[0];
    p.saved_y = p.node.get()[1];
    // Done on the first successful bind only. With the node at 100, a stored 120 becomes 20; a
    // second pass would turn that 20 into -80.
    if (!s->link_resolved) {
      // Stored offsets are absolute: they become deltas from the node.
      p.offset_x -= p.saved_x;
      p.offset_y -= p.saved_y;
    }
  }
  // The flag is set only after the parts loop above, which reads it to decide whether offsets are
  // still absolute.
  if (!s->link_resolved) {
    MENU_CALLBACK_ENTRY* entries = s->callbacks.get();
    for (uint32_t i = 0; entries && i < s->callback_count; ++i)
      entries[i].channel = reinterpret_cast<uint8_t*>(FindChannel(scene, entries[i].hash, 0, 0));
    s->link_resolved = 1;
  }
  s->flags |= MENU_ITEM_VISIBLE;
  if (fresh) {
    s->range_start = s->stored_start;
    s->range_end = s->stored_end;
    // One negative end replaces both: a stored range of 0 to -1 takes the scene's start as well as
    // its end.
    if (s->stored_start < 0.0f || s->stored_end < 0.0f) {
      s->range_start = scene->start_time;
      s->range_end = scene->end_time;
    }
    VelkoMenu_SetItemTime(s, s->initial_time);
    // Comes after the initial time is set, so that in play mode 2 the item starts from mark_a.
    if (VelkoMenu_GetItemPlayMode(s) == 2) s->time = s->mark_a;
  }
  scene->flags |= GFX_INSTANCE_KEEP;
}

void BindBlur(MENU_BLUR_ITEM* b, uint32_t context_hash) {
  auto* scene = static_cast<GFX_SCENE_INSTANCE*>(FindResource(context_hash, b->scene_hash, VELKO_SCENE_TYPE));
  b->scene = scene;
  for (uint32_t i = 0; i < MENU_BLUR_CHANNELS; ++i) {
    GFX_SCENE_CHANNEL* c = scene && b->node_hashes[i] ? FindChannel(scene, b->node_hashes[i], 0, 0) : nullptr;
    auto* node = c ? static_cast<uint8_t*>(Window_FromOffset(c->target)) : nullptr;
    // Written for every channel, null included, so no pointer from an earlier bind survives a
    // missing scene or node.
    b->nodes[i] = Window_Contains(node, 4) ? node : nullptr;
  }
}

void Bind(MENU_LAYOUT* layout, const VELKO_LAYOUT_BINDINGS* bindings, int32_t reset, uint32_t context_hash,
          int32_t depth);

// The layouts on the walk from the root: a nested reference back to one of
// them is left unbound, so no tree holds a cycle.
MENU_LAYOUT* nested_path[MENU_LAYOUT_DEPTH_LIMIT + 1];

// Only the path from the root is compared, so two sibling items may share a layout. If A nests B
// and B names A again, the path holds A and B at depth 1 and B's item gets null.
void BindNested(MENU_LAYOUT* layout, uint32_t context_hash, int32_t depth) {
  // Depth 10 is still walked, which is why nested_path has one entry more than the limit.
  if (!layout || depth > MENU_LAYOUT_DEPTH_LIMIT) return;
  nested_path[depth] = layout;
  for (MENU_ITEM* item = layout->first_item.get(); item; item = item->next.get()) {
    if (item->kind != MENU_ITEM_NESTED) continue;
    auto* n = reinterpret_cast<MENU_NESTED_ITEM*>(item);
    MENU_LAYOUT* inner = static_cast<MENU_LAYOUT*>(FindResource(context_hash, NameHash(n->name.get()), VELKO_LAYOUT_TYPE));
    for (int32_t i = 0; inner && i <= depth; ++i)
      if (nested_path[i] == inner) inner = nullptr;
    n->layout = inner;
    if (inner && depth + 1 <= MENU_LAYOUT_DEPTH_LIMIT) BindNested(inner, context_hash, depth + 1);
    else if (inner) n->layout = nullptr;  // deeper than a tree may nest
  }
}

void Bind(MENU_LAYOUT* layout, const VELKO_LAYOUT_BINDINGS* bindings, int32_t reset, uint32_t context_hash,
          int32_t depth) {
  if (!layout || depth > MENU_LAYOUT_DEPTH_LIMIT) return;
  // Must be read before the tag changes at the end of the function; it decides whether scene items
  // get their ranges and start times again.
  const int32_t fresh = reset || (layout->tag != MENU_LAYOUT_SHOWN && layout->tag != MENU_LAYOUT_OFF);
  // Has to run before the item loop, whose nested case reads the layout pointers it fills.
  BindNested(layout, context_hash, depth);
  for (MENU_ITEM* item = layout->first_item.get(); item; item = item->next.get()) {
    switch (item->kind) {
      case MENU_ITEM_SCENE: BindScene(reinterpret_cast<MENU_SCENE_ITEM*>(item), fresh, context_hash); break;
      case MENU_ITEM_NESTED: {
        auto* n = reinterpret_cast<MENU_NESTED_ITEM*>(item);
        n->second = 0;
        MENU_LAYOUT* inner = n->layout.get();
        if (!inner) break;
        // A layout without a stored name hash takes the hash of the name it was found by.
        if (inner->name_hash == 0) inner->name_hash = NameHash(n->name.get());
        if (inner->tag != MENU_LAYOUT_SHOWN && inner->tag != MENU_LAYOUT_OFF) {
          inner->tag = MENU_LAYOUT_SHOWN;
          Bind(inner, bindings, reset, context_hash, depth + 1);
        }
        break;
      }
      case MENU_ITEM_INLINE: Bind(reinterpret_cast<MENU_INLINE_ITEM*>(item)->container.get(), bindings, reset, context_hash, depth + 1); break;
      case MENU_ITEM_BLUR: BindBlur(reinterpret_cast<MENU_BLUR_ITEM*>(item), context_hash); break;
      default: break;
    }
  }
  // Once bound, the tag no longer says HAS_WIDE, so the alternative is not searched for again
  // until a release restores it. The depth limit ends a chain of alternatives that leads back to
  // an earlier layout.
  if (layout->tag == MENU_LAYOUT_HAS_WIDE) {
    MENU_LAYOUT* wide = static_cast<MENU_LAYOUT*>(FindResource(context_hash, layout->alternative_hash, VELKO_LAYOUT_TYPE));
    layout->alternative = wide != layout ? wide : nullptr;
    if (layout->alternative) Bind(wide, bindings, reset, context_hash, depth + 1);
  }
  // Set last, because the fresh test and the widescreen test above need the old tag. It also turns
  // a layout that was off back to shown.
  layout->tag = MENU_LAYOUT_SHOWN;
}

}  // namespace layout_local

namespace L = layout_local;

void VelkoMenu_BindLayoutElements(void* object, const VELKO_LAYOUT_BINDINGS* bindings, int32_t reset,
                                  uint32_t context_hash) {
  auto* layout = static_cast<MENU_LAYOUT*>(object);
  if (!VelkoMenu_IsLayoutFixedUp(layout)) return;
  VelkoMenu_RegisterRenderTargetPass();
  if (bindings) {
    if (L::BOUND_LAYOUT* entry = L::Claim(layout)) {
      // A newly claimed slot has null bindings and so never counts as kept; binding the same set
      // again without reset lets the clock run on.
      const int32_t kept = entry->bindings == bindings && !reset;
      entry->bindings = bindings;
      if (!kept) {
        entry->clock = 0.0f;
        entry->synced = 0;
      }
    }
  } else if (L::BOUND_LAYOUT* entry = L::Find(layout)) {
    *entry = {};
    // Binding with a null set frees the slot from an earlier bind for other layouts.
    layout->binding = 0;
  }
  L::Bind(layout, bindings, reset, context_hash, 0);
}

// Fills only the layout pointers of nested items; tags, scenes and slots stay as they are, so this
// alone does not make a layout count as bound.
void VelkoMenu_BindNestedLayouts(MENU_LAYOUT* layout, uint32_t context_hash) { L::BindNested(layout, context_hash, 0); }

void VelkoMenu_SyncItemClock(void* object, MENU_PROCESS* process) {
  auto* layout = static_cast<MENU_LAYOUT*>(object);
  if (!layout || layout->tag != MENU_LAYOUT_SHOWN) return;
  if (!process) process = VelkoMenu_GetMainProcess();
  // A missing process, or a frame time that is negative or not a number, advances by 0.
  const float dt = process && process->frame_seconds > 0.0f ? process->frame_seconds : 0.0f;
  VelkoMenu_RegisterAnimatedLayout(layout, process);
  VelkoMenu_AdvanceLayoutAnimation(layout, dt);
  L::BOUND_LAYOUT* entry = L::Find(layout);
  // Items are animated even without a slot; only the clock and the timeline rows need one.
  if (!entry) return;
  entry->clock += dt;
  entry->synced = 1;
  const VELKO_LAYOUT_BINDINGS* b = entry->bindings;
  // Rows get the total time, not the step, and after the items have moved: two frames of 0.5 s
  // pass 0.5, then 1.0.
  for (int32_t i = 0; b && i < b->timeline_count; ++i)
    if (b->timelines[i].callback) b->timelines[i].callback(entry->clock);
}

int VelkoMenu_IsLayoutFinished(void* object) {
  auto* layout = static_cast<MENU_LAYOUT*>(object);
  if (!layout || layout->tag != MENU_LAYOUT_SHOWN) return 0;
  const L::BOUND_LAYOUT* entry = L::Find(layout);
  // Keeps a layout with a slot from counting as finished before its first advance. One without a
  // slot is judged by its animation alone.
  if (entry && !entry->synced) return 0;
  return VelkoMenu_IsTreeAnimating(layout) ? 0 : 1;
}

// Call it after binding, since the rows are read from the slot. Binding another set leaves the old
// states in place until this runs again.
void VelkoMenu_InitScreenObject(void* object, MENU_PROCESS*) {
  auto* layout = static_cast<MENU_LAYOUT*>(object);
  if (!layout) return;
  layout->root = layout;
  L::BOUND_LAYOUT* entry = L::Find(layout);
  if (!entry || !entry->bindings) return;
  const VELKO_LAYOUT_BINDINGS* b = entry->bindings;
  for (int32_t i = 0; i < b->element_count && i < L::kElements; ++i)
    if (b->elements[i].callback) b->elements[i].callback(&entry->states[i], b->elements[i].code);
}

void VelkoMenu_ReleaseLayout(void* object) {
  auto* layout = static_cast<MENU_LAYOUT*>(object);
  if (!layout) return;
  VelkoMenu_ForgetAnimatedLayout(layout);
  // Find needs the binding word, so the slot is cleared before the word is.
  if (L::BOUND_LAYOUT* entry = L::Find(layout)) *entry = {};
  layout->binding = 0;
  // Puts back a tag that makes the next bind fresh, and that has the widescreen layout looked up
  // again when there is a hash for one.
  if (layout->tag == MENU_LAYOUT_SHOWN || layout->tag == MENU_LAYOUT_OFF)
    layout->tag = layout->alternative_hash ? MENU_LAYOUT_HAS_WIDE : 0;
}

int VelkoMenu_IsLayoutBound(void* object) {
  auto* layout = static_cast<MENU_LAYOUT*>(object);
  return layout && layout->tag == MENU_LAYOUT_SHOWN ? 1 : 0;
}

float VelkoMenu_GetLayoutTime(void* object) {
  const L::BOUND_LAYOUT* entry = L::Find(static_cast<MENU_LAYOUT*>(object));
  return entry ? entry->clock : 0.0f;
}

// The first row with the hash decides. A 0 may also be a state that the row itself wrote.
int32_t VelkoMenu_GetElementState(void* object, uint32_t element_hash) {
  const L::BOUND_LAYOUT* entry = L::Find(static_cast<MENU_LAYOUT*>(object));
  if (!entry || !entry->bindings) return 0;
  const VELKO_LAYOUT_BINDINGS* b = entry->bindings;
  for (int32_t i = 0; i < b->element_count && i < L::kElements; ++i)
    if (b->elements[i].element_hash == element_hash) return entry->states[i];
  return 0;
}

// Also null when every slot was taken at the time of binding.
const VELKO_LAYOUT_BINDINGS* VelkoMenu_GetLayoutBindings(const MENU_LAYOUT* layout) {
  const L::BOUND_LAYOUT* entry = L::Find(layout);
  return entry ? entry->bindings : nullptr;
}
