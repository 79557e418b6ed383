#include "gameplay/courteval/defence/team_control.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/defence/trap_defence.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/defence/press_rows.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/guard_spot_double.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/coach/defence_schemes.h"
#include "gameplay/gametype/hooks/team_schemes.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"

namespace team_control_local {
TEAM_CONTROL_RECORD controls[2] = {};
CONTROL_STATE_SERVICES services = {};
uint32_t current_flags = 0;
int32_t current_value = 0;
float press_end_time[2] = {};
GAME_ACTOR* chase_target = nullptr;
void (*trace)(int32_t, int32_t) = nullptr;
float chase_offsets[COURTEVAL_MATCHUP_SLOTS] = {};

constexpr float kGreatest = FLT_MAX;
constexpr float kPressLine = 182.88f;  // the ball past it in the front court ends a press
constexpr float kChaseSpacing = 213.36f;
constexpr float kStandX = 670.56f;  // the default spot's clamp
constexpr float kStandZ = 1341.12f;
constexpr float kChaseX = 731.52f;  // the chase spot's clamp
constexpr float kChaseZ = 1402.0801f;

float Now() { return GameTimer_GetRootSeconds(); }
bool ValidSlot(int32_t slot) { return slot >= 1 && slot <= 5; }
int32_t Side(const TEAM_GAME_RECORD* team) { return team->side_index & 1; }
int32_t GameState() { return GameType_GetCurrentStateId(); }
int32_t PlayersASide() { return static_cast<int32_t>(GameType_GetRuleWord(4)); }

// ----- hooks of the subsystem-8 routines

void ManCheck(TEAM_GAME_RECORD* team, int32_t value) { Actor_CheckManMatchups(team, value); }
void ZoneSetUp0(TEAM_GAME_RECORD* team, int32_t) { Actor_EnterManCoverage(team); }
void ZoneSetUp1(TEAM_GAME_RECORD* team, int32_t) { Actor_EnterZoneCoverage(team); }


constexpr uint32_t F5 = CONTROL_STATE_FLAG_FIVE_A_SIDE, AN = CONTROL_STATE_FLAG_ANNOUNCE,
                   ZO = CONTROL_STATE_FLAG_ZONE, TR = CONTROL_STATE_FLAG_TRAP, FC = CONTROL_STATE_FLAG_FULL_COURT,
                   DT = CONTROL_STATE_FLAG_DOUBLE_TEAM, SD = CONTROL_STATE_FLAG_SOFT_DENY,
                   RS = CONTROL_STATE_FLAG_RESTORABLE, HE = CONTROL_STATE_FLAG_HELP;

// The identifier hashes are not read; the text ids name the banner texts.
constexpr CONTROL_STATE_DESC Zone(uint32_t id, void (*setup)(TEAM_GAME_RECORD*, int32_t), uint32_t flags,
                                  void (*pass)(GAME_ACTOR*, GAME_ACTOR*, const float*) = nullptr) {
  return {id, 0x5A000000u | id, setup, Actor_UpdateZone, CourtEval_ClearZone, TeamAI_ZoneSpotHook, pass, 0, flags};
}
constexpr CONTROL_STATE_DESC kEmpty = {};
constexpr CONTROL_STATE_DESC kMan = {1, 0x5A000001u, ManCheck, Actor_UpdateManToMan, nullptr, CourtEval_GetManToManSpot,
                                     nullptr, 0,
                                     AN | RS | HE};
constexpr CONTROL_STATE_DESC kZones[9] = {
    Zone(2, ZoneSetUp0, F5 | AN | ZO | RS),      Zone(3, ZoneSetUp0, F5 | AN | ZO | RS),
    Zone(4, ZoneSetUp0, F5 | AN | ZO | RS),      Zone(5, ZoneSetUp0, F5 | AN | ZO | RS),
    Zone(6, ZoneSetUp0, F5 | AN | ZO | RS),      Zone(7, ZoneSetUp0, F5 | AN | ZO | RS, CourtEval_ZonePassSwap),
    Zone(8, ZoneSetUp0, F5 | AN | ZO | RS | SD), Zone(9, ZoneSetUp1, F5 | AN | ZO | RS | HE),
    Zone(10, ZoneSetUp1, F5 | AN | ZO | RS | HE),
};
// The pressure rows' hooks are the computer coach's (coach/defence_schemes.h).
constexpr CONTROL_STATE_DESC kPressure[3] = {
    {11, 0x5A00000Bu, GameType_EnterPressScheme, GameType_UpdateScheme, nullptr, GameType_DecidePressScheme, nullptr,
     1, AN | RS | HE},
    {12, 0x5A00000Cu, GameType_EnterPressScheme, GameType_UpdateFullCourtPress, nullptr, GameType_DecidePressScheme,
     nullptr, 2, AN | FC | HE},
    {13, 0x5A00000Du, GameType_EnterPressScheme, GameType_UpdateFullCourtPress, nullptr, GameType_DecidePressScheme,
     nullptr, 3, AN | FC | HE},
};
constexpr CONTROL_STATE_DESC kTraps[3] = {
    {14, 0x5A00000Eu, CourtEval_EnterTrapScheme, CourtEval_UpdateTrapScheme, CourtEval_ExitTrapScheme,
     CourtEval_GetManToManSpot, nullptr, 1, F5 | AN | TR | HE},
    {15, 0x5A00000Fu, CourtEval_EnterTrapScheme, Actor_EndFullCourtPress, CourtEval_ExitTrapScheme, CourtEval_GetManToManSpot,
     nullptr, 2,
     F5 | AN | TR | FC | HE},
    {16, 0x5A000010u, CourtEval_EnterTrapScheme, Actor_EndFullCourtPress, CourtEval_ExitTrapScheme, CourtEval_GetManToManSpot,
     nullptr, 3,
     F5 | AN | TR | FC | HE},
};
constexpr CONTROL_STATE_DESC kDoubleTeam = {20,      0x5A000014u, Actor_EnterDoubleTeam, Actor_UpdateDoubleTeam,
                                            nullptr, CourtEval_GetDoubleTeamSchemeSpot, nullptr, 0, DT};
constexpr CONTROL_STATE_DESC kStand = {21, 0, nullptr, nullptr, nullptr, Actor_GetStandSpot, nullptr, 0, 0};
constexpr CONTROL_STATE_DESC kChase = {22, 0, CourtEval_EnterChaseBall, CourtEval_UpdateChaseBall, nullptr,
                                       CourtEval_GetChaseSpot, nullptr, 0, 0};

constexpr const CONTROL_STATE_DESC* CONTROL_STATE_TABLE[CONTROL_STATE_COUNT] = {
    &kEmpty,     &kMan,        &kZones[0],   &kZones[1],   &kZones[2], &kZones[3], &kZones[4], &kZones[5],
    &kZones[6],  &kZones[7],   &kZones[8],   &kPressure[0], &kPressure[1], &kPressure[2], &kTraps[0], &kTraps[1],
    &kTraps[2],  &kEmpty,      &kEmpty,      &kEmpty,      &kDoubleTeam, &kStand,    &kChase,
};

const CONTROL_STATE_DESC& Row(int32_t scheme) {
  return scheme >= 0 && scheme < CONTROL_STATE_COUNT ? *CONTROL_STATE_TABLE[scheme] : kEmpty;
}

// A drill replaces the schemes unless it plays a full game or keeps its own.
bool DrillOwnSchemes() { return CourtEval_IsDrillFlag2Set(DRILL_FLAG2_OWN_SCHEMES) != 0; }

// The per-defender working records and the help pool start over.
void ClearSchemeData() {
  CourtEval_ResetDefenderSlots();
  CourtEval_ResetHelpEntries();
  CourtEval_ResetHelpPool();
}

void Enter(int32_t scheme, TEAM_GAME_RECORD* team) {
  const CONTROL_STATE_DESC& row = Row(scheme);
  if (!row.enter) return;
  if (trace) trace(scheme, CONTROL_STATE_HOOK_ENTER);
  row.enter(team, row.value);
}
void Exit(int32_t scheme, TEAM_GAME_RECORD* team, int32_t next) {
  const CONTROL_STATE_DESC& row = Row(scheme);
  if (!row.exit) return;
  if (trace) trace(scheme, CONTROL_STATE_HOOK_EXIT);
  row.exit(team, next);
}

// The old scheme's exit hook, the press stamp and the previous-scheme memory.
void LeaveScheme(TEAM_GAME_RECORD* team, TEAM_CONTROL_RECORD* c, int32_t next) {
  const CONTROL_STATE_DESC& old = Row(c->current_scheme);
  Exit(c->current_scheme, team, next);
  if (old.flags & CONTROL_STATE_FLAG_FULL_COURT) press_end_time[Side(team)] = Now();
  if (old.flags & CONTROL_STATE_FLAG_RESTORABLE) c->previous_scheme = c->current_scheme;
}

bool NotFullCourt(int32_t scheme) { return scheme != 0 && !(Row(scheme).flags & CONTROL_STATE_FLAG_FULL_COURT); }

// Rows 0..5 of the fit table; position 5 (no slot) fits nothing.
constexpr int8_t kFit[6][6] = {
    {2, 1, 0, 0, 0, 0}, {1, 2, 1, 0, 0, 0}, {0, 1, 2, 0, 0, 0},
    {0, 0, 0, 2, 1, 0}, {0, 0, 0, 1, 2, 0}, {0, 0, 0, 0, 0, 0},
};
void Positions(const GAME_ACTOR* a, int32_t out[3]) {
  const int32_t slot = Actor_GetCourtSlot(a);
  out[0] = ValidSlot(slot) ? slot - 1 : 5;
  out[1] = out[2] = 5;
  const PLAYERDATA* player = Player_GetMatchPlayerOf(a);
  if (!player) return;
  out[1] = std::clamp(RosterRecord_ReadField(player, PLAYERDATA_POSITION), 0, 5);
  out[2] = std::clamp(RosterRecord_ReadField(player, PLAYERDATA_SECONDARY_POSITION), 0, 5);
}
}  // namespace team_control_local

