// The two team records of a match, home and away, and the binding of the
// on-court and bench actors to the teams and to the in-match players.
// Player_BindTeams rebuilds both at every game start; the rules code then
// sets each court-side record, the offence and defence references and
// each team's box-score block.
//
// Each side's TeamCoachRecord sits behind the record's control
// reference (TEAM_GAME_RECORD, gameplay/actors/core/team_game_record_types.h);
// both follow the two team records in static memory.
//
// Binding an actor to a player gives the actor the player's model parts
// and height scale (its collision radii follow the scale) and points the
// player's per-game state at the actor; an on-court binding sets the
// state's on-court flag and lets the player's court-time timer run, a bench
// binding clears the flag and holds the timer. A null player binds nothing
// to a state and leaves the actor at scale 1.0. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/actors/core/team_game_record_types.h"

struct GAME_ACTOR;
struct PLAYERDATA;

constexpr int32_t PLAYER_BENCH_MARKERS = 14;

// The home (0) and away (1) records; null for any other index.
TEAM_GAME_RECORD* Player_GetTeamGameRecord(int32_t side);
TeamCoachRecord* Player_GetTeamCoachRecord(int32_t side);

// Counts below 0 read 0; the court counts together are cut to the player
// pool (10) and the bench counts to the bench pool (14). Needs the
// in-match teams (gameplay/players/order/match_teams.h); a roster shorter than
// the actors leaves the surplus actors without a player.
void Player_BindTeams(int32_t home_court, int32_t home_bench, int32_t away_court, int32_t away_bench);
void Player_BindOnCourtActor(GAME_ACTOR* actor, PLAYERDATA* player);
// Also marks the bench actor just sent to the bench (flag bit 1).
void Player_BindBenchActor(GAME_ACTOR* actor, PLAYERDATA* player);
// a gets b's player and b gets a's.
void Player_SwapOnCourtPlayers(GAME_ACTOR* a, GAME_ACTOR* b);
// Rebinds the team's on-court actors so that court slot 1 has the shortest
// player and the last slot the tallest; equal heights by the position key
// (guards, then forwards, then centres). More than five on-court actors:
// nothing changes.
void Player_SortTeamByHeight(TEAM_GAME_RECORD* team);
// scale and base scale; the collision radii follow.
void Player_SetActorScale(GAME_ACTOR* actor, float scale);
// scale back to the base scale.
void Player_RestoreActorScale(GAME_ACTOR* actor);
