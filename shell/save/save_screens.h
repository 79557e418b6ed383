// The save and load screens: load screens that show the files of chosen
// kinds, save screens whose first row creates a new file, and a delete
// screen that manages every file. The screens are menus of the menu
// framework; their definitions bind the handlers here to the enter,
// activate, item, update and exit events and to the list's row queries.
// All screens share one screen state, which each enter handler sets for
// its kinds of file, and the one save-file table of the matching files
// (gameplay/players/replay/save_file_list.h), filled from the save list in the
// reverse of the device's order; "REC" files are never in it.
//
// What the screens need of later subsystems (pressbook view, replay
// capture, reel and career flows, franchise menus) comes through
// SAVE_SCREEN_SERVICES; a null entry does nothing or answers none. Main
// thread only.
#pragma once
#include <cstdint>

#include "shell/save/save_manager.h"

struct MENU_DEFINITION;

constexpr int32_t SAVE_SCREEN_SELECTION_CHARS = 257;  // 256 and the terminator
constexpr uint32_t SAVE_TEXT_NEW_FILE_ROW = 0x1DFA89AF;
constexpr uint32_t SAVE_TEXT_SELECTION = 0x5D1121B0;
constexpr uint32_t SAVE_TEXT_LEGEND_ROSTER = 0x142C86E6;
constexpr uint32_t SAVE_TEXT_LEGEND = 0x318255D4;
constexpr uint32_t SAVE_TEXT_NO_FILES = 0x52376BC9;
constexpr uint32_t SAVE_TEXT_LEAVE = 0xAD81CB71;
constexpr uint32_t SAVE_TEXT_LEAVE_DIALOG = 0x85F85689;
constexpr uint32_t SAVE_TEXT_CONTINUE = 0x723D11D0;
constexpr uint32_t SAVE_TEXT_LEAGUE_NOTICE = 0xFB4C965E;

enum SAVE_SCREEN_MODE : int32_t {
  SAVE_SCREEN_LOAD = 0,
  SAVE_SCREEN_SAVE = 1,
  SAVE_SCREEN_DELETE = 2,
  SAVE_SCREEN_IDLE = 3,
};

enum SAVE_ROW_FILTER : int32_t {
  SAVE_ROW_FILTER_NONE = 0,
  SAVE_ROW_FILTER_HISTORIC = 1,
  SAVE_ROW_FILTER_REEL = 2,
};

struct SAVE_SCREEN_STATE {
  int32_t mode;
  uint64_t type_mask;
  int32_t save_type;
  int32_t rebuild;
  int32_t keep_list_once;
  char16_t selection_name[SAVE_SCREEN_SELECTION_CHARS];
  int32_t pop_when_done;
  const MENU_DEFINITION* return_menu;
  int32_t save_first_row;
  int32_t confirm_skip;
  int32_t historic;
  int32_t share;
  int32_t row_filter;
};

SAVE_SCREEN_STATE& Main_GetSaveScreenState();

// The screens, in the order of their enter handlers.
enum SAVE_SCREEN_ID : int32_t {
  SAVE_SCREEN_LOAD_GENERAL,
  SAVE_SCREEN_LOAD_SEASON,
  SAVE_SCREEN_LOAD_FRONT_OFFICE,
  SAVE_SCREEN_LOAD_FRONT_OFFICE_ONLINE,
  SAVE_SCREEN_LOAD_PLAYOFF,
  SAVE_SCREEN_LOAD_CAREER,
  SAVE_SCREEN_LOAD_CAREER_FLOW,
  SAVE_SCREEN_LOAD_CAL,
  SAVE_SCREEN_LOAD_GREATEST,
  SAVE_SCREEN_LOAD_PLAYBOOK,
  SAVE_SCREEN_LOAD_MEDIA,
  SAVE_SCREEN_LOAD_REEL_REPLAY,
  SAVE_SCREEN_LOAD_PRESSBOOK_REPLAY,
  SAVE_SCREEN_LOAD_PRESSBOOK_REEL,
  SAVE_SCREEN_LOAD_DRAFT_CLASS,
  SAVE_SCREEN_DELETE_FILES,
  SAVE_SCREEN_DELETE_ALL,
  SAVE_SCREEN_SAVE_ROSTER,
  SAVE_SCREEN_SAVE_DRAFT_CLASS,
  SAVE_SCREEN_SAVE_SETTINGS,
  SAVE_SCREEN_SAVE_SLIDERS,
  SAVE_SCREEN_SAVE_PROFILE,
  SAVE_SCREEN_SAVE_TEAM,
  SAVE_SCREEN_SAVE_PLAYBOOK,
  SAVE_SCREEN_SAVE_SHARE,
  SAVE_SCREEN_SAVE_LEAGUE,
  SAVE_SCREEN_SAVE_LEAGUE_FRANCHISE_RULE,
  SAVE_SCREEN_SAVE_LEAGUE_FRANCHISE_RULE_POP,
  SAVE_SCREEN_SAVE_REPLAY,
  SAVE_SCREEN_SAVE_PRESSBOOK,
  SAVE_SCREEN_SAVE_GREATEST,
  SAVE_SCREEN_SAVE_REEL,
  SAVE_SCREEN_SAVE_SNAPSHOT,
  SAVE_SCREEN_COUNT,
};

