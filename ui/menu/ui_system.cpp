/*
 * Holds the UI's shared system: displayed trees in descending priority, parked trees, a ring of
 * posted events, a list of deferred display changes and three chains of handlers. An update drains
 * posted events, applies the recorded changes and then advances the displayed trees; drawing walks
 * the same list. Sends run at once, children before parents. VelkoMenu_InitUiRuntime must have
 * made the queue before posts are kept. The last part loads a small table from its own package,
 * checks it on binding and serves its entries.
 */
#include "ui/menu/ui_system.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/heap.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "engine/time/timer.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_runtime.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"

namespace ui_system_local {

constexpr uint32_t kTag = "ui_system.cpp"_kzhash;

UI_SYSTEM system;
int32_t front_end_word = 0;
KZSTATICCONTEXT global_context;
void* token_list = nullptr;
KZUITEXT* text_object = nullptr;
int32_t debug_picking = 0;
int32_t drawn_trees = 0;

// The two fields are separate because a load can finish without the table being found: loaded is
// then 1 and table null, so readers test both.
struct UPDATE_INFO {
  KZSTATICCONTEXT context;
  int32_t loaded = 0;
  const UPDATEINFO_TABLE* table = nullptr;
};
UPDATE_INFO update_info;
UPDATEINFORESOURCEHANDLER update_info_handler;

// Null stands for the shared system. Passing an already resolved pointer through again changes
// nothing, so helpers can each do it.
UI_SYSTEM* Sys(UI_SYSTEM* s) { return s ? s : &system; }

int32_t IndexIn(KZUIELEMENT* const* list, int32_t count, const KZUIELEMENT* tree) {
  for (int32_t i = 0; i < count; ++i)
    if (list[i] == tree) return i;
  return -1;
}

void RemoveAt(KZUIELEMENT** list, int32_t* count, int32_t at) {
  // The ranges overlap, hence memmove. With 5 entries and at = 1, 3 pointers move down, the count
  // drops to 4 and slot 4 is cleared.
  std::memmove(list + at, list + at + 1, static_cast<size_t>(*count - at - 1) * sizeof *list);
  list[--*count] = nullptr;
}

// Before the first displayed tree of lower or equal priority: a tree goes
// in front of the equal ones already shown.
int32_t InsertByPriority(UI_SYSTEM* s, KZUIELEMENT* tree) {
  // Refused before anything is changed, so the caller can leave the tree where it was.
  if (s->displayed_count >= UI_TREE_CAPACITY) return 0;
  int32_t at = 0;
  while (at < s->displayed_count && s->displayed[at]->priority > tree->priority) ++at;
  // With priorities 5, 3, 3, 1 and a new 3, the scan stops at index 1 and 3 pointers move up,
  // giving 5, new 3, 3, 3, 1.
  std::memmove(s->displayed + at + 1, s->displayed + at, static_cast<size_t>(s->displayed_count - at) * sizeof(KZUIELEMENT*));
  s->displayed[at] = tree;
  ++s->displayed_count;
  return 1;
}

// Runs the shown event through the children's subtrees and then on the root, the same order as
// VelkoMenu_SendEventToSubtree. The tree must already be in the list and have its databases.
void ShowTree(UI_SYSTEM* s, KZUIELEMENT* tree) {
  for (KZUIELEMENT* c = tree->FirstChild(); c; c = c->NextSibling()) VelkoMenu_SendEventToSubtree(s, c, 0, UI_EVENT_SHOWN);
  VelkoMenu_RunElementEvent(tree, s, UI_EVENT_SHOWN);
  // Delivers what the shown commands posted before handlers hear of the new tree. Only one pass is
  // made, so a long queue may leave events for later.
  UI_SYSTEM::ProcessEvents(s);
  UI_SYSTEM::DispatchElementCallback(s, UI_CALLBACK_ADDED, tree);
}

// Handlers are told twice: while the tree is not yet released, and again once it has been. The
// second call still passes the tree's pointer.
void TakeDown(UI_SYSTEM* s, KZUIELEMENT* tree) {
  UI_SYSTEM::DispatchElementCallback(s, UI_CALLBACK_REMOVING, tree);
  VelkoMenu_ReleaseElementTree(s, tree);
  UI_SYSTEM::DispatchElementCallback(s, UI_CALLBACK_REMOVED, tree);
}

// Key 0 is the wildcard; otherwise either the name or the alias may match.
int Matches(const KZUIELEMENT* e, uint32_t key) { return key == 0 || e->name == key || e->alias == key; }

// Queues parents before their children, the reverse of the order used by sends. Each descendant
// takes a queue slot of its own.
void PostDescendants(UI_SYSTEM* s, KZUIELEMENT* element, uint32_t event) {
  for (KZUIELEMENT* c = element->FirstChild(); c; c = c->NextSibling()) {
    UI_SYSTEM::PostElementEvent(s, c->name, event);
    PostDescendants(s, c, event);
  }
}

}  // namespace ui_system_local

