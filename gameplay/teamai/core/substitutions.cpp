#include "gameplay/courteval/possession/inbound_control.h"
#include "gameplay/teamai/core/substitutions.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/team/court_substitutions.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/coach/game_callbacks.h"
#include "gameplay/coach/lineup_search.h"
#include "gameplay/coach/rating_presets.h"
#include "gameplay/coach/substitution_triggers.h"
#include "gameplay/courteval/possession/restart_seams.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/team_match_settings.h"
#include "league/game_mode/teams/injury_types.h"

int32_t TeamAI_SubstitutionBusy = 0;
int32_t TeamAI_LineupSettled = 0;
int32_t TeamAI_QuarterBreakStage = 0;

namespace substitutions_local {
constexpr float kBasketZ = 1274.445f;
constexpr uint32_t kControllerBit5 = 1u << 5;
constexpr uint32_t kControllerHold = 1u << 1;
constexpr int32_t kMaxBench = 7;
constexpr float kSideLine = 762.0f;
constexpr float kSideLineZ = 304.8f;

TEAMAI_SUBSTITUTION_SERVICES services{};
TEAMAI_ANNOUNCE_TRACE trace{};

struct PAIR {
  GAME_ACTOR* leaving;
  GAME_ACTOR* entering;
};
PAIR announced[2] = {};

TEAM_GAME_RECORD* OwnerOf(const TeamCoachRecord* record) {
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
    if (record && t && t->control == record) return t;
  }
  return nullptr;
}

int32_t State() { return GameType_GetCurrentStateId(); }
int32_t PerSide() { return std::clamp(static_cast<int32_t>(GameType_GetRuleWord(4)), 0, 5); }

bool OnCourt(const PLAYERDATA* player) {
  const PLAYER_GAME_STATE* s = Player_GetGameState(player);
  return s && (s->game_flags & PLAYER_GAME_ON_COURT);
}

GAME_ACTOR* FindCarrier(GAME_ACTOR* first, const PLAYERDATA* player) {
  for (GAME_ACTOR* a = first; a && player; a = Actor_GetNextTeammate(a))
    if (Actor_GetPlayerRow(a) == player) return a;
  return nullptr;
}

void Raise(GAME_ACTOR* actor, int32_t event, int32_t argument = 0) {
  if (!actor) return;
  if (trace.event) trace.event(actor, event);
  Player_DispatchEventHook(actor, event, argument);
}

// Play types 4 and 5 and the local practice game keep their own restarts.
bool RestartsOwnPossession() {
  const int32_t type = GameMode_GetPlayType();
  return type == 4 || type == 5 || (type == 3 && GameMode_GetPlayTypeOption() == 2);
}

// A restart waiting for its possession start gets it again: the lineups
// it was prepared for have changed.
void RedoPossessionStart() {
  RULES_RESTART_WORDS* w = Rules_GetRestartWords();
  if (State() != 8 || !w->dead_ball_armed || w->dead_ball_locked) return;
  w->dead_ball_armed = 0;
  w->dead_ball_second_flag = 0;
  CourtEval_StartPossession(Rules_GetState()->restart_team, 0);
}

struct LINEUP {
  ACTOR_LINEUP_ENTRY players[5];
  GAME_ACTOR* actors[5];
  int32_t count;
};

LINEUP LineupOf(const TEAM_GAME_RECORD* team) {
  LINEUP l{};
  for (GAME_ACTOR* a = team->first_player; a && l.count < 5; a = Actor_GetNextTeammate(a)) {
    l.players[l.count] = {Actor_GetPlayerRow(a), Actor_GetCourtSlot(a)};
    l.actors[l.count++] = a;
  }
  return l;
}

bool InLineup(const LINEUP& l, const PLAYERDATA* p) {
  for (int32_t i = 0; i < l.count; ++i)
    if (l.players[i].player == p) return true;
  return false;
}

