/*
 * Looks up items in a bound layout tree and drives the play state of its scene items. The by-hash
 * functions find the item and pass it to the matching item function, which accepts null, so a
 * missing hash changes nothing. An item keeps its time and its phase separately, the phase as bits
 * in flags, so code that moves one must write the other. Only VelkoMenu_ApplyItemTime pushes the
 * time into the scene; VelkoMenu_SetItemPhase, VelkoMenu_FinishTree and VelkoMenu_ApplyItemSegment
 * change the item alone. Searches start from the widescreen alternative's items where there is
 * one, while the tree iterator uses the layout's own.
 */
#include "ui/layout/layout_items.h"

#include <cstring>

#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/scene/scene_records.h"
#include "ui/menu/ui_view.h"

namespace layout_items_local {

MENU_SCENE_ITEM* AsScene(MENU_ITEM* item) {
  return item && item->kind == MENU_ITEM_SCENE ? reinterpret_cast<MENU_SCENE_ITEM*>(item) : nullptr;
}

// Null fails too, which covers a nested item whose layout is not bound yet.
int Searchable(const MENU_LAYOUT* layout) { return layout && layout->tag == MENU_LAYOUT_SHOWN; }

void SetPhaseBits(MENU_SCENE_ITEM* item, int32_t phase) {
  // Only the two phase bits change. The mask wraps other values, so a phase of 4 would be stored
  // as 0.
  item->flags = (item->flags & ~MENU_ITEM_PHASE_MASK) | (static_cast<uint32_t>(phase & 3) << MENU_ITEM_PHASE_SHIFT);
}

// Calls visit(scene item) for every scene item of the tree, descending
// into shown nested and inline layouts.
template <typename F>
void VisitTree(MENU_LAYOUT* layout, F&& visit, int32_t depth = 0) {
  if (!Searchable(layout) || depth > MENU_LAYOUT_DEPTH_LIMIT) return;
  // In widescreen this is the alternative's list, and the descent below follows that list's nested
  // and inline items too.
  for (MENU_ITEM* item = VelkoMenu_FirstItemRecord(layout); item; item = item->next.get()) {
    if (MENU_SCENE_ITEM* s = AsScene(item)) visit(s);
    else if (MENU_LAYOUT* inner = VelkoMenu_GetItemLayout(item)) VisitTree(inner, visit, depth + 1);
  }
}

// Looks through all records of this container before going down, so a near match beats a deeper
// one. If the hash is on the third item and also inside the first item's nested layout, the third
// item is returned. A negative kind matches any.
MENU_ITEM* FindOfKind(MENU_LAYOUT* layout, uint32_t hash, int32_t kind, int32_t depth) {
  if (!Searchable(layout) || depth > MENU_LAYOUT_DEPTH_LIMIT) return nullptr;
  for (MENU_ITEM* item = VelkoMenu_FirstItemRecord(layout); item; item = item->next.get())
    if (item->name_hash == hash && (kind < 0 || item->kind == static_cast<uint32_t>(kind))) return item;
  // The container's own items (never the alternative's) lead further down.
  for (MENU_ITEM* item = layout->first_item.get(); item; item = item->next.get())
    if (MENU_ITEM* found = FindOfKind(VelkoMenu_GetItemLayout(item), hash, kind, depth + 1)) return found;
  return nullptr;
}

// Goes depth first, unlike FindOfKind: a match inside an earlier container comes before a later
// sibling. The starting layout's tag is not checked, only those of the layouts below it.
MENU_ITEM* FirstOfKind(MENU_LAYOUT* layout, uint32_t kind, int32_t depth) {
  if (!layout || depth > MENU_LAYOUT_DEPTH_LIMIT) return nullptr;
  for (MENU_ITEM* item = VelkoMenu_FirstItemRecord(layout); item; item = item->next.get()) {
    if (item->kind == kind) return item;
    MENU_LAYOUT* inner = VelkoMenu_GetItemLayout(item);
    if (Searchable(inner))
      if (MENU_ITEM* found = FirstOfKind(inner, kind, depth + 1)) return found;
  }
  return nullptr;
}

int SameName(const char16_t* a, const char16_t* b) {
  if (!a || !b) return 0;
  uint32_t i = 0;
  for (; i < MENU_LAYOUT_NAME_LIMIT && a[i] && a[i] == b[i]; ++i) {
  }
  // The loop stops at the first difference or at the end of a, so the names match only if both end
  // at the same index. For "ab" and "abc" it stops at 2, where the terminator meets 'c'. A name
  // with no terminator within the limit never matches.
  return i < MENU_LAYOUT_NAME_LIMIT && a[i] == b[i];
}

MENU_NESTED_ITEM* FindNested(MENU_LAYOUT* layout, const char16_t* name, int32_t depth) {
  if (!layout || depth > MENU_LAYOUT_DEPTH_LIMIT) return nullptr;
  for (MENU_ITEM* item = layout->first_item.get(); item; item = item->next.get()) {
    // Inline containers are skipped here, so nested items inside them are not found.
    if (item->kind != MENU_ITEM_NESTED) continue;
    auto* n = reinterpret_cast<MENU_NESTED_ITEM*>(item);
    // Compared before the layout is looked at, so a nested item is found even when its layout is
    // unbound or switched off; such a layout is just not entered.
    if (SameName(n->name.get(), name)) return n;
    if (Searchable(n->layout.get()))
      if (MENU_NESTED_ITEM* found = FindNested(n->layout.get(), name, depth + 1)) return found;
  }
  return nullptr;
}

}  // namespace layout_items_local

