/*
 * Runs a side's scripted offence as a state machine and, apart from it, starts two-man plays. Each
 * call of the machine handles one state: build a script and wait until it may start, run its
 * current step, then clear and go back to building. Steps finish by tests on the holder, the
 * step's actor and his team-mates, and the step timer restarts between them. Much of the work goes
 * through installed services, and an unset one is skipped. Script records are kept by side, while
 * one two-man call record serves both.
 */
#include "gameplay/actors/offence/play_call.h"
#include "gameplay/courteval/offence/play_script.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "league/game_mode/settings/game_settings.h"

namespace play_script_local {

constexpr float kHeldBeforeScript = 2.0f;
constexpr float kEmptyScriptWait = 3.0f;
constexpr float kHandlerActionRange = 304.8f;
constexpr float kStepTargetReach = 304.8f;
constexpr float kStill = 0.01f;  // cm moved in the frame
constexpr float kPassLead = 5.0f;
constexpr float kPassStepLead = -1.0f;
constexpr float kCallDeadline = 5.0f;
constexpr float kHeldCallDeadline = 7.0f;
constexpr int32_t kBrokenPlay = 6;
constexpr int32_t kTwoManPhase = 5;
constexpr int32_t kSetPlayPhase = 3;
constexpr int32_t kFastBreak = 2;

// Kind 4's play keys by position; the call word is position x 16 + 3.
constexpr int32_t kPlayKeys[5] = {1, 2, 3, 4, 0};
// By step kind: 1 leaves the holder alone. The kinds past the first ten
// (the timed pass and the later steps) leave him alone too.
constexpr int32_t kLeaveAlone[COURTEVAL_SCRIPT_KINDS] = {0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1};

COURTEVAL_SCRIPT_SERVICES services = {};
COURTEVAL_SCRIPT_RECORD records[2] = {};
COURTEVAL_TWO_MAN_CALL call = {};
COURTEVAL_SCREEN_RECORD screens[2] = {};

float Now() { return GameTimer_GetRootSeconds(); }
float Dt() { return GameTimer_GetLastStep(); }
int32_t GameState() { return GameType_GetCurrentStateId(); }
int32_t PlayersPerSide() { return static_cast<int32_t>(GameType_GetRuleWord(4)); }

// A missing court side counts as 1, so the result is never 0 and Feet can divide by it.
int32_t Direction(const TEAM_GAME_RECORD* team) {
  return team && team->court_side && team->court_side->attack_direction < 0 ? -1 : 1;
}

// A busy behaviour on the stack, or a locked action.
bool Busy(GAME_ACTOR* a) {
  return Behavior_HasFlag10Entry(a) || (a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK));
}

// The current ball's on-court holder; none in the second local variant.
GAME_ACTOR* Holder() { return GameMode_IsLocalVariant2() ? nullptr : Rules_GetBallHolder(); }
bool HeldInLivePlay() { return Holder() && GameState() == GAME_STATE_LIVE; }

// Null when current lies outside the step array, which CourtEval_RunScriptStep treats as a
// finished step.
COURTEVAL_SCRIPT_STEP* Current(COURTEVAL_PLAY_SCRIPT* s) {
  return s && s->current >= 0 && s->current < COURTEVAL_SCRIPT_STEPS ? &s->steps[s->current] : nullptr;
}

// Spots are stored in feet for attack direction 1. Both axes turn for the other direction, so 5,
// -10 becomes -5, 10 and keeps its place relative to the attacked basket.
void StepSpot(const COURTEVAL_SCRIPT_STEP* step, const TEAM_GAME_RECORD* team, float out[4]) {
  const float d = static_cast<float>(Direction(team));
  out[0] = static_cast<float>(step->spotX) * COURTEVAL_SCRIPT_FOOT * d;
  out[1] = 0.0f;
  out[2] = static_cast<float>(step->spotZ) * COURTEVAL_SCRIPT_FOOT * d;
  out[3] = 1.0f;
}

float Planar(const float a[4], const float b[4]) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }

// The inverse of StepSpot for one axis. The clamp comes before the cast because converting a float
// outside int8_t's range is undefined: 140 feet is stored as 127.
int8_t Feet(float cm, float d) {
  const float feet = std::round(cm / (COURTEVAL_SCRIPT_FOOT * d));
  return static_cast<int8_t>(std::clamp(feet, -128.0f, 127.0f));
}

