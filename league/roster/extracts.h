// Roster extracts: a compact ROSTERDATA blob in a 614,400-byte buffer that
// holds only the records of one or two index maps, laid out table by table
// (table k: the first map's records, then the second's), followed by a
// text pool that runs to the end of the buffer. Every record is copied by
// its table's cross-roster copy, which translates references through the
// maps and appends texts to the extract's pool; references stay absolute.
// A table without records keeps pointer 0 and count 0.
//
// The sync extract is what the online franchise compares between
// machines: the league's teams (groups 0, 6, 7, 16, 17) with what they
// reach, their last-name records, venues and default uniforms, and the
// rating, playbook and online-team-update tables, into the roster's work
// buffer, with the last-name table sorted for bisection.
// Main thread only.
#pragma once
#include <cstdint>

struct ROSTERDATA;
struct ROSTER_INDEX_MAP;
struct TEAMDATA;
struct FREEAGENTDATA;

// 1 when built; 0 when the buffer or the first map is null, or when the
// tables would not fit in the buffer (nothing written then).
int32_t RosterData_BuildExtract(uint8_t* buffer, ROSTER_INDEX_MAP* first, ROSTER_INDEX_MAP* second);
// Into the roster's work buffer; the team is accepted and ignored. The
// result of the build.
int32_t RosterData_BuildSyncExtract(const TEAMDATA* team = nullptr);

// Each of the 1000 slots translated through the map, then the count; the
// free-agent block's protocol (guard and mark) for every store. 0 when the
// destination, source or map is null.
int32_t RosterData_CopyFreeAgentBlock(FREEAGENTDATA* destination, const FREEAGENTDATA* source,
                                      const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob);
