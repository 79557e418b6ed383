#include "gameplay/reactions/tracker_common.h"

#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/jump_shot.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/reactions/tracker_defence.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace tracker_services_local {
TRACKER_SERVICES services = {};
}

void GameType_SetTrackerServices(const TRACKER_SERVICES* s) {
  tracker_services_local::services = s ? *s : TRACKER_SERVICES{};
}
const TRACKER_SERVICES& GameType_GetTrackerServices() { return tracker_services_local::services; }

namespace tracker_common {
// The control state of the transition defence.
constexpr int32_t kTransitionControl = 20;

const TRACKER_SERVICES& Sv() { return tracker_services_local::services; }
int32_t GameState() { return GameType_GetCurrentStateId(); }
bool Live() { return GameState() == kLive; }
bool ContestMode() { return GameMode_IsLocalVariant2() != 0; }
GAME_BALL* Ball() { return Ball_GetCurrentBall(); }
int32_t BallState() {
  if (ContestMode()) return kContestBallState;
  const GAME_BALL* b = Ball();
  return b ? b->state : 9;
}
bool IsPlayer(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER && Actor_GetCourtSlot(a) > 0; }
GAME_ACTOR* Holder() {
  if (ContestMode()) return nullptr;
  const GAME_BALL* b = Ball();
  return b && IsPlayer(b->holder) ? b->holder : nullptr;
}
TEAM_GAME_RECORD* Offence() { return Rules_GetState()->offence; }
TEAM_GAME_RECORD* Defence() { return Rules_GetState()->defence; }
int32_t Slot(const GAME_ACTOR* a) {
  const int32_t s = IsPlayer(a) ? Actor_GetCourtSlot(a) : 0;
  return s >= 1 && s <= kSlots ? s : 0;
}
int32_t Category(const GAME_ACTOR* a) { return a ? Anim_GetStateCategory(a) : -1; }
float X(const GAME_ACTOR* a) { return Player_GetX(a); }
float Z(const GAME_ACTOR* a) { return Player_GetZ(a); }
float Distance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  if (!a || !b) return 0.0f;
  return Util_Hypot(X(a) - X(b), Z(a) - Z(b));
}
float AttackZ(const GAME_ACTOR* a) {
  return a && a->team ? Z(a) * static_cast<float>(Actor_GetAttackDirection(a->team)) : 0.0f;
}
bool InFrontCourt(const GAME_ACTOR* a) { return AttackZ(a) >= 0.0f; }
bool EveryoneInFrontCourt(const TEAM_GAME_RECORD* team) {
  if (!team) return false;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
    if (Slot(a) && !InFrontCourt(a)) return false;
  return true;
}
GAME_ACTOR* BySlot(const TEAM_GAME_RECORD* team, int32_t slot) {
  if (!team || slot < 1 || slot > kSlots) return nullptr;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
    if (Slot(a) == slot) return a;
  return nullptr;
}
void Award(GAME_ACTOR* a, int32_t channel, uint32_t flags, float strength) {
  if (a) Rules_AwardChannelToActorUser(a, channel, flags, strength);
}
GAME_ACTOR* Guarded(GAME_ACTOR* defender) { return IsPlayer(defender) ? Rules_GetGuardedPlayer(defender) : nullptr; }
float BeyondArc(const GAME_ACTOR* a, const TEAM_GAME_RECORD* attacking) {
  if (!a) return -1.0e9f;
  if (!attacking) attacking = a->team;
  if (!attacking) return -1.0e9f;
  const float p[4] = {X(a), 0.0f, Z(a), 1.0f};
  return Ball_GetDistanceBeyondArc(p, Actor_GetAttackDirection(attacking));
}
float RatingAtDistance(const GAME_ACTOR* a) {
  return a ? TeamAI_InterpolateRating(a, 0, Player_GetDistanceToAttackBasket(a)) * 0.01f : 0.0f;
}
bool InShotMotion(const GAME_ACTOR* a) { return Rules_IsInFinishingState(a) != 0; }
int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}
float Remaining() {
  const float shot = Rules_GetShotClockOrLength(), game = Rules_GetGameClock();
  return shot < game ? shot : game;
}
int32_t FastBreakState() { return Sv().CourtEval_GetFastBreakState ? Sv().CourtEval_GetFastBreakState() : 0; }
int32_t FastBreakPhase() { return Sv().CourtEval_GetFastBreakPhase ? Sv().CourtEval_GetFastBreakPhase() : 0; }
bool TransitionDefence() {
  return Defence() && CourtEval_GetControlState(Defence()) == kTransitionControl && FastBreakState() != 0;
}
}  // namespace tracker_common
