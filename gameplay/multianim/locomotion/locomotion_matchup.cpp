#include "gameplay/multianim/locomotion/locomotion_matchup.h"

#include <cmath>

#include "engine/diag/assert.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_situation.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace locomotion_matchup_local {
LOCOMOTION_MATCHUP_SCOPE* open_scope = nullptr;
LOCOMOTION_MATCHUP_SCOPE* ScopeOf(const GAME_ACTOR* actor) {
  return open_scope && open_scope->actor == actor ? open_scope : nullptr;
}
// The matchup from the marking: found says whether it is one (else the
// nearest opponent is the answer); either says it answers both modes (an
// attacker's).
GAME_ACTOR* MarkedMatchup(const GAME_ACTOR* actor, int32_t use_opponent, int32_t* found, int32_t* either) {
  *found = 1;
  *either = 0;
  const RULES_STATE* rules = Rules_GetState();
  if (rules && actor->team && actor->team == rules->defence) {
    // No opponent or a stored null is no matchup: the nearest opponent
    // stands in.
    GAME_ACTOR* m = use_opponent ? Actor_GetOpponent(actor)
                                 : actor->behavior_stack ? actor->behavior_stack->matchup_actor : nullptr;
    *found = m ? 1 : 0;
    return m;
  }
  *either = 1;
  if (const TEAM_GAME_RECORD* other = actor->team ? actor->team->opponent : nullptr)
    for (GAME_ACTOR* p = other->first_player; p; p = Actor_GetNextTeammate(p))
      if (Actor_GetOpponent(p) == actor) return p;
  *found = 0;
  return nullptr;
}
GAME_ACTOR* Nearest(const GAME_ACTOR* actor) {
  const TEAM_GAME_RECORD* other = actor->team ? actor->team->opponent : nullptr;
  GAME_ACTOR* nearest = nullptr;
  if (other && actor->physics) nearest = Player_FindNearestOnTeam(other, nullptr, actor->physics->position);
  else if (!other) nearest = Actor_GetFirstPlayer();
  if (!nearest && other) nearest = other->first_player;
  return nearest;
}
// The nearest, kept in the scope while its positions are held.
GAME_ACTOR* ScopedNearest(LOCOMOTION_MATCHUP_SCOPE* scope, const GAME_ACTOR* actor) {
  if (!scope || !scope->held) return Nearest(actor);
  if (!scope->nearest_known) {
    scope->nearest = Nearest(actor);
    scope->nearest_known = 1;
  }
#ifndef NDEBUG
  KZ_ASSERT(scope->nearest == Nearest(actor), "a held stretch of the locomotion step moved a player");
#endif
  return scope->nearest;
}
GAME_ACTOR* ScopedBallHandler(const GAME_ACTOR* actor) {
  LOCOMOTION_MATCHUP_SCOPE* scope = ScopeOf(actor);
  if (!scope || !scope->held) return Actor_GetBallHandler();
  if (!scope->handler_known) {
    scope->handler = Actor_GetBallHandler();
    scope->handler_known = 1;
  }
#ifndef NDEBUG
  KZ_ASSERT(scope->handler == Actor_GetBallHandler(), "a held stretch of the locomotion step handed the ball");
#endif
  return scope->handler;
}
float ScopedBasketDistance(const GAME_ACTOR* actor) {
  LOCOMOTION_MATCHUP_SCOPE* scope = ScopeOf(actor);
  if (!scope || !scope->held) return Player_GetDistanceToAttackBasket(actor);
  if (!scope->basket_known) {
    scope->basket = Player_GetDistanceToAttackBasket(actor);
    scope->basket_known = 1;
  }
#ifndef NDEBUG
  KZ_ASSERT(scope->basket == Player_GetDistanceToAttackBasket(actor), "a held stretch of the locomotion step moved a player");
#endif
  return scope->basket;
}
}  // namespace locomotion_matchup_local
namespace LMUL = locomotion_matchup_local;

GAME_ACTOR* MultiAnim_GetHeldBallHandler(const GAME_ACTOR* actor) { return LMUL::ScopedBallHandler(actor); }
float MultiAnim_GetDistanceToAttackBasket(const GAME_ACTOR* actor) { return LMUL::ScopedBasketDistance(actor); }

LOCOMOTION_POSITIONS_HELD::LOCOMOTION_POSITIONS_HELD(const GAME_ACTOR* actor) {
  scope_ = LMUL::ScopeOf(actor);
  if (!scope_ || scope_->held) {
    scope_ = nullptr;  // an outer hold already stands
    return;
  }
  scope_->held = 1;
  scope_->nearest_known = scope_->handler_known = scope_->basket_known = 0;
  scope_->ball_matchup[0] = scope_->ball_matchup[1] = -1;
}

