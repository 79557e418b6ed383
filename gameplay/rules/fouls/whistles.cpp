#include "gameplay/reactions/tracker_events.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/stats/situation_trackers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/ball_physics_types.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/hooks/game_type_hooks.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/fouls/rules_areas.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "league/game_mode/settings/game_settings.h"

namespace whistles_local {
constexpr uint32_t kCounts = 0x200u, kThree = 0x400u, kKicked = 0x200000u, kPassMarks = 0x4000u | 0x22u;
constexpr float kSideX = 867.0f, kSideZ = 853.44f;
constexpr float kLateGameClock = 0.105f;
constexpr uint32_t kNoShotContact = 0x20000u;  // the shooter's animation-state flag word
constexpr float kGoaltendWindow = 2.0f;
constexpr float kOutOfBoundsStampBack = 2.1f;
constexpr int32_t kHookWhistled = 14, kHookOther = 13;
constexpr int32_t kTallyFoul = 14, kTallyFouled = 15;
constexpr int32_t kNoPairCategory = 0x1c;
constexpr int32_t kLiveState = 10;

// Foul, turnover, whistle kind, clock, spot, delay, signal, all, focus.
constexpr RULES_WHISTLE_ROW kRows[] = {
    {"Rules_OnBallOutOfBounds", 7, 4, 0, RULES_CLOCK_STOP, 5, 1.0f, 0, 0, 18},
    {"Rules_CallPlayerOutOfBounds", 7, 4, 0, RULES_CLOCK_STOP, 0, 5.0f, 0, 0, 18},
    {"Rules_CallHoldingCountViolation", 9, 8, 0, RULES_CLOCK_HOLD, 2, 1.1f, 0, 0, 0},
    {"Rules_OnBallUpThroughHoop", 10, 12, 0, RULES_CLOCK_STOP, 2, 1.1f, 0, 0, 0},
    {"Rules_CallShotClockViolation", 13, 13, 0, RULES_CLOCK_HOLD, 1, 5.0f, 0, 0, 19},
    {"Rules_CallHandlingViolation", 4, 1, 10, RULES_CLOCK_NONE, 1, 5.0f, 0, 0, 0},
    {"Rules_CallThrowInCountViolation", 8, 7, 9, RULES_CLOCK_HOLD, RULES_SPOT_NONE, 1.1f, 8, 1, 0},
    {"Rules_CallOffensiveLaneViolation", 2, 6, 0, RULES_CLOCK_HOLD, 2, 1.1f, 11, 0, 0},
    {"Rules_NoteFoul", 15, 0, 0, RULES_CLOCK_NONE, RULES_SPOT_NONE, 0.0f, 21, 0, 26},
    {"Rules_CallKickedBall", 16, 0, 13, RULES_CLOCK_NONE, 1, 3.0f, 25, 1, 0},
    {"Rules_CallBackcourtViolation", 6, 5, 0, RULES_CLOCK_NONE, 4, 5.0f, 6, 0, 0},
    {"Rules_CallBackcourtCountViolation", 0, 10, 0, RULES_CLOCK_NONE, 4, 2.3f, 9, 0, 0},
    {"Rules_CallOffensiveFoul", 24, 11, 14, RULES_CLOCK_STOP, 2, 1.1f, 15, 0, 0},
    {"Rules_CallFreeThrowViolation", 27, 0, 16, RULES_CLOCK_NONE, 2, 5.0f, 12, 0, 0},
    {"Rules_CallBenchTechnical", -1, 0, 0, RULES_CLOCK_NONE, 2, 3.0f, 0, 0, 0},
    {"Rules_CallDefensiveLaneViolation", 3, 0, 0, RULES_CLOCK_NONE, 2, 5.0f, 12, 1, 6},
    {"Rules_CallGoaltending", 11, 0, 3, RULES_CLOCK_STOP, 5, 5.0f, 14, 0, 12},
    {"Rules_CallShootingSituationFoul", 21, 0, 7, RULES_CLOCK_NONE, 1, 0.5f, 12, 1, 6},
    {"Rules_CallPersonalFoul", 22, 0, 8, RULES_CLOCK_NONE, 1, 5.0f, 12, 1, 0},
    {"Rules_CallOffBallFoul", 23, 0, 15, RULES_CLOCK_NONE, 1, 5.0f, 12, 1, 0},
    {"Rules_CallContactFoul", 19, 0, 2, RULES_CLOCK_NONE, 1, 0.5f, 3, 0, 0},
    {"Rules_CallChargeOnBallHandler", 17, 3, 1, RULES_CLOCK_NONE, 1, 6.0f, 5, 0, 11},
    {"Rules_CallShootingFoul", 25, 0, 0, RULES_CLOCK_NONE, RULES_SPOT_NONE, 5.0f, 0, 0, 9},
    {"Rules_CallCollisionFoul", 20, 0, 6, RULES_CLOCK_NONE, 1, 5.0f, 12, 1, 0},
    {"Rules_CallBallHandlerFoul", 18, 0, 6, RULES_CLOCK_NONE, 1, 0.5f, 12, 1, 0},
};

void (*trace)(const char* whistle, const char* step) = nullptr;

const RULES_SCORING_SERVICES& Sv() { return *Rules_GetScoringServices(); }
RULES_SCORING_STATE& S() { return *Rules_GetScoringState(); }
const RULES_WHISTLE_ROW& Row(const char* name) { return *Rules_GetWhistleRow(name); }
void Trace(const RULES_WHISTLE_ROW& row, const char* step) {
  if (trace) trace(row.name, step);
}

bool Live() { return Rules_GetGameState() == 10; }
bool PlayTypeFilter() {
  const int32_t type = GameMode_GetPlayType();
  if (type == 4) return false;
  if (type != 3) return true;
  const int32_t option = GameMode_GetPlayTypeOption();
  return option == 1 || option == 2 || option == 4;
}
bool FoulsCalledOn(GAME_ACTOR* player) {
  return !Sv().TeamAI_AreFoulsCalledOn || Sv().TeamAI_AreFoulsCalledOn(player);
}
bool OnOffence(const GAME_ACTOR* a) { return a && a->team && a->team == Rules_GetState()->offence; }
TEAM_GAME_RECORD* TeamOf(const GAME_ACTOR* a) { return a ? a->team : nullptr; }
TEAM_GAME_RECORD* OpponentOf(const GAME_ACTOR* a) { return a && a->team ? a->team->opponent : nullptr; }
GAME_BALL* Ball() { return Ball_GetCurrentBall(); }
void ClearCounts() {
  if (GAME_BALL* b = Ball()) b->flags &= ~kCounts;
}

void Sound(const RULES_WHISTLE_ROW& row) {
  Trace(row, "sound");
  if (Sv().GameType_PlayWhistle) Sv().GameType_PlayWhistle();
}
void WhistleKind(const RULES_WHISTLE_ROW& row, int32_t kind) {
  if (!kind) return;
  Trace(row, "whistle kind");
  Rules_RecordWhistleKind(kind);
}
void Signal(const RULES_WHISTLE_ROW& row, int32_t signal, int32_t all, int32_t focus) {
  if (!signal) return;
  Trace(row, "signal");
  if (all) {
    Rules_SignalAllReferees(signal, focus);
  } else {
    Rules_SignalNearestReferee(signal, focus);
  }
}
void Signal(const RULES_WHISTLE_ROW& row) { Signal(row, row.signal, row.signal_all, row.focus); }
void Turnover(const RULES_WHISTLE_ROW& row, GAME_ACTOR* player) {
  if (!row.turnover || !player) return;
  Trace(row, "turnover");
  Ball_OnTurnover(player, row.turnover);
}
void Foul(const RULES_WHISTLE_ROW& row, int32_t kind, GAME_ACTOR* a, GAME_ACTOR* b, int32_t flag, int32_t value) {
  if (kind < 0) return;
  Trace(row, "foul event");
  if (Sv().Presentation_PostFoulEvent) Sv().Presentation_PostFoulEvent(kind, a, b, flag, value);
}
void Foul(const RULES_WHISTLE_ROW& row, GAME_ACTOR* a, GAME_ACTOR* b) { Foul(row, row.foul, a, b, 0, 0); }
// A personal foul's records: the team foul, the channels, the tallies and
// the box score.
void FoulRecords(const RULES_WHISTLE_ROW& row, GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t kind, int32_t counts) {
  Trace(row, "foul records");
  Rules_CountTeamFoul(fouler, counts);
  const RULES_SCORING_SERVICES& sv = Sv();
  if (sv.Rules_AwardChannel) {
    sv.Rules_AwardChannel(RULES_CHANNEL_FOUL, fouler, fouled, kind);
    sv.Rules_AwardChannel(RULES_CHANNEL_FOUL_DRAWN, fouled, fouler, kind);
  }
  if (sv.Ball_AddEventTally && !(sv.Ball_AreTalliesFrozen && sv.Ball_AreTalliesFrozen())) {
    if (fouler) sv.Ball_AddEventTally(fouler, kTallyFoul, 1);
    if (fouled) sv.Ball_AddEventTally(fouled, kTallyFouled, 1);
  }
  if (sv.Rules_RecordFoul) sv.Rules_RecordFoul(fouler, fouled, kind);
  GameType_OnTrackersFoul(kind);
}
void Clock(const RULES_WHISTLE_ROW& row, int32_t mode) {
  if (mode == RULES_CLOCK_NONE) return;
  Trace(row, "clock");
  if (mode == RULES_CLOCK_STOP) {
    Rules_StopGameClock();
  } else if (!GameType_IsDrillRunning()) {
    Rules_HoldGameClock();
  }
}
void Clock(const RULES_WHISTLE_ROW& row) { Clock(row, row.clock); }
void ThrowIn(const RULES_WHISTLE_ROW& row, TEAM_GAME_RECORD* team, int32_t kind, int32_t side = 0) {
  if (!team) return;
  Trace(row, "throw-in");
  if (kind == RULES_SPOT_NONE) {
    Rules_SetThrowInSpot(team, Rules_GetState()->inbound_spot);
  } else {
    Rules_SetThrowInByKind(team, kind, side);
  }
}
void ThrowIn(const RULES_WHISTLE_ROW& row, TEAM_GAME_RECORD* team) { ThrowIn(row, team, row.spot); }
// Arms the restart with the pair and enters game state 18.
void Arm(const RULES_WHISTLE_ROW& row, bool free_throws, GAME_ACTOR* player, GAME_ACTOR* second, float value,
         RulesRestartAction action = &Rules_RestartThrowIn, float delay = -1.0f,
         RulesRestartTest due = &Rules_IsRestartDue) {
  Trace(row, free_throws ? "restart free throws" : "restart throw-in");
  const float now = Rules_Now();
  const RULES_RESTART_RECORD record{player, second, now, now + (delay < 0.0f ? row.delay : delay)};
  if (free_throws) {
    Player_ScheduleRestartCallback(&Rules_IsFreeThrowRestartDue, &Player_StartFreeThrows, &record, value);
  } else {
    Player_ScheduleRestartCallback(due, action, &record, value);
  }
  GameType_SetState(18);
}
// The throw-in after a contact or ball-handler foul waits for a settled
// court and no shot in flight.
void ArmOnConfirm(const RULES_WHISTLE_ROW& row, bool free_throws, GAME_ACTOR* player, GAME_ACTOR* second) {
  Arm(row, free_throws, player, second, 0.0f, &Rules_RestartThrowIn, -1.0f, &Rules_RestartOnConfirmCondition);
}
void Sideline(TEAM_GAME_RECORD* team, int32_t state) {
  if (team && Sv().Behavior_SetSidelineReaction) Sv().Behavior_SetSidelineReaction(team, state);
}
void Hooks(const RULES_WHISTLE_ROW& row, TEAM_GAME_RECORD* team) {
  if (!team) return;
  Trace(row, "hooks");
  Player_BroadcastEventHook(team, kHookWhistled, 0);
  Player_BroadcastEventHook(team->opponent, kHookOther, 0);
}
void Positive(GAME_ACTOR* a) {
  if (a && Sv().Behavior_StartPositiveReaction) Sv().Behavior_StartPositiveReaction(a);
}
void Negative(GAME_ACTOR* a) {
  if (a && Sv().Behavior_StartNegativeReaction) Sv().Behavior_StartNegativeReaction(a);
}
// The closing reactions: the whistled player's, hooks 14 and 13, the
// whistled team's sideline state 5.
void React(const RULES_WHISTLE_ROW& row, GAME_ACTOR* whistled, TEAM_GAME_RECORD* team) {
  Trace(row, "reactions");
  Negative(whistled);
  Hooks(row, team);
  Sideline(team, 5);
}
void DesignatedInbounder(GAME_ACTOR* fouled) {
  if (GameType_TestRuleBit(2, 10)) S().designated_inbounder = fouled;
}
void ClearReactionLists() {
  if (!Sv().Actor_ClearPlayerReactions) return;
  for (int32_t list : {10, 5, 6}) Sv().Actor_ClearPlayerReactions(list);
}
// A pending rebound goes to the team: the offence's team rebound, or the
// defence's by its player period event.
void CreditTeamRebound(TEAM_GAME_RECORD* team) {
  RULES_SCORING_STATE& s = S();
  if (!s.rebound_pending) return;
  if (team && Sv().Rules_RecordTeamRebound) Sv().Rules_RecordTeamRebound(team);
  s.rebound_pending = 0;
}
void SidePairs(GAME_ACTOR* player, GAME_ACTOR* other) {
  Rules_RecordWhistlePair(S().whistle_pair, player);
  Rules_RecordWhistlePair(S().whistle_second_pair, other);
}
bool Fouling(GAME_ACTOR* fouler, GAME_ACTOR* fouled) {
  return fouler && fouled && fouler->team && fouled->team && fouler->team != fouled->team;
}
// A foul's restart: the free-throw pair when the award gave shots, else
// the standard one.
void ArmFoul(const RULES_WHISTLE_ROW& row, bool awarded, GAME_ACTOR* fouled, GAME_ACTOR* fouler, float value) {
  Arm(row, awarded, fouled, fouler, value);
}

// The four foot points on one side of the half line (the position without a
// pose): +1 all in the frontcourt, -1 all in the backcourt, 0 astride.
int32_t HalfOfFeet(const GAME_ACTOR* player, int32_t d) {
  int32_t front = 0, back = 0;
  float foot[4];
  for (int32_t n = 0; n < PLAYER_FOOT_POINTS; ++n) {
    if (!Player_GetActorFootPoint(player, n, foot)) continue;
    (static_cast<float>(d) * foot[2] > 0.0f ? front : back)++;
  }
  if (front + back == 0 && player->physics) {
    const float z = static_cast<float>(d) * player->physics->position[2];
    return z > 0.0f ? 1 : z < 0.0f ? -1 : 0;
  }
  return back == 0 ? 1 : front == 0 ? -1 : 0;
}
// The defender whose contact put the player where he stands, when the
// referee's draw sees it: the player's state target, found among the other
// team's players on court. A team-mate is no foul (and would leave the
// violation uncalled), and a word the state never set names nobody.
GAME_ACTOR* PushingDefender(GAME_ACTOR* player) {
  const GAME_ACTOR* target = Rules_GetStateTarget(player);
  TEAM_GAME_RECORD* other = OpponentOf(player);
  if (!target || !other) return nullptr;
  for (GAME_ACTOR* d = other->first_player; d; d = Actor_GetNextTeammate(d)) {
    if (d != target) continue;
    return Rules_IsOnCourtPlayer(d) && Rules_DrawRefereeCall(d, 2, 1.0f) ? d : nullptr;
  }
  return nullptr;
}
}  // namespace whistles_local

