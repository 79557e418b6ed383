// The steps' Execute: each checks that its players are free, clears what
// they were doing and pushes the behaviours that carry the step out.
//
// The pushes are the behaviour layer's own rows: a walk to the path's end
// for a path (the route follower has no point source for play paths), the
// pass-options wait for a pass to one or more targets, the pass-or-route
// wait for a pass-or-dribble, the post-up plan and post set for the post
// steps and the isolation row for an isolation.
#include <cstring>

#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/plays/play_steps.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/offence/post_rows.h"
#include "gameplay/behavior/decisions/route_wait_rows.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/behavior/restarts/staging_rows.h"
#include "gameplay/multianim/tendencies/play_data_helpers.h"

namespace play_step_execute_local {
constexpr uint32_t kHeldAbortBit = 0x40u;  // animation flag: a held ball may not be walked off with
constexpr uint32_t kShootRequest = 0x80u;
constexpr int32_t kLeadPass = 1;
// Screen partner types.
constexpr int32_t kFirstPointPartner = 2;
constexpr int32_t kSecondPointPartner = 3;
constexpr int32_t kChoicePartner = 5;

GAME_ACTOR* Player(const SetPlayState* play, int32_t slot) {
  return slot >= 0 && slot < PLAY_SLOTS ? play->players[slot] : nullptr;
}

// MOVE and SCREEN's own first test: a ball holder in an animation with
// flag bit 6 cannot start a walk.
bool HeldAbort(const GAME_ACTOR* a) {
  return a && Anim_ActorHoldsBall(a) && a->anim_state && (a->anim_state->state_flags & kHeldAbortBit);
}

// The path's end point (x, 0, z, 1), or the fallback without points.
void PathEnd(float out[4], const PLAY_PATH& p, const float fallback[4]) {
  if (p.points && p.count > 0) {
    Ball_DecodePlayPoint(out, p.points[p.count - 1], p.x_scale, p.z_scale);
    return;
  }
  std::memcpy(out, fallback, 4 * sizeof(float));
}

// A walk along the path to its end.
bool PushPath(GAME_ACTOR* a, const PLAY_PATH& p, const float from[4]) {
  float end[4];
  PathEnd(end, p, from);
  BEHAVIOR_ENTRY* e = a ? Behavior_PushWalkToPoint(a, end) : nullptr;
  return e && e != Behavior_GetScratchEntry();
}

// A pass target for the receiver's slot: his target, or for a lead pass
// along a path the point `lead` points before its end, which also becomes
// the slot's lead point.
BEHAVIOR_PASS_RECEIVER_ENTRY Target(SetPlayState* play, int32_t slot, int32_t pass_kind, int32_t lead) {
  PLAY_SLOT& s = play->block.slots[slot];
  BEHAVIOR_PASS_RECEIVER_ENTRY e{};
  std::memcpy(e.spot, s.target, sizeof e.spot);
  std::memcpy(e.target, s.target, sizeof e.target);
  e.kind = pass_kind;
  e.receiver = play->players[slot];
  const PLAY_PATH_REQUEST& r = s.path[0];
  if (pass_kind != kLeadPass || r.count < 1 || !r.points) return e;
  int32_t segment = r.count - lead - 1;
  if (segment < 0) segment = 0;
  const MULTIANIM_PACKED_PATH path{static_cast<const uint32_t*>(Window_FromOffset(r.points)), r.count, r.origin_x,
                                   r.origin_z, r.x_scale, r.z_scale};
  float point[4], tangent[4];
  MultiAnim_SamplePackedPath(point, tangent, &path, segment, 1.0f);
  std::memcpy(e.spot, point, sizeof e.spot);
  std::memcpy(s.lead_target, point, sizeof s.lead_target);
  s.lead_target_valid = 1;
  return e;
}

int32_t Ready(GAME_ACTOR* a, const SetPlayState* play, float delay) {
  return a ? Ball_GetHolderStepState(a, play, delay) : PLAY_STEP_NOT_YET;
}
}  // namespace play_step_execute_local

namespace PSE = play_step_execute_local;

int32_t PLAY_STEP::Execute(SetPlayState*) { return PLAY_STEP_STARTED; }

int32_t PLAY_STEP_MOVE::Execute(SetPlayState* play) {
  GAME_ACTOR* a = PSE::Player(play, slot);
  if (PSE::HeldAbort(a)) return PLAY_STEP_ABORT;
  if (const int32_t busy = Ball_GetSlotStepState(play, a, start_time)) return busy;
  Ball_ClearPlayStack(a);
  return PSE::PushPath(a, path, play->block.slots[slot].target) ? PLAY_STEP_STARTED : PLAY_STEP_NOT_YET;
}

int32_t PLAY_STEP_PASS::Execute(SetPlayState* play) {
  GAME_ACTOR* a = PSE::Player(play, passer);
  if (const int32_t r = PSE::Ready(a, play, start_time)) return r;
  Ball_ClearPlayStack(a);
  const BEHAVIOR_PASS_RECEIVER_ENTRY t = PSE::Target(play, receiver, pass_kind, lead);
  return Behavior_PushPassToTargets(a, &t, 1, 0) ? PLAY_STEP_STARTED : PLAY_STEP_NOT_YET;
}