int32_t SideCode(const TEAM_GAME_RECORD* team) { return team->side_index == 0 ? 1 : 2; }

void CopyPosition(const GAME_ACTOR* a, float out[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = a && a->physics ? a->physics->position[i] : 0.0f;
}

void Release(GAME_ACTOR* a) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (a && ball && ball->holder == a) Ball_ReleaseFromHolder(ball, 7);
}

void ClearAbovePinned(GAME_ACTOR* a) {
  if (a && a->behavior_stack) Behavior_ClearStack(a);
}

float AttackDirection(const TEAM_GAME_RECORD* team) {
  return team && team->court_side ? static_cast<float>(team->court_side->attack_direction) : 1.0f;
}

// Game state 14: every on-court player of the team takes his restart
// place again; the shooter's team-mates and opponents line the lane for
// free throws.
void PlaceAgain(TEAM_GAME_RECORD* team) {
  const RULES_STATE* rules = Rules_GetState();
  const float d = AttackDirection(team);
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    ClearAbovePinned(a);
    float spot[4];
    if (rules->restart_kind == 7 && a != rules->restart_actor && Behavior_GetCentreLineSpot(a, spot)) {
      const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(0.0f - spot[0], d * kBasketZ - spot[2]));
      Behavior_PushGoToPoint(a, spot, heading & 0xFFFF);
    } else {
      Behavior_SendToRestartSpot(a, GameType_TestRuleBit(2, 10) ? Actor_GetSlotCode(a) : Actor_GetOrderCode(a));
    }
  }
}

// The walk back to the leaving player's place, for the team in possession
// at a dead ball; both teams' actors stand still meanwhile. The thrower-in
// is left his walk to the throw-in spot: the walk back on top of it held
// him where he was, the ball never reached him and the game stayed in its
// inbound state for good.
void HoldAtDeadBall(GAME_ACTOR* l, const float place[4]) {
  const RULES_STATE* rules = Rules_GetState();
  if (State() != 8 || Rules_GetRestartWords()->dead_ball_armed) return;
  if (l->team == rules->offence && l != rules->inbounder) {
    if (BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(l, &BEHAVIOR_GO_TO_SPOT)) {
      auto* p = reinterpret_cast<BEHAVIOR_GO_TO_SPOT_PARAMS*>(e->params);
      for (int32_t i = 0; i < 4; ++i) p->spot[i] = place[i];
    }
  }
  if (l->controller) {
    l->controller->assist_flags |= kControllerHold;
    l->controller->requested_move = 0;
    l->controller->stick_magnitude = 0.0f;
  }
}

// One pair: E is the actor that carries the entering player (his bench
// actor, or his on-court actor for an exchange of court slots).
void ExecutePair(TEAM_GAME_RECORD* team, const TEAM_COACH_PAIR& pair) {
  GAME_ACTOR* l = pair.leaving;
  PLAYERDATA* p = pair.entering;
  if (!l || !p) return;
  GAME_ACTOR* e = FindCarrier(team->first_bench, p);
  if (!e) e = FindCarrier(team->first_player, p);
  // Every player of the game has an actor; a pair without one is refused
  // rather than followed into nothing.
  if (!e || e == l || Actor_GetPlayerRow(l) == p) return;
  float place[4];
  CopyPosition(l, place);
  Release(l);
  Release(e);
  PLAYERDATA* former = Actor_GetPlayerRow(l);
  if (OnCourt(p)) {
    Actor_ExchangeActors(e, l);
    Player_BindOnCourtActor(e, former);
    Player_BindOnCourtActor(l, p);
  } else {
    Actor_ExchangeActors(e, l);
    Actor_ResetRumble();
    Player_BindOnCourtActor(l, p);
    Player_BindBenchActor(e, former);
    for (GAME_ACTOR* x : {l, e})
      if (x->controller) x->controller->assist_flags &= ~kControllerBit5;
    if (State() != 8) Actor_SwapBehaviorStacks(l, e);
    ClearAbovePinned(e);
    Raise(e, TEAMAI_EVENT_LEAVING);
  }
  HoldAtDeadBall(l, place);
}

