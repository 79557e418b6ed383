#include "shell/input/input_services.h"

#include "audio/sound/positioned_sounds.h"
#include "engine/font/text.h"
#include "engine/input/controller.h"
#include "engine/input/controller_manager.h"
#include "engine/input/controller_prompts.h"
#include "engine/input/side_selection.h"
#include "engine/input/user_input.h"
#include "engine/text/format.h"
#include "frontend/franchise/franchise_notices.h"
#include "frontend/pages/page_handler.h"
#include "frontend/pages/page_selection.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/multianim/services/press_breaker.h"
#include "gameplay/players/scripts/player_script.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/game_mode_player.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "online/content/content_items.h"
#include "online/franchise/franchise_transfer.h"
#include "ui/menu/dialogs/dialog_tokens.h"
#include "ui/text/career_mode_text.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "modes/career/career_scene_state.h"
#include "modes/franchise/franchise_ratings.h"
#include "modes/franchise/franchise_offers.h"
#include "modes/franchise/franchise_queries.h"
#include "modes/franchise/franchise_scouting.h"
#include "modes/franchise/franchise_trades.h"
#include "online/input/controller_slots.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "online/session/online_frame.h"
#include "presentation/arena/arena_shared_word.h"
#include "presentation/arena/game_type_launch.h"
#include "presentation/arena/control/control_machine.h"
#include "presentation/arena/control/control_world.h"
#include "render/display/display.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/modal_word.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/side_limits.h"
#include "shell/timed/timed_callbacks.h"
#include "ui/menu/lists/list_input.h"
#include "gameplay/courteval/game_state/point_marks.h"
#include "shell/match/match_records.h"
#include "shell/match/postgame_record.h"
#include "stats/value/stat_value.h"
#include "presentation/overlay/drill_panel.h"
#include "presentation/overlay/presentation_subjects.h"
#include "ui/text/contract_offer_text.h"
#include "ui/text/drill_text.h"
#include "ui/text/coach_text.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/record_tokens.h"
#include "ui/menu/options/option_rows.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/screen/menu_scene.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/menu/ui_system.h"
#include "ui/text/front_end/screen_parameters.h"
#include "presentation/arena/timeline_handler.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "presentation/replay/instant_replay.h"
#include "online/franchise/franchise_client.h"
#include "ui/text/game_text_parameters.h"
#include "frontend/franchise/draft_notice.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/franchise_options.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/dialog_painters.h"
#include "ui/menu/dialogs/dialog_layouts.h"
#include "ui/text/progress_frame.h"
#include "ui/text/tokens/franchise_queries.h"
#include "ui/menu/dialogs/message_boxes.h"

