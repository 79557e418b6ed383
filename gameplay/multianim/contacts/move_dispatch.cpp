#include "gameplay/multianim/contacts/move_dispatch.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/box_out_pairs.h"
#include "gameplay/multianim/core/offball_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace move_dispatch_local {
MULTIANIM_MOVE_SERVICES services = {};
float busy_stamp = -1.0e30f;

constexpr MULTIANIM_MOVE_ROW kOffence[] = {
    {10, 11, MOVE_ROW_HOLDER_REQUEST}, {47, 47, MOVE_ROW_HOLDER_ACTION},   {102, 104, MOVE_ROW_HOLDER_ACTION},
    {48, 50, MOVE_ROW_TEAM_PASS},      {51, 52, MOVE_ROW_TEAM_SHOT},       {97, 97, MOVE_ROW_MOVE_HANDLER},
    {101, 101, MOVE_ROW_MOVE_HANDLER}, {98, 98, MOVE_ROW_PLAY_CALL},       {100, 100, MOVE_ROW_FORCE_PASS},
};
constexpr MULTIANIM_MOVE_ROW kDefence[] = {
    {124, 124, MOVE_ROW_DEFENCE_RESPONSE},
    {125, 125, MOVE_ROW_DEFENCE_HANDLER},
    {127, 127, MOVE_ROW_COURT_CALL},
};

template <int N>
const MULTIANIM_MOVE_ROW* Find(const MULTIANIM_MOVE_ROW (&rows)[N], int32_t move) {
  for (const MULTIANIM_MOVE_ROW& r : rows)
    if (move >= r.first && move <= r.last) return &r;
  return nullptr;
}
GAME_ACTOR* Holder() {
  if (GameMode_IsLocalVariant2()) return nullptr;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* h = ball ? ball->holder : nullptr;
  return h && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}
bool Computer(const GAME_ACTOR* a) { return !a->controller || a->controller->user_slot < 0; }

void Respond(GAME_ACTOR* player) {
  if (services.TeamAI_RespondToDefenceCall) services.TeamAI_RespondToDefenceCall(player);
}

void RunOffence(const MULTIANIM_MOVE_ROW& r, GAME_ACTOR* p, GAME_ACTOR* holder, int32_t m, int32_t a) {
  const int32_t state = GameType_GetCurrentStateId();
  const bool is_holder = holder && p == holder;
  switch (r.kind) {
    case MOVE_ROW_HOLDER_REQUEST:
      if (state == 8 && !is_holder && Rules_GetState()->inbound_phase == 3 && holder && services.Player_SetMoveRequest)
        services.Player_SetMoveRequest(holder, m, a);
      break;
    case MOVE_ROW_HOLDER_ACTION:
      if (is_holder && services.TeamAI_RunHolderAction) services.TeamAI_RunHolderAction(p, m, a);
      break;
    case MOVE_ROW_TEAM_PASS:
      if (is_holder && services.Player_RunTeamPass) services.Player_RunTeamPass(p->team, m, a);
      break;
    case MOVE_ROW_TEAM_SHOT:
      if (is_holder && services.TeamAI_RunTeamShot) services.TeamAI_RunTeamShot(p->team, m, a);
      break;
    case MOVE_ROW_MOVE_HANDLER:
      if (services.Player_RunMoveHandler) services.Player_RunMoveHandler(m, p);
      break;
    case MOVE_ROW_PLAY_CALL:
      if (state == 10 && services.Rules_CallPlay) {
        const int32_t slot = Actor_GetCourtSlot(p);
        services.Rules_CallPlay(p->team, (static_cast<uint32_t>(slot & 7) << 20) | 0x33u, slot);
      }
      break;
    case MOVE_ROW_FORCE_PASS:
      if (state == 10 && holder && services.Player_ForcePass) {
        const bool assist = holder->controller && (holder->controller->assist_flags & 0x20000u);
        if (assist || (!is_holder && Computer(holder))) services.Player_ForcePass(holder, 1, 0);
      }
      break;
    default:
      break;
  }
}

void RunDefence(const MULTIANIM_MOVE_ROW& r, GAME_ACTOR* p, GAME_ACTOR* holder, int32_t a) {
  switch (r.kind) {
    case MOVE_ROW_DEFENCE_RESPONSE:
      Respond(p);
      break;
    case MOVE_ROW_DEFENCE_HANDLER:
      if (!(services.Anim_RunDefenceHandler && services.Anim_RunDefenceHandler(holder, p))) Respond(p);
      break;
    case MOVE_ROW_COURT_CALL: {
      const GAME_BALL* ball = Ball_GetCurrentBall();
      if ((!GameMode_IsLocalVariant2() && ball && ball->state == 6) || MultiAnim_IsGameplayBusy()) break;
      if (services.CourtEval_RequestCall) services.CourtEval_RequestCall(p, a);
      break;
    }
    default:
      break;
  }
}
}  // namespace move_dispatch_local
namespace MDL = move_dispatch_local;

