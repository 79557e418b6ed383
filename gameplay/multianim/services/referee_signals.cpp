/*
 * Turns an event code into behaviour pushes on the referees' stacks. MultiAnim_SignalRefereeEvent
 * stores the code, resets the focus and picks who reacts; MultiAnim_RefereeReact then decides what
 * each one does, by a case of its own or by the signal table. Code 4 takes its own path through
 * MultiAnim_RefereeEvent4Reaction, which chooses by role and attack direction. The court and team
 * resets reuse these parts and add the clearing of player state, and
 * MultiAnim_AlignToAnimationEvent places an actor by where its clip will carry it.
 */
#include "gameplay/multianim/services/referee_signals.h"

#include <cmath>
#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/services/stance_queries.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/referee_rows.h"
#include "gameplay/behavior/restarts/referee_signal_rows.h"
#include "engine/input/actor_controller.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/players/scripts/script_records.h"
#include "league/game_mode/settings/game_settings.h"

const float MULTIANIM_REFEREE_HOME_SPOTS[4][2] = {
    {0.0f, 0.0f}, {-822.96f, 60.96f}, {822.96f, 121.92f}, {822.96f, 0.0f}};

// Indexed by code. Codes 1-5, 28 and 29 have cases of their own in MultiAnim_RefereeReact, so
// their rows are not read there. 0 is a real signal (code 7), which is why "none" is -1.
const MULTIANIM_REFEREE_SIGNAL MULTIANIM_REFEREE_SIGNALS[MULTIANIM_REFEREE_CODES] = {
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},  // 0-5: no signal
    {12, -1}, {0, -1},  {12, -1}, {1, 2},   {3, 4},   {5, -1},   // 6-11
    {14, -1}, {15, -1}, {16, -1}, {6, -1},  {10, -1}, {11, -1},  // 12-17
    {13, -1}, {7, -1},  {8, -1},  {9, -1},  {17, -1}, {18, -1},  // 18-23
    {19, -1}, {20, -1}, {21, -1}, {22, -1}, {-1, -1}, {-1, -1},  // 24-29
    {23, -1}, {25, -1}, {12, -1},                                // 30-32
};

namespace referee_signals_local {
int32_t last_code = 0;
constexpr int32_t kPracticePlayType = 3;
constexpr float kHalfCourtBand = 609.6f;
constexpr float kEndLine = 1432.56f;
constexpr int32_t kSignalCategory = 0x3c;

// 0 for an actor that isn't staff, which matches none of the role tests (1..3) below.
int32_t Role(GAME_ACTOR* r) {
  const STAFF_ACTOR* s = Actor_AsStaff(r);
  return s ? s->kind_index : 0;
}

// Squared ground distance, enough for comparing; height is ignored. The caller must have checked
// physics.
float FocusDistanceSq(const GAME_ACTOR* r) {
  float f[4];
  Behavior_GetRefereeFocusPoint(f);
  const float dx = r->physics->position[0] - f[0], dz = r->physics->position[2] - f[2];
  return dx * dx + dz * dz;
}

// The referee nearest the focus among those the filter passes; null none.
template <typename FILTER>
GAME_ACTOR* NearestToFocus(FILTER pass) {
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
    // Physics is tested before the filter runs, so a filter may read the position without a check
    // of its own.
    if (!r->physics || !pass(r)) continue;
    const float d = FocusDistanceSq(r);
    // The strict comparison keeps the earlier referee in the list when two are equally near.
    if (!best || d < best_d) best = r, best_d = d;
  }
  return best;
}

// Among the referees at x >= 0 within the band about half court, the one
// nearest the half-court line.
GAME_ACTOR* NearestHalfCourt() {
  GAME_ACTOR* best = nullptr;
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
    if (!r->physics) continue;
    const float* p = r->physics->position;
    // A referee exactly at 609.6 is already outside the band. Of two inside it at z 300 and z
    // -200, the second wins, as the sign of z doesn't count.
    if (p[0] < 0.0f || std::fabs(p[2]) >= kHalfCourtBand) continue;
    if (!best || std::fabs(p[2]) < std::fabs(best->physics->position[2])) best = r;
  }
  return best;
}

