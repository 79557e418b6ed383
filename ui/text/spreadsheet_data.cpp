/*
 * Supplies the menu's spreadsheets with rows, cell texts, sort keys and filters. When a sheet
 * opens, the element callback creates a handler for the page's data kind, builds its rows and
 * stores it as the page's row source; later callbacks rebuild, filter or destroy that handler.
 * Cells are printed by binding a row to a token expander. A shared table of attached sheets tells
 * the string handler and the current-row functions which sheet is meant. Creating the pool chooses
 * the heap for these allocations and registers the callback with the UI system.
 */
#include "ui/text/spreadsheet_data.h"

#include <cstring>
#include <new>

#include "engine/memory/heap.h"
#include "engine/text/pipe.h"
#include "gameplay/players/events/team_situation.h"
#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/player_data.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "stats/ids/stat_ids.h"
#include "stats/names/stat_names.h"
#include "stats/text/stat_text.h"
#include "stats/value/stat_value.h"
#include "ui/menu/ui_runtime.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/spreadsheet_sheets.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/ui_text.h"
#include "ui/text/user_tokens.h"

namespace spreadsheet_data_local {

constexpr uint32_t kNameColumn = 0x81068A31u;
constexpr uint32_t kPositionColumn = 0x6782E043u;
constexpr uint32_t kOverallColumn = 0xF25E6F36u;
constexpr uint32_t kCompositeColumn = 0xE1382ECFu;
constexpr uint32_t kValueTierColumn = 0xB97F40D7u;
// The eight composite kinds' names, composites 0 to 7.
constexpr uint32_t kCompositeNames[8] = {0x4A063532u, 0x8AAF03BCu, 0x55947436u, 0x8A096900u,
                                         0x0F530A39u, 0x0BA8A22Au, 0x456A08BAu, 0x51C070E6u};
// The table position is also the composite number handed to RosterRecord_GetSkillScore, so the
// order of the names matters.
int32_t CompositeKind(uint32_t name) {
  for (int32_t k = 0; k < 8; ++k)
    if (kCompositeNames[k] == name) return k;
  return -1;
}
// Text ids indexed by the filter value, with the unfiltered state at SHEET_FILTER_ALL. The order
// has to follow the primary positions that IsRowShown compares with.
constexpr uint32_t kFilterNames[6] = {0x0F9A043Eu, 0x37530E9Du, 0x9B5B9CD6u, 0x877E3117u, 0x401DD05Du, 0x78E18692u};

// The scope a column's kind hash names (the stats engine's 39 scope
// names), -1 for any other hash.
int32_t ScopeOfName(uint32_t hash) {
  // Hash 0 ends the loop at once, so a column without a kind cannot match a table entry.
  for (int32_t i = 0; hash && i < STATS_SCOPE_NAME_COUNT; ++i)
    if (Stats_ScopeNameTable[i] == hash) return i;
  return -1;
}

// A current of -1 means no sheet is current, and an entry with element id 0 is free.
SHEET_ATTACHED_TABLE attached = {-1, {}};
SPREADSHEET_STRING_HANDLER string_handler;
SPREADSHEET_KZUIELEMENTCALLBACK callback;
// Index 0 is home and 1 away; null leaves the choice to the match's own team.
TEAMDATA* side_team[2] = {};
SHEET_VALUE_TIER value_tier = nullptr;
KZHEAPINTERFACE* heap = nullptr;

// The pool's heap once one was given, else the UI heap. Free asks again at the time of freeing, so
// the answer must not change while blocks are in use.
KZHEAPINTERFACE* Heap() { return heap ? heap : VelkoMenu_GetUiHeap(); }

void* Alloc(uint64_t bytes) {
  KZHEAPINTERFACE* h = Heap();
  // Sizes are computed in 64 bits, so a large count times a row size reaches this test unwrapped,
  // and the cast below loses nothing.
  if (!h || bytes == 0 || bytes > 0x7FFFFFFFu) return nullptr;
  return h->Alloc(static_cast<uint32_t>(bytes), 8, KZHEAP_PLACEMENT_DEFAULT, SHEET_HANDLER_TAG, __LINE__);
}
void Free(void* p) {
  if (p && Heap()) Heap()->Free(p, SHEET_HANDLER_TAG, __LINE__);
}

// A screen's pick of the side's team first (the in-match copies outlive
// their match), else the match's copy.
TEAMDATA* SideTeam(int32_t side) {
  if (side_team[side]) return side_team[side];
  return side ? Player_GetAwayGameTeam() : Player_GetHomeGameTeam();
}

// Writes a localised text with one argument: the expander bound to a
// record slot.
void PrintWith(KZUITEXT* text, uint32_t text_id, const void* slot, FORMAT_ARG_WRITER writer) {
  // Text id 0 means the column has no cell text, so the cell is left as it is.
  if (!text || !text_id) return;
  FORMAT_ARGUMENT entry{slot, writer};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  text->PrintText(text_id, &list);
}

// Fits the player expander to the argument-writer signature. The expander advances a cursor, so it
// gets a local one.
void ExpandPlayerArg(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* cursor = format;
  GameText_ExpandPlayerToken(pipe, static_cast<const PLAYERDATA* const*>(value), &cursor);
}

// Name keys: the player's last and first names.
struct NAME_KEY {
  const char16_t* last;
  const char16_t* first;
};
// Compares code units, not by language rules: "Zed" comes before "adam" because 'Z' is 90 and 'a'
// is 97. Null counts as empty, and a prefix sorts first, as "Li" before "Lin".
int32_t CompareWide(const char16_t* a, const char16_t* b) {
  if (!a) a = u"";
  if (!b) b = u"";
  for (; *a && *a == *b; ++a, ++b) {
  }
  return static_cast<int32_t>(*a) - static_cast<int32_t>(*b);
}
int32_t CompareNames(const void* keys, int32_t a, int32_t b) {
  const NAME_KEY* k = static_cast<const NAME_KEY*>(keys);
  int32_t r = CompareWide(k[a].last, k[b].last);
  if (!r) r = CompareWide(k[a].first, k[b].first);
  // Equal names fall back to the row index, which gives a fixed order: rows 3 and 7 with the same
  // names compare as -4.
  return r ? r : a - b;
}
// The arguments are row indices into the key array, not keys. Equal keys compare as 0, without the
// index tie-break that names have.
int32_t CompareInts(const void* keys, int32_t a, int32_t b) {
  const int32_t* k = static_cast<const int32_t*>(keys);
  return k[a] - k[b];
}

}  // namespace spreadsheet_data_local
namespace SDAT = spreadsheet_data_local;

