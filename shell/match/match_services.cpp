#include "shell/match/match_services.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "audio/crowd/crowd_momentum.h"
#include "audio/speech/commentary_speech.h"
#include "audio/music/music_player.h"
#include "audio/voice/voice_engine.h"
#include "engine/file/file_system.h"
#include "engine/file/fileinfo_cache_device.h"
#include "engine/hash/name_hash.h"
#include "engine/input/controller_config.h"
#include "engine/input/controller_manager.h"
#include "engine/input/controller_prompts.h"
#include "engine/input/user_input.h"
#include "engine/memory/main_heap.h"
#include "engine/startup/engine_start.h"
#include "frontend/menus/pause_menu.h"
#include "frontend/pages/event_pages.h"
#include "frontend/packages/frontend_packages.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/anim/clip/shared_animations.h"
#include "gameplay/anim/services/situation_goals.h"
#include "gameplay/ball/flow/ball_end.h"
#include "gameplay/players/clips/pose_pass.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_save.h"
#include "gameplay/gametype/normal/normal_game_rules.h"
#include "gameplay/gametype/core/game_type_starts.h"
#include "gameplay/players/clips/appearance_feeds.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/match_frame_hooks.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/arena/arena_demo.h"
#include "presentation/arena/boards/video_boards.h"
#include "presentation/arena/figures/media_figures.h"
#include "presentation/arena/crowd/attendance.h"
#include "presentation/arena/crowd/closeup_crowd.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "presentation/arena/crowd/vendors.h"
#include "presentation/hud/crowd_mood.h"
#include "presentation/overlay/menus/camera_menu.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/export/highlight_export.h"
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/reel_transitions.h"
#include "presentation/replay/replay_captures.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/arena/models/announcer_models.h"
#include "presentation/arena/models/cheerleader_models.h"
#include "presentation/arena/models/finals_props.h"
#include "presentation/arena/models/spectator_models.h"
#include "presentation/flow/generic_props.h"
#include "presentation/flow/global_lighting.h"
#include "presentation/flow/pregame_states.h"
#include "presentation/arena/arena_light_level.h"
#include "presentation/arena/court/arena_scoreboard.h"
#include "presentation/arena/court/ball_queue.h"
#include "presentation/arena/court/scene_model_queue.h"
#include "presentation/arena/court/baskets.h"
#include "presentation/arena/court/court_indicators.h"
#include "presentation/arena/court/stanchion_clocks.h"
#include "presentation/arena/court/street_shadows.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/camera_flashes.h"
#include "presentation/arena/venue/light_show.h"
#include "render/view/view.h"
#include "presentation/hud/hud_components.h"
#include "presentation/hud/team_excitement.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "presentation/overlay/posed/showcase_scenes.h"
#include "presentation/overlay/overlay_packages.h"
#include "presentation/overlay/overlay_ui.h"
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/render_requests.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "gameplay/actors/team/game_intensity.h"
#include "presentation/arena/audio/arena_audio.h"
#include "presentation/arena/audio/crowd_sound.h"
#include "presentation/arena/audio/speech_schedule.h"
#include "presentation/overlay/sequence_screen.h"
#include "presentation/teaser/teaser.h"
#include "league/game_mode/settings/general_options.h"
#include "camera/aux/aux_cameras.h"
#include "camera/core/camera_system.h"
#include "camera/operators/camera_operators.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/court/stand_positions.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/unlocks.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/effects/fullscreen_effects.h"
#include "render/effects/fx_tweakables.h"
#include "render/effects/screen_transition.h"
#include "shell/config/config.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "ui/menu/menu_process.h"
#include "shell/match/free_throw_meter.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/uniform_cache.h"
#include "script/bind/intro_topics.h"
#include "script/bind/game_state_types.h"
#include "script/bind/rule_layer.h"
#include "script/bind/script_bind.h"
#include "script/runtime/rule_eval.h"
#include "shell/match/game_loader.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/timed/screen_fade.h"
#include "presentation/arena/models/court_boy_models.h"
#include "presentation/arena/models/mascot_model.h"
#include "presentation/arena/models/referee_models.h"
#include "presentation/arena/models/skin_materials.h"
#include "shell/main/run/arena_model_services.h"
#include "shell/timed/timed_callbacks.h"
#include "stats/ranking/leader_tables.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/light_effects.h"
#include "ui/text/user_tokens.h"