namespace WL = whistles_local;

const RULES_WHISTLE_ROW* Rules_GetWhistleRow(const char* name) {
  if (!name) return nullptr;
  for (const RULES_WHISTLE_ROW& row : WL::kRows)
    if (std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

void Rules_SetWhistleTrace(void (*trace)(const char*, const char*)) { WL::trace = trace; }

void Rules_StampLastChange(GAME_ACTOR* player) {
  RULES_SCORING_STATE& s = WL::S();
  const float now = Rules_Now();
  if (!(s.change_set && s.change_player && now - s.change_time < RULES_STAMP_MERGE)) {
    s.change_player = player;
    s.change_set = player ? 1 : 0;
  }
  s.change_time = now;
}

void Rules_RecordWhistleKind(int32_t kind) {
  RULES_SCORING_STATE& s = WL::S();
  s.whistle_previous_kind = s.whistle_kind;
  s.whistle_previous_time = s.whistle_time;
  s.whistle_kind = kind;
  s.whistle_time = Rules_Now();
}

void Rules_RecordWhistlePair(GAME_ACTOR* pair[2], GAME_ACTOR* player) {
  pair[0] = player;
  GAME_ACTOR* next = player ? Actor_GetNextTeammate(player) : nullptr;
  pair[1] = next ? next : player && player->team ? player->team->first_player : nullptr;
}

int32_t Rules_OnBallOutOfBounds(GAME_BALL* ball, int32_t over_backboard, int32_t side) {
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_OnBallOutOfBounds");
  if (!ball || ball != WL::Ball() || !GameType_TestRuleBit(0, 1) || !WL::Live()) return 0;
  if (WL::Sv().Arena_AreBoundsOn && !WL::Sv().Arena_AreBoundsOn()) return 0;
  // The game type's own call first; HORSE has no out of bounds.
  if (GameType_OnBallOutOfBounds(ball) || GameType_GetCurrentKind() == 2) return 0;
  RULES_SCORING_STATE& s = WL::S();
  // The last toucher: the holder; else a player who touched the ball since
  // its last release; else the one who released it (the release writes
  // him). The touch word alone goes stale: a shot that leaves the court
  // untouched would be blamed on whoever last tipped some earlier ball.
  const bool touched_since = ball->last_toucher && s.last_touch_times[0] >= ball->release_time;
  GAME_ACTOR* toucher = ball->holder                                            ? ball->holder
                        : touched_since || !Rules_IsOnCourtPlayer(ball->shooter) ? ball->last_toucher
                                                                                : ball->shooter;
  if (!toucher) toucher = ball->last_holder;
  TEAM_GAME_RECORD* to = toucher ? WL::OpponentOf(toucher) : Rules_GetState()->defence;
  const bool to_offence = to == Rules_GetState()->offence;
  // The spot: behind the end line over the backboard or beyond it, else the
  // sideline level with the ball.
  const int32_t kind = s.last_shot_tip ? RULES_SPOT_NONE
                       : over_backboard || std::fabs(ball->position[2]) > RULES_BASELINE_OUT_Z ? 5 : 0;
  WL::ThrowIn(row, to, kind, side);
  const bool was_shot = ball->state == 3;
  if (was_shot) {
    Rules_OnShotEnded(ball, toucher && toucher->team ? Actor_GetAttackDirection(toucher->team) : 0);
    ball->state = 4;
  }
  ball->flags &= ~WL::kCounts;
  if (s.rebound_pending && (ball->state == 4 || ball->state == 7)) {
    if (to_offence) WL::CreditTeamRebound(to);
    s.rebound_pending = 0;
  }
  // A shot has no passer: a missed shot that leaves the court, whether a
  // rebounder touched it or not, changes hands without a turnover. A ball
  // still in a player's hands (his dribble bounced beyond the line) is his
  // own loss, whatever the ball did before he had it.
  GAME_ACTOR* passer = ball->release_state != 3 ? ball->last_holder : nullptr;
  if (ball->holder) {
    if (WL::OnOffence(ball->holder)) Ball_OnTurnover(ball->holder, row.turnover);
  } else if (WL::OnOffence(toucher) && !was_shot && passer && !(ball->flags & WL::kPassMarks)) {
    Ball_OnTurnover(passer, row.turnover);
  }
  GAME_ACTOR* named = ball->holder ? ball->holder : Rules_IsOnCourtPlayer(toucher) ? toucher : nullptr;
  if (!named) {
    // Nobody to blame: no event, but the throw-in team restarts play.
    WL::Arm(row, false, nullptr, nullptr, 0.0f);
    Rules_StopGameClock();
    return 1;
  }
  if (WL::OnOffence(named)) {
    Rules_StampLastChange(named);
  } else {
    Rules_StampLastChange(nullptr);
    WL::S().change_time = Rules_Now() - WL::kOutOfBoundsStampBack;
  }
  WL::Foul(row, named, nullptr);
  if (s.shot_clock_violation_pending) {
    Player_BroadcastEventHook(WL::TeamOf(toucher), 11, 0);
    Player_BroadcastEventHook(WL::OpponentOf(toucher), 12, 0);
  }
  if (WL::Sv().MultiAnim_SignalReferees) WL::Sv().MultiAnim_SignalReferees(row.focus);
  Rules_NotifyWhistle(Rules_GetPlayRecorder()->team);
  WL::Sound(row);
  s.rebound_pending = 0;
  WL::Clock(row);
  s.shot_clock_violation_pending = 0;
  WL::Arm(row, false, named, nullptr, 0.0f);
  WL::React(row, named, WL::TeamOf(named));
  return 1;
}

int32_t Rules_CallPlayerOutOfBounds(GAME_ACTOR* player, int32_t flag) {
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallPlayerOutOfBounds");
  // The dunk contest keeps no rules: its contestants wait beyond the line.
  if (!player || !player->team || !GameType_TestRuleBit(0, 1) || GameMode_GetPlayType() == 3 || !WL::Live() ||
      GameMode_IsLocalVariant2())
    return 0;
  if (WL::Sv().Arena_AreBoundsOn && !WL::Sv().Arena_AreBoundsOn()) return 0;
  GAME_BALL* ball = WL::Ball();
  GAME_ACTOR* loser = player;
  if (WL::OnOffence(player) && (Anim_GetStateCategory(player) == 0x11 || (flag & 1)) && ball && ball->last_holder &&
      ball->last_holder != player && ball->last_holder->team == player->team)
    loser = ball->last_holder;
  float x_excess = 0.0f, z_excess = 0.0f;
  Player_MeasureFeetOutOfBounds(player, RULES_BOUNDS_FOOT_MARGIN, &x_excess, &z_excess);
  TEAM_GAME_RECORD* to = player->team->opponent;
  if (ball && ball->state != 3) WL::CreditTeamRebound(to);
  if (WL::OnOffence(player)) WL::Turnover(row, loser);
  WL::Foul(row, player, nullptr);
  Rules_NotifyWhistle(Rules_GetPlayRecorder()->team);
  WL::Sound(row);
  if (WL::Sv().MultiAnim_SignalReferees) WL::Sv().MultiAnim_SignalReferees(row.focus);
  Rules_StampLastChange(player);
  WL::Clock(row);
  WL::ThrowIn(row, to, x_excess != 0.0f ? 0 : 5);
  WL::Arm(row, false, player, nullptr, 0.0f);
  WL::React(row, player, player->team);
  return 1;
}

namespace whistles_local {
// The plain violations: the defence (or the given team) gets the ball.
int32_t Violation(const char* name, GAME_ACTOR* player, TEAM_GAME_RECORD* to, bool clear_counts,
                  int32_t foul_kind = -2) {
  const RULES_WHISTLE_ROW& row = Row(name);
  GameType_OnTrackersViolation(player);
  Rules_StampLastChange(player);
  Sound(row);
  WhistleKind(row, row.whistle);
  Signal(row);
  Turnover(row, player);
  Foul(row, foul_kind == -2 ? row.foul : foul_kind, player, nullptr, 0, 0);
  Clock(row);
  ThrowIn(row, to);
  Arm(row, false, player, nullptr, 0.0f);
  if (clear_counts) ClearCounts();
  React(row, player, TeamOf(player));
  return 1;
}
}  // namespace whistles_local

int32_t Rules_CallHoldingCountViolation(GAME_ACTOR* player) {
  if (!player || !player->team) return 0;
  return WL::Violation("Rules_CallHoldingCountViolation", player, Rules_GetState()->defence, false);
}

int32_t Rules_OnBallUpThroughHoop(GAME_ACTOR* shooter, GAME_BALL* ball) {
  if (!ball || !WL::Live()) return 0;
  GAME_ACTOR* player = shooter ? shooter : ball->shooter;
  return WL::Violation("Rules_OnBallUpThroughHoop", player, Rules_GetState()->defence, true);
}

int32_t Rules_CallShotClockViolation() {
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallShotClockViolation");
  RULES_STATE* r = Rules_GetState();
  RULES_SCORING_STATE& s = WL::S();
  WL::Clock(row);
  WL::ClearCounts();
  s.shot_clock_buzzer = 0;
  GAME_BALL* ball = WL::Ball();
  GAME_ACTOR* player = WL::Sv().Replay_FindLastCatcher ? WL::Sv().Replay_FindLastCatcher() : nullptr;
  if (!Rules_IsOnCourtPlayer(player)) player = ball && Rules_IsOnCourtPlayer(ball->holder) ? ball->holder : nullptr;
  if (!player) player = Rules_FirstPlayer(r->offence);
  if (player && player->team == r->defence)
    player = ball && Rules_IsOnCourtPlayer(ball->holder) ? ball->holder : Rules_FirstPlayer(r->offence);
  if (!player) return 0;
  WL::CreditTeamRebound(player->team);
  WL::Turnover(row, player);
  WL::Foul(row, player, nullptr);
  WL::Sound(row);
  if (WL::Sv().MultiAnim_SignalReferees) WL::Sv().MultiAnim_SignalReferees(row.focus);
  WL::ThrowIn(row, player->team ? player->team->opponent : r->defence);
  WL::Arm(row, false, player, nullptr, 0.0f);
  WL::Sideline(player->team, 5);
  WL::Hooks(row, player->team);
  return 1;
}

int32_t Rules_CallHandlingViolation(GAME_ACTOR* player) {
  if (!player || !player->team || !WL::PlayTypeFilter() || !GameType_TestRuleBit(0, 20) || !WL::Live()) return 0;
  return WL::Violation("Rules_CallHandlingViolation", player, player->team->opponent, false);
}

int32_t Rules_CallThrowInCountViolation(GAME_ACTOR* player) {
  if (!player || !player->team) return 0;
  return WL::Violation("Rules_CallThrowInCountViolation", player, player->team->opponent, false);
}

int32_t Rules_CallOffensiveLaneViolation(GAME_ACTOR* player) {
  if (!player || !player->team) return 0;
  return WL::Violation("Rules_CallOffensiveLaneViolation", player, player->team->opponent, false);
}

int32_t Rules_NoteFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled) {
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_NoteFoul");
  if (!fouler) return 0;
  WL::Sound(row);
  WL::Foul(row, fouler, fouled);
  WL::Signal(row);
  if (fouled && WL::Sv().Rules_AwardChannel) {
    WL::Sv().Rules_AwardChannel(RULES_CHANNEL_FOUL, fouler, fouled, row.foul);
    WL::Sv().Rules_AwardChannel(RULES_CHANNEL_FOUL_DRAWN, fouled, fouler, row.foul);
  }
  return 1;
}

int32_t Rules_CallKickedBall(GAME_ACTOR* player) {
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallKickedBall");
  if (!player || !player->team || !WL::PlayTypeFilter() || !WL::Live() || !GameType_TestRuleBit(0, 17)) return 0;
  if (player->team != Rules_GetState()->defence) return 0;
  Rules_StampLastChange(player);
  WL::Sound(row);
  WL::WhistleKind(row, row.whistle);
  WL::Signal(row);
  WL::Foul(row, player, nullptr);
  WL::ThrowIn(row, Rules_GetState()->offence);
  Rules_RaiseShotClockToResetLength();
  if (GAME_BALL* ball = WL::Ball()) ball->flags |= WL::kKicked;
  WL::Arm(row, false, player, nullptr, 0.0f);
  WL::React(row, player, player->team);
  return 1;
}

int32_t Rules_CallBackcourtViolation(GAME_ACTOR* player) {
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallBackcourtViolation");
  if (!player || !player->team) return 0;
  // Only a referee within the court's length signals it.
  GAME_ACTOR* referee = Rules_FindNearestReferee(row.focus);
  const bool near = referee && referee->physics && std::fabs(referee->physics->position[2]) <= RULES_BASELINE_OUT_Z;
  Rules_StampLastChange(player);
  WL::Sound(row);
  if (near && WL::Sv().Behavior_StartRefereeSignal) WL::Sv().Behavior_StartRefereeSignal(referee, row.signal);
  WL::Turnover(row, player);
  WL::Foul(row, player, nullptr);
  WL::ThrowIn(row, player->team->opponent);
  WL::Arm(row, false, player, nullptr, 0.0f);
  WL::React(row, player, player->team);
  return 1;
}

int32_t Rules_CallBackcourtCountViolation(GAME_ACTOR* player) {
  if (!player || !player->team) return 0;
  // The FOUL kind names the count: 0 for eight seconds, 1 for ten.
  const int32_t kind = Rules_GetBackcourtCountLength() > 9.0f ? 1 : 0;
  return WL::Violation("Rules_CallBackcourtCountViolation", player, player->team->opponent, false, kind);
}

int32_t Rules_CallOffensiveFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled) {
  if (!WL::Fouling(fouler, fouled) || !WL::PlayTypeFilter() || !GameType_TestRuleBit(0, 19)) return 0;
  if (!WL::OnOffence(fouler)) std::swap(fouler, fouled);
  if (!WL::OnOffence(fouler) || !WL::FoulsCalledOn(fouler)) return 0;
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallOffensiveFoul");
  Rules_StampLastChange(fouler);
  WL::Sound(row);
  WL::WhistleKind(row, row.whistle);
  WL::Signal(row);
  WL::Turnover(row, fouler);
  WL::FoulRecords(row, fouler, fouled, row.foul, 0);
  WL::Foul(row, fouler, fouled);
  WL::Clock(row);
  WL::ThrowIn(row, fouler->team->opponent);
  WL::Arm(row, false, fouler, fouled, 0.0f);
  WL::ClearCounts();
  WL::Positive(fouled);
  WL::React(row, fouler, fouler->team);
  return 1;
}