namespace TCL = team_control_local;

TEAM_CONTROL_RECORD* CourtEval_GetTeamControl(const TEAM_GAME_RECORD* team) {
  if (!team) return nullptr;
  return &TCL::controls[TCL::Side(team)];
}

void CourtEval_ResetTeamControls() {
  for (TEAM_CONTROL_RECORD& c : TCL::controls) c = TEAM_CONTROL_RECORD{};
  TCL::current_flags = 0;
  TCL::current_value = 0;
  TCL::press_end_time[0] = TCL::press_end_time[1] = 0.0f;
  TCL::chase_target = nullptr;
  for (float& o : TCL::chase_offsets) o = 0.0f;
}

TEAM_GAME_RECORD* CourtEval_GetControlTeam(const TEAM_CONTROL_RECORD* control) {
  if (!control) return nullptr;
  if (control->team) return control->team;
  if (control == &TCL::controls[0]) return Player_GetTeamGameRecord(0);
  if (control == &TCL::controls[1]) return Player_GetTeamGameRecord(1);
  return nullptr;
}

const CONTROL_STATE_DESC* CourtEval_GetControlStateRow(int32_t scheme) {
  return scheme >= 0 && scheme < CONTROL_STATE_COUNT ? TCL::CONTROL_STATE_TABLE[scheme] : nullptr;
}

