#include "gameplay/rules/reaction_slot_rules.h"

#include "gameplay/multianim/reaction_slots.h"

void Rules_AttachReactionNode(REACTION_TABLE* table, int32_t slot, REACTION_NODE* node) {
  if (!table || slot < 0 || slot >= REACTION_SLOTS) return;
  while (REACTION_NODE* held = table->heads[slot]) MultiAnim_RemoveReactionNode(table, slot, held);
  node->next = nullptr;
  table->heads[slot] = node;
}

void Rules_StepReactionSlots(GAME_ACTOR*) {}

void Rules_StepReactionFollowUp() {
  // Walk down so that a release (which moves the last record into the
  // freed position) never skips one.
  for (int32_t n = MultiAnim_GetReactionRecordsInUse(); n >= 1; --n)
    if (REACTION_RECORD* r = MultiAnim_GetReactionRecordAt(n); r && r->ref_count <= 0)
      MultiAnim_ReleaseReactionRecordIfUnused(r);
}
