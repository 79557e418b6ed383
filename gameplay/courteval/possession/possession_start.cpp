#include "gameplay/courteval/possession/possession_start.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "engine/util/sort.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/resume_defence.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/players/order/behavior_stack_types.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/possession/possession_record.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/restart_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/restart_seams.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace possession_start_local {

constexpr float kBaseline = 1432.56f;
constexpr float kSideline = 762.0f;
constexpr float kClampX = 670.56f;
constexpr float kClampZ = 1341.12f;
constexpr int32_t kLateMargin = 10;
constexpr float kLateClock = 420.0f;
constexpr float kLastShotClock = 150.0f;
constexpr float kChanceTable[] = {0.0f, 0.0f, 0.25f, 0.5f, 0.5f, 0.8f, 0.75f, 0.95f, 1.0f, 1.0f};
constexpr TUNING_CURVE2 kLateChance = {120.0f, 420.0f, 1.0f, 0.6f};
constexpr int32_t kCourtEvent = 2;
constexpr int32_t kCameraLine = 1;
constexpr float kCameraBlend = 0.1f;

COURTEVAL_POSSESSION_SERVICES services = {};
void (*trace)(const char* step) = nullptr;

void Trace(const char* step) {
  if (trace) trace(step);
}
float Now() { return GameTimer_GetRootSeconds(); }
int32_t PlayersPerSide() { return static_cast<int32_t>(GameType_GetRuleWord(4)); }

// The phase-switch rule with the phase counter cleared and the phase start
// stamped; phase 0 of the offence also resets its play state.
void SwitchPhase(TEAM_GAME_RECORD* team, int32_t phase) {
  TeamCoachRecord* r = team->control;
  Actor_SetPossessionPhase(r, phase);
  if (phase == 0 && team == Rules_GetState()->offence && services.Actor_ResetPlayState) services.Actor_ResetPlayState(team);
  r->play_done = 0;
  r->phase_time = Now();
}

// The ball's holder when he is an on-court player (none in the local
// variant).
GAME_ACTOR* CourtHolder() {
  if (GameMode_IsLocalVariant2()) return nullptr;
  GAME_ACTOR* h = Rules_GetBallHolder();
  return h && Actor_GetCourtSlot(h) > 0 ? h : nullptr;
}

bool LooseBallState(int32_t state) { return state == 0 || state == 2 || state == 7; }

int CompareBallPressure(const void* a, const void* b) {
  return Actor_CompareBallPressure(static_cast<const GAME_ACTOR*>(a), static_cast<const GAME_ACTOR*>(b));
}

int32_t Heading(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}

// A placed player starts from his default state and goes on from it at
// once, as its clip's end would take him: free to run in the locomotion
// state, or through the move dispatcher. Left in the default state he would
// wait there for a clip that may loop.
void RestoreDefaultState(GAME_ACTOR* a) {
  Ball_RestoreActorDefaultAnim(a);
  if (a && a->anim_state && a->anim_state->desc == &ANIM_STATE_LOCOMOTION) Anim_FinishLocomotionState(a, nullptr);
}

// A placed actor: moved to the point with its warp marked and its move
// spring reset, facing the heading.
void PlaceAt(GAME_ACTOR* a, float x, float z, int32_t heading) {
  if (!a || !a->physics) return;
  Actor_MoveBy(a, x - a->physics->position[0], z - a->physics->position[2]);
  a->physics->teleport = 1;
  if (a->anim_state) a->anim_state->move_spring = SPRING_VECTOR{};
  Anim_TurnActorTo(a, heading);
}

int32_t InbounderFacing(float x, float z) {
  if (z > kBaseline) return 0x8000;
  if (z < -kBaseline) return 0;
  return x > kSideline ? -0x4000 : 0x4000;
}

void PlaceDefence(TEAM_GAME_RECORD* d, const float spot[4]) {
  if (!d) return;
  TeamAI_StepDefenceFrame(d);
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(d);
  for (GAME_ACTOR* q = d->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (!q->physics) continue;
    const int32_t slot = Actor_GetCourtSlot(q);
    GAME_ACTOR* o = control && slot > 0 && slot < COURTEVAL_MATCHUP_SLOTS ? control->assigned_opponents[slot] : nullptr;
    COURTEVAL_GUARD_SPOT at{};
    float x = std::clamp(q->physics->position[0], -kClampX, kClampX);
    float z = std::clamp(q->physics->position[2], -kClampZ, kClampZ);
    if (o && CourtEval_GetDefenderSpot(&at, q, o)) {
      x = at.point[0];
      z = at.point[2];
    }
    const float to[4] = {x, 0.0f, z, 1.0f};
    RestoreDefaultState(q);
    PlaceAt(q, x, z, Heading(to, spot));
    if (BEHAVIOR_STACK* s = q->behavior_stack; s && s->saved_control) *s->saved_control = BEHAVIOR_SAVED_CONTROL{};
  }
}

}  // namespace possession_start_local

namespace PSS = possession_start_local;

