/*
 * Expands a two-name token in localized text, a value name and then a kind name, for the menu list
 * row being bound. Expand takes the value from the list held in the handler's data, as a single
 * pointer-sized cell, then scans the kind table for the function that writes it. The small
 * adapters turn that cell into the argument form each game expander takes. A single static handler
 * serves the lists, so a list has to be bound to it before its text is expanded.
 */
#include "ui/text/spreadsheet_parameters.h"

#include "engine/localize/localize.h"
#include "ui/menu/lists/list_helpers.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/text/coach_text.h"
#include "ui/text/contract_offer_text.h"
#include "ui/text/date_text.h"
#include "ui/text/front_end/global_layouts.h"
#include "ui/text/record_tokens.h"
#include "ui/text/tokens/event_tokens.h"
#include "ui/text/tokens/history_tokens.h"
#include "ui/text/tokens/news_tokens.h"
#include "ui/text/tokens/objective_tokens.h"
#include "ui/text/tokens/online_stats_tokens.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/position_tokens.h"
#include "ui/text/tokens/prospect_tokens.h"
#include "ui/text/tokens/schedule_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/user_tokens.h"

namespace spreadsheet_parameters_local {

// Shared by the lists bound through GameText_BindSheetParameterList; Expand sees only the list
// that data points to at that moment.
SPREADSHEET_PARAMETER_HANDLER handler;

// Adapters from the two forms the game's expanders take.
template <typename RECORD, void (*EXPAND)(KZSTRINGBUFFER*, const RECORD* const*, const char16_t**)>
void Record(KZSTRINGBUFFER* pipe, const uintptr_t* cell, const char16_t** cursor) {
  // The cell holds the record's address, but the expander wants the address of a pointer, so a
  // local copy is passed. It lives only for this call.
  const RECORD* r = reinterpret_cast<const RECORD*>(*cell);
  // The cursor itself is passed on, so the expander can read further names and leave the caller
  // positioned after them.
  EXPAND(pipe, &r, cursor);
}
// For expanders that take the remaining text by value: they can read a format from it but cannot
// move the caller's cursor.
template <typename RECORD, void (*EXPAND)(KZSTRINGBUFFER*, const RECORD* const*, const char16_t*)>
void RecordFormat(KZSTRINGBUFFER* pipe, const uintptr_t* cell, const char16_t** cursor) {
  const RECORD* r = reinterpret_cast<const RECORD*>(*cell);
  EXPAND(pipe, &r, *cursor);
}
// Same as RecordFormat for expanders with an untyped argument: they receive the address of a
// pointer, not the record itself.
template <void (*WRITE)(KZSTRINGBUFFER*, const void*, const char16_t*)>
void Writer(KZSTRINGBUFFER* pipe, const uintptr_t* cell, const char16_t** cursor) {
  const void* r = reinterpret_cast<const void*>(*cell);
  WRITE(pipe, &r, *cursor);
}
// Unlike Writer, the argument points to a 32-bit integer, so the cell is a plain number such as 3
// and is never treated as an address.
template <void (*WRITE)(KZSTRINGBUFFER*, const void*, const char16_t*)>
void Number(KZSTRINGBUFFER* pipe, const uintptr_t* cell, const char16_t** cursor) {
  const int32_t v = static_cast<int32_t>(*cell);
  WRITE(pipe, &v, *cursor);
}

void Text(KZSTRINGBUFFER* pipe, const uintptr_t* cell, const char16_t**) {
  GameText_WriteTextId(pipe, static_cast<uint32_t>(*cell));
}
void Count(KZSTRINGBUFFER* pipe, const uintptr_t* cell, const char16_t**) {
  GAMETEXT_ARGS().Int(static_cast<int32_t>(*cell)).Write(pipe, SHEET_PARAMETER_NUMBER_TEXT);
}
// Turns a zero-based value into a displayed count: a cell of 0 prints 1.
void CountPlusOne(KZSTRINGBUFFER* pipe, const uintptr_t* cell, const char16_t**) {
  GAMETEXT_ARGS().Int(static_cast<int32_t>(*cell) + 1).Write(pipe, SHEET_PARAMETER_NUMBER_TEXT);
}
// A name this list does not show: read and dropped.
void Swallow(KZSTRINGBUFFER*, const uintptr_t*, const char16_t** cursor) { Util_ReadTokenNameHash(cursor); }

// The player pair kind takes the row itself, not a cell.
void PlayerPair(KZSTRINGBUFFER* pipe, const uintptr_t* cell, const char16_t** cursor) {
  GameText_ExpandPlayerPairToken(pipe, reinterpret_cast<const GAMETEXT_PLAYER_PAIR*>(*cell), *cursor);
}
// Passes the record pointer directly, without the extra level Writer adds. Its table entry does
// not require a value, so null can reach the callee.
void ObjectiveName(KZSTRINGBUFFER* pipe, const uintptr_t* cell, const char16_t** cursor) {
  GameText_WriteObjectiveName(pipe, reinterpret_cast<const PLAYER_OBJECTIVE*>(*cell), *cursor);
}

// The kinds in table order; a null expander is one the game does not have
// yet (it writes nothing).
const SHEET_PARAMETER_KIND kKinds[SHEET_PARAMETER_KINDS] = {
    {0x01EC6D82u, 1, &Text},
    {0x6668D8D2u, 0, &Count},
    {0x5D7174BFu, 0, &CountPlusOne},
    {0x833F619Bu, 1, &Swallow},
    {0x68E1BDE3u, 1, &Record<PLAYERDATA, GameText_ExpandPlayerToken>},
    {0xF2754BABu, 1, &Record<TEAMDATA, GameText_ExpandTeamToken>},
    {0xC80DAF7Cu, 1, &Record<COACHDATA, GameText_ExpandCoachToken>},
    {0xCDBD175Eu, 1, &Writer<GameText_ExpandUserToken>},
    {0x2833CFEEu, 1, &Writer<GameText_ExpandOnlineUserToken>},
    {0xE9A010FEu, 1, &Writer<GameText_ExpandScheduleGameToken>},
    {0xE863E683u, 1, &Writer<GameText_ExpandFixtureToken>},
    {0x6BCC5817u, 1, &Writer<GameText_ExpandRecordEntryToken>},
    {0x314B25FFu, 1, &Writer<GameText_ExpandDatedMessageToken>},
    {0x6E46752Fu, 1, &Record<GAMETEXT_STRING_RECORD, GameText_ExpandStringToken>},
    {0x970DED10u, 1, &Record<GAMETEXT_LOBBY_MEMBER, GameText_ExpandLobbyMemberToken>},
    {0xA526AF7Bu, 1, &Writer<GameText_WriteObjectText>},
    {0x9C0BDACEu, 1, &Writer<GameText_ExpandDate>},
    {0x0FFD1031u, 1, &RecordFormat<GAMETEXT_PROSPECT, GameText_ExpandProspectToken>},
    {0x5C253B2Cu, 0, &Writer<GameText_ExpandSimTeamTotalsToken>},
    {0x801F78B9u, 0, &Number<GameText_ExpandPositionToken>},
    {0x84C71AADu, 0, &Writer<GameText_ExpandGameEventToken>},
    {0x60AC4826u, 1, &Writer<GameText_ExpandObjectiveToken>},
    {0x7301B9DAu, 0, &ObjectiveName},
    {0x5FEB970Fu, 0, &Writer<GameText_ExpandPackedStatToken>},
    {0xCF17DC50u, 0, &Record<CONTRACT_OFFER, GameText_ExpandContractOfferToken>},
    {0xF512D1A1u, 0, &Writer<GameText_ExpandNewsEntryToken>},
    {0xEE3D39F3u, 1, &PlayerPair},
    {0x46B092A4u, 1, &Writer<GameText_ExpandPlayerHistoryToken>},
    {0x5634FA80u, 0, &Writer<GameText_ExpandRecordHolderToken>},
    {0x7C3B3530u, 0, &Writer<GameText_ExpandSeasonAverageToken>},
    {0xA624309Eu, 0, &Number<GameText_ExpandLeagueRecordToken>},
    {0xAF8433D5u, 1, &Writer<GameText_ExpandNumberedListToken>},
    {0xF1DEC7ECu, 1, &Writer<GameText_ExpandLivingSeasonRowToken>},
    {0x69AFF406u, 0, nullptr},  // VIP stats
    {0x9D74EBA5u, 0, nullptr},  // depth-chart entries
};

}  // namespace spreadsheet_parameters_local
namespace SPL = spreadsheet_parameters_local;

