#include "gameplay/behavior/restarts/restart_steps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/fast_break.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/behavior/courtside/group_rows.h"
#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/restarts/restart_staging.h"
#include "gameplay/behavior/restarts/restart_support.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/restarts/spot_rows.h"
#include "gameplay/behavior/restarts/referee_rows.h"
#include "gameplay/behavior/restarts/restart_hold_rows.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/teamai/passes/inbound_passer.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/courteval/possession/possession_record.h"
#include "gameplay/courteval/possession/restart_seams.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/multianim/services/restart_seams.h"
#include "gameplay/players/order/play_guide.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/flow/inbound_plan.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/control_handover.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/offence/offence_actions.h"
#include "gameplay/teamai/events/restart_seams.h"
#include "gameplay/teamai/events/contest_hooks.h"
#include "gameplay/teamai/offence/set_play_phase.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

namespace restart_steps_local {

namespace RS = restart_support;

constexpr int32_t kStartOfPlay = 1;
constexpr int32_t kOpening = 2;  // the teaser's, on the way from the start of play
constexpr int32_t kTipOff = 7;
constexpr int32_t kInbound = 8;
constexpr int32_t kScripted = 17;
constexpr int32_t kRefereeTossCategory = 0x3d;
constexpr uint32_t kAnimFlag1000 = 0x1000u;
constexpr uint32_t kAssistBit0 = 1u << 0;
constexpr uint32_t kAssistBit3 = 1u << 3;
constexpr uint32_t kOffenceFlag4 = 0x4u;
constexpr uint32_t kTurnButton = 0x20u;
constexpr int32_t kThrowInMode = 5;
constexpr int32_t kCourtEvent3 = 3;
constexpr int32_t kCourtReaction3 = 3;
constexpr int32_t kPlayersPerSideWord = 4;
constexpr int32_t kFiveASide = 5;
constexpr float kRefereeBaselineX = 60.96f;
constexpr float kBaselineZ = 1432.56f;
constexpr int32_t kSetPlayPhase = 3;
constexpr int32_t kFreeOffence = 4;
constexpr int32_t kBackcourtAdvance = 1;
constexpr int32_t kPlayStarted = 2;
constexpr int32_t kScriptedPlay = 5;
constexpr int32_t kPostPlay = 6;
// How far behind the half line a holder may be when his side's play is
// called: the play's walk covers the rest well inside the count.
constexpr float kPlayCallDepth = 300.0f;
constexpr uint32_t kOverrideFlag80 = 0x80u;

GAME_ACTOR* jumpers[2] = {};
int32_t possession_prepared = 0;
void (*tip_trace)(const char*) = nullptr;

void Trace(const char* step) {
  if (tip_trace) tip_trace(step);
}

int32_t SideOf(const GAME_ACTOR* a) { return a && a->team ? a->team->side_index : -1; }

int32_t CountOnCourt(const TEAM_GAME_RECORD* team) {
  int32_t n = 0;
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) ++n;
  return n;
}

// Players a side: the game type's rule word 4, or the side's on-court
// count while no game type sets it.
int32_t PlayersPerSide(const TEAM_GAME_RECORD* team) {
  const int32_t word = static_cast<int32_t>(GameType_GetRuleWord(kPlayersPerSideWord));
  return word ? word : CountOnCourt(team);
}

GAME_ACTOR* ChooseJumper(TEAM_GAME_RECORD* team) {
  if (!team) return nullptr;
  if (PlayersPerSide(team) == kFiveASide) {
    for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
      if (Actor_GetCourtSlot(p) == BEHAVIOR_JUMPER_COURT_SLOT) return p;
    return nullptr;
  }
  GAME_ACTOR* best = nullptr;
  float best_value = 0.0f;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    const PLAYER_ACTOR* pa = Actor_AsPlayer(p);
    const float v = pa ? pa->jump_ranking : 0.0f;
    if (!best || v > best_value) {
      best = p;
      best_value = v;
    }
  }
  return best;
}