// The phase-switch rule with the phase counter cleared and the phase start
// stamped.
void SwitchPhase(TEAM_GAME_RECORD* team, int32_t phase) {
  TeamCoachRecord* r = team ? team->control : nullptr;
  if (!r) return;
  Actor_SetPossessionPhase(r, phase);
  r->play_done = 0;
  r->phase_time = Now();
}

bool HasUser(const TEAM_GAME_RECORD* team) {
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
    if (!Behavior_IsComputerControlled(p)) return true;
  return false;
}

int32_t StartStep(COURTEVAL_PLAY_SCRIPT* s) { return services.Rules_StartScriptStep ? services.Rules_StartScriptStep(s) : 0; }
int32_t MoveStep(COURTEVAL_PLAY_SCRIPT* s, TEAM_GAME_RECORD* t) {
  return services.Ball_MoveScriptActor ? services.Ball_MoveScriptActor(s, t) : 0;
}
int32_t CheckEnd(TEAM_GAME_RECORD* t, COURTEVAL_PLAY_SCRIPT* s) {
  return services.Rules_CheckScriptEnd ? services.Rules_CheckScriptEnd(t, s) : 0;
}
void SetPlayCall(uint32_t word, int32_t hold) {
  Actor_StartTeamPlay(word, hold);
}

int32_t KeyPosition(int32_t key) {
  for (int32_t i = 0; i < 5; ++i)
    if (kPlayKeys[i] == key) return i;
  return -1;
}

// Bands are 0 up to 8 seconds, 1 up to 16 and 2 above. Only a change is counted: a clock falling
// from 16.1 to 15.9 adds one to band 1, and later frames in that band add nothing.
void UpdateBand(COURTEVAL_SCRIPT_RECORD* r) {
  const float t = Actor_GetClockTimeLeft();
  const int32_t band = t <= 8.0f ? 0 : (t <= 16.0f ? 1 : 2);
  if (band == r->band) return;
  r->band = band;
  ++r->band_changes[band];
}

void Idle(COURTEVAL_SCRIPT_MACHINE* m) {
  *m = COURTEVAL_SCRIPT_MACHINE{};
  // -1 means no wait has begun; 0 would read as a wait already running.
  m->wait_timer = -1.0f;
}

bool ScriptEmpty(const COURTEVAL_PLAY_SCRIPT* s) {
  for (const COURTEVAL_SCRIPT_STEP& st : s->steps)
    if (st.actor || st.kind != 0) return false;
  return true;
}

// The script is built anew on each call until it may start. The builder number follows the state:
// 0 for state 2, 1 for state 3, and in state 4 it is 2 for the alternative and 3 otherwise.
void BuildAndWait(COURTEVAL_SCRIPT_MACHINE* m, TEAM_GAME_RECORD* team) {
  // Kept because Rules_SetScriptState may move m->state to 5 before the tests for state 4 below.
  const int32_t state = m->state;
  m->script = COURTEVAL_PLAY_SCRIPT{};
  const int32_t builder = state == 2 ? 0 : (state == 3 ? 1 : (m->alternative ? 2 : 3));
  if (services.build_script) services.build_script(&m->script, team, builder);
  if (state == 4) m->wait_timer = m->wait_timer < 0.0f ? 0.0f : m->wait_timer + Dt();
  // Has to follow the build, since it looks at the first step's actor to decide whether the script
  // may start.
  Rules_SetScriptState(5, m);
  if (state != 4) return;
  // Drawn on each call in state 4, even when the empty-script test alone would settle it. A true
  // draw sets done at once; a false one leaves that to an empty script that has waited more than 3
  // seconds.
  const bool yes = Util_RandomBool() != 0;
  if (yes || (ScriptEmpty(&m->script) && m->wait_timer > kEmptyScriptWait)) m->done = 1;
}

