/*
 * Sends a reaction either straight to the catalogue or onto a row that waits for its start time.
 * The launcher stores the start as an absolute time on the root game timer, and the update reads
 * the same timer.
 */
#include "gameplay/behavior/courtside/play_reaction.h"

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/courtside/bench_reactions.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/reactions/reaction_states.h"

const BEHAVIOR_DESC BEHAVIOR_KIND_REACTION = {&Behavior_UpdateKindReaction, nullptr, 0, &BEHAVIOR_KIND_REACTION};

void Behavior_PlayReaction(GAME_ACTOR* actor, int32_t kind, float delay, int32_t) {
  if (!actor) return;
  // A negative delay counts as 0, so the start is never before the present time.
  const float start = GameTimer_GetRootSeconds() + (delay > 0.0f ? delay : 0.0f);
  // These two go through the timed row even without a delay.
  if (kind == 10 || kind == 11) {
    Behavior_PushTimedReaction(actor, start, kind == 10 ? 144 : 145);
    return;
  }
  if (kind < 0 || kind > 9) return;
  if (delay <= 0.0f) {
    GameType_PlayKindReaction(actor, kind);
    return;
  }
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_KIND_REACTION, BEHAVIOR_PRESENCE_REPLACE_TOP).entry;
  auto* p = Behavior_GetParams<BEHAVIOR_KIND_REACTION_PARAMS>(e);
  if (!p) return;
  p->start_time = start;
  p->kind = kind;
}

int32_t Behavior_UpdateKindReaction(GAME_ACTOR* actor, void* params) {
  auto* p = static_cast<BEHAVIOR_KIND_REACTION_PARAMS*>(params);
  if (GameTimer_GetRootSeconds() < p->start_time) return BEHAVIOR_STAY;
  GameType_PlayKindReaction(actor, p->kind);
  // Popping right after the play keeps the reaction from repeating on the next update.
  return BEHAVIOR_POP;
}
