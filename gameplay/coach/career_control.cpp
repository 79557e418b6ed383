#include "gameplay/gametype/normal/rating_sliders.h"
#include "gameplay/coach/career_control.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/contests/dunk_contest_update.h"
#include "gameplay/courteval/contests/three_point_update.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "gameplay/actors/core/actor_controller.h"

namespace career_control_local {

GAMETYPE_CAREER_SERVICES career = {};
constexpr uint32_t kCareerDrillFlag = 0x100u;

bool CareerControls() {
  if (GameMode_GetLeagueMode() == 3 && GameMode_GetCareerOption()) return true;
  return CourtEval_IsDrillMode() && CourtEval_IsDrillFlagSet(kCareerDrillFlag);
}

GAME_ACTOR* CareerActor() {
  const PLAYERDATA* row = GameMode_GetCareerPlayerInGame();
  if (!row) return nullptr;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (Actor_GetPlayerRow(p) == row) return p;
  return nullptr;
}

// 1 home, 2 away, 0 neither.
int32_t SideOf(const GAME_ACTOR* actor) {
  if (!actor || !actor->team) return 0;
  if (actor->team == Player_GetTeamGameRecord(0)) return 1;
  return actor->team == Player_GetTeamGameRecord(1) ? 2 : 0;
}

int32_t FirstUserOfSide(int32_t side) {
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) {
    const USER_SETUP* s = GameMode_GetUserSetup(u);
    if (s && s->controller != GAMEMODE_NO_CONTROLLER && GameMode_GetUserSide(u) == side) return u;
  }
  return -1;
}

void ReleaseAllUsers() {
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) GameMode_SetUserRole(u, 0);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->controller && a->controller->user_slot >= 0) Actor_AssignToUser(a, -1);
}

void Assign(GAME_ACTOR* actor, int32_t user) {
  Actor_AssignToUser(actor, user);
  GameMode_SetUserRole(user, Actor_GetCourtSlot(actor));
}

}  // namespace career_control_local

namespace CCT = career_control_local;

void GameType_SetCareerServices(const GAMETYPE_CAREER_SERVICES* services) {
  CCT::career = services ? *services : GAMETYPE_CAREER_SERVICES{};
}
const GAMETYPE_CAREER_SERVICES& GameType_GetCareerServices() { return CCT::career; }

void GameType_StepContests(float frame_time) {
  CourtEval_UpdateDunkContest(frame_time);
  CourtEval_UpdateThreePointContest(frame_time);
  GameType_UpdateCareerControl();
  GameType_StepCoachingBoosts(frame_time);
}

void GameType_UpdateCareerControl() {
  const GAMETYPE_CAREER_SERVICES& s = CCT::career;
  if (!CCT::CareerControls()) {
    if (s.CourtEval_StepUserControl) s.CourtEval_StepUserControl();
    return;
  }
  GAME_ACTOR* actor = CCT::CareerActor();
  if (!actor) {
    CCT::ReleaseAllUsers();
    if (s.Camera_UseCamera25) s.Camera_UseCamera25();
    if (s.Overlay_SetCareerOffCourt) s.Overlay_SetCareerOffCourt(1);
    if (s.Presentation_RefreshUserIndicators) s.Presentation_RefreshUserIndicators();
    return;
  }
  const int32_t u = CCT::FirstUserOfSide(CCT::SideOf(actor));
  const int32_t current = actor->controller ? actor->controller->user_slot : -1;
  if (current < 0) {
    CCT::ReleaseAllUsers();
    if (u >= 0) {
      if (s.Overlay_SetCareerOffCourt) s.Overlay_SetCareerOffCourt(0);
      CCT::Assign(actor, u);
      if (s.Camera_RestoreCamera) s.Camera_RestoreCamera();
    }
  } else if (u >= 0 && u != current) {
    CCT::ReleaseAllUsers();
    CCT::Assign(actor, u);
  } else if (u >= 0) {
    GameMode_SetUserRole(u, Actor_GetCourtSlot(actor));
  }
  if (s.Presentation_RefreshUserIndicators) s.Presentation_RefreshUserIndicators();
}
