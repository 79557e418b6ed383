// Loading save files: reading a file into a buffer of the save heap,
// checking its size and header, and handing the payload to the service
// that owns that kind of data; user profiles load into user slots.
//
// Save files are outside bytes. A load reads exactly R(expected size)
// bytes into a buffer of that size and checks the header over them before
// any owner sees the payload; a file whose header fails leads to the
// Keep/Delete prompt and nothing of it is applied. When the owner of a type
// with a payload cannot give a size (no routine gives it), the load fails
// with the load error and reads nothing, so a good file is never offered
// for deletion because of a size the game does not know. Owners check
// their payload and a refused one changes nothing installed; the live
// roster ("LRF") is checked whole before a byte of it is copied.
//
// What the loads ask of the owners comes through SAVE_LOAD_SERVICES; a
// null entry is an owner with no routine in the program: it refuses what it is handed (the
// load then fails) and answers "none" or 0 to a query. Main thread only;
// operations answer 1 for success and 0 for failure or cancellation unless
// stated.
#pragma once
#include <cstdint>

#include "shell/save/save_manager.h"

// Messages of the loads.
constexpr uint32_t SAVE_TEXT_READING = 0x7B39BA8B;
constexpr uint32_t SAVE_TEXT_READING_LISTED = 0xFCF60437;
constexpr uint32_t SAVE_TEXT_READING_WITH = 0x5F66E40F;
constexpr uint32_t SAVE_TEXT_READING_FRAME = 0x1B2DBAE7;
constexpr uint32_t SAVE_TEXT_READ_DONE = 0x74558DCB;
constexpr uint32_t SAVE_TEXT_READ_DONE_WITH = 0x36B7993B;
constexpr uint32_t SAVE_TEXT_WRONG_KIND = 0xB675CC8F;
constexpr uint32_t SAVE_TEXT_CHOOSE_SLOT = 0xB10C79D9;
constexpr uint32_t SAVE_TEXT_CONFIRM_REPLACE = 0x163D1883;
constexpr uint32_t SAVE_TEXT_REFUSE_PROFILE = 0x5BB35CB5;
constexpr uint32_t SAVE_TEXT_REFUSE_ONLINE_ROSTER = 0xA52D2B5A;
constexpr uint32_t SAVE_TEXT_PROFILE_REFUSED = 0x4CA94A88;
constexpr uint32_t SAVE_TEXT_NO_USER_TEAM = 0xB7AEA8EE;
constexpr uint32_t SAVE_TEXT_TEAM_REFUSED = 0x02033F05;
constexpr uint32_t SAVE_TEXT_LOADED_TEAM_REFUSED = 0x5933E2E4;
constexpr uint32_t SAVE_TEXT_LOADED_NO_USER_TEAM = 0xEC9E750F;
constexpr uint32_t SAVE_TEXT_READING_REEL = 0xEB0E8CF1;
constexpr int32_t SAVE_USER_SLOTS = 8;

// Results of Main_LoadSaveByName.
enum SAVE_LOAD_RESULT : int32_t {
  SAVE_LOAD_DONE = 0,
  SAVE_LOAD_REEL_DEFERRED = 1,
  SAVE_LOAD_FRANCHISE = 3,
  SAVE_LOAD_PLAYOFF = 4,
  SAVE_LOAD_CAREER = 5,
  SAVE_LOAD_FAILED = 6,
};