void LOCOMOTION_POSITIONS_HELD::End() {
  if (!scope_) return;
  scope_->held = 0;
  scope_->nearest_known = scope_->handler_known = scope_->basket_known = 0;
  scope_->ball_matchup[0] = scope_->ball_matchup[1] = -1;
  scope_ = nullptr;
}

LOCOMOTION_MATCHUP_SCOPE::LOCOMOTION_MATCHUP_SCOPE(const GAME_ACTOR* a) {
  if (LMUL::open_scope) return;
  actor = a;
  open_ = 1;
  LMUL::open_scope = this;
}

LOCOMOTION_MATCHUP_SCOPE::~LOCOMOTION_MATCHUP_SCOPE() {
  if (open_) LMUL::open_scope = nullptr;
}

GAME_ACTOR* MultiAnim_GetMatchup(const GAME_ACTOR* actor, int32_t use_opponent) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return nullptr;
  const int32_t k = use_opponent ? 1 : 0;
  LOCOMOTION_MATCHUP_SCOPE* scope = LMUL::ScopeOf(actor);
  if (scope && scope->known[k]) return scope->answer[k];
  if (scope && (scope->unmarked || scope->unfound[k])) return LMUL::ScopedNearest(scope, actor);
  int32_t found = 0, either = 0;
  GAME_ACTOR* m = LMUL::MarkedMatchup(actor, use_opponent, &found, &either);
  if (!found) {
    // An unmarked attacker is unmarked in both modes; a defender's two
    // modes are looked up apart.
    if (scope && either) scope->unmarked = 1;
    else if (scope) scope->unfound[k] = 1;
    return LMUL::ScopedNearest(scope, actor);
  }
  if (scope)
    for (int32_t i = 0; i < 2; ++i)
      if (either || i == k) scope->answer[i] = m, scope->known[i] = 1;
  return m;
}

namespace locomotion_matchup_local {
int32_t IsMatchupBallHandler(const GAME_ACTOR* actor, int32_t loose) {
  const GAME_ACTOR* m = MultiAnim_GetMatchup(actor, 0);
  if (!m) return 0;
  // With a ball handler his assignment is taken to target the ball (the
  // record names players only); without one the actor's own assignment
  // names the reference, an on-court target.
  const GAME_ACTOR* handler = LMUL::ScopedBallHandler(actor);
  const GAME_ACTOR* reference = handler ? handler : Anim_GetAssignmentBallPlayer(actor);
  if (m == reference) return 1;
  if (loose && GameType_GetCurrentStateId() == 8 && m == MultiAnim_GetRoleActor(19)) return 1;
  return Anim_ActorHoldsBall(m);
}
}  // namespace locomotion_matchup_local

int32_t MultiAnim_IsMatchupBallHandler(const GAME_ACTOR* actor, int32_t loose) {
  LOCOMOTION_MATCHUP_SCOPE* scope = LMUL::ScopeOf(actor);
  if (!scope || !scope->held) return LMUL::IsMatchupBallHandler(actor, loose);
  int8_t& kept = scope->ball_matchup[loose ? 1 : 0];
  if (kept < 0) kept = static_cast<int8_t>(LMUL::IsMatchupBallHandler(actor, loose) ? 1 : 0);
#ifndef NDEBUG
  KZ_ASSERT(kept == (LMUL::IsMatchupBallHandler(actor, loose) ? 1 : 0), "a held stretch of the locomotion step handed the ball");
#endif
  return kept;
}

float MultiAnim_GetDepthToAttackBasket(const GAME_ACTOR* actor) {
  const RULES_STATE* rules = Rules_GetState();
  const TEAM_GAME_RECORD* offence = rules ? rules->offence : nullptr;
  if (!actor || (actor->kind == ACTOR_KIND_PLAYER && actor->team == offence) || !offence)
    return MultiAnim_GetDistanceToAttackBasket(actor);
  const float dir = static_cast<float>(Actor_GetAttackDirection(offence));
  const GAME_ACTOR* deepest = nullptr;
  float depth = -3048.0f;
  for (const GAME_ACTOR* p = offence->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (!p->physics) continue;
    const float d = p->physics->position[2] * dir;
    if (d > depth) depth = d, deepest = p;
  }
  if (!deepest) return MultiAnim_GetDistanceToAttackBasket(actor);
  return ACTOR_BASKET_Z - std::fabs(deepest->physics->position[2]);
}