// ----------------------------------------------------------------- handlers

PAGEDATAHANDLER_INTERFACE::~PAGEDATAHANDLER_INTERFACE() { Release(); }

// Repeating it is harmless because rows is null after the first call.
// GameText_DestroyPageDataHandler depends on that, as the destructor releases again.
void PAGEDATAHANDLER_INTERFACE::Release() {
  SDAT::Free(rows);
  rows = nullptr;
  row_count = 0;
}

// The old rows are freed before the new ones are made, so a pointer from GetRow does not survive a
// rebuild. Null comes back for a count of 0 or less and for a failed allocation, and row_count is
// then 0.
void* PAGEDATAHANDLER_INTERFACE::AllocRows(int32_t count, uint32_t size) {
  Release();
  if (count <= 0) return nullptr;
  rows = SDAT::Alloc(static_cast<uint64_t>(count) * size);
  // No room on the UI heap: the page stays empty.
  row_count = rows ? count : 0;
  return rows;
}

// Returns the address of the row's slot, not the record a slot points to. The step is one pointer
// a row whatever size AllocRows was given, so a row type has to be exactly that large to be found
// here.
const void* PAGEDATAHANDLER_INTERFACE::GetRow(int32_t index) const {
  if (!rows || index < 0 || index >= row_count) return nullptr;
  return static_cast<const uint8_t*>(rows) + static_cast<size_t>(index) * sizeof(void*);
}

void PAGEDATAHANDLER_INTERFACE::ExpandToken(KZSTRINGBUFFER* pipe, UI_SPREADSHEET_PAGE* page, const char16_t** cursor) {
  // The name is read before the page is tested, so the cursor moves past it even without a page.
  if (Util_ReadTokenNameHash(cursor) == SHEET_TOKEN_TITLE && page) GameText_WriteTextId(pipe, page->title_hash);
}

PLAYERDATA* PLAYERDATA_PAGEDATAHANDLER::Player(int32_t row) const {
  const void* r = GetRow(row);
  return r ? *static_cast<PLAYERDATA* const*>(r) : nullptr;
}