struct SAVE_LOAD_SERVICES {
  // Settings ("STG", "SST"): the snapshot and then the camera settings,
  // and the display settings re-applied; 0 refuses.
  int32_t (*restore_settings)(const void* payload, uint32_t size);
  // Sliders ("SLD", "SSL"), draft class ("FDC"), league today ("LSF"),
  // home data ("LND"), showcase ("LSC"): by save type; 0 refuses.
  int32_t (*read_payload)(int32_t type, const void* payload, uint32_t size);
  // League saves: bit 0 of the league's state record, the pending-game
  // value and the kept settings snapshot, the reader of a kind (0 refuses)
  // and the note that the kind was loaded; the after-load flag, whether the
  // career state forbids recording, local option B and the start of a
  // loaded game (normal game type and match screen).
  int32_t (*league_state_bit0)();
  void (*set_pending_game)(int32_t value);
  int32_t (*keep_settings_snapshot)();
  int32_t (*read_league_save)(int32_t kind, const void* payload, uint32_t size);
  void (*on_league_loaded)(int32_t kind);
  int32_t (*after_load_flag)();
  int32_t (*career_forbids_record)();
  int32_t (*local_option_b)();
  void (*start_loaded_game)(MENU_PROCESS* owner);
  // A loaded team replaces the user's team (0 refuses).
  int32_t (*replace_user_team)(void* team, const void* payload, uint32_t size);
  // Media: the snapshot viewer copies the whole image and its menu opens;
  // replay playback and the pressbook keep their buffer (and free it
  // through the heap named at each); the steps around a media load.
  int32_t (*show_snapshot)(MENU_PROCESS* owner, const void* image, uint32_t size);
  int32_t (*play_replay)(void* image, uint32_t size);
  int32_t (*open_pressbook)(void* image, uint32_t size);
  void (*close_loading_screen)();
  void (*release_title_page)();
  void (*restore_title_page)();
  void (*reopen_loading_screen)();
  void (*wait_for_loading)();
  // Highlight-reel editor: its buffer and size, and handing it a file it
  // accepts (0 refuses).
  void* (*reel_editor_buffer)(uint32_t* size);
  int32_t (*reel_editor_accept)(const char16_t* name, int32_t type, const void* image, uint32_t size);
  // Create-player editor: while it edits it takes every image read whole.
  int32_t (*editor_take_image)(const void* image, uint32_t size, int32_t expected);
  // User profiles: the 12,292-byte table of the script bindings read back,
  // and the refresh of a slot's controller port and user set-up.
  int32_t (*read_user_table)(const void* table, uint32_t size);
  void (*refresh_user_setup)(int32_t slot);
  // The automatic saves wait while the menu has a dialog open or a layout
  // template is loading.
  int32_t (*menu_has_dialog)(MENU_PROCESS* menu);
  int32_t (*template_loading)();
};
// Null installs an empty table.
void Main_SetLoadServices(const SAVE_LOAD_SERVICES* services);
const SAVE_LOAD_SERVICES& Main_GetLoadServices();
// Fills the entries of the manager's table that the loads and automatic
// saves answer (the start-up loads, the per-frame automatic saves and the
// registry calls).
void Main_FillLoadEntries(SAVE_SERVICES* services);
// Sets the manager's table to `base` with the entries above, gives the
// loads the settings and league rows, and the save summary its two loads.
void Main_InstallLoadEntries(const SAVE_SERVICES& base);
// Start-up, after the manager's table is set: adds the entries above to
// it, gives the loads the settings and slider readers where their table
// has none, and hands the registry its league and
// online queries.
void Main_InstallSaveLoads();
// The registry's league and online queries alone; they read the manager's
// table when asked, so the program's installers give them before it is set.
void Main_InstallAutosaveRegistry();

// The save summary's two loads: the save the mode's registry entry names,
// and the newest league save of the current device that carries one; 1
// when a summary was read into the record.
struct SaveSummaryRecord;
int32_t Main_LoadRememberedSave(SaveSummaryRecord* record);
int32_t Main_LoadCurrentSlotSave(SaveSummaryRecord* record, void* menu, int32_t slot);

// 1 when the type has a payload whose owner gives no size: its files
// cannot be read.
int32_t Main_IsSaveSizeUnknown(int32_t type);

int32_t Main_ReadSave(const char16_t* name, int32_t type, uint32_t length, void* buffer, uint32_t buffer_offset);
int32_t Main_ReadSaveAt(int32_t index, void* buffer, uint32_t buffer_offset, uint64_t file_offset, uint32_t length,
                        int32_t auto_close, const TEXT_VALUE* text, int32_t show_completion);
using SAVE_READ_CALLBACK = void (*)(const char16_t* name, void* buffer);
int32_t Main_ReadSaveAtWith(int32_t index, int32_t wanted_type, SAVE_READ_CALLBACK callback, void* buffer);
int32_t Main_CheckSaveKind(int32_t index, int32_t wanted_type);
int32_t Main_LoadSaveAt(int32_t index);
int32_t Main_LoadSaveByName(MENU_PROCESS* owner, int32_t rescan, const char16_t* name);
// The file an automatic-save registry entry names, loaded silently with
// the entry's value as the rescan flag; 1 when the load did not fail.
int32_t Main_LoadAutosaveEntry(MENU_PROCESS* owner, int32_t entry);
int32_t Main_LoadAutosaveRoster(MENU_PROCESS* owner);
int32_t Main_LoadAutosaveLeagueToday(MENU_PROCESS* owner);
int32_t Main_LoadAutosaveHome(MENU_PROCESS* owner);
int32_t Main_LoadSaveOfType(MENU_PROCESS* owner, int32_t type);
int32_t Main_LoadListedSave(int32_t index);
int32_t Main_LoadUserProfile(MENU_PROCESS* owner, int32_t type, int32_t rescan, const char16_t* name,
                             const TEXT_VALUE* name_text, int32_t user_slot);
int32_t Main_LoadUserProfileFor(MENU_PROCESS* owner, int32_t user_slot);
int32_t Main_LoadUserProfileByName(MENU_PROCESS* owner, int32_t user_slot, const char16_t* name);
// The slot a profile replaces: the first free one, or with all 8 in use
// the user's choice, confirmed. 0 when cancelled.
int32_t Main_ChooseUserSlot(int32_t* slot);
int32_t Main_ChooseProfileSlot(int32_t* slot);
int32_t Main_LoadReplayForReel(int32_t index);
int32_t Main_LoadReelAt(int32_t index);
void Main_SetReadDialogMode(int32_t on);
