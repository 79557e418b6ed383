/*
 * Advances a ball by one sub-step according to its state. Each handler reads the start of the
 * sub-step from ball->kinematic, writes the end into next, and may shorten *dt to the time used
 * when something is hit; the motion left over is for a further call. Ball_StepShot and
 * Ball_StepShotOver run Ball_StepFreeFlight first and then decide whether the shot has ended,
 * while a ball through the hoop goes to state 9 and the dead-ball step. In what-if mode states
 * still change, but the rules, court evaluation and AI are not told.
 */
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_handlers.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/collision/collision_shape.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/physics/ball_contacts.h"
#include "gameplay/ball/physics/ball_dead_step.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/possession/court_events.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/ball_points.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_handlers_local {
constexpr float kBoardHalfWidth = 86.868f;
constexpr float kBoardTop = 371.602f;
constexpr float kBoardBack = 1315.4661f;
constexpr float kNearBasketZ = 1251.5215f;
constexpr float kShotOverMargin = 22.9235f;
constexpr float kTearSpeed = 800.0f;  // cm/s a torn-loose hand move is held to
// These are bits of Ball_TestBackboardContact's result. The side bit is also one of the edge bits,
// so a side hit both sets the edge flag and takes a ball out of state 3.
constexpr uint32_t kBoardEdges = (1u << 2) | (1u << 4) | (1u << 5);
constexpr uint32_t kBoardBehind = 1u << 6;
constexpr uint32_t kBoardSide = 1u << 2;

// Each member needs its own null test before a call, since an empty seam is a normal setting.
const BALL_FRAME_SEAMS& Seams() { return *Ball_GetFrameSeams(); }

bool IsPlayer(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }

int32_t Direction(const GAME_ACTOR* a) { return Actor_GetAttackDirection(a ? a->team : nullptr); }

bool ContactAllowed(const GAME_BALL* b) {
  return !Seams().Rules_IsBallContactAllowed || Seams().Rules_IsBallContactAllowed(b);
}

// Only reports the end; the state is left to the caller. Callers that write the state directly
// must call this first, and must not also go through Ball_SetState from state 3, or the end is
// reported twice.
void EndShot(GAME_BALL* b) {
  if (IsPlayer(b->shooter)) Rules_OnShotEnded(b, Direction(b->shooter));
}

// The ball's state change: through the rules' path in live stepping,
// written directly in what-if mode.
void SetState(GAME_BALL* b, int32_t state, int32_t what_if) {
  // The direct write neither reports a shot's end nor stamps state_time.
  if (what_if) {
    b->state = state;
  } else {
    Ball_SetState(b, state);
  }
}