namespace USY = ui_system_local;

// ---------------------------------------------------------------- handlers

void KZUIHANDLERNODE::Unlink() {
  // The chain is a ring, so both neighbours exist and need no null test. The node ends up linked
  // to itself, which makes a second Unlink harmless.
  prev->next = next;
  next->prev = prev;
  prev = next = this;
}

void KZUIHANDLERNODE::LinkBefore(KZUIHANDLERNODE* at) {
  // Leaves its present chain first, so that a node never sits in two chains.
  Unlink();
  prev = at->prev;
  next = at;
  // Goes through at->prev, the old neighbour, and so must come before that link is overwritten.
  at->prev->next = this;
  at->prev = this;
}

// The base handlers decline everything: 0 lets a dispatch go on to the next handler.
int KZUIGAMEEVENTHANDLER::HandleEvent(uint32_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }
int KZUIELEMENTCALLBACKHANDLER::HandleCallback(uint32_t, KZUIELEMENT*) { return 0; }
int KZUIMATERIALCALLBACKHANDLER::HandleMaterial(void*, uint32_t, KZUIELEMENT*, KZUIELEMENT*) { return 0; }

UI_SYSTEM::UI_SYSTEM() = default;

void UI_SYSTEM::AddGameEventHandler(UI_SYSTEM* s, KZUIGAMEEVENTHANDLER* node) {
  // In a ring, the place before the head is the end, so this handler is asked last.
  if (node) node->LinkBefore(&USY::Sys(s)->game_event_handlers);
}
void UI_SYSTEM::AddElementCallbackHandler(UI_SYSTEM* s, KZUIELEMENTCALLBACKHANDLER* node) {
  if (node) node->LinkBefore(&USY::Sys(s)->element_callback_handlers);
}
void UI_SYSTEM::AddMaterialCallbackHandler(UI_SYSTEM* s, KZUIMATERIALCALLBACKHANDLER* node) {
  if (node) node->LinkBefore(&USY::Sys(s)->material_callback_handlers);
}
void UI_SYSTEM::InsertGameEventHandlerFirst(UI_SYSTEM* s, KZUIGAMEEVENTHANDLER* node) {
  // Goes in front of the current first handler and so gets to answer before it. In an empty chain
  // next is the head itself, and the result is the same as adding.
  if (node) node->LinkBefore(USY::Sys(s)->game_event_handlers.next);
}
void UI_SYSTEM::InsertMaterialCallbackHandlerFirst(UI_SYSTEM* s, KZUIMATERIALCALLBACKHANDLER* node) {
  if (node) node->LinkBefore(USY::Sys(s)->material_callback_handlers.next);
}

int UI_SYSTEM::DispatchGameEvent(UI_SYSTEM* s, uint32_t event, uintptr_t a, uintptr_t b, uintptr_t c) {
  s = USY::Sys(s);
  KZUIHANDLERNODE* head = &s->game_event_handlers;
  for (KZUIHANDLERNODE* n = head->next; n != head;) {
    KZUIHANDLERNODE* following = n->next;  // a listener may take itself out
    // The first nonzero answer ends the walk and becomes the result, so the order of the chain
    // decides who handles an event.
    if (int r = static_cast<KZUIGAMEEVENTHANDLER*>(n)->HandleEvent(event, a, b, c)) return r;
    n = following;
  }
  return 0;
}