int32_t Rules_CallFreeThrowViolation(GAME_ACTOR* shooter) {
  if (!shooter || !shooter->team || !WL::PlayTypeFilter()) return 0;
  const int32_t state = Rules_GetGameState();
  if (state != 10 && state != 14 && state != 15) return 0;
  return WL::Violation("Rules_CallFreeThrowViolation", shooter, shooter->team->opponent, false);
}

int32_t Rules_CallBenchTechnical(GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_COACH || !actor->team) return 0;
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallBenchTechnical");
  RULES_SCORING_STATE& s = WL::S();
  if (RULES_COURT_SIDE* side = actor->team->court_side) ++side->period_fouls;
  ++s.technicals[actor->team->side_index & 1];
  if (Rules_GetGameState() == 14 && s.award.left > 0) {
    s.saved_award = s.award;
    Rules_ClearPendingHook();
  }
  TEAM_GAME_RECORD* to = actor->team->opponent;
  WL::ThrowIn(row, to);
  Rules_AwardTechnicalFreeThrows(nullptr, to, 2);
  WL::Arm(row, true, s.award.shooter, nullptr, 0.0f);
  return 1;
}

int32_t Rules_CallDefensiveLaneViolation(GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR* player) {
  if (!player || !player->team) return 0;
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallDefensiveLaneViolation");
  const RULES_SCORING_SERVICES& sv = WL::Sv();
  if (sv.Rules_AwardChannel) sv.Rules_AwardChannel(RULES_CHANNEL_LANE, player, nullptr, 0);
  WL::Signal(row);
  GameType_OnDefensiveViolation(player);
  WL::Foul(row, player, nullptr);
  TEAM_GAME_RECORD* offence = player->team->opponent;
  WL::ThrowIn(row, offence);
  Rules_RaiseShotClockToResetLength();
  Rules_AwardTechnicalFreeThrows(nullptr, offence, 1);
  WL::Arm(row, true, WL::S().award.shooter, nullptr, 0.0f);
  WL::Hooks(row, player->team);
  WL::Sideline(player->team, 5);
  WL::Signal(row, 10, 0, 16);
  return 1;
}

