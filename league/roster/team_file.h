// Team files: one team with its players, their head records, its staff and
// its two default uniforms as a compact ROSTERDATA-shaped blob (the header,
// then venue, team(s), uniforms, players, heads, staff and the texts), and
// the import of such a file into an empty custom-team slot of the installed
// roster, which only overwrites records the roster keeps in reserve.
//
// In a stored file every reference is self-relative except the index
// fields: the team's 35 depth words hold player slot numbers (-1 none),
// each player's +36 and +40 hold the exporting roster's college and team
// row numbers (-1 none). Birth years hold 2011 minus the age at export.
// Season-stat slot words of the team and its staff are -1 in a file: row
// numbers of another roster mean nothing here.
//
// A team file is outside input (saves, downloads): RosterData_CheckTeamFile
// validates it whole inside its size before the import reads anything, and
// the import only reads the file; it never switches the installed roster.
// The export is given its buffer's capacity and refuses a team that does
// not fit. Main thread only.
#pragma once
#include <cstdint>

struct ROSTERDATA;
struct TEAMDATA;
struct UNIFORMDATA;
struct STADIUMDATA;

constexpr int32_t TEAM_FILE_MAX_PLAYERS = 20;
constexpr int32_t TEAM_FILE_MAX_STAFF = 9;
constexpr int32_t TEAM_FILE_DEPTH_WORDS = 35;
constexpr int32_t TEAM_FILE_BIRTH_YEAR_BASE = 2011;
constexpr uint32_t TEAM_FILE_VENUE_TEXT_HASH = 0x0321259Du;

// Writes the blob with absolute references into out, which must lie in the
// address window and hold RosterData_GetTeamBlobByteSize bytes for the same
// arguments. The header address, or null for a null team or buffer (or a
// buffer outside the window); nothing is written then.
ROSTERDATA* RosterData_BuildTeamBlob(const TEAMDATA* team, const TEAMDATA* second_team, const UNIFORMDATA* home,
                                     const UNIFORMDATA* away, const STADIUMDATA* venue, void* out);

// Writes the stored team file of team into out: the file's byte count
// (a multiple of 4), or 0 with out untouched when the team is null or the
// file would pass capacity.
uint32_t RosterData_ExportTeamFile(void* out, uint32_t capacity, const TEAMDATA* team);

// 1 when the size bytes at file are a team file that the installed roster
// can take: only tables 2, 9, 10, 17, 24 and 25, one team, players = the
// team's count <= 20, heads = players, staff <= 9, uniforms <= 2, every
// reference on a record of its kind inside the file, texts terminated
// inside it, depth slots -1..count-1, college and team rows below the
// installed tables. The file need not be aligned or in the window.
int32_t RosterData_CheckTeamFile(const void* file, uint32_t size);

// Imports the file's team into target (an empty custom-team slot): 1, or 0
// with nothing written when the file fails the check, the target is null,
// no empty custom-team slot (group 4, no players), write-locked or lacks a
// default home or away uniform, or fewer free
// custom-team player slots are left than the file has players. The change
// marks are suppressed throughout; the switches end at 0.
int32_t RosterData_ImportTeamFile(const void* file, uint32_t size, TEAMDATA* target);