// A computer-controlled jumper takes over his side's first user whose user
// setting 6 is clear.
void TakeOverControl(GAME_ACTOR* jumper) {
  if (!jumper || !jumper->controller || jumper->controller->user_slot != -1 || !jumper->team) return;
  for (GAME_ACTOR* p = jumper->team->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (p == jumper || !p->controller || p->controller->user_slot < 0) continue;
    if (GameMode_GetUserRole(p->controller->user_slot)) continue;
    TeamAI_HandOverControl(jumper, p);
    return;
  }
}

// The ball leaves its holder: detached, loose (7), the defence's control
// state reset.
void TakeBallFromHolder(GAME_BALL* ball) {
  if (!ball || !ball->holder) return;
  GAME_ACTOR* holder = ball->holder;
  Ball_ReleaseFromHolder(ball, 7);
  CourtEval_ResetControlState(holder);
}

void SetUpTipOff(GAME_BALL* ball, GAME_ACTOR* referee) {
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  ++r->tip_off_count;
  Trace("tip-off counter");
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    RS::SetAnimFlags(p, kAnimFlag1000, 0);
    Behavior_ClearStack(p);
  }
  Trace("stacks cleared");
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const bool jumper = p == jumpers[0] || p == jumpers[1];
    const BEHAVIOR_DESC* row = jumper ? &Behavior_HoldWithStateFlag : &BEHAVIOR_TIP_OFF_STAND;
    if (!Behavior_StackHolds(p, row)) {
      Behavior_PushUnderPinned(p, row);
      Ball_RestoreActorDefaultAnim(p);
      if (p->anim_state) p->anim_state->stance_request = jumper ? 1 : 0;
    }
    Behavior_SetStackFlag0(p, 0);
  }
  Trace("tip-off behaviours");
  for (int32_t pass = 0; pass < 2; ++pass)
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) MultiAnim_PlaceForTipOff(p, pass);
  Trace("tip-off placement");
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) RS::MarkAssist(p, kAssistBit0);
  Trace("controls cleared");
  TakeBallFromHolder(ball);
  Ball_AttachToActor(ball, referee);
  if (ball) {
    Ball_StopMotion(ball);
    ball->receiver = nullptr;
    ball->catch_time = 0.0f;
  }
  r->restart_word = 3;
  Trace("ball to the referee");
  for (GAME_ACTOR* f = RS::FirstReferee(); f; f = Actor_GetNextOfKind(f)) MultiAnim_StartCourtReaction(f, kCourtReaction3);
  Trace("referee reactions");
}

bool ThrowerInHoldsBall(const GAME_ACTOR* thrower) { return thrower && RS::CurrentHolder() == thrower; }

// After a made basket the named thrower-in walks to the rules' spot behind
// the end line; he throws in from there, not from where play stopped. A
// pending placement puts him at his place itself.
void SendThrowerInToSpot() {
  RULES_STATE* rules = Rules_GetState();
  GAME_ACTOR* in = rules->inbounder;
  if (!rules->made_basket || !in || in->kind != ACTOR_KIND_PLAYER || !in->physics || ThrowerInHoldsBall(in)) return;
  const COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
  if (rec->placement_pending && rec->inbounder == in) return;
  if (Behavior_StackHolds(in, &BEHAVIOR_TAKE_INBOUND_SPOT) || Behavior_StackHolds(in, &BEHAVIOR_INBOUND_PASSER)) return;
  Behavior_PushTakeInboundSpot(in, rules->inbound_spot, Actor_GetInboundFacing());
}

// A thrower-in walking to his spot after a made basket is handed the ball
// once he stands on his line.
bool ThrowerInAtSpot(GAME_ACTOR* thrower) {
  const RULES_STATE* rules = Rules_GetState();
  if (!rules->made_basket || !Behavior_StackHolds(thrower, &BEHAVIOR_TAKE_INBOUND_SPOT)) return true;
  float p[4];
  RS::Position(thrower, p);
  return Behavior_IsOnInboundLine(p, rules->inbound_spot, 0) != 0;
}

