// A roster snapshot: a small ROSTERDATA blob holding the two teams of a
// match (home first), their players, the two uniform records and the venue,
// which a replay document carries beside its stream. Its header's tables
// point at its own rows (table 10 the teams, 9 the venue, 24 the uniform
// pair with count 2, 2 the players); a row's reference to another row of
// the snapshot is kept, the teams', players' and venue's texts are copied
// into the snapshot's own text pool behind the rows (each cut to
// ROSTER_SNAPSHOT_TEXT_CHARS with its end) and named there, and every other
// reference (staff, records of the installed roster) is cleared, so the
// blob names nothing outside itself.
#pragma once
#include <cstdint>

struct ROSTERDATA;
struct TEAMDATA;
struct UNIFORMDATA;
struct STADIUMDATA;

constexpr uint32_t ROSTER_SNAPSHOT_TEXT_CHARS = 32;

// Bytes a snapshot of these records needs (rounded up to 4); the largest
// is two full teams' players.
uint32_t RosterData_GetSnapshotSize(const TEAMDATA* home, const TEAMDATA* away, const UNIFORMDATA* home_uniform,
                                    const UNIFORMDATA* away_uniform, const STADIUMDATA* venue);
uint32_t RosterData_GetLargestSnapshotSize();
// Builds it in memory (which must lie in the address window and hold the
// size above); the blob, null when memory is null.
ROSTERDATA* RosterData_BuildSnapshot(const TEAMDATA* home, const TEAMDATA* away, const UNIFORMDATA* home_uniform,
                                     const UNIFORMDATA* away_uniform, const STADIUMDATA* venue, void* memory);
// Saved form and back: the snapshot's references become self-relative and
// window offsets again. The fix checks every reference lands on a row of
// the snapshot within size bytes first (a text in its pool, which ends with
// a terminator; the rows' other references empty); 0 (nothing changed) when
// one does not.
int32_t RosterData_UnfixSnapshot(ROSTERDATA* snapshot);
int32_t RosterData_FixSnapshot(ROSTERDATA* snapshot, uint32_t size);