namespace LIL = layout_items_local;

// item must not be null. The mode is cut to three bits and the other flags are kept.
void VelkoMenu_SetItemPlayMode(MENU_SCENE_ITEM* item, uint32_t mode) {
  item->flags = (item->flags & ~MENU_ITEM_MODE_MASK) | ((mode & 7u) << MENU_ITEM_MODE_SHIFT);
}

MENU_ITEM* VelkoMenu_FirstItemRecord(MENU_LAYOUT* layout) {
  if (!layout) return nullptr;
  if (VelkoMenu_IsWidescreen())
    for (int32_t i = 0; layout->alternative && i < MENU_LAYOUT_DEPTH_LIMIT; ++i) layout = layout->alternative.get();
  return layout->first_item.get();
}

// Doesn't look at the tag: callers that must not enter a switched-off layout test it themselves.
MENU_LAYOUT* VelkoMenu_GetItemLayout(MENU_ITEM* item) {
  if (!item) return nullptr;
  if (item->kind == MENU_ITEM_NESTED) return reinterpret_cast<MENU_NESTED_ITEM*>(item)->layout.get();
  if (item->kind == MENU_ITEM_INLINE) return reinterpret_cast<MENU_INLINE_ITEM*>(item)->container.get();
  return nullptr;
}

MENU_ITEM* VelkoMenu_FindItemOfKind(MENU_LAYOUT* layout, uint32_t hash, int32_t kind) {
  return LIL::FindOfKind(layout, hash, kind, 0);
}
MENU_SCENE_ITEM* VelkoMenu_FindItem(MENU_LAYOUT* layout, uint32_t hash) {
  return LIL::AsScene(LIL::FindOfKind(layout, hash, MENU_ITEM_SCENE, 0));
}
MENU_SEGMENT_ITEM* VelkoMenu_FindSegment(MENU_LAYOUT* layout, uint32_t hash) {
  // The cast holds because the search accepts only segment records, and null stays null.
  return reinterpret_cast<MENU_SEGMENT_ITEM*>(LIL::FindOfKind(layout, hash, MENU_ITEM_SEGMENT, 0));
}
MENU_ITEM* VelkoMenu_FirstItemOfKind(MENU_LAYOUT* layout, uint32_t kind) { return LIL::FirstOfKind(layout, kind, 0); }
MENU_NESTED_ITEM* VelkoMenu_FindNestedLayout(MENU_LAYOUT* layout, const char16_t* name) {
  return LIL::FindNested(layout, name, 0);
}

MENU_SCENE_ITEM* VelkoMenu_FirstItem(MENU_LAYOUT* layout) {
  MENU_ITEM* item = VelkoMenu_FirstItemRecord(layout);
  while (item && item->kind != MENU_ITEM_SCENE) item = item->next.get();
  return LIL::AsScene(item);
}
// Follows the item's own chain and ignores the layout, so a walk begun in a widescreen alternative
// stays in it.
MENU_SCENE_ITEM* VelkoMenu_NextItem(MENU_LAYOUT*, MENU_SCENE_ITEM* item) {
  MENU_ITEM* next = item ? item->head.next.get() : nullptr;
  while (next && next->kind != MENU_ITEM_SCENE) next = next->next.get();
  return LIL::AsScene(next);
}