int32_t Actor_GetStandSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR*) {
  if (!spot || !defender) return 0;
  const float* p = Actor_GetPositionOrOrigin(defender);
  *spot = COURTEVAL_GUARD_SPOT{};
  spot->point[0] = std::clamp(p[0], -TCL::kStandX, TCL::kStandX);
  spot->point[2] = std::clamp(p[2], -TCL::kStandZ, TCL::kStandZ);
  spot->point[3] = 1.0f;
  return 1;
}

int32_t CourtEval_GetSchemeSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent) {
  if (!spot || !defender) return 0;
  const CONTROL_STATE_DESC& row = TCL::Row(CourtEval_GetControlState(defender->team));
  return row.spot ? row.spot(spot, defender, opponent) : Actor_GetStandSpot(spot, defender, opponent);
}

uint32_t CourtEval_CurrentFlags() { return TCL::current_flags; }
int32_t CourtEval_CurrentValue() { return TCL::current_value; }
void CourtEval_SetCurrentFlags(uint32_t flags, int32_t value) {
  TCL::current_flags = flags;
  TCL::current_value = value;
}
float CourtEval_PressEndTime(int32_t side) { return side == 0 || side == 1 ? TCL::press_end_time[side] : 0.0f; }
void CourtEval_SetPressEndTime(int32_t side, float time) {
  if (side == 0 || side == 1) TCL::press_end_time[side] = time;
}

