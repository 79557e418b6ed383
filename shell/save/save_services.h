// What the save manager asks of the subsystems whose content it stores,
// and of the loads and automatic saves built beside it, as one table of
// functions handed down at start-up.
//
// A null entry stands for an owner with no routine in the program (most
// are the menus', replays', front end's or online's): it reports size
// 0, writes nothing, answers "none" and refuses what it is handed. So a
// type whose owner is missing saves nothing (its image would be empty) and
// nothing is reported loaded. Tests fill the entries they play; the shell's
// installers fill the rest that exist. Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;

struct SAVE_SERVICES {
  // Settings snapshot and camera settings (game mode, camera).
  uint32_t (*settings_snapshot_size)();
  void (*write_settings_snapshot)(void* out);
  uint32_t (*camera_settings_size)();
  void (*write_camera_settings)(void* out);
  // League saves: L(kind) and the writer; after a write (whatever its
  // outcome) on_league_saved hears the kind and payload, and a nonzero
  // answer continues the league flow.
  uint32_t (*league_save_size)(int32_t kind);
  void (*write_league_save)(int32_t kind, void* out);
  int32_t (*on_league_saved)(int32_t kind, const void* payload);
  void (*resume_after_save)(int32_t kind, MENU_PROCESS* owner);
  // League state queries; null answers 0.
  int32_t (*league_mode)();
  int32_t (*play_type)();
  int32_t (*franchise_option0)();
  int32_t (*online_franchise_active)();
  int32_t (*career_flag)();
  int32_t (*historic_matchup)();
  // Roster change mark: cleared after a manual save outside a league.
  int32_t (*roster_change_state)();
  void (*clear_roster_change_mark)();
  // The user's team as the franchise gives it, its player count, the team
  // file's size and writer.
  void* (*user_team)();
  int32_t (*team_player_count)(const void* team);
  uint32_t (*team_file_size)();
  void (*write_team_file)(const void* team, void* out);
  // Sizes and writers of the other payloads, by save type (sliders, draft
  // class, league today, home data, showcase and the three share files).
  // A writer fills exactly the type's expected size less the header (a
  // share file takes the size of what it shares).
  uint32_t (*payload_size)(int32_t type);
  void (*write_payload)(int32_t type, void* out);
  // Owner buffers of the media images ("REP", "PRE", "HCR", "tga"): the
  // image at the size the owner reports, its first 8 bytes left for the
  // header and the payload filled by the owner; null when there is none.
  void* (*media_image)(int32_t type, uint32_t* size);
  uint32_t (*media_file_size)(int32_t type);  // reel and snapshot file sizes
  // The user table of the script bindings (12,292 bytes).
  void (*write_user_table)(void* out);
  // Create-player editor: editing, and its prepared image for "ROS" and
  // "FDC" (null when none); share saves pop the owner menu afterwards when
  // the menu framework reports a pending pop.
  int32_t (*editor_editing)();
  const void* (*editor_image)(int32_t type, uint32_t* size);
  int32_t (*pop_pending)();
  // Highlight-reel editor: active, and its state word.
  int32_t (*reel_editor_active)();
  int32_t (*reel_editor_state)();
  // Front end's dialog mode two.
  int32_t (*dialog_mode_two)();
  // Automatic-save registry: the entry of a type and user slot (-1 none),
  // writing an entry, forgetting a deleted file, the in-game autosave
  // (running or not; held off around an error box) and whether a type's
  // automatic-save row records a manual save.
  int32_t (*autosave_find_entry)(int32_t type, int32_t user_slot);
  void (*autosave_set_entry)(int32_t entry, int32_t user_slot, int32_t value, const char16_t* name,
                             const char16_t* stem);
  void (*autosave_forget_file)(const char16_t* name);
  int32_t (*in_game_autosave_running)();
  int32_t (*hold_in_game_autosave)(int32_t hold);  // answers the previous state
  int32_t (*autosave_records_type)(int32_t type);
  // Loads and automatic saves: the start-up sequences load through these.
  int32_t (*load_save_of_type)(MENU_PROCESS* owner, int32_t type);
  int32_t (*load_user_profile_for)(MENU_PROCESS* owner, int32_t user_slot);
  void (*run_autosaves)(MENU_PROCESS* owner);
  int32_t (*autosave_entry_names_file)(int32_t entry);
  // What the save registry asks beyond the league queries above: the local
  // option A (every entry's autosave permission while non-zero), the
  // franchise screens' save hold, the current profile's recent saves
  // (kind 1..6, the entry's info) and the match state a cleared save
  // target sets.
  int32_t (*local_option_a)();
  int32_t (*save_mark_blocked)();
  void (*note_recent_save)(int32_t kind, const struct SAVE_ENTRY_INFO* info);
  void (*set_match_state)(int32_t state);
};

// The table in use (never null; entries may be). Setting null installs an
// empty table. Until a table is set, Main_InitSaveManager installs the
// services the program has (the league state's queries).
void Main_SetSaveServices(const SAVE_SERVICES* services);
// The table of what the program has; a subsystem that fills entries starts
// from it and sets the result.
SAVE_SERVICES Main_GetDefaultSaveServices();
const SAVE_SERVICES& Main_GetSaveServices();
