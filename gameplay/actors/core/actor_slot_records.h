// The actor core's per-slot records as the team AI's timing tests read
// them: per side and court slot the play word (set while the slot's player
// has a play action of his own to wait for) and the break word (set while
// he may not count as breaking to the basket). The play code that sets them
// is not written yet, so both stay 0 until set. Cleared with the team AI's
// game-start reset. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct ACTOR_SLOT_RECORD {
  int32_t play_word;
  int32_t break_word;
};

// The record of an on-court player's side and court slot; null otherwise.
ACTOR_SLOT_RECORD* Actor_GetSlotRecord(const GAME_ACTOR* actor);
void Actor_ResetSlotRecords();