namespace match_services_local {
// The render-mode bracket around the world's draws.
ARENA_RENDER_MODE g_render_mode{};

int32_t Zero() { return 0; }
int32_t One() { return 1; }
int32_t ZeroOf(int32_t) { return 0; }
int32_t ZeroOf2(int32_t, int32_t) { return 0; }

MATCH_SERVICES MakeEmptyWorld() {
  MATCH_SERVICES w{};
  w.play_type = &Zero;
  w.set_play_type = [](int32_t) {};
  w.play_type_option = &Zero;
  w.play_variant = &Zero;
  w.variant_size = &Zero;
  w.league_mode = &Zero;
  w.is_local_variant2 = &Zero;
  w.is_override_enabled = &Zero;
  w.override_team = [](int32_t) -> const TEAMDATA* { return nullptr; };
  w.local_option = &ZeroOf;
  w.career_option = &Zero;
  w.career_flag_b = &Zero;
  w.user_side = &ZeroOf;
  w.side_option = &ZeroOf2;
  w.is_online_game = &Zero;
  w.is_fatigue_carry_over = &Zero;
  w.is_living_season_game = &Zero;
  w.match_setting = &ZeroOf;
  w.set_match_setting = [](int32_t, int32_t) {};
  w.is_settings_changed = &Zero;
  w.clear_settings_changed = [] {};
  w.rule_value = &ZeroOf;
  w.set_rule_value = [](int32_t, int32_t) {};
  w.detail_level = &One;
  w.menu_setting = &Zero;
  w.home_model_count = &Zero;
  w.away_model_count = &Zero;
  w.venue_word12 = &Zero;
  w.is_crowd_excited = &Zero;
  w.run_pending_match_action = [](float) -> int32_t { return 0; };
  // No rating of the player row is defined as the stamina: the carried
  // fatigue has nothing to lower.
  w.stamina = [](const PLAYERDATA*) -> int32_t { return 0; };
  w.set_stamina = [](PLAYERDATA*, int32_t) {};
  w.player_team = [](const PLAYERDATA*) -> const TEAMDATA* { return nullptr; };
  w.historic_team = [](const PLAYERDATA*) -> const TEAMDATA* { return nullptr; };
  w.historic_player_count = &Zero;
  w.apply_staff_to_row = [](PLAYERDATA*, const COACHDATA*) {};
  w.game_type_rule_bit = &ZeroOf2;
  w.is_drill_running = &Zero;
  w.is_teaser_bound = [] { return Presentation_GetTeaserState().package_handle ? 1 : 0; };
  w.is_teaser_active = &Presentation_IsTeaserActive;
  w.is_reel_maker_busy = &Replay_IsReelMakerBusy;
  w.is_capture_list_running = &Zero;
  w.historic_game_value = &Zero;
  w.is_event_page_active = &Zero;
  w.is_demonstration_running = &Arena_IsDemoRunning;
  w.is_waiting_for_peers = &Zero;
  w.is_dynamic_goals_holding = &Zero;
  w.has_side_subject = &ZeroOf;
  w.is_transition_pending = &Zero;
  w.is_look_active = &Zero;
  w.largest_free_block = []() -> uint32_t { return 0; };
  w.history_size = []() -> uint32_t { return 0; };
  w.is_pause_requested = &Zero;
  w.is_input_held = [](int32_t) -> int32_t { return 1; };
  w.drill_user_mask = []() -> uint32_t { return 0; };
  w.last_active_slot = []() -> int32_t { return -1; };
  w.is_slot_in_match = &ZeroOf;
  w.input_pressed = [](int32_t) -> uint32_t { return 0; };
  w.is_input_allowed = &One;
  w.autosave_queue_count = &Zero;
  w.test_franchise_play_types = &Zero;
  w.online_franchise = &Zero;
  w.period_word = &Zero;
  w.close_loading_screen = &One;
  w.is_quitting = &Zero;
  w.is_game_media_present = &One;
  w.find_backdrop = [](uint32_t) -> MATCH_BACKDROP_SCENE* { return nullptr; };
  w.call = nullptr;
  return w;
}

// The match's own replay channels "R1" and "R2": one empty state record
// each a recorded frame. The list names them by their ids.
// Played back, each draws its clip of the match (the world, the effects),
// only inside a frame's recording: a reel seeks and applies its clip from
// the update too, where no command writer is open to draw into.
REPLAY_CHANNEL MatchChannel(uint16_t id, REPLAY_APPLY_STATE draw) {
  REPLAY_CHANNEL c{id};
  c.apply.state = draw;
  return c;
}
REPLAY_CHANNEL g_match_channels[2] = {
    MatchChannel(0x3152,
                 [](REPLAY_STREAM*, const void*, uint32_t, float) {
                   if (Gfx_IsFrameOpen()) Main_DrawCaptureClip(&Main_GetWorldClip());
                 }),
    MatchChannel(0x3252,
                 [](REPLAY_STREAM*, const void*, uint32_t, float) {
                   if (Gfx_IsFrameOpen()) Main_DrawEffectClip(&Main_GetEffectClip());
                 }),
};
REPLAY_CHANNEL* MatchChannel(int32_t id) {
  for (REPLAY_CHANNEL& c : g_match_channels)
    if (c.id == static_cast<uint16_t>(id)) return &c;
  return nullptr;
}
void BeginRecordedFrame(float seconds) {
  // The frame's value is the bits of the history's elapsed time.
  const float elapsed = Replay_GetElapsedTime();
  uint32_t bits;
  std::memcpy(&bits, &elapsed, sizeof bits);
  Replay_BeginRecordedFrame(bits, seconds);
}
void CreateRecorder(int32_t size) {
  Replay_ClearRecorder();
  Replay_ClearCaptureHolds();
  Replay_CreateRecorder(size, Main_GetMainHeap());
}

// The bound fixed-list calls: each name runs its own
// function, whatever the services' catch-all call does with the rest.
struct BOUND_CALL {
  const char* name;
  void (*call)();
  void (*timed)(float seconds);
  void (*with)(int32_t argument);
};
constexpr BOUND_CALL BOUND_CALLS[] = {
    // The match's camera system: two sets of four cameras from the start to
    // the end, each set reset to the gameplay camera at the start (so the
    // tip-off is seen through it before any director shot); each frame's
    // update runs them on the frame time (the real time follows it).
    // The auxiliary cameras' texture: a 16:9 picture of at least a quarter
    // of the display's width.
    {"Camera_StartMatch",
     [] {
       Camera_CreateOperators(20, 0, 0);
       Camera_Init(2, 1);
       Camera_InitAuxCameras(512, 288);
     },
     nullptr, nullptr},
    {"Camera_Update", nullptr,
     [](float seconds) {
       Camera_Update(seconds, -1.0f);
       Camera_UpdateAuxCameras(seconds);
       // The operators stand where the actor pools' camera operators are,
       // in pool order, and step their animation on the frame time. An
       // actor the venue gives no stand spot is nowhere: his operator is
       // not placed, so not drawn.
       int32_t index = 0;
       for (GAME_ACTOR* a = Actor_GetFirstActor(); a && index < Camera_GetOperatorCount(); a = a->next_actor) {
         if (a->kind != ACTOR_KIND_CAMERA_OPERATOR) continue;
         if (Player_GetKindStandPosition(a, nullptr, nullptr) != PLAYER_STAND_NONE)
           Camera_PlaceOperator(index, Actor_GetPositionOrOrigin(a), a);
         ++index;
       }
       Camera_UpdateOperators(seconds);
     },
     nullptr},
    {"Camera_DrawCameraOperators", nullptr, nullptr, &Camera_DrawCameraOperators},
    {"Camera_LeaveDirector",
     [] {
       Camera_Shutdown();
       Camera_ShutdownAuxCameras();
       Camera_DestroyOperators();
     },
     nullptr, nullptr},
    {"Anim_UnloadAnimationPackage", &Anim_UnloadAnimationPackage, nullptr, nullptr},
    {"Controller_StartMatchInput", &Controller_StartMatchInput, nullptr, nullptr},
    // The recorder: its live document at the set-up, the frame bracket
    // around the updates, the match's two channels, its end.
    {"Replay_CreateRecorder", nullptr, nullptr, &CreateRecorder},
    {"Replay_BeginRecordedFrame", nullptr, &BeginRecordedFrame, nullptr},
    {"Replay_RecordState", nullptr, nullptr, [](int32_t id) { Replay_RecordState(MatchChannel(id), nullptr, 0); }},
    {"Replay_EndRecordedFrame", [] { Replay_EndRecordedFrame(); }, nullptr, nullptr},
    {"Replay_LinkChannel", nullptr, nullptr, [](int32_t id) { Replay_LinkChannel(MatchChannel(id), 0); }},
    {"Replay_UnlinkChannel", nullptr, nullptr, [](int32_t id) { Replay_UnlinkChannel(MatchChannel(id)); }},
    {"Replay_DestroyRecorder", &Replay_DestroyRecorder, nullptr, nullptr},
    {"Replay_ReleaseCapture", nullptr, nullptr, &Replay_ReleaseCapture},
    // The clip store follows the recorder on the main heap (the set-up's
    // budget is the recorder's own size); captures run from the start's
    // resets to the end's, both updated every frame.
    {"Replay_CreateCaptureStore", nullptr, nullptr, [](int32_t) { Replay_OpenClipStore(Main_GetMainHeap(), 0); }},
    {"Replay_UpdateTemporaryStore", nullptr, &Replay_UpdateClipStore, nullptr},
    {"Replay_EndTemporaryStore", &Replay_CloseClipStore, nullptr, nullptr},
    {"Replay_ResetCaptureRequests", &Replay_ResetCaptures, nullptr, nullptr},
    {"Replay_ResetCaptureIndices", &Replay_StartCaptures, nullptr, nullptr},
    {"Replay_UpdateCapture", nullptr, &Replay_UpdateCaptures, nullptr},
    {"Replay_FreeCaptureRequests", &Replay_StopCaptures, nullptr, nullptr},
    {"Replay_ResetReelTransitions", &Replay_ResetReelTransitions, nullptr, nullptr},
    // The reels: none current at the start, a playing one stopped at the
    // end, the current one driven every frame.
    {"Replay_ResetHighlightReels",
     [] {
       Replay_ResetReels();
       Replay_ResetHighlights();
     },
     nullptr, nullptr},
    {"Replay_EndReels", &Replay_ReleaseReels, nullptr, nullptr},
    {"Replay_ClearHighlightReels", &Replay_ReleaseHighlights, nullptr, nullptr},
    {"Replay_UpdatePlayingReel", nullptr, &Replay_UpdateCurrentReel, nullptr},
    // The instant replay's state lives from match start to match end.
    {"Replay_ResetInstantReplay", &Replay_ResetInstantReplay, nullptr, nullptr},
    {"Replay_EndInstantReplay", &Replay_ReleaseInstantReplay, nullptr, nullptr},
    // The exporter and its heap live from match start to match end.
    {"Replay_StartHighlightExport", &Replay_InitHighlightExport, nullptr, nullptr},
    {"Replay_EndHighlightExport", &Replay_ShutdownHighlightExport, nullptr, nullptr},
    // The reel maker's editing screen while a session is open: its layout
    // package from match loading to match end, its memory given back.
    {"Replay_StartReelMakerCapture",
     [] {
       Replay_LoadReelMakerUi();
       Replay_BindReelMakerUi();
     },
     nullptr, nullptr},
    {"Replay_EndReelMakerCapture", &Replay_UnloadReelMakerUi, nullptr, nullptr},
    {"Replay_EndReelMakerSession", &Replay_ReleaseReelMakerMemory, nullptr, nullptr},
    // The pause press: its slot owns the program's menus, whose pause
    // screen goes over the match.
    {"VelkoMenu_SetOwnerSlot", nullptr, nullptr,
     [](int32_t slot) { VelkoMenu_SetEventController(Main_GetMainProcess(), slot); }},
    {"FrontEndPage_OpenPauseMenu", [] { FrontEndPage_OpenPauseMenu(Main_GetMainProcess()); }, nullptr, nullptr},
    // The in-game event pages: stepped in the frame's timed updates, drawn
    // in the overlay pass.
    {"FrontEndPage_UpdateEventPage", nullptr, [](float dt) { FrontEndPage_UpdateEventPage(Main_GetMainProcess(), dt); },
     nullptr},
    {"FrontEndPage_DrawEventPage", &FrontEndPage_DrawEventPage, nullptr, nullptr},
    // The UI runtime's draw pass over the displayed element trees.
    {"VelkoMenu_DrawUiSystem", [] { VelkoMenu_DrawUiSystem(VelkoMenu_GetUiSystem(), nullptr); }, nullptr, nullptr},
    // Every signed-in user's match record takes the finished match.
    {"GameText_UpdateUserMatchRecords", &GameText_UpdateUserMatchRecords, nullptr, nullptr},
    // The arena lights' glows and flares, a pass after the scene through
    // the match's camera view.
    {"GameText_DrawLightEffects",
     [] {
       GFX_VIEW camera = Main_GetMatchView();
       GameText_DrawLightEffects(&camera);
     },
     nullptr, nullptr},
    // The screen's activation re-applies every port's configuration
    // profile; its deactivation stops the vibration and applies the
    // keyboard-and-mouse settings.
    {"Controller_ApplyConfigurationProfiles", &Controller_ReapplyAllPorts, nullptr, nullptr},
    {"Controller_ResetVibration", &Actor_ResetRumble, nullptr, nullptr},
    {"Controller_ApplySettingsBlock", &Controller_ApplySettings, nullptr, nullptr},
    {"CourtEval_RunOverrideStart", &CourtEval_RunOverrideStart, nullptr, nullptr},
    // The detail level that leaving the screen restores: the stadium's,
    // from the configuration.
    {"GameMode_SetDetailLevel",
     [] { GameMode_SetStadiumDetailLevel(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_STADIUMLOD)); }, nullptr,
     nullptr},
    {"Controller_UpdateUserInput", nullptr, &Controller_UpdateUserInput, nullptr},
    {"GameMode_RestoreSettings", &GameMode_RestoreSettings, nullptr, nullptr},
    // The match's reference on the game mode's match cache, its heaps over
    // the main heap (its budget by play type); the last release unloads
    // its packages.
    {"GameMode_AcquireSharedCache",
     [] {
       GameMode_StartResourceCacheForMode(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), Main_GetMainHeap(),
                                          Main_GetMainHeap());
     },
     nullptr, nullptr},
    {"GameMode_ReleaseSharedCache", [] { GameMode_StopResourceCache(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH)); },
     nullptr, nullptr},
    // The live feed's finished download is applied in the frame it arrives.
    {"GameMode_UpdateLivingSeason", &GameMode_UpdateLivingSeason, nullptr, nullptr},
    // The league's end-of-match handler of play types 1, 2 and 8: by the
    // match state it records the finished match.
    {"GameMode_EndExhibitionMatch", &GameMode_OnMatchEnded, nullptr, nullptr},
    {"GameMode_SelectHomeUniform", nullptr, nullptr,
     [](int32_t flags) { GameMode_SelectHomeUniform(static_cast<uint32_t>(flags)); }},
    {"GameMode_SelectAwayUniform", nullptr, nullptr,
     [](int32_t flags) { GameMode_SelectAwayUniform(static_cast<uint32_t>(flags)); }},
    {"GameType_ResetSituationGoals", [] { GameType_ResetSituationGoals(); }, nullptr, nullptr},
    // A match entered without a game type (no front end built one) runs as
    // a normal game with the settings' rules.
    // The uniform cache of historic-roster play: sized at the match start,
    // its slots given back and freed at the end.
    // Every in-match player and staff record gets its model set in one
    // block of the main heap at the start and gives it back at the end;
    // the frame draws the manager's passes.
    {"PlayerModel_CreateMatchModels",
     [] {
       static constexpr PLAYERMODEL_OPTIONS kMatchOptions = {0, 0, 1};
       GAMEDATA_PLAYERCOACH_ITERATOR players;
       PlayerModel_BeginGroup(&players, Main_GetMainHeap(), &kMatchOptions);
     },
     nullptr, nullptr},
    {"PlayerModel_DestroyMatchModels",
     [] {
       GAMEDATA_PLAYERCOACH_ITERATOR players;
       PlayerModel_EndGroup(&players);
     },
     nullptr, nullptr},
    {"PlayerModel_DrawPass", nullptr, nullptr, &PlayerModel_DrawPass},
    // The world pass's gameplay preparation: the pose pass hands every
    // actor's pose to its model (the players' draw requests) before the
    // passes draw them.
    {"Player_PrepareDraw", [] { Player_UpdateWorldPoses(); }, nullptr, nullptr},
    {"PlayerModel_DrawPass(1)", [] { PlayerModel_DrawPass(1); }, nullptr, nullptr},
    {"PlayerModel_DrawPass(2)", [] { PlayerModel_DrawPass(2); }, nullptr, nullptr},
    {"PlayerModel_DrawPass(7)", [] { PlayerModel_DrawPass(7); }, nullptr, nullptr},
    {"PlayerModel_SetUniformCacheSlots", nullptr, nullptr, [](int32_t count) { UniformCache_Create(count); }},
    {"PlayerModel_ReleaseUniformCache",
     [] {
       UniformCache_ReleaseAll();
       UniformCache_Destroy();
     },
     nullptr, nullptr},
    {"GameType_StartAndRestore",
     [] {
       if (!GameType_GetCurrent()) GameType_StartSettingsGame();
       GameType_StartAndRestore();
     },
     nullptr, nullptr},
    {"GameType_DestroyCurrent", &GameType_DestroyCurrent, nullptr, nullptr},
    {"GameType_ClearDunkContestActive", &GameType_ClearDunkContestActive, nullptr, nullptr},
    // The dunk contest's module flag: raised by the start when the dunk
    // contest runs, dropped by every end.
    {"GameType_MarkDunkContest",
     [] {
       if (GameType_IsDunkContest()) GameType_SetDunkContestActive();
     },
     nullptr, nullptr},
    {"GameType_ClearDunkContest", &GameType_ClearDunkContestActive, nullptr, nullptr},
    {"GameType_ReleaseRackScenes", &GameType_ReleaseRackScenes, nullptr, nullptr},
    // The three-point racks' palettes: stage 0 applies, stage 1 submits.
    {"GameType_StepRackStage", nullptr, nullptr, [](int32_t stage) { GameType_StepRackStage(stage); }},
    {"GameType_ResetTimeoutRules", &GameType_ResetTimeoutRules, nullptr, nullptr},
    {"GameType_ResetModeState",
     [] {
       if (GAMETYPE_BASE* type = GameType_GetCurrent()) type->ResetModeState();
     },
     nullptr, nullptr},
    {"GameType_SaveSnapshot", &GameType_SaveSnapshot, nullptr, nullptr},
    {"Gfx_ApplyFullScreenEffects", &Gfx_ApplyFullScreenEffects, nullptr, nullptr},
    {"Gfx_BeginFullScreenEffects", nullptr, nullptr, &Gfx_BeginFullScreenEffects},
    {"Gfx_InitScreenTransitions", [] { Gfx_InitScreenTransitions(); }, nullptr, nullptr},
    {"Gfx_ShutdownScreenTransitions", &Gfx_ShutdownScreenTransitions, nullptr, nullptr},
    {"Gfx_UpdateScreenTransition", nullptr, &Gfx_UpdateScreenTransition, nullptr},
    {"Gfx_DrawScreenTransition", &Gfx_DrawScreenTransition, nullptr, nullptr},
    // The world-pass capture's effect-target pair; the capture empties its
    // depth slot (4) of the current writer while the floor reflection draws.
    {"Main_SaveEffectTargets", &Main_SaveEffectTargets, nullptr, nullptr},
    {"Gfx_SetTargetSlot", nullptr, nullptr,
     [](int32_t slot) {
       GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
       if (writer && slot >= 0 && slot < static_cast<int32_t>(GFX_TARGET_SLOT_COUNT))
         Gfx_SetTargetSlot(writer, static_cast<uint32_t>(slot), nullptr, 0, 0, 0);
     }},
    {"Main_RestoreEffectTargets", &Main_RestoreEffectTargets, nullptr, nullptr},
    // The FX tweakables' state: the start collects (reset, mode 1), enables
    // and stops them; the end enables, arms and clears them.
    {"Gfx_ResetFxTweakables", &Gfx_ResetFxTweakables, nullptr, nullptr},
    {"Gfx_SetFxTweakableMode", nullptr, nullptr, &Gfx_SetFxTweakableMode},
    {"Gfx_EnableFxTweakables", &Gfx_EnableFxTweakables, nullptr, nullptr},
    {"Gfx_DisableFxTweakables", &Gfx_DisableFxTweakables, nullptr, nullptr},
    {"Gfx_ArmFxTweakables", &Gfx_ArmFxTweakables, nullptr, nullptr},
    {"Gfx_ClearFxTweakables", &Gfx_ClearFxTweakables, nullptr, nullptr},
    // The full-screen look layer is the deferred look, drawn once its frame
    // deferred it.
    {"Gfx_DrawFullScreenLook", &Gfx_ApplyDeferredLook, nullptr, nullptr},
    // The gameplay markers: play art, the dunk contest's prompts, the
    // contest prompt, the three-point meters and the HORSE aim.
    {"Player_DrawGameplayMarkers", &Player_DrawGameplayMarkers, nullptr, nullptr},
    // The game type's overlay: a coached practice lesson's screen.
    {"Overlay_StartGameTypeOverlay", &Overlay_StartGameTypeOverlay, nullptr, nullptr},
    {"Overlay_UpdateGameTypeOverlay", nullptr, &Overlay_UpdateGameTypeOverlay, nullptr},
    {"Overlay_EndGameTypeOverlay", &Overlay_EndGameTypeOverlay, nullptr, nullptr},
    {"Player_StartGame", nullptr, nullptr, &Player_StartGame},
    {"Player_StepGameFrame", nullptr, &Player_StepGameFrame, nullptr},
    {"Rules_RunMatchFrameHooks", &Rules_RunMatchFrameHooks, nullptr, nullptr},
    {"Rules_UpdateClearBallIndicator", &Rules_UpdateClearBallIndicator, nullptr, nullptr},
    // The leader tables: cleared on entering the match screen, filled in
    // each match frame's spare time.
    // The rules: the match start and end stop every rule instance and clear
    // the channels, the start stamps and the rules clock; the frame's update
    // evaluates the events raised for it and steps the instances.
    {"Script_ResetDirectorDatabases", &Script_ResetRuleStamps, nullptr, nullptr},
    // The match presentation: its begin resets the script globals and the
    // flow (the pregame teaser's hand-over starts it, mode 0); its frame
    // advances the script timers and ticks the flow; its end finishes the
    // flow. The draw pass notifies the flow.
    // The pregame's lineup view is chosen as the presentation begins (the
    // in-match teams are set by then) and cleared at its end.
    // The overlay registry lives as long as the match's presentation: made
    // over the two overlay packages' contexts, updated, its render requests
    // stepped and its layouts drawn each frame, shut down at the end.
    // The scorebug the rules name: started before the presentation begins,
    // stepped with its frame, stopped after it ends.
    {"Overlay_StartScorebug", &Overlay_StartScorebug, nullptr, nullptr},
    // The portrait cache lives from the match start to its end.
    {"Overlay_InitPortraitCache", nullptr, nullptr, [](int32_t count) { Overlay_InitPortraitCache(count); }},
    {"Overlay_ShutdownPortraitCache", &Overlay_ShutdownPortraitCache, nullptr, nullptr},
    {"Overlay_StopScorebug", &Overlay_StopScorebug, nullptr, nullptr},
    // The 3-D showcases' run is cleared at the match's start and end.
    {"Overlay_InitShowcases", &Overlay_InitShowcases, nullptr, nullptr},
    {"Overlay_ShutdownShowcases", &Overlay_ShutdownShowcases, nullptr, nullptr},
    {"Overlay_BeginMatchPresentation",
     [] {
       Overlay_Init(Overlay_GetManager(), OVERLAY_LOADED_CONTEXT, OVERLAY_VELKO_CONTEXT);
       Overlay_AddUiHandler();
       Overlay_BeginMatchPresentation();
       Overlay_StartMatchDataPanels();
       Arena_ResetLightLevel();
       Presentation_ChooseLineupView();
     },
     nullptr, nullptr},
    // The replay indicator and the overlay elements are stepped with the
    // presentation's frame.
    // The coach's clipboard: every controller's input, then its frame.
    {"Overlay_UpdateClipboardButtons", nullptr, &Overlay_ClipboardInputFrame, nullptr},
    {"Overlay_UpdateMatchPresentation", nullptr,
     [](float dt) {
       Overlay_UpdateMatchPresentation(dt);
       Overlay_UpdateMatchDataPanels(dt);
       Overlay_UpdateScorebug(dt);
       Overlay_UpdateReplayIndicator(dt);
       Overlay_Update(Overlay_GetManager(), nullptr, dt, 0);
       Overlay_SelectRenderRequest();
     },
     nullptr},
    // Each side's excitement: reset at the start, stepped every frame,
    // cleared at the end.
    {"Presentation_ResetExcitement", &Presentation_ResetExcitement, nullptr, nullptr},
    // The camera menu asks its save question once a match.
    {"Overlay_CameraMenuResetPrompt", &Overlay_CameraMenuResetPrompt, nullptr, nullptr},
    // The HUD player components: created at the start, stepped every frame,
    // drawn in the world and screen passes, released at the end.
    {"Presentation_CreateHudComponents", &Presentation_CreateHudComponents, nullptr, nullptr},
    {"Presentation_UpdateHudComponents", nullptr, &Presentation_UpdateHudComponents, nullptr},
    {"Presentation_DrawHudWorldPass", &Presentation_DrawHudWorldPass, nullptr, nullptr},
    {"Presentation_DrawHudScreenPass", &Presentation_DrawHudScreenPass, nullptr, nullptr},
    {"Presentation_ReleaseHudComponents", &Presentation_ReleaseHudComponents, nullptr, nullptr},
    // The global lighting and floor map of the match's content.
    {"Presentation_LoadGlobalLighting", &Presentation_LoadGlobalLighting, nullptr, nullptr},
    {"Presentation_UnloadGlobalLighting", &Presentation_UnloadGlobalLighting, nullptr, nullptr},
    // The generic props drawn with the arena's actors.
    {"Presentation_UpdateGenericProps", nullptr, nullptr, &Presentation_UpdateGenericProps},
    {"Presentation_UpdateExcitement", nullptr, &Presentation_UpdateExcitement, nullptr},
    {"Presentation_ClearExcitement", &Presentation_ClearExcitement, nullptr, nullptr},
    // The pregame teaser: its state cleared as the session is prepared, the
    // tail it leaves running finished each frame, its packages released
    // when the match's content goes.
    {"Presentation_ResetTeaser", &Presentation_PrepareTeaser, nullptr, nullptr},
    {"Presentation_UpdateTeaser", nullptr, &Presentation_UpdateTeaser, nullptr},
    {"Presentation_ReleaseTeaserPackages", &Presentation_ReleaseTeaserPackages, nullptr, nullptr},
    {"Overlay_EndMatchPresentation",
     [] {
       Overlay_EndMatchDataPanels();
       Overlay_EndMatchPresentation();
       Overlay_Shutdown(Overlay_GetManager());
       Overlay_RemoveUiHandler();
       Presentation_ClearLineupView();
     },
     nullptr, nullptr},
    // The overlay draw pass: the flow tree and the beat flash while the
    // presentation has begun, then the overlay elements.
    {"Overlay_DrawFlowOverlay",
     [] {
       Overlay_DrawPresentation();
       Overlay_Draw(Overlay_GetManager(), nullptr, 0);
       Overlay_DrawMatchDataPanels();
     },
     nullptr, nullptr},
    // The overlay packages: loaded with the match content (at once without
    // a teaser, else when it hands over), released when the content goes.
    {"Overlay_LoadPresentationPackages", &Overlay_LoadMatchPackages, nullptr, nullptr},
    {"Overlay_LoadStaticPackages", nullptr, nullptr, [](int32_t) { Overlay_LoadMatchPackages(); }},
    {"Overlay_ReleaseStaticPackages", &Overlay_ReleaseMatchPackages, nullptr, nullptr},
    {"ScriptBind_UpdateRules", nullptr, [](float dt) { ScriptBind_UpdateRules(dt); }, nullptr},
    // The rule layer around the match: its start and end (timers, display
    // cues, holds, the queue, legends play), the milestone players bound
    // once the players are listed and cleared at the end, and the intro
    // topics reset (the featured player chosen) as the content loads.
    {"ScriptBind_StartMatch", &ScriptBind_StartMatchRules, nullptr, nullptr},
    {"ScriptBind_EndMatch", &ScriptBind_EndMatchRules, nullptr, nullptr},
    {"ScriptBind_ListMatchPlayers", &ScriptBind_BindMilestonePlayers, nullptr, nullptr},
    {"ScriptBind_ClearMatchPlayers", &ScriptBind_ClearMilestonePlayers, nullptr, nullptr},
    {"ScriptBind_PrepareMatch", [] { ScriptBind_ResetIntroTopics(); }, nullptr, nullptr},
    {"ScriptBind_RaiseGameEvent", nullptr, nullptr, [](int32_t kind) { ScriptBind_RaiseGameEvent(kind); }},
    // The match-reload flag the rules and the loading screens read.
    {"ScriptBind_SetMatchFlag", nullptr, nullptr, &ScriptBind_SetMatchReloaded},
    {"Stats_EnsureLeaderTables", &Stats_EnsureLeaderTables, nullptr, nullptr},
    {"Stats_UpdateRankingTables", &Stats_UpdateRankingTables, nullptr, nullptr},
    {"Ball_EndGameplay", nullptr, nullptr, &Ball_EndGameplay},
    // The team AI's match start: the saved in-game state is read back when
    // the resume option is set, and the resume buffer cleared.
    {"TeamAI_ResetMatch", [] { TeamAI_RestoreSavedStateAtStart(); }, nullptr, nullptr},
    // The match hold's first take and last release.
    {"TeamAI_SuspendMatch", &TeamAI_SuspendMatch, nullptr, nullptr},
    {"TeamAI_ResumeMatch", &TeamAI_ResumeMatch, nullptr, nullptr},
    // An absent controller's pause: the manager restricted to the active
    // users' mask while its update runs for the main process, then freed.
    {"Controller_SetActiveUserMask", nullptr, nullptr,
     [](int32_t mask) { Controller_SetActiveUserMask(static_cast<uint32_t>(mask)); }},
    {"Controller_UpdateManager", [] { Controller_UpdateManager(Main_GetMainProcess()); }, nullptr, nullptr},
    // The clean-up's form: every one of the ten users' sides set to the
    // argument.
    {"GameMode_SetUserSide", nullptr, nullptr,
     [](int32_t side) {
       for (int32_t user = 0; user < 10; ++user) GameMode_SetUserSide(user, side);
     }},
    // The shell's own steps of the orders, with the arguments the orders
    // give them.
    {"Main_StartVenueScene", [] { Main_StartVenueScene(nullptr); }, nullptr, nullptr},
    {"Main_EndVenueScene", &Main_EndVenueScene, nullptr, nullptr},
    {"Main_EnableFreeThrowHint", [] { Main_EnableFreeThrowHint(); }, nullptr, nullptr},
    {"Main_FadeInFromColour", [] { Main_FadeInFromColour(0, 0xff000000u, 1.0f, nullptr, 0); }, nullptr, nullptr},
    {"Main_SyncOnlinePeers", [] { Main_SyncOnlinePeers(Main_GetFrameTime()); }, nullptr, nullptr},
    {"Main_StopScreenFade", &Main_StopScreenFade, nullptr, nullptr},
    // The match's preparation leaves the front end and lets its packages
    // go; the clean-up after it loads them again and enters it (not a
    // resume).
    {"Main_LeaveFrontEnd", &Main_LeaveFrontEnd, nullptr, nullptr},
    {"Main_UnloadFrontEndPackages", [] { Main_UnloadFrontEndPackages(0); }, nullptr, nullptr},
    {"Main_LoadFrontEndPackages", &Main_LoadFrontEndPackages, nullptr, nullptr},
    {"Main_EnterFrontEnd", [] { Main_EnterFrontEnd(0); }, nullptr, nullptr},
    {"Main_UpdateTimedCallbacks", nullptr, [](float seconds) { Main_UpdateTimedCallbacks(1, seconds); }, nullptr},
    {"Main_UpdateFreeThrowMeter", nullptr, &Main_UpdateFreeThrowMeter, nullptr},
    {"Main_SetFreeThrowMeterView", &Main_SetFreeThrowMeterView, nullptr, nullptr},
    {"Main_DrawScreenFade", nullptr, nullptr, [](int32_t layer) { Main_DrawScreenFade(static_cast<uint32_t>(layer)); }},
    {"GAME_LOADER::Unload", [] { GameLoader_Get()->Unload(); }, nullptr, nullptr},
    // The engine's update pass, run between the start's loads.
    {"Util_UpdateEngine", [] { Util_UpdateEngine(); }, nullptr, nullptr},
    // Quitting from the match screen: every voice chain is released at once.
    {"Audio_StopAllVoices", &Audio_ReleaseAllVoices, nullptr, nullptr},
    // The match's speech package is posted with the match content; the
    // arena's audio (its lookups and the commentary) starts and ends with
    // the public-address step of the match start and end, and speaks every
    // frame.
    {"Audio_LoadMatchSpeech", [] { Audio_LoadMatchSpeech(); Arena_LoadModeAudio(); }, nullptr, nullptr},
    {"Audio_StartPublicAddress", &Arena_StartArenaAudio, nullptr, nullptr},
    {"Audio_EndPublicAddress", &Arena_StopArenaAudio, nullptr, nullptr},
    // The crowd's sound ends with the crowd's sounds (it starts with the
    // intensity's match-start reset).
    {"Audio_EndCrowdSounds", &Arena_StopCrowdAudio, nullptr, nullptr},
    {"Arena_UpdatePASpeechLookup", nullptr, &Arena_UpdatePASpeechLookup, nullptr},
    // The crowd momentum: reset at the match start, advanced every frame.
    {"Audio_ResetCrowdMomentum", &Audio_ResetMomentum, nullptr, nullptr},
    {"Audio_UpdateCrowdMomentum", nullptr, &Audio_UpdateMomentum, nullptr},
    // The soundtrack's context: the arena's at the start, 0 at the end.
    {"Audio_SetMusicContext", nullptr, nullptr, &Audio_SetMusicContext},
    {"Gfx_CallFrameHook", &Gfx_CallFrameHook, nullptr, nullptr},
    {"GameMode_ClearUserSlotValue6", &GameMode_ClearUserSlotValue6, nullptr, nullptr},
    {"GameMode_SetLeagueOption", nullptr, nullptr, &GameMode_SetLeagueOption},
    // The arena's model kinds: the tweakables sets, then each kind built at
    // the start, drawn each pass (the mascot's hook first places every
    // model from its gameplay actor) and released at the end.
    {"Arena_ActivatePlayerTweakables", [] { Arena_ActivatePlayerTweakables(0, nullptr); }, nullptr, nullptr},
    {"Arena_CreateReferees", &Arena_CreateReferees, nullptr, nullptr},
    {"Arena_DestroyReferees", &Arena_DestroyReferees, nullptr, nullptr},
    {"Arena_DrawReferees", nullptr, nullptr, &Arena_DrawReferees},
    {"Arena_CreateMascot", &Arena_CreateMascot, nullptr, nullptr},
    {"Arena_DestroyMascot", &Arena_DestroyMascot, nullptr, nullptr},
    {"Arena_DrawMascot", nullptr, nullptr, &Main_DrawMascotModel},
    {"Arena_CreateMopBoys", nullptr, nullptr, &Arena_CreateMopBoys},
    {"Arena_DestroyMopBoys", &Arena_DestroyMopBoys, nullptr, nullptr},
    {"Arena_DrawMopBoys", nullptr, nullptr, &Arena_DrawMopBoys},
    {"Arena_CreateBallBoys", nullptr, nullptr, &Arena_CreateBallBoys},
    {"Arena_DestroyBallBoys", &Arena_DestroyBallBoys, nullptr, nullptr},
    {"Arena_DrawBallBoys", nullptr, nullptr, &Arena_DrawBallBoys},
    // The dance team, the historic games' spectators (the old-school
    // actors), the presenters and the finals props: their draw hooks run
    // every model's pass.
    {"Arena_CreateCheerleaders", nullptr, nullptr, &Arena_CreateCheerleaders},
    {"Arena_DestroyCheerleaders", &Arena_DestroyCheerleaders, nullptr, nullptr},
    // The crowd's camera flashes: started once a match, stepped and
    // recorded every frame, stopped at its end.
    {"Arena_StartCameraFlashes", &Arena_StartCameraFlashes, nullptr, nullptr},
    {"Arena_UpdateCameraFlashes", nullptr, &Arena_UpdateCameraFlashes, nullptr},
    {"Arena_StopCameraFlashes", &Arena_StopCameraFlashes, nullptr, nullptr},
    {"Arena_DrawCheerleaders", nullptr, nullptr, &Arena_UpdateCheerleaders},
    {"Arena_CreateOldSchoolActors", nullptr, nullptr, [](int32_t n) { Arena_CreateSpectators(n); }},
    {"Arena_DestroyOldSchoolActors", &Arena_ReleaseSpectators, nullptr, nullptr},
    {"Arena_DrawOldSchoolActors", nullptr, nullptr, &Arena_UpdateSpectators},
    {"Arena_ResetAnnouncers", &Arena_ClearAnnouncers, nullptr, nullptr},
    {"Arena_DestroyAnnouncers", &Arena_DestroyAnnouncers, nullptr, nullptr},
    {"Arena_DrawAnnouncers", nullptr, nullptr, &Arena_DrawAnnouncers},
    {"Arena_ResetFinalsProp", &Arena_ResetFinalsState, nullptr, nullptr},
    {"Arena_ReleaseFinalsProp", &Arena_EndFinalsState, nullptr, nullptr},
    {"Arena_DrawFinalsPropPass", nullptr, nullptr, &Arena_UpdateFinalsProps},
    {"Arena_DrawFinalsPropPass(0)", [] { Arena_UpdateFinalsProps(0); }, nullptr, nullptr},
    {"Arena_DrawFinalsPropPass(2)", [] { Arena_UpdateFinalsProps(2); }, nullptr, nullptr},
    {"Arena_DrawFinalsPropPass(3)", [] { Arena_UpdateFinalsProps(3); }, nullptr, nullptr},
    {"LOADER::HookD", [] { GameLoader_Get()->HookD(); }, nullptr, nullptr},
    // The arena scene: set up once per match, its clock advanced every
    // frame, released at the end; the venue colour before the world's draws.
    // The venue's light show, video boards and court-side figures start,
    // step and end with its scene.
    {"Arena_StartSceneHeap",
     [] {
       Arena_StartScene();
       Arena_StartLightShow();
       Arena_StartVideoBoards();
       Arena_StartMediaFigures();
     },
     nullptr, nullptr},
    {"Arena_UpdateSceneHeapClock", nullptr,
     [](float dt) {
       Arena_UpdateScene(dt);
       Arena_UpdateLightShow(dt);
       Arena_UpdateVideoBoards(0, dt);
       Arena_UpdateMediaFigures(dt);
     },
     nullptr},
    // The attract demo: its exit test and blink each frame, its caption in
    // the overlay pass.
    {"Arena_UpdateDemonstration", nullptr, [](float dt) { Arena_UpdateAttractDemo(dt); }, nullptr},
    {"Arena_DrawDemonstrationBanner", &Arena_DrawDemoCaption, nullptr, nullptr},
    {"Arena_EndSceneHeap",
     [] {
       Arena_EndMediaFigures();
       Arena_ReleaseVideoBoards();
       Arena_EndLightShow();
       Arena_EndScene();
     },
     nullptr, nullptr},
    {"Arena_ApplyVenueColour", nullptr, nullptr, [](int32_t flags) { Arena_ApplyVenueColour(flags, Gfx_GetCurrentView()); }},
    // Once a world draw, before the views and the venue: the boards render
    // into the targets the venue's board materials show.
    {"Arena_PrepareVenueDraw", &Arena_PrepareDraw, nullptr, nullptr},
    {"Main_DrawVenueScene", nullptr, nullptr, &Main_DrawVenueScene},
    {"Arena_DrawLightsAndGlare", &Arena_DrawLightsAndGlare, nullptr, nullptr},
    {"Arena_DrawSceneHeapActors", [] { Arena_DrawMediaFigures(1); }, nullptr, nullptr},
    // The world's draws sit in one render-mode bracket.
    {"Arena_BeginRenderMode", [] { Arena_BeginRenderMode(&match_services_local::g_render_mode, Gfx_GetCurrentView()); },
     nullptr, nullptr},
    {"Arena_EndRenderMode", [] { Arena_EndRenderMode(&match_services_local::g_render_mode); }, nullptr, nullptr},
    // The crowd: its level reset before it starts with the match's
    // variation flag, stopped at the end.
    {"Arena_SetCrowdLevel", [] { Arena_SetCrowdLevel(0.0f); }, nullptr, nullptr},
    // With the crowd: the crowd actors' default pose and the concourse
    // vendors (none with local option C or in play types 3 and 4).
    {"Arena_CreateCrowd", nullptr, nullptr,
     [](int32_t variation) {
       Arena_InstallDefaultCrowdActorPose();
       Arena_StartCrowd(variation);
       const int32_t play_type = GameMode_GetPlayType();
       if (!GameMode_GetLocalOptionC() && play_type != 3 && play_type != 4) Arena_StartVendors();
     }},
    {"Arena_DestroyCrowd",
     [] {
       Arena_StopVendors();
       Arena_StopCrowd();
       Arena_ClearCrowdActorPoseProvider();
     },
     nullptr, nullptr},
    // Its poses handed over and baked before the world, its seats in the
    // world pass, its card rows after the open-play draws.
    {"Arena_PrepareCrowdPoses", &Arena_PrepareCrowdPoses, nullptr, nullptr},
    // Once a frame of the match update: the close-up members and the 60
    // slots with team one's crowd mood, the vendors, then the game's
    // intensity, whose end runs the crowd's sound (its loop mix, the loops
    // and the one-shots), so the loops follow the game's excitement.
    {"Arena_UpdateCrowdAnimation", nullptr,
     [](float dt) {
       Arena_UpdateCrowd(Presentation_GetCrowdMood(0), dt);
       Arena_UpdateVendors(dt);
       Actor_UpdateGameIntensity(dt);
     },
     nullptr},
    {"Arena_DrawCrowd(0)",
     [] {
       Arena_DrawCrowd(nullptr, 0);
       // A replayed frame's vendors stand in for the live ones.
       if (!Arena_DrawRecordedVendors()) Arena_DrawVendors();
     },
     nullptr, nullptr},
    {"Arena_DrawCrowd(1)", [] { Arena_DrawCrowd(nullptr, 1); }, nullptr, nullptr},
    // The court: the balls' models and queue, the baskets with their
    // stanchion clocks, the scoreboard and the street venues' shadows,
    // started and ended with the match, stepped and drawn every frame.
    {"Arena_LoadBallModels", &Arena_LoadBallModels, nullptr, nullptr},
    {"Arena_ClearSceneModelQueue", &Arena_ClearSceneModelQueue, nullptr, nullptr},
    {"Arena_InitBaskets", nullptr, nullptr, &Arena_InitBaskets},
    {"Arena_ReleaseBaskets", &Arena_ReleaseBaskets, nullptr, nullptr},
    {"Arena_BeginLightCapture", &Arena_BeginLightCapture, nullptr, nullptr},
    {"Arena_EndLightCapture", &Arena_EndLightCapture, nullptr, nullptr},
    {"Arena_ScoreboardStart", nullptr, nullptr, &Arena_ScoreboardStart},
    {"Arena_ScoreboardEnd", &Arena_ScoreboardEnd, nullptr, nullptr},
    {"Arena_ScoreboardUpdate", &Arena_ScoreboardUpdate, [](float) { Arena_ScoreboardUpdate(); }, nullptr},
    {"Arena_StartStreetShadows", [] { Arena_StartStreetShadows(); }, nullptr, nullptr},
    {"Arena_EndStreetShadows", &Arena_EndStreetShadows, nullptr, nullptr},
    {"Arena_DrawStreetShadows", nullptr, nullptr, [](int32_t flags) { Arena_DrawStreetShadows(static_cast<uint32_t>(flags)); }},
    {"Arena_AdvanceBaskets", nullptr, &Arena_AdvanceBaskets, nullptr},
    {"Arena_UpdateBasketsFrame", nullptr, &Arena_UpdateBasketsFrame, nullptr},
    {"Arena_QueueGameBalls", [] { Arena_QueueGameBalls(); }, nullptr, nullptr},
    {"Arena_ResetBallQueue", &Arena_ResetBallQueue, nullptr, nullptr},
    {"Arena_DrawQueuedBalls", nullptr, nullptr, &Arena_DrawQueuedBalls},
    {"Arena_DrawBaskets", nullptr, nullptr, &Arena_DrawBaskets},
    {"Arena_DrawMirroredBalls", &Arena_DrawMirroredBalls, nullptr, nullptr},
    {"Arena_RunSceneQueuePass", nullptr, nullptr, [](int32_t pass) { Arena_RunSceneQueuePass(pass); }},
    {"Arena_InitCourtIndicators", &Arena_InitCourtIndicators, nullptr, nullptr},
    {"Arena_UpdateCourtIndicators", nullptr, &Arena_UpdateCourtIndicators, nullptr},
    // The broadcast's rings under the offence's shown players lie on the
    // floor with the court's indicators.
    {"Arena_DrawCourtIndicators",
     [] {
       Arena_DrawCourtIndicators();
       Overlay_DrawWorldDataPanels();
     },
     nullptr, nullptr},
    {"Arena_ClearCourtIndicators", &Arena_ClearCourtIndicators, nullptr, nullptr},
};