float Length3(const float v[4]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The metre fields are the source here, so a change made only to the centimetre fields is lost.
void RebuildCentimetres(BALL_KINEMATIC_STATE* s) {
  for (int32_t i = 0; i < 3; ++i) {
    s->position[i] = s->position_m[i] * 100.0f;
    s->velocity[i] = s->velocity_m[i] * 100.0f;
  }
  s->position[3] = 1.0f;
  s->velocity[3] = 0.0f;
}

void RecordRimContact(GAME_BALL* b, const BALL_KINEMATIC_STATE* previous, const BALL_KINEMATIC_STATE* next,
                      float dt) {
  // dt is the time used up to the contact, so flight_clock must still stand at the start of the
  // sub-step.
  const float at = b->flight_clock + dt;
  // Only the first contact keeps the impact: velocity before, velocity after, and position, all in
  // metres. Later ones just raise the count and the last time.
  if (b->rim_contacts++ == 0) {
    b->first_rim_time = at;
    std::memcpy(b->rim_impact[0], previous->velocity_m, sizeof b->rim_impact[0]);
    std::memcpy(b->rim_impact[1], next->velocity_m, sizeof b->rim_impact[1]);
    std::memcpy(b->rim_impact[2], next->position_m, sizeof b->rim_impact[2]);
  }
  b->last_rim_time = at;
}

void RecordBoardContact(GAME_BALL* b, float dt) {
  const float at = b->flight_clock + dt;
  if (b->backboard_contacts++ == 0) b->first_backboard_time = at;
  b->last_backboard_time = at;
}

// The shot is over once it falls low, or once it moves away from the
// target point past the rim's reach, heading out sideways or back.
bool ShotIsOver(const GAME_BALL* b, const BALL_KINEMATIC_STATE* s) {
  const float* p = s->position;
  const float* v = s->velocity;
  if (p[1] < BALL_SHOT_OVER_HEIGHT && v[1] < 0.0f) return true;
  const float dir = static_cast<float>(Direction(b->basket_shooter));
  // The basket the shooter attacks, so the tests below hold for both ends of the court.
  const float tz = dir * 1274.445f;
  const float ox = p[0], oz = p[2] - tz;
  // The dot product of velocity and offset is positive only while the horizontal distance to the
  // basket grows.
  if (v[0] * ox + v[2] * oz <= 0.0f) return false;
  if (std::sqrt(ox * ox + oz * oz) < Ball_GetRadius() + kShotOverMargin) return false;
  // At x = 60 with v[0] = 200 the ball is leaving sideways. One at x = 0 heading straight for the
  // baseline is neither sideways nor back, so it stays a shot until the height test above ends it.
  const bool sideways = (p[0] > 0.0f && v[0] > 0.0f) || (p[0] < 0.0f && v[0] < 0.0f);
  const bool back = p[2] * dir < 1274.445f && v[2] * dir < 0.0f;
  return sideways || back;
}

// The dead-ball adapter's sub-step, read by the motion step it calls.
struct DEAD_STEP {
  BALL_KINEMATIC_STATE* next;
  float* dt;
};
// Set only while Ball_StepDeadBall runs. Null pointers make Ball_StepDeadMotion use its own state
// and time.
DEAD_STEP dead_step = {nullptr, nullptr};
}  // namespace ball_handlers_local

namespace BHL = ball_handlers_local;

void Ball_SetState(GAME_BALL* ball, int32_t state) {
  if (!ball) return;
  // The end is reported before the new state is written. State 9 is left out, so a ball going
  // through the hoop does not count as an ended shot here.
  if (ball->state == 3 && state != 3 && state != 9) BHL::EndShot(ball);
  ball->state = state;
  ball->state_time = GameTimer_GetRootSeconds();
}

BALL_STATE_HANDLER Ball_GetStateHandler(int32_t state) {
  // The index is the state number; 5 to 8 share free flight. Any other number gives null, which
  // the caller has to test.
  static const BALL_STATE_HANDLER kTable[10] = {Ball_StepAtRest,     Ball_StepHeld,       Ball_StepRolling,
                                                Ball_StepShot,       Ball_StepShotOver,   Ball_StepFreeFlight,
                                                Ball_StepFreeFlight, Ball_StepFreeFlight, Ball_StepFreeFlight,
                                                Ball_StepDeadBall};
  return state >= 0 && state < 10 ? kTable[state] : nullptr;
}

int32_t Ball_StepAtRest(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float*, int32_t) {
  return Ball_StepPlaced(ball, next);
}