constexpr int32_t kHoldRow = 7;  // row R7 of the seams' behaviour rows
constexpr uint32_t kResetStackFlags = BEHAVIOR_STACK_FLAG0 | BEHAVIOR_STACK_PINNED;

// A referee's part of event 4: one already in row R7 stays unless a call
// is focused; with a focus every referee goes to his spot first; then he
// holds.
void HoldAfterCall(GAME_ACTOR* r) {
  // The flag is read once up front, because signalling code 2 below resets the focus.
  const int32_t focused = Behavior_GetRefereeFocusFlag();
  if (MultiAnim_HoldsBehaviorRow(r, kHoldRow) && !focused) return;
  // This nested signal also stores 2 as the last code. It can't come back here, since code 2 leads
  // only to GoToSpot. The hold has to be pushed after it, as it sends this referee to his spot
  // too.
  if (focused) MultiAnim_SignalRefereeEvent(2);
  Behavior_PushRefereeHold(r);
}

void GoToSpot(GAME_ACTOR* r, int32_t teleport) {
  // The move lock is lifted before the push, here as in MultiAnim_PlaceReferees.
  if (r->anim_state) r->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Actor_PushRefereeGoToSpot(r, teleport);
}

// The lead referee is not teleported: his animation is aligned so that its
// start event lands on the spot his positioning computes, his facing kept.
void AlignLead(GAME_ACTOR* r) {
  GoToSpot(r, 0);
  // The push above has to come first, since the entry looked up here is the one that holds the
  // spot. Without an entry or physics he is left with the plain go-to-spot.
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(r, &BEHAVIOR_REFEREE_POSITION);
  if (!e || !r->physics) return;
  // Run now rather than waited for, so that the spot is filled in before it is copied out below.
  Behavior_UpdateRefereePosition(r, e->params);  // the spot, words 0-3
  float spot[4];
  std::memcpy(spot, Behavior_EntryParams(e), sizeof spot);
  MultiAnim_AlignToAnimationEvent(r, spot, r->physics->facing);
}

// Anim_GetEventTime's answer for a clip without the event.
constexpr float kNoEventTime = -3.4028235e38f;
}  // namespace referee_signals_local

namespace RSL2 = referee_signals_local;

void MultiAnim_StartReferees() {
  RSL2::last_code = 0;
  Behavior_ResetRefereeFocus();
  if (GameMode_GetPlayType() != RSL2::kPracticePlayType) {
    MultiAnim_PlaceReferees(1);
    return;
  }
  // Practice keeps the period's full time on a stopped clock.
  Rules_GetGameClockTimer()->value = Rules_GetPeriodLength();
  // Play type 3 gets here without MultiAnim_PlaceReferees, so its referees are neither moved nor
  // given a positioning behaviour.
  Rules_StopGameClock();
}

void MultiAnim_PlaceReferees(int32_t teleport) {
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
    if (r->anim_state) r->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    const int32_t role = RSL2::Role(r);
    // The role test also keeps the index inside the home spot table; a referee with another role
    // isn't moved but still gets his stack cleared and his positioning pushed.
    if (teleport && r->physics && role >= 1 && role <= 3) {
      // Actor_MoveBy takes an offset, not a target: role 1 standing at x 100 is moved by -822.96 -
      // 100 = -922.96.
      Actor_MoveBy(r, MULTIANIM_REFEREE_HOME_SPOTS[role][0] - r->physics->position[0],
                   MULTIANIM_REFEREE_HOME_SPOTS[role][1] - r->physics->position[2]);
      r->physics->teleport = 1;
      Anim_ResetMoveSpring(r);
      MultiAnim_ResetPlayback(r);
      if (r->anim_player) Anim_SetHeading(r->anim_player, 0);
    }
    // Cleared before the push, or the new behaviour would be cleared with the old ones. The push
    // asks for no teleport, as that has been done above when wanted.
    Behavior_ClearStack(r);
    Actor_PushRefereeGoToSpot(r, 0);
  }
}

int32_t MultiAnim_GetLastRefereeCode() { return RSL2::last_code; }