void CourtEval_SetControlStateTrace(void (*trace)(int32_t scheme, int32_t hook)) { TCL::trace = trace; }

void CourtEval_SetControlStateServices(const CONTROL_STATE_SERVICES* services) {
  TCL::services = services ? *services : CONTROL_STATE_SERVICES{};
}
const CONTROL_STATE_SERVICES& CourtEval_GetControlStateServices() { return TCL::services; }

int32_t CourtEval_ResolveControlState(int32_t requested) {
  if (CourtEval_IsDrillMode() && !CourtEval_IsDrillFlagSet(DRILL_FLAG_FULL_GAME) && !TCL::DrillOwnSchemes())
    return CONTROL_STATE_MAN;
  if (GameType_TestRuleBit(2, 10)) return CONTROL_STATE_CHASE_BALL;
  if (TCL::PlayersASide() == 1) return CONTROL_STATE_MAN;
  if (TCL::PlayersASide() != 5 && (TCL::Row(requested).flags & CONTROL_STATE_FLAG_FIVE_A_SIDE))
    return CONTROL_STATE_MAN;
  return requested;
}

// The ball in the offence's front court past the line ends a full-court press.
void Actor_EndFullCourtPress(TEAM_GAME_RECORD* team) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!team || !ball) return;
  if (ball->position[2] * static_cast<float>(Actor_GetAttackDirection(team->opponent)) > TCL::kPressLine)
    CourtEval_RestoreControlState(team);
}

int32_t CourtEval_ChangeControlState(TEAM_GAME_RECORD* team, int32_t requested, int32_t banner_option, uint32_t flags) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(team);
  if (!c || !CourtEval_GetControlStateRow(requested)) return 0;
  const CONTROL_STATE_DESC& old = TCL::Row(c->current_scheme);
  TCL::Exit(c->current_scheme, team, requested);
  if (old.flags & CONTROL_STATE_FLAG_FULL_COURT) TCL::press_end_time[TCL::Side(team)] = TCL::Now();
  TCL::ClearSchemeData();
  Actor_SetBallTarget();
  const int32_t scheme = CourtEval_ResolveControlState(requested);
  if (old.flags & CONTROL_STATE_FLAG_RESTORABLE) c->previous_scheme = c->current_scheme;
  const CONTROL_STATE_DESC& row = TCL::Row(scheme);
  c->current_scheme = scheme;
  TCL::current_flags = row.flags;
  TCL::current_value = row.value;
  TCL::Enter(scheme, team);
  if (row.flags & CONTROL_STATE_FLAG_FULL_COURT) TCL::press_end_time[TCL::Side(team)] = TCL::kGreatest;
  c->scheme_entry_time = TCL::Now();
  if ((row.flags & CONTROL_STATE_FLAG_ANNOUNCE) && !(flags & 1u) && TCL::services.Overlay_PostTeamBanner) {
    const TEAMDATA* data = TCL::Side(team) == 0 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
    TCL::services.Overlay_PostTeamBanner(data, row.text_id, banner_option);
  }
  return scheme;
}

void CourtEval_ClearControlState(TEAM_GAME_RECORD* team, int32_t next) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(team);
  if (!c) return;
  TCL::LeaveScheme(team, c, next);
  c->current_scheme = 0;
  c->scheme_entry_time = TCL::Now();
}

int32_t CourtEval_RestoreControlState(TEAM_GAME_RECORD* team) {
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(team);
  if (!c) return 0;
  if (c->previous_scheme != 0 && c->current_scheme == CONTROL_STATE_DOUBLE_TEAM && c->called_scheme == 0)
    return CourtEval_ChangeControlState(team, c->previous_scheme, 0, 0);
  return CourtEval_ChangeControlState(team, CourtEval_ChooseControlState(team), 0, 0);
}