int32_t Rules_CallGoaltending(GAME_ACTOR* player, GAME_BALL* ball) {
  if (!player || !player->team || !ball) return 0;
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallGoaltending");
  RULES_SCORING_STATE& s = WL::S();
  const RULES_SCORING_SERVICES& sv = WL::Sv();
  GAME_ACTOR* shooter = ball->shooter;
  const bool defender = player->team == Rules_GetState()->defence;
  if (GAMETYPE_BASE* type = GameType_GetCurrent()) {
    if (type->OnFieldGoalScored(player, ball)) {
      WL::WhistleKind(row, row.whistle);
      WL::Foul(row, defender ? 11 : 12, player, shooter, 0, 0);
      WL::ClearReactionLists();
      WL::Sound(row);
      if (defender) Rules_ScoreBasketAndStopClock(shooter, ball);
      ball->flags &= ~WL::kCounts;
      return 1;
    }
  }
  // A goaltend on a shot already fouled: the basket counts and one free
  // throw is left.
  if (Rules_GetGameState() == 18 && defender && (s.award.left == 2 || s.award.left == 3) &&
      s.whistle_kind == 5 && Rules_Now() - s.whistle_time < WL::kGoaltendWindow) {
    if (sv.Rules_AwardChannel) sv.Rules_AwardChannel(RULES_CHANNEL_INTERFERENCE, player, nullptr, 0);
    Rules_ScoreBasketAndStopClock(shooter, ball);
    ball->flags &= ~WL::kCounts;
    s.award.awarded = 1;
    s.award.left = 1;
    s.award.taken = 0;
    return 1;
  }
  if (Anim_GetStateCategory(shooter) == 0x16 || !WL::PlayTypeFilter() || !GameType_TestRuleBit(0, 18) ||
      !WL::Live() || Rules_GetState()->free_throw_in_flight || player == shooter)
    return 0;
  WL::WhistleKind(row, row.whistle);
  if (sv.Rules_AwardChannel) sv.Rules_AwardChannel(RULES_CHANNEL_INTERFERENCE, player, nullptr, 0);
  WL::Sound(row);
  WL::ClearReactionLists();
  TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  if (defender) {
    WL::Foul(row, 11, player, shooter, 0, 0);
    WL::Positive(shooter);
    WL::Negative(player);
    Rules_ScoreBasketAndStopClock(shooter, ball);
    WL::ThrowIn(row, defence, 5);
    WL::Signal(row, 14, 0, 12);
  } else {
    WL::Foul(row, 12, player, shooter, 0, 0);
    WL::Negative(player);
    WL::ThrowIn(row, defence, 2);
    WL::Signal(row, 16, 0, 14);
  }
  ball->flags &= ~WL::kCounts;
  Rules_StopGameClock();
  WL::Arm(row, false, player, shooter, 0.0f, &Rules_RestartActionKeepMarker);
  Rules_RecordWhistlePair(s.whistle_pair, player);
  if (defender) Rules_RecordWhistlePair(s.whistle_second_pair, shooter);
  WL::Sideline(player->team, 5);
  WL::Hooks(row, player->team);
  return 1;
}

