#include "presentation/events/possession_events.h"

#include "presentation/replay/director_events.h"

void Presentation_PostChangeOfPossessionEvent(int32_t side) {
  PRESENTATION_POSSESSION_CHANGE change{side, 0};
  DIRECTOR_EVENT e{};
  e.id = DIRECTOR_EVENT_CHANGE_OF_POSSESSION;
  e.part[1] = &change;
  Replay_AppendDirectorEvent(&e);
  DIRECTOR_EVENT opener{};
  opener.id = DIRECTOR_EVENT_POSSESSION_INFO;
  Replay_AppendDirectorEvent(&opener);
}

void Presentation_PostPossessionDurationEvent(int32_t side) {
  const DIRECTOR_EVENT* previous = Replay_FindEvent(DIRECTOR_EVENT_POSSESSION_DURATION);
  const float clock = Replay_GetEventClock();
  PRESENTATION_POSSESSION_DURATION duration{previous ? clock - previous->game_time : clock, side};
  DIRECTOR_EVENT e{};
  e.id = DIRECTOR_EVENT_POSSESSION_DURATION;
  e.part[0] = &duration;
  Replay_AppendDirectorEvent(&e);
}