int32_t CourtEval_GetDefenceRequest(const TEAM_GAME_RECORD* team, int32_t* coach, int32_t* kind, int32_t* scheme) {
  int32_t c = 0, k = 0, s = 0;
  const int32_t current =
      team && TCL::services.Actor_TeamPlayState && TCL::services.Actor_TeamPlayState(team, &c, &k, &s) ? 1 : 0;
  if (!current) c = k = s = 0;
  if (coach) *coach = c;
  if (kind) *kind = k;
  if (scheme) *scheme = s;
  return current;
}

int32_t CourtEval_HasNoSideOverride(const TEAM_GAME_RECORD* team) {
  return !team || !TCL::services.Main_HasNoSideOverride || TCL::services.Main_HasNoSideOverride(TCL::Side(team)) ? 1 : 0;
}

int32_t CourtEval_ChooseControlState(TEAM_GAME_RECORD* team) {
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(team);
  if (!c) return CONTROL_STATE_NONE;
  int32_t coach = 0, kind = 0, requested = 0;
  if (!TCL::services.Actor_TeamPlayState || !TCL::services.Actor_TeamPlayState(team, &coach, &kind, &requested))
    coach = kind = requested = 0;
  if (kind == 3 || kind == 4)
    return requested != 0 && CourtEval_IsRestorableState(requested) ? requested : CONTROL_STATE_MAN_PRESSURE_1;
  const bool no_override =
      !TCL::services.Main_HasNoSideOverride || TCL::services.Main_HasNoSideOverride(TCL::Side(team));
  if (no_override && (coach & 1))
    return TCL::NotFullCourt(c->called_scheme) ? c->called_scheme : CONTROL_STATE_MAN;
  if (TCL::NotFullCourt(requested)) return requested;
  return GameType_ChooseAlternativeScheme(team);
}

void CourtEval_PickControlState(TEAM_GAME_RECORD* team) {
  if (!team) return;
  if (TCL::DrillOwnSchemes()) return;
  int32_t scheme = GameType_TestRuleBit(2, 5) ? 0 : GameType_ChoosePressScheme(team);
  if (scheme == 0) scheme = CourtEval_ChooseControlState(team);
  Actor_ResetMatchups(team);
  CourtEval_ChangeControlState(team, scheme, 0, 0);
}

void CourtEval_StartPressureCall(TEAM_GAME_RECORD* team, GAME_ACTOR* target) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(team);
  if (!c || !GameType_TestRuleBit(0, 16)) return;
  c->pressure_call_active = 1;
  c->pressure_target = target;
  const bool full_court = (TCL::current_flags & CONTROL_STATE_FLAG_FULL_COURT) != 0;
  if (TCL::GameState() == GAME_STATE_DEAD_BALL) {
    if (!full_court) CourtEval_ChangeControlState(team, CONTROL_STATE_MAN_PRESSURE_3, 0, 1);
    return;
  }
  const GAME_ACTOR* reference = target ? target : team->first_player;
  if (!reference || full_court || c->current_scheme == CONTROL_STATE_DOUBLE_TEAM) return;
  const float z = Actor_GetPositionOrOrigin(reference)[2];
  if (z * static_cast<float>(Actor_GetAttackDirection(team->opponent)) < 0.0f)
    CourtEval_ChangeControlState(team, CONTROL_STATE_MAN_PRESSURE_3, 0, 1);
}

void CourtEval_StartControlStates() {
  CourtEval_ResetTeamControls();
  TEAM_GAME_RECORD* teams[2] = {Player_GetTeamGameRecord(0), Player_GetTeamGameRecord(1)};
  for (int32_t i = 0; i < 2; ++i) TCL::controls[i].team = teams[i];
  for (TEAM_GAME_RECORD* t : teams) Actor_SetDefaultMatchups(t);
  TCL::ClearSchemeData();
  TEAM_GAME_RECORD* first = teams[0];
  for (int32_t s = 0; s < CONTROL_STATE_COUNT; ++s) {
    const CONTROL_STATE_DESC& row = TCL::Row(s);
    const bool full_court = (row.flags & CONTROL_STATE_FLAG_FULL_COURT) != 0;
    TCL::current_flags = row.flags;
    TCL::current_value = row.value;
    TCL::Enter(s, first);
    if (full_court) TCL::press_end_time[0] = TCL::kGreatest;
    TCL::Exit(s, first, 0);
    if (full_court) TCL::press_end_time[0] = TCL::Now();
  }
  for (TEAM_GAME_RECORD* t : teams) Actor_ResetMatchups(t);
}