// The referee still holding the ball hands it to the thrower-in once the
// multi-actor code lets him pass to him; without that the hand-over waits.
void StepRefereeHandOver() {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  GAME_ACTOR* thrower = Rules_GetState()->inbounder;
  if (!holder || holder->kind != ACTOR_KIND_REFEREE || !thrower) return;
  if (ThrowerInAtSpot(thrower) && MultiAnim_CanPassTo(holder, thrower)) Rules_GiveBallToActor(ball, thrower);
}

bool RefereeHoldsBall() {
  const GAME_ACTOR* h = RS::CurrentHolder();
  return h && h->kind == ACTOR_KIND_REFEREE;
}

// A throw-in's roles (inbounder, receiver, the three further players) by
// the team's inbound roles, or by its coach's inbound plan; their
// inbounder takes the throw-in unless one of the team is designated (an
// inbounder of the other team is the last throw-in's).
void AssignThrowInRoles() {
  RULES_STATE* rules = Rules_GetState();
  TEAM_GAME_RECORD* team = rules->inbound_team ? rules->inbound_team : rules->offence;
  if (!team) return;
  GAME_ACTOR* planned = Rules_AssignInboundRolesByPlan(team) ? Actor_GetInboundSetup()->inbounder : nullptr;
  if (planned || !rules->inbounder || rules->inbounder->team != team)
    rules->inbounder = Actor_GetInboundSetup()->inbounder;
}

// A throw-in after a whistle starts from the spot the rules named: the
// thrower-in, his team-mates at the formation's spots for that spot, and
// the placement pending, which the possession start carries out (the
// defence to its scheme's spots, the ball to the thrower-in). A throw-in
// after a made basket is taken from where the players stand and a check
// from the check's spot. A thrower-in who holds the ball already (he kept
// it from the period's end or the whistle, or the rules handed it to him
// where he stood) is placed all the same: the throw-in is from its spot.
void QueueThrowInPlacement(TEAM_GAME_RECORD* team) {
  RULES_STATE* rules = Rules_GetState();
  GAME_ACTOR* in = rules->inbounder;
  if (!team || !in || in->team != team || rules->made_basket || rules->check_ball_actor) return;
  COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
  const INBOUND_SETUP* setup = Actor_GetInboundSetup();
  ACTOR_INBOUND_FORMATION formation{};
  Actor_BuildInboundFormation(team, &formation);
  for (GAME_ACTOR*& p : rec->inbound_players) p = nullptr;
  rec->inbound_players[0] = in;
  rec->inbound_spots[0][0] = rules->inbound_spot[0];
  rec->inbound_spots[0][1] = rules->inbound_spot[2];
  // The roles' receiver first, then the further players; a designated
  // thrower-in leaves the roles' own inbounder among them.
  GAME_ACTOR* const order[5] = {setup->receiver, setup->further[0], setup->further[1], setup->further[2],
                                setup->inbounder};
  int32_t n = 0;
  for (GAME_ACTOR* p : order) {
    if (!p || p == in || p->team != team || n >= 4) continue;
    bool listed = false;
    for (int32_t i = 1; i <= n; ++i) listed = listed || rec->inbound_players[i] == p;
    if (listed) continue;
    rec->inbound_players[n + 1] = p;
    rec->inbound_spots[n + 1][0] = formation.targets[n][0];
    rec->inbound_spots[n + 1][1] = formation.targets[n][2];
    ++n;
  }
  rec->inbounder = in;
  rec->placement_pending = 1;
}

bool PlayWaitsForFrontcourt(const TEAM_GAME_RECORD* offence) {
  const GAME_ACTOR* h = Rules_GetBallHolder();
  if (!offence->control || offence->control->play_step != 0 || !h || h->team != offence || !h->physics) return false;
  return static_cast<float>(RS::Direction(offence)) * h->physics->position[2] < -kPlayCallDepth;
}

