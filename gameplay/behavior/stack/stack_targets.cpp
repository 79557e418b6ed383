/*
 * Answers questions about an actor's behaviour stack by matching entries against the addresses of
 * catalogue rows, then reading the target from the front of the matched entry's parameters. The
 * stack queries keep no state of their own, so each result reflects the stack at the time of the
 * call. The team-mate search instead compares predicted positions.
 */
#include "gameplay/behavior/stack/stack_targets.h"

#include <cstring>
#include <initializer_list>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/inbound_moves.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/players/order/team_game_record.h"

namespace stack_targets_local {

// Every row below keeps its target point in its first four parameter floats.
void CopyTarget(const BEHAVIOR_ENTRY* e, float out[4]) { std::memcpy(out, e->params, 4 * sizeof(float)); }

}  // namespace stack_targets_local
namespace STL = stack_targets_local;

int32_t Behavior_HasScriptedEntry(const GAME_ACTOR* actor) {
  return Behavior_FindEntry(const_cast<GAME_ACTOR*>(actor), &Behavior_ScriptedMove) ? 1 : 0;
}

int32_t Behavior_GetMoveTarget(GAME_ACTOR* actor, float out[4]) {
  if (!out) return 0;
  // Row order decides here, not stack depth: with the move toward a target at index 0 and the run
  // at index 2, this returns index 0, while Behavior_GetMoveTargetPoint returns index 2.
  for (const BEHAVIOR_DESC* row : {&Behavior_MoveToTarget, &BEHAVIOR_RUN_TO_SPOT, &BEHAVIOR_GO_TO_SPOT}) {
    if (const BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, row)) {
      STL::CopyTarget(e, out);
      return 1;
    }
  }
  return 0;
}

int32_t Behavior_GetMoveTargetPoint(const GAME_ACTOR* actor, float out[4]) {
  if (!out) return 0;
  const BEHAVIOR_STACK* s = actor ? actor->behavior_stack : nullptr;
  // A null actor or stack starts i at -1, so the loop is skipped and the default point below is
  // written.
  for (int32_t i = s ? s->count - 1 : -1; i >= 0; --i) {
    const BEHAVIOR_DESC* row = s->entries[i].row;
    if (row == &Behavior_MoveToTarget || row == &BEHAVIOR_RUN_TO_SPOT) {
      STL::CopyTarget(&s->entries[i], out);
      return 1;
    }
  }
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  return 0;
}

int32_t Behavior_GatherNearbyPlayers(GAME_ACTOR* player, float radius, float t, GAME_ACTOR** out, int32_t max) {
  if (!player || !player->team || !out || max <= 0) return 0;
  float at[4];
  Anim_PredictActorPosition(t, player, at);
  const float r2 = radius * radius;
  int32_t n = 0;
  for (GAME_ACTOR* m = player->team->first_player; m && n < max; m = Actor_GetNextTeammate(m)) {
    if (m == player) continue;
    float p[4];
    Anim_PredictActorPosition(t, m, p);
    const float dx = p[0] - at[0];
    const float dz = p[2] - at[2];
    // Height is ignored and the edge counts: radius 100 with offsets 60 and 80 gives 10000 <=
    // 10000, so the team-mate is kept.
    if (dx * dx + dz * dz <= r2) out[n++] = m;
  }
  return n;
}
