/*
 * Runs the players of a set play: to the play's point, on to a phased spot, through a hand-off, or
 * along a cut that may come off a screen. Each update function reads its parameter block, tests
 * whether the row still applies, steers through Rules_SteerActorTo or the controller, and returns
 * a code that tells the behaviour stack to stay, pop or run again. A hand-off run past its point
 * and a catch with the drive flag both continue in Behavior_PushDrive. The shared state is the
 * hand-off starter and the cut services, function pointers that are null-tested at each call, so
 * the rows also run before either is installed.
 */
#include "gameplay/behavior/offence/set_play_spot_rows.h"

#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/behavior/options/behavior_tables.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/offence/dribble_attack.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/offence/set_play_support.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/screen_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/courteval/offence/play_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/teamai/offence/slot_states.h"

namespace set_play_spot_rows_local {

constexpr float kNear = 304.8f;
constexpr float kCentreWidth = 457.2f;
constexpr float kApproachNear = 152.4f;
constexpr float kApproachSpeed = 0.625f;
constexpr int32_t kApproachMode = 2;
constexpr int32_t kPhasedKind = 2;
// Angles here are 16-bit with 65536 to the turn: 80 / 360 * 65536 = 14563.6, rounded to 14564.
constexpr int32_t kBasketFacing = 14564;  // 80 degrees

using namespace set_play_support;  // NOLINT: the shared court helpers
// Null for a missing ball, a loose ball or a holder that is not a player, so a test against an
// actor simply fails in those cases.
GAME_ACTOR* Holder() {
  GAME_BALL* b = Ball_GetCurrentBall();
  GAME_ACTOR* h = b ? b->holder : nullptr;
  return h && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}
// A missing play record reads as kind 0, which never matches kPhasedKind.
int32_t SetPlayKind(const GAME_ACTOR* a) {
  const COURTEVAL_PLAY_RECORD* r = CourtEval_GetActorPlayRecord(a);
  return r ? r->set_play_kind : 0;
}
// The set-play spot row of the index in the attack frame; 0 past the rows.
int32_t SpotRow(int32_t index, float out[4]) {
  const BEHAVIOR_TABLES* t = Behavior_GetTables();
  if (!t || index < 0 || index >= t->spot_count || index >= BEHAVIOR_SPOT_ROWS) return 0;
  out[0] = t->spots[index].x;
  out[1] = 0.0f;
  out[2] = t->spots[index].z;
  out[3] = 1.0f;
  return 1;
}
// A spot row point in the court frame: x as stored for spot indices 1 and
// 3, else times the attack direction; z always times it.
void SpotTarget(const GAME_ACTOR* a, int32_t index, const float row[4], float out[4]) {
  const float dir = Dir(a);
  out[0] = index == 1 || index == 3 ? row[0] : row[0] * dir;
  out[1] = 0.0f;
  out[2] = row[2] * dir;
  out[3] = 1.0f;
}

// The steps the position rows share: 0 when the play's point cannot be read.
int32_t RunPositionSteps(GAME_ACTOR* actor, const BEHAVIOR_SET_PLAY_POINT_WORDS* words) {
  float point[4];
  if (!Behavior_GetSetPlayPoint(actor, words, point)) return 0;
  // The full-speed request comes first, so each early return below leaves the actor running to the
  // point. The slower request further down is a second call on top of this one.
  Rules_SteerActorTo(actor, point, 1.0f, 0.0f, 1);
  const float* pos = Pos(actor);
  const float near2 = kNear * kNear;
  // A holder within 304.8 of the point skips the slowdown. The sprint bit is cleared after the
  // steer call, so it ends up clear whatever that call left in the buttons.
  if (Holder() == actor && Dist2(pos, point) <= near2) {
    ReleaseSprint(actor);
    return 1;
  }
  float basket[4];
  Basket(actor, basket);
  // The slowdown is considered just for an actor more than 304.8 from the basket whose point lies
  // less than 457.2 to either side of the long axis.
  if (Dist2(pos, basket) > near2 && std::abs(point[0]) < kCentreWidth) {
    // The approach slows near the point in the approach mode.
    if (words->mode == kApproachMode && Dist2(pos, point) <= kApproachNear * kApproachNear)
      Rules_SteerActorTo(actor, point, kApproachSpeed, 0.0f, 1);
  }
  return 1;
}

// Bit n stands for option n: 4 + 32 + 64 + 256 = 356.
constexpr uint32_t kHandoffExcluded = 356u;  // options 2, 5, 6, 8
constexpr float kHandoffFar = 1097.28f;
constexpr float kProtectReach = 609.6f;
constexpr int32_t kHandingCategory = 0x23;
constexpr int32_t kReadyCategory = 0x2d;
constexpr uint32_t kHandOffNodeFlags = 0x80000001u;
constexpr uint32_t kHandOffNodeClear = 0x1000u;
constexpr int32_t kHandOffMove = 19;
constexpr int32_t kHandOffArgument = 20;

BALL_HAND_OFF_STARTER hand_off_starter = nullptr;

// Three ways to be ready, tried in order: a pass to him is possible, his locomotion state has both
// node flags set and the clear bit unset, or his animation category is one of the two hand-off
// ones.
bool MateReady(GAME_ACTOR* h, GAME_ACTOR* m) {
  if (MultiAnim_CanPassTo(h, m)) return true;
  const ANIM_STATE* s = m->anim_state;
  if (s && s->desc == &ANIM_STATE_LOCOMOTION && (s->flag_word1 & kHandOffNodeFlags) == kHandOffNodeFlags &&
      !(s->flag_word1 & kHandOffNodeClear))
    return true;
  const int32_t c = Anim_GetStateCategory(m);
  return c == kHandingCategory || c == kReadyCategory;
}
// Requests the hand-off move with its argument on the giver's controller; without a controller
// nothing is requested.
void Release(GAME_ACTOR* h) {
  if (!h->controller) return;
  h->controller->move_arg = kHandOffArgument;
  Behavior_WriteRequestedMove(h->controller, kHandOffMove);
}


// The cut along a play step.
constexpr uint32_t kCutReleased = 0x1u | 0x4u;
constexpr uint32_t kCutPress = 0x8u;
constexpr int32_t kCatchCategory = 0x11;
constexpr uint32_t kCatchDriveFlag = 0x40000000u;
constexpr int32_t kNoLookCategory = 0x24;
constexpr int32_t kWalkExemptCategory = 0x48;
constexpr int32_t kDenyCategory = 0x4b;
constexpr int32_t kSpotPlayState = 6;
constexpr uint32_t kMirroredSpots = 0xaa550u;
// This mask and kPassedSpots share no bit, so a single spot bit cannot both mark the holder as
// passed and end the cut.
constexpr uint32_t kPassedEndSpots = 0xab558u;
constexpr uint32_t kPassedSpots = 0x14a80u;
constexpr float kSpecialPlayTime = 4.0f;
constexpr float kPlayTime = 3.35f;
constexpr float kScreenLookTime = 2.0f;
constexpr float kCancelDenyTime = 1.5f;
constexpr float kDenyWait = 2.0f;
constexpr float kCutSpeed = 0.725f;
constexpr float kShoulderSpeed = 0.5f;
// This value and the next are already squared and compare directly with Dist2; the plain distances
// around them must be multiplied by themselves first.
constexpr float kScreenerNear2 = 33445.1f;    // 182.88 squared
constexpr float kScreenerReach2 = 45522.49f;  // 213.36 squared
constexpr float kScreenerAxis = 335.28f;
constexpr float kShoulderAt = 60.96f;
constexpr float kShoulderNear = 152.4f;
constexpr float kScreenerTolerance = 0.1f;
constexpr float kCancelLane = -15.24f;
constexpr float kClearTurnLane = -30.48f;
constexpr float kSetTurnLane = 91.44f;
constexpr int32_t kDenyOptionFlags = 14;
constexpr int32_t kDenyMove = 132;

BEHAVIOR_SET_PLAY_CUT_SERVICES cut_services{};

float Now() { return GameTimer_GetRootSeconds(); }
// The x difference goes in first, so headings count from +z toward +x: 0x4000 is +x and 0xC000 is
// -x. The mask folds negative angles into 0..0xFFFF.
int32_t HeadingTo(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2])) & 0xFFFF;
}
// Writes the stick directly instead of going through Rules_SteerActorTo, so it replaces the angle
// and magnitude set earlier in the same update.
void Stick(GAME_ACTOR* a, int32_t angle, float magnitude) {
  if (!a->controller) return;
  a->controller->stick_angle = angle & 0xFFFF;
  a->controller->stick_magnitude = magnitude;
}
// Reads the stack without a test; Behavior_UpdateSetPlayCut has already returned for an actor
// without one.
int32_t CutDecision(GAME_ACTOR* a, uint32_t flags) {
  return Behavior_RunDecisionStep(a, 0u, flags, 0, 0.0f, a->behavior_stack->count - 1);
}
// The holder's floor spot with a mirrored spot replaced by its partner.
uint32_t HolderSpotMask(GAME_ACTOR* holder) {
  if (!holder || !cut_services.TeamAI_GetHolderSpotMask) return 0;
  uint32_t mask = cut_services.TeamAI_GetHolderSpotMask(holder);
  if (mask & kMirroredSpots)
    mask = cut_services.TeamAI_GetMirrorSpotMask ? cut_services.TeamAI_GetMirrorSpotMask(mask) : 0u;
  return mask;
}
// The team-mate nearest to the cut point whose screen is for the actor.
GAME_ACTOR* FindScreener(GAME_ACTOR* a, const float* point) {
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* m = a->team ? a->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m)) {
    // Pos reads through physics, so a team-mate without it has to be skipped before the distance
    // is taken.
    if (m == a || !m->physics) continue;
    BEHAVIOR_ENTRY* e = Behavior_FindEntry(m, &BEHAVIOR_SCREEN_FOR_MATE);
    if (!e || static_cast<GAME_ACTOR*>(Behavior_GetParams<BEHAVIOR_SCREEN_FOR_MATE_PARAMS>(e)->mate) != a) continue;
    const float d = Dist2(Pos(m), point);
    if (!best || d < best_d) {
      best = m;
      best_d = d;
    }
  }
  return best;
}
// Out of the deny state: the cut toward the point, off a set screen late in
// the play.
int32_t RunCut(GAME_ACTOR* a, BEHAVIOR_SET_PLAY_CUT_PARAMS* p, float t, int32_t cat) {
  // Refreshed on each update outside the deny state and left alone by RunDeny, so during a deny
  // the time since check_time is how long the deny has lasted.
  p->check_time = Now();
  if (CutDecision(a, 0u)) return BEHAVIOR_RUN_AGAIN;
  const float* pos = Pos(a);
  const bool far = Dist2(pos, p->point) > kNear * kNear;
  float magnitude = far ? 1.0f : kCutSpeed;
  // Beyond 304.8 the cutter runs at full stick in mode 2; nearer he drops to 0.725 in mode 1.
  // Category kWalkExemptCategory keeps mode 1 even when far, though still at full stick.
  const int32_t mode = far && cat != kWalkExemptCategory ? 2 : 1;
  if (t < kScreenLookTime) {
    GAME_ACTOR* s = FindScreener(a, p->point);
    // The screen counts when the screener is within 182.88 of the cut point, stands set and is at
    // most 335.28 from the long axis. Otherwise the cutter runs straight to his point.
    if (s && Dist2(Pos(s), p->point) <= kScreenerNear2 && cut_services.MultiAnim_IsScreenSet &&
        cut_services.MultiAnim_IsScreenSet(s) && std::abs(Pos(s)[0]) <= kScreenerAxis) {
      // The first target is the screener himself with a small tolerance; within 213.36 of him it
      // becomes the shoulder point with no tolerance.
      float target[4] = {Pos(s)[0], 0.0f, Pos(s)[2], 1.0f};
      float tolerance = kScreenerTolerance;
      if (Dist2(pos, Pos(s)) <= kScreenerReach2) {
        // With no shoulder point the cutter gives up the screen for this update and heads for the
        // cut point, without pressing kCutPress.
        if (!cut_services.MultiAnim_GetShoulderPoint || !cut_services.MultiAnim_GetShoulderPoint(s, a, target)) {
          Rules_SteerActorTo(a, p->point, magnitude, 0.0f, mode);
          return BEHAVIOR_STAY;
        }
        const float d2 = Dist2(pos, target);
        // Once at the shoulder point he leans toward the screener's own position at half stick, as
        // there is no distance left to steer over.
        if (d2 <= kShoulderAt * kShoulderAt) {
          Stick(a, HeadingTo(pos, Pos(s)), kShoulderSpeed);
          return BEHAVIOR_STAY;
        }
        // At 100 from the shoulder, 10000 is under 152.4 squared (23225.76) and the speed is 0.5;
        // at 200 it is 0.725. Either value replaces the full speed chosen for a far cut point.
        magnitude = d2 <= kShoulderNear * kShoulderNear ? kShoulderSpeed : kCutSpeed;
        tolerance = 0.0f;
      }
      Rules_SteerActorTo(a, target, magnitude, tolerance, mode);
      if (a->controller) a->controller->buttons |= kCutPress;
      return BEHAVIOR_STAY;
    }
  }
  Rules_SteerActorTo(a, p->point, magnitude, 0.0f, mode);
  return BEHAVIOR_STAY;
}
// In the deny state: hold the cut point's side until the play runs out.
int32_t RunDeny(GAME_ACTOR* a, BEHAVIOR_SET_PLAY_CUT_PARAMS* p, float t) {
  // Unlike RunCut, a decision taken here returns BEHAVIOR_STAY rather than BEHAVIOR_RUN_AGAIN.
  if (CutDecision(a, kDenyOptionFlags)) return BEHAVIOR_STAY;
  const float* pos = Pos(a);
  // A negative product means actor and cut point are on opposite sides of the long axis: x -50
  // against 200 gives -10000 and ends the cut. An x of 0 on either keeps it.
  if (pos[0] * p->point[0] < 0.0f) return BEHAVIOR_POP;
  // More than 1.5 seconds left means less than 1.85 elapsed in a normal play, or 2.5 in the
  // special one.
  if (Rules_IsPointInLane(pos, kCancelLane) && t > kCancelDenyTime) {
    if (cut_services.Anim_CancelDeny) cut_services.Anim_CancelDeny(a);
    return BEHAVIOR_STAY;
  }
  if (Dist2(pos, p->point) > kNear * kNear) {
    // Pushes straight sideways toward the cut point's side, leaving z out of it; a point with x
    // exactly 0 takes the -x side.
    Stick(a, p->point[0] > 0.0f ? 0x4000 : 0xC000, kCutSpeed);
    if (a->controller) a->controller->buttons &= ~kCutPress;
    return BEHAVIOR_STAY;
  }
  if (a->controller) a->controller->buttons |= kCutPress;
  // Magnitude 0 stops the movement while the old angle is kept, so a later branch can still
  // overwrite both.
  Stick(a, a->controller ? a->controller->stick_angle : 0, 0.0f);
  const int32_t kind = Anim_GetDenyKind(a);
  // The range test keeps the index inside the table; an unknown kind is handled as class 0.
  const int32_t cls = kind >= 0 && kind < 5 ? ANIM_DENY_CLASS_TABLE[kind] : 0;
  const bool waited = Now() - p->check_time > kDenyWait;
  if (cls == 0) {
    // The two lane margins form a dead band. Deep in the lane the flag clears, around the lane's
    // edge it sets, and farther out it keeps its value, so it does not flicker as the player
    // shifts.
    if (Rules_IsPointInLane(pos, kClearTurnLane)) {
      p->deny_turn = 0;
    } else if (p->deny_turn) {
      // The partner is looked up once the deny has lasted over two seconds and the flag was set on
      // an earlier update, since setting it is the last branch of this chain.
      GAME_ACTOR* partner = waited && cut_services.MultiAnim_FindDenyPartner ? cut_services.MultiAnim_FindDenyPartner(a)
                                                                             : nullptr;
      if (partner && partner->physics) Stick(a, HeadingTo(pos, Pos(partner)), 1.0f);
    } else if (Rules_IsPointInLane(pos, kSetTurnLane)) {
      p->deny_turn = 1;
    }
  } else if ((cls == 1 || cls == 2) && waited && a->controller) {
    Behavior_WriteRequestedMove(a->controller, kDenyMove);
  }
  if (cut_services.Behavior_RunDenyUpkeep) cut_services.Behavior_RunDenyUpkeep(a);
  return BEHAVIOR_STAY;
}

}  // namespace set_play_spot_rows_local