void CourtEval_SetPossessionServices(const COURTEVAL_POSSESSION_SERVICES* services) {
  PSS::services = services ? *services : COURTEVAL_POSSESSION_SERVICES{};
}
const COURTEVAL_POSSESSION_SERVICES* CourtEval_GetPossessionServices() { return &PSS::services; }
void CourtEval_SetPossessionTrace(void (*trace)(const char* step)) { PSS::trace = trace; }

void CourtEval_GetInbounderPlace(const float s[4], float out[4]) {
  out[0] = s[0];
  out[1] = 0.0f;
  out[2] = s[2];
  out[3] = 1.0f;
  const int axis = std::fabs(s[0]) > PSS::kSideline ? 2 : 0;
  const float toward = out[axis] > 0.0f ? -1.0f : 1.0f;
  out[axis] += toward * COURTEVAL_INBOUNDER_OFFSET;
}

float CourtEval_GetAiPlayChance(int32_t period, int32_t margin, float clock) {
  float chance = Util_EvalPointTable(PSS::kChanceTable, 5, 1.0f);
  if (period >= 4 && margin < PSS::kLateMargin && clock < PSS::kLateClock)
    chance = std::min(chance, TeamAI_EvalCurve2(&PSS::kLateChance, clock));
  return chance;
}

void CourtEval_StartPossession(TEAM_GAME_RECORD* t, int32_t quiet) {
  if (!t || !t->control) return;
  COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
  TeamCoachRecord* coach = t->control;
  RULES_STATE* rules = Rules_GetState();
  PSS::Trace("focus");
  if (PSS::services.Actor_PickPossessionFocus) PSS::services.Actor_PickPossessionFocus(t);
  rec->play_call_mode = COURTEVAL_PLAY_CALL_NONE;
  PSS::Trace("phase");
  PSS::SwitchPhase(t, 0);
  const bool five = PSS::PlayersPerSide() == 5;
  const float d = static_cast<float>(Actor_GetAttackDirection(t));
  PSS::Trace("call");
  if (five && rules->inbound_team == rules->offence && t == rules->offence &&
      (CourtEval_CurrentFlags() & COURTEVAL_PRESS_BREAK_FLAG) && d * rules->inbound_spot[2] <= 0.0f) {
    rec->play_call_mode = COURTEVAL_PLAY_CALL_PRESS_BREAK;
    PSS::SwitchPhase(t, 1);
  } else if (PSS::services.Actor_IsPlayCallPending && PSS::services.Actor_IsPlayCallPending(t)) {
    const uint32_t current = PSS::services.current_call ? PSS::services.current_call(t) : 0u;
    if (current && PSS::services.is_call_valid && PSS::services.is_call_valid(current)) rec->remembered_call = current;
    if (!rec->remembered_call && PSS::services.Ball_ChooseSetCall) rec->remembered_call = PSS::services.Ball_ChooseSetCall(t);
    if (rec->remembered_call) rec->play_call_mode = COURTEVAL_PLAY_CALL_SET;
    rec->further_word = 0;
  }
  if (rec->play_call_mode == COURTEVAL_PLAY_CALL_NONE && five) {
    PSS::Trace("ai play");
    coach->period_counters19_20[0] = 0;
    const int32_t index = t->side_index;
    const auto calls_plays = [&] { return PSS::services.Main_TeamCallsPlays && PSS::services.Main_TeamCallsPlays(index); };
    bool allowed = !(coach->flags & (TEAM_COACH_FLAG_USER | TEAM_COACH_FLAG_SECOND_USER)) || calls_plays();
    if (allowed && PSS::services.career_blocks_plays && PSS::services.career_blocks_plays(t)) allowed = false;
    if (allowed) {
      uint32_t play = PSS::services.Ball_ChooseAutoPlay ? PSS::services.Ball_ChooseAutoPlay(t) : 0u;
      if (!play) {
        int32_t kind = PSS::services.PlayerModel_GetTeamPlayKind ? PSS::services.PlayerModel_GetTeamPlayKind(index) : 0;
        const int32_t margin = Rules_GetScoreMargin(t);
        const bool late = rules->period >= 4 && margin < PSS::kLateMargin && Rules_GetGameClock() < PSS::kLateClock;
        if (late && margin <= 0 && Rules_GetGameClock() <= PSS::kLastShotClock) kind = COURTEVAL_LAST_SHOT_PLAY_KIND;
        if (Util_RandomChance(CourtEval_GetAiPlayChance(rules->period, margin, Rules_GetGameClock())) || calls_plays()) {
          const uint32_t entry = PSS::services.Ball_FindPlayOfKind ? PSS::services.Ball_FindPlayOfKind(t, late ? 1 : 0) : 0u;
          play = PSS::services.Ball_GetPlayByKind ? PSS::services.Ball_GetPlayByKind(entry, kind) : 0u;
        }
      }
      rec->chosen_play = play;
    }
  }
  PSS::Trace("set play");
  if (GameType_TestRuleBit(2, 5) || Rules_IsInboundRestricted()) {
    if (PSS::services.Actor_StartSetPlayRestricted) PSS::services.Actor_StartSetPlayRestricted();
  } else if (PSS::services.start_set_play) {
    PSS::services.start_set_play(t);
  }
  if (PSS::services.Actor_UpdateSetPlayState) PSS::services.Actor_UpdateSetPlayState(t);
  if (rec->placement_pending) {
    rec->placement_pending = 0;
    PSS::Trace("placement");
    CourtEval_PlaceForInbound();
    if (PSS::services.raise_game_event) PSS::services.raise_game_event(COURTEVAL_PLACEMENT_EVENT);
    if (PSS::services.hide_overlays) PSS::services.hide_overlays();
    if (PSS::services.reset_camera) PSS::services.reset_camera("evt_game", PSS::kCameraLine);
    if (PSS::services.Camera_SetBlendTime) PSS::services.Camera_SetBlendTime(PSS::kCameraBlend);
    if (PSS::services.start_play_transition) PSS::services.start_play_transition();
  }
  if (!quiet) rec->follow_up = 1;
}