// The page's data parameter picks the source: one team's players, or the roster's player list.
// Filtering restarts at all players on each build.
void PLAYERDATA_PAGEDATAHANDLER::Build(UI_SPREADSHEET_PAGE* page) {
  filter = SHEET_FILTER_ALL;
  filter_switch = 1;
  const uint32_t param = page ? page->data_parameter : 0;
  TEAMDATA* team = nullptr;
  if (param == SHEET_PARAM_HOME) team = SDAT::SideTeam(0);
  else if (param == SHEET_PARAM_AWAY) team = SDAT::SideTeam(1);
  else if (param == SHEET_PARAM_FIRST_TEAM) team = RosterData_GetTeam(0);
  if (team) {
    // At most 20 players are listed, so a team with 23 shows its first 20.
    const int32_t n = team->player_count > 20 ? 20 : team->player_count;
    auto** out = static_cast<PLAYERDATA**>(AllocRows(n, sizeof(PLAYERDATA*)));
    for (int32_t i = 0; out && i < n; ++i) out[i] = team->players[i].get();
    return;
  }
  if (param == SHEET_PARAM_POOL) {
    // The roster's first player list, less the players its availability
    // test keeps out: counted, then filled in list order.
    filter_switch = 0;
    const int32_t total = RosterData_GetPlayerListCount();
    int32_t n = 0;
    for (int32_t i = 0; i < total; ++i)
      if (const PLAYERDATA* p = RosterData_GetPlayerListEntry(i); p && !RosterData_IsPlayerStatus1(p)) ++n;
    auto** out = static_cast<PLAYERDATA**>(AllocRows(n, sizeof(PLAYERDATA*)));
    // Uses the same test as the count above; k < n also keeps the writes inside the array.
    for (int32_t i = 0, k = 0; out && i < total && k < n; ++i)
      if (PLAYERDATA* p = RosterData_GetPlayerListEntry(i); p && !RosterData_IsPlayerStatus1(p)) out[k++] = p;
  }
}

// Makes one key per row and returns the comparison that fits the key type, so the two must be used
// together. A null return with null keys means the column cannot be sorted, or there are no rows
// or no memory. The handler owns the keys until ReleaseSortKeys or the next call.
SHEET_COMPARE PLAYERDATA_PAGEDATAHANDLER::GetSortKeys(UI_SPREADSHEET_PAGE* page, const void** out) {
  *out = nullptr;
  const UI_SPREADSHEET_COLUMN* c = page ? page->Column(page->sort_column) : nullptr;
  if (!c || row_count <= 0) return nullptr;
  // Frees keys from an earlier sort, which would leak once the member is overwritten.
  ReleaseSortKeys(page);
  if (c->kind_hash == SDAT::kNameColumn) {
    auto* k = static_cast<SDAT::NAME_KEY*>(SDAT::Alloc(sizeof(SDAT::NAME_KEY) * static_cast<uint64_t>(row_count)));
    if (!k) return nullptr;
    for (int32_t i = 0; i < row_count; ++i) {
      const PLAYERDATA* p = Player(i);
      // The keys hold pointers to the names, not copies, so they are good only while the player
      // records stay in place.
      k[i] = {p ? p->last_name.get() : nullptr, p ? p->first_name.get() : nullptr};
    }
    *out = keys = k;
    return &SDAT::CompareNames;
  }
  // A composite column whose parameter names none of the eight kinds is
  // not sortable, nor is a value-tier column without the tiers' source. A
  // column whose kind names a stat scope and whose parameter names a stat
  // sorts by that stat.
  const int32_t composite = c->kind_hash == SDAT::kCompositeColumn ? SDAT::CompositeKind(c->parameter_hash) : -1;
  const int32_t tier = c->kind_hash == SDAT::kValueTierColumn && SDAT::value_tier;
  const int32_t scope = SDAT::ScopeOfName(c->kind_hash);
  // Stat 0 stands for no stat, which is what a column whose kind is not a scope gets.
  const int32_t stat = scope >= 0 ? Stats_FindStatByNameHash(c->parameter_hash) : 0;
  if (c->kind_hash != SDAT::kPositionColumn && c->kind_hash != SDAT::kOverallColumn && composite < 0 && !tier &&
      stat == 0)
    return nullptr;
  auto* k = static_cast<int32_t*>(SDAT::Alloc(sizeof(int32_t) * static_cast<uint64_t>(row_count)));
  if (!k) return nullptr;
  for (int32_t i = 0; i < row_count; ++i) {
    const PLAYERDATA* p = Player(i);
    const int32_t pos = p ? RosterRecord_GetPrimaryPosition(p) : 0;
    // An empty row sorts as 0. The remaining cases are tried in order, and overall is the fallback
    // because the test above let no other kind through. The casts drop fractions, so scores of
    // 78.2 and 78.9 would compare as equal.
    k[i] = !p                                      ? 0
           : stat                                  ? Stats_SaturateToInt(Stats_GetPlayerValue(p, stat, scope, 0))
           : tier                                  ? SDAT::value_tier(p)
           : composite >= 0                        ? static_cast<int32_t>(RosterRecord_GetSkillScore(p, composite))
           : c->kind_hash == SDAT::kPositionColumn ? pos
                                                   : static_cast<int32_t>(RosterRecord_GetOverallAtPosition(p, pos));
  }
  *out = keys = k;
  return &SDAT::CompareInts;
}