namespace SPS = set_play_spot_rows_local;

int32_t Behavior_GetSetPlayPoint(const GAME_ACTOR* actor, const BEHAVIOR_SET_PLAY_POINT_WORDS* words, float out[4]) {
  if (!words || !out) return 0;
  // The packed words live in the play table; nothing outside it is read.
  if (words->count <= 0 || words->count > 0x00FFFFFF) return 0;
  // The cap on count, tested just before, keeps the byte size from wrapping in 32 bits: 0x00FFFFFF
  // * 4 is 0x03FFFFFC. This range test must precede the read below.
  if (!Ball_IsInPlayTable(words->list, static_cast<uint32_t>(words->count) * 4u)) return 0;
  const uint32_t* packed = static_cast<const uint32_t*>(Window_FromOffset(words->list));
  // The play's point is the last word of the list: with a count of 3, packed[2] is decoded.
  Behavior_DecodePlayWordSpot(packed[words->count - 1], words->scale_x, words->scale_z, out);
  const float dir = SPS::Dir(actor);
  if (words->mode != 1 && words->mode != 3) out[0] *= dir;
  out[2] *= dir;
  return 1;
}

int32_t Behavior_TryPlayPostHandOff(GAME_ACTOR*, float) { return 0; }

int32_t Behavior_UpdateSetPlayPosition(GAME_ACTOR* actor, void* params) {
  const BEHAVIOR_SET_PLAY_POSITION_PARAMS* p = static_cast<const BEHAVIOR_SET_PLAY_POSITION_PARAMS*>(params);
  // Physics is required because the position steps read the actor's position through it.
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  return SPS::RunPositionSteps(actor, &p->point) ? BEHAVIOR_STAY : BEHAVIOR_POP;
}

