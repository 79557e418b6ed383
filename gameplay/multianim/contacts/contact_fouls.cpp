#include "gameplay/multianim/contacts/contact_fouls.h"

#include <algorithm>

#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/weak_hand.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/double_team.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/contacts/player_tests.h"
#include "gameplay/players/ratings/rating_terms.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

const TUNING_CURVE3 MULTIANIM_HOLDER_FOUL_CURVE_A = {55.0f, 88.0f, 99.0f, 0.8f, 1.0f, 1.5f};
const TUNING_CURVE3 MULTIANIM_HOLDER_FOUL_CURVE_B = {55.0f, 75.0f, 99.0f, 0.2f, 1.0f, 2.0f};

namespace contact_fouls_local {
constexpr int32_t kPool = 16;
MULTIANIM_PAIR_CONTACT contacts[kPool] = {};

GAME_ACTOR* Partner(const GAME_ACTOR* a) { return a && a->body ? a->body->linked_actor : nullptr; }
bool OnOffence(const GAME_ACTOR* a) { return a->team && a->team == Rules_GetState()->offence; }
bool OnDefence(const GAME_ACTOR* a) { return a->team && a->team == Rules_GetState()->defence; }
// Rule bit 24 spares an attacker whose partner passes the rules' partner test.
bool Spared(GAME_ACTOR* partner) { return GameType_TestRuleBit(0, 24) && Rules_PassesPartnerTest(partner); }
GAME_ACTOR* CurrentHolder() {
  if (GameMode_IsLocalVariant2()) return nullptr;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball ? ball->holder : nullptr;
}
}  // namespace contact_fouls_local
namespace CFL = contact_fouls_local;

float MultiAnim_GetHolderFoulChance(GAME_ACTOR* defender, GAME_ACTOR* holder) {
  if (!defender || !holder) return 0.0f;
  const int32_t hand = Ball_ApplyWeakHand(holder, MultiAnim_GetActorRating(holder, 9));
  const int32_t foul =
      Player_BlendAttributeWithRating({Actor_GetPlayerRow(defender), defender}, MultiAnim_GetActorRating(defender, 14));
  return Rules_GetRuleChance13(defender) * TeamAI_EvalCurve3(&MULTIANIM_HOLDER_FOUL_CURVE_A, static_cast<float>(hand)) *
         TeamAI_EvalCurve3(&MULTIANIM_HOLDER_FOUL_CURVE_B, static_cast<float>(foul));
}

void MultiAnim_HolderContactFoul(GAME_ACTOR* defender, GAME_ACTOR* holder) {
  if (!defender || !holder) return;
  if (MultiAnim_DrawRefereeCall(defender, 3, MultiAnim_GetHolderFoulChance(defender, holder)))
    MultiAnim_CallDefensiveFoul(holder, defender);
}

void MultiAnim_CheckDoubleTeamFoul(GAME_ACTOR* actor) {
  GAME_ACTOR* holder = MultiAnim_GetDoubleTeamTrio()->holder;
  if (!actor || !holder || holder != CFL::CurrentHolder()) return;
  Rules_RunContactStep(actor, Ball_GetCurrentBall(), 1);
  MultiAnim_HolderContactFoul(actor, holder);
}

void MultiAnim_ResolvePendingFoul() {
  const int32_t state = GameType_GetCurrentStateId();
  if (state != 8 && state != 10 && state != 14) return;
  if (!Rules_HasPendingFoul()) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!GameMode_IsLocalVariant2() && ball && ball->state == 3) return;
  if (Rules_GetPlayStateWord() == 7) return;
  Rules_ResolvePendingFoul();
}

void MultiAnim_PartnerContactFoul(GAME_ACTOR* actor) {
  GAME_ACTOR* partner = CFL::Partner(actor);
  if (!partner || partner->kind != ACTOR_KIND_PLAYER) return;
  const int32_t pc = Anim_GetStateCategory(partner);
  if (pc < 2 || pc > 4) return;
  const int32_t c = Anim_GetStateCategory(actor);
  if (c != 2 && c != 3) return;
  if (CFL::OnOffence(actor) && Rules_ActorHasBall(actor)) {
    if (CFL::Spared(partner)) return;
    if (Util_RandomChance(std::min(1.0f, 2.0f * Rules_GetRuleChance11(actor)))) MultiAnim_CallOffensiveFoul(partner, actor);
  } else if (CFL::OnDefence(actor)) {
    if (Util_RandomChance(std::min(1.0f, 2.0f * Rules_GetRuleChance13(actor)))) MultiAnim_CallDefensiveFoul(partner, actor);
  }
}

MULTIANIM_PAIR_CONTACT* MultiAnim_GetPairContact(const GAME_ACTOR* actor) {
  const int32_t i = MultiAnim_GetPlayerPoolIndex(actor, CFL::kPool);
  return i >= 0 ? &CFL::contacts[i] : nullptr;
}
void MultiAnim_ClearPairContact(const GAME_ACTOR* actor) {
  if (MULTIANIM_PAIR_CONTACT* c = MultiAnim_GetPairContact(actor)) *c = {};
}
void MultiAnim_ResetPairContacts() { std::fill(std::begin(CFL::contacts), std::end(CFL::contacts), MULTIANIM_PAIR_CONTACT{}); }

int32_t MultiAnim_GetPartnerContactKind(GAME_ACTOR* partner) {
  if (!partner || !partner->anim_state || partner->anim_state->desc != &State50) return 5;
  const int32_t kind = MultiAnim_GetParticipantRecord(partner)->contact_kind;
  return kind >= 0 && kind < 5 ? kind : 5;
}

void MultiAnim_PairContactOutcome(GAME_ACTOR* actor) {
  GAME_ACTOR* partner = CFL::Partner(actor);
  MULTIANIM_PAIR_CONTACT* a = MultiAnim_GetPairContact(actor);
  MULTIANIM_PAIR_CONTACT* p = MultiAnim_GetPairContact(partner);
  if (!a || !p || a->outcome_mark == partner) return;
  a->outcome_mark = partner;
  p->outcome_mark = actor;
  const float chance = a->chance;
  const int32_t kind = MultiAnim_GetPartnerContactKind(partner);
  if (kind <= 3) {
    if (MultiAnim_DrawRefereeCall(partner, 4, chance)) MultiAnim_CallContactFoul(4, partner, actor);
  } else if (kind == 4) {
    if (p->offence_contact && !CFL::Spared(partner)) {
      if (MultiAnim_DrawRefereeCall(partner, 1, chance)) MultiAnim_CallOffensiveFoul(partner, actor);
    } else if (MultiAnim_DrawRefereeCall(partner, 2, chance)) {
      MultiAnim_CallContactFoul(2, partner, actor);
    }
  }
}
