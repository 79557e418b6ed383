/*
 * Searches a table of multi-actor animation candidates for one that the situation masks allow and
 * the participants can play. Two searches pick at random by weight and two keep the lowest score
 * or cost; in each pair, one leaves the casting to the scoring call and the other takes the actors
 * by role from the caller. Start fixes the masks and the participant count once per search. Each
 * search reuses one local match and copies it to out when a candidate is taken, so out stays
 * untouched and MULTI_ANIM_NO_SCORE comes back when nothing fits.
 */
#include "gameplay/players/clips/candidate_picks.h"

#include "engine/math/random.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/choice/candidate_pickers.h"
#include "gameplay/anim/pairs/multi_anim_checks.h"
#include "gameplay/behavior/stack/situation_masks.h"
#include "gameplay/players/clips/resource_fixups.h"
#include "gameplay/teamai/states/candidate_placement.h"

namespace candidate_picks_local {

struct SEARCH {
  MULTI_ANIM_SITUATION_MASKS masks;
  int32_t participants;
};

// The masks and the participant count every search starts from; callers
// never ask for more than four participants, and the match has room for
// no more.
SEARCH Start(GAME_ACTOR* actor, int32_t situation_flag, const MULTI_ANIM_CANDIDATE* table, int32_t count,
             int32_t participant_count) {
  SEARCH s{TeamAI_GetSituationMasks(actor, situation_flag), participant_count};
  // A count of 0 lets the table decide the group size, under the same masks that later filter the
  // candidates.
  if (s.participants == 0) s.participants = Anim_PickWeightedGroup(count, table, s.masks.mask_a, s.masks.mask_b, s.masks.value_a,
                                                                  s.masks.value_b);
  // BindRoles indexes its arrays by this count without a check of its own, so 6 becomes 4 here and
  // -1 becomes 0.
  if (s.participants > MULTI_ANIM_PARTICIPANTS) s.participants = MULTI_ANIM_PARTICIPANTS;
  if (s.participants < 0) s.participants = 0;
  return s;
}

// Each call advances the game's random generator, so adding or reordering draws changes the
// numbers that later users of it get.
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

// weight / sum, with an empty sum (only weights of 0 so far) never taken.
float Share(float weight, float sum) { return sum > 0.0f ? weight / sum : 0.0f; }

void BindRoles(MULTI_ANIM_MATCH* m, const MULTI_ANIM_CANDIDATE& c, int32_t participants, GAME_ACTOR* actor,
               GAME_ACTOR* second, GAME_ACTOR* third, GAME_ACTOR* fourth) {
  m->candidate = &c;
  m->list.count = participants;
  for (int32_t e = 0; e < participants; ++e) {
    switch (c.participants[e].role) {
      case MULTI_ANIM_ROLE_SECOND: m->list.actors[e] = second; break;
      case MULTI_ANIM_ROLE_THIRD: m->list.actors[e] = third; break;
      case MULTI_ANIM_ROLE_FOURTH: m->list.actors[e] = fourth; break;
      // An entry with any other role goes to the searching actor, and lead records its index; with
      // several such entries the last one counts.
      default:
        m->list.actors[e] = actor;
        m->lead = e;
        break;
    }
  }
}

// A candidate refers to its clips either by handle or, with MULTI_ANIM_BY_NAME set, by a name hash
// looked up on each call. A hash of 0 means this slot has no animation, which TryAnimation treats
// as a plain miss.
ANIM_CLIP* Animation(const MULTI_ANIM_CANDIDATE& c, int32_t which) {
  const ANIM_REF& ref = c.animations[which];
  if (!(c.flags_a & MULTI_ANIM_BY_NAME)) return ref.animation.get();
  if (ref.name_hash == 0) return nullptr;
  return static_cast<ANIM_CLIP*>(Util_FindResource(ANIM_DATA_KIND, 0, ref.name_hash, ANIM_MULTI_CLIP_TYPE, 0, nullptr, 0));
}

// Steps 2 to 4 of a role search for one animation of the bound candidate:
// 1 when the animation is there, free and the participants take and align.
int32_t TryAnimation(MULTI_ANIM_MATCH* m, const MULTI_ANIM_CANDIDATE& c, int32_t which, GAME_ACTOR* actor,
                     int32_t facing) {
  // The slot index doubles as the mirrored mark: 0 for the first animation, 1 for the second. The
  // match must be filled in before the checks below, because they read it through m.
  m->mirrored = which;
  m->list.resource = reinterpret_cast<const ANIM_MULTI_CLIP*>(Animation(c, which));
  if (!m->list.resource) return 0;
  m->list.start_time = c.start_time > 0.0f ? c.start_time : 0.0f;
  m->list.rate = 1.0f;
  if (MultiAnim_IsAnimationInUse(reinterpret_cast<const ANIM_CLIP*>(m->list.resource))) return 0;
  if (!MultiAnim_CanParticipantsTake(m, actor)) return 0;
  return facing ? MultiAnim_AlignParticipantsFacing(m) : MultiAnim_AlignParticipants(m);
}

}  // namespace candidate_picks_local

namespace CPK = candidate_picks_local;

