// The clipboard's text tokens: the namespace COACHS_CLIPBOARD, expanded
// while a text of the clipboard's text scene is formatted (the UI's
// current-element record names that scene and the element). The element's
// "Side", "LineNumber", "Index", "StatNumber" and "ColumnNumber" choose
// what a token writes: the timeout clock, the panel tabs, row labels and
// values, button prompts and the quick menus' titles and entries. A
// missing value, player, panel or pick writes nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"

struct KZUIELEMENT;
struct PLAYERDATA;

constexpr uint32_t CLIPBOARD_TEXT_NAMESPACE = 0x1BB33366u;
constexpr uint32_t CLIPBOARD_TEXT_SCENE = 0x637FB88Au;
constexpr uint32_t CLIPBOARD_VALUE_SIDE = 0x83B3B48Bu;
constexpr uint32_t CLIPBOARD_SIDE_HOME = 0x4743E164u;
constexpr uint32_t CLIPBOARD_SIDE_SINGLE = 0x3A5FE09Fu;
constexpr uint32_t CLIPBOARD_VALUE_LINE = 0xABDDD2ADu;
constexpr uint32_t CLIPBOARD_VALUE_INDEX = 0x41B24805u;
constexpr uint32_t CLIPBOARD_VALUE_STAT = 0x387E2838u;
constexpr uint32_t CLIPBOARD_VALUE_COLUMN = 0x3E729AE6u;

// Token words the handler knows by hash alone, and the spellings that the
// shipped texts use for them: the quick-menu group's word (a name of
// ours); "1", which limits a quick menu to four entries and, under
// AUTO_SUBS, writes the off text, and "2", AUTO_SUBS' on text.
constexpr uint32_t CLIPBOARD_WORD_QUICK_MENU = 0xC070E9B2u;
constexpr uint32_t CLIPBOARD_WORD_SHORT_LIST = 0x83DCEFB7u;
constexpr uint32_t CLIPBOARD_WORD_AUTO_SUBS_ON = 0x1AD5BE0Du;
constexpr const char* CLIPBOARD_WORD_QUICK_MENU_NAME = "QUICK_MENU_A5XHF0Q";
constexpr const char* CLIPBOARD_WORD_SHORT_LIST_NAME = "1";
constexpr const char* CLIPBOARD_WORD_AUTO_SUBS_ON_NAME = "2";
static_assert(Util_HashNameConst(CLIPBOARD_WORD_QUICK_MENU_NAME) == CLIPBOARD_WORD_QUICK_MENU &&
                  Util_HashNameConst(CLIPBOARD_WORD_SHORT_LIST_NAME) == CLIPBOARD_WORD_SHORT_LIST &&
                  Util_HashNameConst(CLIPBOARD_WORD_AUTO_SUBS_ON_NAME) == CLIPBOARD_WORD_AUTO_SUBS_ON,
              "the spellings hash to the handler's words");

class COACHSCLIPBOARD_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  COACHSCLIPBOARD_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(CLIPBOARD_TEXT_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};

// Into the game's text handler list once, and out again.
void Overlay_LinkClipboardTextHandler();
void Overlay_UnlinkClipboardTextHandler();
int32_t Overlay_IsClipboardTextHandlerLinked();

// An INT value of the element; -1 when absent.
int32_t Overlay_ReadElementInt(const KZUIELEMENT* element, uint32_t key);
// The element's "Side" hash, walking up the parents until one has it; 0
// when none does.
uint32_t Overlay_ReadElementSide(const KZUIELEMENT* element, int32_t walk_up);

// The group expanders (text, drawn element, side, rest of the token).
void Overlay_ExpandTimeoutToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side, const char16_t** cursor);
void Overlay_ExpandQuickMenuToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                  const char16_t** cursor);
void Overlay_ExpandTabsToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side, const char16_t** cursor);
void Overlay_ExpandHeatCheckToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                  const char16_t** cursor);
void Overlay_ExpandInboundingToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                   const char16_t** cursor);
void Overlay_ExpandCoachSettingsToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                      const char16_t** cursor);
void Overlay_ExpandCoachOptionsToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                     const char16_t** cursor);
void Overlay_ExpandSubstitutionsToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                      const char16_t** cursor);
void Overlay_ExpandMatchupsToken(KZSTRINGBUFFER* pipe, const KZUIELEMENT* element, int32_t side,
                                 const char16_t** cursor);

// The timeout clock's text and integers for a time left (a time below 0
// reads as 0): 0xEE7CAB3B with tens, units, tenths from 10 s on, else
// 0x46E9D9BF with units, tenths.
struct CLIPBOARD_CLOCK_TEXT {
  uint32_t text;
  int32_t count;
  int32_t values[3];
};
CLIPBOARD_CLOCK_TEXT Overlay_GetClipboardClockText(float seconds);

// The offensive-plays menu's option player of entry 0..3: the ball
// holder for 0; for 1, 2, 3 the holder's best team-mate for roles 2, 1 and
// 3 when the holder is an on-court player outside the dunk contest; null
// otherwise.
PLAYERDATA* Overlay_GetPlayOptionPlayer(int32_t entry);
// The fixed offensive play names 0..3 (0 outside).
uint32_t Overlay_GetFixedPlayName(int32_t i);
// The tab name of panel slot 0..13 (0 outside).
uint32_t Overlay_GetClipboardTabName(int32_t slot);
// The first controller 0..9 in use whose quick menu is of the kind; -1 none.
int32_t Overlay_FindControllerWithQuickMenu(int32_t kind);
// The controller claiming the position on the board of the side's
// substitutions panel owner's side (else the side's own); -1 without the
// panel or a claim.
int32_t Overlay_GetPositionClaimController(int32_t side, int32_t position);
