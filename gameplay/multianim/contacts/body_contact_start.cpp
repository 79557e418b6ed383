/*
 * Finds and starts a two-player body contact animation. The search runs one of five candidate
 * lists through the group matcher and fills a match, which the caller then hands to the start
 * function.
 */
#include "gameplay/multianim/contacts/body_contact_start.h"

#include <cstdint>
#include <vector>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/teamai/states/midair_collision.h"

float MultiAnim_SearchBodyContact(MULTI_ANIM_UTIL* util, int32_t kind, GAME_ACTOR* a, GAME_ACTOR* b, uint32_t first,
                                  uint32_t second, MULTI_ANIM_MATCH* out) {
  if (!out) return MULTI_ANIM_NO_SCORE;
  *out = MULTI_ANIM_MATCH{};
  const ANIM_REF_TABLES* tables = Anim_GetRefTables();
  if (!util || !a || !b || !tables || kind < 0 || kind >= 5) return MULTI_ANIM_NO_SCORE;
  const ANIM_ROWS<MIDAIR_CANDIDATE>& list = tables->collision_candidates[kind];
  if (!list.rows || list.count <= 0) return MULTI_ANIM_NO_SCORE;
  // The matcher takes an array of pointers, built here in list order; it lives only for this call.
  std::vector<const MULTI_ANIM_CANDIDATE*> rows(static_cast<size_t>(list.count));
  for (int32_t i = 0; i < list.count; ++i) rows[static_cast<size_t>(i)] = &list.rows[i];
  MULTI_ANIM_REQUEST r{};
  r.actors[0] = a;
  r.actors[1] = b;
  r.mask = first;
  r.value = second;
  return MultiAnim_FindBestMatch(util, rows.data(), list.count, &r, out);
}

int32_t MultiAnim_StartBodyContact(MULTI_ANIM_UTIL* util, int32_t, const MULTI_ANIM_MATCH* match, GAME_ACTOR*,
                                   GAME_ACTOR*) {
  // The zeroed parameter block is a local and ends with this call, so no pointer to it may be
  // kept.
  alignas(16) uint8_t block[ANIM_STATE_PARAMS_BYTES] = {};
  return MultiAnim_StartCandidate(util, match, &State50, block);
}