// Picks in one pass without knowing the total weight. Each usable candidate replaces the kept one
// with chance weight / sum so far: with weights 1 and 3 the first is taken at 1/1 and the second
// replaces it at 3/4, which leaves odds of 1/4 and 3/4. The returned score belongs to the
// candidate taken last and need not be the lowest.
float MultiAnim_PickWeighted(GAME_ACTOR* actor, const MULTI_ANIM_CANDIDATE* table, int32_t count,
                             MULTI_ANIM_MATCH* out, int32_t participant_count) {
  float kept = MULTI_ANIM_NO_SCORE;
  if (!table) return kept;
  const CPK::SEARCH s = CPK::Start(actor, 0, table, count, participant_count);
  MULTI_ANIM_MATCH m{};
  float sum = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    const MULTI_ANIM_CANDIDATE& c = table[i];
    if (!MultiAnim_PassesMasks(c, s.masks)) continue;
    m.candidate = &c;
    m.list.count = s.participants;
    const float score = MultiAnim_ScoreCandidate(s.participants, actor, 0, &m);
    // Rejected candidates must drop out before the sum grows, or they would lower the chances of
    // those after them.
    if (score == MULTI_ANIM_NO_SCORE || MultiAnim_IsBlockedByParticipants(&m)) continue;
    sum += c.weight;
    if (CPK::Draw() < CPK::Share(c.weight, sum)) {
      kept = score;
      if (out) *out = m;
    }
  }
  return kept;
}

float MultiAnim_PickBest(GAME_ACTOR* actor, int32_t situation_flag, const MULTI_ANIM_CANDIDATE* table, int32_t count,
                         MULTI_ANIM_MATCH* out, int32_t participant_count) {
  float kept = MULTI_ANIM_NO_SCORE;
  if (!table) return kept;
  const CPK::SEARCH s = CPK::Start(actor, situation_flag, table, count, participant_count);
  MULTI_ANIM_MATCH m{};
  for (int32_t i = 0; i < count; ++i) {
    const MULTI_ANIM_CANDIDATE& c = table[i];
    if (!MultiAnim_PassesMasks(c, s.masks)) continue;
    m.candidate = &c;
    m.list.count = s.participants;
    const float score = MultiAnim_ScoreCandidate(s.participants, actor, situation_flag, &m);
    // Lower is better, and kept starts at MULTI_ANIM_NO_SCORE, so that value never passes. The
    // strict comparison keeps the earlier of two equal scores, and the block test runs only for an
    // improvement.
    if (score < kept && !MultiAnim_IsBlockedByParticipants(&m)) {
      kept = score;
      if (out) *out = m;
    }
  }
  return kept;
}

float MultiAnim_PickWeightedWithRoles(GAME_ACTOR* actor, GAME_ACTOR* second, GAME_ACTOR* third, GAME_ACTOR* fourth,
                                      const MULTI_ANIM_CANDIDATE* table, int32_t count, MULTI_ANIM_MATCH* out,
                                      int32_t participant_count) {
  float kept = MULTI_ANIM_NO_SCORE;
  if (!table || !actor || !second) return kept;
  const CPK::SEARCH s = CPK::Start(actor, 0, table, count, participant_count);
  MULTI_ANIM_MATCH m{};
  float sum = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    const MULTI_ANIM_CANDIDATE& c = table[i];
    if (!MultiAnim_PassesMasks(c, s.masks)) continue;
    CPK::BindRoles(&m, c, s.participants, actor, second, third, fourth);
    for (int32_t which = 0; which < 2; ++which) {
      if (!CPK::TryAnimation(&m, c, which, actor, 0)) continue;
      const float cost = MultiAnim_GetPlacementCost(&m, c.distance_weight, c.angle_weight);
      if (cost == MULTI_ANIM_NO_SCORE || MultiAnim_IsBlockedByParticipants(&m)) continue;
      // Each playable animation counts as its own entry. A candidate of weight 2 with both slots
      // usable adds 4 to the sum, so it is twice as likely to be picked as one of weight 2 with a
      // single usable slot.
      sum += c.weight;
      if (Util_RandomChance(CPK::Share(c.weight, sum))) {
        kept = cost;
        if (out) *out = m;
      }
    }
  }
  return kept;
}

float MultiAnim_PickBestWithRoles(GAME_ACTOR* actor, GAME_ACTOR* second, GAME_ACTOR* third, GAME_ACTOR* fourth,
                                  int32_t situation_flag, const MULTI_ANIM_CANDIDATE* table, int32_t count,
                                  MULTI_ANIM_MATCH* out, int32_t participant_count) {
  float kept = MULTI_ANIM_NO_SCORE;
  if (!table || !actor || !second) return kept;
  const CPK::SEARCH s = CPK::Start(actor, situation_flag, table, count, participant_count);
  MULTI_ANIM_MATCH m{};
  for (int32_t i = 0; i < count; ++i) {
    const MULTI_ANIM_CANDIDATE& c = table[i];
    if (!MultiAnim_PassesMasks(c, s.masks)) continue;
    // Here the weight is a chance to take part, not a share: 0.3 enters about three searches in
    // ten, while 1 or more enters without using a draw. One draw covers both animations of the
    // candidate.
    if (c.weight < 1.0f && !(CPK::Draw() < c.weight)) continue;
    CPK::BindRoles(&m, c, s.participants, actor, second, third, fourth);
    for (int32_t which = 0; which < 2; ++which) {
      // Unlike the weighted role search, this one asks for the facing alignment.
      if (!CPK::TryAnimation(&m, c, which, actor, 1)) continue;
      const float cost = MultiAnim_GetPlacementCost(&m, c.distance_weight, c.angle_weight);
      // Both slots compete on cost with everything kept so far, so the second animation replaces
      // the first only when it is strictly cheaper.
      if (cost < kept && !MultiAnim_IsBlockedByParticipants(&m)) {
        kept = cost;
        if (out) *out = m;
      }
    }
  }
  return kept;
}