int32_t Behavior_UpdateSetPlayPositionOwnBall(GAME_ACTOR* actor, void* params) {
  const BEHAVIOR_SET_PLAY_POSITION_PARAMS* p = static_cast<const BEHAVIOR_SET_PLAY_POSITION_PARAMS*>(params);
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  // A loose ball has no handler and OtherSide is false for null, so the row goes on until an
  // opponent actually handles the ball.
  if (SPS::OtherSide(Actor_GetBallHandler(), actor)) return BEHAVIOR_POP_AND_RUN;
  if (!SPS::RunPositionSteps(actor, &p->point)) return BEHAVIOR_POP;
  // Sprint is released at any distance here, whereas the plain position row does so just for a
  // holder near the point.
  SPS::ReleaseSprint(actor);
  return BEHAVIOR_STAY;
}

// Phases 0 and 1 run to the play's point and later ones to the spot row. The change made here goes
// from 0 straight to 2, and the new phase takes effect in the same update.
int32_t Behavior_UpdateSetPlaySpot(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SET_PLAY_SPOT_PARAMS* p = static_cast<BEHAVIOR_SET_PLAY_SPOT_PARAMS*>(params);
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  const int32_t state = SPS::PlayState(actor);
  GAME_ACTOR* holder = SPS::Holder();
  if ((state != 0 && state != 2) || SPS::OtherSide(holder, actor)) return BEHAVIOR_POP_AND_RUN;
  const int32_t kind = SPS::SetPlayKind(actor);
  float basket[4];
  SPS::Basket(actor, basket);
  if (kind == SPS::kPhasedKind && p->phase == 0 && SPS::Dist2(SPS::Pos(actor), basket) <= SPS::kNear * SPS::kNear) {
    // The row is copied into the parameters at the phase change, so later updates steer to it
    // without reading the tables again.
    if (!SPS::SpotRow(p->spot_index, p->spot)) return BEHAVIOR_POP;
    p->phase = 2;
    p->w24 = 0;
  }
  if (p->phase == 0 || p->phase == 1) {
    if (holder == actor && Behavior_TryPlayPostHandOff(actor, p->hold_time)) return BEHAVIOR_STAY;
    if (!SPS::RunPositionSteps(actor, &p->point)) return BEHAVIOR_POP;
    if (holder == actor && kind == SPS::kPhasedKind && p->phase == 1) {
      const float* pos = SPS::Pos(actor);
      const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - pos[0], basket[2] - pos[2]));
      // The 16-bit casts wrap the difference to the shorter way round: facing 65000 and bearing
      // 500 differ by 64500, which reads as -1036, a gap of 1036.
      const int32_t gap = std::abs(static_cast<int16_t>(static_cast<uint16_t>(actor->physics->facing - to)));
      if (gap <= SPS::kBasketFacing) {
        float row[4], target[4];
        if (!SPS::SpotRow(p->spot_index, row)) return BEHAVIOR_POP;
        // In phase 1 a holder already facing within 80 degrees of the basket is sent on to the
        // spot, which overrides the steer toward the play's point made above.
        SPS::SpotTarget(actor, p->spot_index, row, target);
        Rules_SteerActorTo(actor, target, 1.0f, 0.0f, 1);
        SPS::ReleaseSprint(actor);
      }
    }
    return BEHAVIOR_STAY;
  }
  if (holder == actor && Behavior_TryPlayPostHandOff(actor, static_cast<float>(p->phase - 2))) return BEHAVIOR_STAY;
  float target[4];
  // The stored spot stays in the attack frame, so it is turned into the court frame on each
  // update.
  SPS::SpotTarget(actor, p->spot_index, p->spot, target);
  Rules_SteerActorTo(actor, target, 1.0f, 0.0f, 1);
  SPS::ReleaseSprint(actor);
  return BEHAVIOR_STAY;
}

