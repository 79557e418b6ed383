// Uniform lookups over roster table 24 and the uniform copy. A team owns
// every uniform whose team id (+0) equals its own (+116); a uniform is a
// home (side 0) or away (1) uniform with a number (+4 bits 1-8, compared
// as a signed byte; 0 is the team's default of that side). A "kind" is a
// side with a number. Every search walks the table from index 0 and counts
// matches from 0; a missing roster or a null argument gives 0 or null.
// Main thread only.
#pragma once
#include <cstdint>

struct TEAMDATA;
struct UNIFORMDATA;

int32_t RosterData_CountUniformsOfTeam(const TEAMDATA* team);
UNIFORMDATA* RosterData_GetTeamUniformAt(const TEAMDATA* team, int32_t n);
UNIFORMDATA* RosterData_FindTeamUniformByKey(const TEAMDATA* team, uint32_t key, int32_t n);

int32_t RosterData_CountTeamUniforms(int32_t side, int32_t team_id);
// n not below their number wraps to the first.
UNIFORMDATA* RosterData_GetTeamUniform(int32_t side, int32_t team_id, int32_t n);
UNIFORMDATA* RosterData_GetTeamHomeUniform(const TEAMDATA* team, int32_t n);
UNIFORMDATA* RosterData_GetDefaultTeamUniform(int32_t side, const TEAMDATA* team);

int32_t RosterData_GetUniformNumber(const UNIFORMDATA* uniform);  // -128..127
int32_t RosterData_CountUniformsOfKind(int32_t side, int32_t number);
UNIFORMDATA* RosterData_GetUniformOfKind(int32_t side, int32_t number, int32_t n);
// 0 also for a uniform that is not of the kind.
int32_t RosterData_GetUniformKindIndex(int32_t side, int32_t number, const UNIFORMDATA* uniform);
UNIFORMDATA* RosterData_GetNextUniformOfKind(int32_t side, int32_t number, const UNIFORMDATA* uniform);
UNIFORMDATA* RosterData_GetPreviousUniformOfKind(int32_t side, int32_t number, const UNIFORMDATA* uniform);
UNIFORMDATA* RosterData_FindUniformOfKindByFirstText(int32_t side, int32_t number, const char16_t* text, int32_t n);
UNIFORMDATA* RosterData_FindUniformOfKindBySecondText(int32_t side, int32_t number, const char16_t* text, int32_t n);

// The source's record onto the destination, which keeps its team id, takes
// the second text and the first three colour selectors of text_source and
// the three colours of colour_source, and becomes number 0 with its colours
// defined. 0 when any argument is null. The whole-record copy is plain; the
// other stores are guarded (skipped for a write-locked roster row).
int32_t RosterData_CopyUniform(UNIFORMDATA* destination, const UNIFORMDATA* source, const UNIFORMDATA* text_source,
                               const UNIFORMDATA* colour_source);
