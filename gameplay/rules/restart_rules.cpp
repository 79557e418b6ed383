/*
 * Keeps one shared block of restart words and moves a restart between teams through the rules
 * state. Rules_SetRestartAtSpot builds a spot from the team's attack direction and passes it to
 * Rules_SetRestartSpot, which bounds z and stores it. Rules_SetInboundSpot writes the same team
 * and spot fields without that bound, so the later call of the two wins.
 */
#include "gameplay/rules/restart_rules.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace restart_rules_local {
RULES_RESTART_WORDS g_words = {0, 0, 0, nullptr, 0.0f, {-1, -1, -1}, 0, 0, 0, 0};
}

RULES_RESTART_WORDS* Rules_GetRestartWords() { return &restart_rules_local::g_words; }

void Rules_ResetRestartWords() {
  // The blank value also zeroes the score marker, so the loop that sets it to -1 has to follow.
  restart_rules_local::g_words = RULES_RESTART_WORDS{};
  for (int32_t& w : restart_rules_local::g_words.score_marker) w = -1;
}

void Rules_SetRestartSpot(TEAM_GAME_RECORD* team, const float point[4]) {
  RULES_STATE* rs = Rules_GetState();
  // Stored ahead of the null test, so a call without a point still changes the team.
  rs->inbound_team = team;
  if (!point) return;
  const float limit = RULES_COURT_HALF_LENGTH - RULES_RESTART_MARGIN;
  float z = point[2];
  if (z > limit) z = limit;
  if (z < -limit) z = -limit;
  rs->inbound_spot[0] = point[0];
  rs->inbound_spot[1] = point[1];
  rs->inbound_spot[2] = z;
  rs->inbound_spot[3] = 1.0f;
}

void Rules_SetRestartAtSpot(TEAM_GAME_RECORD* team, GAME_ACTOR* actor) {
  if (!team) return;
  // Without a court side the direction is 1, giving z = 609.6, or 731.52 in play type 6.
  const float d = team->court_side ? static_cast<float>(team->court_side->attack_direction) : 1.0f;
  const float z = d * (GameMode_GetPlayType() == 6 ? 731.52f : 609.6f);
  const float spot[4] = {0.0f, 0.0f, z, 1.0f};
  Rules_SetRestartSpot(team, spot);
  Rules_GetState()->restart_actor = actor;
}

void Rules_ChangePossession() {
  RULES_STATE* rs = Rules_GetState();
  TEAM_GAME_RECORD* offence = rs->offence;
  rs->offence = rs->defence;
  rs->defence = offence;
  rs->shot_clock = rs->shot_clock_length;
}

void Rules_ResetSituationWords() {}

int32_t Rules_AllowsFreeThrowSubstitution() {
  const RULES_STATE* rs = Rules_GetState();
  const RULES_RESTART_WORDS& w = restart_rules_local::g_words;
  if (rs->restart_kind == 7) return 0;
  // With two awarded, none shot and two left the result is 0; after the first shot, with one left,
  // it is 1.
  return rs->restart_count_left > 0 && (w.free_throws_awarded == 1 || w.free_throws_shot > 0) ? 1 : 0;
}

void Rules_SetInboundSpot(TEAM_GAME_RECORD* team, const float point[4]) {
  RULES_STATE* rules = Rules_GetState();
  rules->inbound_team = team;
  if (!point) return;
  rules->inbound_spot[0] = point[0];
  rules->inbound_spot[1] = point[1];
  rules->inbound_spot[2] = point[2];
  rules->inbound_spot[3] = 1.0f;
}

int32_t Rules_IsInboundRestricted() { return 0; }
int32_t Rules_IsBallTakeRestricted(const GAME_ACTOR*) { return 0; }

GAME_ACTOR* DeadBall_GetFacingOpponent(const GAME_ACTOR* actor) {
  return actor && actor->team && actor->team->opponent ? actor->team->opponent->first_player : nullptr;
}