void Announce(TEAM_GAME_RECORD* team, GAME_ACTOR* leaving, GAME_ACTOR* entering) {
  if (team->side_index == 0 || team->side_index == 1) announced[team->side_index] = {leaving, entering};
}

bool FlagsClear(const TEAM_GAME_RECORD* team) {
  return !team || !team->control || team->control->substitution_flags == 0;
}

// The team named by the quarter-break flow advances until its flags clear.
void StepQuarterBreak() {
  TEAM_GAME_RECORD* named = services.quarter_break_team ? services.quarter_break_team() : nullptr;
  if (TeamAI_QuarterBreakStage == 4) {
    if (!FlagsClear(named)) TeamAI_StepSubstitutionRequest(named->control);
    if (FlagsClear(named)) TeamAI_QuarterBreakStage = 5;
  } else if (TeamAI_QuarterBreakStage == 7) {
    TEAM_GAME_RECORD* other = named ? named->opponent : nullptr;
    if (!FlagsClear(other)) TeamAI_StepSubstitutionRequest(other->control);
    if (FlagsClear(named) && FlagsClear(other)) TeamAI_QuarterBreakStage = 8;
  }
}

// One court entry: in substitution mode 1 a player on a position next to a
// team-mate in foul trouble counts 0.4 fresher.
LineupEntry CourtEntry(GAME_ACTOR* a, uint32_t trouble, int32_t mode1) {
  LineupEntry c{};
  c.player = Actor_GetPlayerRow(a);
  c.position = std::clamp(GameType_GetPlayingPosition(c.player), 0, 4);
  const PLAYER_GAME_STATE* s = Player_GetGameState(c.player);
  // The per-game state keeps one energy value, read in both modes.
  c.energy = s ? s->energy : 0.0f;
  if (mode1 && (trouble & (1u << c.position))) c.energy += 0.4f;
  c.player_slot = TeamAI_GetGameSlot(c.player) % 12;
  c.court_slot = Actor_GetCourtSlot(a) - 1;
  return c;
}
}  // namespace substitutions_local

namespace SUBL = substitutions_local;

void TeamAI_SetSubstitutionServices(const TEAMAI_SUBSTITUTION_SERVICES* services) {
  SUBL::services = services ? *services : TEAMAI_SUBSTITUTION_SERVICES{};
}
const TEAMAI_SUBSTITUTION_SERVICES& TeamAI_GetSubstitutionServices() { return SUBL::services; }

void TeamAI_SetAnnounceTrace(const TEAMAI_ANNOUNCE_TRACE* trace) {
  SUBL::trace = trace ? *trace : TEAMAI_ANNOUNCE_TRACE{};
}
const TEAMAI_ANNOUNCE_TRACE& TeamAI_GetAnnounceTrace() { return SUBL::trace; }

int32_t TeamAI_IsSubstitutionAllowed(const TEAM_GAME_RECORD* team, int32_t mode) {
  TeamCoachRecord* r = team ? team->control : nullptr;
  if (!r || !(r->flags & (TEAM_COACH_FLAG_USER | TEAM_COACH_FLAG_SECOND_USER))) return 1;
  if (GameMode_GetTeamSettings(team->side_index).lock != 0) return 0;
  if (mode == 3) r->interval_reference_time = 0.0f;
  if (r->request_count != 0 && r->interval_hold) return 0;
  static constexpr TUNING_CURVE2 kInterval{300.0f, 720.0f, 90.0f, 150.0f};
  const float wait = TeamAI_EvalCurve2(&kInterval, Rules_GetState()->period_length);
  return Rules_GetElapsedGameTime() < r->interval_reference_time + wait ? 0 : 1;
}

