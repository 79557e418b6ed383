// Presentation subjects: who or what a piece of the broadcast talks about.
// Rule data, UI scenes and texts name a subject by the hash of its
// upper-case name (subject_table.h); the hash gives a subject id 1..1315
// and the id a game object at the moment of the call, so a subject such as
// the defending team follows the match by itself. Nothing is cached but the
// ranked teams of ids 1269..1273, kept in the subject registers. Ids
// outside 1..1315 answer null everywhere. Main thread only; nothing
// allocates.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

struct PLAYERDATA;
struct TEAMDATA;
struct COACHDATA;
struct GAME_ACTOR;
struct USER_SLOT;
struct USER_SETUP;

constexpr int32_t OVERLAY_SUBJECT_LAST = 1315;

// The subject id of a name hash; 0 when the table has none.
int32_t Overlay_FindSubjectId(uint32_t name_hash);
// 1 player, 2 team, 3 coach, 4 referee, 5 another actor (also every id
// outside 1..1315), 0 the director's actor (1274), which callers that
// branch on the kind treat as a player.
int32_t Overlay_GetSubjectKind(int32_t subject_id);

// The player record a subject names now; null when none.
void* Overlay_GetSubjectObject(int32_t subject_id);
// The actor a subject names now; null when none.
GAME_ACTOR* Overlay_GetSubjectActor(int32_t subject_id);
// Coach registers 1 and 2 for 1306 and 1307, else the first coach of the
// team of the subject's coach actor; null otherwise.
void* Overlay_GetSubjectCoach(int32_t subject_id);
// The team a team subject names, else the team of the subject's actor.
void* Overlay_GetSubjectValue(int32_t subject_id);
// The team at place 1..5 of the selected stat ranking (a player ranking
// gives the player's team); the n-th (1, 2) of those five that is the home
// or away team of the set-up or of the match. Null when there is none.
// The side (0, 1) of the clipboard's single user while the clipboard is
// open, else 2.
int32_t Overlay_GetClipboardShownSide();
TEAMDATA* Overlay_GetLeaderListTeam(int32_t place);
TEAMDATA* Overlay_GetLeaderListMatchTeam(int32_t n);

// The in-match team whose player list holds the object (home first); a team
// of either side is its own team; else a player's own team reference.
TEAMDATA* Overlay_GetTeamOfObject(const void* object);
// The roster row behind an in-match player (the argument when none matches
// or he is in no in-match list).
const PLAYERDATA* Overlay_GetRosterPlayer(const PLAYERDATA* player);
// The in-match record of a player (the argument when an in-match list holds
// it), null when he is not in the match.
PLAYERDATA* Overlay_GetMatchPlayer(const PLAYERDATA* player);
// The roster index of the player's roster form; -1 when none.
int32_t Overlay_GetRosterPlayerIndex(const PLAYERDATA* player);
// The 0-based place of the player's roster record among the players of his
// roster team; -1 when not found.
int32_t Overlay_GetPlayerTeamIndex(const PLAYERDATA* player);

// Team forms: the roster row with the team's id; the in-match copy whose
// id it has (null when neither side's).
TEAMDATA* Overlay_GetRosterTeam(const TEAMDATA* team);
TEAMDATA* Overlay_GetMatchTeam(const TEAMDATA* team);

// A team reference as overlay parameters carry it: kind 1 holds a player
// (the team is found from him), kind 2 a team.
struct OVERLAY_TEAM_REF {
  int32_t kind;
  const void* object;
};
void Overlay_MakePlayerTeamRef(OVERLAY_TEAM_REF* ref, const PLAYERDATA* player);
void Overlay_MakeTeamRef(OVERLAY_TEAM_REF* ref, const TEAMDATA* team);
TEAMDATA* Overlay_ResolveTeamRef(const OVERLAY_TEAM_REF* ref);

// Actor helpers. Class: 0 a player actor (kinds 1, 2), 1 a coach or kind 5,
// 2 a referee, 3 anything else (also null).
int32_t Overlay_GetActorClass(const GAME_ACTOR* actor);
PLAYERDATA* Overlay_GetActorPlayer(const GAME_ACTOR* actor);  // kinds 1 and 2
// Kinds 6 and 7 the home team, a referee none, else its team record's side.
TEAMDATA* Overlay_GetActorTeam(const GAME_ACTOR* actor);
GAME_ACTOR* Overlay_GetNextActor(const GAME_ACTOR* actor);
// The player row the actor carries, whatever its kind (player or bench).
PLAYERDATA* Overlay_GetActorRecord(const GAME_ACTOR* actor);
// The actor whose player row is this very record (no match by unique id,
// so a roster row's in-match copy is not its own); null when none.
GAME_ACTOR* Overlay_GetPlayerActorLink(const PLAYERDATA* player);
// The user-slot record of the actor's user; null for computer control (a
// player's is game_links.h's Overlay_GetPlayerUserProfile).
USER_SLOT* Overlay_GetActorUserRecord(const GAME_ACTOR* actor);

// The first of the ten users (in slot order) set up on the home (side 0) or
// away (1) side whose role word (1..5) selects the position kind (0..4);
// null when none does.
USER_SETUP* Overlay_GetUserForPosition(int32_t side, int32_t position_kind);

// Keys 3..20: January..September of the season's second year, 21..26:
// October..December of its first (the season starts in October), the odd
// key the month's first day at 00:00, the even its last at 23:59. Keys 1
// and 2: the date of the home or away side's second stored record (its
// notable trade of any kind), 0 without one; any other key 0.
LEAGUE_DATE Overlay_GetSeasonDateBound(int32_t key);
// 0 for kind 0, else the season bound of that key.
LEAGUE_DATE Overlay_GetSeasonDateMark(int32_t kind);
