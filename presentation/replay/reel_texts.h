// The reel maker's text parameters: the tokens of its namespace answered
// from the session's status values, which the editing screen refreshes
// every frame. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

constexpr uint32_t REELMAKER_TEXT_NAMESPACE = 0x42166B07u;

class REELMAKER_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  REELMAKER_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(REELMAKER_TEXT_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};
REELMAKER_PARAMETER_HANDLER& Replay_GetReelMakerTextHandler();

void Replay_UpdateStatusValues(float frame_time);
// The shortfall's format text and its value (integer or float) as shown.
struct REEL_SHORTFALL_TEXT {
  uint32_t text;
  int32_t is_float;
  int32_t whole;
  float real;
};
REEL_SHORTFALL_TEXT Replay_GetShortfallText(int32_t bytes);