// The fixed-list names that run nothing yet, with the subsystem that owns
// each. Most wait for a later subsystem; a row of a built one names a
// routine that subsystem does not have yet, or one the match does not run
// yet. Sorted by name, a name once.
struct LISTED_CALL {
  const char* name;
  int32_t subsystem;
};
constexpr LISTED_CALL LISTED_CALLS[] = {
    {"Actor_EndFrame", 8},
    {"Arena_BindCourtsideProps", 31},
    {"Arena_BindLedPanelScene", 31},
    {"Arena_BindPlayerTextureVariants", 31},
    {"Arena_BindVenueEffectScenes", 31},
    {"Arena_BindVenueProps", 31},
    {"Arena_ClearAmbientActor", 31},
    {"Arena_ClearCrowdReactionHook", 31},
    {"Arena_ClearSceneModelCounters", 31},
    {"Arena_DrawAmbientActor", 31},
    {"Arena_DrawCheerleaderScenes", 31},
    {"Arena_DrawCourtsideBoysScene", 31},
    {"Arena_DrawCourtsideStars", 31},
    {"Arena_DrawCrowd", 31},
    {"Arena_DrawCrowdInstances", 31},
    {"Arena_DrawCrowdProps", 31},
    {"Arena_DrawCrowdReflection", 31},
    {"Arena_DrawCrowdScoreDisplay", 31},
    {"Arena_DrawFinalsProp", 31},
    {"Arena_DrawLateSceneModels", 31},
    {"Arena_DrawSceneModelQueue", 31},
    {"Arena_DrawVenueProps", 31},
    {"Arena_EndBallAndMopBoys", 31},
    {"Arena_EndCheerleaderScenes", 31},
    {"Arena_EndCourtsideStars", 31},
    {"Arena_EndCrowdAnimation", 31},
    {"Arena_EndLightsAndGlare", 31},
    {"Arena_EndOutdoorVenue", 31},
    {"Arena_EndSequenceView", 31},
    {"Arena_EndShoeCommercial", 31},
    {"Arena_EndSpectators", 31},
    {"Arena_GetSlotRowOr", 31},
    {"Arena_PrepareSceneModels", 31},
    {"Arena_ReleaseSceneModels", 31},
    {"Arena_ReleaseVenueProps", 31},
    {"Arena_ResetCrowdAnimation", 31},
    {"Arena_ResetShoeCommercial", 31},
    {"Arena_ResetVenueLighting", 31},
    {"Arena_SetCrowdReactionHook", 31},
    {"Arena_StartAmbientActor", 31},
    {"Arena_StartBallAndMopBoys", 31},
    {"Arena_StartCheerleaderScenes", 31},
    {"Arena_StartCourtsideStars", 31},
    {"Arena_StartLedPanels", 31},
    {"Arena_StartLightsAndGlare", 31},
    {"Arena_StartOutdoorVenue", 31},
    {"Arena_StartSceneModelQueue", 31},
    {"Arena_StartSpectators", 31},
    {"Arena_UnbindCourtsideProps", 31},
    {"Arena_UnbindVenueEffectScenes", 31},
    {"Arena_UpdateAmbientActor", 31},
    {"Arena_UpdateBallAndMopBoys", 31},
    {"Arena_UpdateCheerleaderScenes", 31},
    {"Arena_UpdateCheerleaders", 31},
    {"Arena_UpdateCourtsideProps", 31},
    {"Arena_UpdateCourtsideStars", 31},
    {"Arena_UpdateCrowdMood", 31},
    {"Arena_UpdateLightsAndGlare", 31},
    {"Arena_UpdateSceneModels", 31},
    {"Arena_UpdateSpectators", 31},
    {"Arena_UpdateVenueLighting", 31},
    {"Arena_UpdateVenueProps", 31},
    {"Audio_BeginPause", 24},
    {"Audio_ClearSoundTable", 24},
    {"Audio_EndPause", 24},
    {"Audio_IsContextIdle", 24},
    {"Audio_OpenDrainPopup", 24},
    {"Audio_StopAllStreams", 24},
    {"Audio_StopMatchSounds", 24},
    {"Audio_UpdateMatchSounds", 24},
    {"Audio_UpdateSpeechStreams", 24},
    {"Audio_UpdateVoices", 24},
    {"Ball_DrawShotDisplay", 15},
    {"Camera_CreateCameraOperators", 23},
    {"Camera_CreateGameplayCameras", 23},
    {"Camera_DestroyCameraOperators", 23},
    {"Camera_DrawDebug", 23},
    {"Camera_ReleaseRenderTargets", 23},
    {"Camera_UpdateCameraSets", 23},
    {"Career_EndMatchScene", 34},
    {"Career_EndPressQuestions", 34},
    {"Career_StartMatch", 34},
    {"Career_StartPressQuestions", 34},
    {"Career_UpdatePressQuestions", 34},
    {"CourtEval_DrawContestHelpers", 12},
    {"CourtEval_DrawContestTarget", 12},
    {"CourtEval_EndContestHelpers", 12},
    {"CourtEval_EndMatch", 12},
    {"CourtEval_RunOverrideDraw", 12},
    {"CourtEval_SelectContestTarget", 12},
    {"CourtEval_StartContestHelpers", 12},
    {"CourtEval_UpdateContestTimer", 12},
    {"FranchiseMenu_ClearPageFlag", 37},
    {"FranchiseMenu_ClearSideOptions", 37},
    {"FranchiseMenu_EndTrainingSession", 37},
    {"FranchiseMenu_SetPendingValue", 37},
    {"FranchiseMenu_SwitchToMenu", 37},
    {"Franchise_DrawSnapshotCapture", 33},
    {"Franchise_EndPhotoCapture", 33},
    {"Franchise_EndSnapshotCapture", 33},
    {"Franchise_StartPhotoCapture", 33},
    {"Franchise_StartSnapshotCapture", 33},
    {"Franchise_UpdateSnapshotCapture", 33},
    {"FrontEndPage_ApplyUserControlTable", 36},
    {"FrontEndPage_AssignMatchShoes", 36},
    {"FrontEndPage_DrawPracticeOverlay", 36},
    {"FrontEndPage_OpenPracticeMenu", 36},
    {"FrontEndPage_ReleaseLoadingDatabase", 36},
    {"FrontEndPage_ResetLoadingScreen", 36},
    {"FrontEndPage_SetUpDlcGame", 36},
    {"FrontEndPage_StartLoadingScreens", 36},
    {"FrontEnd_InitTitlePage", 35},
    {"FrontEnd_IsMusicAllowed", 35},
    {"FrontEnd_ReleaseTitlePage", 35},
    {"FrontEnd_ResetDisplayOptions", 35},
    {"GameMode_ClearMatchResult", 7},
    {"GameMode_EndCareerDrill", 7},
    {"GameMode_EndContestMatch", 7},
    {"GameMode_EndDrillMatch", 7},
    {"GameMode_EndOverride", 7},
    {"GameMode_PrepareMatch", 7},
    {"GameMode_RefreshGamePlayer", 7},
    {"GameMode_ResetRotationMinutes", 7},
    {"GameMode_SetOverrideState", 7},
    {"GameText_ClearMaterialCallbacks", 28},
    {"GameText_DrawMaterialEffects", 28},
    {"GameText_OpenTeamMenu", 28},
    {"GameText_ResetMaterialCallbacks", 28},
    {"GameText_UpdateMaterialCallbacks", 28},
    {"GameType_MarkEntered", 17},
    {"GameType_PrepareMatchEntry", 17},
    {"GameType_ResetContestPrompts", 17},
    {"GameType_UpdateContestPrompts", 17},
    {"Gfx_AcquireEffectSystem", 19},
    {"Gfx_AddEffectSlots", 19},
    {"Gfx_CaptureBackBuffer", 19},
    {"Gfx_ClearFullScreenLook", 19},
    {"Gfx_ClearFullScreenLookSource", 19},
    {"Gfx_CopyLookSurface", 19},
    {"Gfx_DrawEffectSystem", 19},
    {"Gfx_DrawLookPass", 19},
    {"Gfx_DrawLookSubPass", 19},
    {"Gfx_IsBackBufferCaptured", 19},
    {"Gfx_ReleaseEffectSystem", 19},
    {"Gfx_RemoveFrameHook", 36},
    {"Gfx_ResetFullScreenLook", 19},
    {"Gfx_SetFullScreenLookSource", 19},
    {"Gfx_SetRenderTarget", 19},
    {"KZHEAPINTERFACE::Compact", 1},
    {"Main_DrawCaptureWorld", 3},
    {"Main_DrawFloorReflection", 3},
    {"Main_DrawReflectionActors", 3},
    {"Main_DrawVenueTexture", 3},
    {"Main_EndReflectionPass", 3},
    {"MultiAnim_DrawMarkers", 14},
    {"MultiAnim_DrawShotDisplay", 14},
    {"Online_ClearMatchFlag", 40},
    {"Online_CloseMatchUi", 40},
    {"Online_ConsumeInput", 40},
    {"Online_DrawControllerPrompts", 40},
    {"Online_EndMatchFlow", 40},
    {"Online_EndMatchSession", 40},
    {"Online_GetInputWord7", 40},
    {"Online_ReleaseMatchUi", 40},
    {"Online_ReportMatchEnd", 40},
    {"Online_ResetMatchRecord", 40},
    {"Online_ResetStatusReport", 40},
    {"Online_UpdateMatchButtons", 40},
    {"Overlay_ClearGoalPopups", 30},
    {"Overlay_ClearPresentationFlag", 30},
    {"Overlay_DrawControllerPanel", 30},
    {"Overlay_DrawDynamicGoals", 30},
    {"Overlay_DrawGameTypeOverlay", 30},
    {"Overlay_DrawGoalPopups", 30},
    {"Overlay_DrawMovie", 30},
    {"Overlay_DrawOverlaySystem", 30},
    {"Overlay_EndDynamicGoals", 30},
    {"Overlay_EndGoalPopups", 30},
    {"Overlay_EndMatchOverlays", 30},
    {"Overlay_EndPromoCrawl", 30},
    {"Overlay_RegisterPresentationText", 30},
    {"Overlay_ResetGoalPopups", 30},
    {"Overlay_ResetOverlaySystem", 30},
    {"Overlay_ResetTutorialOverlay", 30},
    {"Overlay_ResetUiScenes", 30},
    {"Overlay_SetSceneTimeSource", 30},
    {"Overlay_StartDynamicGoals", 30},
    {"Overlay_StartGoalPopups", 30},
    {"Overlay_StartOptionBOverlay", 30},
    {"Overlay_StartPromoCrawl", 30},
    {"Overlay_UpdateDynamicGoals", 30},
    {"Overlay_UpdateGoalPopupTextures", 30},
    {"Overlay_UpdateGoalPopups", 30},
    {"Overlay_UpdateOverlaySystem", 30},
    {"Overlay_UpdatePromoCrawl", 30},
    {"Overlay_UpdateSubjects", 30},
    {"PLAYERMODEL_APPEARANCE::Refresh", 20},
    {"PlayerModel_AssignMatchModels", 20},
    {"PlayerModel_ClearUniformCache", 20},
    {"PlayerModel_DrawUniformCache", 20},
    {"PlayerModel_FinishLoaders", 20},
    {"PlayerModel_RebuildHistoricModels", 20},
    {"PlayerModel_RegisterMatchModels", 20},
    {"PlayerModel_ReleaseMatchRegistry", 20},
    {"PlayerModel_ReleaseRecordModel", 20},
    {"PlayerModel_ResetLoaders", 20},
    {"PlayerModel_ResetMatchRegistry", 20},
    {"PlayerModel_ResetUniformCache", 20},
    {"PlayerModel_SetSideModelCount", 20},
    {"PlayerModel_UpdateDetailLevel", 20},
    {"PlayerModel_UpdateUniformCache", 20},
    {"Player_SetHomeFlag", 9},
    {"Presentation_ClearLeagueNewsIcons", 29},
    {"Presentation_ReleaseFlow", 29},
    {"Presentation_ResetFlow", 29},
    {"Presentation_ResetLeagueNewsIcons", 29},
    {"Presentation_UpdateLeagueNewsIcons", 29},
    {"Replay_BindScratchHeap", 32},
    {"Replay_DrawStateEffect", 32},
    {"Replay_ResetRefereeCapture", 32},
    {"Replay_UpdateInstantReplay", 32},
    {"RosterData_EndMatchStats", 5},
    {"RosterData_PrepareMatchStats", 5},
    {"Rules_DrawCourtMarkers", 16},
    {"Rules_DrawTimerDisplays", 16},
    {"Stats_ResetMatchStore", 18},
    {"VelkoMenu_ApplyViewAspect", 25},
    {"VelkoMenu_ClearPendingPairs", 25},
    {"VelkoMenu_EnsureInputModes", 25},
    {"VelkoMenu_OpenDialog", 25},
    {"VelkoMenu_OpenStandardPopup", 25},
    {"VelkoMenu_PopToMenu", 25},
    {"VelkoMenu_PushMenu", 25},
    {"VelkoMenu_ResetStack", 25},
    {"VelkoMenu_SetFrontEndWord", 25},
    {"VelkoMenu_SetLoadingHold", 25},
    {"VelkoMenu_SetUiFlags", 25},
    {"VelkoMenu_ViewFromScenePart", 25},
};
constexpr int32_t kListedCount = static_cast<int32_t>(std::size(LISTED_CALLS));

