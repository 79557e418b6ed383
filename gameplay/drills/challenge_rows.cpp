/*
 * Plays the drills' computer-run players as rows on an actor's behaviour stack. The push functions
 * in the lower half put a row on the stack and fill its params. The update functions read those
 * params on later updates, together with the balls, the drill record and the role queries, and
 * answer pop, stay or run again. Movement goes out through the controller's stick, while shots,
 * handler moves and chases are handed to other behaviours that may land on top of the row.
 * GameType_PushChallengeCodeBehavior maps a challenge kind to its row, and a per-actor ball mask
 * limits which loose balls a shooter without a ball of his own goes after.
 */
#include "gameplay/drills/challenge_rows.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/drills/drill_guard_rows.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_kinds.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/drills/court_layout.h"
#include "gameplay/drills/course_challenges.h"
#include "gameplay/drills/knockout_challenge.h"
#include "gameplay/drills/rebound_challenges.h"
#include "gameplay/drills/team_play_challenges.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/court/rules_steering.h"
#include "gameplay/teamai/shots/ball_contact.h"

namespace challenge_rows_local {

constexpr int32_t kStateLive = 10;
// Steer stands still once nearer than this, so a walker can end up to this far short of his point.
// Targets that must really be crossed are therefore set beyond the line or gate.
constexpr float kArrived = 30.48f;
constexpr float kSlowDistance = 182.88f;
constexpr float kShotReach = 60.96f;
constexpr float kScreenReach = 121.92f;
constexpr float kScreenOffset = 60.96f;
constexpr float kScreenWait = 3.0f;
constexpr float kRollX = 121.92f;
constexpr float kRollZ = 1066.8f;
constexpr float kLinePast = 91.44f;
constexpr float kGateBeyond = 30.48f;
constexpr uint32_t kParked = 0x1000u;

float Now() { return GameTimer_GetRootSeconds(); }
const float* Position(const GAME_ACTOR* a) {
  // A null actor or one without physics reads as standing at the origin, so the distance code
  // needs no null check, but its result then says nothing about a real player.
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}
// Distance on the floor plane, from x and z; height is ignored, so a ball in the air counts as
// near when it is above the player.
float Planar(const float a[4], const float b[4]) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
void Copy4(float* to, const float* from) {
  for (int32_t k = 0; k < 4; ++k) to[k] = from[k];
}
void Stand(GAME_ACTOR* a) {
  if (a->controller) a->controller->stick_magnitude = 0.0f;
}
// Steers toward the point, slowing inside the last stretch; stands once there.
void Steer(GAME_ACTOR* a, const float point[4]) {
  ACTOR_CONTROLLER* c = a->controller;
  // Without a controller there is no stick to write, so the actor is left as he is.
  if (!c) return;
  const float d = Planar(Position(a), point);
  if (d < kArrived) {
    c->stick_magnitude = 0.0f;
    return;
  }
  int32_t heading = 0;
  float magnitude = 0.0f;
  // The speed argument is 0.5 nearer than 182.88 and 1.0 from there on: at distance 100 he
  // approaches at half, at 300 at full.
  Rules_ComputeSteerControl(&heading, &magnitude, a, point, d < kSlowDistance ? 0.5f : 1.0f, 1, RULES_STEER_ALL_PLAYERS);
  c->stick_angle = heading;
  c->stick_magnitude = magnitude;
}
// Walks the whole ball list because a drill can have several balls; the one he holds need not be
// the current ball.
GAME_BALL* HeldBall(const GAME_ACTOR* a) {
  for (GAME_BALL* ball = Ball_GetFirstBall(); ball; ball = ball->next)
    if (ball->holder == a) return ball;
  return nullptr;
}
// Narrower than HeldBall: holding some other ball of the drill does not count.
bool HoldsCurrentBall(const GAME_ACTOR* a) {
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b && b->holder == a;
}
// A ball nobody holds, not in a shot's flight and not parked.
bool IsFree(const GAME_BALL* b) { return b && !b->holder && b->state != 3 && !(b->flags & kParked); }
GAME_BALL* NearestFreeBall(const GAME_ACTOR* a) {
  GAME_BALL* nearest = nullptr;
  float best = 3.4e38f;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    // The ball must be free and its bit must be in the actor's ball mask, which keeps players of a
    // multi-ball drill off balls that are not theirs.
    if (!IsFree(b) || !(GameType_GetChallengeBallMask(a) & GameType_GetChallengeBallBit(b))) continue;
    const float d = Planar(Position(a), b->position);
    // Strictly nearer, so of two balls at equal distance the earlier in the list wins; null when
    // none qualifies.
    if (d < best) {
      best = d;
      nearest = b;
    }
  }
  return nearest;
}
// A chase pushed runs at once.
int32_t Chase(GAME_ACTOR* a, GAME_BALL* b) {
  // With no ball, or when the chase is refused, he stands for this update and the row tries again
  // on the next.
  if (b && Rules_TryChaseLooseBall(a, b, 2)) return BEHAVIOR_RUN_AGAIN;
  Stand(a);
  return BEHAVIOR_STAY;
}
// A row this one pushed runs at once; the push may find it there already.
int32_t RunPushed(GAME_ACTOR* a, const BEHAVIOR_DESC* self) {
  // If the caller's row is still on top, nothing was pushed, and running again at once would only
  // repeat the same request; it waits for the next update instead.
  return Behavior_IsTopRow(a, self) ? BEHAVIOR_STAY : BEHAVIOR_RUN_AGAIN;
}
int32_t Shoot(GAME_ACTOR* a, const BEHAVIOR_DESC* self) {
  // The stick is cleared first, so a heading left by an earlier Steer does not carry on into the
  // shot.
  Stand(a);
  Behavior_StartShot(a, 0, 0);
  return RunPushed(a, self);
}
int32_t Play(GAME_ACTOR* a, const BEHAVIOR_DESC* self) {
  Stand(a);
  Behavior_StartHandlerAction(a, 0, 0);
  return RunPushed(a, self);
}
int32_t Kind() {
  const ChallengeRecord* r = GameType_GetDrillRecord();
  return r ? (*r)[CHALLENGE_WORD_KIND] : CHALLENGE_KIND_INVALID;
}
// The pass: a team-mate is asked for by the player AI's pass request (his
// court slot) for half a second; when no pass move has taken the ball by
// then, or for a receiver of the other side (the closeout and rebound kinds
// pass to opponents, whom the pass moves never choose), the ball layer
// throws it: straight to his chest at the pass speed, the catch scheduled
// for its arrival, the pass told to the drill.
constexpr float kMoveWait = 0.5f;
// Flight time is the distance over this speed but not under kLeastFlight: a throw over 533.4 takes
// 0.5 s, while any throw shorter than 320.04 takes the full 0.3 s.
constexpr float kPassSpeed = 1066.8f;
constexpr float kLeastFlight = 0.3f;
constexpr float kChestHeight = 121.92f;
void ThrowTo(GAME_ACTOR* passer, GAME_ACTOR* receiver, GAME_BALL* ball) {
  const float* r = Position(receiver);
  const float target[4] = {r[0], kChestHeight, r[2], 1.0f};
  // Measured in three dimensions from the ball itself, not from the passer, since the flight
  // starts there.
  const float dx = target[0] - ball->position[0], dy = target[1] - ball->position[1], dz = target[2] - ball->position[2];
  const float t = std::fmax(std::sqrt(dx * dx + dy * dy + dz * dz) / kPassSpeed, kLeastFlight);
  // A ball without a kinematic gets no launch, yet it is still released and its catch scheduled.
  if (ball->kinematic) {
    Ball_LaunchToPoint(ball->kinematic, target, t, 360.0f, 1);
    Ball_SetActionVelocity(ball, ball->kinematic->velocity);
  }
  Ball_ReleaseFromHolder(ball, 5);
  // One reading of the clock serves both the ball's catch time and the receiver's scheduled catch,
  // so the two agree exactly.
  const float now = Now();
  ball->receiver = receiver;
  Copy4(ball->catch_point, target);
  ball->catch_time = now + t;
  Rules_SetLastPasser(passer);
  Anim_ScheduleCatch(receiver, ball, now + t, target);
  // The hook table and its pass entry are both optional; without them the throw goes ahead
  // unreported.
  if (const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks(); hooks && hooks->pass) hooks->pass(passer, receiver);
}
void RequestPass(GAME_ACTOR* a, GAME_ACTOR* receiver, float since) {
  // For a team-mate, 0.2 s of holding still asks and 0.5 s throws. An opponent fails the first
  // test and gets the ball thrown on the first call.
  if (receiver->team == a->team && since < kMoveWait) {
    Behavior_RequestPass(a, receiver, 0);
    return;
  }
  // The ball is looked up again because the caller may have lost it; with none in hand nothing is
  // thrown.
  if (GAME_BALL* ball = HeldBall(a)) ThrowTo(a, receiver, ball);
}
float Fraction() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

