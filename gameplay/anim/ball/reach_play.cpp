#include "gameplay/anim/ball/reach_play.h"

#include <algorithm>
#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/reach_types.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/teamai/shots/ball_contact.h"

namespace reach_play_local {
constexpr float kFastest = 2.0f;
}  // namespace reach_play_local

namespace RPL = reach_play_local;

void Anim_PlayChoiceAction(GAME_ACTOR* actor, const BALL_REACH_CHOICE* choice, const BALL_ACTION_TUNING* tuning) {
  if (!actor || !actor->anim_state || !actor->physics || !choice) return;
  const ANIM_CLIP* clip = choice->animations[choice->mirrored ? 1 : 0];
  if (!clip) return;
  const bool catches = (choice->move_flags & BALL_REACH_CATCHES) && choice->offset[3] > 0.0f;
  const float speed = tuning && tuning->factors[1] > 0.0f ? tuning->factors[1] : 1.0f;
  float rate = std::max(choice->min_rate, speed);
  if (catches) {
    const float d = Util_Hypot(choice->offset[0], choice->offset[2]);
    // The hands are up by the up time; from there they go on out.
    const float share = std::clamp((d - ANIM_INTERCEPT_NEAR) / (ANIM_INTERCEPT_FAR - ANIM_INTERCEPT_NEAR), 0.0f, 1.0f);
    const float when = ANIM_INTERCEPT_UP_TIME + share * (ANIM_INTERCEPT_REACH_TIME - ANIM_INTERCEPT_UP_TIME);
    rate = std::clamp(when / choice->offset[3], choice->min_rate, RPL::kFastest);
  }
  float* r = actor->anim_state->target_record;
  const float* at = actor->physics->position;
  r[0] = at[0] + choice->offset[0];
  r[1] = choice->offset[1];
  r[2] = at[2] + choice->offset[2];
  r[3] = 1.0f;
  const float now = GameTimer_GetRootSeconds();
  r[ANIM_TARGET_MEET_TIME] = now + std::max(choice->offset[3], 0.0f);
  r[ANIM_TARGET_CATCH_WORD] = catches ? 1.0f : 0.0f;
  // The reach's action words, read as the steal reach's are: its hands,
  // its contact still to come, its side and when it began.
  BALL_REACH_WORDS* w = Anim_StateParams<BALL_REACH_WORDS>(actor->anim_state);
  *w = BALL_REACH_WORDS{};
  w->move_flags = choice->move_flags;
  w->contact_pending = 1;
  w->side = choice->mirrored ? 0 : 1;
  w->contact_time = now;
  // A reach that catches meets a ball in the air: the ball step offers it.
  if (catches)
    if (TEAMAI_CONTACT_RECORD* c = TeamAI_GetContactRecord(actor)) c->flags |= TEAMAI_CONTACT_FREE_BALL;
  const int32_t turn = static_cast<int16_t>(static_cast<uint16_t>((choice->heading - Anim_GetActorFacing(actor)) & 0xffff));
  // The reach plays to its end: its finish, or a switch by the state's
  // own code, hands him on (the exit's settle clears the lock).
  actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.0f, rate, turn, 1, 0, nullptr);
}

int32_t Anim_IsTargetCaught(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || Anim_GetStateCategory(actor) != 0x29) return 0;
  return actor->anim_state->target_record[ANIM_TARGET_CATCH_WORD] != 0.0f ? 1 : 0;
}
