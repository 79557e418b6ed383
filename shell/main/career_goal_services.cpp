#include "shell/main/career_goal_services.h"

#include "league/game_mode/career_goals.h"
#include "modes/franchise/franchise_ratings.h"

void Main_InstallCareerGoalServices() {
  GAMEMODE_COACH_GOAL_SERVICES goals = {};
  goals.pick_weighted = Franchise_PickWeighted;
  GameMode_SetCoachGoalServices(&goals);
}