namespace layout_items_local {
// The record the iterator stands on; a container run out goes back up to
// the record after the one that led into it.
MENU_ITEM* Step(MENU_ITEM_ITERATOR* it) {
  // Each level of items holds the current record at that depth, and a parent level stays on the
  // container item while its contents are walked. When a level runs out, the parent moves to its
  // next record; once the top level runs out, depth is -1 and the walk is over.
  while (it->depth >= 0) {
    if (MENU_ITEM* at = it->items[it->depth]) return at;
    if (--it->depth >= 0) it->items[it->depth] = it->items[it->depth]->next.get();
  }
  return nullptr;
}
// One record on in pre-order: into a non-empty nested container, else along.
MENU_ITEM* Advance(MENU_ITEM_ITERATOR* it) {
  MENU_ITEM* at = it->items[it->depth];
  MENU_LAYOUT* inner = VelkoMenu_GetItemLayout(at);
  // Containers are entered whatever their tag, unlike in the searches. At the deepest level the
  // array has room for, a container's contents are passed over and the walk goes on to its next
  // sibling.
  if (inner && inner->first_item && it->depth + 1 < MENU_ITEM_ITERATOR_DEPTH) {
    ++it->depth;
    it->containers[it->depth] = inner;
    it->items[it->depth] = inner->first_item.get();
  } else {
    it->items[it->depth] = at->next.get();
  }
  return Step(it);
}
// Filtering happens after each step, so containers of other kinds are still entered on the way to
// a match.
MENU_ITEM* Filtered(MENU_ITEM_ITERATOR* it, MENU_ITEM* item) {
  while (item && it->kind >= 0 && item->kind != static_cast<uint32_t>(it->kind)) item = Advance(it);
  return item;
}
}  // namespace layout_items_local

MENU_ITEM* VelkoMenu_StartItemIteration(MENU_ITEM_ITERATOR* it, MENU_LAYOUT* layout, int32_t kind) {
  *it = {};
  it->kind = kind;
  // A depth of -1 marks an empty walk, and VelkoMenu_NextItemInTree then keeps answering null.
  it->depth = layout && layout->first_item ? 0 : -1;
  if (it->depth < 0) return nullptr;
  it->containers[0] = layout;
  it->items[0] = layout->first_item.get();
  return LIL::Filtered(it, LIL::Step(it));
}

MENU_ITEM* VelkoMenu_NextItemInTree(MENU_ITEM_ITERATOR* it) {
  if (it->depth < 0 || !it->items[it->depth]) return nullptr;
  return LIL::Filtered(it, LIL::Advance(it));
}

void VelkoMenu_SetItemVisible(MENU_SCENE_ITEM* item, int32_t on) {
  if (!item) return;
  if (!on) item->flags &= ~MENU_ITEM_VISIBLE;
  else if (item->scene) item->flags |= MENU_ITEM_VISIBLE;
}
void VelkoMenu_SetItemVisibleByHash(MENU_LAYOUT* layout, uint32_t hash, int32_t on) {
  VelkoMenu_SetItemVisible(VelkoMenu_FindItem(layout, hash), on);
}

void VelkoMenu_SetLayoutEnabled(MENU_LAYOUT* layout, int32_t on) {
  // A layout with this tag keeps it, so switching it on or off has no effect.
  if (!layout || layout->tag == MENU_LAYOUT_HAS_WIDE) return;
  layout->tag = on ? MENU_LAYOUT_SHOWN : MENU_LAYOUT_OFF;
}

GFX_SCENE_INSTANCE* VelkoMenu_GetItemScene(MENU_SCENE_ITEM* item) { return item ? item->scene.get() : nullptr; }

void VelkoMenu_SetItemPlacement(MENU_LAYOUT* layout, uint32_t hash, float x, float y, float z, float w) {
  if (float* p = VelkoMenu_GetItemPlacement(layout, hash)) {
    p[0] = x;
    p[1] = y;
    p[2] = z;
    p[3] = w;
  }
}
// Answers a pointer into the item's own record, so writing through it moves the item directly.
float* VelkoMenu_GetItemPlacement(MENU_LAYOUT* layout, uint32_t hash) {
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(layout, hash);
  return item ? item->head.offset : nullptr;
}
void VelkoMenu_SetItemUserWord(MENU_SCENE_ITEM* item, uint32_t word) {
  if (item) item->user_word = word;
}

float VelkoMenu_GetItemTime(const MENU_SCENE_ITEM* item) { return item && item->scene ? item->time : 0.0f; }
float VelkoMenu_GetItemTimeByHash(MENU_LAYOUT* layout, uint32_t hash) {
  return VelkoMenu_GetItemTime(VelkoMenu_FindItem(layout, hash));
}