void MultiAnim_SignalRefereeEvent(int32_t code) {
  // Stored before the code is checked: code 40 is remembered too, though MultiAnim_RefereeReact
  // then ignores it.
  RSL2::last_code = code;
  Behavior_ResetRefereeFocus();
  GAME_ACTOR* head = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  switch (code) {
    case 2:
    case 3:
    case 6:
    case 31:
      for (GAME_ACTOR* r = head; r; r = Actor_GetNextOfKind(r)) MultiAnim_RefereeReact(r, code);
      return;
    case 9: {
      GAME_ACTOR* nearest = RSL2::NearestToFocus([](GAME_ACTOR*) { return true; });
      if (nearest) MultiAnim_RefereeReact(nearest, code);
      GAME_ACTOR* half = RSL2::NearestHalfCourt();
      // When both searches find the same referee he reacts once, so code 9 brings one or two
      // reactions, or none without a referee.
      if (half && half != nearest) MultiAnim_RefereeReact(half, code);
      return;
    }
    case 4:
      MultiAnim_RefereeEvent4Reaction();
      return;
    case 20:
      for (GAME_ACTOR* r = head; r; r = Actor_GetNextOfKind(r))
        if (MultiAnim_HasSpecialEntry(r)) MultiAnim_RefereeReact(r, code);
      return;
    case 24:
      for (GAME_ACTOR* r = head; r; r = Actor_GetNextOfKind(r))
        if (Anim_GetStateCategory(r) == RSL2::kSignalCategory) MultiAnim_RefereeReact(r, code);
      return;
    case 28:
    case 29: {
      GAME_ACTOR* pick = nullptr;
      // The first referee at negative x is taken: with x 5, -3 and -8 in list order, the one at
      // -3.
      for (GAME_ACTOR* r = head; r && !pick; r = Actor_GetNextOfKind(r))
        if (r->physics && r->physics->position[0] < 0.0f) pick = r;
      if (!pick)
        for (GAME_ACTOR* r = head; r; r = Actor_GetNextOfKind(r)) pick = r;
      if (pick) MultiAnim_RefereeReact(pick, code);
      return;
    }
    case 15:
    case 19:
    case 27:
      // Referees beyond 1432.56 in z, on either side, are left out; if that leaves nobody, the
      // code gets no reaction.
      if (GAME_ACTOR* r = RSL2::NearestToFocus(
              [](GAME_ACTOR* a) { return std::fabs(a->physics->position[2]) <= RSL2::kEndLine; }))
        MultiAnim_RefereeReact(r, code);
      return;
    default:
      if (GAME_ACTOR* r = RSL2::NearestToFocus([](GAME_ACTOR*) { return true; })) MultiAnim_RefereeReact(r, code);
  }
}

void MultiAnim_RefereeReact(GAME_ACTOR* referee, int32_t code) {
  // The range test guards the table read in the default case.
  if (!referee || code < 1 || code >= MULTIANIM_REFEREE_CODES) return;
  switch (code) {
    case 1:
    case 2:
      // Code 1 passes 0 and code 2 passes 1 as the teleport argument.
      RSL2::GoToSpot(referee, code == 2);
      return;
    case 3:
      // Everyone but the lead referee (role 1) is put on his spot at once.
      if (RSL2::Role(referee) == 1)
        RSL2::AlignLead(referee);
      else
        RSL2::GoToSpot(referee, 1);
      return;
    case 4:
      RSL2::HoldAfterCall(referee);
      return;
    case 5:
      // The go-to-spot is pushed first and the hold second.
      RSL2::GoToSpot(referee, 0);
      Behavior_PushRefereeHold(referee);
      return;
    case 28:
    case 29:
      Behavior_PushRefereePointOut(referee);
      return;
    default: {
      const MULTIANIM_REFEREE_SIGNAL s = MULTIANIM_REFEREE_SIGNALS[code];
      // Code 10 pushes signal 3 with second part 4; code 30 pushes 23 with -1, no second part. A
      // row with first -1 pushes nothing.
      if (s.first >= 0) Behavior_PushRefereeSignal(referee, s.first, s.second);
    }
  }
}