constexpr const char* SUBSYSTEM_NAMES[] = {
    "",
    "engine core runtime",
    "file-device layer",
    "application shell and match lifecycle",
    "input devices and controller management",
    "roster database",
    "player and team record accessors",
    "league, season, game-mode state and settings",
    "gameplay actor core",
    "player ratings and per-game player state",
    "animation selection and playback",
    "player AI behaviours",
    "court-position evaluation",
    "team AI, substitutions and ball contests",
    "multi-actor animations",
    "ball physics and set plays",
    "possession, rules and game events",
    "game types, drills and contests",
    "statistics engine",
    "rendering engine",
    "player models and appearance",
    "floor-player rig programs",
    "other rig programs and the rig runtime",
    "camera system and virtual director",
    "audio, commentary, crowd, music and movie playback",
    "user-interface framework",
    "script runtime and rule databases",
    "script binding accessor families",
    "UI data providers and text parameters",
    "presentation flow, teasers and director events",
    "in-game overlays, scorebugs and coach's clipboard",
    "arena actors, crowd and venue",
    "replays, highlights and media export",
    "franchise season engine",
    "career story scenes",
    "front-end screens I",
    "front-end screens II",
    "franchise and career screens",
    "create-player and custom-shoe editors",
    "network library",
    "online play services",
};
static_assert(std::size(SUBSYSTEM_NAMES) == 41, "subsystems 1 to 40");

