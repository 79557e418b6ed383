#include "gameplay/courteval/presentation/actor_capture.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/gametype/core/game_type_rules.h"

namespace actor_capture_local {

constexpr int32_t kFirstState = 3;
constexpr int32_t kLastState = 18;

COURTEVAL_CAPTURE_SERVICES services{};
COURTEVAL_CAPTURE_RECORD last{};  // the last request
int32_t count = 0;
// The clip span of the last player capture taken inside one.
const GAME_ACTOR* span_actor = nullptr;
const ANIM_CLIP* span_clip = nullptr;
float span_start = 0.0f;

const ANIM_LAYER* Layer(const GAME_ACTOR* actor) {
  return actor->anim_player && actor->anim_player->layer_a && actor->anim_player->layer_a->clip
             ? actor->anim_player->layer_a
             : nullptr;
}

int32_t Word(const ANIM_EVENT* e, int32_t i) {
  const uint32_t* p = e->payload.get();
  return p ? static_cast<int32_t>(p[i]) : 0;
}

// 0 when the player's capture is refused; else 1 with the interest and
// channel as the game state leaves them.
int32_t PlayerAllows(GAME_ACTOR* actor, int32_t* interest, const int32_t channel) {
  const int32_t state = GameType_GetCurrentStateId();
  if (state < kFirstState || state > kLastState || !services.Replay_GetStateCaptureRule) return 0;
  const int32_t rule = services.Replay_GetStateCaptureRule(state);
  if (rule == COURTEVAL_CAPTURE_NEVER) return 0;
  if (rule == COURTEVAL_CAPTURE_CHANNEL2_TESTED) {
    if (channel != 2 || !services.Replay_TestPlayerCapture || !services.Replay_TestPlayerCapture(actor)) return 0;
    *interest -= COURTEVAL_CAPTURE_TEST_COST;
  }
  if (services.Replay_IsClockRunOut && services.Replay_IsClockRunOut() && services.Replay_GetRemainingCaptureTime)
    *interest += static_cast<int32_t>(services.Replay_GetRemainingCaptureTime());
  return 1;
}

// 1 when the clip's 148..149 span holds the layer time and a capture was
// already taken in it; the span is marked taken otherwise.
int32_t SpanTaken(const GAME_ACTOR* actor, const ANIM_LAYER* layer) {
  const ANIM_EVENT* a = layer ? Anim_FindEvent(layer->clip, COURTEVAL_CAPTURE_SPAN_START) : nullptr;
  const ANIM_EVENT* b = layer ? Anim_FindEvent(layer->clip, COURTEVAL_CAPTURE_SPAN_END) : nullptr;
  if (!a || !b || layer->time < a->time || layer->time > b->time) return 0;
  if (span_actor == actor && span_clip == layer->clip && span_start == a->time) return 1;
  span_actor = actor;
  span_clip = layer->clip;
  span_start = a->time;
  return 0;
}

}  // namespace actor_capture_local

namespace acl = actor_capture_local;

void CourtEval_SetCaptureServices(const COURTEVAL_CAPTURE_SERVICES* services) {
  acl::services = services ? *services : COURTEVAL_CAPTURE_SERVICES{};
}
const COURTEVAL_CAPTURE_SERVICES& CourtEval_GetCaptureServices() { return acl::services; }

void Replay_StartActorCapture(int32_t interest, GAME_ACTOR* actor, int32_t channel) {
  if (!actor) return;
  acl::last = COURTEVAL_CAPTURE_RECORD{actor, interest, channel, 0, 0, 0};
  ++acl::count;
  COURTEVAL_CAPTURE_RECORD r = acl::last;
  const ANIM_LAYER* layer = acl::Layer(actor);
  if (const ANIM_EVENT* e = layer ? Anim_FindEvent(layer->clip, COURTEVAL_CAPTURE_EVENT) : nullptr) {
    r.kind = acl::Word(e, 0);
    r.flags = acl::Word(e, 1);
    r.value = acl::Word(e, 2);
    r.interest += COURTEVAL_CAPTURE_EVENT_INTEREST + r.value;
  }
  switch (actor->kind) {
    case ACTOR_KIND_PLAYER:
      if (!acl::PlayerAllows(actor, &r.interest, channel) || acl::SpanTaken(actor, layer)) return;
      break;
    case ACTOR_KIND_BENCH:
      r.channel = 2;
      break;
    case ACTOR_KIND_COACH:
      r.channel = 3;
      break;
    case ACTOR_KIND_REFEREE:
    case ACTOR_KIND_SECOND_COACH:
      return;
    default:
      break;
  }
  if (acl::services.Replay_AddActorCapture) acl::services.Replay_AddActorCapture(&r);
}

COURTEVAL_CAPTURE_RECORD CourtEval_GetLastCaptureRequest() { return acl::last; }
int32_t CourtEval_GetCaptureRequestCount() { return acl::count; }
void CourtEval_ResetCaptureRequests() {
  acl::last = COURTEVAL_CAPTURE_RECORD{};
  acl::count = 0;
  acl::span_actor = nullptr;
  acl::span_clip = nullptr;
  acl::span_start = 0.0f;
}