int32_t Rules_IsFoulOnShooterSide(const GAME_ACTOR* fouled, const GAME_ACTOR* fouler) {
  const GAME_BALL* ball = WL::Ball();
  if (!fouled || !fouler || !fouled->physics || !fouler->physics || !fouled->team || !ball || ball->holder != fouled)
    return 0;
  const float* p = fouled->physics->position;
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(fouled->team));
  const float bx = basket[0] - p[0], bz = basket[2] - p[2];
  const float to_basket = std::sqrt(bx * bx + bz * bz);
  if (to_basket < RULES_CLEAR_PATH_DISTANCE || to_basket <= 0.0f) return 0;
  // Nobody of the other side level with him or between him and the basket.
  const float ux = bx / to_basket, uz = bz / to_basket;
  for (GAME_ACTOR* d = fouled->team->opponent ? fouled->team->opponent->first_player : nullptr; d;
       d = Actor_GetNextTeammate(d)) {
    if (!d->physics) continue;
    const float dx = d->physics->position[0] - p[0], dz = d->physics->position[2] - p[2];
    if (dx * dx + dz * dz < RULES_CLEAR_PATH_RADIUS * RULES_CLEAR_PATH_RADIUS && dx * ux + dz * uz >= 0.0f) return 0;
  }
  // The fouler comes from more than a sixth of a turn off the line to the
  // basket.
  const float fx = fouler->physics->position[0] - p[0], fz = fouler->physics->position[2] - p[2];
  const float f = std::sqrt(fx * fx + fz * fz);
  if (f <= 0.0f) return 0;
  const float cosine = std::clamp((fx * ux + fz * uz) / f, -1.0f, 1.0f);
  const float turn = std::acos(cosine) / 6.2831853f * 65536.0f;
  return turn > RULES_CLEAR_PATH_ANGLE ? 1 : 0;
}