void Ball_SetHandOffStarter(BALL_HAND_OFF_STARTER starter) { SPS::hand_off_starter = starter; }
// The receiver comes first and the giver second; swapping them would start the hand-off on the
// wrong player, as both have the same type.
int32_t Ball_StartHandOff(GAME_ACTOR* receiver, GAME_ACTOR* giver) {
  return SPS::hand_off_starter && receiver && giver ? SPS::hand_off_starter(receiver, giver) : 0;
}

BEHAVIOR_ENTRY* Behavior_PushDrive(GAME_ACTOR* actor, uint32_t value) {
  if (!actor || !actor->physics) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_HANDLER_SET_PLAY);
  if (!e) return nullptr;
  BEHAVIOR_HANDLER_SET_PLAY_PARAMS* p = Behavior_GetParams<BEHAVIOR_HANDLER_SET_PLAY_PARAMS>(e);
  // A new drive: no hold, stop or lane side of the entry this block held
  // before.
  *p = BEHAVIOR_HANDLER_SET_PLAY_PARAMS{};
  // The drive's play point is where the actor stands at the push, not a spot from the play.
  p->point_x = SPS::Pos(actor)[0];
  p->point_z = SPS::Pos(actor)[2];
  p->first_word = static_cast<int32_t>(value);
  // A drive from a standstill has not been stopped: only a stop once it got
  // going counts (counted on its first frame, a standing start chose an
  // open spot at once and, beyond that choice's reach, ended the drive
  // where it began, to be chosen again the next frame).
  const float* v = actor->physics->velocity;
  // Speeds are compared squared: a velocity of x 0.6, z 0.9 gives 1.17 and counts as moving, while
  // 0.6 and 0.6 give 0.72 and count as a standstill.
  p->stopped = v[0] * v[0] + v[2] * v[2] > 1.0f ? 0 : 1;
  return e;
}

