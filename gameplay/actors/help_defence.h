// The defence's help records: the state of the help defence (who stays
// back as the safety, the per-slot switch and ready times, the slots
// covered in the current update) and, by defender court slot, the slot
// record of the assigned attacker with its help and zone-inside words. The
// defence's control states fill them; the actor core lays them out and
// clears them with the transition coordinator. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct HELP_DEFENCE_STATE {
  GAME_ACTOR* safety;       // null none
  float switch_time[5];     // by defender court slot 1..5
  float ready_time[5];
  float help_stamp;         // game time of the last change of help_active
  int32_t covered[5];
  int32_t help_active;
  int32_t reroll;
  int32_t fallback;
  float leave_distance;
  float leave_time;
  GAME_ACTOR* nearest_attacker;
  GAME_ACTOR* defenders_by_distance[5];
};

struct DEFENCE_SLOT_RECORD {
  GAME_ACTOR* attacker;  // the slot's assigned attacker
  int32_t help;          // 0 none, 1 or 2
  int32_t zone_inside;
  int32_t words[2];
};

HELP_DEFENCE_STATE* Actor_GetHelpDefenceState();
// Clears the help state and every slot record.
void Actor_ClearHelpDefence();
// The slot record of the actor's court slot; null outside 1..5.
DEFENCE_SLOT_RECORD* Actor_GetDefenceRecord(const GAME_ACTOR* actor);
