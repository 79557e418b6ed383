// The three entry points that bracket a match's broadcast presentation.
// Begin resets, in a fixed order, every presentation module that keeps
// per-match state and starts the hub; each frame clears the pose mask,
// picks the player of the game once, ticks the modules and runs the hub's
// frame; end releases them and the hub, finishing the flow root with exit
// code 0. A second begin without an end does nothing; update and end do
// nothing when not started. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/overlay/presentation_hub.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t OVERLAY_MATCH_LIST_GAMES = 3;

// One side's notable-record search result.
struct OVERLAY_NOTABLE_RECORD {
  const void* record;
  int32_t slot;
  const PLAYERDATA* player;
};

// The match subject block: the two presentation lists of three games and,
// for the home and away team, the two notable-record searches.
struct OVERLAY_MATCH_SUBJECTS {
  const void* promo_games[OVERLAY_MATCH_LIST_GAMES];
  const void* featured_games[OVERLAY_MATCH_LIST_GAMES];
  OVERLAY_NOTABLE_RECORD notable[2];      // home, away
  OVERLAY_NOTABLE_RECORD notable_any[2];  // home, away
};

// The static presentation context, cleared by the steps.
struct OVERLAY_PRESENTATION_CONTEXT {
  int32_t started;
  const void* period_record;
  const void* game_clock;
  const void* shot_clock;
  const void* director_context;
  OVERLAY_MATCH_SUBJECTS subjects;
  const PLAYERDATA* player_of_the_game;
};
const OVERLAY_PRESENTATION_CONTEXT& Overlay_GetPresentationContext();

// What the steps call in modules built elsewhere; an empty entry does
// nothing or answers 0 (no match value, no pick).
struct OVERLAY_PRESENTATION_SERVICES {
  void (*Overlay_AddUiHandler)() = nullptr;
  void (*Overlay_RemoveUiHandler)() = nullptr;
  const void* (*Rules_GetPeriodRecord)() = nullptr;
  const void* (*Rules_GetGameClockNode)() = nullptr;
  const void* (*Rules_GetShotClockNode)() = nullptr;
  const void* (*Script_GetDirectorContext)() = nullptr;
  void (*Overlay_FillPromoGames)(const void** list, int32_t count) = nullptr;
  void (*Overlay_FillFeaturedGames)(const void** list, int32_t count) = nullptr;
  const void* (*Overlay_FindNotableRecord)(const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player) = nullptr;
  const void* (*Overlay_FindNotableRecordAny)(const TEAMDATA* team, int32_t* slot,
                                              const PLAYERDATA** player) = nullptr;
  void (*Overlay_ResolvePresentationLists)() = nullptr;
  void (*Overlay_ClearHubCache)() = nullptr;
  void (*Audio_ResetCommentaryQueue)() = nullptr;
  void (*Audio_UpdateCommentaryQueue)(float dt) = nullptr;
  void (*Audio_ClearCommentaryQueue)() = nullptr;
  void (*Overlay_ResetPressbookCapture)() = nullptr;
  void (*Overlay_UpdatePressbookCapture)(float dt) = nullptr;
  void (*Overlay_ClearPressbookCapture)() = nullptr;
  void (*Audio_OpenSpeechStreamIndex)() = nullptr;
  void (*Audio_UpdateSpeechStreamIndex)(float dt) = nullptr;
  void (*Audio_CloseSpeechStreamIndex)() = nullptr;
  void (*Overlay_RankConferenceStandings)() = nullptr;
  void (*Overlay_BuildConferenceTables)() = nullptr;
  void (*Overlay_BuildDivisionTables)() = nullptr;
  int32_t (*Main_GetMatchValueOrDefault)() = nullptr;
  const PLAYERDATA* (*FrontEnd_PickPlayerOfTheGame)() = nullptr;
  // Told of every step the begin, update and end run, by name.
  void (*trace)(const char* step) = nullptr;
};
OVERLAY_PRESENTATION_SERVICES& Overlay_GetPresentationServices();

void Overlay_BeginMatchPresentation();
void Overlay_UpdateMatchPresentation(float dt);
void Overlay_EndMatchPresentation();
// Fills the match subject block (the begin's fifth step).
void Overlay_SetUpMatchSubjects();
// 1 between a completed begin and the end.
int32_t Overlay_IsMatchPresentationStarted();
// The record the presentation keeps, else the front end's pick.
const PLAYERDATA* Overlay_GetPlayerOfTheGame();
// 1 for a match that the users' records leave out: with the override switch
// off, play types 4 and 5 and home teams of groups 1 and 21.
int32_t Presentation_IsUnrecordedMatch();
