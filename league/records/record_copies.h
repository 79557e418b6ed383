// Record copies between rosters and record exports. A copy writes the
// destination field by field through its record kind's guarded stores, so
// a write-locked destination roster refuses each store and a copy made
// with marking on leaves the destination marked. References are carried
// over by three translations:
// - texts are appended, with their terminator, to the destination blob's
//   pool (null for a null text or when the pool is full; an empty text
//   stays an empty text);
// - records become the corresponding records of the destination through
//   the index map (null when there is none);
// - season-stat slots become the position of the source's stat row in the
//   map (-1 stays -1; -1 when the row is not in the map).
// Bits that no field claims keep the destination's values.
//
// Exports copy a row and its texts to a record cursor and a text cursor
// (the caller reserves the space with the export size queries, which count
// every text with its terminator) and advance both.
// Main thread only.
#pragma once
#include <cstdint>

struct ROSTERDATA;
struct ROSTER_INDEX_MAP;
struct PLAYERDATA;
struct TEAMDATA;
struct COACHDATA;
struct COLLEGEDATA;
struct NAMEDATA;
struct DRAFTDATA;
struct ONLINETEAMUPDATA;
struct UNIFORMDATA;
struct SPECIALTEAMDATA;

// (destination record, source record, map, destination blob): 1, or 0 with
// nothing written when the destination, the source or the map is null.
int32_t RosterRecord_CopyPlayerFromRoster(PLAYERDATA* destination, const PLAYERDATA* source,
                                          const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob);
int32_t RosterRecord_CopyStaffFromRoster(COACHDATA* destination, const COACHDATA* source,
                                         const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob);
int32_t RosterRecord_CopyCollegeFromRoster(COLLEGEDATA* destination, const COLLEGEDATA* source,
                                           const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob);
int32_t RosterRecord_CopyNameFromRoster(NAMEDATA* destination, const NAMEDATA* source, const ROSTER_INDEX_MAP* map,
                                        ROSTERDATA* destination_blob);
int32_t RosterRecord_CopyDraftFromRoster(DRAFTDATA* destination, const DRAFTDATA* source, const ROSTER_INDEX_MAP* map,
                                         ROSTERDATA* destination_blob);
// Stores even into a write-locked roster (these rows have no guard).
int32_t RosterRecord_CopyOnlineTeamUpdateFromRoster(ONLINETEAMUPDATA* destination, const ONLINETEAMUPDATA* source,
                                                    const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob);
// The uniform and lineup-table (table 26) rows of an extract: every field
// as it stands, texts into the pool, the lineup row's thirteen references
// translated and its word +52 copied.
int32_t RosterRecord_CopyUniformRecord(UNIFORMDATA* destination, const UNIFORMDATA* source, const ROSTER_INDEX_MAP* map,
                                       ROSTERDATA* destination_blob);
int32_t RosterRecord_CopyLineupRow(SPECIALTEAMDATA* destination, const SPECIALTEAMDATA* source,
                                   const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob);

// The 464-byte row and its texts +0, +4, +236 (each with its terminator; a
// missing text stays null), the 24 stat slots of the copy set to -1; the
// copy's field writes go through the player guard and mark. Nothing when a
// cursor is null.
void RosterRecord_ExportPlayer(const PLAYERDATA* source, uint8_t** record_cursor, char16_t** text_cursor);
// The 136-byte row and its two names, staff guard and mark.
void RosterRecord_ExportStaff(const COACHDATA* source, uint8_t** record_cursor, char16_t** text_cursor);
// The 68-byte row and its texts +8 and +12, uniform guard and mark.
void RosterRecord_CopyUniformWithTexts(const UNIFORMDATA* source, uint8_t** record_cursor, char16_t** text_cursor);

// Empties the team's player list and starting five, then the count +125,
// each store guarded with the team mark.
void RosterRecord_ClearTeamPlayers(TEAMDATA* team);

// Overwrites the team's texts +80, +84, +88, +92 and +380 by the in-place
// text rule (record_utils.h), cut to 15 characters (+84: 3): over the old
// text when it fits there, else into new pool space, else cut to the old
// length. Nothing for a null team or a write-locked one; a null text is
// written as an empty one. Team guard and mark.
void RosterRecord_SetTeamNameTexts(TEAMDATA* team, const char16_t* text1, const char16_t* text2,
                                   const char16_t* text3, const char16_t* text4, const char16_t* text5);
