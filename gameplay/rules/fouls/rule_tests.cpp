#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/rule_tests.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/team/possession_values.h"
#include "gameplay/anim/choice/finish_range.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/frame_words.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/game_mode_init.h"

namespace rule_tests_local {
constexpr float kLateFoulClock = 120.0f;
constexpr int32_t kFreeThrowIdleCategory = 0x1a;
constexpr int32_t kFreeThrowMeterCategory = 0x1b;

bool OnTeam(const TEAM_GAME_RECORD* team, const GAME_ACTOR* player) {
  for (const GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
    if (a == player) return true;
  return false;
}

void SetCounts(GAME_BALL* ball, bool counts) {
  if (counts) ball->flags |= RULES_BALL_SHOT_COUNTS;
  else ball->flags &= ~RULES_BALL_SHOT_COUNTS;
}
}  // namespace rule_tests_local

namespace RTL = rule_tests_local;

void Rules_MarkShotCounts(const GAME_ACTOR* shooter, GAME_BALL* ball) {
  if (!ball) return;
  RULES_STATE* r = Rules_GetState();
  switch (GameType_GetCurrentStateId()) {
    case GAME_STATE_LIVE:
    case 16:
      if (!CourtEval_IsDrillFlag2Set(DRILL_FLAG2_KEEP_BALL_FLAG)) RTL::SetCounts(ball, Rules_GetGameClock() > 0.0f);
      return;
    case 14:
      RTL::SetCounts(ball, shooter && shooter == r->restart_actor);
      r->free_throw_in_flight = 1;
      return;
    case 18: RTL::SetCounts(ball, r->pending_value != 0.0f); return;
    default: RTL::SetCounts(ball, false); return;
  }
}

void Rules_CountTeamFoul(const GAME_ACTOR* player, int32_t counts) {
  if (!counts || !player) return;
  const TEAM_GAME_RECORD* team = player->team;
  if (GameType_TestRuleBit(2, 10)) {
    TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
    team = RTL::OnTeam(home, player) ? home : Player_GetTeamGameRecord(1);
  }
  RULES_COURT_SIDE* side = team ? team->court_side : nullptr;
  if (!side) return;
  ++side->period_fouls;
  if (Rules_GetGameClock() < RTL::kLateFoulClock) ++side->late_fouls;
}

int32_t Rules_IsCourtSettled() {
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  const int32_t reel = sv->Replay_GetPlayingReelKind ? sv->Replay_GetPlayingReelKind() : -1;
  if (reel >= 0 && reel != 7) return 0;
  const int32_t state = GameType_GetCurrentStateId();
  if (state == 16 || state == 17) return 0;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (Anim_IsInShotState(a)) return 0;
    const int32_t c = Anim_GetStateCategory(a);
    if (c == 0x50 && a->team == offence && a->anim_state->step_word >= 0 && a->anim_state->step_word <= 4) return 0;
    if (c == 16 || c == 56 || c == 57) return 0;
    if (a->controller && (a->controller->assist_flags & 0xc00u)) return 0;
  }
  return 1;
}

int32_t Rules_IsInShotState(const GAME_ACTOR* player) {
  if (!player || !player->anim_state) return 0;
  const int32_t c = Anim_GetStateCategory(player);
  if (c == 0x0a || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27 || c == 0x30) return 1;
  const int32_t step = player->anim_state->step_word;
  return c == 0x50 && player->team == Rules_GetState()->offence && step >= 0 && step <= 4 ? 1 : 0;
}

int32_t Rules_IsAnyPlayerBusy() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Anim_IsInShotState(a)) return 1;
  return 0;
}

namespace rule_tests_local {
// Lowers the earliest mark to v: set when unset or above v.
void Lower(float v) {
  RULES_STATE* r = Rules_GetState();
  if (r->earliest_mark_set && r->earliest_mark <= v) return;
  r->earliest_mark = v;
  r->earliest_mark_set = 1;
}
}  // namespace rule_tests_local

