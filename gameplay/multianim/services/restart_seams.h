// What restarts and the tip-off ask of the multi-actor modules that are
// not written yet: the tip-off placement of an on-court actor (two passes),
// the court events and court reactions that the tip-off and the restart
// placement post, the possession-phase end and the catch cancel of a
// former holder. Each is a named entry that forwards to the installed
// routine; unset, it does what an empty multi-actor layer does: nobody is
// placed, no event or reaction is heard, no phase or catch is running to
// end. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct MULTIANIM_RESTART_SEAMS {
  void (*place_for_tip_off)(GAME_ACTOR* actor, int32_t pass);
  void (*post_court_event)(int32_t event);
  void (*start_court_reaction)(GAME_ACTOR* actor, int32_t reaction);
  void (*end_possession_phase)(TEAM_GAME_RECORD* team);
  void (*cancel_catch)(GAME_ACTOR* actor);
};
// The table is copied; any entry may be null; null restores the empty world.
void MultiAnim_SetRestartSeams(const MULTIANIM_RESTART_SEAMS* seams);
const MULTIANIM_RESTART_SEAMS& MultiAnim_GetRestartSeams();

void MultiAnim_PlaceForTipOff(GAME_ACTOR* actor, int32_t pass);
void MultiAnim_PostCourtEvent(int32_t event);
void MultiAnim_StartCourtReaction(GAME_ACTOR* actor, int32_t reaction);
void MultiAnim_EndPossessionPhase(TEAM_GAME_RECORD* team);
void MultiAnim_CancelCatch(GAME_ACTOR* actor);