int UI_SYSTEM::DispatchElementCallback(UI_SYSTEM* s, uint32_t callback, KZUIELEMENT* element) {
  s = USY::Sys(s);
  int result = 0;
  if (element)
    if (KZUIELEMENTCALLBACKHANDLER* own = element->callback.get()) {
      result = own->HandleCallback(callback, element);
      // Only exactly 1 from the element's own handler ends the dispatch; a 2 still goes on to the
      // shared handlers, where any nonzero answer ends it.
      if (result == 1) return 1;
    }
  KZUIHANDLERNODE* head = &s->element_callback_handlers;
  for (KZUIHANDLERNODE* n = head->next; n != head;) {
    KZUIHANDLERNODE* following = n->next;
    result = static_cast<KZUIELEMENTCALLBACKHANDLER*>(n)->HandleCallback(callback, element);
    if (result) return result;
    n = following;
  }
  return result;
}

int UI_SYSTEM::DispatchMaterialRequest(UI_SYSTEM* s, void* material, uint32_t request, KZUIELEMENT* element,
                                       KZUIELEMENT* child) {
  s = USY::Sys(s);
  KZUIHANDLERNODE* head = &s->material_callback_handlers;
  for (KZUIHANDLERNODE* n = head->next; n != head;) {
    KZUIHANDLERNODE* following = n->next;
    if (int r = static_cast<KZUIMATERIALCALLBACKHANDLER*>(n)->HandleMaterial(material, request, element, child)) return r;
    n = following;
  }
  return 0;
}

UI_SYSTEM* VelkoMenu_GetUiSystem() { return &USY::system; }
void VelkoMenu_RemoveUiHandler(KZUIHANDLERNODE* node) {
  if (node) node->Unlink();
}

// Counts the game-event chain alone; the element and material chains are not included.
int32_t VelkoMenu_CountUiHandlers(UI_SYSTEM* s) {
  s = USY::Sys(s);
  int32_t count = 0;
  for (KZUIHANDLERNODE* n = s->game_event_handlers.next; n != &s->game_event_handlers; n = n->next) ++count;
  return count;
}

// ------------------------------------------------------------ display list

int32_t UI_SYSTEM::IsDisplayed(UI_SYSTEM* s, const KZUIELEMENT* tree) {
  s = USY::Sys(s);
  return USY::IndexIn(s->displayed, s->displayed_count, tree) >= 0;
}
int32_t UI_SYSTEM::IsParked(UI_SYSTEM* s, const KZUIELEMENT* tree) {
  s = USY::Sys(s);
  return USY::IndexIn(s->parked, s->parked_count, tree) >= 0;
}

void UI_SYSTEM::AddElement(UI_SYSTEM* s, KZUIELEMENT* tree, int8_t priority) {
  s = USY::Sys(s);
  // A tree already shown or parked is not shown twice (its databases and
  // list place would be taken over).
  if (!tree || IsDisplayed(s, tree) || IsParked(s, tree)) return;
  // Must be set before the insertion, which reads the order from the trees themselves.
  tree->priority = priority;
  // The tree joins the list before its shown event runs, because a broadcast reaches only
  // displayed trees. When the list is full, no databases are made.
  if (!USY::InsertByPriority(s, tree)) {
    Warn(s, UI_WARN_DEFERRED_DROPPED, tree->name);
    return;
  }
  VelkoMenu_CreateElementDatabases(tree, s);
  USY::ShowTree(s, tree);
}

void UI_SYSTEM::RemoveElement(UI_SYSTEM* s, KZUIELEMENT* tree) {
  s = USY::Sys(s);
  // Only the displayed list is searched, so a parked tree stays parked.
  const int32_t at = USY::IndexIn(s->displayed, s->displayed_count, tree);
  if (at < 0) return;
  // Taken out of the list first, so broadcasts made by the removal handlers no longer reach the
  // tree.
  USY::RemoveAt(s->displayed, &s->displayed_count, at);
  USY::TakeDown(s, tree);
}

void UI_SYSTEM::RemoveTopElement(UI_SYSTEM* s) {
  s = USY::Sys(s);
  if (s->displayed_count) RemoveElement(s, s->displayed[0]);
}

void UI_SYSTEM::ReplaceElement(UI_SYSTEM* s, KZUIELEMENT* old_tree, KZUIELEMENT* new_tree) {
  s = USY::Sys(s);
  if (!new_tree || old_tree == new_tree || IsDisplayed(s, new_tree) || IsParked(s, new_tree)) return;
  // The old tree may be displayed or parked. The new one takes over its slot in the same list, so
  // no search by priority is made.
  KZUIELEMENT** list = s->displayed;
  int32_t at = USY::IndexIn(s->displayed, s->displayed_count, old_tree);
  if (at < 0) {
    list = s->parked;
    at = USY::IndexIn(s->parked, s->parked_count, old_tree);
  }
  if (at < 0) return;
  list[at] = nullptr;
  USY::TakeDown(s, old_tree);
  VelkoMenu_CreateElementDatabases(new_tree, s);
  list[at] = new_tree;
  USY::ShowTree(s, new_tree);
}