void MultiAnim_SetMoveServices(const MULTIANIM_MOVE_SERVICES* services) {
  MDL::services = services ? *services : MULTIANIM_MOVE_SERVICES{};
}
const MULTIANIM_MOVE_SERVICES& MultiAnim_GetMoveServices() { return MDL::services; }
const MULTIANIM_MOVE_ROW* MultiAnim_GetOffenceMoveRows(int32_t* count) {
  if (count) *count = static_cast<int32_t>(sizeof MDL::kOffence / sizeof MDL::kOffence[0]);
  return MDL::kOffence;
}
const MULTIANIM_MOVE_ROW* MultiAnim_GetDefenceMoveRows(int32_t* count) {
  if (count) *count = static_cast<int32_t>(sizeof MDL::kDefence / sizeof MDL::kDefence[0]);
  return MDL::kDefence;
}

void MultiAnim_DispatchRequestedMoves() {
  RULES_STATE* rules = Rules_GetState();
  GAME_ACTOR* holder = MDL::Holder();
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* team = side == 0 ? rules->offence : rules->defence;
    for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
      if (!p->controller) continue;
      const int32_t m = p->controller->requested_move, a = p->controller->move_arg;
      if (side == 0) {
        if (const MULTIANIM_MOVE_ROW* r = MDL::Find(MDL::kOffence, m)) MDL::RunOffence(*r, p, holder, m, a);
      } else if (const MULTIANIM_MOVE_ROW* r = MDL::Find(MDL::kDefence, m)) {
        MDL::RunDefence(*r, p, holder, a);
      }
    }
  }
}

int32_t MultiAnim_IsGameplayBusy() {
  if (GameTimer_GetRootSeconds() - MDL::busy_stamp < 1.5f) return 1;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Anim_GetStateCategory(a) == 8) return 1;
  return 0;
}
void MultiAnim_StampGameplayBusy() { MDL::busy_stamp = GameTimer_GetRootSeconds(); }
void MultiAnim_ResetGameplayBusy() { MDL::busy_stamp = -1.0e30f; }

int32_t MultiAnim_GetBoxOutWins(const GAME_ACTOR* actor) {
  const BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  return p && p->active && Anim_GetStateCategory(actor) == 0x4b ? p->wins : 0;
}
int32_t MultiAnim_GetBoxOutWord(const GAME_ACTOR* actor) {
  const BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  return p && p->active && Anim_GetStateCategory(actor) == 0x4b ? p->wins_word : 0;
}
int32_t MultiAnim_IsEarlyInBoxOut(const GAME_ACTOR* actor) {
  const BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  if (!p || !p->record || !(p->record->flags & BOXOUT_USABLE) || Anim_GetStateCategory(actor) != 0x4b) return 0;
  const ANIM_LAYER* l = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  return l && l->time < 0.5f ? 1 : 0;
}

void MultiAnim_FinishFollowMove(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const MULTIANIM_FOLLOW_MOVE_WORDS w = *Anim_StateParams<MULTIANIM_FOLLOW_MOVE_WORDS>(actor->anim_state);
  if (w.move == 0) return;
  if (w.move == 112 || w.move == 113) {
    Anim_SwitchState(actor, &StateMove112);
    if (MDL::services.TeamAI_EnterDefenceState)
      MDL::services.TeamAI_EnterDefenceState(actor, w.extra[0] ? 3 : w.extra[1] ? 2 : 4);
    return;
  }
  Anim_IssueMoveAndStep(actor, w.move, 0);
}

void MultiAnim_ExitGuardState(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->flag_word2 &= ~3u;
  Actor_ExitAnimState(actor);
}

void MultiAnim_CheckBoxOutPairStates(GAME_ACTOR* actor) {
  BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  if (!p || !p->table || !p->record || !p->partner || !MDL::services.Anim_StepBoxOutPair) return;
  const auto id = [](const GAME_ACTOR* a) { return a->anim_state && a->anim_state->desc ? a->anim_state->desc->id : 0u; };
  const RULES_STATE* rules = Rules_GetState();
  const uint32_t own = id(actor), other = id(p->partner);
  const bool offence = actor->team && actor->team == rules->offence && own == 0x11000004u && other == 0x12000004u;
  const bool defence = actor->team && actor->team == rules->defence && own == 0x12000004u && other == 0x11000004u;
  if (offence || defence) MDL::services.Anim_StepBoxOutPair(p, 0);
}

int32_t MultiAnim_IsReactionFree(const GAME_ACTOR* actor) {
  const int32_t* payload = nullptr;
  const int32_t kind = MDL::services.Rules_GetCurrentReaction && actor
                           ? MDL::services.Rules_GetCurrentReaction(actor, &payload)
                           : -1;
  if (kind < 0) return 1;
  if (kind == 0) return 0;
  if (kind == 4 || kind == 5) return payload && payload[kind == 4 ? 1 : 2] ? 0 : 1;
  return 1;
}

GAME_ACTOR* MultiAnim_FindOtherOffBallPlayer(const GAME_ACTOR* actor) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a != actor && MultiAnim_IsOffBallMoveActive(a)) return a;
  return nullptr;
}
