// A team row copied into a blob being built from index maps (an extract):
// field by field in row order, each store through the team guard and
// mark. Player, arena, staff, record and other references become the
// blob's records at the places the map gives them (null when not
// collected); the six texts are appended to the blob's pool (null when
// they do not fit); the four team-stat slots become the positions of their
// rows in the map (-1 when empty, unresolved or not collected). Division,
// signing count and +760 bit 0 go through their setters last; +760 bits
// 1-31 keep the destination's values. Main thread only.
#pragma once

struct TEAMDATA;
struct ROSTERDATA;
struct ROSTER_INDEX_MAP;

// Nothing when the destination, the source or the map is null.
void RosterRecord_CopyTeamToNewRoster(TEAMDATA* destination, const TEAMDATA* source, const ROSTER_INDEX_MAP* map,
                                      ROSTERDATA* destination_blob);
