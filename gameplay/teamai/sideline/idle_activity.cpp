#include "gameplay/teamai/sideline/idle_activity.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/hooks/reaction_choice.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/players/stoppage/state_upkeep.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace idle_activity_local {

ACTIVITY_RECORD records[TEAMAI_ACTIVITY_POOL];

constexpr int32_t kLiveState = 10;
constexpr int32_t kInboundState = 14;
constexpr int32_t kState3 = 3;
constexpr uint32_t kClipBit6 = 1u << 6;
constexpr uint32_t kClipBit7 = 1u << 7;
constexpr uint32_t kClipBit8 = 1u << 8;
constexpr uint32_t kClipBit9 = 1u << 9;

const ANIM_STATE_DESC* StateDesc(const GAME_ACTOR* a) { return a->anim_state ? a->anim_state->desc : nullptr; }

// The idle move lists come with animation content (the default clip set),
// which is not in the program yet: the enter only notes the state the actor
// was in.
void EnterIdle(GAME_ACTOR* a) {
  if (ACTIVITY_RECORD* r = TeamAI_GetActivityRecord(a)) r->seen_state_desc = StateDesc(a);
}

bool Locked(const ACTIVITY_RECORD* r) { return r->lock_until > GameTimer_GetRootSeconds(); }

bool Tired(const GAME_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER && Player_IsActorTired(a); }

int32_t ByReaction(const GAME_ACTOR* a, int32_t state, int32_t for0, int32_t for1, int32_t for2) {
  const int32_t c = GameType_ChooseReaction(a, state);
  return c == 0 ? for0 : c == 1 ? for1 : for2;
}

bool InFamily(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// Rules 5 to 7 of the selection: the clip's bits, then the side.
int32_t ByClipAndSide(const GAME_ACTOR* a, int32_t state) {
  const uint32_t clip = a->anim_player ? a->anim_player->clip_word : 0u;
  if (clip & kClipBit9) return TEAMAI_ACTIVITY_BIT9;
  if (clip & kClipBit8) return TEAMAI_ACTIVITY_BIT8;
  if (clip & kClipBit7) return TEAMAI_ACTIVITY_BIT7;
  if (clip & kClipBit6) {
    if (state == kLiveState) return TEAMAI_ACTIVITY_BIT6_LIVE;
    if (Tired(a)) return TEAMAI_ACTIVITY_BIT6_TIRED;
    return ByReaction(a, state, TEAMAI_ACTIVITY_BIT6, TEAMAI_ACTIVITY_BIT6_1, TEAMAI_ACTIVITY_BIT6_2);
  }
  if (state != kLiveState) {
    if (Tired(a)) return TEAMAI_ACTIVITY_IDLE_TIRED;
    return ByReaction(a, state, TEAMAI_ACTIVITY_IDLE, TEAMAI_ACTIVITY_IDLE_1, TEAMAI_ACTIVITY_IDLE_2);
  }
  if (Anim_ActorHoldsBall(a)) return TEAMAI_ACTIVITY_HOLDER;
  const RULES_STATE* rs = Rules_GetState();
  if (a->team && a->team == rs->offence) return TEAMAI_ACTIVITY_OFFENCE;
  if (!a->team || a->team != rs->defence) return TEAMAI_ACTIVITY_IDLE;
  return TEAMAI_ACTIVITY_DEFENCE;
}

}  // namespace idle_activity_local

namespace IAL = idle_activity_local;

int32_t TeamAI_KeepsActivity(int32_t target, int32_t running) {
  if (target == running) return 1;
  if (IAL::InFamily(target, TEAMAI_ACTIVITY_BIT6, TEAMAI_ACTIVITY_BIT6_TIRED) &&
      IAL::InFamily(running, TEAMAI_ACTIVITY_BIT6, TEAMAI_ACTIVITY_BIT6_TIRED))
    return 1;
  return IAL::InFamily(target, TEAMAI_ACTIVITY_IDLE, TEAMAI_ACTIVITY_IDLE_TIRED) &&
                 IAL::InFamily(running, TEAMAI_ACTIVITY_IDLE, TEAMAI_ACTIVITY_IDLE_TIRED)
             ? 1
             : 0;
}

