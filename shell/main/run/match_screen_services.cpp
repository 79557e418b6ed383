#include "shell/main/run/match_screen_services.h"

#include <cstring>
#include <limits>

#include "audio/autosave/save_registry.h"
#include "engine/core/boot.h"
#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "frontend/menus/pause_menu.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "script/director/director.h"
#include "league/roster/history/arena_records.h"
#include "league/records/small_records.h"
#include "league/roster/uniform_lookup.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "online/input/controller_slots.h"
#include "presentation/arena/venue/led_panels.h"
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/instant_replay_screens.h"
#include "render/command/render_targets.h"
#include "render/display/frame_pacing.h"
#include "render/effects/screen_look.h"
#include "render/frame/device_setup.h"
#include "render/view/view.h"
#include "script/bind/script_bind.h"
#include "shell/main/run/main_run.h"
#include "shell/match/free_throw_meter.h"
#include "shell/match/match_frame.h"
#include "shell/match/loader_services.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"

namespace match_screen_services_local {

// Options A to C are the league's; D and E are not in it yet.
int32_t LocalOption(int32_t letter) {
  switch (letter) {
    case 'A':
      return GameMode_GetLocalOptionA();
    case 'B':
      return GameMode_GetLocalOptionB();
    case 'C':
      return GameMode_GetLocalOptionC();
    default:
      return 0;
  }
}

int32_t IsQuitting() { return Util_GetBootModuleData()->quit_flag.load() ? 1 : 0; }

// Word 12 of the game's venue row; 0 without a venue.
int32_t VenueWord12() {
  const STADIUMDATA* venue = GameMode_GetVenue();
  if (!venue) return 0;
  int32_t word = 0;
  std::memcpy(&word, reinterpret_cast<const uint8_t*>(venue) + 12 * 4, sizeof word);
  return word;
}

}  // namespace match_screen_services_local

