#include "gameplay/rules/court/play_end.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"

namespace play_end_local {
constexpr int32_t kLive = 10;
constexpr int32_t kEndsWithMove = 5;
// The stand-still row's end time is its parameter word 3.
constexpr int32_t kStandStillEndWord = 3;

TeamCoachRecord* Record(const GAME_ACTOR* actor) { return actor && actor->team ? actor->team->control : nullptr; }
}  // namespace play_end_local

namespace PEL = play_end_local;

void Rules_EndTeamPlayState(GAME_ACTOR* actor) {
  TeamCoachRecord* r = PEL::Record(actor);
  if (!r || GameType_GetCurrentStateId() != PEL::kLive) return;
  // Only a running play ends: before the half court (waiting for a holder,
  // the advance, the fast break) there is none, and free play has ended.
  const int32_t ended = r->phase;
  if (ended != TEAM_COACH_PHASE_SET_PLAY && ended != TEAM_COACH_PHASE_FREE && ended != PEL::kEndsWithMove) return;
  TeamAI_SetPossessionPhaseNow(r, TEAM_COACH_PHASE_BROKEN);
  // The switch clears the flag; a refused switch (a drill's half court)
  // leaves the play running.
  if (r->phase == TEAM_COACH_PHASE_BROKEN && (ended == TEAM_COACH_PHASE_SET_PLAY || ended == TEAM_COACH_PHASE_FREE))
    r->follow_up = 1;
}

void Rules_MarkTeamPlayDone(GAME_ACTOR* actor) {
  TeamCoachRecord* r = PEL::Record(actor);
  if (!r) return;
  if (r->phase == PEL::kEndsWithMove) {
    Rules_EndTeamPlayState(actor);
    r->play_done = 1;
  } else if (r->phase == TEAM_COACH_PHASE_BROKEN && r->follow_up) {
    r->play_done = 1;
  }
}

void Rules_StartTeamPlayIdle(GAME_ACTOR* actor) {
  if (!actor || GameType_GetCurrentStateId() != PEL::kLive) return;
  const TeamCoachRecord* r = PEL::Record(actor);
  if (r && r->phase != 1) Rules_EndTeamPlayState(actor);
  if (Behavior_IsTopRow(actor, &Behavior_StandStillUntil)) return;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_StandStillUntil);
  if (!e) return;
  const float fraction = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  Behavior_SetWordFloat(Behavior_EntryParams(e), PEL::kStandStillEndWord,
                        GameTimer_GetRootSeconds() + RULES_PLAY_IDLE_TIME + RULES_PLAY_IDLE_SPREAD * fraction);
}
