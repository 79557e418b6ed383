/*
 * Sends an offence player to a spot between the basket he attacks and himself, then turns him to
 * the ball until a deadline in game time. Behavior_StopAndFace writes the deadline, distance and
 * steering weight into the stack entry's parameters, and the update works from these and the
 * current positions alone, so the spot is worked out afresh each time it runs. The other two
 * pushes check the actor and hand him on to behaviours defined elsewhere.
 */
#include "gameplay/behavior/drills/stop_and_face.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"

namespace stop_and_face_local {

// The test for a team comes first, so that an actor without one can't match an offence that is
// null.
bool OnOffence(const GAME_ACTOR* a) { return a && a->team && a->team == Rules_GetState()->offence; }
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
void AttackedBasket(const GAME_ACTOR* a, float out[4]) {
  Actor_GetBasketPoint(out, Actor_GetAttackDirection(a->team));
}
float BasketDistance(const GAME_ACTOR* a) {
  float b[4];
  AttackedBasket(a, b);
  const float dx = a->physics->position[0] - b[0], dz = a->physics->position[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

int32_t UpdateCrashAndFace(GAME_ACTOR* a, void* params) {
  const auto* p = static_cast<const BEHAVIOR_CRASH_FACE_PARAMS*>(params);
  if (!a || !a->physics || GameTimer_GetRootSeconds() > p->deadline) return BEHAVIOR_POP;
  float b[4];
  AttackedBasket(a, b);
  // The direction comes from where he stands now. An offset of (300, 400) from the basket has
  // length 500 and direction (0.6, 0.8), so a distance of 167.64 puts the spot at (100.58, 134.11)
  // from the basket.
  float dx = a->physics->position[0] - b[0], dz = a->physics->position[2] - b[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  // Exactly under the basket the offset stays zero and the spot is the basket itself, with no
  // division by zero.
  if (len > 0.0f) dx /= len, dz /= len;
  const float spot[4] = {b[0] + dx * p->distance, 0.0f, b[2] + dz * p->distance, 1.0f};
  // Arriving doesn't end the behaviour: only the deadline, or an actor without physics, pops it.
  if (Rules_SteerActorTo(a, spot, p->weight, RULES_STEER_DEFAULT_TOLERANCE) != RULES_STEER_ARRIVED)
    return BEHAVIOR_STAY;
  // Standing at his spot he turns to the ball with a light stick.
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ACTOR_CONTROLLER* c = a->controller; c && ball) {
    const float bx = ball->position[0] - a->physics->position[0], bz = ball->position[2] - a->physics->position[2];
    // Zeroed first, so a ball less than 1 unit away, which gives no useful direction, leaves him
    // standing with his old angle.
    c->stick_magnitude = 0.0f;
    if (bx * bx + bz * bz >= 1.0f) {
      c->stick_angle = static_cast<int32_t>(Util_Atan2Angle16(bx, bz)) & 0xFFFF;
      c->stick_magnitude = 0.1f;
    }
  }
  return BEHAVIOR_STAY;
}

}  // namespace stop_and_face_local

namespace SAF = stop_and_face_local;

const BEHAVIOR_DESC BEHAVIOR_CRASH_AND_FACE = {&SAF::UpdateCrashAndFace, nullptr, 0, &BEHAVIOR_CRASH_AND_FACE};

BEHAVIOR_ENTRY* Behavior_StopAndFace(GAME_ACTOR* player, int32_t value, int32_t flag, int32_t a) {
  if (!player || !player->physics || !SAF::OnOffence(player)) return nullptr;
  // An entry already on the stack is reused, so a repeated call renews its deadline and distance
  // instead of stacking a second one.
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(player, &BEHAVIOR_CRASH_AND_FACE);
  if (!e) e = Behavior_Push(player, &BEHAVIOR_CRASH_AND_FACE);
  auto* p = Behavior_GetParams<BEHAVIOR_CRASH_FACE_PARAMS>(e);
  if (!p) return nullptr;
  p->deadline = GameTimer_GetRootSeconds() + BEHAVIOR_CRASH_FACE_SECONDS;
  if (flag || value) {
    p->distance = BEHAVIOR_CRASH_FACE_NEAR;
    p->weight = 1.0f;
  } else {
    // A draw of 0.5 gives 213.36, but a player 180 from the basket gets 180, so this branch
    // doesn't send him outward. The near distance above has no such cap.
    p->distance = std::min(BEHAVIOR_CRASH_FACE_MIN + SAF::Draw() * BEHAVIOR_CRASH_FACE_SPAN, SAF::BasketDistance(player));
    p->weight = BEHAVIOR_CRASH_FACE_LIGHT;
  }
  // With an odd value the flag is left alone, so a reused entry keeps its earlier result. With an
  // even one, a rating of 70 and a draw of 0.5 compare 49.5 with 70 and set it.
  if ((a & 1) == 0) {
    const float rating = static_cast<float>(Player_GetRating(Player_GetActorGameState(player), BEHAVIOR_CRASH_FACE_RATING));
    p->second_flag = SAF::Draw() * 99.0f < rating ? 1 : 0;
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushDefenceReturn(GAME_ACTOR* actor) {
  // This asks for "not on offence", not "on defence", so while no side has the offence a player of
  // either team passes.
  if (!actor || SAF::OnOffence(actor)) return nullptr;
  return Behavior_PushJogBackUntilTeamBall(actor);
}

BEHAVIOR_ENTRY* Behavior_PushIsolationSetup(GAME_ACTOR* player, int32_t) {
  if (!player) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(player, &Behavior_RunIsolation);
  // The scratch entry counts as a failed push, so its parameters aren't cleared and the caller
  // doesn't get it.
  if (!e || e == Behavior_GetScratchEntry()) return nullptr;
  std::memset(e->params, 0, 5 * sizeof(int32_t));
  return e;
}