// State 5 beside the step: a free holder of the team on a step that does not
// leave him alone acts near the basket or passes.
void NudgeHolder(COURTEVAL_SCRIPT_MACHINE* m, TEAM_GAME_RECORD* team) {
  GAME_ACTOR* h = Holder();
  if (!h || h->team != team || Busy(h) || !h->anim_state) return;
  const COURTEVAL_SCRIPT_STEP* step = Current(&m->script);
  // Kinds 0, 1, 2, 7, 8 and 9 let the holder act; the others return here.
  if (!step || CourtEval_IsLeaveAloneKind(step->kind)) return;
  if (Anim_IsStateFlag20Set(h->anim_state) || Anim_IsStateFlag40Clear(h->anim_state)) return;
  if (Rules_GetDistanceToBasket(h) <= kHandlerActionRange)
    Behavior_StartHandlerAction(h, 0, 0);
  else
    Behavior_PassToNearestMate(h);
}

}  // namespace play_script_local

namespace PSL = play_script_local;

void CourtEval_SetScriptServices(const COURTEVAL_SCRIPT_SERVICES* services) {
  PSL::services = services ? *services : COURTEVAL_SCRIPT_SERVICES{};
}
const COURTEVAL_SCRIPT_SERVICES* CourtEval_GetScriptServices() { return &PSL::services; }

COURTEVAL_SCRIPT_RECORD* CourtEval_GetScriptRecord(int32_t side) {
  return side == 0 || side == 1 ? &PSL::records[side] : nullptr;
}
COURTEVAL_SCRIPT_RECORD* CourtEval_GetTeamScriptRecord(const TEAM_GAME_RECORD* team) {
  return team ? CourtEval_GetScriptRecord(team->side_index) : nullptr;
}
COURTEVAL_TWO_MAN_CALL* CourtEval_GetTwoManCall() { return &PSL::call; }
COURTEVAL_SCREEN_RECORD* CourtEval_GetScreenRecord(int32_t side) {
  return side == 0 || side == 1 ? &PSL::screens[side] : nullptr;
}

// Idle follows the clearing because a zeroed machine would have a wait timer of 0, a wait under
// way. The installed services are kept.
void CourtEval_ResetScripts() {
  for (COURTEVAL_SCRIPT_RECORD& r : PSL::records) {
    r = COURTEVAL_SCRIPT_RECORD{};
    PSL::Idle(&r.machine);
  }
  PSL::call = COURTEVAL_TWO_MAN_CALL{};
  for (COURTEVAL_SCREEN_RECORD& s : PSL::screens) s = COURTEVAL_SCREEN_RECORD{};
}

// A kind outside the table answers 1, so an unknown step does not make the holder act.
int32_t CourtEval_IsLeaveAloneKind(int32_t kind) {
  return kind >= 0 && kind < COURTEVAL_SCRIPT_KINDS ? PSL::kLeaveAlone[kind] : 1;
}

// The timers add the last frame's step on each call, so a second call for the same team in one
// frame would count that time twice.
void CourtEval_StepScriptMachine(TEAM_GAME_RECORD* team) {
  COURTEVAL_SCRIPT_RECORD* r = CourtEval_GetTeamScriptRecord(team);
  // A null team has no record, so the first test also covers the read of team->control. One user
  // among the players stops the scripting for the whole team.
  if (!r || !team->control || PSL::HasUser(team)) return;
  // Comes before the live-play test, so spacing is refreshed in stopped play and on fast breaks
  // too.
  if (PSL::services.refresh_spacing) PSL::services.refresh_spacing(team);
  if (PSL::GameState() != GAME_STATE_LIVE || team->control->phase == PSL::kFastBreak) return;
  PSL::UpdateBand(r);
  COURTEVAL_SCRIPT_MACHINE* m = &r->machine;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  // Ball states 3 and 7 send the machine back to building, even after done has reached 2. The
  // alternative flag is left as it was.
  if (!GameMode_IsLocalVariant2() && ball && (ball->state == 3 || ball->state == 7)) {
    m->state = 4;
    m->step_status = 0;
    m->wait_timer = -1.0f;
    m->done = 0;
  }
  if (m->done == 0) {
    switch (m->state) {
      case 0:
        PSL::Idle(m);
        break;
      case 1:
        // A quick decision in the timed pass sets state 1, which holds the script until the holder
        // is free again.
        if (Rules_IsHolderNotBusy()) {
          m->step_status = 0;
          m->state = 6;
        }
        break;
      case 2:
      case 3:
      case 4:
        PSL::BuildAndWait(m, team);
        break;
      case 5:
        if (CourtEval_RunScriptStep(&m->script, team)) {
          m->step_status = 0;
          m->state = 6;
        } else {
          PSL::NudgeHolder(m, team);
        }
        break;
      case 6: {
        // Idle clears this flag, so it is carried over to choose the next script's builder.
        const int32_t alternative = m->alternative;
        PSL::Idle(m);
        m->alternative = alternative;
        m->state = 4;
        break;
      }
      default:
        break;
    }
  }
  // Going from 1 to 2 makes the phase switch happen once; the states above are then skipped until
  // the ball restart clears done.
  if (m->done == 1) {
    m->done = 2;
    PSL::SwitchPhase(team, PSL::kSetPlayPhase);
  }
}