int32_t Rules_CallShootingSituationFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t extra) {
  if (!WL::Fouling(fouler, fouled) || !WL::Live() || !WL::PlayTypeFilter()) return 0;
  if (!WL::FoulsCalledOn(fouled)) return 0;
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallShootingSituationFoul");
  WL::Sound(row);
  WL::Signal(row);
  if (WL::OnOffence(fouler)) WL::ClearCounts();
  WL::WhistleKind(row, row.whistle);
  int32_t shooting = 0;
  bool awarded = false;
  if (Rules_IsFoulOnShooterSide(fouled, fouler)) {
    // A clear-path foul: two technical-kind shots, the team keeps the ball.
    awarded = Rules_AwardTechnicalFreeThrows(fouled, nullptr, 2) != 0;
  } else {
    awarded = Rules_AwardFoulFreeThrows(fouled, fouler, 1, &shooting, extra) != 0;
  }
  WL::ThrowIn(row, fouled->team);
  WL::ArmFoul(row, awarded, fouled, fouler, 0.0f);
  WL::FoulRecords(row, fouler, fouled, 7, 1);
  WL::Foul(row, shooting ? 26 : 21, fouler, fouled, 0, 0);
  WL::React(row, fouler, fouler->team);
  return 1;
}

namespace whistles_local {
// The sequence of the personal, off-ball and contact fouls.
int32_t PersonalSequence(const char* name, GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t shooting,
                         bool keep_counts) {
  const RULES_WHISTLE_ROW& row = Row(name);
  Rules_StampLastChange(fouler);
  Sound(row);
  WhistleKind(row, row.whistle);
  Signal(row);
  FoulRecords(row, fouler, fouled, row.foul, OnOffence(fouler) ? 0 : 1);
  Foul(row, fouler, fouled);
  ThrowIn(row, fouled->team);
  DesignatedInbounder(fouled);
  const bool awarded = Rules_AwardFoulFreeThrows(fouled, fouler, shooting, nullptr, shooting) != 0;
  ArmFoul(row, awarded, fouled, fouler, 0.0f);
  if (!keep_counts) ClearCounts();
  Positive(fouled);
  CreditTeamRebound(fouled->team);
  React(row, fouler, fouler->team);
  return 1;
}
}  // namespace whistles_local

int32_t Rules_CallPersonalFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled) {
  if (!WL::Fouling(fouler, fouled) || !WL::Live() || !WL::FoulsCalledOn(fouler)) return 0;
  if (WL::S().award.kind == 2 && WL::S().award.left > 0) return 0;
  return WL::PersonalSequence("Rules_CallPersonalFoul", fouler, fouled, 0, false);
}

int32_t Rules_CallOffBallFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t keep_shot) {
  if (!WL::Fouling(fouler, fouled) || !WL::Live() || !WL::PlayTypeFilter()) return 0;
  return WL::PersonalSequence("Rules_CallOffBallFoul", fouler, fouled, 0, keep_shot != 0);
}

int32_t Rules_CallContactFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t shooting) {
  if (!WL::Fouling(fouler, fouled) || !WL::Live() || !WL::PlayTypeFilter()) return 0;
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallContactFoul");
  if (GAME_BALL* ball = WL::Ball()) ball->flags &= ~WL::kThree;
  Rules_StampLastChange(fouler);
  WL::Sound(row);
  WL::WhistleKind(row, row.whistle);
  WL::Signal(row, 3, 0, 0);
  WL::Signal(row, 4, 0, 0);
  WL::FoulRecords(row, fouler, fouled, row.foul, WL::OnOffence(fouler) ? 0 : 1);
  WL::Foul(row, fouler, fouled);
  WL::ThrowIn(row, fouled->team);
  const bool awarded = Rules_AwardFoulFreeThrows(fouled, fouler, shooting, nullptr, shooting) != 0;
  if (awarded) {
    WL::Arm(row, true, fouled, fouler, 0.0f);
  } else {
    WL::ArmOnConfirm(row, false, fouled, fouler);
    WL::ClearCounts();
  }
  WL::React(row, fouler, fouler->team);
  return 1;
}