// Moves the first displayed tree of this name aside without callbacks or release, so it keeps its
// data and can come back as it was.
int32_t UI_SYSTEM::ParkElement(UI_SYSTEM* s, uint32_t name) {
  s = USY::Sys(s);
  if (s->parked_count >= UI_TREE_CAPACITY) return 0;
  for (int32_t i = 0; i < s->displayed_count; ++i)
    if (s->displayed[i]->name == name) {
      KZUIELEMENT* tree = s->displayed[i];
      USY::RemoveAt(s->displayed, &s->displayed_count, i);
      s->parked[s->parked_count++] = tree;
      return 1;
    }
  return 0;
}

int32_t UI_SYSTEM::UnparkElement(UI_SYSTEM* s, uint32_t name) {
  s = USY::Sys(s);
  for (int32_t i = 0; i < s->parked_count; ++i)
    if (s->parked[i]->name == name) {
      KZUIELEMENT* tree = s->parked[i];
      // Inserted before it leaves the parked list: when the display list is full, the tree stays
      // parked and is not lost. It goes in by its stored priority, in front of equal ones.
      if (!USY::InsertByPriority(s, tree)) return 0;
      USY::RemoveAt(s->parked, &s->parked_count, i);
      return 1;
    }
  return 0;
}

KZUIELEMENT* UI_SYSTEM::GetTopElement(UI_SYSTEM* s) {
  s = USY::Sys(s);
  return s->displayed_count ? s->displayed[0] : nullptr;
}

void UI_SYSTEM::DeferAddElement(UI_SYSTEM* s, KZUIELEMENT* tree, int8_t priority) {
  s = USY::Sys(s);
  if (!tree) return;
  if (s->deferred_count >= UI_DEFERRED_CAPACITY) {
    Warn(s, UI_WARN_DEFERRED_DROPPED, tree->name);
    return;
  }
  // Nothing is checked here but null and room; whether the tree is already shown is decided when
  // the change is applied.
  s->deferred[s->deferred_count++] = {tree, 1, priority};
}

void UI_SYSTEM::DeferRemoveElement(UI_SYSTEM* s, KZUIELEMENT* tree) {
  s = USY::Sys(s);
  if (!tree) return;
  if (s->deferred_count >= UI_DEFERRED_CAPACITY) {
    Warn(s, UI_WARN_DEFERRED_DROPPED, tree->name);
    return;
  }
  s->deferred[s->deferred_count++] = {tree, 0, 0};
}

void UI_SYSTEM::ApplyDeferredChanges(UI_SYSTEM* s) {
  s = USY::Sys(s);
  // Changes recorded while applying (by the shown events) wait for the
  // next update.
  DEFERRED pending[UI_DEFERRED_CAPACITY];
  const int32_t n = s->deferred_count;
  // Copied and the count reset before the first change is applied, so that new records start at
  // slot 0 without overwriting entries still to be handled.
  std::memcpy(pending, s->deferred, sizeof(DEFERRED) * static_cast<size_t>(n));
  s->deferred_count = 0;
  // Applied in the order recorded, which a scene replacement depends on: its removal comes before
  // its addition.
  for (int32_t i = 0; i < n; ++i) {
    if (pending[i].add) AddElement(s, pending[i].tree, pending[i].priority);
    else RemoveElement(s, pending[i].tree);
  }
}

// ------------------------------------------------------------------ events

void VelkoMenu_SendEventToSubtree(UI_SYSTEM* s, KZUIELEMENT* element, uint32_t key, uint32_t event) {
  if (!element) return;
  s = USY::Sys(s);
  // Children go first: for A with children B and D, and C under B, the order is C, B, D, A. The
  // sibling link is read after a child's commands have run, so it must still be valid then.
  for (KZUIELEMENT* c = element->FirstChild(); c; c = c->NextSibling()) VelkoMenu_SendEventToSubtree(s, c, key, event);
  if (USY::Matches(element, key)) VelkoMenu_RunElementEvent(element, s, event);
}