// Writes only the position, in both units; orientation, velocity and momentum stay as they were in
// next. Each sampled pose is also cached on the ball, even when next is a scratch copy, and serves
// later calls that have no clip to sample.
void Ball_PlaceInHands(GAME_BALL* ball, BALL_KINEMATIC_STATE* next) {
  if (!ball || !next) return;
  const GAME_ACTOR* h = ball->holder;
  if (!h || !h->physics) return;
  const float* root = h->physics->position;
  const int32_t facing = h->physics->facing;
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(facing, &s, &c);
  KZVECTOR4 point{};
  const bool sampled = !(ball->flags & BALL_FLAG_NO_CHANNEL_POSE) && h->anim_player && h->anim_player->layer_a &&
                       h->anim_player->layer_a->clip && h->anim_state;
  // The clip's ball channel, or the hand its events name.
  if (sampled) Anim_PredictActorBallPoint(h, &point, GameTimer_GetRootSeconds());
  float at[3];
  if (sampled) {
    at[0] = point.x, at[1] = point.y, at[2] = point.z;
    // Kept relative to the root and facing (turned back by the facing).
    const float dx = at[0] - root[0], dz = at[2] - root[2];
    // The inverse of the turn in the cached branch below. With s = 1, c = 0 and an offset of dx =
    // 30, dz = 0 this stores (0, 30), and the other branch turns it back into x + 30, z + 0.
    ball->hand_pose_position[0] = dx * c - dz * s;
    ball->hand_pose_position[1] = at[1] - root[1];
    ball->hand_pose_position[2] = dx * s + dz * c;
    ball->hand_pose_position[3] = 1.0f;
    ball->hand_pose_valid = 1;
  } else if (ball->hand_pose_valid) {
    const float* r = ball->hand_pose_position;
    at[0] = root[0] + r[0] * c + r[2] * s;
    at[1] = root[1] + r[1];
    at[2] = root[2] - r[0] * s + r[2] * c;
  } else {
    return;  // nothing tells where the hands are: the ball stays
  }
  for (int32_t i = 0; i < 3; ++i) {
    next->position[i] = at[i];
    next->position_m[i] = at[i] * 0.01f;
  }
  next->position[3] = next->position_m[3] = 1.0f;
}

void Ball_RecordCatchPose(GAME_BALL* ball) {
  // A weight above zero means a pose is already recorded, and it is not overwritten.
  if (!ball || ball->state != 1 || !ball->holder || !ball->kinematic || ball->late_contact.weight > 0.0f) return;
  BALL_KINEMATIC_STATE scratch;
  // The whole state is copied first because placing the ball sets no orientation; the recorded one
  // is therefore the ball's present orientation.
  std::memcpy(&scratch, ball->kinematic, sizeof scratch);
  Ball_PlaceInHands(ball, &scratch);
  std::memcpy(ball->late_contact.position, scratch.position, sizeof scratch.position);
  std::memcpy(ball->late_contact.orientation, scratch.orientation, sizeof scratch.orientation);
  const float frame = Ball_GetFrameTime();
  const float t = ball->holder->anim_player && ball->holder->anim_player->layer_a
                      ? ball->holder->anim_player->layer_a->time
                      : 0.0f;
  // The weight is the clip time as a share of the frame: 0.004 s into a 0.016 s frame gives 0.25,
  // and a full frame or more gives 1. Without a clip layer the time is 0 and so is the weight, so
  // a later call may record again.
  const float w = frame > 0.0f ? t / frame : 1.0f;
  ball->late_contact.weight = w < 0.0f ? 0.0f : w > 1.0f ? 1.0f : w;
}