// Phase 0 carries the ball to within 1097.28 of the basket, phase 1 goes to the team-mate, and a
// later phase runs on to the stored point. Losing the ball ends the row in any phase.
int32_t Behavior_UpdateHandoff(GAME_ACTOR* h, void* params) {
  BEHAVIOR_HANDOFF_PARAMS* p = static_cast<BEHAVIOR_HANDOFF_PARAMS*>(params);
  if (!h || !h->physics || !Actor_IsHoldingBall(h)) return BEHAVIOR_POP;
  if (Behavior_RunDecisionStep(h, SPS::kHandoffExcluded, 0u, 0, 0.0f, h->behavior_stack->count - 1))
    return BEHAVIOR_RUN_AGAIN;
  float basket[4];
  SPS::Basket(h, basket);
  const float* pos = SPS::Pos(h);
  if (p->phase == 0) {
    if (SPS::Dist2(pos, basket) > SPS::kHandoffFar * SPS::kHandoffFar) {
      Rules_SteerActorTo(h, basket, 1.0f, 0.0f, 1);
      return BEHAVIOR_STAY;
    }
    // Falls through to the team-mate step at once, so no update passes without a steer.
    p->phase = 1;
  }
  if (p->phase == 1) {
    GAME_ACTOR* m = p->mate;
    // The team-mate is tested again on each update, so the row ends as soon as he can no longer
    // receive.
    if (!m || !m->physics || m == h || m->team != h->team || !SPS::MateReady(h, m)) return BEHAVIOR_POP;
    Rules_SteerActorTo(h, SPS::Pos(m), 1.0f, 0.0f, 1);
    if (Anim_GetStateCategory(m) == SPS::kReadyCategory) {
      // The giver requests his own move after the receiver's animation has started. If it did not
      // start, the row stays and tries again on the next update.
      if (!Ball_StartHandOff(m, h)) return BEHAVIOR_STAY;
      SPS::Release(h);
    } else if (SPS::Dist2(pos, SPS::Pos(m)) > SPS::kProtectReach * SPS::kProtectReach) {
      // While the team-mate is not in the ready category and is more than 609.6 away, the ball is
      // shielded from the matched opponent on the way.
      Behavior_ProtectBall(h, Player_FindMatchedOpponent(h));
    } else {
      SPS::Release(h);
    }
    return BEHAVIOR_STAY;
  }
  Rules_SteerActorTo(h, p->point, 1.0f, 0.0f, 1);
  // Once the point lies behind the handler along the run's direction.
  const float dot = (p->point[0] - pos[0]) * p->direction[0] + (p->point[2] - pos[2]) * p->direction[2];
  // With direction +z, a handler at z 20 and a point at z 0 give -20: the point is behind him and
  // the drive takes over.
  if (dot < 0.0f) {
    // Read before the pop, because p points into the entry being removed and Behavior_PushDrive
    // may clear the same block.
    const uint32_t mate = p->mate.word;
    Behavior_PopOne(h);
    Behavior_PushDrive(h, mate);
  }
  return BEHAVIOR_STAY;
}

