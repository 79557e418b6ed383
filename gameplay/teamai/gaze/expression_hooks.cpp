#include "gameplay/teamai/gaze/expression_hooks.h"

#include "engine/math/random.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/events/expression_mode.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "league/game_mode/settings/game_settings.h"

namespace expression_hooks_local {

EXPRESSION_HOOK_SERVICES g_services{};

constexpr int32_t kContactStrong[] = {27, 31, 30, 37, 39, 62, 63, 92, 55, 56};
constexpr int32_t kContactWeak[] = {24, 28, 18, 19, 55, 56, 77, 78};
constexpr int32_t kBallScramble[] = {50, 67, 68, 77, 53, 54};
constexpr int32_t kDive[] = {50, 27, 31, 45, 46, 47, 62, 77, 78, 91, 71, 72};
constexpr int32_t kCollideFirst[] = {27, 31, 30, 37, 39, 62, 63, 92};
constexpr int32_t kCollideSecond[] = {23, 24, 55, 56, 51, 52};
constexpr int32_t kBackDownOffence[] = {24, 25, 18, 19, 53, 54, 55, 56};
constexpr int32_t kBackDownDefence[] = {24, 18, 19, 53, 54, 55, 56};

// Re-enters the row (unless held) and replays clips of id 9 or more.
void ReEnterOrReplay(GAME_ACTOR* a) {
  EXPRESSION_RECORD* r = TeamAI_GetExpressionRecord(a);
  if (!r) return;
  if (r->current_clip >= 9) return TeamAI_PlayExpressionClip(a, r->current_clip, &ReEnterOrReplay, 0.0f);
  TeamAI_SwitchExpression(r->row, a);
}

// Switch to the row (refused while held) and play one clip of the list
// (played also while held).
template <size_t N>
void React(GAME_ACTOR* a, const EXPRESSION_ROW* row, const int32_t (&list)[N]) {
  if (!TeamAI_GetExpressionRecord(a)) return;
  TeamAI_SwitchExpression(row, a);
  const uint32_t word = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
  TeamAI_PlayExpressionClip(a, list[N == 8 ? (word & 7u) : word % N], &ReEnterOrReplay, 0.0f);
}

// Mode m: the same mode (or one of its group) refreshes the snapshot.
void WantMode(GAME_ACTOR* a, int32_t m, int32_t groups) {
  EXPRESSION_RECORD* r = TeamAI_GetExpressionRecord(a);
  if (!r) return;
  const int32_t cur = r->mode_id;
  const int32_t same = cur == m || (groups && ((cur >= 22 && cur <= 25 && m >= 22 && m <= 25) ||
                                              (cur >= 27 && cur <= 30 && m >= 27 && m <= 30)));
  if (same) {
    r->snapshot = a->anim_state ? a->anim_state->desc : nullptr;
    return;
  }
  r->mode_id = m;
  TeamAI_SwitchExpression(EXPR_MOOD, a);
}

}  // namespace expression_hooks_local

namespace EHL = expression_hooks_local;

void TeamAI_SetExpressionHookServices(const EXPRESSION_HOOK_SERVICES* services) {
  EHL::g_services = services ? *services : EXPRESSION_HOOK_SERVICES{};
}
const EXPRESSION_HOOK_SERVICES& TeamAI_GetExpressionHookServices() { return EHL::g_services; }

void TeamAI_ReactToContactAnim(GAME_ACTOR* actor, int32_t strong) {
  if (strong) EHL::React(actor, EXPR_PLAIN, EHL::kContactStrong);
  else EHL::React(actor, EXPR_PLAIN, EHL::kContactWeak);
}

void TeamAI_EnterCatchExpression(GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || GameType_GetCurrentStateId() != 10) return;
  TeamAI_SwitchExpression(EXPR_EVENT_PHASE_CATCH, actor);
}

void TeamAI_ReactToBallScramble(GAME_ACTOR* actor) { EHL::React(actor, EXPR_PLAIN, EHL::kBallScramble); }
void TeamAI_ReactToDive(GAME_ACTOR* actor) { EHL::React(actor, EXPR_PLAIN, EHL::kDive); }

void TeamAI_ReactToCollision(GAME_ACTOR* first, GAME_ACTOR* second) {
  EHL::React(first, EXPR_PLAIN, EHL::kCollideFirst);
  EHL::React(second, EXPR_PLAIN, EHL::kCollideSecond);
}

void TeamAI_ReactToBackDown(GAME_ACTOR* offence, GAME_ACTOR* defence) {
  using namespace expression_hooks_local;
  if (!offence) return;
  GameTimer* t = g_services.slot_timer ? g_services.slot_timer(Actor_GetCourtSlot(offence)) : nullptr;
  if (t && !(t->timerFlags & (GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR))) t->value += 1.0f;
  if (g_services.Presentation_PostBackDownStartEvent) g_services.Presentation_PostBackDownStartEvent(offence, defence);
  if (g_services.back_down_hook) g_services.back_down_hook(offence, defence);
  React(offence, EXPR_PLAIN, kBackDownOffence);
  if (defence) React(defence, EXPR_PLAIN, kBackDownDefence);
}

void TeamAI_ReactToPickCollision(GAME_ACTOR* first, GAME_ACTOR* second) {
  TeamAI_SwitchExpression(&EXPRESSION_ROWS[20], first);
  TeamAI_SwitchExpression(&EXPRESSION_ROWS[20], second);
}

void TeamAI_SetExpressionMode(GAME_ACTOR* actor, int32_t mode) { EHL::WantMode(actor, mode, 1); }

void TeamAI_ReactToBallContact(GAME_ACTOR* actor) {
  using namespace expression_hooks_local;
  if (!TeamAI_GetExpressionRecord(actor)) return;
  if (!Rules_ActorHasBall(actor)) return Player_ChooseExpressionMode(actor);
  int32_t mode;
  GAME_ACTOR* thrower = g_services.throw_in_player ? g_services.throw_in_player() : nullptr;
  if (GameType_GetCurrentStateId() == 8 && thrower && thrower == actor) {
    const int32_t partner = g_services.throw_in_partner_test ? g_services.throw_in_partner_test() : 0;
    mode = partner <= 1 ? 3 : 4;
  } else {
    const uint32_t e = actor->anim_player ? actor->anim_player->clip_word : 0;
    if (e & 0x380u) mode = 0;
    else if (e & 0x70u) mode = 1;
    else return Player_ChooseExpressionMode(actor);
  }
  WantMode(actor, mode, 0);
}

void TeamAI_ExitCaptureState(GAME_ACTOR* actor) {
  if (!actor) return;
  // The channel-5 capture closed by the actor's kind code and script
  // global 60 set, as every landing exit does.
  Anim_CloseLandingRecord(actor);
  Player_ChooseExpressionMode(actor);
  Anim_ClearBodyHold(actor);
  Actor_ExitAnimState(actor);
}

int32_t TeamAI_IsBallInContest(const GAME_ACTOR* actor) {
  if (GameMode_IsLocalVariant2() || GameType_GetCurrentStateId() != 10) return 0;
  const GAME_BALL* b = Ball_GetCurrentBall();
  if (!b) return 0;
  if (b->state == 4 || b->state == 7) return 1;
  if (b->state != 3) return 0;
  GAME_ACTOR* designated = EHL::g_services.designated_actor ? EHL::g_services.designated_actor() : nullptr;
  return actor != b->shooter && (!designated || actor != designated) ? 1 : 0;
}
