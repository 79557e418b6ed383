#include "gameplay/behavior/offence/holder_decision_rows.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/decisions/attack_options.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/clock_decisions.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/launchers/scene_launchers.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/offence/post_rows.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/rules/history/move_choice.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"

namespace holder_decision_rows_local {
constexpr int32_t kFreePlayKind = 6;  // the side's play state after a play

constexpr int32_t kShotBlock = 8;          // SpotThenMove54's shot-choice block
constexpr int32_t kNotBefore = 4;          // within a shot-choice block
// A holder's shot request (the rows' "move 54") is the jump-shot move: it enters
// the shot state, where the close-range decider and the general choice pick
// the shot. Off-ball cuts keep 54.
constexpr int32_t kShotMove = 19;
constexpr int32_t kPassMove = 122;
constexpr int32_t kPassInFlight = 5;
constexpr int32_t kPassCategory = 0x1f;
constexpr int32_t kPostCategory = 0x24;
// A shooting spot off the ball keeps out of the lane (half width 243.84).
constexpr float kLaneSpotMargin = 30.48f;
constexpr float kBesideLaneX = 243.84f + 60.96f;
// Set while a player without the ball comes up from the backcourt.
constexpr int32_t kComingUpWord = 7;
constexpr int32_t kFacingTolerance = 0x1555;
constexpr uint32_t kTurnButton = 0x20u;
// A holder whose way lies more than this off his facing turns on his spot.
constexpr int32_t kTurnBackGap = 0x4000;
constexpr float kMinShotDistance = 167.64f;
// A spot is aimed this far inside the rated range, so that arriving leaves
// the shooter in range: the steering stops up to its tolerance plus a
// planted walker's slack (about 99 cm) short of the spot.
constexpr float kRangeMargin = 121.92f;
constexpr float kLaneMargin = 0.0f;
// A shooting spot keeps this far inside the lines.
constexpr float kLineMargin = 91.44f;
// Closer to a line than this a player's feet may be on it.
constexpr float kOnTheLine = 30.48f;
// The holder's shot range, drawn once each time he gets the ball: the row's
// words 5 (the distance) and 6 (set once drawn).
constexpr int32_t kRangeWord = 5;
constexpr int32_t kRangeDrawnWord = 6;
// Set (w26) while the holder stands behind the basket line, since w25; he
// is given this long to come out in front before he may shoot from there.
constexpr int32_t kBehindWord = 26;
constexpr int32_t kBehindSinceWord = 25;
constexpr float kBehindWait = 1.5f;
// Set (w28) while a three-point holder stands inside the arc past his close
// range, since w27; he is given this long to walk out beyond it (a corner
// by the end line or a defender in his way held him inside for good).
constexpr int32_t kInsideWord = 28;
constexpr int32_t kInsideSinceWord = 27;
constexpr float kWalkOutWait = 2.0f;
// Set (w31) while a live holder's dribble is used (animation flag bit 6),
// since w30: no shot is allowed him and he cannot move with the ball, so
// held like that this long he passes out.
constexpr int32_t kDeadDribbleWord = 31;
constexpr int32_t kDeadDribbleSinceWord = 30;
constexpr uint32_t kDribbleUsed = 0x40u;
constexpr float kDeadDribbleWait = 1.0f;
// The distance of each shot kind's range: where its rating (31, 32, 33)
// stands on the shot rating curve.
constexpr float kShotKindDistance[4] = {0.0f, 365.76f, 579.12f, 762.0f};

float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
bool Usable(const GAME_ACTOR* a) { return a && a->physics && a->controller; }
void Stand(GAME_ACTOR* a) { a->controller->stick_magnitude = 0.0f; }
int32_t W(const void* p, int32_t w) { return Behavior_GetWord(p, w); }
float F(const void* p, int32_t w) { return Behavior_GetWordFloat(p, w); }
void SetW(void* p, int32_t w, int32_t v) { Behavior_SetWord(p, w, v); }
void SetF(void* p, int32_t w, float v) { Behavior_SetWordFloat(p, w, v); }

// A computer holder who has held the ball for kSizeUp, whose animation is
// free and whose nearest defender stands within kMovePressure between him
// and the basket in the front court makes a move from his team's
// tendencies, then not again for kMoveChoiceGap (the time in word 29):
// before his dribble his own code's move or, at even chance, his rating
// class's; while he dribbles his class's; once his dribble has ended the
// third table's.
constexpr int32_t kMoveChoiceWord = 29;
// After a read's pass request he reads again only kReadGap later (the time
// in word 32): a pass that does not start (its move refused where he
// stands) leaves him to walk and shoot meanwhile, not to ask it for good.
constexpr int32_t kReadWord = 32;
constexpr float kReadGap = 1.0f;
constexpr float kMovePressure = 182.88f;
constexpr float kMoveChoiceGap = 3.0f;
constexpr float kSizeUp = 1.5f;
bool ChooseMove(GAME_ACTOR* actor, void* params, float now) {
  if (!Behavior_IsComputerControlled(actor) || now < F(params, kMoveChoiceWord) || !actor->team || !actor->team->opponent)
    return false;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->holder != actor || now - ball->state_time < kSizeUp) return false;
  if (actor->anim_state && (actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK)) return false;
  const float* p = actor->physics->position;
  if (p[2] * static_cast<float>(Behavior_GetTeamDirection(actor)) <= 0.0f) return false;
  const GAME_ACTOR* d = Player_FindNearestOnTeam(actor->team->opponent, nullptr, p);
  if (!d || !d->physics) return false;
  const float dx = d->physics->position[0] - p[0], dz = d->physics->position[2] - p[2];
  if (dx * dx + dz * dz > kMovePressure * kMovePressure) return false;
  float basket[4];
  Behavior_GetOwnBasket(actor, basket);
  if ((basket[0] - p[0]) * dx + (basket[2] - p[2]) * dz <= 0.0f) return false;  // he is not in the way
  SetF(params, kMoveChoiceWord, now + kMoveChoiceGap);
  const bool busy = actor->anim_state && (actor->anim_state->flag_word1 & ANIM_BUSY_BITS);
  int32_t special = 0;
  if (!busy && Util_RandomChance(0.5f) && Rules_ChoosePlayerMove(actor)) return true;
  if (Rules_ChooseRatedPlay(actor, &special)) return true;
  return Rules_ChoosePlayerMove2(0, actor) != 0;
}

