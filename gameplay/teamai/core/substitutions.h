// Substitutions: the computer coach writes the players it wants on the
// court into its side's coach record; the per-frame driver turns a wish
// into a request at a dead ball, the request stages form the pairs, wait
// one frame and execute them; the execution swaps each leaving on-court
// actor with the entering player's actor and does the lineup bookkeeping.
// Period starts, free throws, injuries and game types execute at once.
//
// The computer coach's choice (TeamAI_ChooseSubstitutions) rates its
// players and searches the bench with coach/substitution_triggers.h and
// coach/lineup_search.h, and writes the lineup it wants as wishes; wishes
// written by other code (a user's, a test's) run the same way. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;
struct TeamCoachRecord;
struct ACTOR_SUBSTITUTION_REPORT;

constexpr int32_t TEAMAI_EVENT_LEAVING = 22;
constexpr int32_t TEAMAI_EVENT_ENTERING = 23;
constexpr int32_t TEAMAI_EVENT_INJURED_OFF = 24;

// 1 from the start of an execution in the request stages (outside game
// state 17) until the stage that ends it.
extern int32_t TeamAI_SubstitutionBusy;
// 0 just before every execution, 1 at its end.
extern int32_t TeamAI_LineupSettled;
// The quarter-break flow's stage; this code moves it from 4 to 5 and from
// 7 to 8.
extern int32_t TeamAI_QuarterBreakStage;

// What the execution tells the presentation and the overlay (online play
// hears it through the game type's event 21),
// and what the quarter-break flow names; empty entries do nothing (the
// stint start reads 0, no team is named, the hold reads clear).
struct TEAMAI_SUBSTITUTION_SERVICES {
  float (*Presentation_GetLineupStintStart)(const TEAM_GAME_RECORD* team);
  void (*Presentation_BeginLineupStint)(const TEAM_GAME_RECORD* team, GAME_ACTOR* const actors[5], float time);
  void (*Presentation_SetLineup)(const TEAM_GAME_RECORD* team, GAME_ACTOR* const actors[5]);
  void (*Overlay_BeginLineupChange)(int32_t side, GAME_ACTOR* const actors[5]);  // side 1 home, 2 away
  void (*Overlay_EndLineupChange)(int32_t side, GAME_ACTOR* const actors[5]);
  void (*Presentation_PostSubstitutionDoneEvent)(int32_t count);
  TEAM_GAME_RECORD* (*quarter_break_team)();
  int32_t (*quarter_break_hold)();
};
// The table is copied; null empties it.
void TeamAI_SetSubstitutionServices(const TEAMAI_SUBSTITUTION_SERVICES* services);
const TEAMAI_SUBSTITUTION_SERVICES& TeamAI_GetSubstitutionServices();

// The computer coach: mode 0 in play, the period number n >= 2 at a period
// start. Writes wishes into the team's coach record.
void TeamAI_ChooseSubstitutions(TEAM_GAME_RECORD* team, int32_t mode);
void TeamAI_ChooseSubstitutionsInPlay(TEAM_GAME_RECORD* team);
void TeamAI_ChooseSubstitutionsAtPeriod(TEAM_GAME_RECORD* team, int32_t mode);
// The interval gate of the coach: 1 when he may substitute for the team now.
int32_t TeamAI_IsSubstitutionAllowed(const TEAM_GAME_RECORD* team, int32_t mode);

// The per-frame driver.
void TeamAI_UpdateSubstitutions();
// One stage of one team's request.
void TeamAI_StepSubstitutionRequest(TeamCoachRecord* record);
// The execution pass over the record's pairs; a pair whose leaving actor
// is none or whose entering player has no actor is skipped.
void TeamAI_ExecuteSubstitutions(TeamCoachRecord* record);
// The request builder's report: the box counters are refreshed and the
// pending change cleared, then (outside game state 8) the leaving actor
// hears event 22 unless both players are on the court, and the entering
// player's bench actor event 23.
void TeamAI_AnnounceSubstitutions(TEAM_GAME_RECORD* team, int32_t count, const ACTOR_SUBSTITUTION_REPORT* entries);
// One team's wishes paired (with the protect flag) and executed at once;
// the request and execute bits are cleared. The number of pairs.
int32_t TeamAI_SubstituteTeamNow(TeamCoachRecord* record, int32_t protect);
// Team A, then team B.
void TeamAI_SubstituteBothTeamsNow(int32_t protect);
// At the end of an injury animation: the coach chooses, the pairs are
// executed and the injured player's replacement is placed.
void TeamAI_SubstituteInjuredPlayer(GAME_ACTOR* injured);
// One pair {leaving, entering} executed at once.
void TeamAI_SubstitutePlayerNow(TEAM_GAME_RECORD* team, PLAYERDATA* entering, GAME_ACTOR* leaving);

// The team's last announced pair: its on-court actor and the bench actor
// coming in for him (either may be null); 1 when the team has one.
int32_t TeamAI_GetSubstitutionPair(const TEAM_GAME_RECORD* team, GAME_ACTOR** leaving, GAME_ACTOR** entering);

// The trace (null or null entries: off) hears each announcement as it
// arrives and each event it raises.
struct TEAMAI_ANNOUNCE_TRACE {
  void (*announced)(const TEAM_GAME_RECORD* team, int32_t count, const ACTOR_SUBSTITUTION_REPORT* entries);
  void (*event)(const GAME_ACTOR* actor, int32_t event);
};
void TeamAI_SetAnnounceTrace(const TEAMAI_ANNOUNCE_TRACE* trace);
const TEAMAI_ANNOUNCE_TRACE& TeamAI_GetAnnounceTrace();

// Game start: the globals and the announced pairs cleared.
void TeamAI_ResetSubstitutions();
