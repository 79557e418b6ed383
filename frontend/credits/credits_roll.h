// The credits roll: a title fades in and out, then the list of lines
// scrolls up from the bottom of the screen until the last line has passed.
// The credits screen's handlers start, update, speed up, stop and draw it.
//
// The line list is package data served by CREDITSRESOURCE_HANDLER (type
// 0x3b62ecd8): a 32-bit count, then per line its kind (1 heading, 2 two
// columns, 3 a single centred line, 4 two columns in the second font, 5 a
// spacer) and two text ids, little-endian. A list whose count does not fit
// its data is refused, and the roll then ends at once, as without a list.
//
// Lines leave the top of the screen at the end of each update (at most one
// a frame), so a roll that is not drawn still ends; drawing only draws.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t CREDITS_RESOURCE_TYPE = 0x3b62ecd8u;

// The list is used where it lies: binding accepts the item and changes
// nothing (the engine's base handler refuses every item).
class CREDITSRESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  CREDITSRESOURCE_HANDLER() : KZRESOURCEHANDLER(CREDITS_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
};

enum CREDITS_STATE : int32_t {
  CREDITS_IDLE = 0,
  CREDITS_STARTED = 1,
  CREDITS_TITLE_FADE_IN = 2,
  CREDITS_TITLE_SHOWN = 3,
  CREDITS_TITLE_FADE_OUT = 4,
  CREDITS_SCROLLING = 5,
  CREDITS_FINISHED = 6,
};

constexpr int32_t CREDITS_KIND_HEADING = 1;
constexpr int32_t CREDITS_KIND_TWO_COLUMNS = 2;
constexpr int32_t CREDITS_KIND_SINGLE = 3;
constexpr int32_t CREDITS_KIND_TWO_COLUMNS_SECOND_FONT = 4;
constexpr int32_t CREDITS_KIND_SPACER = 5;

struct CREDITS_ROLL {
  int32_t state;
  const uint8_t* lines;  // the list's first line; null without a list
  int32_t line_count;
  uint32_t first_column_font;
  uint32_t second_column_font;
  uint32_t heading_font;
  uint32_t single_font;
  uint32_t second_font_column_font;  // the second column of kind 4
  float timer;
  float opacity;
  float offset;  // pixels
  int32_t first_line;  // the first line still on screen
  uint32_t last_first_text;
  float speed;
};

// Links the handler into the engine's handler list (module start).
void FrontEnd_RegisterCreditsHandler();
CREDITSRESOURCE_HANDLER* FrontEnd_GetCreditsHandler();

// Finds the list in the loaded packages and starts with it.
void FrontEnd_StartCreditsRoll();
// Starts with the given list (none, or one that is refused, ends at once).
void FrontEnd_StartCreditsRollWithList(const void* data, uint32_t size);
void FrontEnd_StopCreditsRoll();
void FrontEnd_UpdateCreditsRoll(float seconds);
void FrontEnd_SetCreditsSpeed(float factor);
int32_t FrontEnd_IsCreditsRollDone();
int32_t FrontEnd_IsCreditsTitlePhase();
void FrontEnd_DrawCreditsRoll();

// Takes a line list (1), or refuses one whose count does not fit its size
// (0: no list).
int32_t FrontEnd_SetCreditsLineList(const void* data, uint32_t size);
float FrontEnd_GetCreditsLineHeight(int32_t kind);
const CREDITS_ROLL& FrontEnd_GetCreditsRoll();