namespace input_services_local {

constexpr int32_t kCareerMode = 3;

void DisplaySize(int32_t* width, int32_t* height) {
  const GFX_DISPLAY_MODE* mode = Gfx_GetDisplaySettings();
  *width = mode ? mode->width : 0;
  *height = mode ? mode->height : 0;
}

constexpr CONTROLLERMANAGER_SERVICES SERVICES = {&DisplaySize, &Online_ConsumeInput};

// Frame 0 of the online layer's slots, as every reader here takes it.
int32_t SlotHasDevice(int32_t slot) { return Online_IsInputHeld(slot, 0); }
uint32_t SlotPressed(int32_t slot) { return Online_GetInputPressed(slot, 0); }
int32_t InMatch() { return Main_GetActiveMatch() != 0 ? 1 : 0; }

// ----------------------------------------------------------- per-user input

// The user set-ups keep 0 for no side; the per-user input asks for -1.
int32_t UserSideOrNone(int32_t user) {
  const int32_t side = GameMode_GetUserSide(user);
  return side == 0 ? -1 : side;
}

GAME_ACTOR* MarkedPlayer() { return Rules_HasMarkedPlayer() ? Rules_GetMarkedPlayer() : nullptr; }

KZUSER_INPUT_SERVICES MakeUserInput() {
  KZUSER_INPUT_SERVICES s{};
  Online_FillUserInputSlotServices(&s);
  // The players on the floor: only they are bound to users.
  s.first_actor = &Actor_GetFirstPlayer;
  s.next_actor = [](GAME_ACTOR* actor) { return Actor_GetNextOfKind(actor); };
  s.actor_controller = [](GAME_ACTOR* actor) { return Actor_GetController(actor); };
  s.gameplay_time = &GameTimer_GetRootSeconds;
  s.is_takeover_enabled = &Actor_IsTakeoverEnabled;
  s.is_script_target = [](GAME_ACTOR* actor) { return Player_IsScriptTarget(actor); };
  s.get_scripted_stick = [](GAME_ACTOR* actor, USER_SCRIPTED_STICK* out) { return Player_GetScriptedStick(actor, out); };
  s.rules_is_state2 = &Rules_IsState2;
  s.ball_holder = &Rules_GetBallHolder;
  s.user_scheme = &GameMode_GetUserControlScheme;
  s.user_word6 = &GameMode_GetUserRole;
  s.user_side = &UserSideOrNone;
  s.swap_user_setups = &GameMode_SwapUsers;
  s.user_device_category = &GameMode_GetUserDeviceCategory;
  s.reset_machines = &Controller_ResetMachines;
  s.build_machine = &Controller_BuildMachine;
  s.free_machine = &Controller_FreeUserMachine;
  s.run_states = &Controller_RunStates;
  s.switch_subject = &MarkedPlayer;
  // No play set-up exists whose test could hold, and no presentation
  // object has matrix sets to blend: both stay with the empty world.
  s.is_special_play_setup = nullptr;
  s.game_type_kind = &GameType_GetCurrentKind;
  s.carried_ball_catch_time = [](GAME_ACTOR* actor, float* caught) { return Rules_FindBallInList(actor, caught); };
  s.distance_to_basket_squared = [](GAME_ACTOR* actor) { return Player_DistanceToBasketSquared(actor); };
  s.clock_time_left = &Actor_GetClockTimeLeft;
  s.is_press_breaker_on = &MultiAnim_IsPressBreakHold;
  s.set_press_breaker_value = &MultiAnim_SetPressBreakSteer;
  s.stick_test = [](GAME_ACTOR* actor, int32_t direction) { return Player_StickTest(actor, direction); };
  s.copy_matrix_block = nullptr;
  return s;
}


// ----------------------------------------------------------- side selection

void SideLimits(int32_t* home, int32_t* away) {
  *home = Main_GetSideLimitA();
  *away = Main_GetSideLimitB();
}

KZSIDE_SERVICES MakeSide() {
  KZSIDE_SERVICES s{};
  s.slot_has_device = &SlotHasDevice;
  s.slot_pressed = &SlotPressed;
  s.slot_allowed = &Online_IsControllerAllowed;
  s.is_online_game = &Online_IsGameInProgress;
  s.play_type = &GameMode_GetPlayType;
  s.side_limits = &SideLimits;
  s.user_side = &GameMode_GetUserSide;
  s.set_user_side = &GameMode_SetUserSide;
  s.user_record_link = &GameMode_GetUserRecord;
  s.set_user_record_link = &GameMode_SetUserRecord;
  // No user-slot record is active before users sign in to profiles.
  s.active_user_slot_record = nullptr;
  s.snapshot_side = &GameMode_GetUserMenuSide;
  s.snapshot_record = &GameMode_GetUserSecondRecord;
  s.set_snapshot = [](int32_t user, int32_t side, void* record) {
    GameMode_SetUserMenuSide(user, side);
    GameMode_SetUserSecondRecord(user, record);
  };
  s.is_match_running = &InMatch;
  s.game_type_launch_set = [] { return Arena_GetGameTypeLaunch() != nullptr ? 1 : 0; };
  // No UI screen blocks input and the audio's interface sounds are not there
  // yet.
  s.screen_blocks_input = nullptr;
  s.play_sound = nullptr;
  return s;
}


// ------------------------------------------------------- controller prompts

void PrintText(void* text, uint32_t id, const uint32_t* args, int32_t count) {
  if (!text) return;
  FORMAT_VALUE values[7];
  FORMAT_ARGUMENT entries[7];
  if (count > 7) count = 7;
  for (int32_t i = 0; i < count; ++i) format_detail::Store(values[i], entries[i], FORMAT_HASH{args[i]});
  FORMAT_ARGUMENT_LIST list = {0, count, entries};
  static_cast<KZTEXT*>(text)->PrintText(id, count > 0 ? &list : nullptr);
}

uint16_t MotorSpeed(float speed) {
  if (!(speed > 0.0f)) return 0;
  return speed >= 1.0f ? 0xffff : static_cast<uint16_t>(speed * 65535.0f);
}

// The controller prompts' texts go into the block of their wait dialog.
DIALOG_PARAMETER_BLOCK prompt_block;

// The prompts are not put up as dialogs yet: the start-up prompt runs inside
// module start-up, before the main loop, and would hold the program there
// for its whole time-out without a controller; the prompts run as if
// nothing could be shown (no slot chosen), as before.
int32_t RunPromptDialog(uint32_t, int32_t (*)(float)) { return 0; }

KZPROMPT_SERVICES MakePrompt() {
  KZPROMPT_SERVICES s{};
  s.slot_has_device = &SlotHasDevice;
  s.slot_pressed = &SlotPressed;
  s.consume_input = [](int32_t slot, uint32_t mask) { Online_ConsumeInput(slot, 0, mask); };
  s.is_local_controller = &Online_IsLocalController;
  s.slot_user_index = &Online_GetControllerUser;
  s.slot_display_name = &Online_GetControllerNameHash;
  s.is_online_game = &Online_IsGameInProgress;
  s.is_match_running = &InMatch;
  s.run_modal_dialog = &RunPromptDialog;
  s.clear_dialog_params = [] { VelkoMenu_ClearParameterBlock(&prompt_block); };
  s.set_dialog_param = [](int32_t i, uint32_t text) {
    if (i >= 0) VelkoMenu_SetParameterText2(&prompt_block, text, i);
  };
  s.print_text = &PrintText;
  s.hold_timed_callbacks = &Main_HoldTimedCallbacks;
  s.release_timed_callbacks = &Main_ReleaseTimedCallbacks;
  s.get_modal_flag = &Main_GetModalFlag;
  s.set_modal_flag = &Main_SetModalFlag;
  s.send_menu_event = [](void* process, int32_t event) {
    VelkoMenu_DispatchEvent(static_cast<MENU_PROCESS*>(process), event);
  };
  s.set_vibration = [](int32_t port, float low, float high) {
    Controller_SetVibration(port, MotorSpeed(low), MotorSpeed(high));
  };
  s.request_device_rescan = &Controller_RequestDeviceRescan;
  s.page_selection = &FrontEndPage_GetPageSelection;
  s.set_page_selection = &FrontEndPage_SetPageSelection;
  s.is_career_mode = [] { return GameMode_GetLeagueMode() == kCareerMode ? 1 : 0; };
  s.user_side = &GameMode_GetUserSide;
  s.transfer_user = &GameMode_TransferUser;
  s.clear_user_setup = &GameMode_ReleaseUser;
  return s;
}

// Filled when installed: the install may run before this unit's dynamic
// initialisation, and zeroed static storage is there from the start.
KZUSER_INPUT_SERVICES user_input;
KZSIDE_SERVICES side;
KZPROMPT_SERVICES prompt;

// ------------------------------------------------------------ users' set-ups

constexpr GAMEMODE_USER_SLOT_SERVICES USER_SLOTS = {
    [](int32_t slot) { return Online_GetInputDeviceKind(slot, 0); }, &Online_IsLocalController, &InMatch};

// The menus read the synchronised slots; every stack change consumes their
// pending presses and releases. The repeat word is the controllers' latched
// word: pressed bits plus auto-repeats.
constexpr MENU_INPUT_SERVICES MENU_INPUT = {
    [](int32_t slot) {
      Online_ConsumeInput(slot, 0, 0xffffffffu);
      Online_ClearReleased(slot, 0, 0xffffffffu);
    },
    &Online_GetDeviceKind,
    &Online_GetInputPressed,
    &Online_GetHeldButtons,
    &Online_GetRepeatedButtons,
    &Online_GetInputAxis,
    [](int32_t slot, uint32_t mask) { Online_ConsumeInput(slot, 0, mask); },
    [] { return Online_IsGameInProgress(); }};

// The UI sounds play at no position, at volume argument 0, with no callback.
constexpr MENU_SOUND_SERVICES MENU_SOUNDS = {
    [](uint32_t hash) { Audio_PlaySound(hash, nullptr, nullptr, 0.0f, nullptr, nullptr, nullptr, nullptr); }};

// What of the menu frame's calls exists: the match's state, the dialogs,
// the lists and option rows, and the menus' UI scenes.
MENU_PROCESS_SERVICES MakeMenuProcess() {
  MENU_PROCESS_SERVICES s{};
  s.is_match_updating = &Main_IsMatchUpdating;
  s.is_in_match = [] { return Main_GetActiveMatch() != 0 ? 1 : 0; };
  s.update_dialog = &VelkoMenu_UpdateDialog;
  s.draw_dialog = &VelkoMenu_DrawProcessDialog;
  s.has_overlay_dialog = &VelkoMenu_IsOverlayDialogOpen;
  s.update_overlay_dialog = &VelkoMenu_UpdateOverlayDialog;
  s.draw_overlay_dialog = &VelkoMenu_DrawOverlayDialog;
  s.clear_modal_flag = [] { Main_SetModalFlag(0); };
  s.list_event = &VelkoMenu_HandleListEvent;
  // The top menu's UI scene: bound, advanced, drawn as its layer, let go.
  s.bind_scene = &VelkoMenu_BindTopScene;
  s.unbind_scene = &VelkoMenu_UnbindTopScene;
  s.advance_scene = &VelkoMenu_AdvanceTopScene;
  s.draw_menu_layer = &VelkoMenu_DrawMenuLayer;
  s.play_item_segment = &VelkoMenu_PlayTopItemSegment;
  s.mark_item_parts = &VelkoMenu_MarkTopItemParts;
  s.reset_button_images = &VelkoMenu_ResetTopButtonImages;
  s.restart_entry_item = &VelkoMenu_RestartTopEntryItem;
  s.press_overview_image = &VelkoMenu_PressTopOverviewImage;
  s.send_scene_event = [](uint32_t event) { VelkoMenu_UpdateSceneElements(nullptr, 0, event); };
  s.show_legend_overview = [](MENU_PROCESS* process) { VelkoMenu_MessageBox(process, 0xB1E9B60Fu); };
  // The screen's material set, the menu style of the game mode, the shared
  // layouts, the instant replay's menus and the franchise client's screen
  // event.
  s.apply_screen_materials = &GameText_ApplyScreenMaterials;
  s.update_screen_materials = &GameText_UpdateScreenMaterials;
  s.reset_screen_materials = &GameText_ResetScreenMaterials;
  // Leaving a screen frees the render targets of its layouts but the screen's
  // (released textures wait for the frames that use them); a layout still
  // shown claims its slot again when it is next drawn.
  s.release_ui_textures = &VelkoMenu_ReleaseDynamicTextures;
  s.rebind_shared_layouts = &GameText_RebindSharedLayouts;
  s.replay_allows_menu = &Replay_IsInstantReplayMenuAllowed;
  // A select value names the menu a transition goes to.
  s.begin_transition = [](MENU_PROCESS* process, int32_t value) {
    VelkoMenu_BeginTransition(process, VelkoMenu_FindMenuByName(static_cast<uint32_t>(value)), nullptr);
  };
  s.finish_transition = &VelkoMenu_FinishTransition;
  s.check_draft_notice = &FranchiseMenu_CheckDraftNotice;
  s.franchise_pulse = [](MENU_PROCESS* process) {
    if (Online_FranchiseFrameCheck()) VelkoMenu_DispatchEvent(process, MENU_EVENT_SCREEN_PULSE);
  };
  s.franchise_queue_step = [] {
    if (KZLOCALIZE_PARAMETER_HANDLER* h = Online_TakeQueuedFranchiseHandler()) h->LinkFront(GameText_GetParameterList());
  };
  s.franchise_screen_event = [] {
    if (!Online_IsFranchiseConnected()) return;
    Online_ClearFranchiseEvents();
    Online_QueueFranchiseScreenEvent();
  };
  s.option_event = &VelkoMenu_HandleOptionEvent;
  s.set_page_id = &FranchiseMenu_SetPageId;
  s.run_scene_command = &FranchiseMenu_RunSceneCommand;
  return s;
}
MENU_PROCESS_SERVICES menu_process;

// What leaving a screen does above the UI: the arena's timeline handler
// and the overlays' portrait capture; a game type of rule word 2 bit 10
// keeps the slots without logos.
constexpr GAMETEXT_SCREEN_SERVICES SCREEN_PARAMETERS = {
    &Arena_UnlinkTimelineTexts, &Overlay_IsPortraitCaptureBusy, &Overlay_StopPortraitCapture,
    [] { return GameType_IsStarted() && GameType_TestRuleBit(2, 10) ? 1 : 0; }, nullptr, &Overlay_GetPlayerPortrait,
    &Overlay_HasPlayerPortrait, &Overlay_GetCoachPortrait};

// The modal loop runs whole main-loop frames.
constexpr MENU_DIALOG_SERVICES MENU_DIALOGS = {
    [](MENU_PROCESS* process) -> int32_t { return Main_UpdateFrame(process); },
    &Main_GetModalFlag,
    &Main_SetModalFlag,
    &Actor_ResetRumble,
    &Arena_IsDofEnabled,
    &Arena_SetDofEnabled,
    nullptr,
    &Online_GetLocalMachineIndex};

// The painters draw their layouts as the top menu layer and measure with
// the menu text; the league answers for the online franchise.
constexpr DIALOG_PAINTER_SERVICES DIALOG_PAINTERS = {
    .has_layout = &VelkoMenu_HasDialogLayout,
    .find_layout = [](uint32_t hash) -> const void* { return VelkoMenu_FindDialogLayout(hash); },
    .draw_layout = &VelkoMenu_DrawDialogLayout,
    .bind_layout = &VelkoMenu_BindDialogLayout,
    .advance_layout = &VelkoMenu_AdvanceDialogLayout,
    .fill_black = &VelkoMenu_FillDialogBlack,
    .measure_text = &VelkoMenu_MeasureDialogText,
    .draw_loading_text = &VelkoMenu_DrawLoadingText,
    .take_queued_notice = &FranchiseMenu_TakeQueuedNotice,
    .is_online_franchise_active = &GameMode_IsOnlineFranchiseGame,
    .transfer_progress = [] { return Online_GetTransferProgress(Online_GetFranchiseTransfer()); }};

// A busy frame is one whole main-loop frame of the process.
constexpr GAMETEXT_BUSY_SERVICES BUSY_FRAMES = {
    .run_frame = [](MENU_PROCESS* process) { Main_UpdateFrame(process ? process : Main_GetMainProcess()); },
    .draw_text = &GameText_DrawBusyText,
    .text_height = &GameText_MeasureBusyText};

// A trade proposal's items and teams, for the trade texts.
int32_t TradeItem(const void* proposal, const TEAMDATA* team, int32_t n, int32_t receiving, uint16_t* player,
                  uint8_t* pick) {
  const auto* p = static_cast<const FRANCHISE_TRADE_PROPOSAL*>(proposal);
  const FRANCHISE_TRADE_ITEM* item =
      receiving ? Franchise_FindTradeItemBySecondTeam(p, team, n) : Franchise_FindTradeItemByFirstTeam(p, team, n);
  if (!item) return 0;
  *player = item->player;
  *pick = item->pick;
  return 1;
}
int32_t ProposalTeams(const void* proposal, TEAMDATA* teams[3]) {
  return Franchise_GetProposalTeams(static_cast<const FRANCHISE_TRADE_PROPOSAL*>(proposal), teams);
}

}  // namespace input_services_local

