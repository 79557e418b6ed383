/*
 * Each kind of made shot looks up its point value and passes it to one helper, which adds it to
 * the shooter's team box score. The ball is not used, and both free-throw calls do the same.
 */
#include "gameplay/rules/shot_box_records.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/match_clock.h"
#include "gameplay/rules/rules_state.h"

namespace shot_box_records_local {
void AddPoints(const GAME_ACTOR* shooter, int32_t points) {
  if (!shooter || !shooter->team || !shooter->team->box_score) return;
  // The period is read at the time of the call, so points must be recorded before the period moves
  // on.
  Player_AddBoxPoints(shooter->team->box_score, points, Rules_GetState()->period);
}
}  // namespace shot_box_records_local

void Rules_RecordFieldGoal(GAME_ACTOR* shooter, GAME_BALL*) {
  shot_box_records_local::AddPoints(shooter, Rules_GetTwoPointValue());
}
void Rules_RecordThreePointer(GAME_ACTOR* shooter) {
  shot_box_records_local::AddPoints(shooter, Rules_GetThreePointValue());
}
void Rules_RecordFreeThrowMade(GAME_ACTOR* shooter) {
  shot_box_records_local::AddPoints(shooter, Rules_GetFreeThrowValue());
}
void Rules_RecordFreeThrowMadeInPlay(GAME_ACTOR* shooter) {
  shot_box_records_local::AddPoints(shooter, Rules_GetFreeThrowValue());
}