void PreparePossession() {
  RULES_STATE* rules = Rules_GetState();
  TEAM_GAME_RECORD* offence = rules->offence;
  if (offence && offence->control) {
    TeamAI_SetPossessionPhaseNow(offence->control, 0);
    offence->control->play_done = 0;
    offence->control->phase_time = RS::Now();
  }
  CourtEval_ClearControlState(rules->defence, 0);
  CourtEval_PickControlState(rules->defence);
  if (RS::State() == kInbound) {
    AssignThrowInRoles();
    QueueThrowInPlacement(offence);
  }
  CourtEval_StartPossession(offence, 0);
  CourtEval_StartOffence(offence);
  TeamAI_OnJumpBallStart();
}

}  // namespace restart_steps_local

namespace RSTP = restart_steps_local;

int32_t Behavior_UpdateTipOffStand(GAME_ACTOR* actor, void*) {
  RSTP::RS::SetStick(actor, 0.0f);
  return RSTP::RS::State() == RSTP::kTipOff ? BEHAVIOR_STAY : BEHAVIOR_POP;
}
const BEHAVIOR_DESC BEHAVIOR_TIP_OFF_STAND = {Behavior_UpdateTipOffStand, nullptr, BEHAVIOR_ROW_NO_REACTIONS,
                                              &BEHAVIOR_TIP_OFF_STAND};
// The referee walks to his throw-in spot and stays there.
int32_t Behavior_UpdateRefereeBaseline(GAME_ACTOR* referee, void* params) {
  Referee_StepToInboundSpot(referee, params);
  return BEHAVIOR_STAY;
}
const BEHAVIOR_DESC BEHAVIOR_REFEREE_BASELINE = {Behavior_UpdateRefereeBaseline, nullptr, 0, &BEHAVIOR_REFEREE_BASELINE};

int32_t Behavior_StackHolds(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  return Behavior_FindEntry(actor, row) ? 1 : 0;
}

void Actor_ResetDefenderState(GAME_ACTOR* actor) {
  if (!actor || (actor->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR))) return;
  Behavior_PushMarkOpponentMove115(actor);
}

GAME_ACTOR* Behavior_GetJumper(int32_t side) { return side == 0 || side == 1 ? RSTP::jumpers[side] : nullptr; }
float Behavior_GetThrowInSideOffset() { return 0.0f; }
void Behavior_SetTipOffTrace(void (*trace)(const char* step)) { RSTP::tip_trace = trace; }

