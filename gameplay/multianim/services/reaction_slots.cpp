/*
 * Keeps records and nodes in two fixed pools, each with a list whose first part holds the items in
 * use, so taking and releasing need no allocation. A post takes a node, counts it on its record
 * and hands it to the rules code. Withdrawals and clears end in MultiAnim_RemoveReactionNode,
 * which keeps links, counts and lists in step. MultiAnim_InitReactionSlots has to run first: until
 * then no actor has a table and no record can be taken.
 */
#include "gameplay/multianim/services/reaction_slots.h"

#include <limits>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/rules/state/reaction_slot_rules.h"

namespace reaction_slots_local {
HAPPENING_RECORD records[REACTION_RECORD_POOL];
HAPPENING_RECORD* record_list[REACTION_RECORD_POOL + 1];  // positions 1..30
int32_t records_in_use = 0;
REACTION_NODE nodes[REACTION_NODE_POOL];
REACTION_NODE* node_list[REACTION_NODE_POOL + 1];
int32_t nodes_in_use = 0;
REACTION_SLOT_TABLE tables[REACTION_TABLE_POOL];
const GAME_ACTOR* owners[REACTION_TABLE_POOL];
int32_t tables_given = 0;
// A drill flag that switches the slot rules off (the follow-up still runs).
constexpr uint32_t kNoSlotRules = 0x80000;

// Swaps the in-use item with the last in use and shortens the in-use part.
template <typename T>
void Release(T* item, T** list, int32_t& in_use) {
  // With 5 in use, releasing position 2 moves the item at 5 to 2, puts the released one at 5 and
  // leaves 4 in use, so the next take hands out that same item.
  const int32_t p = item->index;
  // An item already released lies past in_use and is turned away here, so a second release can't
  // shorten the list again.
  if (in_use <= 0 || p < 1 || p > in_use || list[p] != item) return;
  T* last = list[in_use];
  list[p] = last;
  last->index = p;
  list[in_use] = item;
  item->index = in_use;
  --in_use;
}
void ReleaseRecord(HAPPENING_RECORD* r) { Release(r, record_list, records_in_use); }
void ReleaseNode(REACTION_NODE* n) { Release(n, node_list, nodes_in_use); }

void GiveTables(GAME_ACTOR* head) {
  // tables_given carries on from one kind list to the next; once all 107 tables are given, later
  // actors get none and posts to them return -1.
  for (GAME_ACTOR* a = head; a && tables_given < REACTION_TABLE_POOL; a = Actor_GetNextOfKind(a))
    owners[tables_given++] = a;
}

// Each removal moves the next node up to the head, so the loop ends with the slot empty. The
// caller checks the slot range.
void ClearSlot(REACTION_SLOT_TABLE* table, int32_t slot) {
  while (REACTION_NODE* n = table->heads[slot]) MultiAnim_RemoveReactionNode(table, slot, n);
}
}  // namespace reaction_slots_local

namespace RSL = reaction_slots_local;

void MultiAnim_InitReactionSlots() {
  // The tables are emptied without removing their nodes one by one, which works only because both
  // pools are rebuilt below.
  for (REACTION_SLOT_TABLE& t : RSL::tables) t = REACTION_SLOT_TABLE{};
  for (int32_t k = 0; k < REACTION_RECORD_POOL; ++k) {
    RSL::records[k] = HAPPENING_RECORD{};
    RSL::records[k].index = k + 1;
    RSL::record_list[k + 1] = &RSL::records[k];
  }
  for (int32_t k = 0; k < REACTION_NODE_POOL; ++k) {
    RSL::nodes[k] = REACTION_NODE{};
    RSL::nodes[k].index = k + 1;
    RSL::node_list[k + 1] = &RSL::nodes[k];
  }
  RSL::record_list[0] = nullptr;
  RSL::node_list[0] = nullptr;
  RSL::records_in_use = 0;
  RSL::nodes_in_use = 0;
  RSL::tables_given = 0;
  for (const GAME_ACTOR*& o : RSL::owners) o = nullptr;
  RSL::GiveTables(Actor_GetFirstPlayer());
  RSL::GiveTables(Actor_GetFirstBench());
  RSL::GiveTables(Actor_GetKindHead(ACTOR_KIND_REFEREE));
  RSL::GiveTables(Actor_GetKindHead(ACTOR_KIND_COACH));
}

REACTION_SLOT_TABLE* MultiAnim_GetReactionTable(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  for (int32_t k = 0; k < RSL::tables_given; ++k)
    if (RSL::owners[k] == actor) return &RSL::tables[k];
  return nullptr;
}