// Sets the scene to the item's time and shifts the listed nodes without letting the shift build
// up. A node at x 10 with offset 5 is saved as 10 and moved to 15; the next call puts 10 back
// first, so if the animation leaves it alone it ends at 15 again, not 20. saved_x and saved_y must
// therefore hold the unshifted position before the first call.
void VelkoMenu_ApplyItemTime(MENU_SCENE_ITEM* item) {
  GFX_SCENE_INSTANCE* scene = item ? item->scene.get() : nullptr;
  if (!scene) return;
  MENU_NODE_OFFSET* parts = item->parts.get();
  const uint32_t count = parts ? item->part_count : 0;
  for (uint32_t i = 0; i < count; ++i)
    if (float* node = parts[i].node.get()) {
      node[0] = parts[i].saved_x;
      node[1] = parts[i].saved_y;
    }
  scene->SetTime(1, item->time);
  for (uint32_t i = 0; i < count; ++i)
    if (float* node = parts[i].node.get()) {
      parts[i].saved_x = node[0];
      parts[i].saved_y = node[1];
      node[0] += parts[i].offset_x;
      node[1] += parts[i].offset_y;
    }
}

void VelkoMenu_SetItemTime(MENU_SCENE_ITEM* item, float t) {
  if (!item || !item->scene) return;
  // Stored first, because VelkoMenu_ApplyItemTime reads the time from the item.
  item->time = t;
  VelkoMenu_ApplyItemTime(item);
  int32_t phase;
  // With marks at 1 and 2 and the end at 3, a time of 0.5 gives phase 0, 1 and 2 both give 1, 2.5
  // gives 2 and 3 gives 3.
  if (VelkoMenu_GetItemPlayMode(item) == 3) phase = t < item->mark_a ? 0 : t <= item->mark_b ? 1 : t < item->range_end ? 2 : 3;
  else phase = t >= item->range_end ? 3 : 0;
  LIL::SetPhaseBits(item, phase);
}
void VelkoMenu_SetItemTimeByHash(MENU_LAYOUT* layout, uint32_t hash, float seconds) {
  VelkoMenu_SetItemTime(VelkoMenu_FindItem(layout, hash), seconds);
}

int32_t VelkoMenu_GetItemPhase(const MENU_SCENE_ITEM* item) {
  // A missing item counts as finished, so code waiting for phase 3 does not wait for ever.
  return item ? static_cast<int32_t>((item->flags & MENU_ITEM_PHASE_MASK) >> MENU_ITEM_PHASE_SHIFT) : 3;
}
int32_t VelkoMenu_GetItemPhaseByHash(MENU_LAYOUT* layout, uint32_t hash) {
  return VelkoMenu_GetItemPhase(VelkoMenu_FindItem(layout, hash));
}

// Jumps to the time at which the phase begins, without re-timing the scene. Outside play mode 3
// any phase but 0 means the end: asking for 1 stores range_end and phase 3. In mode 3 an unknown
// phase falls back to the start.
void VelkoMenu_SetItemPhase(MENU_SCENE_ITEM* item, int32_t phase) {
  if (!item || !item->scene) return;
  if (VelkoMenu_GetItemPlayMode(item) == 3) {
    item->time = phase == 1 ? item->mark_a : phase == 2 ? item->mark_b : phase == 3 ? item->range_end : item->range_start;
    LIL::SetPhaseBits(item, phase == 1 || phase == 2 || phase == 3 ? phase : 0);
  } else if (phase == 0) {
    item->time = item->range_start;
    LIL::SetPhaseBits(item, 0);
  } else {
    item->time = item->range_end;
    LIL::SetPhaseBits(item, 3);
  }
}
void VelkoMenu_SetItemPhaseByHash(MENU_LAYOUT* layout, uint32_t hash, int32_t phase) {
  VelkoMenu_SetItemPhase(VelkoMenu_FindItem(layout, hash), phase);
}
void VelkoMenu_SetTreePhase(MENU_LAYOUT* layout, int32_t phase) {
  LIL::VisitTree(layout, [phase](MENU_SCENE_ITEM* s) { VelkoMenu_SetItemPhase(s, phase); });
}
void VelkoMenu_FinishTree(MENU_LAYOUT* layout) {
  LIL::VisitTree(layout, [](MENU_SCENE_ITEM* s) {
    if (!s->scene) return;
    const int mode3 = VelkoMenu_GetItemPlayMode(s) == 3;
    // Play mode 3 comes to rest at mark B, not at the end of the range. Phase 2 is written
    // directly, since VelkoMenu_SetItemTime would give 1 at exactly that time.
    s->time = mode3 ? s->mark_b : s->range_end;
    LIL::SetPhaseBits(s, mode3 ? 2 : 3);
  });
}

