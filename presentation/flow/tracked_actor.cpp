/*
 * Supplies an empty body, so callers can end tracking unconditionally.
 */
#include "presentation/flow/tracked_actor.h"

void Presentation_EndTrackedActor(GAME_ACTOR*) {}