void TeamAI_ChooseSubstitutions(TEAM_GAME_RECORD* team, int32_t mode) {
  if (!team || !team->control || !Actor_AreSubstitutionsEnabled() || SUBL::PerSide() != 5) return;
  TeamCoachRecord* r = team->control;
  const GAMEMODE_TEAM_SETTINGS settings = GameMode_GetTeamSettings(team->side_index);
  const int32_t mode1 = settings.energy_mode == 1 ? 1 : 0;
  const float setting = static_cast<float>(settings.percentage) / 100.0f;
  const uint32_t trouble = GameType_GetFoulTroublePositions(team);

  LineupEntry court[5] = {};
  int32_t court_count = 0;
  for (GAME_ACTOR* a = team->first_player; a && court_count < 5; a = Actor_GetNextTeammate(a))
    court[court_count++] = SUBL::CourtEntry(a, trouble, mode1);
  LineupEntry bench[SUBL::kMaxBench] = {};
  int32_t bench_count = 0;
  for (GAME_ACTOR* a = team->first_bench; a && bench_count < SUBL::kMaxBench; a = Actor_GetNextTeammate(a)) {
    PLAYERDATA* p = Actor_GetPlayerRow(a);
    if (!p || !Actor_IsPlayerAvailable(p)) continue;
    LineupEntry& c = bench[bench_count++];
    c.player = p;
    c.position = std::clamp(GameType_GetPlayingPosition(p), 0, 4);
    const PLAYER_GAME_STATE* s = Player_GetGameState(p);
    c.energy = s ? s->energy : 0.0f;
    c.player_slot = TeamAI_GetGameSlot(p) % 12;
    c.court_slot = LINEUP_BENCH_SLOT;
  }
  if (mode1 && Rules_GetState()->period >= 2)
    std::stable_sort(bench, bench + bench_count, [](const auto& a, const auto& b) { return GameType_CompareTargetTime(&a, &b) != 0; });
  else
    std::stable_sort(bench, bench + bench_count, [](const auto& a, const auto& b) { return GameType_ComparePlayerSlot(&a, &b) != 0; });
  int32_t blowout = 0, late = 0;
  GameType_GetGameSituation(team, &blowout, &late);
  GameType_RateBenchPlayers(bench, bench_count, setting, mode, blowout, late, trouble, mode1);
  std::stable_sort(court, court + court_count, [](const auto& a, const auto& b) { return GameType_CompareEnergy(&a, &b) != 0; });
  const int32_t allowed = TeamAI_IsSubstitutionAllowed(team, mode);
  const int32_t too_soon = GameType_IsTooSoonForChange(r, mode1);
  if (GameType_RateCourtPlayers(court, court_count, setting, mode, allowed, too_soon, blowout, late, mode1) == 0)
    return;
  LineupEntry* five[5] = {};
  for (int32_t i = 0; i < court_count; ++i) five[i] = &court[i];
  std::stable_sort(five, five + court_count, [](const auto* a, const auto* b) { return GameType_CompareCourtSlot(a, b) != 0; });
  GameType_PlanSubstitutions(five, court, court_count, bench, bench_count, blowout ? 5 : 2, setting, mode >= 1 ? 1 : 0,
                             mode1);
  Actor_ClearPlayExtras(r);
  if (court_count == 5) GameType_AssignLineupPositions(five);
  int32_t slot = 1;
  for (GAME_ACTOR* a = team->first_player; a && slot <= 5; a = Actor_GetNextTeammate(a), ++slot)
    if (five[slot - 1] && five[slot - 1]->player && five[slot - 1]->player != Actor_GetPlayerRow(a))
      Actor_AddPlayParticipant(r, slot, five[slot - 1]->player);
  r->interval_hold = 0;
}

void TeamAI_ChooseSubstitutionsInPlay(TEAM_GAME_RECORD* team) { TeamAI_ChooseSubstitutions(team, 0); }

