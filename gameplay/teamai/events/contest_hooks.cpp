#include "gameplay/teamai/events/contest_hooks.h"

#include <algorithm>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/stoppage_service.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/stoppage_word.h"
#include "gameplay/teamai/core/control_handover.h"
#include "gameplay/teamai/sideline/sideline_coach.h"
#include "league/game_mode/settings/game_settings.h"

namespace contest_hooks_local {

TEAMAI_CONTEST_SERVICES services = {};
TEAMAI_TEAM_STATS stats[2] = {};

constexpr float kMerge = 0.05f;
constexpr int32_t kStoppageState = 18;
constexpr int32_t kStealEventOwn = 7;
constexpr int32_t kStealEventOther = 8;
constexpr int32_t kCoachStealState = 3;
constexpr int32_t kCoachStolenState = 5;
constexpr uint32_t kJumpBallFlag = 0x8u;  // the first animation flag word

float Now() { return GameTimer_GetRootSeconds(); }
int32_t Side(const TEAM_GAME_RECORD* t) { return t ? t->side_index & 1 : 0; }

GAME_ACTOR* Coach(const TEAM_GAME_RECORD* t) {
  for (GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_COACH); c; c = Actor_GetNextOfKind(c))
    if (c->team == t) return c;
  return nullptr;
}

void Post(int32_t event, GAME_ACTOR* a) {
  if (services.Presentation_PostEvent) services.Presentation_PostEvent(event, a);
}

// A user who holds a locked player keeps him.
bool KeepsLockedPlayer(const GAME_ACTOR* a) {
  return a && a->controller && a->controller->user_slot >= 0 && Actor_HasPositionLockedUser(a->controller);
}

// The stoppage's handlers: the rules' stoppage word is set while it runs.
void StoppageStart(int32_t*) { Rules_SetStoppageWord(1); }
void StoppageEnd(int32_t*) { Rules_SetStoppageWord(0); }

void Attack(const TEAM_GAME_RECORD* offence) {
  if (services.Camera_SetFocusHint && offence) services.Camera_SetFocusHint(Actor_GetAttackDirection(offence));
}

}  // namespace contest_hooks_local

namespace CTH = contest_hooks_local;

TEAMAI_TURNOVER_MARKER TeamAI_TurnoverMarker = {};
int32_t TeamAI_StealStartMarker = 0;
TEAMAI_JUMP_BALL_HISTORY TeamAI_JumpBallHistory = {};

void TeamAI_SetContestServices(const TEAMAI_CONTEST_SERVICES* services) {
  CTH::services = services ? *services : TEAMAI_CONTEST_SERVICES{};
}
const TEAMAI_CONTEST_SERVICES& TeamAI_GetContestServices() { return CTH::services; }

void TeamAI_ResetContestHooks() {
  TeamAI_TurnoverMarker = TEAMAI_TURNOVER_MARKER{};
  TeamAI_StealStartMarker = 0;
  TeamAI_JumpBallHistory = TEAMAI_JUMP_BALL_HISTORY{};
  for (TEAMAI_TEAM_STATS& s : CTH::stats) {
    for (int32_t& n : s.possessions) n = 0;
    s.total = 0;
    GameTimer_Init(&s.possession_timer);
  }
}

const TEAMAI_TURNOVER_MARKER* TeamAI_GetTurnoverMarker() { return &TeamAI_TurnoverMarker; }

void TeamAI_SetTurnoverMarker(GAME_ACTOR* player) {
  const float now = CTH::Now();
  TEAMAI_TURNOVER_MARKER& m = TeamAI_TurnoverMarker;
  if (!m.player || now - m.time >= CTH::kMerge) m.player = player;
  m.time = now;
}

int32_t TeamAI_GetStealStartMarker() { return TeamAI_StealStartMarker; }
int32_t TeamAI_TakeStealStartMarker() {
  const int32_t m = TeamAI_StealStartMarker;
  TeamAI_StealStartMarker = 0;
  return m;
}

const TEAMAI_JUMP_BALL_HISTORY* TeamAI_GetJumpBallHistory() { return &TeamAI_JumpBallHistory; }
TEAMAI_TEAM_STATS* TeamAI_GetTeamStats(int32_t side) { return side == 0 || side == 1 ? &CTH::stats[side] : nullptr; }

void TeamAI_OnSteal(GAME_ACTOR* s, GAME_BALL* ball) {
  if (!s || !s->team) return;
  GAME_ACTOR* loser = ball && ball->last_holder != s ? ball->last_holder : nullptr;
  if (CTH::services.Actor_RunStealHook) CTH::services.Actor_RunStealHook(s);
  TEAM_GAME_RECORD* other = s->team->opponent;
  if (GAME_ACTOR* c = CTH::Coach(s->team)) TeamAI_EnterCoachState(c, CTH::kCoachStealState);
  if (GAME_ACTOR* c = CTH::Coach(other)) TeamAI_EnterCoachState(c, CTH::kCoachStolenState);
  Player_BroadcastEventHook(s->team, CTH::kStealEventOwn, 0);
  if (other) Player_BroadcastEventHook(other, CTH::kStealEventOther, 0);
  if (CTH::services.Record_Steal) CTH::services.Record_Steal(s, ball);
  CTH::Post(TEAMAI_EVENT_STEAL, s);
  if (s->team == Player_GetTeamGameRecord(0)) TeamAI_StealStartMarker = 1;
  if (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 4) TeamAI_RequestStoppage(0.5f);
  TeamAI_SetTurnoverMarker(loser);
}

