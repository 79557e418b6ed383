// The director events of a change of possession, posted into the history:
// the change (33) for the side that gained the ball, then the possession
// opener (101), and the duration (34) of the side whose possession ended.
// Sides are 0 for the first team record, 1 for the second. Main thread
// only.
#pragma once
#include <cstdint>

constexpr int32_t DIRECTOR_EVENT_CHANGE_OF_POSSESSION = 33;
constexpr int32_t DIRECTOR_EVENT_POSSESSION_DURATION = 34;

// Part 1: the side and how the ball changed hands. No map from the recent
// events to the eight change kinds is kept yet, so the kind is 0 (the
// kind a reader takes for an event without one).
struct PRESENTATION_POSSESSION_CHANGE {
  int32_t side;
  int32_t kind;
};
// Part 0: seconds of event clock since the previous duration event (the
// whole event clock when none) and the side.
struct PRESENTATION_POSSESSION_DURATION {
  float length;
  int32_t side;
};
static_assert(sizeof(PRESENTATION_POSSESSION_CHANGE) == 8 && sizeof(PRESENTATION_POSSESSION_DURATION) == 8,
              "the history's part sizes");

void Presentation_PostChangeOfPossessionEvent(int32_t side);
void Presentation_PostPossessionDurationEvent(int32_t side);