// Same order as the subtree walk, but the starting element never gets the event.
void VelkoMenu_SendEventToDescendants(UI_SYSTEM* s, KZUIELEMENT* element, uint32_t key, uint32_t event) {
  if (!element) return;
  s = USY::Sys(s);
  for (KZUIELEMENT* c = element->FirstChild(); c; c = c->NextSibling()) {
    for (KZUIELEMENT* g = c->FirstChild(); g; g = g->NextSibling()) VelkoMenu_SendEventToSubtree(s, g, key, event);
    if (USY::Matches(c, key)) VelkoMenu_RunElementEvent(c, s, event);
  }
}

void VelkoMenu_UpdateSceneElements(UI_SYSTEM* s, uint32_t key, uint32_t event) {
  s = USY::Sys(s);
  // A command may change the list while it runs: walk a copy.
  KZUIELEMENT* trees[UI_TREE_CAPACITY];
  const int32_t n = s->displayed_count;
  std::memcpy(trees, s->displayed, sizeof(KZUIELEMENT*) * static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    // A tree removed by an earlier tree's commands is skipped. One added during the walk is not in
    // the copy and does not get this event.
    if (!UI_SYSTEM::IsDisplayed(s, trees[i])) continue;
    s->current = trees[i];
    VelkoMenu_SendEventToSubtree(s, trees[i], key, event);
  }
  s->current = nullptr;
}

void VelkoMenu_PostEventToDescendants(UI_SYSTEM* s, KZUIELEMENT* element, uint32_t event) {
  if (element) USY::PostDescendants(USY::Sys(s), element, event);
}

UI_EVENT_ENTRY* UI_SYSTEM::ReserveEvent(UI_SYSTEM* s) {
  s = USY::Sys(s);
  // Without a queue, posts vanish without a warning.
  if (!s->queue) return nullptr;
  // A read index of -1 means empty. Equal indices mean one entry, so every slot of the ring can be
  // used.
  if (s->queue_read < 0) {
    s->queue_read = s->queue_write = 0;
  } else {
    const int32_t next = (s->queue_write + 1) % UI_EVENT_QUEUE_CAPACITY;
    if (next == s->queue_read) return nullptr;  // full: the post is dropped
    s->queue_write = next;
  }
  UI_EVENT_ENTRY* e = &s->queue[s->queue_write];
  *e = {0, 0};
  return e;
}

void UI_SYSTEM::PostElementEvent(UI_SYSTEM* s, uint32_t key, uint32_t event) {
  if (UI_EVENT_ENTRY* e = ReserveEvent(s)) *e = {key, event};
}

// Key 0 addresses each element of every displayed tree.
void UI_SYSTEM::PostEvent(UI_SYSTEM* s, uint32_t event) { PostElementEvent(s, 0, event); }

int32_t UI_SYSTEM::QueuedEventCount(UI_SYSTEM* s) {
  s = USY::Sys(s);
  if (s->queue_read < 0) return 0;
  // Adding the capacity keeps the difference from going negative after a wrap. With capacity C,
  // read at C-2 and write at 1, this gives 3 + 1 = 4 entries.
  return (s->queue_write - s->queue_read + UI_EVENT_QUEUE_CAPACITY) % UI_EVENT_QUEUE_CAPACITY + 1;
}

void UI_SYSTEM::ProcessEvents(UI_SYSTEM* s) {
  s = USY::Sys(s);
  // The bound stops events that keep posting new ones from holding up the frame; what is left
  // waits for the next pass.
  for (int32_t i = 0; i < UI_EVENTS_PER_PASS && s->queue_read >= 0; ++i) {
    // The entry is copied and the ring advanced before delivery, because the commands run may post
    // and write into the freed slot.
    const UI_EVENT_ENTRY e = s->queue[s->queue_read];
    if (s->queue_read == s->queue_write) s->queue_read = s->queue_write = -1;
    else s->queue_read = (s->queue_read + 1) % UI_EVENT_QUEUE_CAPACITY;
    VelkoMenu_UpdateSceneElements(s, e.key, e.event);
  }
}

// ------------------------------------------------------------------- frame