void MultiAnim_RefereeEvent4Reaction() {
  const GAME_ACTOR* event_actor = MultiAnim_GetRulesEventActor();
  // Without an event actor or his team the direction counts as 1, so role 3 holds. With -1 role 2
  // holds instead, and role 3 is only cleared if he is in his hold.
  const int32_t d = event_actor && event_actor->team ? Actor_GetAttackDirection(event_actor->team) : 1;
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
    const int32_t role = RSL2::Role(r);
    if ((role == 2 && d < 0) || (role == 3 && d > 0))
      RSL2::HoldAfterCall(r);
    else if (MultiAnim_HoldsBehaviorRow(r, RSL2::kHoldRow))
      Behavior_ClearStack(r);
  }
}

void MultiAnim_ResetTeamPlayers(TEAM_GAME_RECORD* team) {
  if (!team) return;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (a->kind != ACTOR_KIND_PLAYER) continue;
    Behavior_ClearStack(a);  // a pinned top is pushed again
    // Done after the clear: the pinned top has been put back by then and stays on the stack, but
    // without its pinned mark.
    if (a->behavior_stack) a->behavior_stack->flags &= ~RSL2::kResetStackFlags;
    if (ACTOR_CONTROLLER* c = a->controller) c->requested_move = c->move_arg = 0;
    Ball_RestoreActorDefaultAnim(a);
    if (a->anim_state) a->anim_state->facing_mode = 0;
    Player_StopNamedScript(a);
    Anim_ResetStateScratch(a);
  }
}

void MultiAnim_AlignToAnimationEvent(GAME_ACTOR* actor, const float point[4], int32_t angle) {
  if (!actor || !actor->physics || !actor->anim_player || !actor->anim_player->layer_a || !point) return;
  const ANIM_LAYER* layer = actor->anim_player->layer_a;
  const ANIM_CLIP* clip = layer->clip;
  if (!clip) return;
  const float now = layer->time;
  // Without the event the time becomes now, so the predicted travel runs over no time at all.
  float at = Anim_GetEventTime(clip, MULTIANIM_ALIGN_EVENT);
  if (at <= RSL2::kNoEventTime) at = now;
  float root[4];
  Anim_PredictRootTransform(clip, root, actor->scale, now, at);
  KZVECTOR4 travel = {root[0], 0.0f, root[2], 0.0f};
  // The travel is predicted in the clip's own frame and has to be turned to the final angle before
  // it is taken off the point.
  Util_RotateVecByAngle16(&travel, &travel, angle);
  Anim_TurnActorTo(actor, angle);
  const float* p = actor->physics->position;
  // The actor starts short of the point by the travel: for point x 100 and turned travel 30 he
  // must stand at 70, so from x 50 he is moved by 20.
  Actor_MoveBy(actor, point[0] - travel.x - p[0], point[2] - travel.z - p[2]);
  if (Anim_IsInLocomotion(actor))
    MultiAnim_ResyncLocomotion(actor);
  else
    MultiAnim_ReapplyPlaybackCurve(actor);
  // These resets come after the turn and the move, once the animation has been matched to the new
  // place.
  Anim_ResetMoveSpring(actor);
  MultiAnim_ResetPlayback(actor);
}

void MultiAnim_ResetCourtActors() {
  // The order is court states, team hooks, coaches, other actors, referees and last the players.
  // The referees go through event 2, so the last code reads 2 afterwards.
  Behavior_ResetRefereeFocus();
  MultiAnim_ResetCourtStates();
  for (int32_t side = 0; side < 2; ++side)
    Player_BroadcastEventHook(Player_GetTeamGameRecord(side), PLAYER_EVENT_GAME_START, 0);
  // The two head coaches are the court side's special actors.
  for (GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_COACH); c; c = Actor_GetNextOfKind(c)) {
    Player_RunResetHook(c);
    if (COACH_ACTOR* coach = Actor_AsCoach(c)) coach->reset_done = 1;
  }
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_REFEREE && a->kind != ACTOR_KIND_COACH)
      Player_RunResetHook(a);
  MultiAnim_SignalRefereeEvent(2);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a->anim_state) a->anim_state->facing_mode = 0;
    MultiAnim_ResetAIState(a);
    if (Anim_IsInLocomotion(a))
      MultiAnim_ResyncLocomotion(a);
    else
      MultiAnim_ReapplyPlaybackCurve(a);
    Behavior_ClearStack(a);  // a pinned top is pushed again
  }
}