int32_t MultiAnim_IsSetClass10332(const LOCOMOTION_SET* set) {
  return set && (set->mask_low & 0x70332u) == 0x10332u ? 1 : 0;
}
int32_t MultiAnim_IsSetClass102(const LOCOMOTION_SET* set) {
  return set && (set->mask_low & 0x302u) == 0x102u ? 1 : 0;
}
int32_t MultiAnim_IsSetStandClass(const LOCOMOTION_SET* set) {
  return set && !(set->mask_low & 0x31u) && (set->mask_low & 0x2u) && (set->mask_low & 0xcu) ? 1 : 0;
}

namespace locomotion_matchup_local {
const LOCOMOTION_BLOCK* Block(const ANIM_STATE* s) {
  return s && s->desc == &ANIM_STATE_ACTION ? MultiAnim_LocomotionBlock(s) : nullptr;
}
}  // namespace locomotion_matchup_local

int32_t MultiAnim_IsInReleaseStop(const ANIM_STATE* s) {
  const LOCOMOTION_BLOCK* b = locomotion_matchup_local::Block(s);
  return b && MultiAnim_IsEntryReleaseStop(b->active.entry) ? 1 : 0;
}
int32_t MultiAnim_IsInKind8Turn(const ANIM_STATE* s) {
  const LOCOMOTION_BLOCK* b = locomotion_matchup_local::Block(s);
  return b && b->active.kind == 8 && b->active.entry && (b->active.entry->flags_a & 0x4u) ? 1 : 0;
}
int32_t MultiAnim_IsInCategory35Move(const ANIM_STATE* s) {
  if (!s || !s->desc) return 0;
  if ((s->desc->id >> 24) == 0x35u) return 1;
  const LOCOMOTION_BLOCK* b = locomotion_matchup_local::Block(s);
  return b && b->active.set && (b->active.set->mask_low & 0x80001002u) == 0x80000002u ? 1 : 0;
}
int32_t MultiAnim_IsInContestState(const GAME_ACTOR* actor) {
  switch (Anim_GetStateCategory(actor)) {
    case 10:
    case 22:
    case 23:
    case 38:
    case 39:
      return 1;
    default:
      return 0;
  }
}

void MultiAnim_InitContestBlock(ANIM_STATE* state, const GAME_ACTOR* actor) {
  if (!state) return;
  ANIM_CONTEST_BLOCK& b = state->contest_block;
  b = ANIM_CONTEST_BLOCK{};
  if (actor && actor->physics)
    for (int32_t c = 0; c < 4; ++c) b.start[c] = b.current[c] = actor->physics->position[c];
  b.start_time = GameTimer_GetRootSeconds();
  b.rates[0] = b.rates[1] = 1.0f;
  b.limits[0] = b.limits[1] = -1.0f;
  if (actor && actor->controller) {
    b.controller_words[0] = actor->controller->assist_flags;
    b.controller_words[1] = actor->controller->buttons;
  }
  b.free_hands = (state->flag_word & 0x60u) ? 0 : 1;
  b.indices[0] = b.indices[1] = -1;
  b.counters[0] = b.counters[1] = 1;
  for (const ACTOR_ATTACHMENT* a = actor ? actor->attachments : nullptr; a; a = a->next)
    if (a->kind == ACTOR_ATTACHMENT_BALL) {
      b.ball = static_cast<GAME_BALL*>(a->object);
      break;
    }
  b.defaults[0] = MULTIANIM_CONTEST_DEFAULTS[0];
  b.defaults[1] = MULTIANIM_CONTEST_DEFAULTS[1];
}

ANIM_CONTEST_BLOCK* MultiAnim_GetContestBlock(GAME_ACTOR* actor) {
  return actor && actor->anim_state && MultiAnim_IsInContestState(actor) ? &actor->anim_state->contest_block : nullptr;
}

int32_t MultiAnim_GetUserContestInput(const GAME_ACTOR* actor, int32_t* out) {
  constexpr int32_t kContestAction = 5;
  constexpr float kHeld = 0.9f;
  const int32_t slot = actor && actor->controller ? actor->controller->user_slot : -1;
  if (slot < 0) return 1;
  if (!MultiAnim_IsSlotEntryActive(slot, kContestAction) || MultiAnim_GetSlotEntryFloat(slot, kContestAction) < kHeld)
    return 2;
  if (out) *out = MultiAnim_GetSlotEntryInt(slot, kContestAction);
  return 0;
}

int32_t MultiAnim_WasInContestState(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  const ANIM_STATE* s = actor->anim_state;
  if (s && s->prev_desc) {
    switch (s->prev_desc->id >> 24) {
      case 10:
      case 22:
      case 23:
      case 38:
      case 39:
      case 48:
        return 1;
      default:
        break;
    }
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && ball->shooter == actor && GameTimer_GetRootSeconds() - ball->release_time < 2.0f ? 1 : 0;
}