// The listed row of a call's text: its name is the text before any "(".
const LISTED_CALL* FindListed(const char* text) {
  const char* open = std::strchr(text, '(');
  const size_t length = open ? static_cast<size_t>(open - text) : std::strlen(text);
  int32_t low = 0, high = kListedCount;
  while (low < high) {
    const int32_t mid = (low + high) / 2;
    const char* name = LISTED_CALLS[mid].name;
    int order = std::strncmp(name, text, length);
    if (order == 0 && name[length] != '\0') order = 1;
    if (order == 0) return &LISTED_CALLS[mid];
    if (order < 0) low = mid + 1;
    else high = mid;
  }
  return nullptr;
}

// Unknown names as noted, copied: a caller's text may be a buffer reused.
constexpr int32_t kUnknownKept = 32;
constexpr size_t kUnknownText = 96;
struct UNKNOWN_CALLS {
  char names[kUnknownKept][kUnknownText];
  int32_t count;
};
UNKNOWN_CALLS unknown = {};

void NoteUnknown(const char* text) {
  for (int32_t i = 0; i < unknown.count && i < kUnknownKept; ++i)
    if (std::strncmp(unknown.names[i], text, kUnknownText - 1) == 0) return;
  if (unknown.count >= kUnknownKept) return;
  std::snprintf(unknown.names[unknown.count], kUnknownText, "%s", text);
  ++unknown.count;
}