int32_t Rules_CallChargeOnBallHandler(GAME_ACTOR* player, GAME_ACTOR* other) {
  if (!WL::Fouling(player, other) || !WL::Live() || !WL::FoulsCalledOn(player)) return 0;
  if (GameType_TestRuleBit(0, 24) && !WL::OnOffence(other) && Rules_IsActorInRestrictedArea(other)) return 0;
  GAME_BALL* ball = WL::Ball();
  if (!ball || (ball->holder != player && ball->holder != other)) return Rules_CallOffBallFoul(player, other, 0);
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallChargeOnBallHandler");
  const bool offensive = WL::OnOffence(player);
  if (offensive) {
    Rules_StampLastChange(player);
    WL::Turnover(row, player);
  }
  WL::ClearCounts();
  WL::Sound(row);
  WL::FoulRecords(row, player, other, row.foul, offensive ? 0 : 1);
  WL::Foul(row, player, other);
  WL::ThrowIn(row, other->team);
  WL::WhistleKind(row, row.whistle);
  WL::Arm(row, false, player, other, 0.0f);
  WL::Signal(row);
  WL::Positive(other);
  WL::React(row, player, player->team);
  if (Anim_GetStateCategory(other) != WL::kNoPairCategory) WL::SidePairs(other, player);
  return 1;
}

int32_t Rules_CallShootingFoul(GAME_ACTOR* player, GAME_ACTOR* other, int32_t flag) {
  if (!WL::Fouling(player, other)) return 0;
  float clock = 0.0f;
  Rules_GetPeriodAndClock(nullptr, &clock);
  if (clock < WL::kLateGameClock) return 0;
  GAME_ACTOR* fouler = WL::OnOffence(player) ? other : player;
  GAME_ACTOR* fouled = fouler == player ? other : player;
  const int32_t category = Anim_GetStateCategory(fouled);
  if (category == 0x30) return 0;
  // A shooter whose flag word carries the no-contact bit draws no call.
  if (fouled->anim_state && (fouled->anim_state->flag_word1 & WL::kNoShotContact)) return 0;
  GAME_BALL* ball = WL::Ball();
  if (ball && (category == 10 || category == 11)) ball->flags &= ~WL::kThree;
  if (!WL::FoulsCalledOn(fouler) || !WL::Live()) return 0;
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallShootingFoul");
  // The foul ends the trackers' watch on both players, and a block on the
  // fouled shot does not count.
  Rules_ClearTrackerSubjects(fouler, fouled);
  Rules_UndoBlock();
  WL::Sound(row);
  Rules_CountTeamFoul(fouler, 1);
  WL::FoulRecords(row, fouler, fouled, 5, 0);
  const bool three = ball && ball->holder == fouled ? Rules_IsThreePointPosition(fouled) != 0
                                                    : ball && (ball->flags & WL::kThree);
  int32_t kind = 1;
  int32_t n = three ? 3 : 2;
  const RULES_SCORING_SERVICES& sv = WL::Sv();
  const int32_t era = GameMode_GetPlayType() == 8 && sv.GameMode_GetHistoricEraYear ? sv.GameMode_GetHistoricEraYear() : 0;
  if (three && era > 0 && era <= 1993) n = 2;
  if (era > 0 && era <= 1980 && Rules_IsActorTouchingBackcourt(fouled)) {
    kind = 8;
    n = 3;
  }
  RULES_SCORING_STATE& s = WL::S();
  s.award = RULES_FREE_THROW_AWARD{fouled, kind, n, n, 0};
  Rules_SetFreeThrowKind(kind);
  // The lane lines up for a shooting foul's throws as for any other foul's.
  Rules_StartFreeThrowHandOver();
  Rules_NoteShootingFoul(fouled);
  Rules_RecordWhistleKind(5);
  WL::Arm(row, true, fouled, fouler, 1.0f);
  if (sv.TeamAI_PrepareFreeThrows) sv.TeamAI_PrepareFreeThrows(n);
  WL::Foul(row, row.foul, fouler, fouled, 0, flag);
  if (sv.MultiAnim_SignalReferees) sv.MultiAnim_SignalReferees(row.focus);
  WL::Positive(fouled);
  WL::Negative(fouler);
  WL::Sideline(fouled->team, 3);
  WL::Sideline(fouler->team, 5);
  WL::Hooks(row, fouler->team);
  if (Anim_GetStateCategory(fouler) != WL::kNoPairCategory) WL::SidePairs(fouler, fouled);
  return 1;
}

int32_t Rules_CallCollisionFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled) {
  if (!WL::Fouling(fouler, fouled) || !WL::Live() || !WL::FoulsCalledOn(fouler)) return 0;
  GAME_BALL* ball = WL::Ball();
  if (ball && ball->state == 3) return 0;
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallCollisionFoul");
  WL::Sound(row);
  WL::WhistleKind(row, row.whistle);
  WL::Signal(row);
  WL::SidePairs(fouler, fouled);
  const bool offensive = WL::OnOffence(fouler);
  WL::FoulRecords(row, fouler, fouled, 12, offensive ? 1 : 0);
  GameType_OnDefensiveViolation(fouler);
  WL::ThrowIn(row, fouled->team);
  WL::DesignatedInbounder(fouled);
  WL::CreditTeamRebound(fouled->team);
  WL::Foul(row, fouler, fouled);
  const bool awarded = !offensive && Rules_AwardFoulFreeThrows(fouled, fouler, 0, nullptr, 0) != 0;
  WL::ArmFoul(row, awarded, fouled, fouler, 0.0f);
  WL::Hooks(row, fouler->team);
  WL::Sideline(fouler->team, 5);
  return 1;
}

