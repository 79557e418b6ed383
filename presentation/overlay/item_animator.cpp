#include "presentation/overlay/item_animator.h"

#include "presentation/overlay/overlay_elements.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"

namespace item_animator_local {

void Give(OVERLAY_ITEM_ANIMATOR* a, OVERLAY_ITEM_COMMAND* c) {
  if (!c) return;
  c->next = a->free_head;
  a->free_head = c;
}

void Empty(OVERLAY_ITEM_ANIMATOR* a) {
  a->current = a->first = a->last = nullptr;
  a->free_head = nullptr;
  for (int32_t i = OVERLAY_ANIMATOR_NODES - 1; i >= 0; --i) {
    a->nodes[i] = OVERLAY_ITEM_COMMAND{};
    Give(a, &a->nodes[i]);
  }
  a->reset_word = 0;
  a->elapsed = 0.0f;
}

MENU_LAYOUT* Layout(const OVERLAY_ITEM_ANIMATOR* a) { return a->owner ? a->owner->layout : nullptr; }

}  // namespace item_animator_local

namespace IAL = item_animator_local;

void OverlayItemAnimator_Init(OVERLAY_ITEM_ANIMATOR* a) {
  if (!a) return;
  IAL::Empty(a);
  a->item = nullptr;
}

void OverlayItemAnimator_Init(OVERLAY_ITEM_ANIMATOR* a, OVERLAY_ELEMENT* owner, uint32_t item_hash) {
  if (!a) return;
  OverlayItemAnimator_Init(a);
  a->owner = owner;
  a->item_hash = item_hash;
}

void OverlayItemAnimator_Copy(OVERLAY_ITEM_ANIMATOR* a, const OVERLAY_ITEM_ANIMATOR* other) {
  if (!a || !other || a == other) return;
  a->owner = other->owner;
  a->item_hash = other->item_hash;
  IAL::Empty(a);
  a->item = other->item;
}

void OverlayItemAnimator_Reset(OVERLAY_ITEM_ANIMATOR* a) { OverlayItemAnimator_Init(a); }

void OverlayItemAnimator_Queue(OVERLAY_ITEM_ANIMATOR* a, int32_t kind, float delay, uint32_t argument,
                               OVERLAY_ITEM_CALLBACK start, OVERLAY_ITEM_CALLBACK finish, uint32_t user) {
  if (!a || !a->free_head) return;
  OVERLAY_ITEM_COMMAND* c = a->free_head;
  a->free_head = c->next;
  *c = OVERLAY_ITEM_COMMAND{kind, delay, argument, 0.0f, 0.0f, 0.0f, start, finish, user, nullptr};
  if (a->last) a->last->next = c;
  else a->first = c;
  a->last = c;
}

void OverlayItemAnimator_QueueMove(OVERLAY_ITEM_ANIMATOR* a, OVERLAY_ITEM_CALLBACK start, float x, float y,
                                   float duration, OVERLAY_ITEM_CALLBACK finish, uint32_t user) {
  if (!a || !a->free_head) return;
  OverlayItemAnimator_Queue(a, OVERLAY_ITEM_MOVE, 0.0f, 0, start, finish, user);
  a->last->x = x;
  a->last->y = y;
  a->last->duration = duration;
}

void OverlayItemAnimator_Cancel(OVERLAY_ITEM_ANIMATOR* a) {
  if (!a) return;
  IAL::Give(a, a->current);
  a->current = nullptr;
  for (OVERLAY_ITEM_COMMAND* c = a->first; c;) {
    OVERLAY_ITEM_COMMAND* next = c->next;
    IAL::Give(a, c);
    c = next;
  }
  a->first = a->last = nullptr;
}

int32_t OverlayItemAnimator_IsItemPlaying(const OVERLAY_ITEM_ANIMATOR* a) {
  if (!a || !a->item) return 0;
  const uint32_t mode = (a->item->flags & MENU_ITEM_MODE_MASK) >> MENU_ITEM_MODE_SHIFT;
  const uint32_t direction = (a->item->flags & MENU_ITEM_PHASE_MASK) >> MENU_ITEM_PHASE_SHIFT;
  return (mode == 1 && direction != 3) || (mode == 3 && direction == 0) ? 1 : 0;
}

void OverlayItemAnimator_Update(OVERLAY_ITEM_ANIMATOR* a, float dt) {
  if (!a) return;
  if (!a->item) a->item = VelkoMenu_FindItem(IAL::Layout(a), a->item_hash);
  if (!a->owner || !IAL::Layout(a) || !a->item) return;
  if (OVERLAY_ITEM_COMMAND* c = a->current) {
    a->elapsed += dt;
    if (!(a->elapsed > c->delay)) return;
    if ((c->kind == OVERLAY_ITEM_SEGMENT || c->kind == OVERLAY_ITEM_MOVE) && OverlayItemAnimator_IsItemPlaying(a))
      return;
    // Finished once: the command stays current only until the next starts.
    if (c->finish) c->finish(a->item_hash, c->kind, c->argument, c->user);
    c->finish = nullptr;
  }
  if (a->first) OverlayItemAnimator_StartNext(a);
}

void OverlayItemAnimator_StartNext(OVERLAY_ITEM_ANIMATOR* a) {
  if (!a) return;
  IAL::Give(a, a->current);
  a->current = a->first;
  a->elapsed = 0.0f;
  OVERLAY_ITEM_COMMAND* c = a->current;
  if (!c) return;
  a->first = c->next;
  if (!a->first) a->last = nullptr;
  c->next = nullptr;
  if (c->start) c->start(a->item_hash, c->kind, c->argument, c->user);
  MENU_LAYOUT* layout = IAL::Layout(a);
  switch (c->kind) {
    case OVERLAY_ITEM_SEGMENT:
      if (a->item) VelkoMenu_ApplyItemSegment(layout, a->item, c->argument);
      break;
    case OVERLAY_ITEM_MOVE:
      if (a->item) {
        // The item's placement is its position; its clock runs the move.
        a->item->flags = (a->item->flags & ~(MENU_ITEM_MODE_MASK | MENU_ITEM_PHASE_MASK)) | (1u << MENU_ITEM_MODE_SHIFT);
        a->item->head.offset[0] = c->x;
        a->item->head.offset[1] = c->y;
        a->item->range_end = a->item->range_start + c->duration;
        VelkoMenu_SetItemTime(a->item, a->item->range_start);
      }
      break;
    case OVERLAY_ITEM_OFF:
    case OVERLAY_ITEM_ON:
      if (MENU_SCENE_ITEM* item = VelkoMenu_FindItem(layout, a->item_hash))
        VelkoMenu_SetItemVisible(item, c->kind == OVERLAY_ITEM_ON);
      break;
    default: break;
  }
}

int32_t OverlayItemAnimator_CountQueued(const OVERLAY_ITEM_ANIMATOR* a) {
  int32_t n = 0;
  for (const OVERLAY_ITEM_COMMAND* c = a ? a->first : nullptr; c; c = c->next) ++n;
  return n;
}