void Main_InstallControllerManagerServices() {
  namespace L = input_services_local;
  Controller_GetManager();
  Controller_SetManagerServices(&L::SERVICES);
  L::user_input = L::MakeUserInput();
  L::side = L::MakeSide();
  L::prompt = L::MakePrompt();
  Controller_SetUserInputServices(&L::user_input);
  // The control machines ask gameplay, the overlays and the options.
  Controller_InstallWorldServices();
  Controller_SetSideServices(&L::side);
  Controller_SetPromptServices(&L::prompt);
  GameMode_SetUserSlotServices(&L::USER_SLOTS);
  VelkoMenu_SetInputServices(&L::MENU_INPUT);
  VelkoMenu_SetSoundServices(&L::MENU_SOUNDS);
  L::menu_process = L::MakeMenuProcess();
  VelkoMenu_SetProcessServices(&L::menu_process);
  GameText_SetScreenServices(&L::SCREEN_PARAMETERS);
  VelkoMenu_SetDialogServices(&L::MENU_DIALOGS);
  VelkoMenu_SetDialogPainterServices(&L::DIALOG_PAINTERS);
  GameText_SetBusyServices(&L::BUSY_FRAMES);
  // Dialog tokens naming an online content item hand on to the online
  // browser's expander.
  static const DIALOG_TOKEN_EXPANDERS dialog_tokens = {.online_item = &OnlineContent_ExpandItemToken};
  GameText_SetDialogTokenExpanders(&dialog_tokens);
  // The online services keep no lobby yet: member texts see an online game
  // in progress and lobbies without members.
  static const GAMETEXT_LOBBY_SERVICES lobby = {&Online_IsGameInProgress, nullptr, nullptr, nullptr};
  GameText_SetLobbyServices(&lobby);
  // Of the franchise the staff texts find only the user's team yet.
  static const GAMETEXT_STAFF_SERVICES staff = {nullptr, nullptr, &Franchise_GetUserTeam, nullptr};
  GameText_SetStaffServices(&staff);
  // The player texts read a player's match options from his record's own
  // side (the home side is side 0 of the records), and his points (stat 55
  // of the game) since the court evaluation's marks; no create-player lineup
  // or shoe editor exists yet.
  static const GAMETEXT_PLAYER_QUERIES players = [] {
    GAMETEXT_PLAYER_QUERIES q{};
    q.match_options = [](const PLAYERDATA* player) -> const int32_t* {
      const MATCH_PLAYER* record = Main_FindGamePlayerWithId(player);
      const int32_t slot = Main_GetGamePlayerSlot(record);
      if (slot < 0) return nullptr;
      return Main_GetGamePlayerExtra(Main_GetGamePlayer(0, slot) == record ? 0 : 1, slot);
    };
    q.CourtEval_GetPointsSinceMarkA = [](const PLAYERDATA* player) {
      return static_cast<int32_t>(Stats_GetPlayerValue(player, 55, 0, 0) - CourtEval_GetPointsMark(0, player));
    };
    q.CourtEval_GetPointsSinceMarkB = [](const PLAYERDATA* player) {
      return static_cast<int32_t>(Stats_GetPlayerValue(player, 55, 0, 0) - CourtEval_GetPointsMark(1, player));
    };
    return q;
  }();
  GameText_SetPlayerQueries(&players);
  // No franchise status exists yet: its token writes nothing.
  static const GAMETEXT_FRANCHISE_QUERIES franchise = {.draft_order_entry = &Franchise_GetDraftOrderEntry,
                                                       .count_calendar_events = &Calendar_CountEventsOfType,
                                                       .Franchise_GetPickValueGrade = &Franchise_GetPickValueGrade,
                                                       .Franchise_GetUserTeam = &Franchise_GetUserTeam,
                                                       .Franchise_GetScoutedRating = &Franchise_GetScoutedRating,
                                                       .Franchise_GetPlayerStatusText = nullptr,
                                                       .trade_item = &input_services_local::TradeItem,
                                                       .proposal_teams = &input_services_local::ProposalTeams,
                                                       .proposal_of_event = nullptr};
  GameText_SetFranchiseQueries(&franchise);
  // The offer rows find a player's status-8 offer; no table of offer index
  // texts exists yet.
  static const GAMETEXT_OFFER_SERVICES offers = {&Franchise_FindStatusEightOfferTeam, nullptr};
  GameText_SetOfferServices(&offers);
  // The drill texts read the overlays' drill grade and actors' players; the
  // overlays keep no drill panel element or text ids yet.
  static const GAMETEXT_DRILL_SERVICES drill = [] {
    GAMETEXT_DRILL_SERVICES s{};
    s.Overlay_GetActorPlayer = &Overlay_GetActorPlayer;
    s.Overlay_GetDrillGrade = &Overlay_GetDrillGrade;
    return s;
  }();
  GameText_SetDrillServices(&drill);
  // The career texts find the career player's match record, count his
  // channel and award points and walk a trade record's items; the career's
  // other state and the trade screens' context do not exist yet.
  static const GAMETEXT_CAREER_SERVICES career = [] {
    GAMETEXT_CAREER_SERVICES s{};
    s.Main_FindGamePlayerById = [](const PLAYERDATA* player) -> PLAYERDATA* {
      MATCH_PLAYER* record = Main_FindGamePlayerWithId(player);
      return record ? &record->row : nullptr;
    };
    s.GameMode_GetCareerChannelPoints = [] {
      return 10 * Rules_GetUserChannelValue(Rules_MapNoneToMinusOne(GameMode_FindFirstUserSlot()), 40);
    };
    s.GameMode_GetCareerAwardPoints = [](int32_t flag) { return flag ? 100 : 0; };
    s.Franchise_FindTradeItemByFirstTeam = [](const void* record, const TEAMDATA* team, int32_t n) -> const void* {
      return Franchise_FindTradeItemByFirstTeam(static_cast<const FRANCHISE_TRADE_PROPOSAL*>(record), team, n);
    };
    s.Franchise_FindTradeItemBySecondTeam = [](const void* record, const TEAMDATA* team, int32_t n) -> const void* {
      return Franchise_FindTradeItemBySecondTeam(static_cast<const FRANCHISE_TRADE_PROPOSAL*>(record), team, n);
    };
    s.Career_GetDraftRoomWord = &Career_GetDraftRoomWord;
    return s;
  }();
  GameText_SetCareerServices(&career);
  Main_InstallPostGameBoxScoreTexts();
}
