// The presentation's two sequence lists: what owns the screen apart from
// the broadcast's own states. The flow list holds the flow tree's running
// sequences (its sequence states on the root's active chain, each by its
// state id), which the hub takes from the tree after each step; the moment
// list holds the full-screen moments the rules start (the career cut-ins,
// from being shown until they are idle again). Each owner holds at most one
// entry a list; a full list drops a new entry. Cleared at the
// presentation's start and end. Main thread only.
#pragma once
#include <cstdint>

class FLOW_STATE;

constexpr int32_t OVERLAY_SEQUENCE_FLOW = 0;
constexpr int32_t OVERLAY_SEQUENCE_MOMENTS = 1;
constexpr int32_t OVERLAY_SEQUENCE_CAPACITY = 8;

// Adds the owner's entry (again: its state id is replaced); removes it.
void Overlay_AddPresentationSequence(int32_t list, const void* owner, int32_t flow_state_id);
void Overlay_RemovePresentationSequence(int32_t list, const void* owner);
void Overlay_ClearPresentationSequences();
int32_t Overlay_CountPresentationSequences(int32_t list);
// 1 while either list holds an entry.
int32_t Overlay_IsPresentationSequenceActive();
// 1 while an entry of that flow state id is in either list.
int32_t Overlay_IsPresentationSequenceOfStateActive(int32_t flow_state_id);
// Makes the flow list the sequence states on the active chain from the
// root, in chain order.
void Overlay_SyncFlowSequences(const FLOW_STATE* root);