// Needs ball->kinematic to be set, as previous is read without a test. A what-if call leaves next
// and the time untouched.
int32_t Ball_StepHeld(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if) {
  if (!ball || !next || !dt || what_if) return 0;
  const BALL_KINEMATIC_STATE* previous = ball->kinematic;
  // Taken before the hands are placed, so the checks below are skipped for a catch that was
  // already pending.
  const int32_t pending_before = ball->catch_pending;
  Ball_PlaceInHands(ball, next);
  if (GameMode_IsLocalVariant2() && GameTimer_GetRootSeconds() > ball->take_time + *dt && !pending_before) {
    const float dx = next->position[0] - previous->position[0], dy = next->position[1] - previous->position[1],
                dz = next->position[2] - previous->position[2];
    if (ball->catch_pending) {
      // A drop of more than 91.44 cm or too long a horizontal move in one step tears the ball out
      // of the hands.
      if (-dy > 91.44f || dx * dx + dz * dz > BALL_TEAR_DISTANCE_SQ) {
        ball->catch_pending = 0;
        Ball_ReleaseFromHolder(ball, 7);
        // Throws the hand move away, so the flight starts where the ball was and not at the far
        // hand position.
        std::memcpy(next, previous, BALL_STEPPED_BYTES);
        Ball_StepFreeFlight(ball, next, dt, 0);
        return 0;
      }
    } else if (BHL::ContactAllowed(ball)) {
      // The test works on copies of the time and the state: only its yes or no is used, and
      // neither the step's time nor next is changed by it.
      float t = *dt;
      const COLLISION_SHAPE* shape = nullptr;
      BALL_KINEMATIC_STATE probe;
      std::memcpy(&probe, next, sizeof probe);
      if (Ball_TestPlayerContact(&t, &shape, &probe, previous)) {
        // In a step of 0.016 s the cap is 12.8 cm, so a hand move of 40 cm is cut to 12.8 cm along
        // the same line.
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz), cap = *dt * BHL::kTearSpeed;
        if (d > cap && d > 0.0f)
          for (int32_t i = 0; i < 3; ++i) next->position[i] = previous->position[i] + (next->position[i] - previous->position[i]) * cap / d;
        Ball_SyncPositionFromCentimetres(next);
        ball->catch_pending = 0;
        Ball_ReleaseFromHolder(ball, 7);
      }
    }
  }
  // A held ball's velocity comes from how far the hands moved it, which is why the position must
  // be final by now. With a zero step the old velocity stays.
  if (*dt > 0.0f)
    for (int32_t i = 0; i < 3; ++i) next->velocity[i] = (next->position[i] - previous->position[i]) / *dt;
  next->velocity[3] = 0.0f;
  Ball_SyncPositionFromCentimetres(next);
  for (int32_t i = 0; i < 4; ++i) {
    next->velocity_m[i] = next->velocity[i] * 0.01f;
    next->momentum[i] = next->mass * next->velocity_m[i];
  }
  // The returned time replaces the step's, so an accepted offer can end the step early.
  if (!ball->contact_test_done) *dt = TeamAI_OfferBallToPlayers(ball, next, *dt, previous);
  return 0;
}

int32_t Ball_StepRolling(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if) {
  if (!ball || !next || !dt) return 0;
  ball->catch_pending = 0;
  // A nonzero result means the roll is over, and the ball goes to rest.
  if (Ball_RollOnFloor(next, ball->kinematic, dt)) BHL::SetState(ball, 0, what_if);
  return 0;
}

int32_t Ball_StepShot(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if) {
  if (!ball || !next || !dt) return 0;
  ball->catch_pending = 0;
  const int32_t contact = Ball_StepFreeFlight(ball, next, dt, what_if);
  // Caught during the flight: the holder's handler takes over, and no contact is returned.
  if (ball->state == 1) return 0;
  if (!ball->basket_shooter || ball->state == 9) return contact;
  if (ball->state == 3 && BHL::ShotIsOver(ball, next)) {
    // The end is reported here and the state written directly; Ball_SetState would report it a
    // second time.
    if (!what_if) BHL::EndShot(ball);
    ball->state = 4;
  }
  return contact;
}

int32_t Ball_StepShotOver(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if) {
  if (!ball || !next || !dt) return 0;
  ball->catch_pending = 0;
  const int32_t contact = Ball_StepFreeFlight(ball, next, dt, what_if);
  if (ball->state == 1) return 0;
  // State 9 is kept, since a ball that has just gone through the hoop belongs to the dead-ball
  // step.
  if (next->position[1] < BALL_LOOSE_HEIGHT && ball->state != 9) {
    if (ball->state == 3 && !what_if) BHL::EndShot(ball);
    ball->state = 7;
  }
  return contact;
}

