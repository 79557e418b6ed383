// The possession-info record: part 0 of the event that opens every
// possession in the director-event history. It holds the score, who has
// the ball, a featured player per side and a running summary of the game's
// flow (largest leads, lead changes, times tied, when each side last fell
// behind or went ten up, a scoring streak), each record carried forward
// from the previous possession's. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/replay/director_events.h"

// One side's part: 24 bytes at offset 8 (home) and 32 (away). Times are
// game-clock stamps of the history; -1 when unset.
struct PRESENTATION_POSSESSION_SIDE {
  int16_t score;        // team stat 55 of the running match, truncated
  int8_t largest_lead;  // points
  uint8_t unused;
  float fell_behind;    // when the side last fell behind; -1 while not behind
  float lost_lead;      // when it last stopped leading; -1 while it leads
  float ten_up_start;   // when its current lead of 10 or more began
  float last_ten;       // the latest stamp with a lead of 10 or more
  uint32_t featured;    // window offset of the in-match player of a random court slot
};

struct PRESENTATION_POSSESSION_INFO {
  // The team game record on offence when built, as its side + 1 (1 home,
  // 2 away; 0 none): the records live outside the memory window, so no
  // 32-bit offset can name them.
  uint32_t offence;
  int8_t direction;  // the offence's attack direction
  uint8_t unused0[3];
  PRESENTATION_POSSESSION_SIDE home;
  PRESENTATION_POSSESSION_SIDE away;
  uint32_t zero0;
  uint8_t zero1;
  uint8_t period;
  uint8_t unused1[2];
  float clock;  // time left in the period
  uint8_t streak;
  uint8_t lead_changes;
  int8_t streak_margin;
  uint8_t times_tied;
  int32_t last_leader;  // 1 home, 2 away, 0 before anyone led
  int32_t crowd_shot;
};
static_assert(sizeof(PRESENTATION_POSSESSION_SIDE) == 24, "one side's part of the record");
static_assert(sizeof(PRESENTATION_POSSESSION_INFO) == REPLAY_EVENT_PART_SIZES[DIRECTOR_EVENT_POSSESSION_INFO][0],
              "the history copies the record byte for byte");

// The offence word of a side (0 home, 1 away): what word 0 holds when that
// side's team game record had the ball.
constexpr uint32_t Presentation_PossessionOffenceWord(int32_t side) { return static_cast<uint32_t>(side) + 1u; }

// Fills the record for the possession the history's index names now (the
// new possession-info event is already appended): from the rules' score,
// offence, period and clock, the previous possession's record and the
// newest change of possession. Draws three values (two featured slots,
// the crowd-shot chance) from the engine's generator, not the game's, so
// the broadcast's choices leave gameplay's sequence as it was.
void Presentation_BuildPossessionInfo(PRESENTATION_POSSESSION_INFO* record);