void TeamAI_ChooseSubstitutionsAtPeriod(TEAM_GAME_RECORD* team, int32_t mode) {
  TeamAI_ChooseSubstitutions(team, mode);
}

void TeamAI_UpdateSubstitutions() {
  // The rules' restart-pending flag is the substitution window.
  RULES_STATE* rules = Rules_GetState();
  TEAM_GAME_RECORD* a = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* b = Player_GetTeamGameRecord(1);
  if (rules->restart_pending) {
    const int32_t s = SUBL::State();
    if (s == 8 || (s >= 11 && s <= 14) || s == 17 || s == 18) {
      if (GameType_IsGameplayHeld()) return;
      for (TEAM_GAME_RECORD* t : {a, b}) {
        if (!t || !t->control) continue;
        TeamAI_ChooseSubstitutionsInPlay(t);
        if (t->control->request_count != 0) t->control->substitution_flags |= TEAM_COACH_SUB_REQUEST;
      }
      if (!SUBL::RestartsOwnPossession()) SUBL::RedoPossessionStart();
    }
    rules->restart_pending = 0;
  }
  if (!Actor_AreSubstitutionsAllowed()) return;
  const int32_t s = SUBL::State();
  const bool hold = SUBL::services.quarter_break_hold && SUBL::services.quarter_break_hold();
  if (s == 16 || (s == 17 && !hold)) {
    SUBL::StepQuarterBreak();
    return;
  }
  if (Actor_IsLeadOfficialInCategory3D()) return;
  if (!SUBL::FlagsClear(a)) TeamAI_StepSubstitutionRequest(a->control);
  else if (!SUBL::FlagsClear(b)) TeamAI_StepSubstitutionRequest(b->control);
}

void TeamAI_StepSubstitutionRequest(TeamCoachRecord* r) {
  if (!r || !Actor_AreSubstitutionsAllowed()) return;
  uint32_t& f = r->substitution_flags;
  if (f & TEAM_COACH_SUB_REQUEST) {
    if (Actor_ApplyPendingSubstitutions(r, 1) > 0) {
      f |= TEAM_COACH_SUB_WAITING;
      r->wait_timer = 0.0f;
    }
    f &= ~TEAM_COACH_SUB_REQUEST;
  } else if (f & TEAM_COACH_SUB_WAITING) {
    r->wait_timer += GameTimer_GetLastStep();
    if (Rules_GetRestartWords()->immediate_substitution || r->wait_timer > 0.0f)
      f = (f & ~TEAM_COACH_SUB_WAITING) | TEAM_COACH_SUB_EXECUTE;
  } else if (f & TEAM_COACH_SUB_EXECUTE) {
    if (SUBL::State() != 17) TeamAI_SubstitutionBusy = 1;
    TeamAI_LineupSettled = 0;
    TeamAI_ExecuteSubstitutions(r);
    f = (f & ~TEAM_COACH_SUB_EXECUTE) | TEAM_COACH_SUB_DONE;
  }
  if (f & TEAM_COACH_SUB_DONE) {
    f &= ~TEAM_COACH_SUB_DONE;
    TeamAI_SubstitutionBusy = 0;
  }
}

void TeamAI_AnnounceSubstitutions(TEAM_GAME_RECORD* team, int32_t count, const ACTOR_SUBSTITUTION_REPORT* entries) {
  if (SUBL::trace.announced) SUBL::trace.announced(team, count, entries);
  // No live box counters or pending on-court change are kept yet to
  // refresh or clear.
  if (!team || !entries || SUBL::State() == 8) return;
  for (int32_t i = 0; i < count; ++i) {
    const ACTOR_SUBSTITUTION_REPORT& e = entries[i];
    if (!e.outgoing || !e.incoming) continue;
    GAME_ACTOR* leaving = SUBL::FindCarrier(team->first_player, e.outgoing);
    GAME_ACTOR* entering = SUBL::FindCarrier(team->first_bench, e.incoming);
    // The pair is kept before the events: the entering player's handler
    // reads it.
    SUBL::Announce(team, leaving, entering);
    if (!SUBL::OnCourt(e.outgoing) || !SUBL::OnCourt(e.incoming)) SUBL::Raise(leaving, TEAMAI_EVENT_LEAVING);
    SUBL::Raise(entering, TEAMAI_EVENT_ENTERING);
  }
}