// A match frame asks for names here dozens of times: they are found by
// their hash in a table a quarter full, which holds the first entry of each
// name, as a scan in order would find it.
constexpr uint32_t kBoundSlots = 1024;
constexpr uint32_t kBoundCount = sizeof BOUND_CALLS / sizeof BOUND_CALLS[0];
static_assert(kBoundCount * 4 <= kBoundSlots, "a quarter full at most");

struct BOUND_INDEX {
  int16_t entry[kBoundSlots];  // -1: empty
};

// The first sixteen characters, one step of the hash: names that share
// them only probe further.
uint32_t BoundSlot(const char* name) { return Util_HashString(name, 16) & (kBoundSlots - 1); }

BOUND_INDEX MakeBoundIndex() {
  BOUND_INDEX index;
  for (int16_t& e : index.entry) e = -1;
  for (uint32_t i = 0; i < kBoundCount; ++i) {
    uint32_t s = BoundSlot(BOUND_CALLS[i].name);
    for (; index.entry[s] >= 0; s = (s + 1) & (kBoundSlots - 1))
      if (std::strcmp(BOUND_CALLS[index.entry[s]].name, BOUND_CALLS[i].name) == 0) break;
    if (index.entry[s] < 0) index.entry[s] = static_cast<int16_t>(i);
  }
  return index;
}

