#include "gameplay/anim/choice/anim_queries.h"

#include <algorithm>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace anim_queries_local {
constexpr uint32_t kGroupStateId = 0x1a000000u;
constexpr int32_t kHorseKind = 2;
constexpr int32_t kStiffnessRating = 27;
int32_t group_flags[2] = {0, 0};
float group_value = 0.0f;

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
}  // namespace anim_queries_local

namespace AQL = anim_queries_local;

GAME_ACTOR* Anim_GetBallHolder() {
  if (GameMode_IsLocalVariant2()) return nullptr;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball ? ball->holder : nullptr;
}

int32_t Anim_ActorHoldsBall(const GAME_ACTOR* actor) { return Rules_FindBallInList(actor, nullptr); }

int32_t Anim_IsRunningNamedScript(const GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return 0;
  const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  return r && r->next ? 1 : 0;
}

int32_t Actor_IsUnassistedHuman(const ACTOR_CONTROLLER* c) {
  return c && c->user_slot != -1 && c->assist_flags == 0 ? 1 : 0;
}

int32_t Actor_IsComputerOrAssisted(const ACTOR_CONTROLLER* c) {
  if (!c) return 0;
  if (c->user_slot == -1) return 1;
  if (GameType_IsDrillRunning() && (GameType_GetDrillFlagWord() != 0 || GameType_GetDrillStateFlag() == 0)) return 1;
  return c->assist_flags & ((1u << 17) | (1u << 21)) ? 1 : 0;
}

void Anim_LinkNode(ACTOR_ATTACHMENT* node, GAME_ACTOR* owner) {
  if (!node || !owner) return;
  node->owner = owner;
  node->previous = nullptr;
  node->next = owner->attachments;
  if (node->next) node->next->previous = node;
  owner->attachments = node;
}

void Anim_AttachBallToActor(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball || !actor) return;
  ball->attachment.kind = ACTOR_ATTACHMENT_BALL;
  ball->attachment.object = ball;
  Anim_LinkNode(&ball->attachment, actor);
  ball->holder = actor;
}

ACTOR_ATTACHMENT* Anim_UnlinkNode(ACTOR_ATTACHMENT* node) {
  if (!node) return nullptr;
  ACTOR_ATTACHMENT* next = node->next;
  if (node->previous) node->previous->next = next;
  if (next) next->previous = node->previous;
  if (node->owner && node->owner->attachments == node) node->owner->attachments = next;
  node->owner = nullptr;
  node->next = nullptr;
  node->previous = nullptr;
  return next;
}

float Anim_GetMoveSpringStiffness(const GAME_ACTOR* actor, float x) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || GameType_GetCurrentStateId() != 10) return 250.0f;
  PLAYER_GAME_STATE* ps = Player_GetActorGameState(actor);
  const float rating = ps ? static_cast<float>(Player_GetRating(ps, AQL::kStiffnessRating)) : 0.0f;
  const float h = AQL::Clamp01((rating / 99.0f - 0.5f) * 2.0f);
  const GAME_ACTOR* holder = Anim_GetBallHolder();
  const ANIM_STATE* s = actor->anim_state;
  const GAME_ACTOR* target = actor->behavior_stack ? actor->behavior_stack->matchup_actor : nullptr;
  float o, t;
  if (holder && actor == holder) {
    o = 240.0f;
    t = 50.0f;
  } else if ((s && (s->flag_word1 & (1u << 26))) || Anim_IsUserActionPrompted(actor, 0) ||
             (holder && target == holder)) {
    o = 250.0f;
    t = 120.0f;
  } else {
    const float stick = actor->controller ? actor->controller->stick_magnitude : 0.0f;
    const float v = AQL::Clamp01((stick - 0.4f) * 1.6666666f);
    o = (1.0f - v) * 250.0f + v * 220.0f;
    t = (1.0f - v) * 120.0f + v * 100.0f;
  }
  if (Actor_IsUnassistedHuman(actor->controller)) {
    o *= 2.5f;
    t *= 2.5f;
  }
  const float u = t * (1.0f - x) + (o - 1.0f) * x;
  return u + (o - u) * h;
}

float Anim_Atan2Angle(float x, float z) { return Util_Atan2Angle16(x, z); }

void Util_CopyWords(void* destination, const void* source, size_t bytes) {
  // Word by word, as the copy chooser's multiple-of-four routine; a tail
  // shorter than a word is not touched.
  auto* d = static_cast<unsigned char*>(destination);
  const auto* s = static_cast<const unsigned char*>(source);
  for (size_t i = 0; i + 4 <= bytes; i += 4) std::memcpy(d + i, s + i, 4);
}

int32_t GameType_IsInPlayState() {
  if (GameMode_IsLocalVariant2() || GameType_GetCurrentKind() == AQL::kHorseKind) return 0;
  const int32_t g = GameType_GetCurrentStateId();
  return g == 9 || g == 10 || g == 18 ? 1 : 0;
}

int32_t GameType_IsOpenPlayState() {
  switch (GameType_GetCurrentStateId()) {
    case 1: case 3: case 4: case 5: case 6: case 7: case 19: return 0;
    default: return 1;
  }
}

int32_t GameType_IsDrillEleven() {
  if (!GameType_IsDrillRunning() || GameType_GetDrillKind() != 11) return 0;
  return GameType_GetDrillStateFlag() == 0 || GameType_GetDrillFlagWord() != 0 ? 1 : 0;
}

int32_t Anim_IsGroupStateFree() {
  if (AQL::group_flags[0] && !AQL::group_flags[1]) return 0;
  for (const GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p->anim_state && p->anim_state->desc && p->anim_state->desc->id == AQL::kGroupStateId) return 0;
  return 1;
}

float Anim_GetGroupStateValue() { return AQL::group_value; }

void Anim_SetGroupStateWords(int32_t first_flag, int32_t second_flag, float value) {
  AQL::group_flags[0] = first_flag;
  AQL::group_flags[1] = second_flag;
  AQL::group_value = value;
}

