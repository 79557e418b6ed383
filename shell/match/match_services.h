// What the match session, its start and end and its frame ask of the game
// subsystems that come later: the game mode's settings and user set-ups,
// the presentation, replay, arena, camera, audio and gameplay queries, and
// the player-model and staff builders. Until a subsystem sets its entries
// the match sees the empty world: play type 0, league mode 0, no users, no
// options, no online game, no teaser, no reel editor, no drill, no backdrop,
// full detail, media present; the fixed-list calls (the many "reset this",
// "start that" of the start, end and frame orders) have no actors or models
// to act on and do nothing, except the bound ones, which run their own
// function.
//
// Every call of those fixed lists goes through Match_Call by its name, so
// one trace hears the whole order: the name, with its argument where the
// argument is what the order decides ("Audio_SetMusicContext(7)").
//
// A name that runs nothing is listed, in one table, with the subsystem that
// owns it; a name neither bound nor listed is an error: the match start
// checks its lists of names, and every call notes such a name as it is heard.
//
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct MATCH_PLAYER;
struct PLAYERDATA;
struct TEAMDATA;
struct COACHDATA;

// A scene with parts, as the backdrop needs it.
struct MATCH_BACKDROP_SCENE {
  int32_t part_count;
  const float* part_durations;  // parameter 0xe352f7fe per part; < 0: none
  uint32_t flags;
  float time;
  int32_t wrapped;  // the scene reports it wrapped since the last update
};

struct MATCH_SERVICES {
  // Game mode (settings, options, users).
  int32_t (*play_type)();
  void (*set_play_type)(int32_t type);
  int32_t (*play_type_option)();
  int32_t (*play_variant)();
  int32_t (*variant_size)();
  int32_t (*league_mode)();
  int32_t (*is_local_variant2)();  // the dunk contest
  int32_t (*is_override_enabled)();
  const TEAMDATA* (*override_team)(int32_t side);
  int32_t (*local_option)(int32_t letter);  // 'A' .. 'E'
  int32_t (*career_option)();               // GameMode_GetCareerOption / IsCareerOptionSet
  int32_t (*career_flag_b)();
  int32_t (*user_side)(int32_t slot);       // 0 none, 1 home, 2 away
  int32_t (*side_option)(int32_t slot, int32_t k);
  int32_t (*is_online_game)();
  int32_t (*is_fatigue_carry_over)();
  int32_t (*is_living_season_game)();  // GameMode_IsLivingSeasonGame
  int32_t (*match_setting)(int32_t index);  // 0..7: settings A..H
  void (*set_match_setting)(int32_t index, int32_t value);
  int32_t (*is_settings_changed)();
  void (*clear_settings_changed)();
  int32_t (*rule_value)(int32_t index);
  void (*set_rule_value)(int32_t index, int32_t value);
  int32_t (*detail_level)();
  int32_t (*menu_setting)();
  int32_t (*home_model_count)();
  int32_t (*away_model_count)();
  int32_t (*venue_word12)();
  int32_t (*is_crowd_excited)();
  int32_t (*run_pending_match_action)(float seconds);  // may end the match

  // Records (player and team accessors, player models).
  int32_t (*stamina)(const PLAYERDATA* row);
  void (*set_stamina)(PLAYERDATA* row, int32_t value);
  const TEAMDATA* (*player_team)(const PLAYERDATA* row);
  const TEAMDATA* (*historic_team)(const PLAYERDATA* row);
  int32_t (*historic_player_count)();
  void (*apply_staff_to_row)(PLAYERDATA* row, const COACHDATA* staff);

  // Game types, presentation, replay, online.
  int32_t (*game_type_rule_bit)(int32_t word, int32_t bit);
  int32_t (*is_drill_running)();
  int32_t (*is_teaser_bound)();
  int32_t (*is_teaser_active)();
  int32_t (*is_reel_maker_busy)();
  int32_t (*is_capture_list_running)();
  int32_t (*historic_game_value)();
  int32_t (*is_event_page_active)();
  int32_t (*is_demonstration_running)();
  int32_t (*is_waiting_for_peers)();
  int32_t (*is_dynamic_goals_holding)();
  int32_t (*has_side_subject)(int32_t side);  // the presentation has a subject for the side
  int32_t (*is_transition_pending)();
  int32_t (*is_look_active)();
  uint32_t (*largest_free_block)();
  uint32_t (*history_size)();