void UI_SYSTEM::Update(UI_SYSTEM* s, float dt) {
  s = USY::Sys(s);
  // The warning list starts again with each update, so it shows what has happened since the last
  // one began.
  s->warning_index = 0;
  std::memset(s->warnings, 0, sizeof s->warnings);
  s->updated = 1;
  // The pause request is turned into the paused state here, once per update, so a request made in
  // the middle of a frame does not change how the rest of it behaves.
  const uint32_t paused = (s->flags.load() & UI_FLAG_PAUSE) ? UI_FLAG_PAUSED : 0;
  SetFlags(s, paused, UI_FLAG_PAUSED);
  if (paused) {
    // The countdown uses real time and so comes before the scaling. The time scale applies only
    // while paused; with a scale of 0, dt becomes 0 and elements are updated as not running.
    if (s->countdown > 0.0f) s->countdown -= dt;
    dt *= s->time_scale;
  }
  // Events come first, so the scene changes they record take effect in this same update.
  ProcessEvents(s);
  ApplyDeferredChanges(s);
  const int32_t running = dt != 0.0f;
  for (int32_t i = 0; i < s->displayed_count; ++i) {
    KZUIELEMENT* tree = s->displayed[i];
    // The tree keeps its place and still receives events; only this time step passes it by.
    if (tree->flags & KZUIELEMENT_FLAG_NO_UPDATE) continue;
    s->current = tree;
    VelkoMenu_UpdateElement(s, tree, dt, running);
  }
  s->current = nullptr;
}

void VelkoMenu_DrawUiSystem(UI_SYSTEM* s, KZUIELEMENT* tree) {
  s = USY::Sys(s);
  s->pick_flag = 0;
  // Null draws all displayed trees. A given tree is drawn alone, without the update check and
  // regardless of the skip flag.
  if (!tree) {
    // Update sets this word and a full draw clears it, so two full draws in a row give a warning;
    // the drawing still goes ahead.
    if (!s->updated) UI_SYSTEM::Warn(s, UI_WARN_DRAW_WITHOUT_UPDATE, 0);
    s->updated = 0;
    if (s->flags.load() & UI_FLAG_SKIP_DRAW) return;
  }
  // Blinking runs at 2 Hz while paused with the countdown above 0.
  s->blink_off = 0;
  if ((s->flags.load() & UI_FLAG_PAUSED) && s->countdown > 0.0f) {
    // Odd quarter seconds are the off phase: at 0.3 s the quotient is 1 and blinking parts are
    // off, at 0.6 s it is 2 and they are on. The zero test guards the division.
    const uint64_t quarter = Util_SecondsToTicks(0.25f);
    if (quarter && (Util_ReadTimer() / quarter) & 1u) s->blink_off = 1;
  }
  // Each draw starts with an empty camera stack, so pushes left over from an earlier draw do not
  // count against the capacity.
  s->camera_top = -1;
  USY::drawn_trees = 0;
  VelkoMenu_BeginElementDrawing(s);
  const KZMATRIX identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  if (tree) {
    s->current = tree;
    ++USY::drawn_trees;
    VelkoMenu_DrawElement(s, tree, &identity);
  } else {
    for (int32_t i = 0; i < s->displayed_count; ++i) {
      s->current = s->displayed[i];
      ++USY::drawn_trees;
      VelkoMenu_DrawElement(s, s->displayed[i], &identity);
    }
  }
  s->current = nullptr;
  if (s->flags.load() & UI_FLAG_SAFE_AREA) VelkoMenu_DrawSafeAreaGuides(s, &identity);
  if (s->flags.load() & UI_FLAG_SIDE_BARS) VelkoMenu_DrawSideBars(s, &identity);
}

int32_t VelkoMenu_GetDrawnTreeCount() { return USY::drawn_trees; }

void UI_SYSTEM::SetFlags(UI_SYSTEM* s, uint32_t bits, uint32_t mask) {
  s = USY::Sys(s);
  uint32_t old = s->flags.load();
  // A failed exchange reloads old, and the new value is worked out again, so a change made to
  // other bits in between is kept. Bits outside the mask are ignored: old 1010, bits 0001 and mask
  // 0011 give 1001.
  while (!s->flags.compare_exchange_weak(old, (old & ~mask) | (bits & mask))) {
  }
}

