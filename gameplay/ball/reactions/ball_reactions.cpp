#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_reactions.h"

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/travel_moves.h"
#include "gameplay/multianim/core/multi_anim_switch.h"

namespace ball_reactions_local {

constexpr float kTurnBlend = 0.2f;

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }

bool Ready(const GAME_ACTOR* a) { return a && a->anim_state && a->anim_player && a->physics; }
// Locked, or in a turn in place already (an on-court player's is not
// locked): the callers ask every frame, and a turn once started plays on.
bool Busy(const GAME_ACTOR* a) {
  return (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) || a->anim_state->desc == &ANIM_STATE_TURN_IN_PLACE;
}

// The turn on the spot that the players' standing row plays for a turn
// this far round (its quarter and half turns each way); null where the row
// leaves the turn to the idle, which turns itself toward the stick.
const ANIM_CLIP* TurnClip(int32_t turn, int32_t* out_clip_turn) {
  *out_clip_turn = 0;
  const ANIM_CHOICE_BAND* stand = Anim_KindChoiceTableA.rows;
  const ANIM_CHOICE* entry = stand ? Anim_FindChoiceEntry(stand, nullptr, turn) : nullptr;
  const ANIM_CLIP* clip = entry ? Anim_GetChoiceClip(entry) : nullptr;
  if (!clip) return nullptr;
  *out_clip_turn = Short(Anim_SampleRootAngle(clip, clip->duration) - Anim_SampleRootAngle(clip, 0.0f));
  return *out_clip_turn != 0 ? clip : nullptr;
}

// The turn in place toward a heading: the turn clip starts turned by what
// it leaves over, so that it ends on the heading. The lock holds an actor
// off the court in it to its end; a player on the court is not locked, so
// that any move he is asked for and any start that takes a free player
// (an interception, a reach) takes him out of it.
int32_t StartTurn(GAME_ACTOR* actor, int32_t heading) {
  if (Anim_ActorHoldsBall(actor)) return 0;  // the holder turns in his own ball states
  const int32_t facing = Anim_GetActorFacing(actor);
  const int32_t turn = Short(heading - facing);
  int32_t clip_turn = 0;
  const ANIM_CLIP* clip = TurnClip(turn, &clip_turn);
  if (!clip) return 0;
  const int32_t on_court = actor->kind == ACTOR_KIND_PLAYER && actor->team ? 1 : 0;
  ANIM_STATE* s = actor->anim_state;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(actor, &ANIM_STATE_TURN_IN_PLACE, nullptr);
  if (on_court) {
    // Only a move asked for after the start switches him.
    if (actor->controller) s->move_index = actor->controller->requested_move;
  } else {
    s->state_flags |= ANIM_STATE_MOVE_LOCK;
  }
  ANIM_TURN_IN_PLACE_WORDS* w = Anim_StateParams<ANIM_TURN_IN_PLACE_WORDS>(s);
  w->words[0] = w->words[1] = w->words[2] = 0;
  w->step_out_on_move = on_court;
  // The players on the court are moved by their clips' root; everyone
  // else's playback leaves his facing alone, so he takes the whole turn as
  // the clip starts.
  const int32_t start = on_court ? Short(turn - clip_turn) : turn;
  Anim_PlayOnActorSimple(actor, clip, 0.0f, kTurnBlend, 1.0f, start, 1, 0, nullptr);
  return 1;
}

float PlanarDistance(const GAME_ACTOR* a, const float point[4]) {
  const float dx = point[0] - a->physics->position[0], dz = point[2] - a->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace ball_reactions_local
namespace BRX = ball_reactions_local;

int32_t Ball_StartStealRequest(GAME_ACTOR* holder, GAME_ACTOR* stealer) {
  return Actor_FileReactionRequest(stealer, holder, Anim_GetChoiceVariant(holder), 1, BALL_REACTION_STEAL);
}

int32_t Ball_AllowsSave(const GAME_BALL* ball) { return ball && ball->state != 0 && !ball->holder ? 1 : 0; }

int32_t Ball_TryTurnToward(GAME_ACTOR* actor, const void*, int32_t heading, int32_t forced) {
  if (!BRX::Ready(actor) || (BRX::Busy(actor) && !forced)) return 0;
  return BRX::StartTurn(actor, heading);
}

int32_t Actor_StepToPoint(GAME_ACTOR* actor, const float point[4], int32_t facing, int32_t forced) {
  if (!BRX::Ready(actor) || !point || (BRX::Busy(actor) && !forced)) return 0;
  if (BRX::PlanarDistance(actor, point) < BALL_STEP_HERE) return BRX::StartTurn(actor, facing);
  return Ball_MoveActorToPoint(actor, point, facing, forced);
}