void CourtEval_UpdateControlState(TEAM_GAME_RECORD* team, int32_t scheme) {
  if (!CourtEval_GetTeamControl(team)) return;
  const CONTROL_STATE_DESC& row = TCL::Row(scheme);
  if (!row.update) return;
  if (TCL::trace) TCL::trace(scheme, CONTROL_STATE_HOOK_UPDATE);
  row.update(team);
}

void CourtEval_NotifyPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float target[4]) {
  const TEAM_CONTROL_RECORD* c = passer && passer->team ? CourtEval_GetTeamControl(passer->team->opponent) : nullptr;
  if (!c) return;
  const CONTROL_STATE_DESC& row = TCL::Row(c->current_scheme);
  if (row.pass) row.pass(passer, receiver, target);
}

int32_t CourtEval_GetControlState(const TEAM_GAME_RECORD* team) {
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(team);
  return c ? c->current_scheme : 0;
}
uint32_t CourtEval_GetControlStateText(int32_t scheme) { return TCL::Row(scheme).text_id; }
int32_t CourtEval_IsFullCourtState(int32_t scheme) {
  return (TCL::Row(scheme).flags & CONTROL_STATE_FLAG_FULL_COURT) ? 1 : 0;
}
int32_t CourtEval_IsZoneState(int32_t scheme) { return (TCL::Row(scheme).flags & CONTROL_STATE_FLAG_ZONE) ? 1 : 0; }
int32_t CourtEval_IsRestorableState(int32_t scheme) {
  return (TCL::Row(scheme).flags & CONTROL_STATE_FLAG_RESTORABLE) ? 1 : 0;
}
GAME_ACTOR* CourtEval_GetDoubleTeamTarget() {
  return CourtEval_GetControlState(Rules_GetState()->defence) == CONTROL_STATE_DOUBLE_TEAM ? TCL::chase_target
                                                                                          : nullptr;
}

// ------------------------------------------------- the chase-the-ball rows

void CourtEval_EnterChaseBall(TEAM_GAME_RECORD* team, int32_t) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(team);
  if (!c) return;
  for (int32_t s = 1; s <= 5; ++s) {
    c->assigned_opponents[s] = nullptr;
    c->assignment_times[s] = 0.0f;
  }
  for (float& o : TCL::chase_offsets) o = 0.0f;
  Actor_SyncTeamAssignments(team);
  TCL::chase_target =
      TCL::GameState() == GAME_STATE_DEAD_BALL ? GameType_GetSpecialPlayActor() : Actor_GetBallHandler();
  CourtEval_AimAllAtTarget(team);
}

void CourtEval_UpdateChaseBall(TEAM_GAME_RECORD* team) {
  if (TCL::GameState() == GAME_STATE_DEAD_BALL) TCL::chase_target = GameType_GetSpecialPlayActor();
  if (TCL::GameState() == GAME_STATE_LIVE) TCL::chase_target = Actor_GetBallHandler();
  CourtEval_AimAllAtTarget(team);
}

void CourtEval_AimAllAtTarget(TEAM_GAME_RECORD* team) {
  for (GAME_ACTOR* d = team ? team->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    const int32_t slot = Actor_GetCourtSlot(d);
    if (!TCL::ValidSlot(slot)) continue;
    if (d != TCL::chase_target) CourtEval_AssignOpponent(d, TCL::chase_target);
    TCL::chase_offsets[slot] = static_cast<float>(slot - 1) * TCL::kChaseSpacing;
  }
}

int32_t CourtEval_GetChaseSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR*) {
  if (!spot || !defender) return 0;
  if (TCL::chase_target && TCL::chase_target != defender) {
    CourtEval_GetChaseTargetSpot(spot, defender, TCL::chase_target);
    return 1;
  }
  const float* p = Actor_GetPositionOrOrigin(defender);
  *spot = COURTEVAL_GUARD_SPOT{};
  spot->point[0] = p[0];
  spot->point[2] = p[2];
  spot->point[3] = 1.0f;
  return 1;
}

