/*
 * Answers whether a player is ready for or busy with a sequence step, passes state changes on to
 * the drill session, and packs a step record into hint words. Both tests rest on the same two
 * facts: the move lock in the animation state and the tracker following this actor. They are not
 * opposites, since a null actor, or an unlocked and untracked one without a ball, gets 0 from
 * both.
 */
#include "gameplay/players/drills/sequence_hooks.h"

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/drills/drill_flow.h"
#include "gameplay/players/drills/move_drill_tracker.h"
#include "gameplay/rules/state/rules_ball.h"

namespace sequence_hooks_local {
bool Locked(const GAME_ACTOR* p) { return p->anim_state && (p->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
// Any mode but 0 counts, so an attempt that is only armed (mode 1) already blocks readiness.
bool Tracked(const GAME_ACTOR* p) {
  const MoveDrillTracker* t = Player_GetMoveDrillTracker();
  return t->actor == p && t->mode != 0;
}
}  // namespace sequence_hooks_local

namespace SQHL = sequence_hooks_local;

void Player_OnSequenceStep(void*, int32_t state, int32_t new_state) {
  Player_ExitDrillState(Player_GetDrillSession(), state, new_state);
}

int32_t Player_IsReadyForSequence(GAME_ACTOR* p) {
  if (!p || (p->flags & ACTOR_FLAG_SKIP) || !Rules_ActorHasBall(p)) return 0;
  return SQHL::Locked(p) || SQHL::Tracked(p) ? 0 : 1;
}

int32_t Player_IsBusyForSequence(GAME_ACTOR* p) {
  if (!p) return 0;
  return SQHL::Locked(p) || SQHL::Tracked(p) ? 1 : 0;
}

void Player_FillSequenceHint(int32_t ready, GAME_ACTOR* handler, const void*, const void* step_record, int32_t* out) {
  if (!out) return;
  std::memset(out, 0, PLAYER_SEQUENCE_HINT_WORDS * sizeof(int32_t));
  if (!handler) return;
  MoveDrillResult step{};
  // A byte copy of an untyped record: the caller must supply at least 72 bytes.
  if (step_record) std::memcpy(&step, step_record, sizeof(step));
  else Player_CaptureControlSnapshot(handler, &step.required);
  out[PLAYER_HINT_READY] = ready ? 1 : 0;
  out[PLAYER_HINT_SLOT] = Actor_GetCourtSlot(handler);
  out[PLAYER_HINT_GROUP] = step.group_index;
  out[PLAYER_HINT_FAILURE] = step.failure_code;
  // Strictly less: 4 + 8 = 12 of 13 words, so the last keeps its zero.
  static_assert(PLAYER_HINT_CONTROL + sizeof(ControlSnapshot) / sizeof(int32_t) < PLAYER_SEQUENCE_HINT_WORDS,
                "the control fits the hint");
  std::memcpy(&out[PLAYER_HINT_CONTROL], &step.required, sizeof(step.required));
}
