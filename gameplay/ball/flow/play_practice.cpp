#include "gameplay/ball/flow/play_practice.h"

#include <algorithm>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_book.h"
#include "gameplay/ball/plays/play_calls.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/actors/offence/play_call.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace play_practice_local {

PLAY_PRACTICE_STATE practice{};
BALL_PREGAME_STAGE stage{};

constexpr int32_t kThrowIn = 8;
constexpr int32_t kPause = 9;
constexpr int32_t kPregame = 4;
constexpr int32_t kFormations[4] = {1, 2, 4, 6};
constexpr float kBasketZ = 1274.445f;
constexpr uint32_t kRefereeFlag = 1u << 0;
constexpr uint32_t kWarmUpBallFlag = 0x1000u;

TEAM_GAME_RECORD* Opponent(const TEAM_GAME_RECORD* t) {
  return t ? t->opponent : nullptr;
}
bool HasFormation(int32_t f) { return f != 0 && f != 21; }

GAME_ACTOR* SlotPlayer(const TEAM_GAME_RECORD* team, int32_t slot) {
  int32_t i = 0;
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a), ++i)
    if (i == slot) return a;
  return nullptr;
}

// One play of the team's play book, each existing entry taking the place
// of the one before with 1 in (entries seen): 0 with an empty book.
uint32_t RandomPlayBookPlay(const TEAM_GAME_RECORD* team) {
  const int32_t key = Ball_GetTeamPlayBookKey(team);
  uint32_t choice = 0;
  int32_t seen = 0;
  for (int32_t slot = 0; slot < PLAY_BOOK_SLOTS; ++slot) {
    const uint32_t h = Ball_FindPlayBookPlay(key, slot);
    if (h && Util_RandomChance(1.0f / static_cast<float>(++seen))) choice = h;
  }
  return choice;
}

void SetVacantPlaces(const TEAM_GAME_RECORD* team, int32_t places) {
  if (!team) return;
  if (team == Player_GetTeamGameRecord(0)) GameMode_SetHomeVacantPlaces(places);
  else if (team == Player_GetTeamGameRecord(1)) GameMode_SetAwayVacantPlaces(places);
}

void MoveTo(GAME_ACTOR* a, float x, float z) {
  if (!a || !a->physics) return;
  Actor_MoveBy(a, x - a->physics->position[0], z - a->physics->position[2]);
  a->physics->placed_flag = 1;
  Anim_ResetMoveSpring(a);
  // Placed, not planted: no foot stays locked where he stood.
  Anim_SetFootLockMode(a, 0);
}

}  // namespace play_practice_local

namespace PPL = play_practice_local;

PLAY_PRACTICE_STATE* Ball_GetPlayPractice() { return &PPL::practice; }
BALL_PREGAME_STAGE* Ball_GetPregameStage() { return &PPL::stage; }

void Ball_StartPlayPractice() {
  PLAY_PRACTICE_STATE& p = PPL::practice;
  p.team = Player_GetTeamGameRecord(p.first_side ? 0 : 1);
  RULES_STATE* r = Rules_GetState();
  r->defence = p.team;
  r->offence = PPL::Opponent(p.team);
  Rules_ChangePossession();
  r->last_defending_team = r->defence;
  Ball_SetUpPlayPractice();
}

