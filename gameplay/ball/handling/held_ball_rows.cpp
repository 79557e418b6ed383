#include "gameplay/ball/handling/held_ball_rows.h"

#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/pairs/lane_pairs.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/handling/follow_up_types.h"
#include "gameplay/ball/handling/hold_states.h"
#include "gameplay/multianim/contacts/box_out_pairs.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/rules/flow/game_flow_hooks.h"

namespace held_ball_rows_local {
constexpr float kBlend = 0.2f;
constexpr float kBasketZ = 1274.445f;
constexpr int32_t kPartnerArc = 0x1555;  // 30 degrees: a pair's approach must lie this near the partner

int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t Angle16(float degrees) { return Signed16(static_cast<int32_t>(degrees * (65536.0f / 360.0f))); }
int32_t RowTurn(const MULTIANIM_FOLLOW_UP_ROW& row) { return Angle16(row.headings_deg[0] + row.headings_deg[1]); }

// The ball-holding state, entered unless the holder is in it already (a
// follow-up chained from its own clip keeps the state and its words);
// entered, it starts with no held move, and in live play his pivot foot is
// watched from where he stopped (a dead ball has no steps to count).
void EnterHolding(GAME_ACTOR* actor) {
  if (actor->anim_state->desc == &ANIM_STATE_STANDING_WITH_BALL) return;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(actor, &ANIM_STATE_STANDING_WITH_BALL);
  *Anim_StandingWords(actor->anim_state) = ANIM_STANDING_WORDS{};
  Anim_StartPivotWatch(actor);
}

GAME_ACTOR* FindPartner(GAME_ACTOR* actor) {
  GAME_ACTOR* p = Rules_FindNearestOpponent(actor, 0);
  if (!p || !p->physics || !p->anim_state || !actor->physics) return nullptr;
  const float dx = p->physics->position[0] - actor->physics->position[0];
  const float dz = p->physics->position[2] - actor->physics->position[2];
  if (dx * dx + dz * dz > BALL_FOLLOW_UP_PARTNER_RANGE * BALL_FOLLOW_UP_PARTNER_RANGE) return nullptr;
  return MultiAnim_IsActorAvailable(p) ? p : nullptr;
}
}  // namespace held_ball_rows_local
namespace HBRL = held_ball_rows_local;

int32_t Ball_FollowUpRowFits(const MULTIANIM_FOLLOW_UP_ROW* row, uint32_t mask, uint32_t value) {
  if (!row || !row->refs[0].animation.get()) return 0;
  return ((row->value ^ value) & row->mask & mask) == 0 ? 1 : 0;
}

int32_t Ball_GetFollowUpWantedTurn(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  const float* p = actor->physics->position;
  const float basket_z = static_cast<float>(Actor_GetAttackDirection(actor->team)) * HBRL::kBasketZ;
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(-p[0], basket_z - p[2]));
  return HBRL::Signed16(to_basket - Anim_GetActorFacing(actor));
}

int32_t Ball_GetPartnerBearing(const GAME_ACTOR* actor, const GAME_ACTOR* partner) {
  if (!actor || !partner || !actor->physics || !partner->physics) return 0;
  const float* a = actor->physics->position;
  const float* b = partner->physics->position;
  const int32_t to_partner = static_cast<int32_t>(Util_Atan2Angle16(b[0] - a[0], b[2] - a[2]));
  return HBRL::Signed16(to_partner - Anim_GetActorFacing(actor));
}

int32_t Ball_MatchFollowUpRow(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                              const MULTIANIM_FOLLOW_UP_ROW* rows, int32_t count, uint32_t mask, uint32_t value) {
  if (!actor || !rows || count <= 0) return -1;
  GAME_ACTOR* partner = HBRL::FindPartner(actor);
  const int32_t to_basket = Ball_GetFollowUpWantedTurn(actor);
  const int32_t to_partner = partner ? Ball_GetPartnerBearing(actor, partner) : 0;
  int32_t best = -1, best_score = 0;
  for (int32_t i = 0; i < count; ++i) {
    const MULTIANIM_FOLLOW_UP_ROW& row = rows[i];
    if (!Ball_FollowUpRowFits(&row, mask, value)) continue;
    int32_t score = 0;
    if (row.two_actor) {
      // A pair needs its partner standing where the clip puts him.
      if (!partner || !row.refs[1].animation.get()) continue;
      score = std::abs(HBRL::Signed16(HBRL::RowTurn(row) - to_partner));
      if (score > HBRL::kPartnerArc) continue;
    } else {
      score = std::abs(HBRL::Signed16(HBRL::RowTurn(row) - to_basket));
    }
    if (best < 0 || score < best_score) best = i, best_score = score;
  }
  if (request) {
    const bool pair = best >= 0 && rows[best].two_actor;
    request->partner = pair ? partner : nullptr;
    request->count = pair ? 1 : 0;
  }
  return best;
}

void Ball_StartFollowUpSingle(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                              const MULTIANIM_FOLLOW_UP_ROW* row) {
  const ANIM_CLIP* clip = row ? row->refs[0].animation.get() : nullptr;
  if (!actor || !actor->anim_state || !request || !clip) return;
  HBRL::EnterHolding(actor);
  Anim_PlayOnActorSimple(actor, clip, 0.0f, HBRL::kBlend, 1.0f,
                         HBRL::Signed16(request->turn - Anim_GetActorFacing(actor)), 1, 0, nullptr);
}

void Ball_StartFollowUpPair(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                            const MULTIANIM_FOLLOW_UP_ROW* row) {
  GAME_ACTOR* partner = request ? request->partner : nullptr;
  ANIM_MULTI_CLIP* pair = row ? reinterpret_cast<ANIM_MULTI_CLIP*>(row->refs[1].animation.get()) : nullptr;
  const ANIM_CLIP* partner_clip = pair && pair->actor_count >= 2 ? Anim_GetMultiClipActorClip(pair, 1) : nullptr;
  if (!actor || !actor->anim_state || !partner || !partner->anim_state || !partner_clip) {
    Ball_StartFollowUpSingle(actor, request, row);
    return;
  }
  HBRL::EnterHolding(actor);
  // The partner stands in the pair until his part is over, then goes back
  // to his own play.
  Ball_HoldBallFor(partner, partner_clip->duration);
  ANIM_PAIR_START_BLOCK block{};
  block.animation = pair;
  block.actors[0] = actor;
  block.actors[1] = partner;
  block.count = 2;
  block.blend_in = block.blend_out = HBRL::kBlend;
  block.weight = 1.0f;
  block.scale = 1.0f;
  // The frame faces so the partner's channel lies at his bearing.
  block.facing = HBRL::Signed16(Anim_GetActorFacing(actor) + Ball_GetPartnerBearing(actor, partner) -
                                HBRL::RowTurn(*row));
  MultiAnim_StartPairPlayback(&block);
}
