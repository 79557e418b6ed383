// What the game loader and its items ask of the rest of the game: the game
// settings, the roster's teams, players, uniforms and venue, the match
// session's records and the services of the subsystems whose packages the
// items load. Those subsystems come later, so the loader is handed a table
// of functions; until one is set the loader sees the empty world: no teams,
// no venue, no session records, default settings (play type 0, full detail),
// nothing bound, no teaser, no crowd, and services that load nothing.
//
// Records are opaque here: a team is the roster's TEAMDATA row, a player
// its PLAYERDATA row, a uniform the 68-byte uniform row and the venue the
// venue row. The loader reads only the words its rules name (the uniform's
// words 1 and 13, the venue's word 12); everything else goes through the
// table. Roster text comes back as wide text (null: none).
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/loading/loading_thread.h"

struct TEAMDATA;
struct PLAYERDATA;
class KZRESOURCECONTEXT;

// One package of a player's appearance: the player-model code owns the
// context; the loader queues and unloads it.
struct GAMELOADER_PACKAGE {
  KZRESOURCECONTEXT* context;
  uint32_t name_hash;
  const char16_t* path;
  LOADING_THREAD_CALLBACK callback;
  uintptr_t user;
};
constexpr int32_t GAMELOADER_MAX_PLAYER_PACKAGES = 16;

struct GAMELOADER_SERVICES {
  // Game settings.
  int32_t (*play_type)();
  int32_t (*play_variant)();
  int32_t (*play_type_option)();
  int32_t (*is_dunk_contest)();  // play type 4, variant 2, no network game
  int32_t (*is_override_enabled)();
  int32_t (*career_option)();
  int32_t (*local_option_b)();
  int32_t (*detail_level)();  // 1 full
  int32_t (*menu_setting)();  // 2 low
  int32_t (*pregame_environment)();
  int32_t (*classic_ball_option)();
  int32_t (*home_uniform_index)();
  int32_t (*away_uniform_index)();
  int32_t (*home_model_count)();
  int32_t (*away_model_count)();
  const TEAMDATA* (*home_team)();
  const TEAMDATA* (*away_team)();
  const void* (*venue)();
  // The game mode's shared resource cache.
  void (*begin_shared_load)();
  void (*queue_shared_resource)(uint32_t name_hash, const char16_t* file, int32_t slots, uint32_t tag_hash,
                                uint32_t line);
  void (*flush_shared_load)();
  int32_t (*is_shared_resource_loaded)(uint32_t name_hash);
  void (*release_shared_resource)(uint32_t name_hash);

  // Roster records.
  int32_t (*team_active_count)(const TEAMDATA* team);
  const PLAYERDATA* (*team_player)(const TEAMDATA* team, int32_t position);
  int32_t (*team_id)(const TEAMDATA* team);
  int32_t (*team_kind)(const TEAMDATA* team);
  int32_t (*team_mascot_byte)(const TEAMDATA* team);
  const void* (*team_uniform_at)(const TEAMDATA* team, int32_t index);
  const char16_t* (*uniform_team_name)(const void* uniform);
  const char16_t* (*uniform_name)(const void* uniform);
  int32_t (*is_outdoor_venue)(const void* venue);
  const char16_t* (*venue_stadium_name)(const void* venue);
  const char16_t* (*venue_adboard_name)(const void* venue);
  const char16_t* (*venue_led_name)(const void* venue);
  int32_t (*is_scheduled_game_kind3)();  // the current scheduled game
  // Franchise menu override.
  const TEAMDATA* (*override_team)(int32_t side);
  int32_t (*override_uniform_index)(int32_t side, const TEAMDATA* team);

  // The match session.
  int32_t (*is_no_replay_match)();
  const void* (*staff_record)(int32_t n);
  const void* (*away_match_record)(int32_t position);
  const void* (*player_appearance)(const PLAYERDATA* player);
  const void* (*staff_appearance)(const void* staff);

  // Player models and appearance.
  int32_t (*player_packages)(const void* appearance, GAMELOADER_PACKAGE* out, int32_t capacity);
  const char16_t* (*body_package_name)(const void* appearance);
  const char16_t* (*head_package_name)(const void* appearance);
  void (*start_shoe_art_loaders)();
  void (*reset_player_loaders)(int32_t value);
  int32_t (*is_player_set_ready)();
  int32_t (*is_uniform_cache_active)();
  void (*load_uniform_cache)(const char16_t* file);
  int32_t (*is_uniform_cache_ready)();
  int32_t (*historic_player_count)();
  void (*start_model_load)(const void* record);
  void (*assign_model_slot)(const void* record, int32_t slot);
  void (*bind_model)(const void* record);

  // Other subsystems.
  void (*load_shared_animations)();
  int32_t (*reel_editor_holds_capture)();
  void (*load_reel_maker_package)();
  int32_t (*is_capture_list_running)();
  void (*load_director_database)(int32_t index);
  void (*unload_director_database)(int32_t index);
  int32_t (*crowd_kind)();
  const char16_t* (*crowd_bank_file)(int32_t kind);
  const char16_t* (*crowd_set_name)(int32_t set);
  const char16_t* (*crowd_set_file)(int32_t set, int32_t kind);
  void (*run_override_load)();
  void (*run_override_release)();
  int32_t (*is_game_type_started)();
  int32_t (*game_type_kind)();
  int32_t (*is_drill_running)();
  int32_t (*is_drill_flag_set)(uint32_t flag);
  int32_t (*crowd_style)();
  int32_t (*are_led_panels_bound)();
  int32_t (*supports_shader_model3)();
  int32_t (*is_teaser_allowed)();
  void (*load_teaser)();
  int32_t (*is_teaser_loaded)();
  int32_t (*are_pregame_singles_bound)();
  int32_t (*is_pregame_multi_bound)();
  int32_t (*are_cheerleader_anims_bound)();
};

// The world a loader without services sees.
GAMELOADER_SERVICES GameLoader_EmptyWorld();
// Null restores the empty world. The table is copied.
void GameLoader_SetServices(const GAMELOADER_SERVICES* services);
const GAMELOADER_SERVICES& GameLoader_GetServices();
const GAMELOADER_SERVICES& GameLoader_Services();