// Returns 1 when the whole script is over and 0 while steps remain; at most one step completes in
// a call.
int32_t CourtEval_RunScriptStep(COURTEVAL_PLAY_SCRIPT* s, TEAM_GAME_RECORD* team) {
  if (!s) return 1;
  GAME_ACTOR* h = PSL::Holder();
  // Returning here also stops the step timer, so time the holder spends busy does not count
  // against the step.
  if (h && PSL::Busy(h)) return 0;
  COURTEVAL_SCRIPT_STEP* step = PSL::Current(s);
  COURTEVAL_SCRIPT_RECORD* r = CourtEval_GetTeamScriptRecord(team);
  bool complete = false;
  bool advance = true;
  const int32_t kind = step ? step->kind : -1;
  switch (kind) {
    case 0:
      complete = true;
      break;
    case 1:
    case 3:
      PSL::StartStep(s);
      PSL::MoveStep(s, team);
      complete = Rules_IsStepActorAtSpot(s, kind == 3) != 0;
      break;
    case 2:
      PSL::StartStep(s);
      PSL::MoveStep(s, team);
      complete = PSL::HeldInLivePlay();
      break;
    case 4: {
      const int32_t position = PSL::KeyPosition(step->callKey);
      if (position < 0) {
        complete = true;
        break;
      }
      PSL::StartStep(s);
      PSL::MoveStep(s, team);
      if (PSL::HeldInLivePlay()) {
        // Key 4 is at position 3, which makes the call word 3 * 16 + 3 = 51.
        PSL::SetPlayCall(static_cast<uint32_t>(position * 16 + 3), 1);
        complete = true;
      }
      break;
    }
    case 5:
    case 6:
    case 7:
    case 8:
    case 11:
    case 12: {
      const int32_t progress = PSL::MoveStep(s, team);
      complete = PSL::services.Rules_TestScriptStep && PSL::services.Rules_TestScriptStep(s, team, kind);
      // Kinds 5 to 8 stop the timer while the move reports no progress; 11 and 12 let it run on.
      if (!complete && kind <= 8 && !progress) advance = false;
      break;
    }
    case 9:
      if (r) r->machine.step_status = 1;
      // A step without an actor counts 0 mates, so it completes only with a threshold of 0 or
      // less.
      if (CourtEval_CountMatesInPlace(step->actor) >= step->threshold) {
        if (r) r->machine.step_status = 3;
        PSL::SetPlayCall(3, 1);
        complete = true;
      }
      break;
    case 10:
      complete = CourtEval_StepTimedPass(team, s) != 0;
      break;
    case 13:
      PSL::StartStep(s);
      PSL::MoveStep(s, team);
      // The timer also runs while nobody holds the ball, but the step ends only once the limit has
      // passed with the ball held in live play.
      if (PSL::HeldInLivePlay()) {
        if (s->timer <= step->timeLimit)
          PSL::CheckEnd(team, s);
        else
          complete = true;
      }
      break;
    default:  // a kind outside 0..13 or no current step: done without a move
      complete = true;
      break;
  }
  if (complete) {
    // With last at 2, completing step 2 makes current 3 and returns 1. The timer belongs to one
    // step, so the next begins at 0.
    ++s->current;
    s->timer = 0.0f;
    if (r) r->machine.step_status = 0;
    return s->current > s->last ? 1 : 0;
  }
  if (advance) s->timer += PSL::Dt();
  return 0;
}