int32_t PLAY_STEP_PASS_OPTION::Execute(SetPlayState* play) {
  GAME_ACTOR* a = PSE::Player(play, passer);
  if (const int32_t r = PSE::Ready(a, play, start_time)) return r;
  Ball_ClearPlayStack(a);
  BEHAVIOR_PASS_RECEIVER_ENTRY targets[PLAY_MAX_OPTIONS] = {};
  int32_t n = 0, keep = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (options[i].target == PLAY_KEEP_TARGET) {
      keep = 1;
      continue;
    }
    targets[n++] = PSE::Target(play, options[i].target, options[i].pass_kind, options[i].lead);
  }
  // The wait holds at most four receivers.
  if (n > BEHAVIOR_PASS_WAIT_RECEIVERS) n = BEHAVIOR_PASS_WAIT_RECEIVERS;
  return Behavior_PushPassToTargets(a, targets, n, keep) ? PLAY_STEP_STARTED : PLAY_STEP_NOT_YET;
}

int32_t PLAY_STEP_PASSDRIBBLEOPTION::Execute(SetPlayState* play) {
  GAME_ACTOR* a = PSE::Player(play, passer);
  if (const int32_t r = PSE::Ready(a, play, start_time)) return r;
  Ball_ClearPlayStack(a);
  const PLAY_SLOT& s = play->block.slots[passer];
  BEHAVIOR_PACKED_ROUTE route{};
  route.items = path.points && path.count > 0 ? path.points : nullptr;
  route.count = path.count;
  route.scale[0] = path.x_scale;
  route.scale[1] = path.z_scale;
  route.words4_5[0] = static_cast<int32_t>(s.target[0] * path.x_scale);
  route.words4_5[1] = static_cast<int32_t>(s.target[2] * path.z_scale);
  GAME_ACTOR* to = PSE::Player(play, receiver);
  return Behavior_PushPassOrDribble(a, to, play->block.slots[receiver].target, &route) ? PLAY_STEP_STARTED
                                                                                       : PLAY_STEP_NOT_YET;
}

int32_t PLAY_STEP_SCREEN::Execute(SetPlayState* play) {
  GAME_ACTOR* s = PSE::Player(play, screener);
  if (PSE::HeldAbort(s)) return PLAY_STEP_ABORT;
  if (const int32_t busy = Ball_GetSlotStepState(play, s, start_time)) return busy;
  const int32_t partners_n = screen_count + handoff_count;
  for (int32_t i = 0; i < partners_n; ++i)
    if (const int32_t busy = Ball_GetSlotStepState(play, PSE::Player(play, partners[i].path.slot), start_time))
      return busy;
  int32_t status = PLAY_STEP_STARTED;
  // The screened and option players walk their paths to the screen. A
  // partner with a choice (type 5) takes it by his rolled shot range
  // (ratings 31-33): a close-range player keeps the first point (type 2), a
  // longer-range one goes to the second (type 3); Apply records the point
  // as his target.
  for (int32_t i = 0; i < partners_n; ++i) {
    PLAY_SCREEN_PARTNER& p = partners[i];
    GAME_ACTOR* a = PSE::Player(play, p.path.slot);
    Ball_ClearPlayStack(a);
    if (p.type == PSE::kChoicePartner) {
      const bool close = Behavior_RollShotKind(a, 0) == 1;
      p.type = close ? PSE::kFirstPointPartner : PSE::kSecondPointPartner;
      if (!close) std::memcpy(p.first_point, p.second_point, sizeof p.first_point);
    }
    if (!PSE::PushPath(a, p.path, play->block.slots[p.path.slot].target)) status = PLAY_STEP_ABORT;
  }
  Ball_ClearPlayStack(s);
  if (!PSE::PushPath(s, screener_path, play->block.slots[screener].target)) status = PLAY_STEP_ABORT;
  return status;
}

int32_t PLAY_STEP_SHOOT::Execute(SetPlayState* play) {
  GAME_ACTOR* a = PSE::Player(play, slot);
  if (const int32_t r = PSE::Ready(a, play, start_time)) return r;
  Ball_ClearPlayStack(a);
  if (a->behavior_stack) a->behavior_stack->flags |= PSE::kShootRequest;
  return PLAY_STEP_STARTED;
}

int32_t PLAY_STEP_ISO::Execute(SetPlayState* play) {
  GAME_ACTOR* a = PSE::Player(play, slot);
  if (const int32_t r = PSE::Ready(a, play, start_time)) return r;
  Ball_ClearPlayStack(a);
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(a, &Behavior_RunIsolation);
  if (!e || e == Behavior_GetScratchEntry()) return PLAY_STEP_ABORT;
  std::memset(e->params, 0, 5 * sizeof(int32_t));
  Ball_EndPlayPractice(PLAY_PRACTICE_COMPLETED, true);
  const SET_PLAY_RUNNER_SERVICES& s = Ball_GetSetPlayRunnerServices();
  if (!play->finished && s.Overlay_ResetGoalPopup) s.Overlay_ResetGoalPopup();
  return PLAY_STEP_STARTED;
}

int32_t PLAY_STEP_POST_UP::Execute(SetPlayState* play) {
  GAME_ACTOR* a = PSE::Player(play, slot);
  if (const int32_t r = PSE::Ready(a, play, start_time)) return r;
  Ball_ClearPlayStack(a);
  return Behavior_PushPostUpPlan(a, 0) ? PLAY_STEP_STARTED : PLAY_STEP_ABORT;
}

int32_t PLAY_STEP_POST_UP_OFF_BALL::Execute(SetPlayState* play) {
  GAME_ACTOR* a = PSE::Player(play, slot);
  if (const int32_t busy = Ball_GetSlotStepState(play, a, start_time)) return busy;
  Ball_ClearPlayStack(a);
  if (a) Behavior_PushPostUpSet(a, post_spot);
  return PLAY_STEP_STARTED;
}