void Ball_SetUpPlayPractice() {
  PLAY_PRACTICE_STATE& p = PPL::practice;
  if (!p.team) return;
  RULES_STATE* r = Rules_GetState();
  Rules_ClearPendingHook();
  Rules_ResetPlayersForPreview();
  r->offence = PPL::Opponent(p.team);
  r->defence = p.team;
  Rules_ChangePossession();
  TEAM_GAME_RECORD* offence = r->offence;
  TEAM_GAME_RECORD* defence = r->defence;

  // The play: the stored call, else one of the practising team's play
  // book, its roles bound to the team's players (the slot order below) and
  // the completed call stored back. Kind 1 names a row of the play table;
  // without one a zero record (every start spot the origin, the ball to
  // slot 0) and the players in list order.
  if (!p.play_call) p.play_call = PPL::RandomPlayBookPlay(offence);
  GAME_ACTOR* roles[5] = {};
  if (p.play_call) {
    const uint32_t bound = Actor_BindPlayRoles(offence, roles, p.play_call, nullptr);
    if (bound) p.play_call = bound;
  }
  const auto slot_player = [&](int32_t slot) { return roles[slot] ? roles[slot] : PPL::SlotPlayer(offence, slot); };
  const PLAY_RECORD* play = Ball_PlayHandleKind(p.play_call) == PLAY_HANDLE_DATA ? Ball_ResolvePlayHandle(p.play_call) : nullptr;
  if (p.formation == 0 || p.formation == 21) {
    if (p.user_defends) p.formation = -1;
  }
  if (p.formation == -1)
    p.formation = PPL::kFormations[static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) & 3u];

  for (int32_t slot = 0; slot < 5; ++slot) {
    GAME_ACTOR* a = slot_player(slot);
    if (!a) continue;
    const float x = play ? static_cast<float>(play->spots[slot][0]) : 0.0f;
    const float z = play ? static_cast<float>(play->spots[slot][1]) : 0.0f;
    PPL::MoveTo(a, x, z);
  }
  int32_t handler_slot = play ? Ball_PlayHandlerSlot(play) : 0;
  if (handler_slot > 4) handler_slot = 0;
  GAME_ACTOR* handler = slot_player(handler_slot);
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && handler && !GameMode_IsLocalVariant2()) {
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    Rules_GiveBallToActor(ball, handler);
  }
  // The practising side plays all five places, and so does a defence that
  // takes a formation: a drill or contest before may have left places
  // vacant, their players parked.
  PPL::SetVacantPlaces(offence, 0);
  if (PPL::HasFormation(p.formation)) PPL::SetVacantPlaces(defence, 0);
  if (handler && handler->physics) {
    const float d = offence && offence->court_side && offence->court_side->attack_direction < 0 ? -1.0f : 1.0f;
    const float basket[4] = {0.0f, 0.0f, PPL::kBasketZ * d, 1.0f};
    handler->physics->facing = player_geometry_inline::AngleTo(handler->physics->position, basket);
    Anim_ResetActorToDefault(handler, 1);
  }

  int32_t i = 0;
  for (GAME_ACTOR* a = defence ? defence->first_player : nullptr; a && i < 5; a = Actor_GetNextTeammate(a), ++i) {
    if (PPL::HasFormation(p.formation)) {
      // No formation spot function exists: each holds his own spot, kept on
      // the court.
      const float x = std::clamp(a->physics->position[0], -BALL_PRACTICE_DEFENCE_X_LIMIT, BALL_PRACTICE_DEFENCE_X_LIMIT);
      const float z = std::clamp(a->physics->position[2], -BALL_PRACTICE_DEFENCE_Z_LIMIT, BALL_PRACTICE_DEFENCE_Z_LIMIT);
      PPL::MoveTo(a, x, z);
      a->flags &= ~1u;
    } else {
      PPL::MoveTo(a, BALL_PRACTICE_DEFENCE_X + BALL_PRACTICE_DEFENCE_STEP * static_cast<float>(i),
                  BALL_PRACTICE_DEFENCE_Z);
      a->flags |= 1u;
    }
  }

  int32_t next = PPL::kPause;
  if (play && (play->flags & PLAY_FLAGS_VARIANT)) {
    const float spot[4] = {static_cast<float>(play->spots[handler_slot][0]), 0.0f,
                           static_cast<float>(play->spots[handler_slot][1]), 1.0f};
    Rules_SetThrowInSpot(offence, spot);
    next = PPL::kThrowIn;
  } else {
    GameTimer* pause = Rules_GetThrowInClock();
    pause->value = BALL_PRACTICE_PAUSE;
    GameTimer_Release(pause);
    Rules_ClearPendingHook();
  }
  GameType_SetState(next);
  if (p.play_call) Actor_StartTeamPlay(p.play_call, 1);
  p.active = 1;
  p.result = PLAY_PRACTICE_RUNNING;
}

void Ball_SkipWarmUp() {
  GameType_SetState(PPL::kPregame);
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a; a = Actor_GetNextOfKind(a)) a->flags |= PPL::kRefereeFlag;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) b->flags |= PPL::kWarmUpBallFlag;
  for (int32_t side = 0; side < 2; ++side) Ball_ResetTeamPlayers(Player_GetTeamGameRecord(side));
  if (!PPL::stage.set_up_done) PPL::stage = BALL_PREGAME_STAGE{};
  PPL::stage.set_up_done = 0;
}

int32_t Ball_UpdatePregameStage() {
  BALL_PREGAME_STAGE& s = PPL::stage;
  switch (s.stage) {
    case 0:
      // The confirmation gate is the user's; no input reaches it here, so it
      // waits on the confirmed flag.
      if (s.confirmed) s.stage = 1;
      return s.confirmed;
    case 1:
      s.stage = 2;
      return 0;
    default: return s.stage - 1;
  }
}