void VelkoMenu_FinishItem(MENU_SCENE_ITEM* item) {
  if (!item) return;
  // Set before the time, so that VelkoMenu_SetItemTime doesn't take its mode 3 branch. It is set
  // even on an item without a scene.
  VelkoMenu_SetItemPlayMode(item, 4);
  if (!item->scene) return;
  // The scene is posed at the later of the two times, but the item then keeps range_end. With
  // range_end 1.0 and mark_b 1.5 the scene shows 1.5 while the item's time reads 1.0.
  VelkoMenu_SetItemTime(item, item->range_end > item->mark_b ? item->range_end : item->mark_b);
  item->time = item->range_end;
  LIL::SetPhaseBits(item, 3);
}
void VelkoMenu_FinishItemByHash(MENU_LAYOUT* layout, uint32_t hash) { VelkoMenu_FinishItem(VelkoMenu_FindItem(layout, hash)); }

int VelkoMenu_IsAnyItemFinished(MENU_LAYOUT* layout) {
  int any = 0;
  // Goes by the stored phase bits alone, so items without a scene count here too.
  LIL::VisitTree(layout, [&any](MENU_SCENE_ITEM* s) { any |= VelkoMenu_GetItemPhase(s) == 3; });
  return any;
}
int VelkoMenu_IsTreeAnimating(MENU_LAYOUT* layout) {
  int any = 0;
  // An item without a scene never moves: it cannot hold the tree back.
  LIL::VisitTree(layout, [&any](MENU_SCENE_ITEM* s) {
    if (!s->scene) return;
    const uint32_t mode = VelkoMenu_GetItemPlayMode(s);
    const int32_t phase = VelkoMenu_GetItemPhase(s);
    // Play mode 3 counts as moving only before mark A; from there on it is held. Modes other than
    // 1 and 3 never count.
    any |= (mode == 1 && phase != 3) || (mode == 3 && phase == 0);
  });
  return any;
}

// The mode, range, marks and rate are set even without a scene, but time and phase restart only
// with one. If the item or the segment is missing, nothing changes.
void VelkoMenu_ApplyItemSegment(MENU_LAYOUT* layout, MENU_SCENE_ITEM* item, uint32_t segment_hash) {
  MENU_SEGMENT_ITEM* segment = VelkoMenu_FindSegment(layout, segment_hash);
  if (!item || !segment) return;
  VelkoMenu_SetItemPlayMode(item, segment->play_mode);
  // Frames become seconds at 60 a second: a start frame of 30 gives 0.5.
  item->range_start = VelkoMenu_FramesToSeconds(segment->start_frame);
  item->range_end = VelkoMenu_FramesToSeconds(segment->end_frame);
  item->mark_a = VelkoMenu_FramesToSeconds(segment->mark_a_frame);
  item->mark_b = VelkoMenu_FramesToSeconds(segment->mark_b_frame);
  item->rate = segment->rate;
  if (item->scene) {
    item->time = item->range_start;
    LIL::SetPhaseBits(item, 0);
  }
}
void VelkoMenu_PlayItemSegmentByHash(MENU_LAYOUT* layout, uint32_t item_hash, uint32_t segment_hash) {
  VelkoMenu_ApplyItemSegment(layout, VelkoMenu_FindItem(layout, item_hash), segment_hash);
}

float VelkoMenu_FramesToSeconds(int32_t frames) {
  return frames <= 0 ? 0.0f : static_cast<float>(frames) * 0.016666668f;
}
int32_t VelkoMenu_SecondsToFrames(float seconds) {
  // Written as a negated test so that NaN gives 0 as well.
  if (!(seconds > 0.0f)) return 0;
  const float frames = seconds * 60.0f;
  // The limit is the largest float below 2 to the 31st; converting anything larger to int32_t
  // would be undefined. Fractions are dropped, so 1.5 frames become 1.
  return frames >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(frames);
}

void VelkoMenu_MarkItemParts(MENU_LAYOUT* layout, const MENU_PART_MARK* pairs, int32_t count) {
  for (int32_t i = 0; pairs && i < count; ++i) {
    GFX_SCENE_INSTANCE* scene = VelkoMenu_GetItemScene(VelkoMenu_FindItem(layout, pairs[i].item_hash));
    if (!scene) continue;
    auto* texts = Gfx_ScenePtr<GFX_SCENE_TEXT>(scene->texts);
    for (int32_t p = 0; texts && p < scene->text_count; ++p)
      if (texts[p].part_id == pairs[i].part_id) texts[p].flags |= GFX_SCENE_TEXT_CLICKABLE;
  }
}