GAME_ACTOR* CourtEval_GetChaseTargetSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* target) {
  if (!spot || !defender || !target) return nullptr;
  if (!CourtEval_GetManToManSpot(spot, defender, target)) {
    const float* p = Actor_GetPositionOrOrigin(defender);
    *spot = COURTEVAL_GUARD_SPOT{};
    spot->point[0] = p[0];
    spot->point[2] = p[2];
    spot->point[3] = 1.0f;
    return nullptr;
  }
  // Each slot trails the target by its own offset toward the basket, so the
  // chasers string out behind the ball instead of piling onto one point.
  const float offset = CourtEval_GetChaseOffset(Actor_GetCourtSlot(defender));
  float basket[4];
  CourtEval_GetAttackedBasket(basket);
  const float dx = basket[0] - spot->point[0], dz = basket[2] - spot->point[2];
  const float gap = Util_Hypot(dx, dz);
  if (gap > 0.0f && offset > 0.0f) {
    const float step = std::min(offset, gap) / gap;
    spot->point[0] += dx * step;
    spot->point[2] += dz * step;
  }
  spot->point[0] = std::clamp(spot->point[0], -TCL::kChaseX, TCL::kChaseX);
  spot->point[2] = std::clamp(spot->point[2], -TCL::kChaseZ, TCL::kChaseZ);
  if (!(spot->flags & GUARD_SPOT_BEATEN)) return nullptr;
  // The pick-up goes to whoever stands nearer to the spot, the defender's own
  // offset counted twice against the other.
  const float* d = Actor_GetPositionOrOrigin(defender);
  const float own = (d[0] - spot->point[0]) * (d[0] - spot->point[0]) + (d[2] - spot->point[2]) * (d[2] - spot->point[2]);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a == defender || a == target || !a->team) continue;
    const float* q = Actor_GetPositionOrOrigin(a);
    const float other =
        (q[0] - spot->point[0]) * (q[0] - spot->point[0]) + (q[2] - spot->point[2]) * (q[2] - spot->point[2]);
    if (other + 2.0f * offset * offset < own) {
      spot->flags &= ~GUARD_SPOT_BEATEN;
      return a;
    }
  }
  return nullptr;
}

GAME_ACTOR* CourtEval_GetChaseTarget() { return TCL::chase_target; }
float CourtEval_GetChaseOffset(int32_t court_slot) {
  return TCL::ValidSlot(court_slot) ? TCL::chase_offsets[court_slot] : 0.0f;
}

void CourtEval_ResetControlState(GAME_ACTOR* actor) {
  if (!actor || TCL::GameState() == 2) return;
  Actor_RefreshCollisionRadius(actor);
  Rules_GetState()->shot_attempt = 0;
  // The move-bit group: bits 5..9 and 31.
  if (actor->anim_state) actor->anim_state->flag_word1 &= ~(0x3E0u | 0x80000000u);
  Anim_ResetHandOverWords();
  ACTOR_CONTROLLER* c = actor->controller;
  if (actor->kind != ACTOR_KIND_PLAYER || !actor->team || !c || c->mode == 6) return;
  if (actor->team != Rules_GetState()->offence) {
    Actor_RefreshControlMode(actor);
    return;
  }
  int32_t mode = 1;
  if (TCL::GameState() == 14 && Rules_GetState()->restart_count_left != 1)
    mode = 5;
  else if (GameType_TestRuleBit(2, 10))
    mode = 3;
  Actor_SetControlMode(c, mode);
}

// ------------------------------------------------- matchups

GAME_ACTOR* CourtEval_GetDefaultOpponent(const GAME_ACTOR* defender) {
  const int32_t slot = Actor_GetCourtSlot(defender);
  const TEAM_CONTROL_RECORD* c = defender ? CourtEval_GetTeamControl(defender->team) : nullptr;
  return c && TCL::ValidSlot(slot) ? c->default_opponents[slot] : nullptr;
}