// Clearing the member lets GetSortKeys call this first even when no keys exist.
void PLAYERDATA_PAGEDATAHANDLER::ReleaseSortKeys(UI_SPREADSHEET_PAGE*) {
  SDAT::Free(keys);
  keys = nullptr;
}

// The row indexes the built array directly; neither the filter nor the sort order is applied here.
void PLAYERDATA_PAGEDATAHANDLER::PrintCell(KZUITEXT* text, int32_t row, int32_t, const UI_SPREADSHEET_COLUMN* c) {
  if (row < 0 || row >= row_count || !c) return;
  SDAT::PrintWith(text, c->cell_text_hash, GetRow(row), &SDAT::ExpandPlayerArg);
}

// A row without a player counts as shown only while all positions are shown.
int32_t PLAYERDATA_PAGEDATAHANDLER::IsRowShown(int32_t row) const {
  if (filter == SHEET_FILTER_ALL) return 1;
  const PLAYERDATA* p = Player(row);
  return p && RosterRecord_GetPrimaryPosition(p) == filter ? 1 : 0;
}

// Goes from all to position 0, then up one at a time until the value reaches SHEET_FILTER_ALL
// again. PreviousFilter walks the same ring backwards.
void PLAYERDATA_PAGEDATAHANDLER::NextFilter() {
  if (filter_switch == 1) filter = filter == SHEET_FILTER_ALL ? 0 : filter + 1;
}

void PLAYERDATA_PAGEDATAHANDLER::PreviousFilter() {
  if (filter_switch == 1) filter = filter == 0 ? SHEET_FILTER_ALL : filter - 1;
}

void PLAYERDATA_PAGEDATAHANDLER::ExpandToken(KZSTRINGBUFFER* pipe, UI_SPREADSHEET_PAGE* page, const char16_t** cursor) {
  // Looks ahead on a copy. If the name is not the filter's, the base class must read the same name
  // again from the untouched cursor.
  const char16_t* look = *cursor;
  if (Util_ReadTokenNameHash(&look) == SHEET_TOKEN_FILTER) {
    *cursor = look;
    if (filter >= 0 && filter <= SHEET_FILTER_ALL) GameText_WriteTextId(pipe, SDAT::kFilterNames[filter]);
    return;
  }
  PAGEDATAHANDLER_INTERFACE::ExpandToken(pipe, page, cursor);
}

USER_SLOT* USERDATA_PAGEDATAHANDLER::User(int32_t row) const {
  const void* r = GetRow(row);
  return r ? *static_cast<USER_SLOT* const*>(r) : nullptr;
}

void USERDATA_PAGEDATAHANDLER::Build(UI_SPREADSHEET_PAGE* page) {
  const uint32_t param = page ? page->data_parameter : 0;
  // User setups number the sides 1 and 2, unlike the 0 and 1 of SideTeam, which leaves 0 free for
  // "neither".
  const int32_t side = param == SHEET_PARAM_HOME ? 1 : param == SHEET_PARAM_AWAY ? 2 : 0;
  if (!side) return;
  int32_t n = 0;
  // Setups without a record are skipped, so the rows are packed and a row number is not a setup
  // index.
  for (int32_t i = 0; i < 10; ++i)
    if (const USER_SETUP* u = GameMode_GetUserSetup(i); u && u->record && u->side == side) ++n;
  auto** out = static_cast<USER_SLOT**>(AllocRows(n, sizeof(USER_SLOT*)));
  // This pass has no bound on k, so its condition must stay identical to the one that counted n.
  for (int32_t i = 0, k = 0; out && i < 10; ++i)
    if (const USER_SETUP* u = GameMode_GetUserSetup(i); u && u->record && u->side == side)
      out[k++] = static_cast<USER_SLOT*>(u->record);
}

void USERDATA_PAGEDATAHANDLER::PrintCell(KZUITEXT* text, int32_t row, int32_t, const UI_SPREADSHEET_COLUMN* c) {
  if (row < 0 || row >= row_count || !c) return;
  SDAT::PrintWith(text, c->cell_text_hash, GetRow(row), &GameText_ExpandUserToken);
}