int32_t CourtEval_StepTimedPass(TEAM_GAME_RECORD* team, COURTEVAL_PLAY_SCRIPT* s) {
  GAME_ACTOR* h = PSL::Holder();
  if (h && TeamAI_TryQuickDecision(h, 0, 0)) {
    // State 1 parks the machine of the holder's own team, and the 0 returned keeps the step from
    // completing.
    if (COURTEVAL_SCRIPT_RECORD* r = CourtEval_GetTeamScriptRecord(h->team)) r->machine.state = 1;
    return 0;
  }
  COURTEVAL_SCRIPT_STEP* step = PSL::Current(s);
  if (!step) return 1;
  // A limit at or above the marker asks for the holder's own values. Once the service writes a
  // smaller limit this test fails, so the countdown is filled once and can run down.
  if (step->timeLimit >= COURTEVAL_TIMED_PASS_FROM_HOLDER && h) {
    if (PSL::services.timed_pass_values) PSL::services.timed_pass_values(h, &step->timeLimit, &step->threshold);
    step->countdown = COURTEVAL_TIMED_PASS_COUNTDOWN;
  }
  if (s->timer <= step->timeLimit) {
    PSL::CheckEnd(team, s);
    return 0;
  }
  if (h) {
    step->countdown -= PSL::Dt();
    if (step->countdown < 0.0f) return 1;
  }
  if (!step->passFlag && PSL::HeldInLivePlay()) {
    const float lead = s->current == s->pass_step ? PSL::kPassStepLead : PSL::kPassLead;
    GAME_ACTOR* target = nullptr;
    // The chance is drawn only when a target was found, and try_pass runs only after a successful
    // draw. A started pass keeps the step open.
    if (PSL::services.find_pass_target && PSL::services.find_pass_target(h, lead, &target) && target &&
        Util_RandomChance(step->passChance) && PSL::services.try_pass && PSL::services.try_pass(h, target))
      return 0;
  }
  // With an actor named, the move's result decides whether the step is done; if none can be named
  // the step ends.
  if (Rules_AssignStepActor(s, team)) return PSL::MoveStep(s, team);
  return 1;
}

int32_t CourtEval_CallTwoManPlay(int32_t kind, GAME_ACTOR* a, GAME_ACTOR* b) {
  if (GameMode_IsLocalVariant2() || !Rules_GetBallHolder()) return 0;
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  // A pending call skips the readiness and pair tests, and the flag is used up below by this one
  // call.
  if (!PSL::call.pending) {
    if (offence && PSL::services.is_call_ready)
      for (GAME_ACTOR* p = offence->first_player; p; p = Actor_GetNextTeammate(p))
        if (!PSL::services.is_call_ready(p)) return 0;
    if (PSL::services.pair_test && !PSL::services.pair_test(kind, Actor_GetCourtSlot(a), Actor_GetCourtSlot(b)))
      return 0;
  }
  PSL::call.pending = 0;
  // Set before the kinds run, because CourtEval_CallScreen takes both players from the call
  // record.
  PSL::call.a = a;
  PSL::call.b = b;
  const bool two_a_side = PSL::PlayersPerSide() >= 2;
  const int32_t hold = offence && offence->control ? offence->control->play_hold : 0;
  switch (kind) {
    case 1:
      if (!two_a_side) return 0;
      CourtEval_CallScreen();
      break;
    case 2:
      if (PSL::services.hand_off_call) PSL::services.hand_off_call(a, b);
      break;
    case 3:
      if (!two_a_side) return 0;
      if (PSL::services.third_call) PSL::services.third_call(a, b, hold);
      break;
    case 4:
      if (!two_a_side) return 0;
      break;
    // An unknown kind still returns 1, but goes to phase 6 and leaves kind, step and deadline as
    // they were.
    default:
      PSL::SwitchPhase(offence, PSL::kBrokenPlay);
      return 1;
  }
  PSL::call.kind = kind;
  PSL::call.step = 0;
  PSL::SwitchPhase(offence, PSL::kTwoManPhase);
  // A call at 100 seconds gets the deadline 105, or 107 when the coach record's hold is set.
  PSL::call.deadline = PSL::Now() + (hold ? PSL::kHeldCallDeadline : PSL::kCallDeadline);
  return 1;
}

