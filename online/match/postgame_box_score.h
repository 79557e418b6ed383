// The post-game box score: for each side its five position lines (the
// line's name, a text and every stat of the statistics engine's ids) and
// its total line, taken when a match ends and kept until the next one
// ends or the store is cleared. The post-game screens read it after the
// match's own records are gone. Main thread only.
#pragma once
#include <cstdint>

class KZSTRINGBUFFER;

constexpr int32_t POSTGAME_BOX_LINES = 5;
constexpr int32_t POSTGAME_BOX_STATS = 224;  // the statistics engine's ids 0..223
constexpr int32_t POSTGAME_BOX_NAME_LENGTH = 48;

struct POSTGAME_BOX_SCORE_LINE {
  char16_t name[POSTGAME_BOX_NAME_LENGTH];  // terminated; empty for a line nobody played
  uint32_t text;
  float stats[POSTGAME_BOX_STATS];
};
struct POSTGAME_BOX_SCORE {
  POSTGAME_BOX_SCORE_LINE lines[2][POSTGAME_BOX_LINES];
  float totals[2][POSTGAME_BOX_STATS];
};

void BoxScore_Clear();
// The line's name (cut to fit), text and stats (POSTGAME_BOX_STATS values;
// null clears them). A side or line out of range is ignored.
void BoxScore_SetLine(int32_t side, int32_t line, const char16_t* name, uint32_t text, const float* stats);
void BoxScore_SetSide(int32_t side, const float* stats);

// 0 (no text, nothing written) for a side, line or stat out of range.
float BoxScore_GetLineStat(int32_t side, int32_t line, int32_t stat);
float BoxScore_GetSideStat(int32_t side, int32_t stat);
uint32_t BoxScore_GetLineText(int32_t side, int32_t line);
void BoxScore_WriteLineName(int32_t side, int32_t line, KZSTRINGBUFFER* pipe);
