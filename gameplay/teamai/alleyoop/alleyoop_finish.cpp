#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/teamai/alleyoop/alleyoop_finish.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/teamai/alleyoop/alleyoop_choice.h"
#include "gameplay/teamai/alleyoop/alleyoop_receiver.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/teamai/shots/ball_contact.h"

namespace teamai_alleyoop_finish_local {
constexpr float kCatchLinger = 0.2f;
constexpr uint32_t kHandChannels = 0x3u;
const ANIM_LAYER* Channel(const GAME_ACTOR* a) { return a && a->anim_player ? a->anim_player->layer_a : nullptr; }
}  // namespace teamai_alleyoop_finish_local

namespace TAF = teamai_alleyoop_finish_local;

float TeamAI_GetCatchReachWeight(float now, float c) {
  const float w = now <= c ? (now - c + 0.0833f) * 20.0f : 1.0f - (now - c - 0.0333f) * 20.0f;
  return std::fmin(std::fmax(w, 0.0f), 1.0f);
}

void TeamAI_ApplyTakeoffSteer(GAME_ACTOR* a, float steer[5]) {
  const ANIM_LAYER* l = TAF::Channel(a);
  if (!l || !steer) return;
  const float t = l->time, s = steer[3];
  if (t > s && !(l->rate < 0.0f)) Anim_ApplyEasedOffset(a, 0, t - s, steer[4] - s, steer[0], steer[1], &steer[2]);
}

int32_t TeamAI_TryFinishBreakOut(GAME_ACTOR* r) {
  if (!r || !r->anim_state || !r->controller) return 0;
  if (!(r->controller->stick_magnitude > 0.9f) || !TeamAI_GetAlleyOopState()->cleared) return 0;
  ANIM_STATE* st = r->anim_state;
  if (Anim_TestTimedFlag(st)) return 0;
  st->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(r, &ANIM_STATE_MOVE);
  return 1;
}

int32_t TeamAI_UpdateAlleyOopFinish(GAME_ACTOR* r) {
  if (!r || !r->anim_state || TeamAI_TryFinishBreakOut(r)) return 0;
  ANIM_STATE* st = r->anim_state;
  TeamAI_ApplyTakeoffSteer(r, TeamAI_GetAlleyOopScratch(r)->steer);
  const ALLEYOOP_STATE* ao = TeamAI_GetAlleyOopState();
  if (st->desc != &ALLEYOOP_SELF_FINISH_STATE || (st->flag_word & ALLEYOOP_HANDS_LOCKED)) {
    st->flag_word &= ~ALLEYOOP_HANDS_REACH;
  } else {
    const float w = TeamAI_GetCatchReachWeight(GameTimer_GetRootSeconds(), ao->catch_time);
    if (ao->first_hand_catch) Anim_StepHandReach(r, 0, ao->first_hand_point, w);
    if (ao->second_hand_catch) Anim_StepHandReach(r, 1, ao->second_hand_point, w);
    st->flag_word = w > 0.0f ? st->flag_word | ALLEYOOP_HANDS_REACH : st->flag_word & ~ALLEYOOP_HANDS_REACH;
  }
  TEAMAI_CONTACT_RECORD* c = TeamAI_GetContactRecord(r);
  const ANIM_LAYER* l = TAF::Channel(r);
  if (c && c->callback && l && l->clip && Anim_FindEvent(l->clip, 21) &&
      l->time > Anim_GetEventTime(l->clip, 21) + TAF::kCatchLinger) {
    c->callback = nullptr;
    c->catch_hands = 0;
  }
  return 0;
}

int32_t TeamAI_UpdateLobFinish(GAME_ACTOR* r) {
  if (r && r->anim_state && !TeamAI_TryFinishBreakOut(r)) TeamAI_ApplyTakeoffSteer(r, TeamAI_GetAlleyOopScratch(r)->steer);
  return 0;
}

int32_t TeamAI_UpdateSteeredState(GAME_ACTOR* a) {
  if (!a || !a->anim_state || GameType_GetCurrentStateId() != 10) return 0;
  const GAME_BALL* b = Ball_GetCurrentBall();
  const int32_t bs = b ? b->state : 0;
  float* steer = TeamAI_GetAlleyOopScratch(a)->steer;
  if (bs == 0 || bs == 2 || bs == 7 || bs == 8) {
    TeamAI_ApplyTakeoffSteer(a, steer);
    Anim_FadeStaleReachChannels(a, TAF::kHandChannels);
  } else {
    for (int32_t i = 0; i < 5; ++i) steer[i] = 0.0f;
  }
  return 0;
}