uint32_t UI_SYSTEM::GetFlags(UI_SYSTEM* s) { return USY::Sys(s)->flags.load(); }
void UI_SYSTEM::SetTimeScale(UI_SYSTEM* s, float factor) { USY::Sys(s)->time_scale = factor; }

void UI_SYSTEM::SetScreenSize(UI_SYSTEM* s, float width, float height) {
  s = USY::Sys(s);
  s->half_width = width / 2.0f;
  s->half_height = height / 2.0f;
}

void UI_SYSTEM::SetPointer(UI_SYSTEM* s, uint32_t button, float x, float y) {
  s = USY::Sys(s);
  if (x != s->raw_pointer_x || y != s->raw_pointer_y) {
    s->raw_pointer_x = x;
    s->raw_pointer_y = y;
    // Turns a 0 to 1 position into one centred on the screen: with a half width of 640, x = 0
    // gives -640, 0.5 gives 0 and 1 gives 640.
    s->pointer_x = 2.0f * s->half_width * (x - 0.5f);
    s->pointer_y = 2.0f * s->half_height * (y - 0.5f);
    s->pointer_changed = 1;
  }
  // Outside the test, so a button change is recorded even when the pointer has not moved.
  s->pointer_button = button;
}

void UI_SYSTEM::Warn(UI_SYSTEM* s, uint32_t kind, uint32_t value) {
  s = USY::Sys(s);
  s->warnings[s->warning_index] = {kind, value};
  // Wraps from 7 to 0, so the ninth warning since the last update replaces the first.
  s->warning_index = (s->warning_index + 1) & 7;
}

int32_t UI_SYSTEM::PushCamera(UI_SYSTEM* s, void* camera) {
  s = USY::Sys(s);
  // camera_top is the index of the last camera, -1 when empty. After a refused push the caller
  // must not pop, or it would take off a camera pushed by someone else.
  if (s->camera_top + 1 >= UI_CAMERA_CAPACITY) {
    Warn(s, UI_WARN_CAMERA_DROPPED, 0);
    return 0;
  }
  s->cameras[++s->camera_top] = camera;
  return 1;
}

void UI_SYSTEM::PopCamera(UI_SYSTEM* s) {
  s = USY::Sys(s);
  if (s->camera_top >= 0) s->cameras[s->camera_top--] = nullptr;
}

// ----------------------------------------------------------------- start-up

void VelkoMenu_SetTextTokenList(void* list) { USY::token_list = list; }
void* VelkoMenu_GetTextTokenList() { return USY::token_list; }
void VelkoMenu_SetUiTextObject(KZUITEXT* text) { USY::text_object = text; }
KZUITEXT* VelkoMenu_GetUiTextObject() { return USY::text_object; }
void VelkoMenu_SetUiDebugPicking(int32_t on) { USY::debug_picking = on; }
int32_t VelkoMenu_GetUiDebugPicking() { return USY::debug_picking; }

int32_t VelkoMenu_InitUiRuntime() {
  KZHEAPINTERFACE* heap = VelkoMenu_GetUiHeap();
  if (!heap) return 0;
  UI_SYSTEM& s = USY::system;
  // A repeated call keeps the existing queue and the events in it.
  if (!s.queue) {
    s.queue = static_cast<UI_EVENT_ENTRY*>(
        heap->Alloc(sizeof(UI_EVENT_ENTRY) * UI_EVENT_QUEUE_CAPACITY, 4, KZHEAP_PLACEMENT_DEFAULT, USY::kTag, __LINE__));
    s.queue_read = s.queue_write = -1;
  }
  VelkoMenu_GetRootUiContext();
  VelkoMenu_CreateElementDatabasePool();
  // After a failed allocation the queue is still null, so a later call tries again.
  return s.queue != nullptr;
}

// Returns the old value so that a caller can put it back.
int32_t VelkoMenu_SetFrontEndWord(int32_t value) {
  const int32_t previous = USY::front_end_word;
  USY::front_end_word = value;
  return previous;
}

int32_t VelkoMenu_GetFrontEndWord() { return USY::front_end_word; }

KZSTATICCONTEXT* VelkoMenu_GetGlobalContext() { return &USY::global_context; }

// -------------------------------------------------------------- update info

int UPDATEINFORESOURCEHANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = header && item ? Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size) : nullptr;
  // Size and 4-byte alignment are checked before the data is read as a table.
  if (!data || size < sizeof(UPDATEINFO_TABLE) || (reinterpret_cast<uintptr_t>(data) & 3)) return 0;
  auto* table = reinterpret_cast<UPDATEINFO_TABLE*>(data);
  // An entry takes 24 bytes, the six words that the entry getter steps by. The product is formed
  // in 64 bits, so a count of 0x10000000 cannot wrap to a small size. A zero offset is accepted
  // only with a count of 0.
  const int ok = table->count >= 0 &&
                 (table->entries ? Util_CheckSelfRelative(&table->entries, data, size,
                                                          24ull * static_cast<uint32_t>(table->count), 4)
                                 : table->count == 0);
  if (!ok) {
    // The item stays findable after a refused bind: it reads as no entries.
    table->count = 0;
    table->entries = 0;
    return 0;
  }
  // Done only after the check, which works on the offset as stored in the package.
  if (table->entries) Util_FixUpSelfRelative(&table->entries);
  return 1;
}

int UPDATEINFORESOURCEHANDLER::Unbind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) { return 1; }

UPDATEINFORESOURCEHANDLER* VelkoMenu_GetUpdateInfoHandler() { return &USY::update_info_handler; }

namespace ui_system_local {
int OnUpdateInfoDone(int success, uintptr_t) {
  // Turns any nonzero success value into the exact 1 that the receiver tests for.
  VelkoMenu_OnUpdateInfoLoaded(success ? 1 : 0);
  return 1;
}
}  // namespace ui_system_local

void VelkoMenu_LoadUpdateInfo() {
  USY::UPDATE_INFO& u = USY::update_info;
  if (u.loaded) return;
  LOADING_THREAD& loading = Loading_GetService();
  // Together with the loaded test this makes repeated calls start one load: the context may be
  // linked already, or its request still waiting.
  if (u.context.IsLinked() || loading.manager.FindRequestForContext(&u.context)) return;
  loading.LoadStaticContext(&u.context, VELKO_UPDATE_INFO_CONTEXT_HASH, u"updateinfo.iff", nullptr, nullptr, nullptr,
                            &USY::OnUpdateInfoDone, 0, 0, USY::kTag, __LINE__);
}

void VelkoMenu_OnUpdateInfoLoaded(int32_t status) {
  // A failed load leaves loaded at 0, so the table can be requested again.
  if (status != 1) return;
  USY::UPDATE_INFO& u = USY::update_info;
  u.table = static_cast<const UPDATEINFO_TABLE*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, UPDATEINFO_ITEM_NAME,
                                                                    UPDATEINFO_RESOURCE_TYPE, 0, nullptr, 0));
  u.loaded = 1;
}

void VelkoMenu_UnloadUpdateInfo() {
  USY::UPDATE_INFO& u = USY::update_info;
  if (!u.loaded) return;
  // The table pointer is dropped before the package is unloaded, so the getters report nothing
  // from then on and do not read released data.
  u.loaded = 0;
  u.table = nullptr;
  Loading_GetService().UnloadContextByHash(VELKO_UPDATE_INFO_CONTEXT_HASH, nullptr, 0);
}

int32_t VelkoMenu_GetUpdateInfoCount() {
  const USY::UPDATE_INFO& u = USY::update_info;
  return u.loaded && u.table ? u.table->count : 0;
}

uint32_t VelkoMenu_GetUpdateInfoHeader() {
  const USY::UPDATE_INFO& u = USY::update_info;
  return u.loaded && u.table ? u.table->header : 0;
}

void VelkoMenu_GetUpdateInfoEntry(int32_t i, uint32_t* word3, uint32_t* word1_less_one, uint32_t* word2,
                                  uint32_t* word0) {
  const USY::UPDATE_INFO& u = USY::update_info;
  // The outputs are left untouched for an index out of range or a missing table, so callers should
  // preset them.
  if (!u.loaded || !u.table || i < 0 || i >= u.table->count) return;
  // Six words to an entry: entry 2 starts at word 12, which is byte 48.
  const auto* e = static_cast<const uint32_t*>(Window_FromOffset(u.table->entries)) + 6 * i;
  if (word3) *word3 = e[3];
  // Handed out as one less than stored; a stored 0 comes out as 0xFFFFFFFF.
  if (word1_less_one) *word1_less_one = e[1] - 1u;
  if (word2) *word2 = e[2];
  if (word0) *word0 = e[0];
}