// This handler keeps no row array: cells are looked up when printed, and GetRow gives null. The
// count is set after Release because Release zeroes it. Any parameter other than home or away
// leaves the side as it was.
void TEAMUP_PAGEDATAHANDLER::Build(UI_SPREADSHEET_PAGE* page) {
  Release();
  row_count = 5;
  const uint32_t param = page ? page->data_parameter : 0;
  if (param == SHEET_PARAM_HOME) side = 0;
  else if (param == SHEET_PARAM_AWAY) side = 1;
}

// Finds the player in the court slot first, then the user controlling him, then the text that the
// column's parameter asks for. Nothing is cached, so a substitution or a change of control shows
// at the next print.
void TEAMUP_PAGEDATAHANDLER::PrintCell(KZUITEXT* text, int32_t row, int32_t, const UI_SPREADSHEET_COLUMN* c) {
  if (row < 0 || row >= 5 || !c) return;
  // The on-court player at court slot row + 1 of the side's team.
  PLAYERDATA* player = nullptr;
  for (PLAYERDATA* p = side ? Player_GetAwayFirstPlayer() : Player_GetHomeFirstPlayer(); p;
       p = side ? Player_GetAwayNextPlayer(p) : Player_GetHomeNextPlayer(p))
    if (Player_GetGamePlayerSlot(p) == row) {
      player = p;
      break;
    }
  if (!player) return;
  // Each entry holds a column parameter, the text used when a user controls the player, and the
  // text used when none does. A 0 in the last place prints nothing for an uncontrolled player.
  static const uint32_t kTexts[][3] = {
      {0x07512B5Au, 0xE436BC74u, 0x9AD209BEu}, {0x20168B1Fu, 0xAAA59DD4u, 0xE6A3CD9Eu},
      {0x20AA1337u, 0xE7755369u, 0x66448EB0u}, {0x23C43EFCu, 0xB3DCB721u, 0x03CDB74Du},
      {0x72233FFEu, 0xAAF03827u, 0x1F31FB6Au}, {0x989B8130u, 0x5152A73Eu, 0u},
      {0xAB2119EDu, 0xE82B8179u, 0xB6299FBEu}, {0xBF5A86A3u, 0x3B6DE466u, 0xB388D3EEu},
      {0xC941904Eu, 0x057279EFu, 0x126D72A7u}, {0xDE12B637u, 0x26E44C59u, 0x151FF3F8u},
      {0xFE11D138u, 0x4E4F9B5Fu, 0xDB21204Du}};
  // The user controlling him, by the user slot of his actor's controller.
  const int32_t slot = Player_GetControllingUserSlot(Player_FindActorOfPlayer(player));
  const USER_SETUP* controller = GameMode_GetUserSetup(slot);
  USER_SLOT* user = controller ? static_cast<USER_SLOT*>(controller->record) : nullptr;
  if (c->parameter_hash == 0xA79767EDu) {
    // The controlling user's colour swatch.
    if (!user || !text) return;
    static const int32_t kMap[6] = {5, 1, 2, 0, 3, 4};  // colour index 0..5 to the swatch's
    // Role 3 gives kMap[3] = 0 and role 0 gives 5; a role outside 0 to 5 also takes 5, so the
    // table is never read out of range.
    const int32_t index = controller->role >= 0 && controller->role <= 5 ? kMap[controller->role] : 5;
    // The top byte is forced to 0xFF whatever the user colour holds there, so 0x00336699 becomes
    // 0xFF336699.
    text->colour = GameMode_GetUserColour(index) | 0xFF000000u;
    text->PrintText(0xE4BB0AE5u);
    return;
  }
  for (const auto& t : kTexts) {
    if (t[0] != c->parameter_hash) continue;
    // The expanders take the address of a pointer, so the locals themselves serve as cells for the
    // length of the call.
    if (user) SDAT::PrintWith(text, t[1], &user, &GameText_ExpandUserToken);
    else if (t[2]) SDAT::PrintWith(text, t[2], &player, &SDAT::ExpandPlayerArg);
    return;
  }
}

void POSTGAMEBOXSCORE_PAGEDATAHANDLER::Build(UI_SPREADSHEET_PAGE* page) {
  // Any parameter but away, and a missing page, counts as home.
  const int32_t side = page && page->data_parameter == SHEET_PARAM_AWAY ? 1 : 0;
  auto* out = static_cast<SHEET_BOX_SCORE_ROW*>(AllocRows(6, sizeof(SHEET_BOX_SCORE_ROW)));
  // A row stores only its side and its number from 0 to 5; the figures are fetched when the cell
  // text is expanded.
  for (int32_t i = 0; out && i < 6; ++i) out[i] = {side, i};
}

