// Questions about a happening, answered from the director-event history,
// the possession-info records, the statistics and two lineup snapshots:
// who shot, fouled, passed or came in for whom, which team led at that
// moment, who is the game's best player. Every query is a read; none
// changes the history. A node's possession is the possession it lies in;
// "the possession's X" is the newest X of that possession.
//
// A null node, a missing event or a payload part the history had no room
// for answers null, 0 or PRESENTATION_QUERY_NONE as each query states;
// nothing is read through a null part. Players are in-match rows, teams
// the in-match team copies. Main thread only.
#pragma once
#include <cstdint>

struct DIRECTOR_EVENT;
struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAMDATA;
struct PRESENTATION_POSSESSION_INFO;

constexpr int32_t PRESENTATION_QUERY_NONE = 2147483647;

// ------------------------------------------------- the node's possession

PLAYERDATA* Presentation_GetShotDefender(const DIRECTOR_EVENT* node);
// The possession's newest swap (else the first older than the node in the
// whole history), then n steps to older swaps within the possession.
PLAYERDATA* Presentation_GetSubstitutionPlayerIn(const DIRECTOR_EVENT* node, int32_t n);
PLAYERDATA* Presentation_GetSubstitutionPlayerOut(const DIRECTOR_EVENT* node, int32_t n);
PLAYERDATA* Presentation_GetFouler(const DIRECTOR_EVENT* node);
// PRESENTATION_QUERY_NONE without a foul.
int32_t Presentation_GetFoulType(const DIRECTOR_EVENT* node);
int32_t Presentation_GetFoulSituation(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetTurnoverPlayer(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetScreener(const DIRECTOR_EVENT* node);
// The newer of the offensive and defensive rebound (each searched back
// from the node when its possession has none; the defensive one on a tie).
PLAYERDATA* Presentation_GetReboundPlayer(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetReboundContester(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetSlapHandler(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetSlapper(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetBlocker(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetStealer(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetPasser(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetPassReceiver(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetInbounder(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetInboundReceiver(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetAssister(const DIRECTOR_EVENT* node);
// Shots awarded by the possession's trip; PRESENTATION_QUERY_NONE without.
int32_t Presentation_GetFreeThrowCount(const DIRECTOR_EVENT* node);
// The made flag of the possession's first, second or third throw; 0 when
// the throw is missing, when neither this possession nor the previous one
// has a foul, or when the foul found lies in this possession after it.
int32_t Presentation_GetFreeThrowResult1(const DIRECTOR_EVENT* node);
int32_t Presentation_GetFreeThrowResult2(const DIRECTOR_EVENT* node);
int32_t Presentation_GetFreeThrowResult3(const DIRECTOR_EVENT* node);
// A shot start's shot category, or 4 when a changed shot follows it before
// the next possession; 0 for any other node.
int32_t Presentation_GetShotTypeOrChange(const DIRECTOR_EVENT* node);

// ------------------------------------------------- the whole history

PLAYERDATA* Presentation_GetLastFreeThrowShooter();
PLAYERDATA* Presentation_GetLastInjuredPlayer();
// The team copy of the newest swap's player out.
TEAMDATA* Presentation_GetLastSubstitutionTeam();

// ------------------------------------------------- the node's subject and score

// The main player of an event by its id (the shooter of a made shot, the
// passer of a pass); null for ids without one.
PLAYERDATA* Presentation_GetEventSubject(const DIRECTOR_EVENT* node);
// The record that opened possession k (negative: the current one) while it
// is within the history's window; null otherwise.
const PRESENTATION_POSSESSION_INFO* Presentation_GetPossessionInfo(int32_t k);
TEAMDATA* Presentation_GetOffenceTeamOf(const DIRECTOR_EVENT* node);
TEAMDATA* Presentation_GetDefenceTeamOf(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetFeaturedOffencePlayer(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetFeaturedDefencePlayer(const DIRECTOR_EVENT* node);
// The featured player the node's possession record holds for a side (0
// home, 1 away); null without a record.
PLAYERDATA* Presentation_GetPossessionSidePlayer(const DIRECTOR_EVENT* node, int32_t side);
// The side's score as it stood at the node: the possession's record plus
// what the side scored in it (the made shot and the made throws); the
// running score for a null node; 0 without a record.
int32_t Presentation_GetHomeScoreAt(const DIRECTOR_EVENT* node);
int32_t Presentation_GetAwayScoreAt(const DIRECTOR_EVENT* node);
int32_t Presentation_GetMarginAt(const DIRECTOR_EVENT* node);
// Home when the margin is 0 or more.
TEAMDATA* Presentation_GetLeadingTeamAt(const DIRECTOR_EVENT* node);
TEAMDATA* Presentation_GetTrailingTeamAt(const DIRECTOR_EVENT* node);
// The fouler's team of the possession's foul, else the previous one's.
TEAMDATA* Presentation_GetFoulingTeam(const DIRECTOR_EVENT* node);
// The fouler's team of the newest foul from the node back whose type is
// below 25 and not one of 3, 11, 12, 14..16 and 18..23 (no part B: 0).
TEAMDATA* Presentation_GetFoulingTeamOfLastCommonFoul(const DIRECTOR_EVENT* node);
// The possession's timeout side, else the rules' last timeout team.
TEAMDATA* Presentation_GetTimeoutTeam(const DIRECTOR_EVENT* node);

// ------------------------------------------------- shots, moves, opponents

// The newest shot start and audio shot type decide, by player and age.
PLAYERDATA* Presentation_GetCurrentShooter();
// Whole feet from the attacked basket of the possession's shot spot;
// PRESENTATION_QUERY_NONE without a shot start.
int32_t Presentation_GetShotDistanceFeet(const DIRECTOR_EVENT* node);
// Of the swaps since the newest change before the node in its possession,
// the one with the smallest (k = 1) or second smallest (k = 2) reason in.
const DIRECTOR_EVENT* Presentation_GetRankedSubstitution(const DIRECTOR_EVENT* node, int32_t k);
// The newest move (crossover, back-down, drop step, fake pass, hops, pump
// fake) newer than the newest pass: of possession k (negative: the
// current one), or back from the node.
const DIRECTOR_EVENT* Presentation_GetMoveEventAt(int32_t k);
const DIRECTOR_EVENT* Presentation_GetMoveEventAt(const DIRECTOR_EVENT* node);
PLAYERDATA* Presentation_GetMoveEventPlayer(const DIRECTOR_EVENT* node, int32_t defender);
// The opposing on-court player closer than 182.88 cm whose direction from
// the actor is nearest his facing (one a side: the opponents' first).
GAME_ACTOR* Presentation_FindFacedOpponent(const GAME_ACTOR* actor);
// The actor's position block {x, y, z, attack direction}, the current
// ball's for a null actor.
void Presentation_GetActorPosition(const GAME_ACTOR* actor, float out[4]);

// ------------------------------------------------- players of the game

// Points, shooting, boards and blocks from the game's statistics, doubled
// and a quarter when the player's side is winning (away wins a tie).
float Presentation_GetPerformanceScore(const PLAYERDATA* player);
// side 0 home, 1 away, any other both; players without a per-game state
// rank last; the first maximum wins.
PLAYERDATA* Presentation_GetBestPerformer(int32_t side);
// The team's roster player with the largest sum of the eight skill
// ratings (the twin: of the overall and composite ratings).
PLAYERDATA* Presentation_GetBestRatedPlayer(const TEAMDATA* team);
PLAYERDATA* Presentation_GetBestRatedPlayer2(const TEAMDATA* team);
PLAYERDATA* Presentation_GetTeamFirstPlayer(const TEAMDATA* team);
PLAYERDATA* Presentation_GetTeamNextPlayer(const TEAMDATA* team, const PLAYERDATA* player);

// ------------------------------------------------- lineup snapshots

// Each actor's player at its court slot (1..5) of the team's side (away
// when the team is not the home copy). Snapshot 1, with its time, is
// cleared with the listeners and at the history's opening; snapshot 2
// keeps its players from match to match until stored again.
void Presentation_StoreLineup1(const TEAMDATA* team, GAME_ACTOR* const actors[5], float time);
void Presentation_StoreLineup2(const TEAMDATA* team, GAME_ACTOR* const actors[5]);
void Presentation_ReadLineup1(PLAYERDATA* out[5], const TEAMDATA* team);
void Presentation_ReadLineup2(PLAYERDATA* out[5], const TEAMDATA* team);
float Presentation_GetLineup1Time(const TEAMDATA* team);
void Presentation_ClearLineup1();