const BOUND_CALL* LookUpBound(const char* name) {
  static const BOUND_INDEX index = MakeBoundIndex();
  for (uint32_t s = BoundSlot(name); index.entry[s] >= 0; s = (s + 1) & (kBoundSlots - 1))
    if (std::strcmp(BOUND_CALLS[index.entry[s]].name, name) == 0) return &BOUND_CALLS[index.entry[s]];
  return nullptr;
}

struct CALL_ANSWER {
  const BOUND_CALL* bound;
  int32_t kind;  // MATCH_CALL_KIND
  int32_t subsystem;
};

CALL_ANSWER Classify(const char* text) {
  if (const BOUND_CALL* bound = LookUpBound(text)) return {bound, MATCH_CALL_BOUND, 0};
  if (const LISTED_CALL* listed = FindListed(text)) return {nullptr, MATCH_CALL_LISTED, listed->subsystem};
  return {nullptr, MATCH_CALL_UNKNOWN, 0};
}

// The frame passes the same two hundred or so literals every frame: each
// address keeps its last answer with a copy of the text it was given, so a
// changed text behind a reused address is looked up again. Two addresses a
// set, the older replaced; longer names are not kept. Main thread, as the
// calls are.
constexpr uint32_t kMemoSetBits = 9;
constexpr size_t kMemoText = 40;
struct BOUND_MEMO {
  const char* name;
  CALL_ANSWER answer;
  char text[kMemoText];
};
struct BOUND_MEMO_SET {
  BOUND_MEMO ways[2];
  uint32_t older;
};
BOUND_MEMO_SET memo_sets[1u << kMemoSetBits] = {};