void Rules_ArmPeriodEndMark(TEAM_GAME_RECORD* team) {
  if (!team) return;
  const int32_t* words = Actor_GetPossessionValues()->period_end_words;
  const int32_t w = words[team == Player_GetTeamGameRecord(1) ? 1 : 0];
  const bool any = words[0] != 0 || words[1] != 0;
  const int32_t state = GameType_GetCurrentStateId();
  if (w == 0) return;
  if (state != 2 && state != 8 && state != 9 && state != 10 && state != 12 && state != 18) return;
  RULES_STATE* r = Rules_GetState();
  if (state == 8) {
    if (r->play_phase != 0) return;
    if (any) RTL::Lower(1.0f);
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t m = GameMode_IsLocalVariant2() ? 8 : ball ? ball->state : 0;
  const GAME_ACTOR* h = ball && ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER ? ball->holder : nullptr;
  const bool ours = h && h->team == team;
  const bool theirs = h && h->team && h->team != team;
  switch (w) {
    case 1:
      if (team != r->offence && any) RTL::Lower(1.0f);
      break;
    case 2:
      if (ours && any) RTL::Lower(1.0f);
      break;
    case 3:
      if (any) {
        if (m == 4) RTL::Lower(0.75f);
        else if (m == 9) RTL::Lower(0.5f);
        if (theirs) RTL::Lower(0.5f);
      }
      break;
    case 4:
      if (any) {
        if (m == 5 || m == 6) RTL::Lower(1.5f);
        else if (m != 1) RTL::Lower(0.5f);
        if (theirs) RTL::Lower(0.5f);
      }
      break;
    case 5:
      // (The rules state's last-contact time stamp, which also lowers the
      // mark with a holder, has no word yet.)
      if (any) {
        if (m == 9) RTL::Lower(0.25f);
        if (theirs) RTL::Lower(0.25f);
      }
      break;
    case 6:
      if (any) {
        if (m == 0 || m == 2 || m == 7 || m == 8 || m == 9) RTL::Lower(0.5f);
        else if (m == 4) RTL::Lower(0.75f);
        if (theirs) RTL::Lower(0.5f);
      }
      break;
    default:
      break;
  }
  if (state == 18) {
    Rules_ClearPendingHook();
    if (any) RTL::Lower(0.5f);
  }
}

int32_t Rules_IsPregameState() {
  const int32_t state = Rules_GetGameState();
  return state >= 1 && state <= 4 ? 1 : 0;
}

int32_t Rules_IsRestartState(int32_t flag) {
  const int32_t state = Rules_GetGameState();
  if (flag && Player_GetFrameWords()->restart_word) return state != 11 && state != 13 && state != 18 ? 1 : 0;
  if (state == 8 || state == 17) return 1;
  if (state != 14) return 0;
  // At the line: not while the free throw flies, nor while the shooter
  // holds the ball in his meter state.
  if (Rules_GetBallState() == 3) return 0;
  const GAME_ACTOR* shooter = Rules_GetState()->restart_actor;
  if (shooter && Actor_IsHoldingBall(shooter) && Anim_GetStateCategory(shooter) == RTL::kFreeThrowMeterCategory)
    return 0;
  return 1;
}

int32_t Rules_IsOutOfLivePlay() {
  const int32_t state = Rules_GetGameState();
  if (state == GAME_STATE_LIVE) return 0;
  if (state != 14) return 1;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Anim_GetStateCategory(a) == RTL::kFreeThrowIdleCategory) return 0;
  return 1;
}

int32_t Rules_IsOutsideStates3And4() {
  const int32_t state = Rules_GetGameState();
  return state != 3 && state != 4 ? 1 : 0;
}

int32_t Rules_IsPhase4Restart() {
  return Rules_GetGameState() == GAME_STATE_DEAD_BALL && Rules_GetState()->play_phase == 4 ? 1 : 0;
}

int32_t Rules_IsPhase3() { return Rules_GetState()->play_phase == 3 ? 1 : 0; }

int32_t Rules_IsBackcourtOrLateThrowIn() {
  const RULES_STATE* r = Rules_GetState();
  if (r->inbound_spot[2] * static_cast<float>(Rules_GetOffenceDirection()) < 0.0f) return 1;
  return r->period >= 4 && Rules_GetGameClock() < RTL::kLateFoulClock ? 1 : 0;
}

int32_t Rules_IsRuleBit24Set() { return GameType_TestRuleBit(0, 24) ? 1 : 0; }
int32_t Rules_IsDrillFlag2Bit7() { return CourtEval_IsDrillFlag2Set(0x80u) ? 1 : 0; }

int32_t Rules_IsRestartTimeUp() {
  if (Rules_IsAnyPlayerBusy()) return 0;
  return Rules_Now() >= Rules_GetPendingRecord()->due_time ? 1 : 0;
}

int32_t Rules_IsRestartClear() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    const int32_t c = Anim_GetStateCategory(a);
    if (c == 20 || c == 21 || c == 49 || c == 50) return 0;
  }
  return 1;
}

int32_t Rules_IsAnyKind3ActorFirst() { return Actor_GetKindHead(ACTOR_KIND_REFEREE) ? 1 : 0; }

int32_t Rules_IsKind3ActorPresentForPlay() {
  const int32_t type = GameMode_GetPlayType();
  if (type == 4 || type == 5 || (type == 3 && GameMode_GetPlayTypeOption() == 2)) return 0;
  return Rules_IsAnyKind3ActorFirst();
}

int32_t Rules_SumMaskedPair(const int32_t* record, uint32_t mask) {
  if (!record) return 0;
  return (mask & 1u ? 0 : record[2]) + (mask & 2u ? 0 : record[1]);
}

int32_t Rules_IsCareerStoryGame() {
  constexpr int32_t kCareerLeague = 3;
  if (GameMode_GetLeagueMode() != kCareerLeague) return 0;
  return GameMode_GetCareerOption() || CourtEval_IsDrillFlagSet(0x100u) ? 1 : 0;
}

