// The drill challenge screens' and panels' texts: the drill's name and
// description lines, attempts, best value, the target of the next grade,
// the clock, the two sides of a two-player drill and the numbered items of
// the drill panel, all read from the running challenge at each expansion.
// The handler is linked while a drill panel shows (counted: the first link
// puts it at the end of the parameter-handler ring, the last unlink takes
// it out). What it reads of the overlays comes through
// GAMETEXT_DRILL_SERVICES; an unset entry answers none (null, grade 0, text
// 0). Main thread only.
#pragma once
#include <cstdint>

#include "ui/text/game_text_parameters.h"

struct GAME_ACTOR;
struct PLAYERDATA;

constexpr uint32_t GAMETEXT_DRILL_NAMESPACE = 0xA5F34688u;

// An item of an overlay element: a layout 0..6 saying which values are
// arguments and how each is written, its text and four values.
struct GAMETEXT_OVERLAY_ITEM {
  uint32_t layout;
  uint32_t text;
  uint32_t values[4];
  uint32_t extra;
};
static_assert(sizeof(GAMETEXT_OVERLAY_ITEM) == 28, "seven words");

struct GAMETEXT_DRILL_SERVICES {
  PLAYERDATA* (*Overlay_GetActorPlayer)(const GAME_ACTOR* actor) = nullptr;
  // The grade 0..3 a drill value reaches in the current drill mode.
  int32_t (*Overlay_GetDrillGrade)(float value) = nullptr;
  // The overlay element registered for a key and its item n (null when n is
  // not below its item count).
  const void* (*Overlay_GetActiveElement)(int32_t key) = nullptr;
  const GAMETEXT_OVERLAY_ITEM* (*Overlay_GetElementItem)(const void* element, int32_t n) = nullptr;
  // The localized text of an overlay text id.
  uint32_t (*Overlay_GetTextById)(int32_t id) = nullptr;
};
void GameText_SetDrillServices(const GAMETEXT_DRILL_SERVICES* services);  // null removes them
const GAMETEXT_DRILL_SERVICES* GameText_GetDrillServices();

class DRILLSCHALLENGE_PARAMETER_HANDLER final : public GAMETEXT_COUNTED_PARAMETER_HANDLER {
 public:
  DRILLSCHALLENGE_PARAMETER_HANDLER() : GAMETEXT_COUNTED_PARAMETER_HANDLER(GAMETEXT_DRILL_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};
DRILLSCHALLENGE_PARAMETER_HANDLER* GameText_GetDrillHandler();
void GameText_LinkDrillHandler();
void GameText_UnlinkDrillHandler();

// The four groups, each with the rest after its first name.
void GameText_ExpandDrillVersusToken(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void GameText_ExpandDrillLineToken(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void GameText_ExpandDrillInfoToken(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void GameText_ExpandDrillOverlayItemToken(KZSTRINGBUFFER* pipe, const char16_t** cursor);

void GameText_WriteDrillName(KZSTRINGBUFFER* pipe);
void GameText_WriteDrillDescription(KZSTRINGBUFFER* pipe);
// Line n below the kind's line count; nothing otherwise.
void GameText_WriteDrillLine(KZSTRINGBUFFER* pipe, int32_t n);
void GameText_WriteDrillAttempts(KZSTRINGBUFFER* pipe);
void GameText_WriteDrillBestValue(KZSTRINGBUFFER* pipe);
// The value of the next grade (a drill mode above 4 writes nothing).
void GameText_WriteDrillTarget(KZSTRINGBUFFER* pipe);
void GameText_WriteDrillClock(KZSTRINGBUFFER* pipe);