void GameState_UpdateTipOff() {
  RULES_STATE* rules = Rules_GetState();
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* referee = RSTP::RS::Referee(1);
  if (!referee) {
    // No referee tosses: the period starts with a throw-in from behind the
    // offence's own baseline.
    const float bx = ball ? ball->position[0] : 0.0f;
    const float bz = ball ? ball->position[2] : 0.0f;
    float x = std::fabs(bx) < BEHAVIOR_TIP_OFF_INBOUND_X
                  ? (bx < 0.0f ? -BEHAVIOR_TIP_OFF_INBOUND_X : BEHAVIOR_TIP_OFF_INBOUND_X)
                  : std::clamp(bx, -BEHAVIOR_TIP_OFF_INBOUND_X_LIMIT, BEHAVIOR_TIP_OFF_INBOUND_X_LIMIT);
    int32_t d = RSTP::RS::RawDirection(rules->offence);
    if (d == 0) d = bz < 0.0f ? -1 : 1;
    float spot[4];
    RSTP::RS::Point(spot, x, -BEHAVIOR_TIP_OFF_INBOUND_Z * static_cast<float>(d));
    Rules_SetInboundSpot(rules->offence, spot);
    CourtEval_StartPossession(rules->offence, 0);
    GameType_SetState(RSTP::kInbound);
    return;
  }
  for (int32_t side = 0; side < 2; ++side) {
    GAME_ACTOR* j = RSTP::jumpers[side];
    if (j && j->team && j->team->side_index == side) continue;
    RSTP::jumpers[0] = RSTP::ChooseJumper(Player_GetTeamGameRecord(0));
    RSTP::jumpers[1] = RSTP::ChooseJumper(Player_GetTeamGameRecord(1));
    break;
  }
  rules->jumpers[0] = RSTP::jumpers[0];
  rules->jumpers[1] = RSTP::jumpers[1];
  RSTP::TakeOverControl(RSTP::jumpers[0]);
  RSTP::TakeOverControl(RSTP::jumpers[1]);
  if (ball && ball->holder && ball->holder != referee && !GameMode_IsLocalVariant2()) Ball_ReleaseFromHolder(ball, 8);
  const int32_t state = ball ? ball->state : 0;
  // The game's first tip, straight from the start of play (or the opening
  // the teaser ran in), finds the ball already in the referee's hands (the
  // start of play gives it to him) and is set up all the same: nothing else
  // takes the players from their walk-on places to the circle.
  const int32_t previous = GameType_GetPreviousStateId();
  const bool opening = ball && state == 1 && referee && ball->holder == referee &&
                       (previous == RSTP::kStartOfPlay || previous == RSTP::kOpening) &&
                       Behavior_GetRestartRecord()->tip_off_count == 0;
  if (ball && (state == 0 || state == 2 || state == 8 || opening || GameMode_IsLocalVariant2()))
    RSTP::SetUpTipOff(ball, referee);
  if (ball && ball->state == 1) {
    if (ball->holder != referee) Ball_AttachToActor(ball, referee);
    MultiAnim_PostCourtEvent(RSTP::kCourtEvent3);
  }
  const float since = ball ? RSTP::RS::Now() - ball->state_time : 0.0f;
  if (since > BEHAVIOR_JUMPER_REPUSH_TIME) {
    for (GAME_ACTOR* j : RSTP::jumpers) {
      if (j && j->behavior_stack && j->behavior_stack->count == 0) Behavior_PushUnderPinned(j, &Behavior_HoldWithStateFlag);
    }
  }
}

void GameState_UpdateInboundRestart() {
  RULES_STATE* rules = Rules_GetState();
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  if (rules->offence && rules->offence->control) rules->offence->control->flags &= ~RSTP::kOffenceFlag4;
  if (r->baseline_inbound && rules->defence) {
    for (GAME_ACTOR* p = rules->defence->first_player; p; p = Actor_GetNextTeammate(p)) {
      if (p == rules->inbounder || p == rules->contest_actor) continue;
      if (!Behavior_StackHolds(p, &BEHAVIOR_GUARD_MAN)) Actor_ResetDefenderState(p);
    }
  }
  TeamAI_SetUpInboundDefence(rules->defence);
  if (!r->inbound_pass_started) {
    const GAME_ACTOR* tip_referee = RSTP::RS::Referee(1);
    const bool tossing = tip_referee && Anim_GetStateCategory(tip_referee) == RSTP::kRefereeTossCategory;
    const bool pending = rules->handover.pending && RSTP::RS::State() != RSTP::kScripted;
    RSTP::SendThrowerInToSpot();
    if (RSTP::RefereeHoldsBall() || tossing || pending) {
      RSTP::StepRefereeHandOver();
      return;
    }
    if (!RSTP::possession_prepared) {
      // The throw-in team takes the possession in the flow's state-change
      // step, which runs at the start of the frame after the throw-in
      // began: until then the rules' offence is the team that lost the
      // ball, and the set-up waits for it.
      if (rules->inbound_team && rules->inbound_team != rules->offence) return;
      RSTP::possession_prepared = 1;
      RSTP::PreparePossession();
    }
    // The inbound pass is under way once the ball is at the thrower-in. The
    // placement hands it to him after this frame's AI step, so the passer
    // row the set-up pushed has already popped without a ball: from here on
    // the step keeps it started.
    if (!RSTP::ThrowerInHoldsBall(rules->inbounder)) return;
    r->inbound_pass_started = 1;
  }
  // The spot row hands over to the passer once he faces the court with the
  // ball.
  if (RSTP::ThrowerInHoldsBall(rules->inbounder) && !Behavior_StackHolds(rules->inbounder, &BEHAVIOR_TAKE_INBOUND_SPOT))
    CourtEval_StartInboundPasser(rules->inbounder);
  TeamCoachRecord* play = rules->offence ? rules->offence->control : nullptr;
  if (play && play->phase == RSTP::kSetPlayPhase) TeamAI_StepSetPlayPhase(rules->offence);
}