int32_t Rules_CallBallHandlerFoul(GAME_ACTOR* holder, GAME_ACTOR* fouler) {
  if (!WL::Fouling(fouler, holder)) return 0;
  const RULES_WHISTLE_ROW& row = WL::Row("Rules_CallBallHandlerFoul");
  const RULES_SCORING_SERVICES& sv = WL::Sv();
  const int32_t type = GameMode_GetPlayType();
  const bool whistled = type != 4 && WL::PlayTypeFilter() && WL::FoulsCalledOn(holder) && WL::Live();
  if (whistled) {
    WL::Sound(row);
    WL::WhistleKind(row, row.whistle);
    WL::Signal(row);
    WL::ThrowIn(row, holder->team);
    WL::FoulRecords(row, fouler, holder, 6, 1);
    GameType_OnDefensiveViolation(fouler);
    WL::Foul(row, fouler, holder);
    const bool awarded = Rules_AwardFoulFreeThrows(holder, fouler, 0, nullptr, 0) != 0;
    WL::ArmOnConfirm(row, awarded, holder, fouler);
    WL::Positive(holder);
    WL::React(row, fouler, fouler->team);
    PLAYER_GAME_STATE* gs = Player_GetActorGameState(fouler);
    const int32_t rating23 = gs ? Player_GetRating(gs, 23) : 0;
    if ((rating23 & 0xc) && !(fouler->controller && Actor_IsUnassistedHuman(fouler->controller)) &&
        Util_RandomChance(0.33f))
      WL::SidePairs(fouler, holder);
  }
  if (sv.Rules_AwardChannel) sv.Rules_AwardChannel(RULES_CHANNEL_BALL_HANDLER_FOUL, holder, fouler, 0);
  return whistled ? 1 : 0;
}

void Rules_CheckBackcourt(GAME_ACTOR* player, GAME_BALL* ball) {
  RULES_STATE* r = Rules_GetState();
  if (!Rules_IsOnCourtPlayer(player) || player->team != r->offence || Anim_GetStateCategory(player) == 0x37) return;
  if (!ball) ball = WL::Ball();
  const int32_t d = Actor_GetAttackDirection(player->team);
  GameTimer* count = Rules_GetBackcourtClock();
  if (r->defence_touched_ball) {
    const bool over = WL::HalfOfFeet(player, d) == 1 && ball &&
                      static_cast<float>(d) * ball->position[2] > BALL_RADIUS_UNSCALED;
    if (over) {
      Rules_GetPossessionClock()->value = RULES_POSSESSION_COUNT;
      r->defence_touched_ball = 0;
      count->value = Rules_GetBackcourtCountLength();
      GameTimer_Hold(count);
      return;
    }
    if (count->timerFlags & GAMETIMER_HELD) GameTimer_Release(count);
    if (GameType_TestRuleBit(0, 3) && count->value <= 0.0f) {
      GameTimer_Hold(count);
      Rules_CallBackcourtCountViolation(player);
    }
    return;
  }
  if (WL::HalfOfFeet(player, d) != -1 || !GameType_TestRuleBit(0, 2) || !Player_IsPossessionClockOut() ||
      Anim_GetStateCategory(player) == WL::kNoPairCategory)
    return;
  if (GAME_ACTOR* defender = WL::PushingDefender(player)) {
    Rules_CallContactFoul(defender, player, 0);
  } else {
    Rules_CallBackcourtViolation(player);
  }
}

void Rules_CheckPlayerOutOfBounds(GAME_ACTOR* player) {
  if (!player && !GameMode_IsLocalVariant2()) {
    const GAME_BALL* ball = WL::Ball();
    if (ball && ball->state == 5 && ball->catch_time - Rules_Now() <= 0.1f) player = ball->receiver;
  }
  Rules_CheckOutOfBoundsStep(player);
  if (!Rules_IsOnCourtPlayer(player) || !GameType_TestRuleBit(0, 1)) return;
  if (WL::Sv().Arena_AreBoundsOn && !WL::Sv().Arena_AreBoundsOn()) return;
  if (GameMode_IsOverrideEnabled() && CourtEval_IsDrillFlag2Set(0x80u)) return;
  const float* p = player->physics ? player->physics->position : nullptr;
  if (!p || (std::fabs(p[0]) <= 609.6f && std::fabs(p[2]) <= 1280.16f)) return;
  if (!Rules_IsActorOutOfBounds(player)) return;
  if (GAME_ACTOR* defender = WL::PushingDefender(player)) {
    Rules_CallContactFoul(defender, player, 0);
  } else {
    Rules_CallPlayerOutOfBounds(player, 0);
  }
}

void Rules_CheckShotClock(float dt) {
  RULES_SCORING_STATE& s = WL::S();
  if (!Rules_IsShotClockActive()) {
    s.shot_clock_expired = 0;
    s.shot_clock_judged = 0;
    s.shot_clock_expiry_timer = 0.0f;
    // Without the shot-clock rule the clock still counts (the computer's
    // time to act reads it in the street play types) but calls nothing: run
    // out, it starts again at its length instead of running below 0, where
    // no shot is ever taken.
    if (!GameType_TestRuleBit(0, 0) && Rules_GetShotClock() <= 0.0f)
      Rules_GetShotClockTimer()->value = Rules_GetShotClockLength();
    return;
  }
  if (Rules_GetShotClock() > 0.0f) {
    s.shot_clock_expired = 0;
    s.shot_clock_judged = 0;
    s.shot_clock_expiry_timer = 0.0f;
    s.shot_clock_buzzer = 0;
    return;
  }
  if (!s.shot_clock_expired) {
    if (WL::Sv().GameType_PlayShotClockHorn) WL::Sv().GameType_PlayShotClockHorn();
    s.shot_clock_expired = 1;
    s.shot_clock_judged = 0;
  }
  s.shot_clock_expiry_timer += dt;
  Rules_GetShotClockTimer()->value = 0.0f;
  if (s.shot_clock_judged) return;
  if (Rules_IsCloseLateGame()) {
    if (s.shot_clock_expiry_timer < RULES_BUZZER_RELEASE_WINDOW) return;
    const RULES_SCORING_SERVICES& sv = WL::Sv();
    s.shot_clock_buzzer =
        sv.Rules_GetShotReleaseMatch && sv.Rules_GetShotReleaseMatch(s.shot_clock_expiry_timer) == 1 ? 1 : 0;
  } else {
    s.shot_clock_buzzer = 0;
  }
  s.shot_clock_judged = 1;
  const GAME_BALL* ball = WL::Ball();
  const bool in_air = !GameMode_IsLocalVariant2() && ball && (ball->state == 3 || ball->state == 9);
  if (!in_air) Rules_CallShotClockViolation();
}

void Rules_CheckWhistlesEachFrame(float dt) {
  GAME_ACTOR* holder = GameMode_IsLocalVariant2() ? nullptr : Rules_GetBallHolder();
  if (holder) {
    Rules_CheckBackcourt(holder, WL::Ball());
    Rules_CheckPlayerOutOfBounds(holder);
  }
  Rules_CheckShotClock(dt);
}

void Rules_UpdateShotClock() {
  if (GameType_GetCurrentStateId() == WL::kLiveState) Rules_CheckShotClock(GameTimer_GetLastStep());
}

void Rules_CheckWhistlesEachFrameHalfCourt(float dt) {
  Rules_CheckPlayerOutOfBounds(GameMode_IsLocalVariant2() ? nullptr : Rules_GetBallHolder());
  Rules_CheckShotClock(dt);
}