int32_t CourtEval_AssignOpponent(GAME_ACTOR* defender, GAME_ACTOR* opponent) {
  const int32_t slot = Actor_GetCourtSlot(defender);
  TEAM_CONTROL_RECORD* c = defender ? CourtEval_GetTeamControl(defender->team) : nullptr;
  if (!c || !TCL::ValidSlot(slot) || c->assigned_opponents[slot] == opponent) return 0;
  c->assigned_opponents[slot] = opponent;
  c->assignment_times[slot] = 0.0f;
  Actor_SyncAssignment(defender);
  return slot;
}

void CourtEval_TakeAssignment(GAME_ACTOR* attacker, GAME_ACTOR* defender) {
  const int32_t slot = Actor_GetCourtSlot(defender);
  TEAM_CONTROL_RECORD* control = defender ? CourtEval_GetTeamControl(defender->team) : nullptr;
  if (!control || !TCL::ValidSlot(slot)) return;
  // An attacker has one defender: his previous one lets go.
  if (attacker)
    for (int32_t s = 1; s <= 5; ++s)
      if (s != slot && control->assigned_opponents[s] == attacker) {
        control->assigned_opponents[s] = nullptr;
        control->assignment_times[s] = 0.0f;
      }
  HelpDefenceState* help = Actor_GetHelpDefenceState();
  if (control->assigned_opponents[slot] != attacker) {
    help->switch_time[slot - 1] = GameTimer_GetRootSeconds();
    control->assigned_opponents[slot] = attacker;
    control->assignment_times[slot] = 0.0f;
  }
  help->covered[slot - 1] = 1;
  Actor_SyncTeamAssignments(defender->team);
}

void Actor_TakeMatchup(GAME_ACTOR* defender, GAME_ACTOR* attacker, int32_t swap) {
  if (!swap) {
    CourtEval_TakeAssignment(attacker, defender);
    return;
  }
  // The attacker's previous defender takes the defender's former man.
  const GAME_ACTOR* before = Actor_GetOpponent(defender);
  CourtEval_SwitchAssignment(defender, attacker, 1);
  HelpDefenceState* help = Actor_GetHelpDefenceState();
  const int32_t slot = Actor_GetCourtSlot(defender);
  if (TCL::ValidSlot(slot) && before != Actor_GetOpponent(defender)) {
    help->switch_time[slot - 1] = GameTimer_GetRootSeconds();
    help->covered[slot - 1] = 1;
  }
}

float CourtEval_GetGuardGap(const GAME_ACTOR* defender, const GAME_ACTOR* opponent, float look_ahead, float weight) {
  if (!defender || !opponent) return 0.0f;
  const float t = std::min(look_ahead, 1.0f);
  const float basket_z = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * 1274.445f;
  float a[2], b[2];
  for (int32_t k = 0; k < 2; ++k) {
    const int32_t axis = k * 2;
    a[k] = Actor_GetPositionOrOrigin(defender)[axis] + (defender->physics ? defender->physics->velocity[axis] * t : 0.0f);
    b[k] = Actor_GetPositionOrOrigin(opponent)[axis] + (opponent->physics ? opponent->physics->velocity[axis] * t : 0.0f);
  }
  const float p = Util_Hypot(a[0] - b[0], a[1] - b[1]);
  const float da = Util_Hypot(a[0], a[1] - basket_z);
  const float db = Util_Hypot(b[0], b[1] - basket_z);
  return p + (da - db) * (1.0f + weight);
}

GAME_ACTOR* Player_FindMatchedOpponent(const GAME_ACTOR* actor) {
  if (!actor || !actor->team || !actor->team->opponent) return nullptr;
  const TEAM_GAME_RECORD* other = actor->team->opponent;
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(other);
  for (GAME_ACTOR* p = other->first_player; p; p = Actor_GetNextTeammate(p)) {
    const int32_t slot = Actor_GetCourtSlot(p);
    if (TCL::ValidSlot(slot) && control->assigned_opponents[slot] == actor) return p;
  }
  return nullptr;
}

int32_t CourtEval_GetPositionMatchFit(const GAME_ACTOR* defender, const GAME_ACTOR* opponent) {
  if (!defender || !opponent) return 0;
  int32_t d[3], o[3];
  TCL::Positions(defender, d);
  TCL::Positions(opponent, o);
  int32_t best = 0;
  for (int32_t i : d)
    for (int32_t j : o) best = std::max<int32_t>(best, TCL::kFit[i][j]);
  return best;
}
