// Presentation subjects (the players and teams the overlays talk about).
// Ids 1..1315 have their kinds by the subject numbering; no overlay holds
// a subject yet, so no id has a game object or record, and only the match's
// home, away, leading and trailing teams (1260, 1261, 1103 and 1140, 1104)
// have a value. Main thread
// only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t OVERLAY_SUBJECT_LAST = 1315;

// The subject id of an upper-case name hash, 0 when unknown. The table
// holds the names the program's data uses so far.
int32_t Overlay_FindSubjectId(uint32_t name_hash);
// 0 a player subject, 2 a team, 3 the third kind; 4 and 5 (also every id
// outside 1..1315) have no line.
int32_t Overlay_GetSubjectKind(int32_t subject_id);
// The game object of a player subject / of any other subject; null when none.
void* Overlay_GetSubjectObject(int32_t subject_id);
void* Overlay_GetSubjectValue(int32_t subject_id);
// The record of a subject of the third kind; null when none.
void* Overlay_GetSubjectRecord(int32_t subject_id);
// The coach a subject names: the record of a coach subject (the third
// kind) or of subject 1274; null for any other subject or none.
void* Overlay_GetSubjectCoach(int32_t subject_id);
// The entity of a subject: the record of fixed subject 1306 or 1307, else
// the object the subject table gives for the id; null when none.
void* Overlay_GetSubjectEntity(int32_t subject_id);
// The 0-based place of the player's roster record among the player
// pointers of his roster team; -1 when not found.
int32_t Overlay_GetPlayerTeamIndex(const PLAYERDATA* player);
// The roster team with the team's id; null when none.
TEAMDATA* Overlay_GetRosterTeam(const TEAMDATA* team);
