// The list parameter handler (namespace 0xCEE9BB00): while a menu list's
// cell texts are produced the list is bound here, and each token of the
// namespace names one value of the list (a user word, the row number, the
// row's record, the cell's value, the column's key) and the kind of that
// value, whose expander writes the rest of the token. The expanders sit in
// one table by kind; a kind whose expander is not part of the game yet
// writes nothing. Main thread only.
#pragma once
#include <cstdint>

#include "ui/text/game_text_parameters.h"

struct MENU_LIST;
class KZSTRINGBUFFER;

constexpr uint32_t SHEET_PARAMETER_NAMESPACE = 0xCEE9BB00u;
constexpr uint32_t SHEET_PARAMETER_NUMBER_TEXT = 0xB2211397u;
constexpr int32_t SHEET_PARAMETER_KINDS = 35;

// An expander of a kind: the cell holds the value (a record's address or a
// number); cursor is the rest of the token.
using SHEET_KIND_EXPANDER = void (*)(KZSTRINGBUFFER* pipe, const uintptr_t* cell, const char16_t** cursor);

struct SHEET_PARAMETER_KIND {
  uint32_t kind;
  int32_t needs_value;  // 1: a value of 0 writes nothing
  SHEET_KIND_EXPANDER expander;
};
// The 35 kinds in the order of the handler's table.
const SHEET_PARAMETER_KIND* GameText_GetSheetParameterKinds();

class SPREADSHEET_PARAMETER_HANDLER final : public GAMETEXT_COUNTED_PARAMETER_HANDLER {
 public:
  SPREADSHEET_PARAMETER_HANDLER() : GAMETEXT_COUNTED_PARAMETER_HANDLER(SHEET_PARAMETER_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};
SPREADSHEET_PARAMETER_HANDLER* GameText_GetSheetParameterHandler();
// Binds a list before its cell texts are produced (the first bind links).
void GameText_BindSheetParameterList(MENU_LIST* list);
