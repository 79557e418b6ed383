// The "OVERLAY" key switches: the keys the two overlay handlers do not
// answer themselves, expanded from the match, the league, the bound
// element and the presentation state. An unlisted key, or one whose source
// is missing, writes nothing. Main thread.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct OVERLAY_ELEMENT;

// The live switch; its result word is ignored by the handler.
int32_t Overlay_ExpandTextParameter(uint32_t hash, KZSTRINGBUFFER* pipe, const char16_t** cursor,
                                    OVERLAY_ELEMENT* element);
// The replay switch: the team names, clocks, period and scores from the
// replay's record; every other key goes to the live switch.
int32_t Overlay_ExpandReplayTextParameter(uint32_t hash, KZSTRINGBUFFER* pipe, const char16_t** cursor,
                                          OVERLAY_ELEMENT* element);
