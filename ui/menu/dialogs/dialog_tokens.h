// The "DIALOG" tokens of dialog texts: the token's first name picks a slot
// of the dialog's parameter block and the slot's content is written, mostly
// by handing the rest of the token to the expander of its kind. Main thread.
#pragma once
#include <cstdint>

class KZSTRINGBUFFER;
struct DIALOG_PARAMETER_BLOCK;
struct MENU_PROCESS;

// Where the record kinds sit in a block (word indexes).
constexpr int32_t DIALOG_SLOT_PLAYERS = 0;        // 6 player records
constexpr int32_t DIALOG_SLOT_TEAMS = 6;          // 4 team records
constexpr int32_t DIALOG_SLOT_USERS = 10;         // 9 user-slot records
constexpr int32_t DIALOG_SLOT_STAFF = 19;         // 3 staff records
constexpr int32_t DIALOG_SLOT_HOLDERS_A = 22;     // 2 text holders
constexpr int32_t DIALOG_SLOT_DATE = 24;          // a LEAGUE_DATE word's address
constexpr int32_t DIALOG_SLOT_HOLDERS_B = 30;     // 2 text holders
constexpr int32_t DIALOG_SLOT_HOLDERS_C = 32;     // 10 text holders
constexpr int32_t DIALOG_SLOT_HASHES_A = 42;      // 6 text hashes
constexpr int32_t DIALOG_SLOT_VALUES = 48;        // 4 values
constexpr int32_t DIALOG_SLOT_HASHES_B = 52;      // 8 text hashes
constexpr int32_t DIALOG_SLOT_HASHES_C = 60;      // 10 text hashes
constexpr int32_t DIALOG_SLOT_LOBBY = 70;         // 2 lobby member references
constexpr int32_t DIALOG_SLOT_ONLINE = 72;        // 10 online content items
constexpr int32_t DIALOG_SLOT_PROCESS = 82;       // the menu process
constexpr int32_t DIALOG_SLOT_CONTRACT = 84;      // a contract offer
constexpr int32_t DIALOG_SLOT_INJURY = 85;        // an injury type
constexpr int32_t DIALOG_SLOT_STRINGS = 86;       // 4 string records

// The expanders of record kinds built above the UI (online content items);
// an unset entry writes nothing. Each gets a cell holding the slot's value
// and the rest of the token. User slots are written by the user tokens.
using DIALOG_TOKEN_EXPANDER = void (*)(KZSTRINGBUFFER* pipe, const void* cell, const char16_t** cursor);
struct DIALOG_TOKEN_EXPANDERS {
  DIALOG_TOKEN_EXPANDER online_item;
};
void GameText_SetDialogTokenExpanders(const DIALOG_TOKEN_EXPANDERS* expanders);
const DIALOG_TOKEN_EXPANDERS* GameText_GetDialogTokenExpanders();

// Writes nothing for a null cell or token text, an unlisted name or an
// empty slot (whose rest of the token is then not read).
void GameText_ExpandDialogToken(KZSTRINGBUFFER* pipe, const DIALOG_PARAMETER_BLOCK* const* cell,
                                const char16_t** cursor);
// The same after the first name has been read (its hash).
void GameText_ExpandDialogName(KZSTRINGBUFFER* pipe, const DIALOG_PARAMETER_BLOCK* const* cell, uint32_t name,
                               const char16_t** cursor);
// The help line of the block's menu process: its title and every shown
// button help but button 19's, each naming its button by the glyph the
// navigation shows for it on this process.
void GameText_WriteMenuButtonHelp(KZSTRINGBUFFER* pipe, const DIALOG_PARAMETER_BLOCK* const* cell);
