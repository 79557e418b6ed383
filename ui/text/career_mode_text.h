// The career-mode and game-mode vocabularies: the tokens of the career
// player's last game (its points components, grades, goals, wins), his
// progress and draft steps, the drill results, and the game-mode screens'
// browsed team, league date and trade summary. Each part of a token is read
// as its name hash; a part that matches no row writes nothing. The career's
// state that the league does not keep, and the trade screens' context, come
// through GAMETEXT_CAREER_SERVICES (an unset entry writes nothing for its
// rows). Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct PLAYERDATA;
struct TEAMDATA;

// A career milestone entry: its id and its flag (points only while 0).
struct GAMETEXT_CAREER_MILESTONE {
  int32_t id;
  int32_t flag;
};

// The trade screens' context: the two teams and the trade record, whose
// items are the franchise proposal's (modes/franchise/franchise_trades.h).
struct GAMETEXT_TRADE_CONTEXT {
  const TEAMDATA* team_a;
  const TEAMDATA* team_b;
  const void* record;
};

struct GAMETEXT_CAREER_SERVICES {
  // The in-match record of the player with the same unique id (a record
  // begins with its row copy); null outside a match.
  PLAYERDATA* (*Main_FindGamePlayerById)(const PLAYERDATA* player) = nullptr;
  int32_t (*GameMode_GetCareerProgressCount)() = nullptr;
  // The last game's point sources.
  int32_t (*GameMode_GetCareerGradePoints)(int32_t score) = nullptr;
  int32_t (*GameMode_GetCareerMatchupPoints)(const PLAYERDATA* in_match) = nullptr;
  float (*GameMode_GetCareerDifficultyScale)() = nullptr;  // unset: 1.0
  int32_t (*GameMode_GetCareerMilestoneCount)() = nullptr;
  const GAMETEXT_CAREER_MILESTONE* (*GameMode_GetCareerMilestone)(int32_t index) = nullptr;
  int32_t (*GameMode_GetCareerMilestonePoints)(int32_t id) = nullptr;
  int32_t (*GameMode_GetCareerBonusPoints)(int32_t score) = nullptr;
  // 100 when the goal was met, else 0.
  int32_t (*GameMode_EvaluateCareerGoal)(const PLAYERDATA* in_match, int32_t kind, int32_t goal) = nullptr;
  int32_t (*GameMode_GetCareerGoalA)() = nullptr;
  int32_t (*GameMode_GetCareerGoalB)() = nullptr;
  // +100 when the side of the in-match record won its game, else -100.
  int32_t (*GameMode_GetCareerWinPoints)(const PLAYERDATA* in_match) = nullptr;
  // 10 times the first user's count of event channel 40.
  int32_t (*GameMode_GetCareerChannelPoints)() = nullptr;
  // 100 when the flag is set, else 0.
  int32_t (*GameMode_GetCareerAwardPoints)(int32_t flag) = nullptr;
  // The progress values.
  int32_t (*GameMode_IsCareerBonusDate)(uint32_t date) = nullptr;
  int32_t (*GameMode_GetCareerSelectionIndex)() = nullptr;
  int32_t (*GameMode_GetCareerRecordWord0)() = nullptr;
  int32_t (*GameMode_GetCareerRecordWord1)() = nullptr;
  int32_t (*GameMode_GetCareerStepsDone)() = nullptr;
  int32_t (*GameMode_GetCareerStepsLeft)() = nullptr;
  int32_t (*GameMode_GetCareerPointsBalance)() = nullptr;
  int32_t (*GameMode_GetCareerPointsEarned)() = nullptr;
  int32_t (*GameMode_GetCareerGradeCount)() = nullptr;
  float (*GameMode_GetCareerAverageGrade)() = nullptr;
  // The date (a LEAGUE_DATE) of the count-th queued season event of the
  // type; 0 none.
  uint32_t (*GameMode_FindEventDate)(int32_t type, int32_t count) = nullptr;
  // The roster table's entry n (its first word a team pointer); null out
  // of range.
  const void* (*RosterData_GetRosterEntry)(int32_t n) = nullptr;
  const PLAYERDATA* (*Overlay_GetFeaturedPlayer)() = nullptr;
  // The drill state's two counters and its item index.
  int32_t (*GameType_GetDrillCounterA)(const void* state) = nullptr;
  int32_t (*GameType_GetDrillCounterB)(const void* state) = nullptr;
  int32_t (*GameType_GetDrillItemIndex)(const void* state) = nullptr;
  // The trade summary: the screens' context, the n-th item in use of the
  // record given (first) or received (second) by the team, and whether the
  // draft room is set up.
  const GAMETEXT_TRADE_CONTEXT* (*Main_GetTradeContext)() = nullptr;
  const void* (*Franchise_FindTradeItemByFirstTeam)(const void* record, const TEAMDATA* team, int32_t n) = nullptr;
  const void* (*Franchise_FindTradeItemBySecondTeam)(const void* record, const TEAMDATA* team, int32_t n) = nullptr;
  int32_t (*Career_GetDraftRoomWord)() = nullptr;
};
// Null removes them.
void GameText_SetCareerServices(const GAMETEXT_CAREER_SERVICES* services);
const GAMETEXT_CAREER_SERVICES* GameText_GetCareerServices();

void GameText_ExpandCareerModeToken(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void GameText_ExpandGameModeToken(KZSTRINGBUFFER* pipe, const char16_t** cursor);

// The last game's career points components 1..10 as their tokens last
// wrote them (0 outside).
int32_t GameText_GetCareerPointsComponent(int32_t n);
void GameText_ResetCareerPointsComponents();