void CourtEval_CallScreen() {
  GAME_ACTOR* a = PSL::call.a;
  GAME_ACTOR* b = PSL::call.b;
  if (!a) return;
  const int32_t side = PSL::services.choose_screen_side ? PSL::services.choose_screen_side(a, b) : 0;
  if (PSL::services.set_screen) PSL::services.set_screen(b, a, side, 1, 0);
  if (PSL::services.push_screen_follow) PSL::services.push_screen_follow(a, b, side);
  // The screen is recorded only while the coach record of a's team has a play.
  if (b && a->team && a->team->control && a->team->control->play)
    if (COURTEVAL_SCREEN_RECORD* r = CourtEval_GetScreenRecord(a->team->side_index)) *r = {b, PSL::Now(), 1, 0};
}

// A first step with an actor starts at once. Without one the ball must have been held for 2
// seconds since the catch; until then the state stays and the script is built again on the next
// call.
void Rules_SetScriptState(int32_t state, COURTEVAL_SCRIPT_MACHINE* m) {
  if (!m) return;
  if (m->script.steps[0].actor) {
    m->state = state;
    return;
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->holder && PSL::Now() - Ball_GetCaughtTime(ball) >= PSL::kHeldBeforeScript) m->state = state;
}

// No holder counts as not busy, so state 1 does not wait on a loose ball.
int32_t Rules_IsHolderNotBusy() {
  GAME_ACTOR* h = Rules_GetBallHolder();
  return h && PSL::Busy(h) ? 0 : 1;
}

int32_t Rules_IsStepActorAtSpot(COURTEVAL_PLAY_SCRIPT* s, int32_t flag) {
  const COURTEVAL_SCRIPT_STEP* step = PSL::Current(s);
  GAME_ACTOR* h = Rules_GetBallHolder();
  if (!step || !step->actor || !step->actor->physics || !h || PSL::GameState() != GAME_STATE_LIVE) return 0;
  float spot[4];
  PSL::StepSpot(step, step->actor->team, spot);
  if (PSL::Planar(step->actor->physics->position, spot) > COURTEVAL_STEP_ARRIVAL) return 0;
  return !flag || CourtEval_CountMatesInPlace(h) >= step->threshold ? 1 : 0;
}

int32_t Rules_AssignStepActor(COURTEVAL_PLAY_SCRIPT* s, TEAM_GAME_RECORD* team) {
  COURTEVAL_SCRIPT_STEP* step = PSL::Current(s);
  if (!step) return 0;
  // An actor once named is kept with his spot, so later calls do not choose again.
  if (step->actor) return 1;
  GAME_ACTOR* h = PSL::Holder();
  if (!h || CourtEval_CountMatesInPlace(h) < step->threshold || !PSL::services.name_step_target) return 0;
  GAME_ACTOR* p = nullptr;
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (!PSL::services.name_step_target(h, &p, point) || !p || !p->physics) return 0;
  step->actor = p;
  // A point nearer than 304.8 cm gives way to the player's own position: 200 cm away he stays
  // where he is, 400 cm away he goes to the point.
  const float* at = PSL::Planar(point, p->physics->position) >= PSL::kStepTargetReach ? point : p->physics->position;
  const float d = static_cast<float>(PSL::Direction(team));
  // Stored in whole feet with the direction taken out, so StepSpot gives the same place back to
  // within the rounding and the clamp.
  step->spotX = PSL::Feet(at[0], d);
  step->spotZ = PSL::Feet(at[2], d);
  return 1;
}

int32_t CourtEval_CountMatesInPlace(GAME_ACTOR* holder) {
  if (!holder || !holder->team) return 0;
  int32_t n = 0;
  for (GAME_ACTOR* m = holder->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == holder || !m->physics) continue;
    const float* v = m->physics->velocity;
    // Standing still is enough by itself; a moving team-mate counts only if the service accepts
    // him.
    if (Util_Hypot(v[0], v[2]) < PSL::kStill || (PSL::services.is_in_place && PSL::services.is_in_place(m))) ++n;
  }
  return n;
}
