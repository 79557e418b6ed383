/*
 * Tests straight planar paths against the circles around players who take no part. Both path tests
 * walk the on-court players, skip the participants, predict where each remaining player will be
 * and hand that point to the segment test; the first blocked segment ends the search. Nothing is
 * stored between calls, so the answer holds for the positions of the moment.
 */
#include "gameplay/multianim/core/path_clearance.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace path_clearance_local {

int32_t InList(GAME_ACTOR* const* list, int32_t count, const GAME_ACTOR* actor) {
  for (int32_t i = 0; i < count; ++i)
    if (list[i] == actor) return 1;
  return 0;
}

// Bounds a count before it is used as a loop limit, since the participant arrays hold
// MULTI_ANIM_PARTICIPANTS entries and a larger count would read or write past them.
int32_t Count(int32_t n) { return n < 0 ? 0 : (n > MULTI_ANIM_PARTICIPANTS ? MULTI_ANIM_PARTICIPANTS : n); }

}  // namespace path_clearance_local

namespace PCLR = path_clearance_local;

int32_t MultiAnim_IsSegmentClear(const float a[2], const float d[2], const float p[2], float r) {
  const KZVECTOR4 centre = {p[0], 0.0f, p[1], 1.0f}, from = {a[0], 0.0f, a[1], 1.0f};
  const KZVECTOR4 to = {a[0] + d[0], 0.0f, a[1] + d[1], 1.0f};
  float t1 = 0.0f, t2 = 0.0f;
  if (!TeamAI_IntersectLineCircle(&centre, &from, r, &to, &t1, &t2)) return 1;
  // The two crossings are fractions of the segment. On a 100 cm segment with radius 20, a player
  // at 50 cm gives 0.3 and 0.7 and blocks; one at 90 cm gives 0.7 and 1.1 and does not.
  return t1 >= 0.0f && t2 <= 1.0f ? 0 : 1;
}

void MultiAnim_PredictPlayerPoint(const GAME_ACTOR* player, float ahead, float out[2]) {
  // Written before the checks, so a null player or one without physics yields the court's origin,
  // not an unset point.
  out[0] = out[1] = 0.0f;
  if (!player || !player->physics) return;
  const ACTOR_PHYSICS* ph = player->physics;
  out[0] = ph->position[0];
  out[1] = ph->position[2];
  // A player at 300 cm/s asked for 0.3 s ahead is placed 90 cm further on; with no carry weight
  // his velocity is ignored and he counts as standing still.
  if (player->anim_state && player->anim_state->speed_carry_weight > 0.0f) {
    out[0] += ph->velocity[0] * ahead;
    out[1] += ph->velocity[2] * ahead;
  }
}

int32_t HANDOFF_MULTI_ANIM_UTIL::IsMovingParticipant(const HANDOFF_CANDIDATE* record, int32_t index) {
  if (!record) return 0;
  if (index == 0) return (record->handoff_flags[0] & 0x1cu) ? 1 : 0;
  if (index == 1) return (record->handoff_flags[1] & 0xcu) ? 1 : 0;
  return 0;
}
float HANDOFF_MULTI_ANIM_UTIL::GetParticipantSpeed(const HANDOFF_CANDIDATE* record, int32_t index) {
  return record && (index == 0 || index == 1) ? record->participants[index].speed : 0.0f;
}
int32_t HANDOFF_MULTI_ANIM_UTIL::GetParticipantHeading(const HANDOFF_CANDIDATE* record, int32_t index,
                                                       int32_t mirrored) {
  if (!record || (index != 0 && index != 1)) return 0;
  const int32_t h = record->participants[index].heading;
  return mirrored ? -h : h;
}

int32_t MultiAnim_ArePathsClear(const MULTI_ANIM_PATH_CANDIDATE* c, float r) {
  // A missing candidate fails here, while a missing group passes in the group test.
  if (!c) return 0;
  if (c->animation_flags & MULTI_ANIM_NO_CLEARANCE) return 1;
  const int32_t n = PCLR::Count(c->participant_count);
  for (const GAME_ACTOR* other = Actor_GetFirstPlayer(); other; other = Actor_GetNextOfKind(other)) {
    if (PCLR::InList(c->participants, n, other)) continue;
    float p[2];
    MultiAnim_PredictPlayerPoint(other, 0.3f, p);
    // Each pair is tested in one direction, which is enough because reversing a segment does not
    // change whether the chord lies on it. Three participants give three segments; fewer than two
    // give none, and the candidate passes.
    for (int32_t i = 0; i < n; ++i)
      for (int32_t k = i + 1; k < n; ++k) {
        const float d[2] = {c->start_points[k][0] - c->start_points[i][0],
                            c->start_points[k][1] - c->start_points[i][1]};
        if (!MultiAnim_IsSegmentClear(c->start_points[i], d, p, r)) return 0;
      }
  }
  return 1;
}

int32_t MultiAnim_IsGroupPathClear(const MULTI_ANIM_GROUP_PATH* group) {
  if (!group) return 1;
  const int32_t n = PCLR::Count(group->count);
  GAME_ACTOR* members[MULTI_ANIM_PARTICIPANTS] = {};
  // The list is filled before the path loop so that a participant is exempt from blocking the
  // others' paths even when his own path is skipped below.
  for (int32_t i = 0; i < n; ++i) members[i] = group->entries[i].actor;
  for (int32_t i = 0; i < n; ++i) {
    const GAME_ACTOR* actor = group->entries[i].actor;
    if (!actor || !actor->physics) continue;
    const float a[2] = {actor->physics->position[0], actor->physics->position[2]};
    const float d[2] = {group->entries[i].target[0] - a[0], group->entries[i].target[2] - a[1]};
    // Compares squares to spare the root: 15.24 * 15.24 = 232.2576.
    if (d[0] * d[0] + d[1] * d[1] < 232.2576f) continue;  // within 15.24 cm: already there
    for (const GAME_ACTOR* other = Actor_GetFirstPlayer(); other; other = Actor_GetNextOfKind(other)) {
      if (PCLR::InList(members, n, other)) continue;
      float p[2];
      MultiAnim_PredictPlayerPoint(other, 0.2f, p);
      if (!MultiAnim_IsSegmentClear(a, d, p, group->radius)) return 0;
    }
  }
  return 1;
}