struct SAVE_SCREEN_SERVICES {
  void (*set_pressbook_view_flags)(int32_t flags);
  void (*set_after_load_flag)();
  void (*prepare_pressbook)();
  int32_t (*share_type)();
  // Menus the screens return to, and the item event sent on.
  const MENU_DEFINITION* (*franchise_menu)();
  const MENU_DEFINITION* (*playoff_menu)();
  const MENU_DEFINITION* (*career_menu)();
  void (*send_select)(MENU_PROCESS* process);
  // After a load: the deferred reel to the reel editor, the franchise
  // continued, a game started at once, the career loading flow.
  void (*hand_reel_to_editor)(const char16_t* name, int32_t type);
  void (*continue_franchise)(MENU_PROCESS* process);
  void (*start_scheduled_game)(MENU_PROCESS* process);
  void (*run_career_loading)(MENU_PROCESS* process);
  int32_t (*local_option_b)();
  // Exit steps.
  void (*clear_court_work_block)();
  void (*reset_replay_capture)();
  void (*reset_gameplay_state)();
  int32_t (*pending_game_value)();
  void (*restore_settings_snapshot)();
  void (*hand_pending_to_dlc)();
  void (*print_media_export_name)(MENU_PROCESS* process);
  int32_t (*save_menu_value)();
  void (*restore_menu_value)(int32_t value);
};
void Main_SetSaveScreenServices(const SAVE_SCREEN_SERVICES* services);
const SAVE_SCREEN_SERVICES& Main_GetSaveScreenServices();

// The save-file table's device scan: adds the files of the save list
// (Player_AddSaveFileEntry), the device's blocks / 8 rounded up as the
// size. 1 when it filled the table; 0 when a dialog is open or a layout
// template is loading, and the table stays empty.
int32_t Main_FillListModel(void* menu, int32_t user_slot, int32_t flag);

// Enter handlers: the screen's state, the save-file table reset.
void Main_EnterSaveScreen(MENU_PROCESS* process, int32_t screen);
using SAVE_SCREEN_HANDLER = void (*)(MENU_PROCESS* process);
SAVE_SCREEN_HANDLER Main_GetSaveScreenEnterHandler(int32_t screen);
// A create-player screen's own state: device selected again, list rebuilt,
// every flag cleared.
void Main_SetSaveScreenState(int32_t mode, int32_t save_type, uint64_t mask);

// Row handlers.
int32_t Main_SaveScreenRowCount();
uint32_t Main_SaveScreenRowTypeText(int32_t row);
// The row's display name; the new-file row (-1) gives text 0x1DFA89AF as
// a text value.
TEXT_VALUE Main_SaveScreenRowToken(int32_t row);
// Selects the row named by the selection name; answers the row chosen, -1
// for an empty list.
int32_t Main_SaveScreenSelectByName(MENU_PROCESS* process);
void Main_SaveScreenSelectProfileName(MENU_PROCESS* process);
void Main_SaveScreenSelectHistoricName(MENU_PROCESS* process);
uint32_t Main_SaveScreenLegendText();

// Action handlers.
void Main_SaveScreenActivate(MENU_PROCESS* process);
void Main_SaveScreenActivateFresh(MENU_PROCESS* process);  // clears the save-first-row flag first
void Main_SaveScreenRefresh(MENU_PROCESS* process);
void Main_SaveScreenSelect(MENU_PROCESS* process, int32_t row);
void Main_SaveScreenLeavePrompt(MENU_PROCESS* process);
int32_t Main_SaveScreenLeaveDialogPrompt(MENU_PROCESS* process);
void Main_SaveScreenContinuePrompt(MENU_PROCESS* process);
void Main_SaveScreenLeagueNotice(MENU_PROCESS* process, int32_t row);
void Main_SaveScreenFranchiseReturn(MENU_PROCESS* process);
// Exit handlers: the common one returns the state to idle; the others do
// their screen's step and then the common one.
void Main_SaveScreenExit(MENU_PROCESS* process);
void Main_SaveScreenExitMedia(MENU_PROCESS* process);
void Main_SaveScreenExitReplay(MENU_PROCESS* process);
void Main_SaveScreenExitHistoric(MENU_PROCESS* process);
void Main_SaveScreenExitHistoricRestoring(MENU_PROCESS* process);
void Main_SaveScreenExitShare(MENU_PROCESS* process);
void Main_SaveScreenExitDraftClass(MENU_PROCESS* process);
void Main_SaveScreenExitCareer(MENU_PROCESS* process);
