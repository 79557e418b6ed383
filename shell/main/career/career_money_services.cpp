#include "shell/main/career/career_money_services.h"

#include "league/game_mode/career/career_caps.h"
#include "league/game_mode/career/career_moments.h"
#include "league/game_mode/career/career_state.h"
#include "modes/career/career_scenes.h"

void Main_InstallCareerMoneyServices() {
  GAMEMODE_CAREER_CAPS_SERVICES caps = {};
  caps.advance_stage = Career_AdvanceStage;
  GameMode_SetCareerCapsServices(&caps);
  GameMode_SetCareerSaveSection(CAREER_SECTION_MOMENTS, GameMode_GetCareerMomentSection());
}