void Behavior_ResetInboundRestartStep() {
  RSTP::possession_prepared = 0;
  Behavior_GetRestartRecord()->inbound_pass_started = 0;
}

void Behavior_ResetRestartSteps() {
  RSTP::jumpers[0] = RSTP::jumpers[1] = nullptr;
  RSTP::possession_prepared = 0;
}

void Behavior_ResetRestartModules() {
  Behavior_ResetRestartRecord();
  Actor_ResetInboundSetup(0);  // no roles outlive their game
  Actor_ResetTransitionCoordinator();  // nor a break
  Behavior_ResetRestartSteps();
  Behavior_ResetLivePlayHooks();
  Scene_ResetRestartStaging();
  GameType_ResetStateSteps();
  TeamAI_ResetRestartHolds();
  Actor_ResetPlacements();
  Behavior_ResetTrioRequest();
  Player_ResetPlayGuide();
}

void TeamAI_RunOffencePlayState() {
  // A play over by its shot, a turnover or a dead ball ends even in frames
  // in which the offence's team AI does not run it.
  Ball_EndSetPlayWhenOver(Ball_GetSetPlayState());
  RULES_STATE* rules = Rules_GetState();
  TEAM_GAME_RECORD* offence = rules->offence;
  if (!offence || !offence->control) return;
  TeamCoachRecord* play = offence->control;
  switch (play->phase) {
    case 0: {
      if (!Rules_GetBallHolder()) break;
      if (play->flags & RSTP::kOffenceFlag4) {
        const bool held = CourtEval_IsDrillFlagSet(RSTP::kOverrideFlag80) ||
                          (GameType_IsStarted() && !GameType_TestRuleBit(2, 3));
        if (!held) {
          play->phase = RSTP::kPlayStarted;
          play->play_done = 0;
          // The phase-2 start: the break's option deadline runs from now.
          // The rebound or steal that started the coordinator left it at
          // its reset value, so the break would be given up at once.
          Actor_ResetOptionTimer();
        }
        play->flags &= ~RSTP::kOffenceFlag4;
        play->phase_time = RSTP::RS::Now();
      } else {
        play->flags &= ~RSTP::kOffenceFlag4;
      }
      break;
    }
    case RSTP::kBackcourtAdvance:
      Actor_EndBackcourtAdvance(offence);
      break;
    case RSTP::kPlayStarted:
      // The early offence runs until its coordinator ends; the end enters
      // the half court with no play.
      Actor_UpdateTransition(offence);
      break;
    case RSTP::kSetPlayPhase:
      // A play is called once the ball is near the half line: walked up
      // from deep in the backcourt, its first steps would run out the count.
      if (!TeamAI_UpdateOffence(offence) && !RSTP::PlayWaitsForFrontcourt(offence))
        TeamAI_StepSetPlayPhase(offence);
      break;
    case RSTP::kFreeOffence:
      if (!TeamAI_UpdateOffence(offence)) TeamAI_StepFreePlay(offence);
      break;
    case RSTP::kScriptedPlay: {
      // Word 14 keeps the play's elapsed time as a float.
      float elapsed;
      std::memcpy(&elapsed, &play->words13_14[1], sizeof elapsed);
      elapsed += RSTP::RS::Step();
      std::memcpy(&play->words13_14[1], &elapsed, sizeof elapsed);
      break;
    }
    case RSTP::kPostPlay:
      TeamAI_UpdateOffence(offence);
      break;
    default:
      break;
  }
}

