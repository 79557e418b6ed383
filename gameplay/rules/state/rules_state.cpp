#include "gameplay/rules/state/rules_state.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/possession_values.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/normal/normal_game_rules.h"
#include "gameplay/multianim/tendencies/matchup_stats.h"
#include "gameplay/players/order/pass_requests.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/state/off_ball_control.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/called_plays.h"
#include "gameplay/rules/court/court_spot_layout.h"
#include "gameplay/rules/practice/coach_calls.h"
#include "gameplay/rules/flow/dead_ball_scene.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/rules/court/play_call_setups.h"
#include "gameplay/rules/stats/press_points.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/state/rules_records.h"
#include "gameplay/rules/stats/stat_hooks.h"
#include "gameplay/rules/flow/stoppage_resume.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"

namespace rules_state_local {
int32_t state_word = 0;
RULES_STATE state = {};
bool reset_once = false;
// The venue's flag word bit that turns both attack directions round.
constexpr uint32_t kVenueTurnsSides = 0x20000000u;
}  // namespace rules_state_local

RULES_STATE* Rules_GetState() {
  if (!rules_state_local::reset_once) Rules_ResetState();
  return &rules_state_local::state;
}

void Rules_ResetState() {
  RULES_STATE& s = rules_state_local::state;
  // Clock nodes still in the tree are taken out before the record is
  // cleared, so no node of the tree keeps a link into it.
  if (rules_state_local::reset_once) Rules_DetachClocks();
  rules_state_local::reset_once = true;
  Rules_ResetPointsAfterPress();
  s = RULES_STATE{};
  Rules_ResetRecords();
  // The shot block is part of the rules block: a new match starts with no
  // shot of the last one counted in its possession.
  Rules_ResetShotBlock();
  Actor_ResetPossessionValues();
  Player_ResetPassRequests();
  Rules_ResetDeadBallScene();
  Rules_ClearPlayCall();
  Rules_MirrorCourtSpotMasks();
  Rules_ResetTrackerState();
  *Rules_GetAiPossessionRecord() = RULES_AI_POSSESSION_RECORD{};
  Rules_ResetCoachCallState();
  // The off-ball control names the last match's players; a new match
  // starts without one, and without the last pass's record.
  Rules_ResetOffBallControl();
  *Rules_GetPassRecord() = RULES_PASS_RECORD{};
  // Its last passer is a pool slot: the next match would credit and aim
  // at whichever actor holds that slot now.
  Rules_SetLastPasser(nullptr);
  // A match quit during a time-out would send the next one's first resume
  // through the time-out's placements.
  Rules_ResetResumeWords();
  s.offence = Player_GetTeamGameRecord(0);
  s.defence = Player_GetTeamGameRecord(1);
  s.inbound_spot[3] = 1.0f;
  s.restart_point[3] = 1.0f;
  s.period_start = 1;
  s.defence_touched_ball = 1;
  s.court_corner[0] = 762.0f;
  s.court_corner[1] = 1432.56f;
  Rules_SetupClocks();
  const bool short_scores = GameType_TestRuleBit(0, 25) != 0;
  s.three_point_value = short_scores ? 2 : 3;
  s.two_point_value = short_scores ? 1 : 2;
  s.free_throw_value = 1;
  Rules_SetupTeamSideRecords();
  // The game start's rules reset also opens the teams' box scores: the team
  // binding before it has cleared their references.
  Rules_StartBoxScores();
  Rules_ResetSideStarted();
  Rules_ResetCatchRecord();
  Rules_ResetScoringState();
  Rules_ResetPendingHandler();
  MultiAnim_StartMatchupTables();
  Rules_StatOnMatchStart();
}

void Rules_SetupTeamSideRecords() {
  RULES_STATE& s = rules_state_local::state;
  const int32_t play_type = GameMode_GetPlayType();
  const bool no_timeouts = play_type >= 3 && play_type <= 5;
  const STADIUMDATA* venue = GameMode_GetVenue();
  const int32_t turn = venue && (venue->word48 & rules_state_local::kVenueTurnsSides) ? -1 : 1;
  GameType_SetupTimeoutRules();
  for (int32_t side = 0; side < 2; ++side) {
    RULES_COURT_SIDE& c = s.court_sides[side];
    c = RULES_COURT_SIDE{};
    const int32_t first = RULES_FIRST_SIDE_DIRECTION;
    c.attack_direction = (side == 0 ? first : -first) * turn;
    c.timeouts[0] = no_timeouts ? 0 : GameType_GetTimeoutsPerGame();
    c.timeouts[1] = no_timeouts ? 0 : 1;
    Player_GetTeamGameRecord(side)->court_side = &c;
  }
  if (play_type == 3 && GameMode_GetPlayTypeOption() != 1) s.court_sides[0].attack_direction = 1;
  if (GameType_TestRuleBit(2, 5)) s.court_sides[0].attack_direction = s.court_sides[1].attack_direction = 1;
  CourtEval_PrepareDrillTeam();
}

int32_t Rules_AreClocksRunning() {
  return Rules_GetState()->game_clock.timerFlags & (GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR) ? 0 : 1;
}

int32_t Rules_IsLivePlayPhase() {
  const int32_t kind = Rules_GetState()->inbound_kind;
  switch (GameType_GetCurrentStateId()) {
    case GAME_STATE_LIVE: return kind == 0 ? 1 : 0;
    case GAME_STATE_DEAD_BALL: return kind == 3 || kind == 4 ? 1 : 0;
    default: return 0;
  }
}

int32_t Rules_GetStateWord() { return rules_state_local::state_word; }
int32_t Rules_IsState2() { return rules_state_local::state_word == 2 ? 1 : 0; }

GAME_ACTOR* Rules_GetBallHolder() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || GameMode_IsLocalVariant2()) return nullptr;
  GAME_ACTOR* holder = ball->holder;
  return holder && holder->kind == ACTOR_KIND_PLAYER ? holder : nullptr;
}

int32_t Rules_FindBallInList(const GAME_ACTOR* actor, float* caught_time) {
  if (!actor) return 0;
  for (const ACTOR_ATTACHMENT* a = actor->attachments; a; a = a->next) {
    if (a->kind != ACTOR_ATTACHMENT_BALL || !a->object) continue;
    if (caught_time) *caught_time = Ball_GetCaughtTime(static_cast<const GAME_BALL*>(a->object));
    return 1;
  }
  return 0;
}
int32_t Rules_HasMarkedPlayer() { return 0; }
GAME_ACTOR* Rules_GetMarkedPlayer() { return nullptr; }

int32_t Rules_GetScoreMargin(const TEAM_GAME_RECORD* team) {
  if (!team) return 0;
  const int32_t side = team->side_index & 1;
  const int32_t own = Player_GetBoxPoints(Player_GetTeamGameRecord(side)->box_score, 0);
  const int32_t other = Player_GetBoxPoints(Player_GetTeamGameRecord(1 - side)->box_score, 0);
  return own - other;
}

void Rules_GetTipOrThrowInSpot(float out[4]) {
  if (GameType_GetCurrentStateId() == 7) {
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    return;
  }
  Rules_GetDeadBallSpot(out);
}

void Rules_GetDeadBallSpot(float out[4]) {
  const RULES_STATE* r = Rules_GetState();
  for (int32_t i = 0; i < 4; ++i) out[i] = r->inbound_spot[i];
}

int32_t Rules_AllowsDefenceOutsidePlay(const GAME_ACTOR*) { return 0; }