// Seconds a condition has held, its start latched in a flag word and a time
// word; 0 while it does not hold.
float HeldFor(void* p, int32_t flag, int32_t since, bool holds, float now) {
  if (!holds) {
    SetW(p, flag, 0);
    return 0.0f;
  }
  if (!W(p, flag)) {
    SetW(p, flag, 1);
    SetF(p, since, now);
  }
  return now - F(p, since);
}

// The entry whose block is params: its level (its index, so popping to it
// removes it and everything above); -1 when it is not on the stack.
int32_t LevelOf(const GAME_ACTOR* a, const void* params) {
  const BEHAVIOR_STACK* s = a->behavior_stack;
  if (!s) return -1;
  for (int32_t i = 0; i < s->count; ++i)
    if (s->entries[i].params == params) return i;
  return -1;
}

// Past the basket's line toward the end line he attacks: no shot comes
// from there.
bool BehindBasket(const GAME_ACTOR* a) {
  float basket[4];
  Behavior_GetOwnBasket(a, basket);
  return (Pos(a)[2] - basket[2]) * static_cast<float>(Behavior_GetTeamDirection(a)) > 0.0f;
}

float BasketDistance(const GAME_ACTOR* a) {
  float basket[4];
  Behavior_GetOwnBasket(a, basket);
  const float dx = Pos(a)[0] - basket[0], dz = Pos(a)[2] - basket[2];
  return std::sqrt(dx * dx + dz * dz);
}

// The holder's shot range: the distance of the shot kind he rolls (his
// close, long or three-point range by ratings 31-33), never beyond his
// rated range.
float ShotRange(GAME_ACTOR* a, void* params) {
  if (!W(params, kRangeDrawnWord)) {
    const int32_t kind = Behavior_RollShotKind(a, 0);
    float range = kShotKindDistance[kind >= 1 && kind <= 3 ? kind : 1];
    if (range > Behavior_GetRatedRange(a)) range = Behavior_GetRatedRange(a);
    SetF(params, kRangeWord, range);
    SetW(params, kRangeDrawnWord, 1);
  }
  return F(params, kRangeWord);
}

// The drawn range of the three-point kind (the rated range is never drawn:
// it only bounds the draw).
bool IsThreeRange(float range) { return range >= kShotKindDistance[3]; }

// A three-point holder inside the arc, past his close range: he walks out
// beyond it before he shoots (a rolled three shot from where he stood came
// as the long two, the game's poorest shot, and most rolled threes did).
bool ThreeHolderInside(const GAME_ACTOR* a) {
  return BasketDistance(a) > kShotKindDistance[1] && !Rules_IsActorBeyondArc(a);
}

// Within the holder's shot range. A three-point range also takes him beyond
// the arc up to the steering's shortfall past the range: a catch out there
// is shot where it is, not walked in to the range first.
bool WithinShotRange(const GAME_ACTOR* a, float range, bool three) {
  const float d = BasketDistance(a);
  if (d <= range) return true;
  return three && d <= range + kRangeMargin && Rules_IsActorBeyondArc(a);
}