int32_t Ball_StepFreeFlight(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if) {
  if (!ball || !next || !dt || !ball->kinematic) return 0;
  const BALL_FRAME_SEAMS& sv = BHL::Seams();
  const BALL_KINEMATIC_STATE* previous = ball->kinematic;
  const float r = Ball_GetRadius();
  // While this holds, neither the board nor the rim is tested and the ball passes through both.
  const bool skip_hoop =
      (GameType_GetCurrentStateId() == 8 && ball->state == 5) || ball->rim_pass_timer > 0.0f;
  ball->catch_pending = 0;
  Ball_Integrate(next, previous, *dt, 0, 1);
  // The vertical speed changed sign within this sub-step, so the ball is at its highest point.
  if (previous->velocity_m[1] >= 0.0f && next->velocity_m[1] <= 0.0f) ball->flags &= ~BALL_FLAG_RISING;
  int32_t contact = 0;
  uint32_t board = 0;
  int32_t rim = 0;
  // A sub-step that ends in the floor while falling skips the catch offer and the hoop tests
  // below, but not the player contact test.
  if (next->position[1] < r && next->velocity[1] < 0.0f) {
    if (Ball_TestFloorContact(dt, next, previous, 0)) {
      contact = 1;
      if (!what_if && sv.CourtEval_OnBallBounce) sv.CourtEval_OnBallBounce(ball);
      if (ball->state == 5 && (ball->flags & BALL_FLAG_LOOSE_ON_BOUNCE)) ball->state = 7;
      // The rebound is too weak to leave the floor again. The ball is set exactly on it, and
      // vertical speed and momentum are cleared in all their copies so that the units agree.
      if (next->velocity[1] < BALL_ROLL_SPEED) {
        next->position[1] = r;
        next->position_m[1] = r * 0.01f;
        next->velocity[1] = next->velocity_m[1] = next->momentum[1] = 0.0f;
        // Must come before the state is overwritten, since the test needs the old state 3.
        if (ball->state == 3 && !what_if && GameType_GetCurrentStateId() == GAME_STATE_LIVE) BHL::EndShot(ball);
        ball->state = 2;
        ball->state_time = GameTimer_GetRootSeconds();
        if (BHL::IsPlayer(ball->shooter)) {
          ball->last_toucher = ball->shooter;
          if (!what_if && sv.CourtEval_ClearShooterTallies) sv.CourtEval_ClearShooterTallies(ball->shooter);
        }
      } else {
        // Only bounces that leave the ball in the air are counted.
        ++ball->floor_bounces;
      }
    }
  } else {
    if (!what_if && !ball->contact_test_done) {
      const float offered = *dt;
      // previous points at the ball's own kinematic state, which a touch can rewrite during the
      // offer. The copy is what makes such a change visible.
      float before[3];
      for (int32_t i = 0; i < 3; ++i) before[i] = previous->velocity[i];
      *dt = TeamAI_OfferBallToPlayers(ball, next, *dt, previous);
      if (ball->state == 1) return 0;
      if (*dt < offered) contact = 1;
      // A touch that changed the ball's motion: the sub-step goes on from
      // the touch with the new motion.
      if (before[0] != previous->velocity[0] || before[1] != previous->velocity[1] ||
          before[2] != previous->velocity[2]) {
        // next still holds the end of the old path, so it is rebuilt from the changed state over
        // the time now in *dt.
        std::memcpy(next, previous, sizeof *next);
        Ball_Integrate(next, previous, *dt, 0, 1);
        contact = 1;
      }
    }
    // Mirrors z so that one set of tests serves both baskets: a move from -1240 to -1260 becomes
    // 1240 to 1260 with side -1.
    const float side = next->position[2] < 0.0f ? -1.0f : 1.0f;
    const float pz = previous->position[2] * side, nz = next->position[2] * side;
    const float px = previous->position[0];
    // Over the top of the board: out of bounds without touching it.
    if (std::fabs(px) < BHL::kBoardHalfWidth && previous->position[1] > BHL::kBoardTop) {
      // Both tests look for the crossing of a plane, so one passage is reported in a single
      // sub-step. With r = 12 the plane from the court side is at 1327.47: 1325 to 1329 counts,
      // the next step from 1329 does not.
      const bool from_court = pz < BHL::kBoardBack + r && nz >= BHL::kBoardBack + r;
      const bool from_behind = pz > BHL::kBoardBack && nz <= BHL::kBoardBack && std::fabs(px) < 43.434f;
      if (from_court || from_behind) {
        if (!what_if && sv.Rules_OnBallOutOfBounds) sv.Rules_OnBallOutOfBounds(ball, 1, static_cast<int32_t>(side));
        ball->flags |= BALL_FLAG_OUT_OF_BOUNDS;
      }
    }
    // Either end of the sub-step within reach is enough. With r = 12 that means z beyond about
    // 1239.5 and x within about 98.9.
    const float near_z = BHL::kNearBasketZ - r, near_x = r + BHL::kBoardHalfWidth;
    if ((pz > near_z || nz > near_z) && (std::fabs(px) < near_x || std::fabs(next->position[0]) < near_x) &&
        !skip_hoop) {
      board = Ball_TestBackboardContact(dt, next, previous, side);
      if (board) {
        ball->flags |= BALL_FLAG_BOARD;
        if (board & BHL::kBoardEdges) ball->flags |= BALL_FLAG_BOARD_EDGE;
        contact = 1;
        if (!what_if && sv.CourtEval_OnBallHitBackboard)
          sv.CourtEval_OnBallHitBackboard(ball, previous, BHL::Length3(previous->velocity_m));
        // The product is positive when the ball moves away from midcourt, so this is a hit on the
        // back of the board that sends it on toward the baseline.
        if (next->velocity[2] * next->position[2] > 0.0f && (board & BHL::kBoardBehind)) {
          if (!what_if && sv.Rules_OnBallOutOfBounds) sv.Rules_OnBallOutOfBounds(ball, 1, static_cast<int32_t>(side));
          ball->flags |= BALL_FLAG_OUT_OF_BOUNDS;
        }
        // Outside live play the direct write is used, so the rules hear of no ended shot.
        if ((board & BHL::kBoardSide) && ball->state == 3) BHL::SetState(ball, 4, what_if || GameType_GetCurrentStateId() != GAME_STATE_LIVE);
        if (ball->state == 5) ball->state = 7;
      }
      // Runs on the state and time the board test left, so one sub-step can touch both.
      rim = Ball_TestRimContact(dt, next, previous, side);
      // Needed before the centimetre velocity goes to the arena and the centimetre position is
      // used below.
      BHL::RebuildCentimetres(next);
      if (rim & BALL_RIM_CONTACT) {
        ball->flags = (ball->flags & ~BALL_FLAG_RIM_CLEARED) | BALL_FLAG_RIM | BALL_FLAG_RIM_THIS_STEP;
        contact = 1;
        if (!what_if) {
          if (sv.Arena_OnRimHit) sv.Arena_OnRimHit(3, side < 0.0f ? -1 : 1, next->velocity);
          CourtEval_OnRimHit(ball, BHL::Length3(previous->velocity_m), BHL::Length3(previous->velocity_m));
        }
        if (ball->state == 5) ball->state = 4;
      }
      if ((rim & BALL_RIM_UP_THROUGH) && !what_if && sv.Rules_OnBallUpThroughHoop)
        sv.Rules_OnBallUpThroughHoop(ball->basket_shooter, ball);
      if (rim & BALL_RIM_DOWN_THROUGH) {
        if (!what_if && sv.Rules_OnBallThroughHoop) sv.Rules_OnBallThroughHoop(ball, static_cast<int32_t>(side));
        // Also written in what-if mode, so that a stepped copy carries on as a dead ball.
        ball->state = 9;
        ball->state_time = GameTimer_GetRootSeconds();
      }
    }
  }
  // When rim and board are both touched, only the rim contact is recorded. A rim touch in the same
  // sub-step as the pass down through the hoop is not counted as one.
  if ((rim & BALL_RIM_CONTACT) && !(rim & BALL_RIM_DOWN_THROUGH)) {
    BHL::RecordRimContact(ball, previous, next, *dt);
  } else if (board) {
    BHL::RecordBoardContact(ball, *dt);
  }
  // Players, while neither the board nor the rim was touched.
  if (!board && !rim && ball->state != 5 && ball->state != 6 && BHL::ContactAllowed(ball)) {
    const COLLISION_SHAPE* shape = nullptr;
    if (Ball_TestPlayerContact(dt, &shape, next, previous)) {
      ++ball->player_contacts;
      ball->last_contact_shape = shape;
      contact = 1;
      // A shot that touches a player becomes a finished shot; any other ball becomes loose.
      const int32_t state = ball->state == 3 ? 4 : 7;
      if (what_if) {
        ball->state = state;
      } else {
        const float* p = next->position;
        const float nz2 = std::fabs(p[2]);
        const bool toward_baseline = next->velocity[2] * p[2] > 0.0f;
        // Uses the end of the sub-step that lies deeper toward the baseline, with the same reach
        // around the board as the hoop tests.
        const bool in_window =
            std::fabs(std::fabs(previous->position[2]) > nz2 ? std::fabs(previous->position[2]) : nz2) >
                BHL::kNearBasketZ - r &&
            (std::fabs(previous->position[0]) < r + BHL::kBoardHalfWidth ||
             std::fabs(p[0]) < r + BHL::kBoardHalfWidth);
        const bool kind1 = shape && (shape->kind_word & 0x1Fu) == 1;
        // 0 only for a shape of kind 1 near the board with the ball not heading for the baseline;
        // every other contact passes 1.
        const int32_t deflection = kind1 && !toward_baseline && in_window ? 0 : 1;
        // Going through Ball_SetState reports the shot's end before the out-of-bounds check runs.
        Ball_SetState(ball, state);
        if (sv.TeamAI_CheckTouchedBallOutOfBounds) sv.TeamAI_CheckTouchedBallOutOfBounds(ball, deflection);
      }
    }
  }
  // The shot correction still to apply.
  if (!ball->shot_correction_off && ball->state == 3 && ball->shot_correction_time > 0.0f) {
    // With 0.01 s left and a step of 0.0078125 s, the first step applies that much of the rate and
    // leaves 0.0021875 s for the next. A contact that ended state 3 above stops the correction.
    const float m = std::fmin(ball->shot_correction_time, *dt);
    ball->shot_correction_time -= m;
    for (int32_t i = 0; i < 3; ++i) {
      const float step = m * ball->shot_correction_rate[i];
      next->position_m[i] += step;
      ball->shot_correction_pending[i] -= step;
    }
    // Adds what rounding left over, so the steps sum to the whole correction.
    if (ball->shot_correction_time <= 0.0f) {
      for (int32_t i = 0; i < 3; ++i) {
        next->position_m[i] += ball->shot_correction_pending[i];
        ball->shot_correction_pending[i] = 0.0f;
      }
    }
    // Only the metre position was moved; velocity and momentum take no part in the correction.
    for (int32_t i = 0; i < 3; ++i) next->position[i] = next->position_m[i] * 100.0f;
    next->position[3] = 1.0f;
  }
  return contact;
}