int32_t Rules_IsLocalVariantStart() {
  return GameMode_GetPlayType() == 4 && !GameMode_IsOverrideEnabled() && !GameMode_GetLocalOptionC() &&
                 GameMode_GetPlayVariant() == 0
             ? 1
             : 0;
}

int32_t Rules_IsClockHeldStoppage() {
  const GameTimer* clock = Rules_GetGameClockTimer();
  if (!clock || !(clock->timerFlags & (GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR))) return 0;
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  if (sv->Replay_GetPlayingReelKind && sv->Replay_GetPlayingReelKind() >= 0) return 0;
  const int32_t previous = GameType_GetPreviousStateId();
  return previous >= 16 && previous <= 18 ? 1 : 0;
}

int32_t Rules_ClearTimedFlag(GAME_ACTOR* actor, float time) {
  constexpr uint32_t kTimedFlag = 0x20u;
  constexpr float kAfter = 0.1f;
  ActorAiRecord* ai = Actor_GetAiRecord(actor);
  if (!ai || Rules_Now() - time <= kAfter) return 0;
  ai->ai_flags &= ~kTimedFlag;
  return 1;
}

void Rules_ArmImmediateMark() {
  if (CourtEval_IsDrillFlagSet(0x100u)) return;
  RULES_STATE* r = Rules_GetState();
  if (!r->earliest_mark_set) {
    r->earliest_mark = 0.0f;
    r->earliest_mark_set = 1;
  }
  const RULES_SCORING_SERVICES& sv = *Rules_GetScoringServices();
  if (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 4 && sv.TeamAI_EndPlayPractice)
    sv.TeamAI_EndPlayPractice(RULES_IMMEDIATE_PRACTICE_DELAY);
}

int32_t Rules_IsRuleBit16Effective() {
  const int32_t type = GameMode_GetPlayType();
  if (type == 4 || type == 5 || (type == 3 && GameMode_GetPlayTypeOption() == 4)) return 0;
  return GameType_TestRuleBit(0, 16) ? 1 : 0;
}

int32_t Rules_GetEffectiveScaleLevel() {
  const BALL_FRAME_SEAMS* f = Ball_GetFrameSeams();
  if (GameMode_IsOverrideEnabled() && f && f->GameMode_GetOverrideFlags && (f->GameMode_GetOverrideFlags() & (1u << 30)))
    return 1;
  return GameMode_GetScaleLevel();
}

namespace rule_tests_local {
RULES_AI_POSSESSION_RECORD ai_possession{};
void (*possession_reset_hook)() = nullptr;
}  // namespace rule_tests_local

RULES_AI_POSSESSION_RECORD* Rules_GetAiPossessionRecord() { return &RTL::ai_possession; }
void Rules_SetPossessionResetHook(void (*hook)()) { RTL::possession_reset_hook = hook; }

void Rules_ResetPossessionAiRecord(int32_t value) {
  RULES_AI_POSSESSION_RECORD& r = RTL::ai_possession;
  for (int32_t& w : r.words) w = 0;
  r.value = value;
  r.last_word = 0;
  if (RTL::possession_reset_hook) RTL::possession_reset_hook();
}

void Rules_CheckOutOfBoundsStep(GAME_ACTOR* actor) {
  ActorAiRecord* ai = actor ? Actor_GetAiRecord(actor) : nullptr;
  if (!ai) return;
  if (CourtEval_IsDrillFlag2Set(0x80u)) {
    ai->ai_flags |= RULES_AI_OUT_OF_BOUNDS;
    return;
  }
  if (!actor->physics) return;
  const float* p = actor->physics->position;
  if (std::min(RULES_OUT_OF_BOUNDS_HALF_WIDTH - std::fabs(p[0]), RULES_OUT_OF_BOUNDS_HALF_LENGTH - std::fabs(p[2])) >=
      0.0f)
    return;
  const ANIM_STATE* s = actor->anim_state;
  const ACTOR_CONTROLLER* c = actor->controller;
  const bool catching = Anim_GetStateCategory(actor) == 0x11;
  const float now = Rules_Now();
  bool due;
  if (now - ai->out_of_bounds_stamp > RULES_OUT_OF_BOUNDS_STAMP_AGE || (c && (c->buttons & 0x10u)) || catching ||
      !s || !Anim_IsStateFlag20000000Set(s)) {
    due = true;
    ai->out_of_bounds_stamp = now;
  } else {
    due = s->time_in_state <= RULES_OUT_OF_BOUNDS_STATE_TIME;
  }
  // A player who has walked off on purpose is left to walk back himself.
  if (c && c->user_slot >= 0 && !c->assist_flags && s && s->time_in_state > RULES_OUT_OF_BOUNDS_STATE_TIME &&
      s->out_of_bounds_stick_time > RULES_OUT_OF_BOUNDS_STATE_TIME)
    due = false;
  if (due && catching && !Anim_CanCatchInState(actor)) due = false;
  if (due) ai->ai_flags |= RULES_AI_OUT_OF_BOUNDS;
}