// A point he may shoot from (a play's spot): within his shot range and, for
// a three-point holder past his close range, beyond the arc (inside it he
// would walk out first).
bool IsShootingPoint(const GAME_ACTOR* a, const float point[4], float range, bool three) {
  float basket[4];
  Behavior_GetOwnBasket(a, basket);
  const float dx = point[0] - basket[0], dz = point[2] - basket[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  const bool beyond = Rules_IsPointBeyondArc(point, 0.0f) != 0;
  if (three && d > kShotKindDistance[1] && !beyond) return false;
  return d <= range || (three && d <= range + kRangeMargin && beyond);
}

// A shooting spot: the actor's own place when it lies within his shot range
// of the basket he attacks, else the point on the line to that basket just
// inside the range or just outside the closest shot distance. A three-point
// range aims at the range itself, beyond the arc everywhere in front of the
// basket: the steering stops short of it within the shortfall the shot test
// allows; from inside the arc past his close range he aims that shortfall
// past the range, so that he stops beyond the arc. A holder behind the
// basket line takes the line's mirror in front of it, within range or not, and the spot stays inside the court: the line
// through him from the basket runs over the end line, and walking to it was
// a player out of bounds.
void ShootingSpot(const GAME_ACTOR* a, float range, bool three, float out[4]) {
  float basket[4];
  Behavior_GetOwnBasket(a, basket);
  const float dir = static_cast<float>(Behavior_GetTeamDirection(a));
  const float dx = Pos(a)[0] - basket[0];
  float dz = Pos(a)[2] - basket[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  float want = d;
  if (d > range) want = three ? range : range - kRangeMargin;
  else if (three && ThreeHolderInside(a)) want = range + kRangeMargin;
  else if (d < kMinShotDistance) want = kMinShotDistance + kRangeMargin;
  out[0] = Pos(a)[0], out[1] = 0.0f, out[2] = Pos(a)[2], out[3] = 1.0f;
  // Behind the basket line no shot comes even within range: he stood there
  // for good.
  const bool behind = dz * dir > 0.0f;
  if (want == d && !behind) return;
  if (behind) dz = -dz;
  if (d > 0.0f) {
    out[0] = basket[0] + dx / d * want;
    out[2] = basket[2] + dz / d * want;
  } else {
    out[2] = basket[2] - dir * want;
  }
  // Just behind the line the mirror lies next to him: the spot keeps clear
  // in front of it, where he may shoot, farther than the steering's
  // arrival (its tolerance and a planted walker's slack).
  if (behind && (out[2] - basket[2]) * dir > -kRangeMargin) out[2] = basket[2] - dir * kRangeMargin;
  out[0] = std::clamp(out[0], -(RULES_COURT_HALF_WIDTH - kLineMargin), RULES_COURT_HALF_WIDTH - kLineMargin);
  out[2] = std::clamp(out[2], -(RULES_COURT_HALF_LENGTH - kLineMargin), RULES_COURT_HALF_LENGTH - kLineMargin);
}

int32_t Gap(int32_t a, int32_t b) {
  return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a - b))));
}

// Runs one attack option: 0 pushes the turn off the basket (which runs on
// top until it ends), 1..4 request their move; 5 (the actor core's other
// action) has no move here and ends the chain (0).
int32_t RunAttackOption(GAME_ACTOR* a, int32_t option) {
  if (option == 0) return Behavior_PushTurnOffBasketAngle(a);
  const int32_t move = Behavior_GetAttackOptionMove(option);
  if (!move) return 0;
  Behavior_WriteRequestedMove(a->controller, move);
  return 1;
}

// After a steer: one whose way lies more than a quarter turn off his
// facing turns where he stands (a runner goes his facing's way while he
// turns, over a line when one is near); a turn once begun goes on until he
// faces within the pass turn's gap.
void TurnBack(GAME_ACTOR* a, int32_t was_turning) {
  // Only live play has lines to run over; a restart's walks keep theirs.
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  ACTOR_CONTROLLER* c = a->controller;
  const int32_t gap = was_turning ? kFacingTolerance : kTurnBackGap;
  if (c->stick_magnitude > 0.0f && Gap(c->stick_angle, a->physics->facing) > gap) {
    c->stick_magnitude = 1.0f;
    c->buttons |= kTurnButton;
  }
}

// In a throw-in the set-up's receiver, while his thrower-in holds the ball,
// turns on his spot toward it.
void FaceThrowIn(GAME_ACTOR* a) {
  const GAME_ACTOR* thrower = Rules_GetState()->inbounder;
  const GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  if (GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL || Actor_GetInboundSetup()->receiver != a ||
      !thrower || thrower == a || thrower->team != a->team || holder != thrower || !thrower->physics)
    return;
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(Pos(thrower)[0] - Pos(a)[0], Pos(thrower)[2] - Pos(a)[2])) & 0xFFFF;
  ACTOR_CONTROLLER* c = a->controller;
  if (Gap(toward, a->physics->facing) <= kFacingTolerance) {
    c->buttons &= ~kTurnButton;
    return;
  }
  c->stick_angle = toward;
  c->stick_magnitude = 1.0f;
  c->buttons |= kTurnButton;
}

}  // namespace holder_decision_rows_local

