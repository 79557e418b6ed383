#include "gameplay/anim/state/player_pass.h"

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/state/actor_pass.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/ball/core/ball_frame_checks.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/ball/physics/ball_touches.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/courteval/offence/passer_follow_up.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/ball_gather.h"
#include "gameplay/multianim/services/frame_contests.h"
#include "gameplay/players/order/game_seams.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/actors/collision/collision_body.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/teamai/states/dribble_state.h"

namespace player_pass_local {

PendingPassRelease g_release = {};

constexpr int32_t kBallPassInFlight = 5;
constexpr int32_t kBallLoose = 7;
constexpr int32_t kCategoryDecay = 0x37;
constexpr int32_t kCategoryCatch = 0x11;
constexpr uint32_t kOverrideNoReach = 1u << 29;
constexpr uint32_t kClipStanding = 1u << 4;
constexpr uint32_t kClipOutsideZone = 0x380u;

bool IsShotMove(int32_t m) { return m == 17 || (m >= 19 && m <= 41); }
// The dribble queues passes as well; they leave once the state unlocks.
bool IsPassMove(int32_t m) { return m >= 1 && m <= 16; }

float PlanarSpeed(const GAME_ACTOR* a) {
  if (!a->physics) return 0.0f;
  const float* v = a->physics->velocity;
  return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}

bool HoldsStillCategory(int32_t category) {
  return category == 0x1f || category == 0x1e || category == 0x0c || category == 0x20 || category == 0x15;
}

// ------------------------------------------------------------ prelude

struct PRELUDE {
  GAME_ACTOR* first;
  int32_t local;  // the local variant 2
  GAME_BALL* ball;
};

struct PRELUDE_STEP {
  const char* name;
  bool (*when)(const PRELUDE& p);
  void (*run)(PRELUDE& p);
};

bool Always(const PRELUDE&) { return true; }

constexpr PRELUDE_STEP kPrelude[] = {
    {"first player", &Always, [](PRELUDE& p) { p.first = Anim_GetFirstSteppedPlayer(); }},
    // The nearest player of either team reaching for the ball 1/15 s ahead
    // is a computer player's tip.
    {"Ball_TryAIReboundTips",
     [](const PRELUDE& p) {
       if (p.local) return false;
       if (GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 1) return false;
       return !(CourtEval_IsDrillFlagSet(kOverrideNoReach));
     },
     [](PRELUDE& p) { Ball_TryAIReboundTips(p.ball, BALL_TIP_SEARCH_LIMIT); }},
    {"MultiAnim_StartContestedGather", &Always, [](PRELUDE&) { MultiAnim_StartContestedGather(); }},
    {"Ball_UpdatePendingTips", &Always, [](PRELUDE&) { Ball_UpdatePendingTips(); }},
    {"CourtEval_FindLooseBallGrabber",
     [](const PRELUDE& p) {
       return !p.local && p.ball && Ball_PassesHandOverCheck(p.ball) && p.ball->last_holder &&
              p.ball->last_holder->kind == ACTOR_KIND_PLAYER;
     },
     [](PRELUDE& p) { CourtEval_FindLooseBallGrabber(p.ball->last_holder->team); }},
    {"Ball_UpdateInterceptReactions", &Always, [](PRELUDE&) { Ball_UpdateInterceptReactions(); }},
    {"Ball_TryInterceptLobPass", &Always, [](PRELUDE&) { Ball_TryInterceptLobPass(); }},
    {"TeamAI_UpdateOffencePartnerActions", &Always, [](PRELUDE&) { TeamAI_UpdateOffencePartnerActions(); }},
    {"TeamAI_AssistHumanDefenders",
     [](const PRELUDE& p) {
       if (p.local) return false;
       const int32_t state = GameType_GetCurrentStateId();
       return state == GAME_STATE_LIVE ||
              (state == GAME_STATE_DEAD_BALL && Rules_GetState()->inbound_phase == 3);
     },
     [](PRELUDE&) { TeamAI_AssistHumanDefenders(); }},
    {"TeamAI_UpdateDefenceAgainstHandler", &Always, [](PRELUDE&) { TeamAI_UpdateDefenceAgainstHandler(); }},
    {"Anim_ScanTeamForLooseStarts", &Always, [](PRELUDE&) { Anim_ScanTeamForLooseStarts(); }},
    {"PendingPassRelease", [](const PRELUDE&) { return g_release.armed != 0; },
     [](PRELUDE&) {
       PendingPassRelease& r = g_release;
       const float due = r.release_time + (r.early ? -ANIM_PASS_RELEASE_DELAY : ANIM_PASS_RELEASE_DELAY);
       if (!(GameTimer_GetRootSeconds() > due)) return;
       if (r.ball && r.ball->state == kBallPassInFlight && r.ball->receiver == r.receiver)
         Ball_ReleaseFromHolder(r.ball, kBallLoose);
       r.armed = 0;
     }},
    {"MultiAnim_FireDelayedPass", &Always, [](PRELUDE&) { MultiAnim_FireDelayedPass(); }},
};

// ------------------------------------------------------------ per player

struct PLAYER_STEP {
  const char* name;
  void (*run)(GAME_ACTOR* a, ANIM_STATE* s, float dt, float now);
};

void MoveChanged(ACTOR_CONTROLLER* c, int32_t move) {
  if (c->on_move_changed) c->on_move_changed(c, move);
}

constexpr PLAYER_STEP kPlayerSteps[] = {
    {"pre-update hook",
     [](GAME_ACTOR* a, ANIM_STATE* s, float, float) {
       if (s->pre_update_hook) s->pre_update_hook(a);
     }},
    {"Anim_UpdateFootFlags", [](GAME_ACTOR* a, ANIM_STATE* s, float, float) { Anim_UpdateFootFlags(s, a); }},
    {"foot contacts", [](GAME_ACTOR* a, ANIM_STATE* s, float, float) { Anim_UpdateFootContacts(s, a); }},
    {"decay record",
     [](GAME_ACTOR* a, ANIM_STATE* s, float dt, float now) {
       auto& d = s->decay;
       if (d.counter > 0) {
         if (Anim_GetStateCategory(a) == kCategoryDecay) {
           d.counter_stamp = now + ANIM_DECAY_COUNTER_HOLD;
         } else if (now - d.counter_stamp > ANIM_DECAY_COUNTER_HOLD) {
           d.counter = 0;
         }
       }
       if (!d.level_active) return;
       const float remaining = d.level_end_time - now;
       // At or past the end time the level is spent: no division by a
       // remaining time of 0 or less.
       if (dt > remaining || remaining <= 0.0f) {
         d.level = 0.0f;
         d.level_active = 0;
       } else {
         d.level -= d.level / remaining * dt;
       }
     }},
    {"shot queue",
     [](GAME_ACTOR* a, ANIM_STATE* s, float, float) {
       ACTOR_CONTROLLER* c = a->controller;
       if (!c) return;
       if (s->flag_word2 & ANIM_FLAG_WORD2_SHOT_QUEUE) {
         if (c->requested_move >= 17 && c->requested_move <= 41) {
           Anim_QueueShotMove(a, c);
           c->requested_move = 0;
           MoveChanged(c, 0);
         }
       } else if (!(s->state_flags & ANIM_STATE_MOVE_LOCK) && (IsShotMove(s->queued_move) || IsPassMove(s->queued_move))) {
         c->requested_move = s->queued_move;
         MoveChanged(c, s->queued_move);
         c->move_arg = s->queued_move_argument;
         s->queued_move = 0;
         s->queued_move_argument = 0;
         s->move_index = -1;
       }
     }},
    {"stay in action",
     [](GAME_ACTOR* a, ANIM_STATE* s, float, float) {
       if (s->desc != &ANIM_STATE_ACTION && s->desc != &DRIBBLE_STATE) return;
       if (a->controller && Anim_GetMoveState(a->controller->requested_move) == &ANIM_STATE_MOVE)
         s->move_index = a->controller->requested_move;
     }},
    {"Anim_StepActor", [](GAME_ACTOR* a, ANIM_STATE*, float, float) { Anim_StepActor(a); }},
    {"state stamps",
     [](GAME_ACTOR* a, ANIM_STATE* s, float, float now) {
       if (s->desc == &ANIM_STATE_ACTION) s->last_move_choice_time = now;
       if (Anim_GetStateCategory(a) == kCategoryCatch) s->last_category11_time = now;
     }},
    {"exposed handler",
     [](GAME_ACTOR* a, ANIM_STATE* s, float dt, float) {
       COLLISION_BODY* body = a->body;
       if (body) body->flags &= ~ANIM_AI_EXPOSED_HANDLER;
       bool standing;
       if (s->desc == &ANIM_STATE_ACTION) {
         standing = Anim_IsActionCommitted(a) != 0;
       } else {
         const float speed = PlanarSpeed(a);
         const bool standing_clip = a->anim_player && (a->anim_player->clip_word & kClipStanding);
         standing = speed < ANIM_STANDING_SPEED ||
                    (standing_clip && (!(s->state_flags & ANIM_STATE_MOVE_LOCK) || speed < ANIM_STANDING_CLIP_SPEED));
       }
       const bool holds = Anim_ActorHoldsBall(a) != 0;
       bool exposed = false;
       if (standing) {
         s->stand_still_time += dt;
         s->moving_time = 0.0f;
         exposed = holds && !HoldsStillCategory(Anim_GetStateCategory(a));
       } else {
         s->stand_still_time = 0.0f;
         s->moving_time += dt;
         const float* p = a->physics ? a->physics->position : nullptr;
         const bool in_zone = p && std::fabs(p[2]) < ANIM_EXPOSED_ZONE_HALF_LENGTH &&
                              std::fabs(p[0]) < ANIM_EXPOSED_ZONE_HALF_WIDTH;
         exposed = holds && !in_zone;
       }
       if (Anim_IsKindValueActive(a)) exposed = true;
       if (body && exposed) body->flags |= ANIM_AI_EXPOSED_HANDLER;
     }},
    {"ball-outside-zone timer",
     [](GAME_ACTOR* a, ANIM_STATE* s, float dt, float) {
       const bool outside = a->anim_player && (a->anim_player->clip_word & kClipOutsideZone);
       s->ball_outside_zone_time = outside ? s->ball_outside_zone_time + dt : 0.0f;
     }},
    {"stick timers",
     [](GAME_ACTOR* a, ANIM_STATE* s, float dt, float) {
       const float m = a->controller ? a->controller->stick_magnitude : 0.0f;
       if (m > 0.0f) {
         s->stick_active_time += dt;
         s->stick_idle_time = 0.0f;
         s->idle_with_ball_time = 0.0f;
       } else {
         s->stick_active_time = 0.0f;
         s->stick_idle_time += dt;
         s->idle_with_ball_time = Anim_ActorHoldsBall(a) ? s->idle_with_ball_time + dt : 0.0f;
       }
     }},
    {"Anim_UpdateOutOfBoundsStickTimer", [](GAME_ACTOR* a, ANIM_STATE*, float, float) {
       Anim_UpdateOutOfBoundsStickTimer(a);
     }},
    {"timed flag",
     [](GAME_ACTOR* a, ANIM_STATE* s, float, float now) {
       if ((s->flag_word1 & ANIM_FLAG_WORD1_TIMED) && (now >= s->timed_flag_end_time || !Anim_ActorHoldsBall(a)))
         s->flag_word1 &= ~ANIM_FLAG_WORD1_TIMED;
     }},
    {"frame scratch", [](GAME_ACTOR*, ANIM_STATE* s, float, float) { s->frame_scratch = 0; }},
};

void StepPlayer(GAME_ACTOR* a, float dt, float now) {
  ANIM_STATE* s = a->anim_state;
  if (!s) return;
  const ANIM_PASS_TRACE trace = Anim_GetPassTrace();
  for (const PLAYER_STEP& step : kPlayerSteps) {
    if (trace) trace(step.name, a);
    step.run(a, s, dt, now);
  }
}

}  // namespace player_pass_local

