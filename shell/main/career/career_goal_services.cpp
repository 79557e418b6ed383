#include "shell/main/career/career_goal_services.h"

#include "league/game_mode/career/career_advance.h"
#include "league/game_mode/career/career_goals.h"
#include "league/game_mode/career/career_profiles.h"
#include "league/game_mode/career/career_state.h"
#include "modes/franchise/franchise_ratings.h"
#include "ui/menu/dialogs/dialogs.h"

namespace career_goal_services_local {

// The step the open progress box runs each frame; boxes are modal, so one
// at a time.
struct STEP {
  int32_t (*step)(void* user);
  void* user;
};
STEP current = {};

int Idle(void*, float) { return current.step && !current.step(current.user) ? 1 : 0; }

void RunProgressPopup(void* menu, int32_t kind, uint32_t message, int32_t (*step)(void*), void* user) {
  const STEP outer = current;
  current = {step, user};
  VelkoMenu_PushDialogMode(kind);
  VelkoMenu_OpenDialogWithCallback(static_cast<MENU_PROCESS*>(menu), message, nullptr, 0, nullptr, 0, Idle, nullptr);
  VelkoMenu_PopDialogMode();
  current = outer;
}

}  // namespace career_goal_services_local

void Main_InstallCareerGoalServices() {
  GAMEMODE_COACH_GOAL_SERVICES goals = {};
  goals.pick_weighted = Franchise_PickWeighted;
  GameMode_SetCoachGoalServices(&goals);
  GAMEMODE_CAREER_ADVANCE_SERVICES advance = {};
  advance.run_progress_popup = career_goal_services_local::RunProgressPopup;
  GameMode_SetCareerAdvanceServices(&advance);
  GameMode_SetCareerSaveSection(CAREER_SECTION_PROFILES, GameMode_GetProfileSection());
}