  // Controllers and pause (the online layer's per-slot frames).
  int32_t (*is_pause_requested)();
  int32_t (*is_input_held)(int32_t slot);  // the slot's frame shows input
  uint32_t (*drill_user_mask)();
  int32_t (*last_active_slot)();           // -1 none
  int32_t (*is_slot_in_match)(int32_t slot);  // allowed and active
  uint32_t (*input_pressed)(int32_t slot);
  int32_t (*is_input_allowed)();
  int32_t (*autosave_queue_count)();
  int32_t (*test_franchise_play_types)();
  int32_t (*online_franchise)();
  int32_t (*period_word)();

  // Loading screen and process.
  int32_t (*close_loading_screen)();  // 1 closed
  int32_t (*is_quitting)();
  int32_t (*is_game_media_present)();
  MATCH_BACKDROP_SCENE* (*find_backdrop)(uint32_t name_hash);

  // Any fixed-list call; null: nothing to act on.
  void (*call)(const char* name);
};

MATCH_SERVICES Match_EmptyWorld();
// The file system's answer the program gives is_game_media_present: a
// network device serving the files, else the "DVD:" device's presence (1
// without one).
int32_t Match_HasGameMedia();
// Null restores the empty world. The table is copied.
void Match_SetServices(const MATCH_SERVICES* services);
const MATCH_SERVICES& Match_GetServices();
const MATCH_SERVICES& Match_Services();

// The fixed-list calls; the trace (null: off) hears each. A bound name
// ("Controller_StartMatchInput", and with its frame time
// "Controller_UpdateUserInput") runs that function; the others go to the
// services' call.
void Match_Call(const char* name);
// Heard as "name(seconds)"; a bound name gets the seconds.
void Match_CallTimed(const char* name, float seconds);
void Match_CallWith(const char* name, int32_t argument);
void Match_SetTrace(void (*trace)(const char* name));

// What a call's text runs: its own function (bound), nothing yet (its name,
// the text before any "(", listed with the subsystem that owns it), or
// nothing known (an error). A listed name's subsystem goes to *subsystem.
enum MATCH_CALL_KIND : int32_t {
  MATCH_CALL_UNKNOWN = 0,
  MATCH_CALL_BOUND = 1,
  MATCH_CALL_LISTED = 2,
};
int32_t Match_ClassifyCall(const char* text, int32_t* subsystem);
// The layout's name of subsystem 1..40; "" for any other number.
const char* Match_GetSubsystemName(int32_t subsystem);
// 1 for the subsystems built so far (1 to 19 and the network library, 39).
int32_t Match_IsSubsystemBuilt(int32_t subsystem);
// The listed names, sorted, with their subsystems.
int32_t Match_GetListedCallCount();
const char* Match_GetListedCallName(int32_t index);
int32_t Match_GetListedCallSubsystem(int32_t index);

// A fixed list of names called in order, as data.
struct MATCH_CALL_LIST {
  const char* const* names;
  int32_t count;
};
template <size_t N>
constexpr MATCH_CALL_LIST Match_CallList(const char* const (&names)[N]) {
  return {names, static_cast<int32_t>(N)};
}
// 1 when every name of the lists is bound or listed; else 0, each other
// name noted as unknown.
int32_t Match_CheckCallLists(const MATCH_CALL_LIST* lists, int32_t count);
// The unknown names noted by calls and checks since the last clear, each
// once, in the order noted; the first 32 are kept.
int32_t Match_GetUnknownCallCount();
const char* Match_GetUnknownCall(int32_t index);  // null outside the kept ones
void Match_ClearUnknownCalls();
