#include "gameplay/ball/contact/contact_arming.h"

#include <cstdint>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/pairs/contact_callbacks.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "league/game_mode/settings/game_settings.h"

namespace contact_arming_local {

constexpr int32_t kShotUp = 3;
constexpr int32_t kShotFalling = 4;
constexpr float kReleaseWindow = 0.4f;  // the handler contact's shooter after his release

bool OnCourtPlayer(const GAME_ACTOR* a) {
  return a && a->kind == ACTOR_KIND_PLAYER && a->physics && a->body && Actor_GetCourtSlot(a) >= 1;
}
bool Ours(BODY_CONTACT_HANDLER h) { return h == &Anim_OnRunningContact || h == &Anim_OnHandlerContact; }

// The shooter whose defenders hold him: in his shot with the ball, or just
// released.
GAME_ACTOR* HeldShooter(const GAME_BALL* ball) {
  GAME_ACTOR* h = ball->holder;
  if (OnCourtPlayer(h)) return MultiAnim_TestActorStateCategory(Anim_GetStateCategory(h)) ? h : nullptr;
  if (ball->state == kShotUp && OnCourtPlayer(ball->shooter) &&
      GameTimer_GetRootSeconds() - ball->state_time < kReleaseWindow)
    return ball->shooter;
  return nullptr;
}

}  // namespace contact_arming_local

namespace CAL = contact_arming_local;

void Ball_ArmContactCallbacks() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const bool live = ball && GameType_GetCurrentStateId() == GAME_STATE_LIVE && !GameMode_IsLocalVariant2();
  const GAME_ACTOR* shooter = live ? CAL::HeldShooter(ball) : nullptr;
  const bool rebound = live && (ball->state == CAL::kShotUp || ball->state == CAL::kShotFalling);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!p->body) continue;
    BODY_CONTACT_HANDLER& h = p->body->handler;
    if (h && !CAL::Ours(h)) continue;
    BODY_CONTACT_HANDLER wanted = nullptr;
    if (CAL::OnCourtPlayer(p)) {
      if (shooter && p->team && p->team != shooter->team)
        wanted = &Anim_OnHandlerContact;
      else if (rebound)
        wanted = &Anim_OnRunningContact;
    }
    h = wanted;
  }
}