CALL_ANSWER Answer(const char* name) {
  const uint64_t address = reinterpret_cast<uintptr_t>(name);
  BOUND_MEMO_SET& set = memo_sets[(address * 0x9E3779B97F4A7C15ull) >> (64 - kMemoSetBits)];
  for (uint32_t w = 0; w < 2; ++w) {
    const BOUND_MEMO& m = set.ways[w];
    if (m.name == name && std::strcmp(m.text, name) == 0) {
      set.older = 1 - w;
      return m.answer;
    }
  }
  const CALL_ANSWER answer = Classify(name);
  const size_t length = std::strlen(name);
  if (length < kMemoText) {
    BOUND_MEMO& m = set.ways[set.older];
    m.name = name;
    m.answer = answer;
    std::memcpy(m.text, name, length + 1);
    set.older = 1 - set.older;
  }
  return answer;
}

// The bound entry of a call's name; an unknown name is noted.
const BOUND_CALL* FindBound(const char* name) {
  const CALL_ANSWER answer = Answer(name);
  if (answer.kind == MATCH_CALL_UNKNOWN) NoteUnknown(name);
  return answer.bound;
}

MATCH_SERVICES g_services = MakeEmptyWorld();
void (*g_trace)(const char*) = nullptr;

}  // namespace match_services_local

MATCH_SERVICES Match_EmptyWorld() { return match_services_local::MakeEmptyWorld(); }

// A network device serves the game's files; else the "DVD:" device answers.
int32_t Match_HasGameMedia() {
  KZFILE& files = File_GetFileSystem();
  if (files.FindDevice(FILEINFOCACHEDEVICE_NETWORK_DEVICE_HASH)) return 1;
  KZFILEDEVICE* dvd = files.FindDevice("DVD:"_kzhash);
  return dvd ? dvd->IsDevicePresent() : 1;
}

void Match_SetServices(const MATCH_SERVICES* services) {
  match_services_local::g_services = services ? *services : match_services_local::MakeEmptyWorld();
}
const MATCH_SERVICES& Match_GetServices() { return match_services_local::g_services; }

const MATCH_SERVICES& Match_Services() { return match_services_local::g_services; }

void Match_Call(const char* name) {
  namespace L = match_services_local;
  if (L::g_trace) L::g_trace(name);
  const L::BOUND_CALL* bound = L::FindBound(name);
  if (bound && bound->call) {
    bound->call();
    return;
  }
  if (L::g_services.call) L::g_services.call(name);
}

// The call's text is written only for the trace or the world's handler: a
// bound call takes the argument itself.
void Match_CallTimed(const char* name, float seconds) {
  namespace L = match_services_local;
  char text[96];
  const auto write = [&] { std::snprintf(text, sizeof text, "%s(%g)", name, static_cast<double>(seconds)); };
  if (L::g_trace) {
    write();
    L::g_trace(text);
  }
  const L::BOUND_CALL* bound = L::FindBound(name);
  if (bound && bound->timed) {
    bound->timed(seconds);
    return;
  }
  if (!L::g_services.call) return;
  if (!L::g_trace) write();
  L::g_services.call(text);
}

void Match_CallWith(const char* name, int32_t argument) {
  namespace L = match_services_local;
  char text[96];
  const auto write = [&] { std::snprintf(text, sizeof text, "%s(%d)", name, static_cast<int>(argument)); };
  if (L::g_trace) {
    write();
    L::g_trace(text);
  }
  const L::BOUND_CALL* bound = L::FindBound(name);
  if (bound && bound->with) {
    bound->with(argument);
    return;
  }
  if (!L::g_services.call) return;
  if (!L::g_trace) write();
  L::g_services.call(text);
}

void Match_SetTrace(void (*trace)(const char* name)) { match_services_local::g_trace = trace; }

int32_t Match_ClassifyCall(const char* text, int32_t* subsystem) {
  if (subsystem) *subsystem = 0;
  if (!text) return MATCH_CALL_UNKNOWN;
  const match_services_local::CALL_ANSWER answer = match_services_local::Classify(text);
  if (subsystem) *subsystem = answer.subsystem;
  return answer.kind;
}

const char* Match_GetSubsystemName(int32_t subsystem) {
  if (subsystem < 1 || subsystem > 40) return "";
  return match_services_local::SUBSYSTEM_NAMES[subsystem];
}

int32_t Match_IsSubsystemBuilt(int32_t subsystem) { return (subsystem >= 1 && subsystem <= 19) || subsystem == 39; }

int32_t Match_GetListedCallCount() { return match_services_local::kListedCount; }
const char* Match_GetListedCallName(int32_t index) {
  if (index < 0 || index >= match_services_local::kListedCount) return nullptr;
  return match_services_local::LISTED_CALLS[index].name;
}
int32_t Match_GetListedCallSubsystem(int32_t index) {
  if (index < 0 || index >= match_services_local::kListedCount) return 0;
  return match_services_local::LISTED_CALLS[index].subsystem;
}

int32_t Match_CheckCallLists(const MATCH_CALL_LIST* lists, int32_t count) {
  int32_t ok = 1;
  for (int32_t l = 0; lists && l < count; ++l)
    for (int32_t i = 0; lists[l].names && i < lists[l].count; ++i) {
      const char* name = lists[l].names[i];
      if (name && match_services_local::Answer(name).kind != MATCH_CALL_UNKNOWN) continue;
      match_services_local::NoteUnknown(name ? name : "(null)");
      ok = 0;
    }
  return ok;
}

int32_t Match_GetUnknownCallCount() { return match_services_local::unknown.count; }
const char* Match_GetUnknownCall(int32_t index) {
  if (index < 0 || index >= match_services_local::unknown.count) return nullptr;
  return match_services_local::unknown.names[index];
}
void Match_ClearUnknownCalls() { match_services_local::unknown.count = 0; }