void POSTGAMEBOXSCORE_PAGEDATAHANDLER::PrintCell(KZUITEXT* text, int32_t row, int32_t,
                                                 const UI_SPREADSHEET_COLUMN* c) {
  if (row < 0 || row >= row_count || !c || !rows) return;
  const SHEET_BOX_SCORE_ROW* r = static_cast<const SHEET_BOX_SCORE_ROW*>(rows) + row;
  // The rows are stored as values here, while the expander wants a cell holding a row's address.
  // The local pointer provides that cell.
  SDAT::PrintWith(text, c->cell_text_hash, &r, &GameText_ExpandBoxScoreToken);
}

// Null makes value-tier columns unsortable again. Keys that are already built are not recomputed.
void GameText_SetSheetValueTier(SHEET_VALUE_TIER tier) { SDAT::value_tier = tier; }

// Returns null for an unknown kind and when the heap has no room. The object is constructed inside
// a block from the sheet heap, so it must go back through GameText_DestroyPageDataHandler and not
// through delete.
PAGEDATAHANDLER_INTERFACE* GameText_CreatePageDataHandler(uint32_t kind) {
  void* block = nullptr;
  switch (kind) {
    case SHEET_DATA_PLAYERS:
      block = SDAT::Alloc(sizeof(PLAYERDATA_PAGEDATAHANDLER));
      return block ? new (block) PLAYERDATA_PAGEDATAHANDLER() : nullptr;
    case SHEET_DATA_USERS:
      block = SDAT::Alloc(sizeof(USERDATA_PAGEDATAHANDLER));
      return block ? new (block) USERDATA_PAGEDATAHANDLER() : nullptr;
    case SHEET_DATA_TEAM_UP:
      block = SDAT::Alloc(sizeof(TEAMUP_PAGEDATAHANDLER));
      return block ? new (block) TEAMUP_PAGEDATAHANDLER() : nullptr;
    case SHEET_DATA_BOX_SCORE:
      block = SDAT::Alloc(sizeof(POSTGAMEBOXSCORE_PAGEDATAHANDLER));
      return block ? new (block) POSTGAMEBOXSCORE_PAGEDATAHANDLER() : nullptr;
    default:
      return nullptr;
  }
}

void GameText_DestroyPageDataHandler(PAGEDATAHANDLER_INTERFACE* h) {
  if (!h) return;
  h->Release();
  // The destructor is called by hand because the object was built by placement new, and it has to
  // run before the block is freed.
  h->~PAGEDATAHANDLER_INTERFACE();
  SDAT::Free(h);
}

// ------------------------------------------------------------ attachments

SHEET_ATTACHED_TABLE* GameText_GetAttachedSheets() { return &SDAT::attached; }
SPREADSHEET_STRING_HANDLER* GameText_GetSheetStringHandler() { return &SDAT::string_handler; }
SPREADSHEET_KZUIELEMENTCALLBACK* GameText_GetSheetCallback() { return &SDAT::callback; }

namespace spreadsheet_data_local {

// Until the order is refilled, its count of 0 also makes GetCurrentSheetRow use the selected row
// unmapped.
void Relayout(UI_SPREADSHEET_STATE* s, UI_SPREADSHEET_PAGE* p) {
  s->dirty = 1;
  // The framework refills and sorts the order again.
  p->order_count = 0;
}

void LinkStrings() {
  // Only the first open sheet links the handler and only the last close takes it out: with two
  // sheets open the count is 2, and closing one leaves it linked.
  if (string_handler.link_count++ == 0) string_handler.LinkFront(GameText_GetParameterList());
}
void UnlinkStrings() {
  // Keeps an unmatched call from taking the count below zero.
  if (string_handler.link_count == 0) return;
  if (--string_handler.link_count == 0) string_handler.Unlink();
}

}  // namespace spreadsheet_data_local

