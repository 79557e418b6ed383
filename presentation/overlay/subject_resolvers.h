// The two resolvers behind the subject look-ups: the actor a subject id
// names on or beside the court, and the game object (a player record) it
// names. Each answers at the moment of the call; randomised ids draw from
// the presentation's generator, never gameplay's. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;

GAME_ACTOR* Overlay_ResolveSubjectActor(int32_t subject_id);
void* Overlay_ResolveSubjectObject(int32_t subject_id);

// The first game player (home, then away) with the unique id; null when he
// is not in the match.
PLAYERDATA* Overlay_FindGamePlayerByUniqueId(int32_t unique_id);
// The unique id the fixed player table gives subject 270..1102; -1 outside.
int32_t Overlay_GetFixedPlayerId(int32_t subject_id);
int32_t Overlay_IsMarqueePlayer(const PLAYERDATA* player);
// The first marquee player of the home team's list, then the away team's.
PLAYERDATA* Overlay_FindMarqueePlayer();

// The n-th (1-based) bench actor of the record.
GAME_ACTOR* Overlay_GetBenchActor(const TEAM_GAME_RECORD* team, int32_t n);
// The n-th (1-based) actor of the referee, cheerleader and camera-operator lists.
GAME_ACTOR* Overlay_GetListedActor(int32_t n);
GAME_ACTOR* Overlay_GetListedActor2(int32_t n);
GAME_ACTOR* Overlay_GetListedActor3(int32_t n);
// The actor whose player has the highest overall fraction on court (and on
// the bench unless on_court_only); the first found wins ties.
GAME_ACTOR* Overlay_GetBestOverallActor(const TEAM_GAME_RECORD* team, int32_t on_court_only);
// One actor drawn evenly among those at or above the threshold (the k-th
// replaces the choice when a draw modulo k is 0).
GAME_ACTOR* Overlay_PickRandomActorAbove(const TEAM_GAME_RECORD* team, int32_t on_court_only, float threshold);
// The coach actor of the record's side.
GAME_ACTOR* Overlay_GetCoachActorOfRecord(const TEAM_GAME_RECORD* team);