// The pointer carries no length; the table has SHEET_PARAMETER_KINDS entries.
const SHEET_PARAMETER_KIND* GameText_GetSheetParameterKinds() { return SPL::kKinds; }
SPREADSHEET_PARAMETER_HANDLER* GameText_GetSheetParameterHandler() { return &SPL::handler; }
void GameText_BindSheetParameterList(MENU_LIST* list) { GameText_BindCountedParameterHandler(&SPL::handler, list); }

// Returns 0 on every path, whether or not text was written; output goes only through the pipe.
intptr_t SPREADSHEET_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                               const char16_t** cursor) {
  // The cast is unchecked, so data must hold a MENU_LIST or null.
  auto* list = static_cast<MENU_LIST*>(data);
  // Without a list or text nothing is read, and the cursor stays where it was.
  if (!list || !cursor || !*cursor) return 0;
  // Both names are read before anything is decided.
  const uint32_t value_name = Util_ReadTokenNameHash(cursor);
  // Reading the kind before the switch keeps the cursor past both names even when the value name
  // is unknown, so neither is left to show up as text.
  const uint32_t kind = Util_ReadTokenNameHash(cursor);
  const int32_t row = list->binding_row;
  uintptr_t value;
  switch (value_name) {
    case 0x34D3B145u: value = static_cast<uintptr_t>(list->value_a); break;
    case 0xAF34DE52u: value = static_cast<uintptr_t>(list->page_value); break;
    case 0xEAAB2294u: value = static_cast<uintptr_t>(list->value_b); break;
    case 0x7A3B90D8u:
      // Mode 1 counts up from 1, other modes count down to 1: with 10 rows, row 0 gives 10 and row
      // 9 gives 1. Going through uint32_t keeps a negative result from being sign-extended in a
      // 64-bit cell; the number adapters cast it back to int32_t.
      value = static_cast<uintptr_t>(static_cast<uint32_t>(list->numbering_mode == 1 ? row + 1 : list->row_count - row));
      break;
    case 0xCCDBEFB3u: value = static_cast<uintptr_t>(static_cast<uint32_t>(row + 1)); break;
    // Zero-based, so the first row yields 0: a kind that needs a value writes nothing for it,
    // while the plain count kind prints 0.
    case 0xE0BF92A8u: value = static_cast<uintptr_t>(static_cast<uint32_t>(row)); break;
    case 0xD1888FDCu: value = reinterpret_cast<uintptr_t>(GameText_GetListRowRecord(list, row)); break;
    case 0x9B3BAB2Eu: {
      const MENU_LIST_CELL* c = VelkoMenu_GetListCell(list, row, list->binding_column);
      // A missing cell becomes 0, the same as an empty object, so the needs_value test below
      // handles both.
      value = c ? static_cast<uintptr_t>(c->object) : 0;
      break;
    }
    case 0x7E1379EAu: value = VelkoMenu_GetColumnKey(list, list->binding_column); break;
    default: return 0;
  }
  for (const SHEET_PARAMETER_KIND& k : SPL::kKinds) {
    // The first match wins, so a kind listed twice would only ever use its earlier entry.
    if (k.kind != kind) continue;
    // Stops zero from reaching expanders that would take it as a record or text id. Kinds flagged
    // 0 still run, since zero can be a real count or position.
    if (k.needs_value && value == 0) return 0;
    // The expander gets the address of the local value, so it must not keep that pointer after
    // returning.
    if (k.expander) k.expander(pipe, &value, cursor);
    return 0;
  }
  return 0;
}