void Main_InstallMatchScreenServices() {
  namespace L = match_screen_services_local;
  MATCH_SERVICES match = Match_EmptyWorld();
  match.play_type = &GameMode_GetPlayType;
  match.set_play_type = &GameMode_SetPlayType;
  match.play_type_option = &GameMode_GetPlayTypeOption;
  match.play_variant = &GameMode_GetPlayVariant;
  match.league_mode = &GameMode_GetLeagueMode;
  match.is_local_variant2 = &GameMode_IsLocalVariant2;
  match.is_override_enabled = &GameMode_IsOverrideEnabled;
  match.local_option = &L::LocalOption;
  match.career_option = &GameMode_GetCareerOption;
  match.user_side = &GameMode_GetUserSide;
  match.venue_word12 = &L::VenueWord12;
  match.is_online_game = &Online_IsGameInProgress;
  match.is_living_season_game = &GameMode_IsLivingSeasonGame;
  match.is_game_media_present = &Match_HasGameMedia;
  match.online_franchise = [] { return GameMode_GetOnlineFranchise() ? 1 : 0; };
  // The match word the league and the reactions read is the period.
  match.period_word = &Rules_GetCurrentPeriod;
  match.game_type_rule_bit = &GameType_TestRuleBit;
  match.is_drill_running = &GameType_IsDrillRunning;
  // The dunk contest's records take their players' own teams.
  match.player_team = [](const PLAYERDATA* row) -> const TEAMDATA* { return RosterData_GetPlayerTeam(row); };
  // The match's detail level is the stadium detail level of the general
  // options (configuration value 13, 1 full).
  match.detail_level = &GameMode_GetStadiumDetailLevel;
  // The running drill is the challenge session: its users are its participants'.
  match.drill_user_mask = &GameType_GetChallengeUserMask;
  match.is_look_active = &Gfx_IsLookActive;
  // The replay budget's block is the main heap's largest allocatable one.
  match.largest_free_block = [] {
    KZHEAPINTERFACE* heap = Main_GetMainHeap();
    return heap ? heap->GetLargestAllocatable(heap->GetDefaultAlignment()) : 0u;
  };
  // The front end's detail setting is the league's player detail level.
  match.menu_setting = &GameMode_GetPlayerDetailLevel;
  match.input_pressed = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  // A slot acts in the match while its controller may act and is there.
  match.is_slot_in_match = [](int32_t slot) {
    return Online_IsControllerAllowed(slot) && Online_HasDevice(slot, 0) ? 1 : 0;
  };
  match.autosave_queue_count = &Main_GetAutosaveQueueCount;
  match.is_quitting = &L::IsQuitting;
  // The match frame's pending match action is the league's match exit
  // request: an end records or sends the result and leaves the screen.
  match.run_pending_match_action = [](float) { return GameMode_ProcessMatchExitRequest(Main_GetMainProcess()); };
  Match_SetServices(&match);

  // The pause screen holds the match and draws it beneath itself; its
  // instant-replay row opens the viewer over it for the pausing user.
  PAUSE_MENU_SERVICES pause;
  pause.Main_HoldMatch = &Main_HoldMatch;
  pause.Main_ReleaseMatchHold = &Main_ReleaseMatchHold;
  pause.Main_DrawHeldMatch = &Main_OnMatchScreenDraw;
  pause.Replay_CanOpenInstantReplay = [](MENU_PROCESS* process) {
    return Replay_CanOpenInstantReplay(process, GameMode_GetPlayType(), GameMode_GetLeagueMode());
  };
  pause.Replay_OpenInstantReplay = [](MENU_PROCESS* process, int32_t user) {
    return Replay_OpenInstantReplayFromPause(process, user, GameMode_GetPlayType(), GameMode_GetLeagueMode());
  };
  pause.Ui_PlaySound = &VelkoMenu_PlaySoundByHash;
  // The rows read the match, restart it in place and leave it.
  pause.Main_IsInMatch = &Main_GetActiveMatch;
  pause.Main_GetMatchState = &Main_GetMatchState;
  pause.Ui_Confirm = [](MENU_PROCESS* process, uint32_t text) { return VelkoMenu_ConfirmBox(process, text); };
  pause.Main_PopToMatchScreen = [](MENU_PROCESS* process) { VelkoMenu_PopToMenu(process, &MATCH_SCREEN); };
  pause.Main_RestartMatchInPlace = &Main_RestartMatchInPlace;
  pause.Main_SetMatchState = &Main_SetMatchState;
  pause.Main_TakeMatchMenuTarget = &Main_TakeMatchMenuTarget;
  pause.Ui_PushMenu = [](MENU_PROCESS* process, uint32_t name) { VelkoMenu_PushMenuByName(process, name); };
  FrontEndPage_SetPauseMenuServices(&pause);

  GAMELOADER_SERVICES loader = GameLoader_EmptyWorld();
  loader.play_type = &GameMode_GetPlayType;
  loader.play_variant = &GameMode_GetPlayVariant;
  loader.play_type_option = &GameMode_GetPlayTypeOption;
  loader.is_dunk_contest = [] {
    return GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 2 && !Online_IsGameInProgress() ? 1 : 0;
  };
  loader.is_override_enabled = &GameMode_IsOverrideEnabled;
  loader.career_option = &GameMode_GetCareerOption;
  loader.local_option_b = &GameMode_GetLocalOptionB;
  loader.home_uniform_index = &GameMode_GetHomeUniform;
  loader.away_uniform_index = &GameMode_GetAwayUniform;
  loader.home_team = [] { return static_cast<const TEAMDATA*>(GameMode_GetHomeTeam()); };
  loader.away_team = [] { return static_cast<const TEAMDATA*>(GameMode_GetAwayTeam()); };
  loader.venue = [] { return static_cast<const void*>(GameMode_GetVenue()); };
  loader.detail_level = &GameMode_GetStadiumDetailLevel;
  loader.venue_stadium_name = [](const void* venue) {
    return RosterData_GetStadiumPackageName(static_cast<const STADIUMDATA*>(venue), STADIUMDATA_STADIUM_PACKAGE_TEXT);
  };
  loader.venue_adboard_name = [](const void* venue) {
    return RosterData_GetStadiumPackageName(static_cast<const STADIUMDATA*>(venue), STADIUMDATA_ADBOARD_PACKAGE_TEXT);
  };
  loader.venue_led_name = [](const void* venue) {
    return RosterData_GetStadiumPackageName(static_cast<const STADIUMDATA*>(venue), STADIUMDATA_LED_PACKAGE_TEXT);
  };
  // The ad package's item is loaded once the LED panels bound its ads.
  loader.are_led_panels_bound = &Arena_BindLedPanels;
  // An arena of kind 3, 4 or 5 is outdoors: the loader takes the outside
  // sound package for it.
  loader.is_outdoor_venue = [](const void* venue) -> int32_t {
    return RosterData_IsArenaKind345(static_cast<const STADIUMDATA*>(venue));
  };
  loader.team_active_count = &RosterRecord_GetActiveRosterCount;
  // The team row's player reference at a position (the loader keeps to the
  // active count) and its id.
  loader.team_player = [](const TEAMDATA* team, int32_t position) -> const PLAYERDATA* {
    constexpr int32_t kRows = static_cast<int32_t>(sizeof(TEAMDATA::players) / sizeof(TEAMDATA::players[0]));
    return team && position >= 0 && position < kRows ? team->players[position].get() : nullptr;
  };
  loader.team_id = [](const TEAMDATA* team) -> int32_t { return team ? team->team_id : 0; };
  loader.team_uniform_at = [](const TEAMDATA* team, int32_t n) {
    return static_cast<const void*>(RosterData_GetTeamUniformAt(team, n));
  };
  // A side's uniform package is named by its uniform record's name.
  loader.uniform_name = [](const void* uniform) -> const char16_t* {
    const char16_t* name = uniform ? static_cast<const UNIFORMDATA*>(uniform)->text8.get() : nullptr;
    return name && name[0] ? name : nullptr;
  };
  loader.is_scheduled_game_kind3 = [] { return RosterData_IsGameKind3(RosterData_GetCurrentScheduledGame()); };
  loader.is_no_replay_match = &Main_IsNoReplayMatch;
  loader.staff_record = [](int32_t n) { return static_cast<const void*>(Main_GetStaffRecord(n)); };
  loader.is_game_type_started = &GameType_IsStarted;
  loader.is_drill_running = &GameType_IsDrillRunning;
  loader.game_type_kind = &GameType_GetCurrentKind;
  loader.menu_setting = &GameMode_GetPlayerDetailLevel;
  loader.is_drill_flag_set = &CourtEval_IsDrillFlagSet;
  // The crowd's sound bank: play types 4 to 6 are kind 2, else kind 1.
  // The made-up sound set is one package for both kinds: the crowd and
  // arena residents and the macro bank of the match's named sounds.
  loader.crowd_kind = [] {
    const int32_t t = GameMode_GetPlayType();
    return t >= 4 && t <= 6 ? 2 : 1;
  };
  loader.crowd_bank_file = [](int32_t) -> const char16_t* { return u"audio.iff"; };
  loader.supports_shader_model3 = &Gfx_SupportsShaderModel3;
  loader.load_director_database = &Script_LoadDirectorDatabase;
  loader.unload_director_database = &Script_UnloadDirectorDatabase;
  GameLoader_SetServices(&loader);

  FREETHROW_SERVICES free_throw = Main_FreeThrowEmptyWorld();
  free_throw.rule_bit = &GameType_TestRuleBit;
  free_throw.is_game_type_started = &GameType_IsStarted;
  free_throw.play_type = &GameMode_GetPlayType;
  free_throw.play_variant = &GameMode_GetPlayVariant;
  free_throw.play_type_option = &GameMode_GetPlayTypeOption;
  free_throw.league_mode = &GameMode_GetLeagueMode;
  free_throw.is_drill_running = &GameType_IsDrillRunning;
  free_throw.raise_game_event = [](int32_t event, void*) { ScriptBind_RaiseGameEventEx(event); };
  free_throw.input_axis = [](int32_t slot, int32_t axis) { return Online_GetInputAxis(slot, 0, axis); };
  free_throw.input_pressed = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  free_throw.is_controller_slot_free = &Online_IsLocalController;
  // The meter's shooter is the rules' free-throw shooter; his motion is the
  // actor, whose clock is the meter clip's time while he stays in the meter
  // state and past every window once he left it.
  free_throw.shooter = []() -> void* { return Rules_GetScoringState()->award.shooter; };
  free_throw.animation_length = [](const void* clip) {
    return clip ? static_cast<const ANIM_CLIP*>(clip)->duration : 0.0f;
  };
  free_throw.find_event_time = [](const void* clip, int32_t id) {
    const ANIM_EVENT* e = clip ? Anim_FindEvent(static_cast<const ANIM_CLIP*>(clip), id) : nullptr;
    return e ? e->time : -std::numeric_limits<float>::infinity();
  };
  free_throw.animation_state = [](void* actor) { return actor; };
  free_throw.motion_time = [](void* motion) {
    const GAME_ACTOR* a = static_cast<const GAME_ACTOR*>(motion);
    const ANIM_LAYER* l = a->anim_player ? a->anim_player->layer_a : nullptr;
    if (!l || !a->anim_state || a->anim_state->desc != &ANIM_STATE_FREE_THROW_METER)
      return std::numeric_limits<float>::infinity();
    return l->time;
  };
  // The heartbeat pulses the shooter's controller, through his user's
  // vibration record like every other request.
  free_throw.request_vibration = [](void* actor, uint16_t first, uint16_t second, float pulse_length) {
    Actor_SetRumbleForController(static_cast<GAME_ACTOR*>(actor), first, second, pulse_length);
  };
  free_throw.actor_has_user = [](void* actor) {
    const GAME_ACTOR* a = static_cast<const GAME_ACTOR*>(actor);
    return a->controller && a->controller->user_slot >= 0 ? int32_t{1} : int32_t{0};
  };
  free_throw.is_home_actor = [](void* actor) {
    const GAME_ACTOR* a = static_cast<const GAME_ACTOR*>(actor);
    return a->team && a->team->side_index == 0 ? int32_t{1} : int32_t{0};
  };
  // The heartbeat's pressure reads the rules' period and the offence's
  // margin; the hint, the play type; the view pass, the match hold.
  free_throw.is_play_type3_other = &Player_IsPlayType3Other;
  free_throw.game_period = [] { return Rules_GetState()->period; };
  free_throw.offence_score_margin = &Rules_GetOffenceScoreMargin;
  free_throw.offence_side = [] {
    const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
    return offence ? offence->side_index : 0;
  };
  free_throw.is_match_held = &Main_IsMatchHeld;
  // The button release is the user's game action 8 (its mapped input held
  // this frame); the network delay is counted in simulation steps.
  free_throw.is_user_action_down = &Controller_IsActionHeld;
  free_throw.frame_step = &Gfx_GetFrameDeltaTime;
  // Option D is the fixed matchup's first word.
  free_throw.local_option_d = &GameMode_IsFixedMatchupActive;
  // The meter's view pass puts the current view back after the GUI's.
  free_throw.copy_current_view = []() -> void* {
    static GFX_VIEW copy;
    return Gfx_CopyCurrentView(&copy) ? &copy : nullptr;
  };
  free_throw.set_view = [](void* view) {
    if (view) Gfx_SetView(static_cast<const GFX_VIEW*>(view));
  };
  Main_SetFreeThrowServices(&free_throw);
}