HAPPENING_RECORD* MultiAnim_TakeReactionRecord() {
  // A pool not yet set up (before the first game start) gives none, as a
  // full one does.
  if (RSL::records_in_use >= REACTION_RECORD_POOL || !RSL::record_list[RSL::records_in_use + 1]) return nullptr;
  HAPPENING_RECORD* r = RSL::record_list[++RSL::records_in_use];
  // The index has to outlive the zeroing, since Release finds the record's list position by it.
  const int32_t index = r->index;
  *r = HAPPENING_RECORD{};
  r->index = index;
  return r;
}

void MultiAnim_ReleaseReactionRecordIfUnused(HAPPENING_RECORD* record) {
  if (record && record->ref_count <= 0) RSL::ReleaseRecord(record);
}

int32_t MultiAnim_GetReactionRecordsInUse() { return RSL::records_in_use; }
int32_t MultiAnim_GetReactionNodesInUse() { return RSL::nodes_in_use; }

HAPPENING_RECORD* MultiAnim_GetReactionRecordAt(int32_t position) {
  return position >= 1 && position <= RSL::records_in_use ? RSL::record_list[position] : nullptr;
}

int32_t MultiAnim_PostToActor(GAME_ACTOR* actor, int32_t slot, HAPPENING_RECORD* record) {
  REACTION_SLOT_TABLE* table = MultiAnim_GetReactionTable(actor);
  if (!table || !record || slot < 0 || slot >= REACTION_SLOTS) return -1;
  // A slot with a node waiting takes no second post. The refusals come before a node is taken, so
  // -1 leaves pools and counts unchanged.
  if (table->heads[slot] || RSL::nodes_in_use >= REACTION_NODE_POOL) return -1;
  REACTION_NODE* node = RSL::node_list[++RSL::nodes_in_use];
  node->next = nullptr;
  node->due_time = std::numeric_limits<float>::infinity();
  node->started = 0;
  node->timed = 0;
  node->record = record;
  ++record->ref_count;
  record->slot = slot;
  Rules_SetReaction(table, slot, node);
  return slot;
}

void MultiAnim_PostToTeam(TEAM_GAME_RECORD* team, int32_t slot, HAPPENING_RECORD* record) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (!team || a->team == team) MultiAnim_PostToActor(a, slot, record);
}

void MultiAnim_RemoveReactionNode(REACTION_SLOT_TABLE* table, int32_t slot, REACTION_NODE* node) {
  if (!table || !node || slot < 0 || slot >= REACTION_SLOTS) return;
  // link is the address of the pointer that leads to the node, so the head and a later node are
  // unlinked the same way. A node that isn't in this slot changes nothing.
  for (REACTION_NODE** link = &table->heads[slot]; *link; link = &(*link)->next) {
    if (*link != node) continue;
    *link = node->next;
    node->next = nullptr;
    if (HAPPENING_RECORD* r = node->record) {
      // A record held by three nodes goes 3, 2, 1, 0 and is released with the third removal.
      if (r->ref_count > 0) --r->ref_count;
      if (r->ref_count <= 0 && RSL::records_in_use > 0) RSL::ReleaseRecord(r);
    }
    node->record = nullptr;
    RSL::ReleaseNode(node);
    return;
  }
}

void MultiAnim_WithdrawFromSlot(REACTION_SLOT_TABLE* table, int32_t slot, const HAPPENING_RECORD* record) {
  if (!table || slot < 0 || slot >= REACTION_SLOTS) return;
  // The walk must end at the removal, because the removed node's next is cleared.
  for (REACTION_NODE* n = table->heads[slot]; n; n = n->next)
    if (n->record == record) return MultiAnim_RemoveReactionNode(table, slot, n);
}

void MultiAnim_ClearActorSlot(void*, int32_t slot, GAME_ACTOR* actor) {
  if (REACTION_SLOT_TABLE* t = MultiAnim_GetReactionTable(actor); t && slot >= 0 && slot < REACTION_SLOTS)
    RSL::ClearSlot(t, slot);
}

void MultiAnim_WithdrawSlotEverywhere(int32_t slot) {
  // Walks the player list only; bench, referee and coach tables keep what they hold in this slot.
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) MultiAnim_ClearActorSlot(nullptr, slot, a);
}

void MultiAnim_ClearReactionTable(REACTION_SLOT_TABLE* table) {
  if (!table) return;
  for (int32_t s = 0; s < REACTION_SLOTS; ++s) RSL::ClearSlot(table, s);
}

void MultiAnim_StepAllReactionSlots() {
  if (!CourtEval_IsDrillFlagSet(RSL::kNoSlotRules))
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Rules_RunReactions(a);
  Rules_CollectReactionArguments();
}
