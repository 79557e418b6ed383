// The director events that open and change possessions, posted into the
// history: the opening of a game's first possession, the change (33) for
// the side that gained the ball, each new possession's end of play (66),
// possession-info record (101) and start of play (65), and the duration
// (34) of the side whose possession ended. Sides are 0 for the first team
// record, 1 for the second. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/director_event_ids.h"
#include "presentation/replay/director_events.h"

struct PRESENTATION_POSSESSION_INFO;
struct TEAMDATA;

// Part 1: the side and how the ball changed hands
// (Presentation_GetPossessionChangeReason).
struct PRESENTATION_POSSESSION_CHANGE {
  int32_t side;
  int32_t kind;
};
// Part 0: seconds of event clock since the previous duration event (the
// whole event clock when none) and the in-match team copy of the side
// whose possession ended (Presentation_WindowWord).
struct PRESENTATION_POSSESSION_DURATION {
  float length;
  uint32_t team;
};
static_assert(sizeof(PRESENTATION_POSSESSION_CHANGE) ==
                  REPLAY_EVENT_PART_SIZES[DIRECTOR_EVENT_CHANGE_OF_POSSESSION][1] &&
              sizeof(PRESENTATION_POSSESSION_DURATION) ==
                  REPLAY_EVENT_PART_SIZES[DIRECTOR_EVENT_POSSESSION_DURATION][0],
              "the history's part sizes");

// The in-match team copy of a side (0 home, 1 away), as the statistics
// read it; null outside a match.
TEAMDATA* Presentation_GetSideTeam(int32_t side);
// That side's points now (its copy's team stat 55); 0 outside a match.
int32_t Presentation_GetSideScore(int32_t side);
// A payload word naming a record: its window offset; 0 for null or a
// record outside the window (which no payload word can name).
uint32_t Presentation_WindowWord(const void* record);

// Opens the first possession of a freshly reset history: its
// possession-info event, then the start of play naming the team with the
// ball (the in-match team copy as a window offset). Run as the history
// reset's last step at game start.
void Presentation_OpenDirectorEvents();
// A new possession: the end of play (only once the history is open), the
// possession-info event with its record written over the stored part, and
// the start of play.
void Presentation_PostPossessionInfoEvent();
// Gated. The change {side, reason}, the rules' queue flushed, then the new
// possession's events.
void Presentation_PostChangeOfPossessionEvent(int32_t side);
// Why the ball changed hands, by the newest of the history's block (1),
// defensive rebound (2), foul (3), quarter end (6), steal (7), made shot
// (4; 5 when it scored the free-throw value) and made free throw (5, the
// last of its trip); 0 for none.
int32_t Presentation_GetPossessionChangeReason();
void Presentation_PostPossessionDurationEvent(int32_t side);