// Returns 1 when the callback was handled and 0 when it is left alone. Every case except opening
// needs a handler on the page.
int SPREADSHEET_KZUIELEMENTCALLBACK::HandleCallback(uint32_t callback, KZUIELEMENT* element) {
  if (!element || element->kind != KZUI_KIND_SPREADSHEET) return 0;
  UI_SPREADSHEET_STATE* s = VelkoMenu_GetSheetState(element);
  // Only the game's own sheets' pages hold page-data handlers.
  if (s && s->head.interface_id != SHEET_NORMAL_ID && s->head.interface_id != SHEET_BASIC_ID) s = nullptr;
  UI_SPREADSHEET_PAGE* p = VelkoMenu_GetSpreadsheetPage(s);
  auto* h = p ? static_cast<PAGEDATAHANDLER_INTERFACE*>(p->row_source) : nullptr;
  SHEET_ATTACHED_TABLE& t = SDAT::attached;
  switch (callback) {
    case SHEET_CALLBACK_OPENED: {
      if (!p) return 1;
      h = GameText_CreatePageDataHandler(p->data_kind);
      // Still reported as handled. The page keeps no row source from this call and the string
      // handler's link count is not raised.
      if (!h) return 1;
      h->Build(p);
      p->row_source = h;
      SDAT::LinkStrings();
      // The sheet takes the first free entry and becomes the current one. When the table is full
      // it still works and counts as a link, but tokens cannot address it.
      for (int32_t i = 0; i < SHEET_ATTACHED; ++i)
        if (t.entries[i].element_id == 0) {
          t.entries[i] = {s, element->name};
          t.current = i;
          break;
        }
      return 1;
    }
    case SHEET_CALLBACK_REFRESH:
      if (!h) return 0;
      h->Rebuild(p);
      // The old order indexes the rows that were just replaced, so it has to be dropped after a
      // rebuild.
      SDAT::Relayout(s, p);
      return 1;
    case SHEET_CALLBACK_NEXT_FILTER:
    case SHEET_CALLBACK_PREV_FILTER:
      if (!h) return 0;
      if (callback == SHEET_CALLBACK_NEXT_FILTER) h->NextFilter();
      else h->PreviousFilter();
      SDAT::Relayout(s, p);
      return 1;
    case SHEET_CALLBACK_CLOSED: {
      if (!h) return 0;
      // Cleared before the handler is destroyed, so the page does not point at a freed block.
      p->row_source = nullptr;
      GameText_DestroyPageDataHandler(h);
      int32_t removed = -1;
      for (int32_t i = 0; i < SHEET_ATTACHED; ++i)
        if (t.entries[i].element_id == element->name && t.entries[i].state == s) {
          t.entries[i] = {nullptr, 0};
          removed = i;
          break;
        }
      // Closing a sheet that is not current changes nothing here. Otherwise the lowest used entry
      // takes over, not the one opened last: with entries 0, 1 and 2 in use, closing 2 makes 0
      // current.
      if (removed >= 0 && removed == t.current) {
        t.current = -1;
        for (int32_t i = 0; i < SHEET_ATTACHED; ++i)
          if (t.entries[i].element_id) {
            t.current = i;
            break;
          }
      }
      // Done even if the sheet had no table entry, since opening raised the count regardless.
      SDAT::UnlinkStrings();
      return 1;
    }
    default:
      return 0;
  }
}

// The first name in the token picks the sheet, either the current one or one by element id; the
// sheet's own handler reads the rest. Without a matching sheet nothing is written.
intptr_t SPREADSHEET_STRING_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                            const char16_t** cursor) {
  const uint32_t id = Util_ReadTokenNameHash(cursor);
  SHEET_ATTACHED_TABLE& t = SDAT::attached;
  UI_SPREADSHEET_STATE* s = nullptr;
  if (id == SHEET_TOKEN_CURRENT) {
    if (t.current >= 0) s = t.entries[t.current].state;
  } else if (id) {
    // The search does not stop at a match, so the last entry wins if open sheets share a name.
    for (const auto& e : t.entries)
      if (e.element_id == id) s = e.state;
  }
  UI_SPREADSHEET_PAGE* p = VelkoMenu_GetSpreadsheetPage(s);
  if (auto* h = p ? static_cast<PAGEDATAHANDLER_INTERFACE*>(p->row_source) : nullptr) h->ExpandToken(pipe, p, cursor);
  return 0;
}

const void* GameText_GetCurrentSheetRow() {
  SHEET_ATTACHED_TABLE& t = SDAT::attached;
  if (t.current < 0) return nullptr;
  UI_SPREADSHEET_PAGE* p = VelkoMenu_GetSpreadsheetPage(t.entries[t.current].state);
  auto* h = p ? static_cast<PAGEDATAHANDLER_INTERFACE*>(p->row_source) : nullptr;
  if (!h) return nullptr;
  int32_t row = p->selected_row;
  // On a sortable page the selection is a place in the sorted order and must be mapped to a built
  // row: with an order of 4, 0, 2, selecting place 1 gives row 0. A selection outside the order is
  // used as it stands.
  if ((p->flags & SHEET_PAGE_SORTABLE) && p->order && row >= 0 && row < p->order_count) row = p->order[row];
  return h->GetRow(row);
}