namespace HDR = holder_decision_rows_local;

int32_t Behavior_GetAttackOptionMove(int32_t option) {
  switch (option) {
    case 1: return 19;
    case 2: {
      // 86 with a third, else 87 or 89 alike.
      const int32_t r = Util_RandomIntInRange(0, 5);
      return r < 2 ? 86 : (r < 4 ? 87 : 89);
    }
    case 3: return Util_RandomIntInRange(82, 84);
    case 4: return 81;
    default: return 0;
  }
}

void Behavior_TurnHolderBack(GAME_ACTOR* actor, int32_t was_turning) {
  if (!HDR::Usable(actor) || !Actor_IsHoldingBall(actor)) return;
  HDR::TurnBack(actor, was_turning);
}

int32_t Behavior_SteerHolderTo(GAME_ACTOR* actor, const float point[4], float speed, float tolerance) {
  const int32_t turning = HDR::Usable(actor) && (actor->controller->buttons & HDR::kTurnButton) ? 1 : 0;
  const int32_t r = Rules_SteerActorTo(actor, point, speed, tolerance);
  if (r != RULES_STEER_ARRIVED) Behavior_TurnHolderBack(actor, turning);
  return r;
}

int32_t Behavior_IsOpenOnTheCatch(const GAME_ACTOR* actor) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!actor || !actor->physics || !ball || ball->holder != actor) return 0;
  if (HDR::Now() - ball->state_time > BEHAVIOR_CATCH_SHOT_WINDOW) return 0;
  // Backing his man down in the post he is past his catch.
  if (Anim_GetStateCategory(actor) == HDR::kPostCategory) return 0;
  if (HDR::BasketDistance(actor) > Behavior_GetRatedRange(actor)) return 0;
  BEHAVIOR_SHOT_CONTEXT context{};
  Behavior_InitShotContext(&context, actor);
  return Behavior_ScoreShotOpenness(actor, actor, &context) > 0.0f ? 1 : 0;
}