const ACTIVITY_DESC IdleActivity = {IAL::EnterIdle, nullptr, nullptr};
const ACTIVITY_DESC LooseBallActivity = {nullptr, nullptr, nullptr};

void TeamAI_AttachActivityRecords() {
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (n >= TEAMAI_ACTIVITY_POOL) {
      a->activity = nullptr;
      continue;
    }
    IAL::records[n] = ACTIVITY_RECORD{};
    a->activity = &IAL::records[n++];
  }
}

ACTIVITY_RECORD* TeamAI_GetActivityRecord(const GAME_ACTOR* actor) { return actor ? actor->activity : nullptr; }

int32_t TeamAI_IsBallLooseFor(const GAME_ACTOR* actor) {
  if (GameMode_IsLocalVariant2() || GameType_GetCurrentStateId() != IAL::kLiveState) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return 0;
  if (ball->state == 4 || ball->state == 7) return 1;
  if (ball->state == 3 && actor != ball->shooter && actor != Rules_GetState()->restart_actor) return 1;
  return 0;
}

void TeamAI_SwitchActivity(GAME_ACTOR* actor, const ACTIVITY_DESC* desc) {
  ACTIVITY_RECORD* r = TeamAI_GetActivityRecord(actor);
  if (!r || IAL::Locked(r)) return;
  if (r->activity && r->activity->exit) r->activity->exit(actor);
  r->activity = desc;
  r->activity_word = 0.0f;
  if (desc && desc->enter) desc->enter(actor);
}

void TeamAI_SelectIdleActivity(GAME_ACTOR* actor, int32_t force) {
  ACTIVITY_RECORD* r = TeamAI_GetActivityRecord(actor);
  if (!r) return;
  if (force) r->lock_until = 0.0f;
  const int32_t state = GameType_GetCurrentStateId();
  const GAME_ACTOR* inbounder = Rules_GetState()->restart_actor;
  int32_t target;
  if (Player_IsInboundEndPending() && actor == inbounder) {
    target = TEAMAI_ACTIVITY_INBOUND_WAIT;
  } else if (state == IAL::kInboundState && actor == inbounder) {
    target = Anim_ActorHoldsBall(actor) ? TEAMAI_ACTIVITY_INBOUNDER_BALL : TEAMAI_ACTIVITY_INBOUNDER;
  } else if (state == IAL::kState3) {
    target = TEAMAI_ACTIVITY_STATE3;
  } else if (TeamAI_IsBallLooseFor(actor)) {
    // The loose ball has its own activity; the idle id waits for the next
    // selection.
    if (r->activity != &LooseBallActivity) TeamAI_SwitchActivity(actor, &LooseBallActivity);
    return;
  } else {
    target = IAL::ByClipAndSide(actor, state);
  }
  if (TeamAI_KeepsActivity(target, r->activity_id)) {
    r->seen_state_desc = IAL::StateDesc(actor);
    return;
  }
  r->activity_id = target;
  if (IAL::Locked(r)) return;
  if (r->activity && r->activity->exit) r->activity->exit(actor);
  r->activity = &IdleActivity;
  r->activity_word = 0.0f;
  IdleActivity.enter(actor);
}

int32_t TeamAI_GetCaptureBonus(const GAME_ACTOR* actor) {
  const ACTIVITY_RECORD* r = TeamAI_GetActivityRecord(actor);
  if (!r || !r->activity) return 0;
  if (r->activity == &LooseBallActivity) return 10;
  if (r->activity != &IdleActivity) return 0;
  switch (r->activity_id) {
    case TEAMAI_ACTIVITY_HOLDER: return 10;
    case TEAMAI_ACTIVITY_INBOUNDER_BALL: return 5;
    default: return 0;
  }
}
