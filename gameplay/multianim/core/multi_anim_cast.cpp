#include "gameplay/multianim/core/multi_anim_cast.h"

#include <algorithm>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_switch.h"

namespace multi_anim_cast_local {

// Staged casts play their parts as authored: no blend, no slide onto the
// marks (the search put them there), no ball hand.
struct CAST_MULTI_ANIM_UTIL final : MULTI_ANIM_UTIL {
  using MULTI_ANIM_UTIL::MULTI_ANIM_UTIL;
  void FillBlendParams(const MULTI_ANIM_CANDIDATE* c, const MULTI_ANIM_REQUEST*,
                       MULTI_ANIM_PARTICIPANT_LIST* list) const override {
    if (!list) return;
    list->start_time = c && c->start_time > 0.0f ? c->start_time : 0.0f;
    list->blend_time = 0.0f, list->correction_window = 0.0f, list->rate = 1.0f;
    list->ball_hand = 0, list->turn_by_root = 0;
  }
};

// The candidate of a cast: one slot a role, the path test and the
// interruption test off (a staged scene moves actors out of play).
void BuildCandidate(const void* animation, const int32_t* roles, const float* weights, int32_t count, float time,
                    MULTI_ANIM_CANDIDATE* c) {
  *c = MULTI_ANIM_CANDIDATE{};
  c->animations[0].animation = static_cast<ANIM_CLIP*>(const_cast<void*>(animation));
  c->flags_a = MULTI_ANIM_SKIP_PATH_TEST | MULTI_ANIM_SKIP_INTERRUPT;
  c->weight = 1.0f;
  c->distance_weight = 1.0f;
  c->angle_weight = 1.0f;
  c->start_time = time;
  for (int32_t i = 0; i < count && i < MULTI_ANIM_PARTICIPANTS; ++i) {
    if (roles[i] < 0 || (i > 0 && roles[i] == 0)) break;
    c->participants[i].role = i == 0 && roles[i] == 0 ? 1 : roles[i];
    c->participants[i].position_weight = weights ? weights[2 * i] : 0.0f;
    c->participants[i].angle_weight = weights ? weights[2 * i + 1] : 0.0f;
  }
}

}  // namespace multi_anim_cast_local

namespace MCL = multi_anim_cast_local;

MULTI_ANIM_PARTICIPANT* MultiAnim_GetCastParticipant(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || s->desc != &BALL_STATE_HOLD) return nullptr;
  return static_cast<MULTI_ANIM_PARTICIPANT*>(MultiAnim_GetParticipantBlock(s));
}

const MULTI_ANIM_UTIL* MultiAnim_GetCastUtil() {
  static const MCL::CAST_MULTI_ANIM_UTIL cast{MultiAnim_GetCastParticipant};
  return &cast;
}

float MultiAnim_PlaceCast(const void* animation, const int32_t* roles, const float* weights, int32_t count,
                          GAME_ACTOR* const* candidates, float time, GAME_ACTOR** cast_out) {
  if (!animation || !roles || !candidates || !candidates[0] || count < 1) return MULTI_ANIM_NO_SCORE;
  MULTI_ANIM_CANDIDATE c;
  MCL::BuildCandidate(animation, roles, weights, count, time, &c);
  MULTI_ANIM_REQUEST r{};
  for (int32_t i = 0; i < MULTI_ANIM_PARTICIPANTS && candidates[i]; ++i) r.actors[i] = candidates[i];
  MULTI_ANIM_MATCH m;
  const float score = MultiAnim_MatchCandidate(MultiAnim_GetCastUtil(), &c, &r, &m, 0);
  if (score >= MULTI_ANIM_NO_SCORE) return score;
  for (int32_t i = 0; i < m.list.count; ++i) {
    GAME_ACTOR* a = m.list.actors[i];
    if (cast_out) cast_out[i] = a;
    if (i == m.lead || !a) continue;
    const MULTI_ANIM_TARGET& t = m.alignment.targets[i];
    Actor_SetPlanarPosition(a, t.position[0], t.position[2]);
    Anim_TurnActorTo(a, t.heading);
  }
  return score;
}

void MultiAnim_StartCast(const void* animation, GAME_ACTOR* const* cast, int32_t count, float time,
                         uint32_t category) {
  if (!animation || !cast || count < 1 || category != MULTI_ANIM_CAST_CATEGORY) return;
  // The candidate must outlive the start: the records keep its flags only,
  // but the start reads the slots through the match.
  static MULTI_ANIM_CANDIDATE c;
  int32_t roles[MULTI_ANIM_PARTICIPANTS];
  const int32_t n = std::min(count, MULTI_ANIM_PARTICIPANTS);
  for (int32_t i = 0; i < n; ++i) roles[i] = i + 1;
  MCL::BuildCandidate(animation, roles, nullptr, n, time, &c);
  MULTI_ANIM_MATCH m{};
  m.candidate = &c;
  m.list.resource = static_cast<const ANIM_MULTI_CLIP*>(animation);
  m.list.count = n;
  MultiAnim_GetCastUtil()->FillBlendParams(&c, nullptr, &m.list);
  float scale = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* a = cast[i];
    if (!a || !a->physics) return;
    m.list.actors[i] = a;
    scale += a->scale;
    MULTI_ANIM_TARGET& t = m.alignment.targets[i];
    t.position[0] = a->physics->position[0], t.position[1] = 0.0f;
    t.position[2] = a->physics->position[2], t.position[3] = 1.0f;
    t.heading = Anim_GetActorFacing(a) & 0xFFFF;
  }
  m.alignment.scale = scale / static_cast<float>(n);
  MultiAnim_StartMatch(MultiAnim_GetCastUtil(), &m, &BALL_STATE_HOLD, nullptr);
}