void Behavior_SetSetPlayCutServices(const BEHAVIOR_SET_PLAY_CUT_SERVICES* services) {
  SPS::cut_services = services ? *services : BEHAVIOR_SET_PLAY_CUT_SERVICES{};
}
// Points at the live table, so a pointer kept by the caller shows later installs too.
const BEHAVIOR_SET_PLAY_CUT_SERVICES* Behavior_GetSetPlayCutServices() { return &SPS::cut_services; }

int32_t Behavior_UpdateSetPlayCut(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SET_PLAY_CUT_PARAMS* p = static_cast<BEHAVIOR_SET_PLAY_CUT_PARAMS*>(params);
  if (!actor || !actor->physics || !actor->behavior_stack) return BEHAVIOR_POP;
  const float now = SPS::Now();
  if (actor->anim_state) actor->anim_state->stance_request = 0;
  if (actor->controller) actor->controller->buttons &= ~SPS::kCutReleased;
  // Pulls a start time that lies ahead of the clock back to now, so the time since the start is
  // never negative.
  if (p->start_time > now) p->start_time = now;
  const int32_t cat = Anim_GetStateCategory(actor);
  if (Actor_IsHoldingBall(actor)) {
    if (cat == SPS::kCatchCategory && actor->anim_state && (actor->anim_state->flag_word1 & SPS::kCatchDriveFlag)) {
      // The drive replaces the whole stack, this cut included, so p must not be used after this
      // line.
      Behavior_ClearStack(actor);
      Behavior_PushDrive(actor, 0);
      return BEHAVIOR_STAY;
    }
    // A pinned stack keeps its entries; otherwise they are popped before the ball is held and the
    // look-for-pass row goes on top. Here too p is no longer valid afterwards.
    if (!(actor->behavior_stack->flags & BEHAVIOR_STACK_PINNED))
      Behavior_PopToLevel(actor, actor->behavior_stack->count - 1);
    Behavior_HoldBall(actor);
    if (cat != SPS::kNoLookCategory && SPS::cut_services.Behavior_PushLookForPass)
      SPS::cut_services.Behavior_PushLookForPass(actor);
    return BEHAVIOR_RUN_AGAIN;
  }
  if (SPS::PlayState(actor) == SPS::kSpotPlayState) {
    GAME_ACTOR* holder = SPS::Holder();
    const uint32_t mask = SPS::OtherSide(holder, actor) ? 0u : SPS::HolderSpotMask(holder);
    // Two steps that need separate updates: the holder first reaches a spot in kPassedSpots, and a
    // later update that finds him in kPassedEndSpots ends the cut.
    if (p->holder_passed) {
      if (mask & SPS::kPassedEndSpots) return BEHAVIOR_POP;
    } else if (mask & SPS::kPassedSpots) {
      p->holder_passed = 1;
    }
  }
  if (!Actor_IsPlayInProgress()) return BEHAVIOR_POP;
  const bool special = SPS::cut_services.Actor_IsSpecialPlay && SPS::cut_services.Actor_IsSpecialPlay(actor);
  // Seconds left in the play: 1.6 elapsed leaves 1.75 normally, under the 2.0 that lets RunCut
  // look for a screen, but 2.4 in the special play. It goes negative once the time is up, which
  // does not end the cut by itself.
  const float t = (special ? SPS::kSpecialPlayTime : SPS::kPlayTime) - Actor_TimeSincePlayStart();
  if (cat != SPS::kDenyCategory) return SPS::RunCut(actor, p, t, cat);
  return SPS::RunDeny(actor, p, t);
}

// Each descriptor's last field is its own address. The extern declarations in the header give
// these constants external linkage; without them a namespace-scope const would be local to this
// source.
const BEHAVIOR_DESC BEHAVIOR_SET_PLAY_CUT = {Behavior_UpdateSetPlayCut, nullptr, 0, &BEHAVIOR_SET_PLAY_CUT};
const BEHAVIOR_DESC BEHAVIOR_SET_PLAY_POSITION = {Behavior_UpdateSetPlayPosition, nullptr, 0, &BEHAVIOR_SET_PLAY_POSITION};
const BEHAVIOR_DESC BEHAVIOR_SET_PLAY_POSITION_OWN_BALL = {Behavior_UpdateSetPlayPositionOwnBall, nullptr, 0,
                                                           &BEHAVIOR_SET_PLAY_POSITION_OWN_BALL};
const BEHAVIOR_DESC BEHAVIOR_SET_PLAY_SPOT = {Behavior_UpdateSetPlaySpot, nullptr, 0, &BEHAVIOR_SET_PLAY_SPOT};
const BEHAVIOR_DESC BEHAVIOR_HANDOFF = {Behavior_UpdateHandoff, nullptr, 0, &BEHAVIOR_HANDOFF};