void Rules_SetUpQuickThrowIn(GAME_ACTOR* thrower, GAME_ACTOR* receiver) {
  if (!thrower) return;
  RULES_STATE* rules = Rules_GetState();
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) RSTP::RS::MarkAssist(p, RSTP::kAssistBit3);
  Behavior_ClearStack(thrower);
  const int32_t s = RSTP::RS::Direction(rules->inbounder ? rules->inbounder->team : nullptr);
  const float z = static_cast<float>(s) * (BEHAVIOR_THROW_IN_SPOT_Z + Behavior_GetThrowInSideOffset());
  Actor_PlaceOnSpot(thrower, 0.0f, z, RSTP::RS::Facing(thrower));
  if (thrower->kind == ACTOR_KIND_PLAYER) r->throw_in_pending = 1;
  Ball_RestoreActorDefaultAnim(thrower);
  // His hold takes its spot from the thrower-in the rules named before him.
  Behavior_PushThrowInHold(thrower);
  if (thrower->team) {
    rules->offence = thrower->team;
    rules->defence = thrower->team->opponent;
  }
  r->throw_in_mode = 2;
  r->throw_in_mode_word2 = 0;
  rules->inbounder = thrower;
  rules->restart_kind = 1;
  r->restart_sub_kind = 2;
  if (receiver && receiver != thrower && !Behavior_StackHolds(receiver, &Behavior_InboundReceiver)) {
    Behavior_ClearStack(receiver);
    Behavior_PushInboundReceiver(receiver);
  }
  float basket[4];
  RSTP::RS::Point(basket, 0.0f, static_cast<float>(RSTP::RS::Direction(rules->offence)) * 1274.445f);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p == thrower || p == receiver) continue;
    Behavior_ClearStack(p);
    float place[4];
    int32_t heading = 0;
    Rules_GetRestartPlace(place, p, r->places, &heading);
    Behavior_PushThrowInPlaceAt(p, place, RSTP::RS::HeadingBetween(place, basket));
  }
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && !GameMode_IsLocalVariant2() && ball->holder != thrower) {
    // A holder who is handing the ball over keeps it until he has.
    if (ball->holder && Behavior_StackHolds(ball->holder, &BEHAVIOR_HAND_BALL_OVER)) return;
    RSTP::TakeBallFromHolder(ball);
    Rules_GiveBallToActor(ball, thrower);
  }
}

void Behavior_PushThrowInHold(GAME_ACTOR* thrower) {
  if (!thrower) return;
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  const int32_t s = RSTP::RS::Direction(Rules_GetState()->inbounder ? Rules_GetState()->inbounder->team : thrower->team);
  const int32_t heading = s < 0 ? 0x8000 : 0;
  if (!Behavior_StackHolds(thrower, &BEHAVIOR_THROW_IN_HOLD)) {
    float spot[4];
    RSTP::RS::Point(spot, 0.0f, static_cast<float>(s) * (BEHAVIOR_THROW_IN_SPOT_Z + Behavior_GetThrowInSideOffset()));
    BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(thrower, &BEHAVIOR_THROW_IN_HOLD);
    if (e) {
      // The ball spot in words 0-3 (words 5 and 6 are the hold's throw
      // time and hold count).
      Behavior_SetWordFloat(e->params, 0, spot[0]);
      Behavior_SetWordFloat(e->params, 2, spot[2]);
      Behavior_SetWordFloat(e->params, 3, 1.0f);
      Behavior_SetWord(e->params, 8, heading);
      Behavior_SetWord(e->params, 10, r->throw_in_mode);
      Behavior_SetWord(e->params, 9, 0);
      Behavior_SetWord(e->params, 11, 0);
    }
  }
  RSTP::RS::RequestMove(thrower, 0);
  RSTP::RS::SetButtons(thrower, RSTP::kTurnButton, 0);
  if (thrower->controller) thrower->controller->mode = RSTP::kThrowInMode;
  GAME_ACTOR* first = RSTP::RS::FirstReferee();
  const bool referee_held = first && first->body && (first->body->flags & ANIM_HOLD_BODY_FLAG);
  if (r->immediate_throw && (!first || referee_held)) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball && ball->holder && ball->holder != thrower) Ball_ReleaseFromHolder(ball, 8);
    if (ball) {
      ball->state = 8;
      Rules_GiveBallToActor(ball, thrower);
    }
    Anim_TurnActorTo(thrower, heading);
    if (thrower->anim_state) thrower->anim_state->stance_request = 10;
  }
}

