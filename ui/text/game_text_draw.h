// The game's text object and 2D text of the game's screens.
//
// GAMETEXT is the UI text object with the game's in-line commands between
// two "|": sixteen fixed colours, the sixteen team-palette colours, a
// restore of the colour before the last one, a cycling and a pulsing
// colour (from the frame number), and a font-size reset and restore. A
// colour command changes red, green and blue only (the text's alpha
// stays) and only while drawing; measuring passes give them no width. A
// font hash that the font table lacks falls back to the default font.
//
// Also here: printing a localized text with the game's parameter handlers
// as argument 0, the menu draw request applied to a text, the frame's list
// of texts printed by id (at most 256 a frame; later ones are dropped and
// counted), the GUI view and the UI materials' display-height factor.
// Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/menu_draw_text.h"
#include "ui/text/ui_text.h"

struct GFX_VIEW;

constexpr uint32_t GAMETEXT_DEFAULT_FONT = 0x4D0E3361u;
constexpr uint32_t GAMETEXT_CMD_GREY_GLYPH = 0x091ED547u;
constexpr uint32_t GAMETEXT_GREY_GLYPH = 0xE47615E1u;
constexpr uint32_t GAMETEXT_CMD_CYCLE = 0x7AEB5A3Du;
constexpr uint32_t GAMETEXT_CMD_RESTORE = 0x35223C9Au;
constexpr uint32_t GAMETEXT_CMD_SIZE_RESET = 0x9DF6BCFEu;
constexpr uint32_t GAMETEXT_CMD_SIZE_RESTORE = 0x83513466u;
constexpr uint32_t GAMETEXT_CMD_PULSE = 0x589A9DB3u;

class GAMETEXT : public KZUITEXT {
 public:
  // The font and glyph tables of the loaded UI package when there are
  // any, "|" as the command delimiter.
  GAMETEXT();

  // Slot 1: the grey glyph, the base's commands, then the game's table.
  int32_t HandleCommand(uint32_t hash, int32_t pass, float a, float b) override;
  // Slot 2: nothing without a font; no italic shear.
  void PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) override;
  // Slot 6: the base's, then the default font when none is current.
  int32_t SelectFont() override;
  // Slot 7: position, box, colours, alignment, shadow, case bits, font and
  // font hash back to the defaults; the delimiter, the tables and the
  // saved colour and size stay.
  virtual int32_t ResetStyle();

  uint32_t extra_word = 0;
  uint32_t saved_colour = 0xFFFFFFFFu;
  float saved_size = 1.0f;
};

// The frame number that the cycling and pulsing colours follow (the
// current command buffer's).
uint32_t GameText_GetFrameNumber();
uint32_t GameText_MergeColourRgb(uint32_t keep, uint32_t rgb);

// The shared menu text, built on first use.
GAMETEXT* GameText_GetMenuText();
// Prints the localized string with the game's parameter-handler list as
// argument 0.
void GameText_SetLocalizedText(KZTEXT* text, uint32_t text_id);
// The localized string formatted into buffer (capacity characters, always
// terminated when the capacity is not 0); an empty text when the id has
// none.
void GameText_FormatToBuffer(char16_t* buffer, int32_t capacity, uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments);
// The hash (as written) of the characters up to ':' or '}' or the end;
// the cursor moves past that ':' or '}'. 0 for an empty segment.
uint32_t GameText_ReadTokenSegmentHash(const char16_t** cursor);
void GameText_SetFont(GAMETEXT* text, uint32_t font_hash);
// Height of the localized text laid out in the shared menu text, wrapped
// in width.
float GameText_MeasureLocalizedHeight(uint32_t font_hash, uint32_t text_id, float width);
float GameText_MeasureElementHeight(GAMETEXT* text, uint32_t text_id);

// The UI materials' display-height factor: clamp((720 - display height) /
// 240, 0, 1), kept here (no UI material exists to take it yet).
void GameText_UpdateDisplayHeightFactor();
float GameText_GetDisplayHeightFactor();

// The request's position, clip rectangle (as the box, limits clamped to
// -8192 .. 8191), transform (its extra pointer, when set), colour,
// alignment by mode, shadow and font; no wrapping. The font is selected.
void GameText_ApplyDrawRequest(GAMETEXT* text, const MENU_DRAW_TEXT* request);
// The same with the box the request's mode and the width give it
// (VelkoMenu_ResolveDrawTextBox).
void GameText_ApplyResolvedDrawRequest(GAMETEXT* text, const MENU_DRAW_TEXT* request, float width);

struct GAMETEXT_DRAWN {
  MENU_DRAW_TEXT request;
  uint32_t text_id;
  float width_limit;
};
constexpr int32_t GAMETEXT_DRAWN_CAPACITY = 256;
// Resets the style, applies the request and prints the text by id; the
// text joins the frame's list.
void GameText_DrawTextById(const MENU_DRAW_TEXT* request, uint32_t text_id, float width_limit);
const GAMETEXT_DRAWN* GameText_GetDrawnTexts(int32_t* count);
int32_t GameText_GetDroppedTextCount();
void GameText_ClearDrawnTexts();