void TeamAI_ExecuteSubstitutions(TeamCoachRecord* r) {
  TEAM_GAME_RECORD* team = SUBL::OwnerOf(r);
  if (!team) return;
  RULES_STATE* rules = Rules_GetState();
  const SUBL::LINEUP before = SUBL::LineupOf(team);
  const float elapsed = Rules_GetElapsedGameTime();
  const float stint = SUBL::services.Presentation_GetLineupStintStart ? SUBL::services.Presentation_GetLineupStintStart(team) : 0.0f;
  if (elapsed > stint && SUBL::services.Presentation_BeginLineupStint) SUBL::services.Presentation_BeginLineupStint(team, before.actors, elapsed);
  const bool record_lineup = elapsed >= stint;
  const int32_t side = SUBL::SideCode(team);
  if (SUBL::services.Overlay_BeginLineupChange) SUBL::services.Overlay_BeginLineupChange(side, before.actors);
  PLAYERDATA* designated = Actor_GetPlayerRow(rules->restart_actor);
  PLAYERDATA* thrower_in =
      rules->inbounder && rules->inbounder->team == team ? Actor_GetPlayerRow(rules->inbounder) : nullptr;

  const int32_t count = std::clamp(r->pair_count, 0, 5);
  for (int32_t i = 0; i < count; ++i) SUBL::ExecutePair(team, r->pairs[i]);

  // The thrower-in's actor now carries the player who came on, from the
  // bench, far from the spot: the throw-in roles are chosen again from the
  // players who stand on the court.
  if (SUBL::State() == 8 && thrower_in && Actor_GetPlayerRow(rules->inbounder) != thrower_in) {
    Actor_AssignInboundRoles(team);
    rules->inbounder = Actor_GetInboundSetup()->inbounder;
  }

  if (designated && rules->restart_actor && rules->restart_actor->team == team &&
      Actor_GetPlayerRow(rules->restart_actor) != designated)
    if (GAME_ACTOR* now = SUBL::FindCarrier(team->first_player, designated)) rules->restart_actor = now;
  if (SUBL::State() == 14) SUBL::PlaceAgain(team);
  RULES_RESTART_WORDS* w = Rules_GetRestartWords();
  if (SUBL::State() == 8 && rules->restart_team == team && w->dead_ball_second_flag) CourtEval_SetUpInbound(team);

  const SUBL::LINEUP after = SUBL::LineupOf(team);
  int32_t changed = 0;
  int32_t next = 0;
  for (int32_t i = 0; i < before.count; ++i) {
    if (SUBL::InLineup(after, before.players[i].player)) continue;
    next = Actor_FindEnteringPlayer(next, before.players, before.count, after.players, after.count);
    if (next < after.count) {
      if (PLAYER_GAME_STATE* in = Player_GetGameState(after.players[next].player)) in->entry_time = elapsed;
      ++next;
    }
    ++changed;
    PLAYER_GAME_STATE* out = Player_GetGameState(before.players[i].player);
    if (out && out->injury_state == 1) {
      const INJURY_TYPE_ROW* row = GameMode_GetInjuryTypeRow(out->injury_type);
      if (row && row->playable) out->injury_state = 3;
    }
  }
  Actor_PostLineupChanges(before.players, after.players);
  if (record_lineup && SUBL::services.Presentation_SetLineup) SUBL::services.Presentation_SetLineup(team, after.actors);
  if (SUBL::services.Overlay_EndLineupChange) SUBL::services.Overlay_EndLineupChange(side, after.actors);
  if (changed > 0 && SUBL::services.Presentation_PostSubstitutionDoneEvent) SUBL::services.Presentation_PostSubstitutionDoneEvent(changed);

  TeamAI_LineupSettled = 1;
  r->pair_count = 0;
  r->last_substitution_time = elapsed;
  if (r->interval_hold) {
    r->interval_reference_time = elapsed;
    r->interval_hold = 0;
  }
  r->coach_value = GameType_GetHalf();
  Actor_BuildMatchups(team);
  GameType_RecordOnlineEvent21();
  if (!SUBL::RestartsOwnPossession()) {
    w->dead_ball_last_word = 0;
    SUBL::RedoPossessionStart();
  }
}