int32_t Behavior_UpdateSpotThenMove54(GAME_ACTOR* actor, void* params) {
  if (!HDR::Usable(actor) || !params) return BEHAVIOR_STAY;
  const float now = HDR::Now();
  float spot[4];
  const bool play_spot = Behavior_GetPlaySpot(spot, actor) != 0;
  if (!Actor_IsHoldingBall(actor)) {
    HDR::SetW(params, HDR::kRangeDrawnWord, 0);
    HDR::SetW(params, HDR::kBehindWord, 0);
    HDR::SetW(params, HDR::kInsideWord, 0);
    if (!play_spot) {
      // A restart places its players itself: outside live play he stands.
      // The throw-in's receiver turns where he stands to face the ball in
      // the thrower-in's hands: the throw-in is passed to him only once he
      // faces it.
      if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) {
        HDR::Stand(actor);
        HDR::FaceThrowIn(actor);
        return BEHAVIOR_STAY;
      }
      // On or over a line (pushed or carried there) he steps back in: a
      // pass caught there is a player out of bounds.
      if (!Rules_IsPointInBounds(HDR::Pos(actor), -HDR::kOnTheLine)) {
        float in[4] = {HDR::Pos(actor)[0], 0.0f, HDR::Pos(actor)[2], 1.0f};
        Rules_KeepInsideCourt(in, HDR::kLineMargin);
        const int32_t turning = (actor->controller->buttons & HDR::kTurnButton) ? 1 : 0;
        if (Rules_SteerActorTo(actor, in, 1.0f, RULES_STEER_DEFAULT_TOLERANCE) != RULES_STEER_ARRIVED)
          HDR::TurnBack(actor, turning);
        HDR::SetF(params, 1, now);
        return BEHAVIOR_STAY;
      }
      // A wait in the lane would draw the three-second call: he leaves it
      // first.
      if (Rules_IsPointInLane(HDR::Pos(actor), HDR::kLaneMargin) && Behavior_PushLeaveLane(actor))
        return BEHAVIOR_RUN_AGAIN;
      // Left in the backcourt while his side attacks (a thrower-in, a
      // passer whose break row ended), he comes up the floor to a shooting
      // spot within his rated range; in the front court he holds his place.
      const float dir = static_cast<float>(Behavior_GetTeamDirection(actor));
      if (HDR::Pos(actor)[2] * dir < 0.0f) HDR::SetW(params, HDR::kComingUpWord, 1);
      // A pass is aimed where its receiver stood when it was planned: while
      // a team-mate passes, and while a pass flies to him, he holds still.
      const GAME_BALL* ball = Ball_GetCurrentBall();
      const GAME_ACTOR* holder = ball->holder;
      const bool passing = (holder && holder != actor && holder->team == actor->team &&
                            Anim_GetStateCategory(holder) == HDR::kPassCategory) ||
                           (ball->state == HDR::kPassInFlight && ball->receiver == actor);
      if (!HDR::W(params, HDR::kComingUpWord) || passing) {
        HDR::Stand(actor);
        return BEHAVIOR_STAY;
      }
      HDR::ShootingSpot(actor, Behavior_GetRatedRange(actor), false, spot);
      // Not in the lane, where he would only be sent out again: beside it.
      if (Rules_IsPointInLane(spot, HDR::kLaneSpotMargin))
        spot[0] = (HDR::Pos(actor)[0] < 0.0f ? -1.0f : 1.0f) * HDR::kBesideLaneX;
      if (Rules_SteerActorTo(actor, spot, 1.0f, RULES_STEER_DEFAULT_TOLERANCE) == RULES_STEER_ARRIVED)
        HDR::SetW(params, HDR::kComingUpWord, 0);
      HDR::SetF(params, 1, now);
      return BEHAVIOR_STAY;
    }
    Rules_SteerActorTo(actor, spot, 1.0f, RULES_STEER_DEFAULT_TOLERANCE);
    HDR::SetF(params, 1, now);
    return BEHAVIOR_STAY;
  }
  // He shoots once inside his own shot range, or at once where he caught
  // the ball open within his rated range; the rated range only bounds
  // where a shot may be taken at all. Outside live play no shot comes and
  // he rolls none: a thrower-in keeps his place within his rated range.
  // Behind the basket line he shoots from nowhere (the attempt left him
  // standing there with the ball, or its clip carried him over the end
  // line): he comes out in front of it first. Held there longer (a
  // defender in his way) he shoots as he may.
  const bool live = GameType_GetCurrentStateId() == GAME_STATE_LIVE;
  const float range = live ? HDR::ShotRange(actor, params) : Behavior_GetRatedRange(actor);
  const bool three = live && HDR::IsThreeRange(range);
  const bool behind = HDR::BehindBasket(actor);
  const float behind_for = HDR::HeldFor(params, HDR::kBehindWord, HDR::kBehindSinceWord, behind, now);
  const bool walking_out = behind && behind_for < HDR::kBehindWait;
  // A three-point holder inside the arc past his close range walks out
  // beyond it first; held inside longer he shoots as he may.
  const bool inside = three && HDR::ThreeHolderInside(actor);
  const float inside_for = HDR::HeldFor(params, HDR::kInsideWord, HDR::kInsideSinceWord, inside, now);
  const bool catch_shot = live && !behind && Behavior_IsOpenOnTheCatch(actor);
  const bool walking_to_arc = inside && inside_for < HDR::kWalkOutWait && !catch_shot;
  if (!walking_out && !walking_to_arc && (catch_shot || HDR::WithinShotRange(actor, range, three)) &&
      Behavior_MayTakeShot(actor, nullptr) && now >= HDR::F(params, HDR::kShotBlock + HDR::kNotBefore)) {
    HDR::Stand(actor);
    actor->controller->buttons &= ~HDR::kTurnButton;
    return Behavior_PushShotAttempt(actor) ? BEHAVIOR_RUN_AGAIN : BEHAVIOR_STAY;
  }
  // Backed down under the rim in the post (nearer than any shot may come
  // from) he is as stuck as with a used dribble: he passes out too.
  const bool under_rim = Anim_GetStateCategory(actor) == HDR::kPostCategory &&
                         HDR::BasketDistance(actor) < HDR::kMinShotDistance;
  const bool dead = live && actor->anim_state && ((actor->anim_state->flag_word1 & HDR::kDribbleUsed) || under_rim);
  if (HDR::HeldFor(params, HDR::kDeadDribbleWord, HDR::kDeadDribbleSinceWord, dead, now) >= HDR::kDeadDribbleWait &&
      Behavior_TryPassOut(actor, -std::numeric_limits<float>::infinity(), 0.0f, 0.0f))
    return BEHAVIOR_STAY;
  // Short of his shot he reads the floor: a team-mate with the better shot
  // gets the ball.
  if (live && now >= HDR::F(params, HDR::kReadWord) && Behavior_DecideHalfCourt(actor)) {
    HDR::SetF(params, HDR::kReadWord, now + HDR::kReadGap);
    return BEHAVIOR_STAY;
  }
  if (live && HDR::ChooseMove(actor, params, now)) return BEHAVIOR_RUN_AGAIN;
  // The holder keeps a running play's point while he may shoot from it; the
  // free play's court spots are where the others wait for his pass, and he
  // goes for his shot. A play's point beyond his range is no shooting spot
  // for him (held there, a holder of a short range never shot), nor for a
  // three-point holder one inside the arc (he shot the long two from it).
  if (!play_spot || TeamAI_GetRecordKind(actor->team ? actor->team->side_index : -1) == HDR::kFreePlayKind ||
      (live && !HDR::IsShootingPoint(actor, spot, range, three)))
    HDR::ShootingSpot(actor, range, three, spot);
  Behavior_SteerHolderTo(actor, spot, 1.0f, RULES_STEER_DEFAULT_TOLERANCE);
  HDR::SetF(params, 1, now);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateShotAttempt(GAME_ACTOR* actor, void* params) {
  if (!HDR::Usable(actor) || !params) return BEHAVIOR_POP;
  if (!Actor_IsHoldingBall(actor)) {
    if (!HDR::W(params, 16)) return BEHAVIOR_POP;
    Behavior_PopOne(actor);
    Behavior_PushShotFollowUp(actor);
    return BEHAVIOR_STAY;
  }
  if (!Behavior_MayTakeShot(actor, nullptr)) return BEHAVIOR_POP;
  HDR::Stand(actor);
  if (HDR::Now() < HDR::F(params, HDR::kNotBefore)) return BEHAVIOR_STAY;
  Behavior_WriteRequestedMove(actor->controller, HDR::kShotMove);
  HDR::SetW(params, 16, 1);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateShotFollowUp(GAME_ACTOR* actor, void*) {
  if (!HDR::Usable(actor)) return BEHAVIOR_POP;
  return Actor_IsHoldingBall(actor) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWaitParamTime(GAME_ACTOR* actor, void* params) {
  if (!HDR::Usable(actor) || !params) return BEHAVIOR_POP;
  const float now = HDR::Now();
  if (!HDR::W(params, 4)) {
    HDR::SetW(params, 4, 1);
    HDR::SetF(params, 5, now);
  }
  HDR::SetF(params, 1, now);
  if (now - HDR::F(params, 5) >= HDR::F(params, 6)) return BEHAVIOR_POP;
  HDR::Stand(actor);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdatePassToReceiver(GAME_ACTOR* actor, void* params) {
  if (!HDR::Usable(actor) || !params) return BEHAVIOR_POP;
  GAME_ACTOR* receiver = Behavior_WordActor(static_cast<uint32_t>(HDR::W(params, 0)));
  const GAME_BALL* ball = Behavior_WordBall(HDR::W(params, 1));
  if (!ball || ball->holder != actor || !receiver || receiver == actor || !receiver->physics) return BEHAVIOR_POP;
  const float dx = HDR::Pos(receiver)[0] - HDR::Pos(actor)[0];
  const float dz = HDR::Pos(receiver)[2] - HDR::Pos(actor)[2];
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xFFFF;
  ACTOR_CONTROLLER* c = actor->controller;
  if (HDR::Gap(toward, actor->physics->facing) > HDR::kFacingTolerance) {
    c->stick_angle = toward;
    c->stick_magnitude = 1.0f;
    c->buttons |= HDR::kTurnButton;
    return BEHAVIOR_STAY;
  }
  // The pass-to-actor state reads its receiver from the move's argument.
  c->move_arg = static_cast<int32_t>(Actor_GetHandle(receiver));
  Behavior_WriteRequestedMove(c, HDR::kPassMove);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateHandlerOptions(GAME_ACTOR* actor, void* params) {
  if (!HDR::Usable(actor) || !params || !Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  const int32_t level = HDR::LevelOf(actor, params);
  if (level >= 0 && Behavior_RunDecisionStep(actor, 0, 0, 0, 0.0f, level)) return BEHAVIOR_RUN_AGAIN;
  HDR::Stand(actor);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateBallHandlerAttack(GAME_ACTOR* actor, void* params) {
  if (!HDR::Usable(actor) || !params || !Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  const int32_t chain = HDR::W(params, 2);
  if (chain == 0) {
    const int32_t first = Behavior_PickHandlerAttackOption(actor, 0, 0);
    HDR::SetW(params, 0, first);
    HDR::SetW(params, 1, Behavior_PickHandlerFollowUpOption(actor, first, 1));
    HDR::SetW(params, 2, 1);
    // The turn pushed on top leaves this block in place; nothing else moves.
    return HDR::RunAttackOption(actor, first) ? BEHAVIOR_STAY : BEHAVIOR_POP;
  }
  const int32_t current = HDR::W(params, 0), next = HDR::W(params, 1);
  if (Behavior_IsAttackOptionRunning(actor, current, next)) return BEHAVIOR_STAY;
  // The next option waits its reaction delay (by the option that ran and
  // the one that follows), counted from when the current one ended.
  const float now = HDR::Now();
  if (!HDR::W(params, 4)) {
    HDR::SetW(params, 4, 1);
    HDR::SetF(params, 3, now + Behavior_GetReactionDelay(current, next));
  }
  if (now < HDR::F(params, 3)) return BEHAVIOR_STAY;
  HDR::SetW(params, 4, 0);
  HDR::SetW(params, 0, next);
  HDR::SetW(params, 1, Behavior_PickHandlerFollowUpOption(actor, next, chain + 1));
  HDR::SetW(params, 2, chain + 1);
  return HDR::RunAttackOption(actor, next) ? BEHAVIOR_STAY : BEHAVIOR_POP;
}

int32_t Behavior_UpdateRatingDrive(GAME_ACTOR* actor, void* params) {
  if (!HDR::Usable(actor) || !params || !Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  float basket[4];
  Behavior_GetOwnBasket(actor, basket);
  const float dx = HDR::Pos(actor)[0] - basket[0], dz = HDR::Pos(actor)[2] - basket[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  const float depth = HDR::F(params, 1);
  if (d <= depth || d <= 0.0f) return BEHAVIOR_POP;
  const float target[4] = {basket[0] + dx / d * depth, 0.0f, basket[2] + dz / d * depth, 1.0f};
  return Rules_SteerActorTo(actor, target, 1.0f, RULES_STEER_DEFAULT_TOLERANCE) == RULES_STEER_ARRIVED ? BEHAVIOR_POP
                                                                                                       : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateTeammateConePass(GAME_ACTOR* actor, void* params) {
  if (!HDR::Usable(actor) || !params || !Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  GAME_ACTOR* mate = Actor_FindNearestTeammateInCone(actor, actor, HDR::W(params, 6));
  if (!mate) return BEHAVIOR_POP;
  // The pass row takes this row's place and turns the holder toward him.
  Behavior_PopOne(actor);
  Behavior_PushPassToReceiver(actor, mate, 0, 0);
  return BEHAVIOR_RUN_AGAIN;
}

int32_t Behavior_UpdateStopThenMove54(GAME_ACTOR* actor, void* params) {
  if (!HDR::Usable(actor) || !params || !Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  const float spot[4] = {HDR::F(params, 0), 0.0f, HDR::F(params, 2), 1.0f};
  if (Rules_SteerActorTo(actor, spot, 1.0f, RULES_STEER_DEFAULT_TOLERANCE) != RULES_STEER_ARRIVED)
    return BEHAVIOR_STAY;
  if (Behavior_MayTakeShot(actor, nullptr)) {
    HDR::Stand(actor);
    Behavior_WriteRequestedMove(actor->controller, HDR::kShotMove);
    if (HDR::F(params, 14) < 0.0f) HDR::SetF(params, 14, HDR::Now());
    return BEHAVIOR_STAY;
  }
  // No pull-up from here: the court evaluation's move along the route of
  // words 4..12 takes this row's place.
  uint32_t route[BEHAVIOR_ROUTE_WORDS];
  for (int32_t i = 0; i < BEHAVIOR_ROUTE_WORDS; ++i) route[i] = static_cast<uint32_t>(HDR::W(params, 4 + i));
  Behavior_PopOne(actor);
  Behavior_PushCourtEvalDecision(actor, route);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateHandlerBackOff(GAME_ACTOR* actor, void* params) {
  if (!HDR::Usable(actor) || !params || !Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  if (Rules_IsPointInLane(HDR::Pos(actor), HDR::kLaneMargin)) return BEHAVIOR_STAY;
  const int32_t level = HDR::LevelOf(actor, params);
  if (level >= 0 && Behavior_RunDecisionStep(actor, 0, 0, 0, 0.0f, level)) return BEHAVIOR_RUN_AGAIN;
  return BEHAVIOR_POP;
}

int32_t Behavior_UpdateClockEnd(GAME_ACTOR* actor, void* params) {
  if (!HDR::Usable(actor) || !params || !Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  auto* record = static_cast<BEHAVIOR_CLOCK_END_RECORD*>(params);
  if (record->decision == 0) Behavior_ClockEndStep(actor, record, nullptr, HDR::Now());
  switch (record->decision) {
    case 2:
      Behavior_PopOne(actor);
      Behavior_PushShotAttempt(actor);
      return BEHAVIOR_STAY;
    case 3:
      return HDR::Now() < record->hold_delay ? BEHAVIOR_STAY : BEHAVIOR_POP;
    default:
      return BEHAVIOR_POP;
  }
}

// The rows. Those still on the stay update have too few words for an
// update of their own yet (see the README's list).
const BEHAVIOR_DESC Behavior_BallHandlerAttack = {Behavior_UpdateBallHandlerAttack, nullptr, 0, &Behavior_BallHandlerAttack};
const BEHAVIOR_DESC Behavior_CalledPlayHandler = {Behavior_StayUpdate, nullptr, 0, &Behavior_CalledPlayHandler};
const BEHAVIOR_DESC Behavior_CarryAndRelease = {Behavior_StayUpdate, Behavior_ExitClearHint, 0, &Behavior_CarryAndRelease};
const BEHAVIOR_DESC Behavior_ClockCurveApproach = {Behavior_StayUpdate, Behavior_ExitSaveControlRelease5, 0, &Behavior_ClockCurveApproach};
const BEHAVIOR_DESC Behavior_ClockEnd = {Behavior_UpdateClockEnd, nullptr, 0, &Behavior_ClockEnd};
const BEHAVIOR_DESC Behavior_CourtEvalDecision = {Behavior_StayUpdate, Behavior_ExitCourtEvalDecision, 0, &Behavior_CourtEvalDecision};
const BEHAVIOR_DESC Behavior_DriveThenMove54 = {Behavior_StayUpdate, Behavior_ExitClearStackBit6Group, 0, &Behavior_DriveThenMove54};
const BEHAVIOR_DESC Behavior_FourSecondWindows = {Behavior_StayUpdate, nullptr, 0, &Behavior_FourSecondWindows};
const BEHAVIOR_DESC Behavior_HandlerBackOff = {Behavior_UpdateHandlerBackOff, nullptr, 0, &Behavior_HandlerBackOff};
const BEHAVIOR_DESC Behavior_HandlerOptions = {Behavior_UpdateHandlerOptions, nullptr, 0, &Behavior_HandlerOptions};
const BEHAVIOR_DESC Behavior_HoldBallCountdown = {Behavior_StayUpdate, nullptr, 0, &Behavior_HoldBallCountdown};
const BEHAVIOR_DESC Behavior_HolderRimAction = {Behavior_StayUpdate, nullptr, 0, &Behavior_HolderRimAction};
const BEHAVIOR_DESC Behavior_HolderRoutine = {Behavior_StayUpdate, Behavior_ExitClearStateBit12, 0, &Behavior_HolderRoutine};
const BEHAVIOR_DESC Behavior_MarginMove150 = {Behavior_StayUpdate, Behavior_ExitClearSlotRecord, 0, &Behavior_MarginMove150};
const BEHAVIOR_DESC Behavior_MatchupDrive = {Behavior_StayUpdate, nullptr, 0, &Behavior_MatchupDrive};
const BEHAVIOR_DESC Behavior_PassToReceiver = {Behavior_UpdatePassToReceiver, Behavior_ExitClearAssist2000, 0, &Behavior_PassToReceiver};
const BEHAVIOR_DESC Behavior_PlayOption = {Behavior_StayUpdate, Behavior_ExitPlayOption, 0, &Behavior_PlayOption};
const BEHAVIOR_DESC Behavior_PlayOptionShort = {Behavior_StayUpdate, Behavior_ExitCourtEvalDecision, 0, &Behavior_PlayOptionShort};
const BEHAVIOR_DESC Behavior_RatingApproach = {Behavior_StayUpdate, nullptr, 0, &Behavior_RatingApproach};
const BEHAVIOR_DESC Behavior_RatingDrive = {Behavior_UpdateRatingDrive, nullptr, 0, &Behavior_RatingDrive};
const BEHAVIOR_DESC Behavior_ReadBallHolder = {Behavior_StayUpdate, nullptr, 0, &Behavior_ReadBallHolder};
const BEHAVIOR_DESC Behavior_ReleaseTowardPoint = {Behavior_StayUpdate, Behavior_ExitClearHint, 0, &Behavior_ReleaseTowardPoint};
const BEHAVIOR_DESC Behavior_ShotAttempt = {Behavior_UpdateShotAttempt, nullptr, 0, &Behavior_ShotAttempt};
const BEHAVIOR_DESC Behavior_ShotFollowUp = {Behavior_UpdateShotFollowUp, nullptr, 0, &Behavior_ShotFollowUp};
const BEHAVIOR_DESC Behavior_SlotFiveStep = {Behavior_StayUpdate, Behavior_ExitSlotStep, BEHAVIOR_ROW_BUSY | 0x20u, &Behavior_SlotFiveStep};
const BEHAVIOR_DESC Behavior_SpotThenMove54 = {Behavior_UpdateSpotThenMove54, Behavior_ExitReleaseUnlessNow, 0, &Behavior_SpotThenMove54};
const BEHAVIOR_DESC Behavior_StopThenMove54 = {Behavior_UpdateStopThenMove54, nullptr, 0, &Behavior_StopThenMove54};
const BEHAVIOR_DESC Behavior_TeammateConePass = {Behavior_UpdateTeammateConePass, nullptr, 0, &Behavior_TeammateConePass};
const BEHAVIOR_DESC Behavior_TurnAndStartPlay = {Behavior_StayUpdate, Behavior_ExitClearAssist18, 0, &Behavior_TurnAndStartPlay};
const BEHAVIOR_DESC Behavior_UseScreen = {Behavior_StayUpdate, nullptr, 0, &Behavior_UseScreen};
const BEHAVIOR_DESC Behavior_WaitParamTime = {Behavior_UpdateWaitParamTime, Behavior_ExitReleaseUnlessNow, 0, &Behavior_WaitParamTime};
