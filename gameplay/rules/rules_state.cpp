/*
 * Owns the rules' single state record and answers queries about the ball and the score. The record
 * is filled by the first Rules_GetState call or by an explicit reset, and a reset also links each
 * team's game record to its court side here and then resets the rules' other records.
 */
#include "gameplay/rules/rules_state.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/players/match_box_line.h"
#include "gameplay/players/team_game_record.h"
#include "gameplay/rules/rules_records.h"

namespace rules_state_local {
int32_t state_word = 0;
RULES_STATE state = {};
bool reset_once = false;
}  // namespace rules_state_local

RULES_STATE* Rules_GetState() {
  if (!rules_state_local::reset_once) Rules_ResetState();
  return &rules_state_local::state;
}

void Rules_ResetState() {
  // Set before the work below, so a Rules_GetState call made during the reset returns the record
  // and does not start another reset.
  rules_state_local::reset_once = true;
  RULES_STATE& s = rules_state_local::state;
  s = RULES_STATE{};
  s.offence = Player_GetTeamGameRecord(0);
  s.defence = Player_GetTeamGameRecord(1);
  s.inbound_spot[3] = 1.0f;
  s.court_corner[0] = 762.0f;
  s.court_corner[1] = 1432.56f;
  for (int32_t side = 0; side < 2; ++side) {
    s.court_sides[side].attack_direction = side == 0 ? 1 : -1;
    s.court_sides[side].timeouts[0] = 6;
    s.court_sides[side].timeouts[1] = 1;
    // The link points into the static record, so it keeps its address through later resets while
    // the values behind it return to their defaults.
    Player_GetTeamGameRecord(side)->court_side = &s.court_sides[side];
  }
  Rules_ResetRecords();
}

int32_t Rules_GetStateWord() { return rules_state_local::state_word; }
int32_t Rules_IsState2() { return rules_state_local::state_word == 2 ? 1 : 0; }

GAME_ACTOR* Rules_GetBallHolder() {
  GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  return holder && holder->kind == ACTOR_KIND_PLAYER ? holder : nullptr;
}

int32_t Rules_FindBallInList(const GAME_ACTOR* actor, float* caught_time) {
  if (!actor) return 0;
  for (const ACTOR_ATTACHMENT* a = actor->attachments; a; a = a->next) {
    // Attachments of other kinds and ball entries without an object are passed over. When no ball
    // is found, caught_time is left as the caller had it.
    if (a->kind != ACTOR_ATTACHMENT_BALL || !a->object) continue;
    if (caught_time) *caught_time = Ball_GetCaughtTime(static_cast<const GAME_BALL*>(a->object));
    return 1;
  }
  return 0;
}
int32_t Rules_HasMarkedPlayer() { return 0; }
GAME_ACTOR* Rules_GetMarkedPlayer() { return nullptr; }

// Positive when the team leads: 54 against 60 gives -6. A null team gives 0, the same as a tie.
int32_t Rules_GetScoreMargin(const TEAM_GAME_RECORD* team) {
  if (!team) return 0;
  const int32_t own = Player_GetBoxPoints(Player_GetTeamBoxLine(team->side_index & 1), MATCH_BOX_TOTAL);
  const int32_t other = Player_GetBoxPoints(Player_GetTeamBoxLine(1 - (team->side_index & 1)), MATCH_BOX_TOTAL);
  return own - other;
}