// ---- rows ----

struct PASS_PARAMS {
  BEHAVIOR_ACTOR_REF receiver;
  int32_t held;
  float start;
};
// Runs in two stages: waiting for a ball to arrive, then requesting the pass on every update until
// the ball has left his hands.
int32_t UpdatePass(GAME_ACTOR* a, void* params) {
  PASS_PARAMS* p = static_cast<PASS_PARAMS*>(params);
  GAME_ACTOR* receiver = p->receiver;
  if (HeldBall(a)) {
    // The receiver is read again on each update; once the reference gives null there is nobody to
    // pass to and the row ends.
    if (!receiver) return BEHAVIOR_POP;
    // The clock restarts on the first update with the ball, so a long wait for it does not use up
    // the half second the pass request gets.
    if (!p->held) p->start = Now();
    p->held = 1;
    RequestPass(a, receiver, Now() - p->start);
    return BEHAVIOR_STAY;
  }
  // Having held the ball and no longer holding it means the pass is out, or the ball lost; either
  // way the row is finished. Only a passer who never got a ball is subject to the give-up time.
  if (p->held || Now() - p->start > CHALLENGE_PASS_GIVE_UP) return BEHAVIOR_POP;
  return BEHAVIOR_STAY;
}

struct WAIT_PARAMS {
  // An absolute time on the root timer, not a duration.
  float until;
  int32_t end_on_ball;
};
int32_t UpdateWait(GAME_ACTOR* a, void* params) {
  const WAIT_PARAMS* p = static_cast<const WAIT_PARAMS*>(params);
  Stand(a);
  // The ball ends the wait early only when the pusher asked for it; otherwise he keeps standing
  // with the ball in hand until the time is up.
  if (p->end_on_ball && HeldBall(a)) return BEHAVIOR_POP;
  return Now() >= p->until ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

struct DELAYED_PASS_PARAMS {
  BEHAVIOR_ACTOR_REF target;
  float pass_at;  // 0 until he holds the ball
  float give_up;
};
int32_t UpdateDelayedPass(GAME_ACTOR* a, void* params) {
  DELAYED_PASS_PARAMS* p = static_cast<DELAYED_PASS_PARAMS*>(params);
  Stand(a);
  const float now = Now();
  // Tested before the ball, so the row also ends on a player who holds it and is still waiting for
  // his pass time.
  if (now >= p->give_up) return BEHAVIOR_POP;
  if (!HeldBall(a)) return BEHAVIOR_STAY;
  // The delay is drawn once, on the first update with the ball; 0 marks it as not yet drawn. If he
  // loses the ball and regains it, the earlier time still stands.
  if (p->pass_at == 0.0f) p->pass_at = now + CHALLENGE_DELAY_MIN + CHALLENGE_DELAY_SPAN * Fraction();
  if (now < p->pass_at) return BEHAVIOR_STAY;
  // Read out before the pop, because p lies in the entry that is about to leave the stack.
  GAME_ACTOR* target = p->target;
  // The row removes itself before pushing the pass, so that when the pass ends the behaviour below
  // resumes and not this one. Without a target that lower behaviour runs at once.
  Behavior_PopOne(a);
  if (!target) return BEHAVIOR_RUN_AGAIN;
  GameType_PushChallengePass(a, target);
  return BEHAVIOR_RUN_AGAIN;
}

int32_t UpdateWaitingShooter(GAME_ACTOR* a, void*) {
  // Needs the current ball and the live state together; with the ball in any other state he keeps
  // standing and shoots on the first live update.
  if (HoldsCurrentBall(a) && GameType_GetCurrentStateId() == kStateLive) return Shoot(a, &BEHAVIOR_CHALLENGE_WAITING_SHOOTER);
  Stand(a);
  return BEHAVIOR_STAY;
}

// Leaves its params untouched, which lets the screen-and-roll row call it with params of a
// different layout.
int32_t UpdatePlayBall(GAME_ACTOR* a, void*) {
  if (HeldBall(a)) return Play(a, &BEHAVIOR_CHALLENGE_PLAY_BALL);
  GAME_BALL* b = Ball_GetCurrentBall();
  if (IsFree(b)) return Chase(a, b);
  Stand(a);
  return BEHAVIOR_STAY;
}

struct GET_OPEN_PARAMS {
  float home[4];
  float distance;
  int32_t set;
};
int32_t UpdateGetOpen(GAME_ACTOR* a, void* params) {
  GET_OPEN_PARAMS* p = static_cast<GET_OPEN_PARAMS*>(params);
  // Home is where he stands on the first update, not at the push, so set must read 0 in a fresh
  // entry.
  if (!p->set) {
    Copy4(p->home, Position(a));
    p->set = 1;
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (HeldBall(a) || (ball && (ball->state == 5 || ball->state == 6))) {
    Stand(a);
    return BEHAVIOR_STAY;
  }
  float target[4];
  Copy4(target, p->home);
  if (const GAME_ACTOR* q = Player_FindNearestOpponent(a, nullptr)) {
    const float* at = Position(q);
    const float d = Planar(p->home, at);
    // Only an opponent near his home spot moves him, by a fixed step straight away from that
    // opponent. The d > 0 test avoids a division by zero when the opponent stands exactly on the
    // spot.
    if (d < CHALLENGE_GET_OPEN_NEAR && d > 0.0f) {
      target[0] += (p->home[0] - at[0]) / d * CHALLENGE_GET_OPEN_STEP;
      target[2] += (p->home[2] - at[2]) / d * CHALLENGE_GET_OPEN_STEP;
    }
  }
  // Keeps him within passing distance of another player who holds the ball; a distance of 0 turns
  // the limit off. With a limit of 450 and a target 600 from the holder, the target is pulled in
  // along the same line to 450.
  if (p->distance > 0.0f && ball && ball->holder && ball->holder != a) {
    const float* h = Position(ball->holder);
    const float d = Planar(target, h);
    if (d > p->distance) {
      target[0] = h[0] + (target[0] - h[0]) * p->distance / d;
      target[2] = h[2] + (target[2] - h[2]) * p->distance / d;
    }
  }
  Steer(a, target);
  return BEHAVIOR_STAY;
}

struct WALK_PARAMS {
  float point[4];
  int32_t line_place;  // 1: the point follows his KNOCKOUT line place
};
int32_t UpdateWalk(GAME_ACTOR* a, void* params) {
  WALK_PARAMS* p = static_cast<WALK_PARAMS*>(params);
  // Looked up on every update, so he moves up when his place in the line changes. The row does not
  // pop itself; it stays until something removes it.
  if (p->line_place) GameType_GetKnockoutLinePoint(GameType_GetKnockoutLinePlace(a), p->point);
  Steer(a, p->point);
  return BEHAVIOR_STAY;
}

struct LONG_SHOOTER_PARAMS {
  BEHAVIOR_BALL_REF ball;
  float min_distance;
  float max_distance;
};
int32_t UpdateLongShooter(GAME_ACTOR* a, void* params) {
  const LONG_SHOOTER_PARAMS* p = static_cast<const LONG_SHOOTER_PARAMS*>(params);
  if (!HeldBall(a)) {
    GAME_BALL* own = p->ball;
    // With a ball of his own he chases that one alone and stands while it is held or in flight;
    // without one he takes the nearest free ball his mask allows.
    return Chase(a, IsFree(own) ? own : (own ? nullptr : NearestFreeBall(a)));
  }
  float v[4];
  Ball_VectorToBasket(a, v);
  const float d = Util_Hypot(v[0], v[2]);
  // 0 means the distance is fine and he shoots. Otherwise he aims a margin inside the limit,
  // because Steer may stop short and a target right on the limit could leave him standing outside
  // the range.
  float want = 0.0f;
  if (d < p->min_distance) want = p->min_distance + CHALLENGE_LONG_SHOT_MARGIN;
  else if (d > p->max_distance) want = p->max_distance - CHALLENGE_LONG_SHOT_MARGIN;
  if (want == 0.0f || d <= 0.0f) return Shoot(a, &BEHAVIOR_CHALLENGE_LONG_SHOOTER);
  const float* at = Position(a);
  // Example: at 500 with a wanted distance of 650 the step is -150, so he backs away from the
  // basket; at 900 with 800 wanted it is 100 toward it. He shoots as soon as the range is met,
  // before reaching the point.
  const float step = d - want;  // toward the basket when positive
  const float point[4] = {at[0] + v[0] / d * step, 0.0f, at[2] + v[2] / d * step, 1.0f};
  Steer(a, point);
  return BEHAVIOR_STAY;
}

// The post player's words: the rebound's and the guard's own words, the
// post spot once chosen.
struct POST_DRILL_PARAMS {
  // rebound and guard are handed as raw params to the rebound and guard updates, so they must be
  // large enough for what those updates keep there.
  int32_t rebound[16];
  float guard[4];
  float spot[4];
  int32_t spot_set;
};
// The phase picks the job: both players rebound in phase 0, after which the attacker goes to the
// post and the other man guards him.
int32_t UpdatePostDrill(GAME_ACTOR* a, void* params) {
  POST_DRILL_PARAMS* p = static_cast<POST_DRILL_PARAMS*>(params);
  if (Kind() != CHALLENGE_KIND_TWO_MAN_REBOUND_POST) {
    Stand(a);
    return BEHAVIOR_STAY;
  }
  const int32_t phase = GameType_GetTwoManPhase();
  if (phase == 0) {
    // Forgets the last spot, so the next attack draws a new one from where the ball is then.
    p->spot_set = 0;
    return Behavior_UpdateDrillRebound(a, p->rebound);
  }
  if (GameType_GetTwoManAttacker() != a) return Behavior_UpdateDrillGuardContest(a, p->guard);
  if (phase == 2 && HeldBall(a)) return Play(a, &BEHAVIOR_CHALLENGE_POST_DRILL);
  if (!p->spot_set) {
    // The post spots (228.6, 1158.24) and (228.6, 1051.56) on the ball's side.
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const float z = Util_RandomIntInRange(0, 1) ? 1051.56f : 1158.24f;
    float v[4];
    Ball_VectorToBasket(a, v);
    const float* at = Position(a);
    // Position plus the vector to the basket gives the basket's own z, whose sign tells the end of
    // the court: at z 500 with 700 to go it is 1200, so the spot lies on the positive end.
    const float dir = at[2] + v[2] < 0.0f ? -1.0f : 1.0f;
    const float x = ball && ball->position[0] < 0.0f ? -228.6f : 228.6f;
    const float spot[4] = {x, 0.0f, z * dir, 1.0f};
    Copy4(p->spot, spot);
    // Fixed for the rest of this attack; a fresh draw on every update would send him back and
    // forth between the two spots.
    p->spot_set = 1;
  }
  Steer(a, p->spot);
  return BEHAVIOR_STAY;
}

// One layout for all three roles: the handler uses start, the screener start, step and set_time,
// the defender home.
struct SCREEN_PARAMS {
  float start;
  float home[4];
  int32_t step;  // screener: 0 to the screen, 1 set, 2 the roll
  float set_time;
};
}  // namespace challenge_rows_local

int32_t Rules_UpdateScreenAndRoll(GAME_ACTOR* a, void* params) {
  using namespace challenge_rows_local;
  SCREEN_PARAMS* p = static_cast<SCREEN_PARAMS*>(params);
  // 0 stands for not started yet, so a fresh entry must read 0 here. The clock runs from the first
  // update, not from the moment the handler gets the ball.
  if (p->start == 0.0f) {
    p->start = Now();
    Copy4(p->home, Position(a));
  }
  if (Kind() != CHALLENGE_KIND_SCREEN_AND_ROLL) {
    Stand(a);
    return BEHAVIOR_STAY;
  }
  GAME_ACTOR* handler = GameType_GetScreenAndRollActor(0);
  GAME_ACTOR* screener = GameType_GetScreenAndRollActor(1);
  GAME_ACTOR* defender = GameType_GetScreenAndRollActor(2);
  // The role is asked for on each update, so a player whose role changes switches behaviour
  // without a new push.
  switch (GameType_GetScreenAndRollRole(a)) {
    case 0: {
      // UpdatePlayBall can only chase or stand here, since the ball is known not to be in his
      // hands.
      if (!HeldBall(a)) return UpdatePlayBall(a, params);
      // Judged by the screener's distance to the defender, not by the screener's own step. After 3
      // s the handler goes without the screen, so a screener who is held up cannot stall the
      // drill.
      const bool set = screener && defender && Planar(Position(screener), Position(defender)) < kScreenReach;
      if (set || Now() - p->start > kScreenWait) return Play(a, &BEHAVIOR_CHALLENGE_SCREEN_AND_ROLL);
      Stand(a);
      return BEHAVIOR_STAY;
    }
    case 1: {
      // Comes before the steps, so a pass that reaches him during the screen or the roll turns
      // into a shot at once.
      if (HeldBall(a)) return Shoot(a, &BEHAVIOR_CHALLENGE_SCREEN_AND_ROLL);
      // If the handler or the defender is missing at step 0, he skips the screen and goes straight
      // to the roll below.
      if (p->step == 0 && handler && defender) {
        // Beside the handler's defender, on the handler's side.
        const float* d = Position(defender);
        const float* h = Position(handler);
        const float gap = Planar(d, h);
        float point[4];
        Copy4(point, d);
        // With the defender at z 0 and the handler at z 300 the point is z 60.96, between the two.
        // When both stand on the same spot there is no direction, and the defender's own position
        // is used.
        if (gap > 0.0f) {
          point[0] += (h[0] - d[0]) / gap * kScreenOffset;
          point[2] += (h[2] - d[2]) / gap * kScreenOffset;
        }
        // Arriving or running out of time both count as set; in the second case he holds wherever
        // he has got to.
        if (Planar(Position(a), point) < kArrived || Now() - p->start > kScreenWait) {
          p->step = 1;
          p->set_time = Now();
        }
        Steer(a, point);
        return BEHAVIOR_STAY;
      }
      if (p->step == 1) {
        Stand(a);
        const GAME_BALL* ball = Ball_GetCurrentBall();
        // The screen lasts a second at most and ends sooner when the handler no longer has the
        // ball. The roll starts on the next update.
        if (Now() - p->set_time > 1.0f || (ball && ball->holder != handler)) p->step = 2;
        return BEHAVIOR_STAY;
      }
      float v[4];
      Ball_VectorToBasket(a, v);
      const float* at = Position(a);
      const float dir = at[2] + v[2] < 0.0f ? -1.0f : 1.0f;
      // The roll stays on his own side of the court and ends at the basket he attacks: from x -50
      // it aims at x -121.92.
      const float roll[4] = {at[0] < 0.0f ? -kRollX : kRollX, 0.0f, kRollZ * dir, 1.0f};
      Steer(a, roll);
      return BEHAVIOR_STAY;
    }
    case 2:
      // The defender returns to where he stood on the row's first update.
      Steer(a, p->home);
      return BEHAVIOR_STAY;
    default:
      Stand(a);
      return BEHAVIOR_STAY;
  }
}

namespace challenge_rows_local {

// LINE_COURSE: past the target line (back past the start line when
// returning), going for the ball in the second lap.
int32_t UpdateLineRun(GAME_ACTOR* a, void*) {
  const ChallengeRecord* r = GameType_GetDrillRecord();
  // The kind is checked before words 8 to 10 are read, because another kind's record uses those
  // words for its own data.
  if (!r || (*r)[CHALLENGE_WORD_KIND] != CHALLENGE_KIND_LINE_COURSE || (*r)[CHALLENGE_WORD_DONE]) {
    Stand(a);
    return BEHAVIOR_STAY;
  }
  GAME_BALL* ball = Ball_GetCurrentBall();
  if ((*r)[10] && !HeldBall(a) && IsFree(ball)) return Chase(a, ball);
  const int32_t target = (*r)[9] ? 0 : (*r)[8];
  // Aims 91.44 past the line. Steer stops up to 30.48 short, so he still ends at least 60.96
  // beyond it. Word 8 is used as an index and must lie within LINE_COURSE_Z.
  const float z = target == 0 ? LINE_COURSE_Z[0] - kLinePast : LINE_COURSE_Z[target] + kLinePast;
  // Keeps his own x, so he runs straight down the court from wherever he is.
  const float point[4] = {Position(a)[0], 0.0f, z, 1.0f};
  Steer(a, point);
  return BEHAVIOR_STAY;
}

// DRIBBLE_COURSE: through the current gate from its near side, to the
// shooting and finishing regions and the shot there.
int32_t UpdateCourseRun(GAME_ACTOR* a, void*) {
  const ChallengeRecord* r = GameType_GetDrillRecord();
  if (!r || (*r)[CHALLENGE_WORD_KIND] != CHALLENGE_KIND_DRIBBLE_COURSE) {
    Stand(a);
    return BEHAVIOR_STAY;
  }
  GAME_BALL* ball = Ball_GetCurrentBall();
  // Without the ball the course waits: he fetches it when it is free and stands while it is in
  // flight, parked or in other hands.
  if (!HeldBall(a)) return IsFree(ball) ? Chase(a, ball) : (Stand(a), BEHAVIOR_STAY);
  const int32_t region = (*r)[8];
  float point[4];
  if (!GameType_GetCourseRegionPoint(region, point)) {
    Stand(a);
    return BEHAVIOR_STAY;
  }
  const int32_t kind = GameType_GetCourseRegionKind(region);
  if (kind == 1) {
    const int32_t side = GameType_GetCourseRegionSide(region);
    const bool along = GameType_GetCourseRegionOrientation(region) == 2;
    // The sign flips with the gate's orientation: for side 1 the point moves 30.48 toward negative
    // x when the orientation is 2, and toward positive x otherwise.
    const float s = along ? 1.0f : -1.0f;
    if (side == 1) point[0] -= s * kGateBeyond;
    else if (side == 2) point[0] += s * kGateBeyond;
    else if (side == 3) point[2] -= s * kGateBeyond;
  } else if (Planar(Position(a), point) < kShotReach) {
    // Regions of any other kind are shooting places: within 60.96 of the point he shoots, farther
    // off he keeps walking.
    return Shoot(a, &BEHAVIOR_CHALLENGE_COURSE_RUN);
  }
  Steer(a, point);
  return BEHAVIOR_STAY;
}

// The computer trainee of PASSING (the argument his receiver) and of the
// closeout kinds (the lowest spot still open): he passes the held ball and
// then gets open (PASSING) or guards his man.
struct PASS_OUT_PARAMS {
  BEHAVIOR_ACTOR_REF receiver;
  GET_OPEN_PARAMS open;
  float guard[4];
};
// The stored receiver decides what he does without the ball: with one he gets open, without one he
// guards.
int32_t UpdatePassOut(GAME_ACTOR* a, void* params) {
  PASS_OUT_PARAMS* p = static_cast<PASS_OUT_PARAMS*>(params);
  GAME_ACTOR* receiver = p->receiver;
  if (HeldBall(a)) {
    if (!receiver && a->team && a->team->opponent) {
      const ChallengeRecord* r = GameType_GetDrillRecord();
      // Spots 0 to 4 belong to the opponents in slots 1 to 5. The choice is not stored, so it is
      // made again on each update and moves on once a spot's counter reaches 3.
      for (int32_t spot = 0; spot < 5 && !receiver; ++spot)
        if (GameType_GetChallengeStageCounter(r, spot) < 3) receiver = Player_FindBySlot(a->team->opponent, spot + 1);
    }
    Stand(a);
    // With 0 as the holding time a team-mate is only ever asked for, never thrown to from here; an
    // opponent gets the ball thrown at once.
    if (receiver) RequestPass(a, receiver, 0.0f);
    return BEHAVIOR_STAY;
  }
  if (p->receiver) return UpdateGetOpen(a, &p->open);
  return Behavior_UpdateDrillGuardContest(a, p->guard);
}

BEHAVIOR_ENTRY* PushUnlessHeld(GAME_ACTOR* a, const BEHAVIOR_DESC* row) {
  // Null means either no actor or a row already somewhere on the stack. A repeated push thus
  // leaves the running entry and its params alone.
  if (!a || Behavior_FindEntry(a, row)) return nullptr;
  return Behavior_Push(a, row);
}

}  // namespace challenge_rows_local

namespace CRL = challenge_rows_local;

// A row is recognised by the address of its descriptor, both in the stack searches and in the
// top-row test, so each must exist exactly once.
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_PASS = {CRL::UpdatePass, nullptr, 0, &BEHAVIOR_CHALLENGE_PASS};
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_WAIT = {CRL::UpdateWait, nullptr, 0, &BEHAVIOR_CHALLENGE_WAIT};
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_DELAYED_PASS = {CRL::UpdateDelayedPass, nullptr, 0,
                                                       &BEHAVIOR_CHALLENGE_DELAYED_PASS};
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_WAITING_SHOOTER = {CRL::UpdateWaitingShooter, nullptr, 0,
                                                          &BEHAVIOR_CHALLENGE_WAITING_SHOOTER};
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_PLAY_BALL = {CRL::UpdatePlayBall, nullptr, 0, &BEHAVIOR_CHALLENGE_PLAY_BALL};
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_GET_OPEN = {CRL::UpdateGetOpen, nullptr, 0, &BEHAVIOR_CHALLENGE_GET_OPEN};
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_WALK = {CRL::UpdateWalk, nullptr, 0, &BEHAVIOR_CHALLENGE_WALK};
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_LONG_SHOOTER = {CRL::UpdateLongShooter, nullptr, 0,
                                                       &BEHAVIOR_CHALLENGE_LONG_SHOOTER};
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_POST_DRILL = {CRL::UpdatePostDrill, nullptr, 0, &BEHAVIOR_CHALLENGE_POST_DRILL};
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_SCREEN_AND_ROLL = {Rules_UpdateScreenAndRoll, nullptr, 0,
                                                          &BEHAVIOR_CHALLENGE_SCREEN_AND_ROLL};
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_LINE_RUN = {CRL::UpdateLineRun, nullptr, 0, &BEHAVIOR_CHALLENGE_LINE_RUN};
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_COURSE_RUN = {CRL::UpdateCourseRun, nullptr, 0, &BEHAVIOR_CHALLENGE_COURSE_RUN};
const BEHAVIOR_DESC BEHAVIOR_CHALLENGE_PASS_OUT = {CRL::UpdatePassOut, nullptr, 0, &BEHAVIOR_CHALLENGE_PASS_OUT};

BEHAVIOR_ENTRY* GameType_PushChallengePass(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (!passer || !receiver) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_GetTop(passer);
  // A pass already on top is redirected and its clock restarted instead of stacking a second one;
  // a pass lying deeper is not reused.
  if (!e || e->row != &BEHAVIOR_CHALLENGE_PASS) e = Behavior_Push(passer, &BEHAVIOR_CHALLENGE_PASS);
  if (CRL::PASS_PARAMS* p = Behavior_GetParams<CRL::PASS_PARAMS>(e)) {
    p->receiver = receiver;
    p->held = 0;
    p->start = CRL::Now();
  }
  return e;
}

int32_t GameType_HasChallengePassPending(const GAME_ACTOR* actor) {
  GAME_ACTOR* a = const_cast<GAME_ACTOR*>(actor);
  // Counts the drill's own pass row and the ordinary pass behaviour, at any depth of the stack.
  return a && (Behavior_FindEntry(a, &BEHAVIOR_CHALLENGE_PASS) || Behavior_FindEntry(a, &Behavior_PassBall)) ? 1 : 0;
}

// Adds a new entry on every call, so two waits pushed in a row can run one after the other.
BEHAVIOR_ENTRY* GameType_PushChallengeWait(GAME_ACTOR* actor, float seconds, int32_t end_on_ball) {
  BEHAVIOR_ENTRY* e = actor ? Behavior_Push(actor, &BEHAVIOR_CHALLENGE_WAIT) : nullptr;
  if (CRL::WAIT_PARAMS* p = Behavior_GetParams<CRL::WAIT_PARAMS>(e)) {
    p->until = CRL::Now() + seconds;
    p->end_on_ball = end_on_ball;
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushHoldMove(GAME_ACTOR* actor, int32_t variant) {
  if (!actor) return nullptr;
  // 0 or less draws variant 1 or 2 at random; anything above 2 counts as 2. The variant multiplies
  // the hold time, so variant 5 waits twice CHALLENGE_HOLD_MOVE_SECONDS.
  if (variant <= 0) variant = 1 + static_cast<int32_t>(Util_GetGameRandomGenerator().Next() & 1u);
  if (variant > 2) variant = 2;
  return GameType_PushChallengeWait(actor, CHALLENGE_HOLD_MOVE_SECONDS * static_cast<float>(variant), 0);
}

BEHAVIOR_ENTRY* GameType_PushChallengeDelayedPass(GAME_ACTOR* actor, GAME_ACTOR* target) {
  BEHAVIOR_ENTRY* e = actor ? Behavior_Push(actor, &BEHAVIOR_CHALLENGE_DELAYED_PASS) : nullptr;
  if (CRL::DELAYED_PASS_PARAMS* p = Behavior_GetParams<CRL::DELAYED_PASS_PARAMS>(e)) {
    p->target = target;
    p->pass_at = 0.0f;
    // The give-up time counts from the push, whether or not he ever gets the ball, while the pass
    // delay only starts once he holds it.
    p->give_up = CRL::Now() + CHALLENGE_DELAY_GIVE_UP;
  }
  return e;
}

void Behavior_PushDelayedAttack(GAME_ACTOR* actor, float seconds) {
  if (!actor) return;
  // The order matters: the wait goes on top and runs first, and when it pops it uncovers the
  // play-ball row beneath.
  Behavior_Push(actor, &BEHAVIOR_CHALLENGE_PLAY_BALL);
  GameType_PushChallengeWait(actor, seconds, 0);
}

BEHAVIOR_ENTRY* Behavior_PushWaitingShooter(GAME_ACTOR* actor) {
  return CRL::PushUnlessHeld(actor, &BEHAVIOR_CHALLENGE_WAITING_SHOOTER);
}

BEHAVIOR_ENTRY* Behavior_PushPlayBall(GAME_ACTOR* actor) {
  return CRL::PushUnlessHeld(actor, &BEHAVIOR_CHALLENGE_PLAY_BALL);
}

BEHAVIOR_ENTRY* GameType_PushChallengeGetOpen(GAME_ACTOR* actor, float distance) {
  BEHAVIOR_ENTRY* e = CRL::PushUnlessHeld(actor, &BEHAVIOR_CHALLENGE_GET_OPEN);
  // The distance is set on a new entry only; calling again while the row is held does not change
  // it.
  if (CRL::GET_OPEN_PARAMS* p = Behavior_GetParams<CRL::GET_OPEN_PARAMS>(e)) p->distance = distance;
  return e;
}

BEHAVIOR_ENTRY* GameType_PushChallengeWalk(GAME_ACTOR* actor, const float point[4], int32_t hold_x) {
  BEHAVIOR_ENTRY* e = actor ? Behavior_Push(actor, &BEHAVIOR_CHALLENGE_WALK) : nullptr;
  if (CRL::WALK_PARAMS* p = Behavior_GetParams<CRL::WALK_PARAMS>(e)) {
    // Without a point he holds the place where he stands at the push, and is steered back there if
    // moved.
    CRL::Copy4(p->point, point ? point : CRL::Position(actor));
    p->point[3] = 1.0f;
    if (hold_x) p->point[0] = std::fmax(-CHALLENGE_COURT_X_LIMIT, std::fmin(CHALLENGE_COURT_X_LIMIT, p->point[0]));
  }
  return e;
}

void GameType_PushChallengeCourtPosition(GAME_ACTOR* actor, const float point[4]) {
  if (!actor || !actor->behavior_stack) return;
  // A pinned stack that still has entries is left alone, and the player keeps what he was doing.
  if (actor->behavior_stack->count > 0 && (actor->behavior_stack->flags & BEHAVIOR_STACK_PINNED)) return;
  float at[4];
  // Copied before the stack is cleared, so a point that lies in one of the cleared entries remains
  // usable.
  CRL::Copy4(at, point ? point : CRL::Position(actor));
  Behavior_ClearStack(actor);
  GameType_PushChallengeWalk(actor, at, 1);
}

BEHAVIOR_ENTRY* GameType_PushChallengeLongShooter(GAME_ACTOR* actor, GAME_BALL* ball, float distance) {
  if (!actor) return nullptr;
  // Adds the ball's bit and keeps the others; without a ball the mask stays as it was.
  if (ball) GameType_SetChallengeBallMask(actor, GameType_GetChallengeBallMask(actor) | GameType_GetChallengeBallBit(ball));
  // Unlike most pushes here, an entry already held is kept but given the new ball and range, so a
  // later call changes a running shooter.
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &BEHAVIOR_CHALLENGE_LONG_SHOOTER);
  if (!e) e = Behavior_Push(actor, &BEHAVIOR_CHALLENGE_LONG_SHOOTER);
  if (CRL::LONG_SHOOTER_PARAMS* p = Behavior_GetParams<CRL::LONG_SHOOTER_PARAMS>(e)) {
    p->ball = ball;
    p->min_distance = distance;
    p->max_distance = CHALLENGE_SPOT_SHOT_RANGE;
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushPostDrill(GAME_ACTOR* actor) {
  return CRL::PushUnlessHeld(actor, &BEHAVIOR_CHALLENGE_POST_DRILL);
}

BEHAVIOR_ENTRY* Behavior_PushScreenAndRoll(GAME_ACTOR* actor) {
  return CRL::PushUnlessHeld(actor, &BEHAVIOR_CHALLENGE_SCREEN_AND_ROLL);
}

// ---- KNOCKOUT ----

void GameType_GetKnockoutLinePoint(int32_t place, float out[4]) {
  if (place < 0) place = 0;
  if (place > KNOCKOUT_PLAYERS - 1) place = KNOCKOUT_PLAYERS - 1;
  out[0] = 0.0f;
  out[1] = 0.0f;
  // Place 0 stands at z 518.16, place 1 at 396.24, place 2 at 274.32. Places outside the line are
  // clamped first, so -1 reads as place 0.
  out[2] = 518.16f - 121.92f * static_cast<float>(place);
  out[3] = 1.0f;
}

namespace challenge_rows_local {
void LockUser(GAME_ACTOR* a) {
  if (!a->controller) return;
  // Setting the bit does not undo what is already on the controller, so stick and buttons are
  // cleared too. No row in this file takes the bit off again.
  a->controller->assist_flags |= 0x800u;
  a->controller->stick_magnitude = 0.0f;
  a->controller->buttons = 0;
}
}  // namespace challenge_rows_local

void Behavior_PushJoinLine(GAME_ACTOR* actor) {
  if (!actor) return;
  CRL::LockUser(actor);
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_CHALLENGE_WALK);
  if (CRL::WALK_PARAMS* p = Behavior_GetParams<CRL::WALK_PARAMS>(e)) {
    // Makes the walk follow his line place from now on; the point written next is just its first
    // value.
    p->line_place = 1;
    GameType_GetKnockoutLinePoint(GameType_GetKnockoutLinePlace(actor), p->point);
  }
}

void Behavior_PushKnockoutShooter(GAME_ACTOR* actor, GAME_BALL* ball, int32_t, int32_t) {
  // The last two arguments are ignored; the knockout shooter is a long shooter with
  // CHALLENGE_LONG_SHOT as his least distance.
  GameType_PushChallengeLongShooter(actor, ball, CHALLENGE_LONG_SHOT);
}

void Behavior_PushWalkOff(GAME_ACTOR* actor, const float point[4]) {
  if (!actor) return;
  // Clears the stack even when it is pinned, and the walk's x is not limited, so the point may lie
  // off the court.
  Behavior_ClearStack(actor);
  CRL::LockUser(actor);
  GameType_PushChallengeWalk(actor, point, 0);
}

void GameType_PushKnockoutHandBall(GAME_ACTOR* actor, GAME_ACTOR* receiver, int32_t) {
  if (!actor || !receiver) return;
  // Narrows his mask to the top bits and the ball in his hands, dropping any other ball; with
  // empty hands the mask is unchanged.
  if (const GAME_BALL* held = CRL::HeldBall(actor))
    GameType_SetChallengeBallMask(actor, CHALLENGE_BALL_MASK_TOP | GameType_GetChallengeBallBit(held));
  if (actor->controller) actor->controller->assist_flags |= 0x8u;
  GameType_PushChallengePass(actor, receiver);
}

// ---- each code's own behaviour ----

void GameType_PushChallengeCodeBehavior(GAME_ACTOR* actor, int32_t code, GAME_ACTOR* argument) {
  if (!actor) return;
  switch (code) {
    case CHALLENGE_KIND_LINE_COURSE:
      CRL::PushUnlessHeld(actor, &BEHAVIOR_CHALLENGE_LINE_RUN);
      return;
    case CHALLENGE_KIND_DRIBBLE_COURSE:
      CRL::PushUnlessHeld(actor, &BEHAVIOR_CHALLENGE_COURSE_RUN);
      return;
    case CHALLENGE_KIND_PASSING:
    case CHALLENGE_KIND_AROUND_THE_WORLD:
    case CHALLENGE_KIND_SIGN_OUT: {
      BEHAVIOR_ENTRY* e = CRL::PushUnlessHeld(actor, &BEHAVIOR_CHALLENGE_PASS_OUT);
      // AROUND_THE_WORLD and SIGN_OUT store no receiver, which makes the row pick an open spot by
      // itself and guard after the pass.
      if (CRL::PASS_OUT_PARAMS* p = Behavior_GetParams<CRL::PASS_OUT_PARAMS>(e))
        p->receiver = code == CHALLENGE_KIND_PASSING ? argument : nullptr;
      return;
    }
    case CHALLENGE_KIND_SHOOTING:
      // The check is needed here because the push would otherwise overwrite the ball and range of
      // a shooter already running.
      if (!Behavior_FindEntry(actor, &BEHAVIOR_CHALLENGE_LONG_SHOOTER)) GameType_PushChallengeLongShooter(actor, nullptr, 0.0f);
      return;
    case CHALLENGE_KIND_ATTACK_BASKET:
    case CHALLENGE_KIND_POST_OFFENSE:
      Behavior_PushPlayBall(actor);
      return;
    case CHALLENGE_KIND_GRAB_REBOUND:
      CRL::PushUnlessHeld(actor, &BEHAVIOR_DRILL_REBOUND);
      return;
    case CHALLENGE_KIND_STEAL:
    case CHALLENGE_KIND_POST_DEFENSE:
      if (!Behavior_FindEntry(actor, &BEHAVIOR_DRILL_DENY)) Behavior_PushDrillDeny(actor);
      return;
    case CHALLENGE_KIND_CHALLENGE_SHOT:
    case CHALLENGE_KIND_DEFENSE:
    case CHALLENGE_KIND_FULL_COURT_PRESSURE:
      if (!Behavior_FindEntry(actor, &BEHAVIOR_DRILL_GUARD_CONTEST)) Behavior_PushDrillGuard(actor);
      return;
    case CHALLENGE_KIND_KNOCKOUT:
      // Both rows count as taking part; testing the walk alone would send the current shooter back
      // to the line.
      if (!Behavior_FindEntry(actor, &BEHAVIOR_CHALLENGE_WALK) &&
          !Behavior_FindEntry(actor, &BEHAVIOR_CHALLENGE_LONG_SHOOTER))
        Behavior_PushJoinLine(actor);
      return;
    case CHALLENGE_KIND_SCREEN_AND_ROLL:
      Behavior_PushScreenAndRoll(actor);
      return;
    case CHALLENGE_KIND_TWO_MAN_REBOUND_POST:
      Behavior_PushPostDrill(actor);
      return;
    default:
      return;
  }
}

// ---- AI-active bit and ball masks ----

void GameType_SetChallengeAiActive(GAME_ACTOR* actor, int32_t active) {
  if (actor) Behavior_SetStackFlag0(actor, active ? 1 : 0);
}

int32_t GameType_IsChallengeAiActive(const GAME_ACTOR* actor) {
  // Reads 0 for a null actor and for one without a behaviour stack.
  return actor && actor->behavior_stack && (actor->behavior_stack->flags & BEHAVIOR_STACK_FLAG0) ? 1 : 0;
}

void GameType_SetChallengeBallMask(GAME_ACTOR* actor, uint32_t mask) {
  // The mask lives in the actor's contact record; without a record the new value is dropped.
  if (TEAMAI_CONTACT_RECORD* r = actor ? TeamAI_GetContactRecord(actor) : nullptr) r->ball_mask = mask;
}

uint32_t GameType_GetChallengeBallMask(const GAME_ACTOR* actor) {
  const TEAMAI_CONTACT_RECORD* r = actor ? TeamAI_GetContactRecord(actor) : nullptr;
  // No record means all bits set, so such a player may go for any ball that has a bit.
  return r ? r->ball_mask : ~0u;
}

uint32_t GameType_GetChallengeBallBit(const GAME_BALL* ball) {
  // Ball 3 gives 8. Indices wrap at 32, so 33 shares bit 1 with ball 1. A null ball gives 0, which
  // matches no mask.
  return ball ? 1u << (static_cast<uint32_t>(ball->index) & 31u) : 0u;
}
