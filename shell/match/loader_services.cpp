/*
 * Keeps the one table of functions through which the loader reaches the rest of the game, and
 * builds the default table used while nobody has supplied another. Callers fetch the table by
 * reference and call straight through its pointers, so the default fills every entry with a stub
 * that answers zero, null or one, or does nothing. Installing a table overwrites the shared copy
 * in place, and installing null puts the defaults back. There is no lock around that copy, which
 * is why the table belongs to the main thread.
 */
#include "shell/match/loader_services.h"

#include "gameplay/anim/clip/shared_animations.h"
#include "render/display/display.h"

namespace loader_services_local {

// These stubs are shared by address among entries with the same signature; entries with other
// parameter lists get captureless lambdas, which convert to plain function pointers.
int32_t Zero() { return 0; }
int32_t One() { return 1; }
void Nothing() {}
void NothingWith(int32_t) {}
const TEAMDATA* NoTeam() { return nullptr; }
const void* NoRecord() { return nullptr; }
const void* NoRecordAt(int32_t) { return nullptr; }

GAMELOADER_SERVICES MakeEmptyWorld() {
  // Value-initialisation nulls every pointer first, so an entry added to the struct but not
  // assigned below stays null and crashes when called. Give each new entry a stub here.
  GAMELOADER_SERVICES w{};
  w.play_type = &Zero;
  w.play_variant = &Zero;
  w.play_type_option = &Zero;
  w.is_dunk_contest = &Zero;
  w.is_override_enabled = &Zero;
  w.career_option = &Zero;
  w.local_option_b = &Zero;
  // One means full detail, so this setting cannot share the Zero stub.
  w.detail_level = &One;
  w.menu_setting = &Zero;
  w.pregame_environment = &Zero;
  w.classic_ball_option = &Zero;
  w.home_uniform_index = &Zero;
  w.away_uniform_index = &Zero;
  w.home_model_count = &Zero;
  w.away_model_count = &Zero;
  w.home_team = &NoTeam;
  w.away_team = &NoTeam;
  w.venue = &NoRecord;
  // No shared cache holds anything: nothing is queued, nothing is loaded.
  w.begin_shared_load = &Nothing;
  w.queue_shared_resource = [](uint32_t, const char16_t*, int32_t, uint32_t, uint32_t) {};
  w.flush_shared_load = &Nothing;
  w.is_shared_resource_loaded = [](uint32_t) -> int32_t { return 0; };
  w.release_shared_resource = [](uint32_t) {};
  w.team_active_count = [](const TEAMDATA*) -> int32_t { return 0; };
  w.team_player = [](const TEAMDATA*, int32_t) -> const PLAYERDATA* { return nullptr; };
  w.team_id = [](const TEAMDATA*) -> int32_t { return 0; };
  w.team_kind = [](const TEAMDATA*) -> int32_t { return 0; };
  w.team_mascot_byte = [](const TEAMDATA*) -> int32_t { return 0; };
  w.team_uniform_at = [](const TEAMDATA*, int32_t) -> const void* { return nullptr; };
  w.uniform_team_name = [](const void*) -> const char16_t* { return nullptr; };
  w.uniform_name = [](const void*) -> const char16_t* { return nullptr; };
  w.is_outdoor_venue = [](const void*) -> int32_t { return 0; };
  w.venue_stadium_name = [](const void*) -> const char16_t* { return nullptr; };
  w.venue_adboard_name = [](const void*) -> const char16_t* { return nullptr; };
  w.venue_led_name = [](const void*) -> const char16_t* { return nullptr; };
  w.is_scheduled_game_kind3 = &Zero;
  w.override_team = [](int32_t) -> const TEAMDATA* { return nullptr; };
  w.override_uniform_index = [](int32_t, const TEAMDATA*) -> int32_t { return 0; };
  w.is_no_replay_match = &Zero;
  w.staff_record = &NoRecordAt;
  w.away_match_record = &NoRecordAt;
  w.player_appearance = [](const PLAYERDATA*) -> const void* { return nullptr; };
  w.staff_appearance = [](const void*) -> const void* { return nullptr; };
  // Returning 0 reports no packages and leaves the out array unwritten, so a caller may read only
  // as many elements as the returned count.
  w.player_packages = [](const void*, GAMELOADER_PACKAGE*, int32_t) -> int32_t { return 0; };
  w.body_package_name = [](const void*) -> const char16_t* { return nullptr; };
  w.head_package_name = [](const void*) -> const char16_t* { return nullptr; };
  w.start_shoe_art_loaders = &Nothing;
  w.reset_player_loaders = &NothingWith;
  // A texture set and a uniform cache with nothing in them are ready.
  w.is_player_set_ready = &One;
  w.is_uniform_cache_active = &Zero;
  w.load_uniform_cache = [](const char16_t*) {};
  w.is_uniform_cache_ready = &One;
  w.historic_player_count = &Zero;
  w.start_model_load = [](const void*) {};
  w.assign_model_slot = [](const void*, int32_t) {};
  w.bind_model = [](const void*) {};
  // The only default that is not a local stub: even with no services set, calling this entry runs
  // the animation code's own function.
  w.load_shared_animations = &Anim_LoadAnimationPackage;
  w.reel_editor_holds_capture = &Zero;
  w.load_reel_maker_package = &Nothing;
  w.is_capture_list_running = &Zero;
  w.load_director_database = &NothingWith;
  w.unload_director_database = &NothingWith;
  w.crowd_kind = &Zero;
  w.crowd_bank_file = [](int32_t) -> const char16_t* { return nullptr; };
  w.crowd_set_name = [](int32_t) -> const char16_t* { return nullptr; };
  w.crowd_set_file = [](int32_t, int32_t) -> const char16_t* { return nullptr; };
  w.run_override_load = &Nothing;
  w.run_override_release = &Nothing;
  w.is_game_type_started = &Zero;
  w.game_type_kind = &Zero;
  w.is_drill_running = &Zero;
  w.is_drill_flag_set = [](uint32_t) -> int32_t { return 0; };
  w.crowd_style = &Zero;
  w.are_led_panels_bound = &Zero;
  // Without a device nothing limits the shader model.
  w.supports_shader_model3 = &One;
  w.is_teaser_allowed = &Zero;
  w.load_teaser = &Nothing;
  // No teaser plays.
  w.is_teaser_loaded = &One;
  w.are_pregame_singles_bound = &Zero;
  w.is_pregame_multi_bound = &Zero;
  w.are_cheerleader_anims_bound = &Zero;
  return w;
}

GAMELOADER_SERVICES& Current() {
  // Built on the first call, so code that runs during static initialisation elsewhere still finds
  // a filled table.
  static GAMELOADER_SERVICES services = MakeEmptyWorld();
  return services;
}

}  // namespace loader_services_local

GAMELOADER_SERVICES GameLoader_EmptyWorld() { return loader_services_local::MakeEmptyWorld(); }

void GameLoader_SetServices(const GAMELOADER_SERVICES* services) {
  // The struct is copied, so the caller's table may be a temporary. References handed out earlier
  // stay valid but see the new functions from here on. To change one entry, take a copy of the
  // current or empty table, replace the pointer and pass the copy in.
  loader_services_local::Current() = services ? *services : loader_services_local::MakeEmptyWorld();
}
const GAMELOADER_SERVICES& GameLoader_GetServices() { return loader_services_local::Current(); }

// Returns the same object as GameLoader_GetServices, so the two can be mixed freely.
const GAMELOADER_SERVICES& GameLoader_Services() { return loader_services_local::Current(); }
