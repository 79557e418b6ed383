/*
 * Puts a match into a prepared state. Arena_StartFromSituation reads the settings into a record,
 * applies it, runs the optional script reset and gives the camera the offence's attack direction.
 * Applying writes straight into the rules state and the two team records, then starts possession.
 * The sides are assigned before the restart is placed, because the throw-in is given to the
 * offence found in the rules state. Both placements go through Hand, which remembers the spot for
 * Arena_GetSituationSpot.
 */
#include "presentation/arena/arena_situation.h"

#include <algorithm>

#include "camera/core/camera_requests.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/behavior/stack/game_state_rows.h"
#include "gameplay/courteval/possession/possession_start.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/events/possession_events.h"

namespace arena_situation_local {

constexpr int32_t kThrowInState = 8;
constexpr int32_t kJumperSlot = 5;

ARENA_SITUATION_SERVICES services{};
// Reads as the origin until the first placement.
float last_spot[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// Restart spots by spot index: the inbound column and the jump-ball column
// (x, z with z in units of the offence's attack direction d).
struct SPOT {
  float inbound_x, inbound_z, jump_x, jump_z;
};
// Only z is multiplied by d: row 0 with d = -1 puts the inbound at x 657, z 1524. Rows 1 and 3
// share one jump-ball spot.
constexpr SPOT kSpots[4] = {
    {657.0f, -1524.0f, 0.0f, -853.44f},
    {657.0f, 1524.0f, 0.0f, 853.44f},
    {867.0f, 0.0f, 0.0f, 0.0f},
    {867.0f, 670.56f, 0.0f, 853.44f},
};

// Builds the point on the floor (y 0, w 1) and keeps a copy, so the remembered spot is the one
// already turned by the attack direction.
void Hand(float x, float z, float out[4]) {
  out[0] = x, out[1] = 0.0f, out[2] = z, out[3] = 1.0f;
  std::copy(out, out + 4, last_spot);
}

// Reaches the score by adding the difference: with 12 points on the line and 50 wanted it adds 38;
// with 40 wanted and 50 there it adds -10.
void SetScore(TEAM_GAME_RECORD* team, int32_t score) {
  if (!team || !team->box_score) return;
  // The game total's points; period rows are left as they are.
  Player_AddBoxPoints(team->box_score, score - Player_GetBoxPoints(team->box_score, 0), 0);
}

void SetCounters(TEAM_GAME_RECORD* team, int32_t first, int32_t second, int32_t third) {
  if (!team || !team->court_side) return;
  team->court_side->timeouts[0] = std::max(first, 0);
  team->court_side->timeouts[1] = std::max(second, 0);
  team->court_side->period_fouls = third;
}

}  // namespace arena_situation_local

namespace ASL = arena_situation_local;

void Arena_SetSituationServices(const ARENA_SITUATION_SERVICES* services) {
  ASL::services = services ? *services : ARENA_SITUATION_SERVICES{};
}

const ARENA_SITUATION_SERVICES& Arena_GetSituationServices() { return ASL::services; }

ARENA_SITUATION Arena_ReadSituation() {
  ARENA_SITUATION s{};
  s.home_score = GameMode_GetSituationValue2();
  s.away_score = GameMode_GetSituationValue3();
  s.possession = GameMode_GetSituationValue0();
  s.spot = GameMode_GetSituationValue1();
  // These settings alternate between the sides while the record groups them by side: 4 and 6 are
  // home, 5 and 7 away.
  s.home_counter1 = GameMode_GetSituationValue4();
  s.home_counter2 = GameMode_GetSituationValue6();
  s.away_counter1 = GameMode_GetSituationValue5();
  s.away_counter2 = GameMode_GetSituationValue7();
  s.home_counter3 = GameMode_GetSituationValue8();
  s.away_counter3 = GameMode_GetSituationValue9();
  s.period = GameMode_GetSituationValue10();
  s.game_clock = GameMode_GetSituationValue11();
  s.shot_clock = GameMode_GetSituationValue12();
  // The spot indexes a four-row table: settings outside it restart from a
  // jump ball at spot 0.
  if (s.possession < 0 || s.possession > 2) s.possession = 2;
  if (s.spot < 0 || s.spot > 3) s.spot = 0;
  return s;
}

void Arena_StartFromSituation() {
  Arena_ApplySituation(Arena_ReadSituation());
  if (ASL::services.Script_ResetGameValues) ASL::services.Script_ResetGameValues();
  // Comes after the apply, which sets the offence and may turn the attack directions round.
  Camera_SetFocusHint(Actor_GetAttackDirection(Rules_GetState()->offence));
}

void Arena_ApplySituation(const ARENA_SITUATION& in) {
  // Works on a copy so the ranges can be corrected again: a caller may pass a record that did not
  // come from Arena_ReadSituation.
  ARENA_SITUATION s = in;
  if (s.possession < 0 || s.possession > 2) s.possession = 2;
  if (s.spot < 0 || s.spot > 3) s.spot = 0;
  RULES_STATE* r = Rules_GetState();
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  // 1. Both sides' vacant places and the actors' transient flags.
  GameMode_SetHomeVacantPlaces(0);
  GameMode_SetAwayVacantPlaces(0);
  Behavior_ClearActorFlags();
  // 2. Scores.
  ASL::SetScore(home, s.home_score);
  ASL::SetScore(away, s.away_score);
  // 3. Possession and the restart.
  r->offence = s.possession == 1 ? away : home;
  r->defence = s.possession == 1 ? home : away;
  if (s.possession == 2)
    Arena_PlaceJumpBall(s);
  else
    Arena_PlaceInbound(s);
  // 4. Counters 1 and 2 (timeouts) never below 0; counter 3 as it is.
  ASL::SetCounters(home, s.home_counter1, s.home_counter2, s.home_counter3);
  ASL::SetCounters(away, s.away_counter1, s.away_counter2, s.away_counter3);
  // 5. The period; in an even one the sides play the other way.
  r->period = s.period;
  // Away takes home's former direction instead of negating its own, so the two end up opposed:
  // home 1 becomes -1 and away becomes 1. A period of 0 counts as even.
  if (s.period % 2 == 0 && home && away && home->court_side && away->court_side) {
    const int32_t former = home->court_side->attack_direction;
    home->court_side->attack_direction = -former;
    away->court_side->attack_direction = former;
  }
  // 7. Both clocks, held.
  r->game_clock.value = s.game_clock;
  r->shot_clock.value = s.shot_clock;
  GameTimer_Hold(&r->game_clock);
  GameTimer_Hold(&r->shot_clock);
  // 8. One ball; possession starts for the offence.
  Ball_SetBallCount(1);
  CourtEval_StartPossession(r->offence, 1);
  // No possession event for a jump ball, where neither side has been given the ball.
  if (s.possession != 2) Presentation_PostPossessionInfoEvent();
}

void Arena_PlaceInbound(const ARENA_SITUATION& s) {
  // The index is tested here too, since a placement can be called without going through the apply.
  const ASL::SPOT& row = ASL::kSpots[s.spot >= 0 && s.spot < 4 ? s.spot : 0];
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  float spot[4];
  ASL::Hand(row.inbound_x, row.inbound_z * d, spot);
  // The spot is handed over before the state change, so the throw-in state begins with it in
  // place.
  Rules_SetThrowInSpot(Rules_GetState()->offence, spot);
  GameType_SetState(ASL::kThrowInState);
}

void Arena_PlaceJumpBall(const ARENA_SITUATION& s) {
  const ASL::SPOT& row = ASL::kSpots[s.spot >= 0 && s.spot < 4 ? s.spot : 0];
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  float spot[4];
  ASL::Hand(row.jump_x, row.jump_z * d, spot);
  Rules_SetupJumpBall(spot, Player_FindBySlot(Player_GetTeamGameRecord(0), ASL::kJumperSlot),
                      Player_FindBySlot(Player_GetTeamGameRecord(1), ASL::kJumperSlot));
}

void Arena_GetSituationSpot(float out[4]) { std::copy(ASL::last_spot, ASL::last_spot + 4, out); }