void CourtEval_PlaceForInbound() {
  COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
  RULES_STATE* rules = Rules_GetState();
  const float* s = rules->inbound_spot;
  const int32_t h0 = Actor_GetInboundHeading(s);
  for (int32_t i = 0; i < COURTEVAL_INBOUND_SLOTS; ++i) {
    GAME_ACTOR* p = rec->inbound_players[i];
    if (!p || !p->physics) continue;
    PSS::RestoreDefaultState(p);
    const float x = rec->inbound_spots[i][0], z = rec->inbound_spots[i][1];
    const float at[4] = {x, 0.0f, z, 1.0f};
    PSS::PlaceAt(p, x, z, i == 0 ? PSS::InbounderFacing(x, z) : PSS::Heading(at, s));
  }
  PSS::PlaceDefence(rules->defence, s);
  MultiAnim_PostCourtEvent(PSS::kCourtEvent);
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (GAME_ACTOR* in = rec->inbounder; in && in->physics) {
    float place[4];
    CourtEval_GetInbounderPlace(s, place);
    // Placed as the set-up slots are, from his default state: a thrower-in
    // who was running when play stopped would run on with the ball.
    PSS::RestoreDefaultState(in);
    PSS::PlaceAt(in, place[0], place[2], h0);
    if (in->controller) {
      in->controller->requested_move = 0;
      in->controller->move_arg = h0;
    }
    if (ball && ball->holder != in) Ball_AttachToActor(ball, in);
    if (in->anim_state) in->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    if (PSS::services.enter_inbound_state) PSS::services.enter_inbound_state(in);
  } else if (ball) {
    if (ball->holder) Ball_ReleaseFromHolder(ball, 7);
    if (rec->receiver) Rules_GiveBallToActor(ball, rec->receiver);
  }
}

void CourtEval_ResetDefenceForPossession() {
  TEAM_GAME_RECORD* d = Rules_GetState()->defence;
  TeamAI_StepDefenceFrame(d);
  if (!d) return;
  if (d->control && d->control->phase != 0) PSS::SwitchPhase(d, 0);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (d->control && (GameMode_IsLocalVariant2() || !ball || !ball->holder)) d->control->words21_22[1] = 0;
  for (GAME_ACTOR* p = d->first_player; p; p = Actor_GetNextTeammate(p)) Actor_ResetDefenderState(p);
}

void CourtEval_ResumeDefenders() {
  RULES_STATE* rules = Rules_GetState();
  GAME_BALL* ball = Ball_GetCurrentBall();
  TEAM_GAME_RECORD* d = rules->defence;
  if (GAME_ACTOR* h = PSS::CourtHolder()) {
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
      if (Rules_IsBallTakeRestricted(h)) {
        if (PSS::services.Behavior_PopChase) PSS::services.Behavior_PopChase(h);
      } else if (PSS::services.has_scripted_entry && PSS::services.has_scripted_entry(h)) {
        Behavior_ChooseScriptedHolderPlan(h);
      }
    }
    GAME_ACTOR* order[COURTEVAL_INBOUND_SLOTS] = {};
    int32_t n = 0;
    for (GAME_ACTOR* p = d ? d->first_player : nullptr; p && n < COURTEVAL_INBOUND_SLOTS; p = Actor_GetNextTeammate(p))
      order[n++] = p;
    Util_ShellSortPointers(reinterpret_cast<void**>(order), n, &PSS::CompareBallPressure, 0);
    for (int32_t i = 0; i < n; ++i) Ball_ResumeDefence(order[i], 0);
    if (d) TeamAI_StepDefenceFrame(d);
    return;
  }
  const bool chase = !GameMode_IsLocalVariant2() && ball && PSS::LooseBallState(ball->state);
  TEAM_GAME_RECORD* const first = chase ? rules->offence : d;
  TEAM_GAME_RECORD* const second = chase ? d : rules->offence;
  for (TEAM_GAME_RECORD* t : {first, second})
    for (GAME_ACTOR* p = t ? t->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
      if (chase)
        Rules_TryChaseLooseBall(p, ball, 0);
      else
        Ball_ResumeDefence(p, 0);
    }
}
