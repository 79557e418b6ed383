/*
 * Advances a possession plan by at most one step per call, and starts the holder's own action once
 * enough team-mates are ready.
 */
#include "gameplay/courteval/offence/situation_walker.h"

#include "gameplay/ball/plays/entry_pass.h"
#include "gameplay/rules/history/holder_picks.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/history/situation_steps.h"
#include "gameplay/rules/history/team_history.h"

int32_t CourtEval_WalkSituation(TEAM_GAME_RECORD* team, PossessionSituation* record, float dt) {
  // An empty or already finished plan returns 1 with the record untouched, so calls after the end
  // keep reporting the end.
  if (!record || !record->kind || record->current_step < 0 || record->current_step > record->last_step ||
      record->current_step >= SITUATION_STEPS)
    return 1;
  const int32_t kind = record->steps[record->current_step].kind;
  if ((kind >= SITUATION_SLOT_PLAYER && kind <= SITUATION_BASKET_CUT) || kind == SITUATION_SHOOT)
    Ball_PassTowardEntryPlayer(record, team);
  if (!Rules_RunSituationStep(record, team)) {
    record->step_time += dt;
    return 0;
  }
  // With last_step 2, ending step 2 makes current_step 3 and returns 1. The frame's dt is not
  // carried over, so the next step starts at exactly zero.
  ++record->current_step;
  record->step_time = 0.0f;
  Rules_GetSituationBlock(team)->step_state = 0;
  return record->current_step > record->last_step ? 1 : 0;
}

int32_t CourtEval_RunReadyStep(PossessionSituation* record) {
  if (!record || record->current_step < 0 || record->current_step >= SITUATION_STEPS) return 0;
  const SituationStep& s = record->steps[record->current_step];
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  if (!holder || MultiAnim_CountReadyTeamMates(holder) < s.ready_mark) return 0;
  return Rules_StartHolderAction(holder, 0);
}