PendingPassRelease* Anim_GetPendingPassRelease() { return &player_pass_local::g_release; }

GAME_ACTOR* Anim_GetFirstSteppedPlayer() {
  if (!GameMode_IsLocalVariant2()) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball && ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER) return ball->holder;
  }
  return Actor_GetFirstPlayer();
}

void Anim_QueueShotMove(GAME_ACTOR* actor, const ACTOR_CONTROLLER* controller) {
  if (!actor || !actor->anim_state || !controller) return;
  ANIM_STATE* s = actor->anim_state;
  const int32_t m = controller->requested_move;
  if (player_pass_local::IsShotMove(m)) {
    s->queued_move = m;
    s->queued_move_argument = controller->move_arg;
  } else if (m == 18 && (s->queued_move == 17 || (s->queued_move >= 20 && s->queued_move <= 41))) {
    s->queued_move = 19;
    s->queued_move_argument = controller->move_arg;
  }
}

void Anim_StepPlayers() {
  using namespace player_pass_local;
  const ANIM_PASS_TRACE trace = Anim_GetPassTrace();
  PRELUDE p = {nullptr, GameMode_IsLocalVariant2(), Ball_GetCurrentBall()};
  for (const PRELUDE_STEP& step : kPrelude) {
    if (!step.when(p)) continue;
    if (trace) trace(step.name, nullptr);
    step.run(p);
  }
  // The walk runs from the first player to the end of the list and on from
  // the head up to the first player again. A first player that is not on
  // the list would never be met again: the walk then starts at the head,
  // so that each member is stepped once.
  GAME_ACTOR* head = Actor_GetFirstPlayer();
  int32_t count = 0;
  bool member = false;
  for (GAME_ACTOR* a = head; a; a = Actor_GetNextOfKind(a)) {
    ++count;
    if (a == p.first) member = true;
  }
  GAME_ACTOR* first = member ? p.first : head;
  const float dt = GameTimer_GetLastStep();
  const float now = GameTimer_GetRootSeconds();
  GAME_ACTOR* a = first;
  for (int32_t i = 0; i < count && a; ++i) {
    // A player without a team record is the all-actor pass's.
    if (a->team) StepPlayer(a, dt, now);
    a = Actor_GetNextOfKind(a);
    if (!a) a = head;
    if (a == first) break;
  }
}

void Anim_StepAllForPresentation() {
  Anim_StepPlayers();
  Anim_StepAllActors();
}
