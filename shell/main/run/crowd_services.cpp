#include "shell/main/run/crowd_services.h"

#include "engine/math/random.h"
#include "frontend/menus/arena_ambience.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/arena/crowd/attendance.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "presentation/arena/crowd/crowd_reaction.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "presentation/arena/venue/venue_services.h"
#include "presentation/hud/crowd_mood.h"
#include "shell/config/config.h"
#include "shell/match/match_screen.h"

void Main_InstallCrowdServices() {
  CROWD_ANIM_SERVICES anim{};
  anim.Arena_GetCrowdLevel = &Arena_GetCrowdLevel;
  anim.GameMode_GetPlayType = &GameMode_GetPlayType;
  anim.Arena_ChooseCrowdReaction = &Arena_ChooseCrowdReaction;
  Arena_SetCrowdAnimServices(&anim);

  CROWD_REACTION_SERVICES reaction{};
  reaction.Presentation_GetCrowdMoodProgress = &Presentation_GetCrowdMoodProgress;
  reaction.FrontEnd_GetArenaAmbienceFlag = &FrontEnd_GetArenaAmbienceFlag;
  reaction.GameMode_GetPlayType = &GameMode_GetPlayType;
  reaction.GameMode_IsOverrideEnabled = &GameMode_IsOverrideEnabled;
  reaction.GameMode_IsCareerOptionSet = &GameMode_IsCareerOptionSet;
  reaction.Main_IsPlayoffGame = &GameMode_IsPlayoffs;
  reaction.Rules_GetTeamOneScore = &Rules_GetTeamOneScore;
  reaction.Arena_GetVenueLightSetup = &Arena_GetVenueLightSetup;
  Arena_SetCrowdReactionServices(&reaction);

  CROWD_ATTENDANCE_SERVICES attendance{};
  attendance.GameMode_GetPlayType = &GameMode_GetPlayType;
  attendance.Arena_IsSceneOnlyMode = &Arena_IsSceneOnlyMode;
  attendance.GameMode_GetLocalOptionC = &GameMode_GetLocalOptionC;
  attendance.Util_RandomFloatInRange = &Util_RandomFloatInRange;
  Arena_SetCrowdAttendanceServices(&attendance);

  CROWD_RENDERER_SERVICES renderer{};
  renderer.Main_GetConfigValue = &Main_GetConfigValue;
  renderer.GameType_IsDrillRunning = &GameType_IsDrillRunning;
  renderer.Main_IsMatchRunning = &Main_GetActiveMatch;
  Arena_SetCrowdRendererServices(&renderer);

  // Side 0 is team one's crowd.
  PRESENTATION_MOOD_SERVICES mood{};
  mood.is_game_over = &Rules_IsGameOver;
  mood.side_won = [](int32_t side) {
    const int32_t one = Rules_GetTeamOneScore(), two = Rules_GetTeamTwoScore();
    return (side == 0 ? one > two : two > one) ? 1 : 0;
  };
  Presentation_SetCrowdMoodServices(&mood);
}