void Behavior_PushRefereeToBaseline(GAME_ACTOR* referee, int32_t) {
  if (!referee) return;
  RULES_STATE* rules = Rules_GetState();
  if (!Behavior_StackHolds(referee, &BEHAVIOR_REFEREE_BASELINE)) Behavior_PushUnderPinned(referee, &BEHAVIOR_REFEREE_BASELINE);
  const float d = static_cast<float>(RSTP::RS::Direction(rules->offence));
  float spot[4];
  RSTP::RS::Point(spot, RSTP::kRefereeBaselineX, d * RSTP::kBaselineZ);
  Actor_PlaceAt(referee, spot, d > 0.0f ? 0x8000 : 0, 1);
  if (!Actor_IsPlacementAllowed() || Behavior_GetRestartRecord()->immediate_throw) return;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  if (ball->holder && ball->holder != referee) Ball_ReleaseFromHolder(ball, 8);
  if (!ball->holder) Ball_AttachToActor(ball, referee->kind == ACTOR_KIND_REFEREE ? referee : nullptr);
}

int32_t Ball_ResolveTouch(GAME_BALL* ball, GAME_ACTOR* toucher, int32_t contact_kind) {
  if (!ball || !toucher) return 0;
  if (ball->state != 5) {
    GAME_ACTOR* holder = ball->holder;
    if (holder) {
      Ball_ReleaseFromHolder(ball, 7);
      CourtEval_ResetControlState(holder);
      MultiAnim_CancelCatch(holder);
    }
  } else if (contact_kind == 3 || contact_kind == 4 || contact_kind == 7 || contact_kind == 8) {
    // No deflection step is written yet: the pass flies on.
  }
  return 1;
}

void TeamAI_StartGroupBehaviour(BEHAVIOR_GROUP* group, float duration) {
  if (!group) return;
  const float end = RSTP::RS::Now() + (duration < 0.0f ? BEHAVIOR_GROUP_DEFAULT_DURATION : duration);
  const int32_t count = group->member_count < BEHAVIOR_GROUP_MEMBERS ? group->member_count : BEHAVIOR_GROUP_MEMBERS;
  for (int32_t i = 0; i < count; ++i) {
    GAME_ACTOR* m = group->members[i];
    if (!m) continue;
    RSTP::RS::MarkAssist(m, 0x4000u);
    BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(m, &Behavior_Group);
    if (BEHAVIOR_GROUP_PARAMS* w = Behavior_GetParams<BEHAVIOR_GROUP_PARAMS>(e)) {
      if (!TeamAI_GetGroupMemberPlace(group, i, w->point, &w->heading)) {
        RSTP::RS::Position(m, w->point);
        w->heading = RSTP::RS::Facing(m);
      }
      w->end_time = end;
      w->member = i;
      w->group = group;
    }
    group->active = 1;
    if (GameType_IsActorInSpecialAnim(m)) Ball_RestoreActorDefaultAnim(m);
    if (TeamAI_SetGroupGaze(m)) TeamAI_Blink(m);
  }
}
