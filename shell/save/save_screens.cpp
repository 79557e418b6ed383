/*
 * Drives the save, load and delete screens of the menu from one shared state and one table of save
 * files. An enter handler looks up its screen's row in a table, resets the state and sets mode,
 * file kinds, return path and row filter from it. Activation then marks the list for rebuilding,
 * and the next refresh rescans and counts the files. Selecting a row loads, saves or deletes
 * according to the mode, after which the screen may switch to a return menu or pop. The exit
 * handlers do their own steps first and end in the common exit, which puts the state back to idle.
 */
#include "shell/save/save_screens.h"

#include <cstring>
#include <utility>

#include "audio/autosave/save_registry.h"
#include "engine/file/save_device.h"
#include "gameplay/players/replay/save_file_list.h"
#include "league/game_mode/settings/game_settings.h"
#include "shell/match/match_screen.h"
#include "shell/save/save_load.h"
#include "shell/save/save_write.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/user_slots.h"

namespace save_screens_local {

// The initializers are positional, so they must follow the field order of SAVE_SCREEN_STATE. Idle
// mode with every type bit set is also what Main_SaveScreenExit leaves behind.
SAVE_SCREEN_STATE state = {SAVE_SCREEN_IDLE, ~uint64_t{0}, 0, 0, 0, {}, 0, nullptr, 0, 0, 0, 0, 0};
SAVE_SCREEN_SERVICES services;
// Kept outside the screen state so that ClearFlags does not wipe it between entering the draft
// class load screen and Main_SaveScreenExitDraftClass.
int32_t saved_menu_value = 0;

constexpr uint64_t Bit(int32_t b) { return uint64_t{1} << b; }

// What an enter handler does beyond mode and mask.
enum EXTRA : uint32_t {
  EXTRA_NONE = 0,
  EXTRA_POP = 1u << 0,
  EXTRA_AFTER_LOAD = 1u << 1,
  EXTRA_HISTORIC_FILTER = 1u << 2,
  EXTRA_REEL_FILTER = 1u << 3,
  EXTRA_VIEW_1 = 1u << 4,
  EXTRA_VIEW_2 = 1u << 5,
  EXTRA_VIEW_4 = 1u << 6,
  EXTRA_DRAFT_RETURN = 1u << 7,
  EXTRA_SHARE = 1u << 8,
  EXTRA_MEDIA_SAVE = 1u << 9,
  EXTRA_PREPARE_PRESSBOOK = 1u << 10,
  EXTRA_HISTORIC = 1u << 11,
  EXTRA_LEAGUE = 1u << 12,
  EXTRA_LEAGUE_FRANCHISE_RULE = 1u << 13,
};

// One row of the screen table. Save screens leave mask at 0, because their mask is worked out from
// the save type on entry. A save_type of 0 on a load or delete screen means the state's save type
// is left as it was.
struct SCREEN {
  int32_t mode;
  uint64_t mask;  // load and delete screens
  int32_t save_type;
  uint32_t extra;
};

// Indexed directly by SAVE_SCREEN_ID, so the rows must stay in the order of that enum; a row
// inserted in only one of the two places shifts every later screen onto the wrong settings.
const SCREEN kScreens[SAVE_SCREEN_COUNT] = {
    {SAVE_SCREEN_LOAD, 0x8BCD87B1u, 0, EXTRA_NONE},
    {SAVE_SCREEN_LOAD, Bit(10), 0, EXTRA_NONE},
    {SAVE_SCREEN_LOAD, Bit(8), 0, EXTRA_NONE},
    {SAVE_SCREEN_LOAD, Bit(28), 0, EXTRA_NONE},
    {SAVE_SCREEN_LOAD, Bit(7), 0, EXTRA_NONE},
    {SAVE_SCREEN_LOAD, Bit(18), 0, EXTRA_NONE},
    {SAVE_SCREEN_LOAD, Bit(18), 0, EXTRA_POP | EXTRA_AFTER_LOAD},
    {SAVE_SCREEN_LOAD, Bit(16), 0, EXTRA_NONE},
    {SAVE_SCREEN_LOAD, Bit(25), 0, EXTRA_HISTORIC_FILTER},
    {SAVE_SCREEN_LOAD, Bit(19), 0, EXTRA_NONE},
    {SAVE_SCREEN_LOAD, Bit(3) | Bit(26) | Bit(29), 0, EXTRA_VIEW_1},
    {SAVE_SCREEN_LOAD, Bit(3), 0, EXTRA_REEL_FILTER},
    {SAVE_SCREEN_LOAD, Bit(3), 0, EXTRA_VIEW_2},
    {SAVE_SCREEN_LOAD, Bit(11), 0, EXTRA_VIEW_4},
    {SAVE_SCREEN_LOAD, Bit(6), SAVE_TYPE_DRAFT_CLASS, EXTRA_DRAFT_RETURN},
    {SAVE_SCREEN_DELETE, 0xBFCFFFFDu, 0, EXTRA_NONE},
    {SAVE_SCREEN_DELETE, ~uint64_t{0}, 0, EXTRA_NONE},
    {SAVE_SCREEN_SAVE, 0, SAVE_TYPE_ROSTER, EXTRA_NONE},
    {SAVE_SCREEN_SAVE, 0, SAVE_TYPE_DRAFT_CLASS, EXTRA_NONE},
    {SAVE_SCREEN_SAVE, 0, SAVE_TYPE_SETTINGS, EXTRA_NONE},
    {SAVE_SCREEN_SAVE, 0, SAVE_TYPE_SLIDERS, EXTRA_NONE},
    {SAVE_SCREEN_SAVE, 0, SAVE_TYPE_PROFILE, EXTRA_NONE},
    {SAVE_SCREEN_SAVE, 0, SAVE_TYPE_TEAM, EXTRA_NONE},
    {SAVE_SCREEN_SAVE, 0, SAVE_TYPE_PLAYBOOK, EXTRA_NONE},
    {SAVE_SCREEN_SAVE, 0, 0, EXTRA_SHARE},
    {SAVE_SCREEN_SAVE, 0, 0, EXTRA_LEAGUE},
    {SAVE_SCREEN_SAVE, 0, 0, EXTRA_LEAGUE_FRANCHISE_RULE},
    {SAVE_SCREEN_SAVE, 0, 0, EXTRA_LEAGUE_FRANCHISE_RULE | EXTRA_POP},
    {SAVE_SCREEN_SAVE, 0, SAVE_TYPE_REPLAY, EXTRA_MEDIA_SAVE},
    {SAVE_SCREEN_SAVE, 0, SAVE_TYPE_PRESSBOOK, EXTRA_MEDIA_SAVE | EXTRA_PREPARE_PRESSBOOK},
    {SAVE_SCREEN_SAVE, 0, SAVE_TYPE_GREATEST, EXTRA_HISTORIC | EXTRA_HISTORIC_FILTER},
    {SAVE_SCREEN_SAVE, 0, SAVE_TYPE_REEL, EXTRA_NONE},
    {SAVE_SCREEN_SAVE, 0, SAVE_TYPE_SNAPSHOT, EXTRA_NONE},
};

// The save-file table takes the type mask as two 32-bit halves. Bit(10) gives low 0x400 and high
// 0, while the all-ones mask gives 0xFFFFFFFF for both.
uint32_t Low() { return static_cast<uint32_t>(state.type_mask); }
uint32_t High() { return static_cast<uint32_t>(state.type_mask >> 32); }
bool SaveMode() { return state.mode == SAVE_SCREEN_SAVE; }

int32_t Query(int32_t (*q)()) { return q ? q() : 0; }
int32_t LeagueMode() {
  const SAVE_SERVICES& s = Main_GetSaveServices();
  return s.league_mode ? s.league_mode() : 0;
}

// The season option is asked first and wins over an active online franchise. The franchise case of
// Main_SaveScreenSelect tests in the same order to pick its autosave entry, so the two should
// change together.
int32_t FranchiseRuleType() {
  const SAVE_SERVICES& s = Main_GetSaveServices();
  if (Query(s.franchise_option0)) return SAVE_TYPE_SEASON;
  if (Query(s.online_franchise_active)) return SAVE_TYPE_ONLINE_FRANCHISE;
  return SAVE_TYPE_FRANCHISE;
}

int32_t CareerType() { return Query(Main_GetSaveServices().career_flag) ? SAVE_TYPE_CAL : SAVE_TYPE_CAREER; }

// The argument matters only when the league mode is not 1, 2 or 3: with mode 0, false gives the
// exhibition type and true gives whatever FranchiseRuleType answers.
int32_t CurrentLeagueType(bool franchise_rule) {
  switch (LeagueMode()) {
    case 1: return FranchiseRuleType();
    case 2: return SAVE_TYPE_PLAYOFF;
    case 3: return CareerType();
    default: return franchise_rule ? FranchiseRuleType() : SAVE_TYPE_EXHIBITION;
  }
}

// Leaves mode, type_mask and save_type alone, so callers set those themselves. It must run before
// a screen sets its own flags, since it would wipe them.
void ClearFlags() {
  state.rebuild = 0;
  state.keep_list_once = 0;
  state.selection_name[0] = 0;
  state.pop_when_done = 0;
  state.return_menu = nullptr;
  state.save_first_row = 0;
  state.confirm_skip = 0;
  state.historic = 0;
  state.share = 0;
  state.row_filter = SAVE_ROW_FILTER_NONE;
}

// Cuts the name at 256 characters so the terminator always fits. A null name gives an empty
// selection.
void CopySelection(const char16_t* name) {
  int32_t i = 0;
  for (; name && name[i] && i < SAVE_SCREEN_SELECTION_CHARS - 1; ++i) state.selection_name[i] = name[i];
  state.selection_name[i] = 0;
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
// Folds only A to Z; other letters must match exactly. The final comparison rejects prefixes: "Ab"
// against "aB1" leaves the loop at index 2, where the terminator differs from '1'.
bool SameIgnoringCase(const char16_t* a, const char16_t* b) {
  int32_t i = 0;
  for (; a[i] && b[i]; ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return a[i] == b[i];
}

// Hides greatest-type files unless their name equals the current historic save name, and lets
// other types through. The match is case sensitive and covers the whole name, because the last
// comparison demands that both strings end together.
int32_t HistoricFilter(const char16_t* name, int32_t type) {
  if (type != SAVE_TYPE_GREATEST) return 1;
  char16_t historic[32];
  Main_MakeHistoricSaveName(historic, 32);
  int32_t i = 0;
  for (; historic[i] && historic[i] == name[i]; ++i) {}
  return historic[i] == name[i] ? 1 : 0;
}

// A replay row is shown only when the file reads whole into the reel
// editor's buffer and the editor accepts it.
int32_t ReelFilter(const char16_t* name, int32_t type) {
  if (type != SAVE_TYPE_REPLAY) return 1;
  const SAVE_LOAD_SERVICES& ls = Main_GetLoadServices();
  // Without both editor services no replay can be checked, so every replay row is hidden rather
  // than shown untested.
  if (!ls.reel_editor_buffer || !ls.reel_editor_accept) return 0;
  uint32_t size = 0;
  void* buffer = ls.reel_editor_buffer(&size);
  if (!buffer || size < SAVE_HEADER_SIZE) return 0;
  // The read goes straight into the editor's own buffer with its size as the limit. Each replay
  // tested overwrites the one before, so the buffer's contents cannot be relied on after a scan.
  if (!Main_ReadSave(name, type, size, buffer, 0)) return 0;
  return ls.reel_editor_accept(name, type, buffer, size);
}

void ApplyFilter() {
  switch (state.row_filter) {
    case SAVE_ROW_FILTER_HISTORIC: Player_SetSaveFileFilter(HistoricFilter); break;
    case SAVE_ROW_FILTER_REEL: Player_SetSaveFileFilter(ReelFilter); break;
    // Passing null takes off a filter that an earlier screen installed; without it that filter
    // would go on hiding rows here.
    default: Player_SetSaveFileFilter(nullptr); break;
  }
}

// The filter has to be in place before the rescan, and the count comes last because it works on
// the rescanned table. The 1 passed in save mode stands for the extra new-file row.
void Rebuild(MENU_PROCESS* process) {
  ApplyFilter();
  Player_RescanSaveFiles(process, 0, 0);
  Player_CountSaveFilesForView(VelkoMenu_GetFocusedList(process), SaveMode() ? 1 : 0, Low(), High());
}

// After an operation: back to the return menu, else pop when asked.
void Finish(MENU_PROCESS* process) {
  if (state.return_menu) {
    const MENU_DEFINITION* menu = state.return_menu;
    state.return_menu = nullptr;
    VelkoMenu_ReturnAndSwitch(process, menu);
  } else if (state.pop_when_done) {
    state.pop_when_done = 0;
    VelkoMenu_PopMenu(process);
  }
}

const MENU_DEFINITION* Menu(const MENU_DEFINITION* (*q)()) { return q ? q() : nullptr; }

// Menu handlers receive only the process, so the screen number is baked into a separate function
// for each screen: Enter<3> calls Main_EnterSaveScreen with 3.
template <int32_t N>
void Enter(MENU_PROCESS* process) {
  Main_EnterSaveScreen(process, N);
}

template <int32_t... N>
struct HANDLERS {
  static constexpr SAVE_SCREEN_HANDLER table[sizeof...(N)] = {Enter<N>...};
};

// The argument's value is unused; it exists so that the compiler can deduce the numbers 0 to
// SAVE_SCREEN_COUNT - 1 from its type.
template <int32_t... N>
constexpr HANDLERS<N...> MakeHandlers(std::integer_sequence<int32_t, N...>) {
  return {};
}

}  // namespace save_screens_local

namespace SSL = save_screens_local;

SAVE_SCREEN_STATE& Main_GetSaveScreenState() { return SSL::state; }

void Main_SetSaveScreenServices(const SAVE_SCREEN_SERVICES* services) {
  SSL::services = services ? *services : SAVE_SCREEN_SERVICES{};
}
const SAVE_SCREEN_SERVICES& Main_GetSaveScreenServices() { return SSL::services; }

int32_t Main_FillListModel(void* menu, int32_t, int32_t) {
  MENU_PROCESS* process = static_cast<MENU_PROCESS*>(menu);
  const SAVE_LOAD_SERVICES& ls = Main_GetLoadServices();
  if (ls.menu_has_dialog && ls.menu_has_dialog(process)) return 0;
  if (ls.template_loading && ls.template_loading()) return 0;
  SAVE_MANAGER& m = Main_GetSaveManager();
  // Menu flag 3 and the manager's ready mark are changed only while the table is filled and then
  // put back as found. A return added between here and the restore would leave both altered.
  const bool flag3 = process && VelkoMenu_IsMenuFlag3Set(process);
  if (process) VelkoMenu_SetMenuFlag3(process, 1);
  const int32_t ready = m.ready;
  m.ready = 0;
  const SAVE_LIST& list = Main_GetSaveList();
  uint64_t block = m.device ? m.device->GetBlockSize() : 1;
  // Guards the division below against a device that reports a block size of 0.
  if (!block) block = 1;
  for (int32_t i = 0; i < list.count; ++i) {
    const SAVE_LIST_ENTRY& e = list.entries[i];
    if (!Main_FindSaveExtension(e.name) || e.type == SAVE_TYPE_RECORDS) continue;
    char16_t stem[SAVE_FILE_NAME_CHARS];
    Main_CopySaveStem(stem, SAVE_FILE_NAME_CHARS, e.name);
    const uint64_t blocks = e.device_size / block;
    // With 4096-byte blocks, a file of 36864 bytes is 9 blocks, and (9 + 7) / 8 gives 2. A file
    // shorter than one block gives 0 and is raised to 1.
    int32_t figure = static_cast<int32_t>((blocks + 7) / 8);
    if (figure < 1) figure = 1;
    // The 64-bit write time is handed over as two 32-bit halves, low half first: 0x100000002
    // becomes 2 and 1.
    const uint64_t time = static_cast<uint64_t>(e.last_write_time);
    Player_AddSaveFileEntry(e.type, e.name, stem, 0xFFFF, 0, static_cast<int32_t>(static_cast<uint32_t>(time)),
                            static_cast<int32_t>(static_cast<uint32_t>(time >> 32)), figure);
  }
  m.ready = ready;
  if (process) VelkoMenu_SetMenuFlag3(process, flag3);
  return 1;
}

// An out-of-range screen returns before anything is touched, so the previous state stays.
void Main_EnterSaveScreen(MENU_PROCESS*, int32_t screen) {
  if (screen < 0 || screen >= SAVE_SCREEN_COUNT) return;
  const SSL::SCREEN& s = SSL::kScreens[screen];
  Player_ResetSaveFileList();
  SSL::ClearFlags();
  SSL::state.mode = s.mode;
  int32_t type = s.save_type;
  if (s.extra & SSL::EXTRA_LEAGUE) type = SSL::CurrentLeagueType(false);
  if (s.extra & SSL::EXTRA_LEAGUE_FRANCHISE_RULE) type = SSL::CurrentLeagueType(true);
  if (s.extra & SSL::EXTRA_SHARE) type = SSL::Query(SSL::services.share_type);
  // Load and delete screens normally keep the last save type; of these, only the draft class load
  // row names one and so replaces it. Save screens always set it, even to 0.
  if (s.mode == SAVE_SCREEN_SAVE || type) SSL::state.save_type = type;
  SSL::state.type_mask = s.mode == SAVE_SCREEN_SAVE ? Main_GetSaveTypeBits(type) : s.mask;
  // These are plain assignments, so they must come before the draft return branch, which may set
  // pop_when_done afterwards.
  SSL::state.pop_when_done = (s.extra & SSL::EXTRA_POP) ? 1 : 0;
  SSL::state.share = (s.extra & SSL::EXTRA_SHARE) ? 1 : 0;
  SSL::state.historic = (s.extra & SSL::EXTRA_HISTORIC) ? 1 : 0;
  if (s.extra & SSL::EXTRA_HISTORIC_FILTER) SSL::state.row_filter = SAVE_ROW_FILTER_HISTORIC;
  if (s.extra & SSL::EXTRA_REEL_FILTER) SSL::state.row_filter = SAVE_ROW_FILTER_REEL;
  if ((s.extra & SSL::EXTRA_AFTER_LOAD) && SSL::services.set_after_load_flag) SSL::services.set_after_load_flag();
  if (SSL::services.set_pressbook_view_flags) {
    if (s.extra & SSL::EXTRA_VIEW_1) SSL::services.set_pressbook_view_flags(1);
    if (s.extra & SSL::EXTRA_VIEW_2) SSL::services.set_pressbook_view_flags(2);
    if (s.extra & SSL::EXTRA_VIEW_4) SSL::services.set_pressbook_view_flags(4);
  }
  if (s.extra & SSL::EXTRA_DRAFT_RETURN) {
    // In league mode 1 the screen goes back to the franchise menu and remembers a menu value for
    // the exit handler to restore; in other modes it just pops.
    if (SSL::LeagueMode() == 1) {
      SSL::state.return_menu = SSL::Menu(SSL::services.franchise_menu);
      if (SSL::services.save_menu_value) SSL::saved_menu_value = SSL::services.save_menu_value();
    } else {
      SSL::state.pop_when_done = 1;
    }
  }
  if (s.extra & SSL::EXTRA_MEDIA_SAVE) Main_SetMediaSaveActive(1);
  if ((s.extra & SSL::EXTRA_PREPARE_PRESSBOOK) && SSL::services.prepare_pressbook) SSL::services.prepare_pressbook();
  SSL::ApplyFilter();
  // The list shows what is on the device now.
  if (!Main_GetSaveManager().device || Main_GetSaveManager().list_check) Main_SelectSaveDevice();
}

SAVE_SCREEN_HANDLER Main_GetSaveScreenEnterHandler(int32_t screen) {
  static constexpr auto handlers = SSL::MakeHandlers(std::make_integer_sequence<int32_t, SAVE_SCREEN_COUNT>{});
  if (screen < 0 || screen >= SAVE_SCREEN_COUNT) return nullptr;
  return handlers.table[screen];
}

// Selects the device every time, unlike Main_EnterSaveScreen, which does so only when there is no
// device or a list check is due. As ClearFlags has reset the row filter, ApplyFilter here takes
// off any installed one.
void Main_SetSaveScreenState(int32_t mode, int32_t save_type, uint64_t mask) {
  Main_SelectSaveDevice();
  SSL::ClearFlags();
  SSL::state.mode = mode;
  SSL::state.save_type = save_type;
  SSL::state.type_mask = mask;
  SSL::ApplyFilter();
}

// ------------------------------------------------------------------- rows

int32_t Main_SaveScreenRowCount() {
  return Player_CountSaveFiles(SSL::Low(), SSL::High()) + (SSL::SaveMode() ? 1 : 0);
}

namespace save_screens_local {
// The model row of a visible row; -1 for the new-file row.
int32_t ModelRow(int32_t row) { return SaveMode() ? row - 1 : row; }
}  // namespace save_screens_local

uint32_t Main_SaveScreenRowTypeText(int32_t row) {
  const int32_t r = SSL::ModelRow(row);
  if (r < 0) return 0;
  return Main_GetSaveType(Player_GetSaveFileKind(r, SSL::Low(), SSL::High()))->type_name_text;
}

// Expects a model row, already shifted, whereas Main_SaveScreenRowTypeText takes a visible row and
// shifts it itself.
TEXT_VALUE Main_SaveScreenRowToken(int32_t row) {
  TEXT_VALUE v;
  if (row < 0) {
    TEXT_VALUE::SetLocalized(&v, SAVE_TEXT_NEW_FILE_ROW);
    return v;
  }
  TEXT_VALUE::SetText(&v, Player_GetSaveFileDisplayName(row, SSL::Low(), SSL::High()), -1);
  return v;
}

// The first match wins. With three files and a match at model row 1, save mode selects visible row
// 2 and other modes row 1. With no match, save mode falls back to the new-file row 0 and other
// modes to the last file, row 2.
int32_t Main_SaveScreenSelectByName(MENU_PROCESS* process) {
  const int32_t count = Player_CountSaveFiles(SSL::Low(), SSL::High());
  const int32_t shift = SSL::SaveMode() ? 1 : 0;
  int32_t chosen = -1;
  for (int32_t r = 0; r < count && chosen < 0; ++r)
    if (SSL::SameIgnoringCase(Player_GetSaveFileName(r, SSL::Low(), SSL::High()), SSL::state.selection_name))
      chosen = r + shift;
  if (chosen < 0) {
    if (count == 0 && !shift) return -1;
    chosen = shift ? 0 : count - 1;
  }
  if (MENU_LIST* list = VelkoMenu_GetFocusedList(process)) VelkoMenu_SetListSelection(list, chosen);
  return chosen;
}

void Main_SaveScreenSelectProfileName(MENU_PROCESS* process) {
  const USER_SLOT* slot = GameMode_GetCurrentUser() ? VelkoMenu_GetUserSlot(VelkoMenu_GetCurrentUserSlotIndex()) : nullptr;
  SSL::CopySelection(slot ? slot->name : nullptr);
  Main_SaveScreenSelectByName(process);
}

void Main_SaveScreenSelectHistoricName(MENU_PROCESS* process) {
  char16_t name[32];
  Main_MakeHistoricSaveName(name, 32);
  SSL::CopySelection(name);
  Main_SaveScreenSelectByName(process);
}

uint32_t Main_SaveScreenLegendText() {
  // Tests for the roster bit alone. The general load mask 0x8BCD87B1 also contains bit 4 but gets
  // the general legend, because other bits are set with it.
  return SSL::state.type_mask == SSL::Bit(4) ? SAVE_TEXT_LEGEND_ROSTER : SAVE_TEXT_LEGEND;
}

// ---------------------------------------------------------------- actions

void Main_SaveScreenActivate(MENU_PROCESS*) {
  // A set keep_list_once spares the table and selection name for a single activation; the rebuild
  // is requested either way.
  if (SSL::state.keep_list_once) {
    SSL::state.keep_list_once = 0;
  } else {
    Player_ClearSaveFileList();
    SSL::state.selection_name[0] = 0;
  }
  SSL::state.rebuild = 1;
}

void Main_SaveScreenActivateFresh(MENU_PROCESS* process) {
  SSL::state.save_first_row = 0;
  Main_SaveScreenActivate(process);
}

void Main_SaveScreenRefresh(MENU_PROCESS* process) {
  if (!SSL::state.rebuild) return;
  // Cleared before the work, so updates that follow skip the rescan until the next activation asks
  // for one.
  SSL::state.rebuild = 0;
  SSL::Rebuild(process);
  SSL::CopySelection(u"PC");
  const int32_t visible = Player_CountSaveFiles(SSL::Low(), SSL::High());
  // Save mode needs no such message, since its new-file row is there even without files.
  if (SSL::state.mode != SAVE_SCREEN_SAVE && visible == 0)
    VelkoMenu_MessageBox(process, SAVE_TEXT_NO_FILES);
  if (SSL::SaveMode() && SSL::state.save_first_row) {
    SSL::state.save_first_row = 0;
    Main_SaveScreenSelect(process, 0);
  }
}

void Main_SaveScreenSelect(MENU_PROCESS* process, int32_t row) {
  const uint32_t lo = SSL::Low(), hi = SSL::High();
  switch (SSL::state.mode) {
    case SAVE_SCREEN_LOAD: {
      if (row < 0 || row >= Player_CountSaveFiles(lo, hi)) return;
      char16_t name[SAVE_FILE_NAME_CHARS];
      // Name and type are taken before the load because a rescan may replace the table's rows. The
      // copy takes the full array size, not just up to the terminator, so the source must hold
      // SAVE_FILE_NAME_CHARS characters.
      std::memcpy(name, Player_GetSaveFileName(row, lo, hi), sizeof(name));
      const int32_t type = Player_GetSaveFileKind(row, lo, hi);
      const int32_t result = Main_LoadSaveByName(process, 0, name);
      switch (result) {
        case SAVE_LOAD_REEL_DEFERRED:
          if (SSL::services.hand_reel_to_editor) SSL::services.hand_reel_to_editor(name, type);
          // The deferred reel, franchise and playoff results return without Finish, as they hand
          // control on themselves; a requested pop is not carried out for them.
          return;
        case SAVE_LOAD_FRANCHISE: {
          const SAVE_SERVICES& s = Main_GetSaveServices();
          int32_t entry = AUTOSAVE_ENTRY_FRANCHISE;
          if (SSL::Query(s.franchise_option0)) entry = AUTOSAVE_ENTRY_SEASON;
          else if (SSL::Query(s.online_franchise_active)) entry = AUTOSAVE_ENTRY_ONLINE_FRANCHISE;
          Main_SetSaveEntry(entry, 0, 0, name, Main_StripSaveExtensionText(name), 0);
          if (SSL::Query(SSL::services.local_option_b)) {
            if (SSL::services.start_scheduled_game) SSL::services.start_scheduled_game(process);
          } else if (SSL::services.continue_franchise) {
            SSL::services.continue_franchise(process);
          }
          return;
        }
        case SAVE_LOAD_PLAYOFF: {
          Main_SetSaveEntry(AUTOSAVE_ENTRY_PLAYOFF, 0, 0, name, Main_StripSaveExtensionText(name), 0);
          if (SSL::Query(SSL::services.local_option_b)) {
            if (SSL::services.start_scheduled_game) SSL::services.start_scheduled_game(process);
          } else if (const MENU_DEFINITION* menu = SSL::Menu(SSL::services.playoff_menu)) {
            VelkoMenu_ReturnAndSwitch(process, menu);
          }
          return;
        }
        case SAVE_LOAD_CAREER:
          if (SSL::services.run_career_loading) SSL::services.run_career_loading(process);
          if (SSL::Query(SSL::services.local_option_b)) {
            if (SSL::services.start_scheduled_game) SSL::services.start_scheduled_game(process);
          } else if (const MENU_DEFINITION* menu = SSL::Menu(SSL::services.career_menu)) {
            // Only recorded here; the Finish call after the switch makes the change of menu, and
            // it takes precedence over a pop.
            SSL::state.return_menu = menu;
          }
          break;
        case SAVE_LOAD_FAILED:
          // A damaged file deleted at the prompt leaves the list.
          SSL::Rebuild(process);
          break;
        default:
          break;
      }
      SSL::Finish(process);
      return;
    }
    case SAVE_SCREEN_SAVE: {
      const int32_t visible = Main_SaveScreenRowCount();
      if (row < 0 || row >= visible) return;
      char16_t name[SAVE_FILE_NAME_CHARS] = {};
      const bool new_file = row == 0;
      if (!new_file) std::memcpy(name, Player_GetSaveFileName(row - 1, lo, hi), sizeof(name));
      // A null name asks for a new file, while a copied name targets the chosen one. When the save
      // does not succeed the screen stays as it is and the leave prompts still ask.
      if (!Main_SaveByType(process, 0, new_file ? nullptr : name, SSL::state.save_type)) return;
      // Once something has been saved, both leave prompts let the user go without asking.
      SSL::state.confirm_skip = 1;
      SSL::Rebuild(process);
      if (new_file && Main_SaveScreenRowCount() != visible) SSL::state.save_first_row = 1;
      SSL::Finish(process);
      return;
    }
    case SAVE_SCREEN_DELETE: {
      if (row < 0 || row >= Player_CountSaveFiles(lo, hi)) return;
      char16_t name[SAVE_FILE_NAME_CHARS];
      std::memcpy(name, Player_GetSaveFileName(row, lo, hi), sizeof(name));
      if (!name[0]) return;
      // There is no Finish here, so the screen stays open for further deletions, and the list is
      // rescanned only when a file was really deleted.
      if (Main_DeleteSaveByName(process, 0, name)) SSL::Rebuild(process);
      return;
    }
    default:
      return;
  }
}

void Main_SaveScreenLeavePrompt(MENU_PROCESS* process) {
  if (SSL::state.confirm_skip) return;
  // The process flag is set only when the user declines; Main_SaveScreenContinuePrompt, by
  // contrast, sets it before asking, whatever the answer.
  if (!VelkoMenu_ConfirmBox(process, SAVE_TEXT_LEAVE)) VelkoMenu_SetProcessFlag(process);
}

int32_t Main_SaveScreenLeaveDialogPrompt(MENU_PROCESS* process) {
  if (SSL::state.confirm_skip) return 1;
  return VelkoMenu_ConfirmBox(process, SAVE_TEXT_LEAVE_DIALOG) ? 1 : 0;
}

void Main_SaveScreenContinuePrompt(MENU_PROCESS* process) {
  VelkoMenu_SetProcessFlag(process);
  if (!VelkoMenu_ConfirmBox(process, SAVE_TEXT_CONTINUE)) return;
  const SAVE_SERVICES& s = Main_GetSaveServices();
  int32_t type = 0, kind = 0;
  Main_SelectLeagueSave(&type, &kind);
  if (s.resume_after_save) s.resume_after_save(kind, process);
}

void Main_SaveScreenLeagueNotice(MENU_PROCESS* process, int32_t row) {
  DIALOG_PARAMETER_BLOCK block;
  VelkoMenu_ClearParameterBlock(&block);
  VelkoMenu_SetParameterText(&block, Main_GetSaveNoticeText(Main_GetLeagueSaveType()), 0);
  VelkoMenu_MessageBox(process, SAVE_TEXT_LEAGUE_NOTICE, &block);
  Main_SaveScreenSelect(process, row);
}

void Main_SaveScreenFranchiseReturn(MENU_PROCESS* process) {
  VelkoMenu_SetProcessFlag(process);
  // Outside league mode 1, or when the franchise menu is absent, the select event is sent on
  // instead.
  const MENU_DEFINITION* menu = SSL::LeagueMode() == 1 ? SSL::Menu(SSL::services.franchise_menu) : nullptr;
  if (menu) VelkoMenu_ReturnAndSwitch(process, menu);
  else if (SSL::services.send_select) SSL::services.send_select(process);
}

void Main_SaveScreenExit(MENU_PROCESS*) {
  // Has to be decided before the mode is set to idle below, or the save-mode test could never
  // succeed.
  if (SSL::state.mode == SAVE_SCREEN_SAVE && SSL::services.clear_court_work_block)
    SSL::services.clear_court_work_block();
  const int32_t save_type = SSL::state.save_type;
  SSL::ClearFlags();
  SSL::state.mode = SAVE_SCREEN_IDLE;
  SSL::state.type_mask = ~uint64_t{0};
  SSL::state.save_type = save_type;
  Player_ResetSaveFileList();
}

// Turns off the media mark that entering a media save screen turned on. Like the other special
// exits, it does its own step before the common exit resets the shared state.
void Main_SaveScreenExitMedia(MENU_PROCESS* process) {
  Main_SetMediaSaveActive(0);
  if (SSL::services.print_media_export_name) SSL::services.print_media_export_name(process);
  Main_SaveScreenExit(process);
}

void Main_SaveScreenExitReplay(MENU_PROCESS* process) {
  Main_SetMediaSaveActive(0);
  if (SSL::services.reset_replay_capture) SSL::services.reset_replay_capture();
  Main_SaveScreenExit(process);
}

void Main_SaveScreenExitHistoric(MENU_PROCESS* process) {
  Main_SetMediaSaveActive(0);
  if (SSL::services.reset_gameplay_state) SSL::services.reset_gameplay_state();
  Main_SetMatchState(5);
  SSL::state.historic = 0;
  Main_SaveScreenExit(process);
}

void Main_SaveScreenExitHistoricRestoring(MENU_PROCESS* process) {
  // The snapshot is restored only for a nonzero pending value, and before the historic exit resets
  // the gameplay state.
  if (SSL::Query(SSL::services.pending_game_value) && SSL::services.restore_settings_snapshot)
    SSL::services.restore_settings_snapshot();
  Main_SaveScreenExitHistoric(process);
}

void Main_SaveScreenExitShare(MENU_PROCESS* process) {
  Main_SetMediaSaveActive(0);
  GameMode_SetCurrentUser(nullptr);
  Main_SaveScreenExit(process);
}

void Main_SaveScreenExitDraftClass(MENU_PROCESS* process) {
  Main_SetMediaSaveActive(0);
  // Counterpart of the draft return branch in Main_EnterSaveScreen, which stores this value under
  // the same league mode test.
  if (SSL::LeagueMode() == 1 && SSL::services.restore_menu_value)
    SSL::services.restore_menu_value(SSL::saved_menu_value);
  Main_SaveScreenExit(process);
}

void Main_SaveScreenExitCareer(MENU_PROCESS* process) {
  Main_SetMediaSaveActive(0);
  if (SSL::services.hand_pending_to_dlc) SSL::services.hand_pending_to_dlc();
  Main_SaveScreenExit(process);
}