int32_t Ball_StepDeadMotion(GAME_BALL* ball, float position[4]) {
  if (!ball || !ball->kinematic) return 0;
  BALL_KINEMATIC_STATE local;
  float local_dt = BALL_SUB_STEP;
  // Under Ball_StepDeadBall the result goes into the caller's next and *dt. Called on its own, it
  // takes one fixed sub-step in a local state.
  BALL_KINEMATIC_STATE* next = BHL::dead_step.next ? BHL::dead_step.next : &local;
  float* dt = BHL::dead_step.dt ? BHL::dead_step.dt : &local_dt;
  const int32_t bits = Ball_StepInNet(next, ball->kinematic, dt);
  // Only a step made on its own is written back into the ball here; otherwise that is left to the
  // caller of the handler.
  if (next == &local) std::memcpy(ball->kinematic, &local, BALL_STEPPED_BYTES);
  if (position)
    for (int32_t i = 0; i < 4; ++i) position[i] = next->position[i];
  return bits & BALL_RIM_CONTACT;
}

int32_t Ball_StepDeadBall(GAME_BALL* ball, BALL_KINEMATIC_STATE* next, float* dt, int32_t what_if) {
  if (!ball || !next || !dt) return 0;
  // Must be set before Ball_StepDead and cleared after it: pointers left behind would send a later
  // separate call into a state that may no longer exist.
  BHL::dead_step = {next, dt};
  const int32_t bounced = Ball_StepDead(ball, what_if, ball->position);
  BHL::dead_step = {nullptr, nullptr};
  return bounced;
}
