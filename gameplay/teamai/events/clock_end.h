// What happens when the game clock's end flag turns on: the end-of-clock
// reactions of both sides (the side behind, or level, reacts second) and
// the stop of play. The reactions, the list callbacks, the stop and the
// reaction record belong to the per-game player states and the behaviours:
// named entries in a seam table; unset, nothing reacts and play does not
// stop. Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

struct CLOCK_END_SEAMS {
  void (*clear_reaction_record)();
  void (*reactions_first)(TEAM_GAME_RECORD* team);
  void (*reactions_second)(TEAM_GAME_RECORD* team);
  void (*run_list_callbacks)();
  void (*stop_play)(int32_t flag);
};
// Copied; null restores the empty world.
void TeamAI_SetClockEndSeams(const CLOCK_END_SEAMS* seams);
const CLOCK_END_SEAMS& TeamAI_GetClockEndSeams();

// Called when the end flag turns on.
void TeamAI_StartClockEndReactions();