void TeamAI_RequestStoppage(float delay) {
  if (Player_GetSituationStoppageFlag() == 1) Player_SetSituationStoppageFlag(2);
  const int32_t params[4] = {};
  Player_RegisterStoppage(CTH::StoppageStart, CTH::StoppageEnd, params, CTH::Now() + delay);
  GameType_SetState(CTH::kStoppageState);
}

void TeamAI_OnJumpBallOver(TEAM_GAME_RECORD* w, TEAM_GAME_RECORD* l) {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = p->next_actor) {
    if (p->kind != ACTOR_KIND_PLAYER) continue;
    if (CTH::services.Behavior_ResetPossessionFlags) CTH::services.Behavior_ResetPossessionFlags(p, w);
    if (p->anim_state) p->anim_state->flag_word1 &= ~CTH::kJumpBallFlag;
  }
  for (int32_t list = 0; list < 2 && CTH::services.MultiAnim_ReleaseLinks; ++list)
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = p->next_actor)
      if (p->kind == ACTOR_KIND_PLAYER) CTH::services.MultiAnim_ReleaseLinks(p, list);
  const bool counted = !(GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() != 1);
  if (counted && w) {
    TEAMAI_TEAM_STATS& ws = CTH::stats[CTH::Side(w)];
    GameTimer_Release(&ws.possession_timer);
    if (l) GameTimer_Hold(&CTH::stats[CTH::Side(l)].possession_timer);
    const int32_t period = std::clamp(Rules_GetState()->period, 1, 5);
    ++ws.possessions[period - 1];
    ++ws.total;
  }
  if (CTH::services.Presentation_JumpBallOutcome) CTH::services.Presentation_JumpBallOutcome(w, l);
  CTH::Post(TEAMAI_EVENT_JUMP_BALL_OVER, nullptr);
  GAME_ACTOR* first = w ? w->first_player : nullptr;
  if ((GameType_GetRuleWord(2) & 1u) && first && !CTH::KeepsLockedPlayer(first)) TeamAI_GiveMatchedDefenderToUser(first);
}

void TeamAI_OnJumpBallStart() {
  TeamAI_JumpBallHistory.previous_value = TeamAI_JumpBallHistory.current_value;
  TeamAI_JumpBallHistory.previous_time = TeamAI_JumpBallHistory.current_time;
  TeamAI_JumpBallHistory.current_value = 0;
  TeamAI_JumpBallHistory.current_time = CTH::Now();
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = p->next_actor)
    if (p->kind == ACTOR_KIND_PLAYER && p->anim_state) p->anim_state->flag_word1 |= CTH::kJumpBallFlag;
  if (CTH::services.GameType_ResetJumpBall) CTH::services.GameType_ResetJumpBall();
  GAME_ACTOR* jumper = Rules_GetState()->jumpers[0];
  if ((GameType_GetRuleWord(2) & 1u) && jumper && !CTH::KeepsLockedPlayer(jumper))
    TeamAI_GiveMatchedDefenderToUser(jumper);
  if (CTH::services.Behavior_SetUpJumpBall) CTH::services.Behavior_SetUpJumpBall();
}

void TeamAI_OnBallSaveAttempt(GAME_ACTOR* p) {
  CTH::Post(TEAMAI_EVENT_BALL_SAVE_ATTEMPT, p);
  if (CTH::services.Rules_RecordSave) CTH::services.Rules_RecordSave(p);
}

void TeamAI_OnPeriodStart(int32_t) {
  CTH::Attack(Rules_GetState()->offence);
  TeamAI_SetTurnoverMarker(nullptr);
  Actor_ResetRumble();
  CTH::Post(TEAMAI_EVENT_QUARTER_START, nullptr);
  if (CTH::services.Actor_ResetPeriod) CTH::services.Actor_ResetPeriod();
  if (CTH::services.Script_ResetGlobalGroup) {
    CTH::services.Script_ResetGlobalGroup(100);
    CTH::services.Script_ResetGlobalGroup(33);
  }
  if (CTH::services.MultiAnim_StartPeriod) CTH::services.MultiAnim_StartPeriod();
}

void TeamAI_OnBallHolderFocus(GAME_ACTOR* p) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!p || GameMode_IsLocalVariant2() || !ball || ball->holder != p) return;
  CTH::Attack(Rules_GetState()->offence);
  TeamAI_SetTurnoverMarker(nullptr);
}
