#include "gameplay/teamai/offence/set_play_phase.h"

#include <cstdint>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/play_call.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/courteval/offence/play_script.h"
#include "gameplay/courteval/possession/restart_seams.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/play_call_setups.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace set_play_phase_local {
constexpr int32_t kInbound = 8, kLive = 10;
constexpr float kLateClock = 15.0f;
constexpr float kBrokenAfter = 14.0f;

// The running play's kind 0..5: the code of the team's late-game plan entry.
int32_t PlayKind(const TEAM_GAME_RECORD* t) { return Actor_GetTeamPlayRecordWord(t); }
int32_t CallKind(const TeamCoachRecord* r) { return r->called_play & 0xF; }

bool InFrontCourt(const GAME_ACTOR* a) {
  return a->physics && a->physics->position[2] * static_cast<float>(Actor_GetAttackDirection(a->team)) >= 0.0f;
}

// The called play's action is set up, then the call goes to court
// evaluation's two-man call, by its call kind for the holder (no second
// player), and the play stops.
void HandOnCall(TEAM_GAME_RECORD* t, TeamCoachRecord* r, GAME_ACTOR* holder) {
  TeamAI_StartCalledAction(t);
  CourtEval_CallTwoManPlay(CallKind(r), holder, nullptr);
  Actor_ClearSetPlay(t);
}
}  // namespace set_play_phase_local

namespace SPP = set_play_phase_local;

int32_t TeamAI_StartCalledAction(TEAM_GAME_RECORD* t) {
  const TeamCoachRecord* r = t ? t->control : nullptr;
  if (!r || static_cast<uint32_t>(SPP::CallKind(r)) != ACTOR_PLAY_KIND_SCRIPT) return 0;
  const uint32_t word = static_cast<uint32_t>(r->called_play);
  const int32_t kind = static_cast<int32_t>(Actor_GetPlayWordIndex(word));
  if (kind > RULES_CALL_INNER_PARTNER) return 0;
  const int32_t k1 = static_cast<int32_t>((word >> 20) & 7u);
  const int32_t k2 = static_cast<int32_t>((word >> 23) & 7u);
  if (!Rules_SetUpPlayCall(0, kind, k1, k2)) return 0;
  if (kind == RULES_CALL_LOW_PARTNER || kind == RULES_CALL_INNER_PARTNER)
    Rules_StartCallPass(0);
  else
    Rules_StartCallPrincipals();
  return 1;
}

void TeamAI_StepSetPlayPhase(TEAM_GAME_RECORD* t) {
  TeamCoachRecord* r = t ? t->control : nullptr;
  if (!r) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* h = ball && !GameMode_IsLocalVariant2() ? ball->holder : nullptr;
  if (h && h->team != t) return;
  const int32_t state = GameType_GetCurrentStateId();
  const bool inbound = state == SPP::kInbound;
  if (!inbound && GameType_TestRuleBit(2, 5) && (!h || Rules_IsBallTakeRestricted(h))) return;
  // No play resource is looked up for a call by id yet, so no call counts
  // as missing.
  const bool called = SPP::CallKind(r) == 3;
  SetPlayState* run = Ball_GetSetPlayState();
  switch (r->play_step) {
    case 0: {
      GAME_ACTOR* roles[5] = {};
      const uint32_t word = Actor_CallPlay(static_cast<uint32_t>(r->chooser_argument), t, roles);
      if (!word) return;
      // The bound players run the play's slots.
      for (int32_t i = 0; i < 5; ++i) run->players[i] = roles[i];
      r->play = word;
      r->chooser_argument = 0;
      r->play_step = 1;
      return;
    }
    case 1: {
      const uint32_t word = r->play;
      if (!Actor_StartSetPlay(word, run)) {
        r->play_step = 0;
        return;
      }
      const int32_t kind = SPP::PlayKind(t);
      r->play_clock = kind == 0 || kind == 1 || kind == 3 ? 1 : 0;
      r->play_step = 2;
      // The play's players go to its spots once one of them holds the ball:
      // a play started while a shot or a loose ball is in the air ends at
      // once and must not pull the rebounders away. The inbound set-up has
      // placed them for an inbound play.
      if (!inbound && h) Actor_SpaceToPlaySpots(t, 1);
      return;
    }
    default:
      break;
  }
  // A play of the play data runs step by step until its runner finishes it;
  // then the offence plays freely.
  SetPlayState* steps = Ball_GetSetPlayState();
  if (steps->data && steps->play == r->play) {
    if (!steps->finished) Ball_RunSetPlay(steps, GameTimer_GetLastStep());
    if (!steps->finished) return;
    steps->data = nullptr;
    TeamAI_SetPossessionPhaseNow(r, TEAM_COACH_PHASE_FREE);
    return;
  }
  const int32_t kind = SPP::PlayKind(t);
  if (state == SPP::kLive && (kind == 1 || (kind == 2 && Rules_GetGameClock() < SPP::kLateClock))) {
    r->play_end = 1;
    return;
  }
  // A finished play has no current step's actor: a new play is chosen.
  GAME_ACTOR* a = steps->finished ? nullptr : Actor_GetCurrentSlotActor();
  if (!a) {
    TeamAI_SetPossessionPhaseNow(r, TEAM_COACH_PHASE_SET_PLAY);
    r->play_step = 0;
    return;
  }
  if (!h || h != a) return;
  if (called && SPP::InFrontCourt(h) && r->play_hold) {
    SPP::HandOnCall(t, r, h);
    return;
  }
  if (!r->play_end && !inbound && (r->flags & TEAM_COACH_FLAG_USER) &&
      GameTimer_GetRootSeconds() - r->phase_time > SPP::kBrokenAfter) {
    TeamAI_SetPossessionPhaseNow(r, TEAM_COACH_PHASE_BROKEN);
    return;
  }
  if (!Actor_CheckPlayFinish(t)) return;
  if (called) {
    SPP::HandOnCall(t, r, h);
    return;
  }
  // A finished play is followed by a player-centred play when one is found.
  if (SPP::CallKind(r) != 2 && Actor_StartIsolation(0, t)) return;
  TeamAI_SetPossessionPhaseNow(r, TEAM_COACH_PHASE_FREE);
}