namespace spreadsheet_data_local {
const PAGEDATAHANDLER_INTERFACE* CurrentHandler() {
  SHEET_ATTACHED_TABLE& t = attached;
  if (t.current < 0) return nullptr;
  UI_SPREADSHEET_PAGE* p = VelkoMenu_GetSpreadsheetPage(t.entries[t.current].state);
  return p ? static_cast<const PAGEDATAHANDLER_INTERFACE*>(p->row_source) : nullptr;
}
}  // namespace spreadsheet_data_local

int32_t UiList_GetRowCount() {
  const PAGEDATAHANDLER_INTERFACE* h = SDAT::CurrentHandler();
  return h ? h->RowCount() : 0;
}
// Counts rows as they were built, without the sort mapping of GetCurrentSheetRow.
const void* UiList_GetRow(int32_t index) {
  const PAGEDATAHANDLER_INTERFACE* h = SDAT::CurrentHandler();
  return h && index >= 0 && index < h->RowCount() ? h->GetRow(index) : nullptr;
}

// Takes effect when a player page is next built; rows that exist already stay as they are. The
// team is borrowed, and sides other than 0 and 1 are ignored.
void GameText_SetSheetSideTeam(int32_t side, TEAMDATA* team) {
  if (side == 0 || side == 1) SDAT::side_team[side] = team;
}

// --------------------------------------------------------------------- pool

UI_SPREADSHEET_POOL* GameText_CreateSpreadsheetPool(KZHEAPINTERFACE* heap, KZUITEXT* text) {
  // The pool and the storage it hands out share one block, so a single allocation either provides
  // everything or fails as a whole.
  struct STORE {
    UI_SPREADSHEET_POOL pool;
    UI_POOL_NODE nodes[128];
    UI_SPREADSHEET_STATE states[6];
    UI_SPREADSHEET_PAGE pages[10];
    UI_SPREADSHEET_COLUMN columns[50];
    alignas(16) uint8_t arena[4096];
  };
  if (!heap) return nullptr;
  // One pool a heap: a second UI start over the same heap keeps the first.
  static KZHEAPINTERFACE* pool_heap = nullptr;
  static UI_SPREADSHEET_POOL* made = nullptr;
  // On this path the text argument is not used: the sheets keep the text object from the first
  // call.
  if (made && pool_heap == heap) return made;
  SDAT::heap = heap;
  void* block = heap->Alloc(sizeof(STORE), 16, KZHEAP_PLACEMENT_DEFAULT, SHEET_HANDLER_TAG, __LINE__);
  if (!block) return nullptr;
  std::memset(block, 0, sizeof(STORE));
  auto* st = static_cast<STORE*>(block);
  UI_SPREADSHEET_POOL* pool = &st->pool;
  VelkoMenu_InitSpreadsheetPool(pool);
  VelkoMenu_LinkPoolNodes(&pool->spare, st->nodes, 128);
  VelkoMenu_AddPoolRegion(pool, st->arena, sizeof st->arena);
  for (auto& s : st->states) VelkoMenu_PoolAdd(pool, UI_POOL_STATE, &s);
  for (auto& p : st->pages) VelkoMenu_PoolAdd(pool, UI_POOL_PAGE, &p);
  for (auto& c : st->columns) VelkoMenu_PoolAdd(pool, UI_POOL_COLUMN, &c);
  for (int32_t i = 0; i < SHEET_INSTANCES; ++i) {
    SPREADSHEET_INTERFACE_BASIC* b = GameText_GetBasicSheet(i);
    // The sheet interfaces live outside the block, so their text and heap are filled in before the
    // pool can hand them out.
    b->text = text;
    b->heap = heap;
    VelkoMenu_PoolAdd(pool, UI_POOL_INTERFACE, b);
  }
  for (int32_t i = 0; i < SHEET_INSTANCES; ++i) {
    SPREADSHEET_INTERFACE_NORMAL* n = GameText_GetNormalSheet(i);
    n->text = text;
    n->heap = heap;
    n->FindScenes();
    VelkoMenu_PoolAdd(pool, UI_POOL_INTERFACE, n);
  }
  // The callback is a single static object that may still be linked from a pool on another heap,
  // so it is taken out before it is added.
  SDAT::callback.Unlink();
  UI_SYSTEM::AddElementCallbackHandler(VelkoMenu_GetUiSystem(), &SDAT::callback);
  // Remembered only at the end, so a failed allocation is not mistaken for a finished pool and a
  // later call tries again.
  pool_heap = heap;
  made = pool;
  return pool;
}
