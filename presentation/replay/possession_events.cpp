/*
 * Answers null for whatever event id is asked, keeping no state.
 */
#include "presentation/replay/possession_events.h"

const REPLAY_POSSESSION_EVENT* Replay_FindEventInPossession(int32_t) { return nullptr; }