int32_t TeamAI_SubstituteTeamNow(TeamCoachRecord* r, int32_t protect) {
  if (!r) return 0;
  const int32_t pairs = Actor_ApplyPendingSubstitutions(r, protect);
  r->substitution_flags &= ~TEAM_COACH_SUB_REQUEST;
  if (pairs > 0) {
    Rules_GetRestartWords()->substitution_report = 0;
    TeamAI_ExecuteSubstitutions(r);
    r->substitution_flags &= ~TEAM_COACH_SUB_EXECUTE;
  }
  return pairs;
}

void TeamAI_SubstituteBothTeamsNow(int32_t protect) {
  for (int32_t side = 0; side < 2; ++side) TeamAI_SubstituteTeamNow(Player_GetTeamCoachRecord(side), protect);
}

void TeamAI_SubstituteInjuredPlayer(GAME_ACTOR* injured) {
  TEAM_GAME_RECORD* team = injured ? injured->team : nullptr;
  if (!team || !team->control) return;
  PLAYERDATA* p = Actor_GetPlayerRow(injured);
  TeamAI_ChooseSubstitutionsInPlay(team);
  TeamAI_SubstituteTeamNow(team->control, 1);
  GAME_ACTOR* seat = SUBL::FindCarrier(team->first_bench, p);
  if (!seat) return;
  // No state row carries the substitution-placement flag, so nobody else
  // steps aside. The injured player's actor now carries his replacement,
  // who comes in from the side line level with the free-throw line.
  if (injured->physics && Actor_GetPlayerRow(injured) != p) {
    const float z = injured->physics->position[2];
    Actor_MoveBy(injured, SUBL::kSideLine - injured->physics->position[0],
                 (z < 0.0f ? -1.0f : 1.0f) * SUBL::kSideLineZ - z);
    Ball_RestoreActorDefaultAnim(injured);
  }
  SUBL::Raise(seat, TEAMAI_EVENT_INJURED_OFF, 1);
}

void TeamAI_SubstitutePlayerNow(TEAM_GAME_RECORD* team, PLAYERDATA* entering, GAME_ACTOR* leaving) {
  if (!team || !team->control) return;
  TeamCoachRecord* r = team->control;
  r->pairs[0] = {leaving, entering};
  r->pair_count = 1;
  TeamAI_ExecuteSubstitutions(r);
}

int32_t TeamAI_GetSubstitutionPair(const TEAM_GAME_RECORD* team, GAME_ACTOR** leaving, GAME_ACTOR** entering) {
  if (!team || (team->side_index != 0 && team->side_index != 1)) return 0;
  const SUBL::PAIR& p = SUBL::announced[team->side_index];
  if (leaving) *leaving = p.leaving;
  if (entering) *entering = p.entering;
  return p.leaving || p.entering ? 1 : 0;
}

void TeamAI_ResetSubstitutions() {
  GameType_ResetBlowoutFlags();
  TeamAI_SubstitutionBusy = 0;
  TeamAI_LineupSettled = 0;
  TeamAI_QuarterBreakStage = 0;
  for (SUBL::PAIR& p : SUBL::announced) p = SUBL::PAIR{};
}
