/*
 * Keeps two small fixed arrays of owners, each paired with a flow state id, and answers questions
 * about what they hold. Every edit leaves the live entries packed at the front, so readers walk
 * only the first count of them. Syncing rebuilds the flow list from nothing, so an entry added to
 * it directly survives a sync only if the chain yields it too.
 */
#include "presentation/overlay/presentation_sequences.h"

#include "presentation/flow/flow_state.h"

namespace presentation_sequences_local {
struct ENTRY {
  const void* owner;
  int32_t flow_state_id;
};
struct LIST {
  ENTRY entries[OVERLAY_SEQUENCE_CAPACITY];
  int32_t count;
};
LIST lists[2] = {};

LIST* Find(int32_t list) { return list == OVERLAY_SEQUENCE_FLOW || list == OVERLAY_SEQUENCE_MOMENTS ? &lists[list] : nullptr; }
}  // namespace presentation_sequences_local

namespace PSQ = presentation_sequences_local;

void Overlay_AddPresentationSequence(int32_t list, const void* owner, int32_t flow_state_id) {
  PSQ::LIST* l = PSQ::Find(list);
  if (!l || !owner) return;
  for (int32_t i = 0; i < l->count; ++i)
    if (l->entries[i].owner == owner) {
      l->entries[i].flow_state_id = flow_state_id;
      return;
    }
  if (l->count < OVERLAY_SEQUENCE_CAPACITY) l->entries[l->count++] = {owner, flow_state_id};
}

void Overlay_RemovePresentationSequence(int32_t list, const void* owner) {
  PSQ::LIST* l = PSQ::Find(list);
  if (!l) return;
  for (int32_t i = 0; i < l->count; ++i)
    if (l->entries[i].owner == owner) {
      // Closing the gap keeps the order: removing B from A, B, C leaves A, C.
      for (int32_t j = i + 1; j < l->count; ++j) l->entries[j - 1] = l->entries[j];
      --l->count;
      return;
    }
}

void Overlay_ClearPresentationSequences() {
  PSQ::lists[0] = {};
  PSQ::lists[1] = {};
}

int32_t Overlay_CountPresentationSequences(int32_t list) {
  const PSQ::LIST* l = PSQ::Find(list);
  return l ? l->count : 0;
}

int32_t Overlay_IsPresentationSequenceActive() { return PSQ::lists[0].count > 0 || PSQ::lists[1].count > 0 ? 1 : 0; }

int32_t Overlay_IsPresentationSequenceOfStateActive(int32_t flow_state_id) {
  for (const PSQ::LIST& l : PSQ::lists)
    for (int32_t i = 0; i < l.count; ++i)
      if (l.entries[i].flow_state_id == flow_state_id) return 1;
  return 0;
}

void Overlay_SyncFlowSequences(const FLOW_STATE* root) {
  PSQ::LIST& l = PSQ::lists[OVERLAY_SEQUENCE_FLOW];
  l = {};
  for (const FLOW_STATE* s = root; s && s->active && l.count < OVERLAY_SEQUENCE_CAPACITY; s = s->activeChild) {
    if (dynamic_cast<const FLOW_STATE_SEQUENCE*>(s)) l.entries[l.count++] = {s, s->id};
    // A state that is its own active child ends the walk; one that is no sequence would otherwise
    // loop forever, since the count never grows.
    if (s->activeChild == s) break;
  }
}
