/*
 * Brings the program's modules up in a fixed order and keeps a boot-up screen running while their
 * files load. Main_InitModule runs the table STEPS over one shared MAIN_MODULE_INIT; a step that
 * queues loads usually ends in Main_PumpLoadingFrames, which runs FRAME_STEPS pass after pass
 * until the loading service is idle, the boot-up is over or skipped, or the engine reports a quit.
 * Package results come back through a callback into a table indexed by package id. The boot-up
 * screen, the front end's packages, the traces and the input source are replaceable pointers at
 * namespace scope, so they must be set before the steps that use them.
 */
#include "shell/main/run/module_init.h"

#include <cstdio>
#include <new>

#include "audio/autosave/save_registry.h"
#include "audio/music/event_response_music.h"
#include "audio/music/music_player.h"
#include "audio/settings/custom_audio.h"
#include "audio/streams/sequence_stream.h"
#include "audio/system/audio_modules.h"
#include "audio/system/audio_services.h"
#include "camera/core/camera_module.h"
#include "engine/dlc/dlc_catalog.h"
#include "engine/dlc/dlc_devices.h"
#include "engine/file/fileinfo_cache_device.h"
#include "engine/hash/name_hash.h"
#include "engine/input/controller_config.h"
#include "engine/input/controller_manager.h"
#include "engine/input/controller_prompts.h"
#include "engine/loading/loading_thread.h"
#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "engine/startup/engine_start.h"
#include "engine/thread/async_thread.h"
#include "engine/time/timer.h"
#include "frontend/create_player/shoe_editor_frame.h"
#include "frontend/credits/credits_roll.h"
#include "frontend/pages/menu_access.h"
#include "frontend/pages/stat_splits_menu.h"
#include "gameplay/behavior/options/behavior_tables.h"
#include "gameplay/actors/collision/collision_shape.h"
#include "gameplay/behavior/stack/behavior_module.h"
#include "gameplay/anim/ball/pass_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/curve_anim.h"
#include "gameplay/anim/clip/signature_styles.h"
#include "gameplay/anim/courtside/side_actor_probe.h"
#include "gameplay/anim/pairs/defender_reach.h"
#include "gameplay/ball/shots/shot_tables.h"
#include "gameplay/anim/services/situation_goals.h"
#include "gameplay/gametype/core/game_type_module.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/multianim/passes/pass_table.h"
#include "gameplay/players/clips/ball_points.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/rules/stats/player_channels.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/state/uniform_lettering.h"
#include "league/game_mode/state/mode_packages.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/roster/roster_data.h"
#include "league/schedule/schedule.h"
#include "modes/career/career_handlers.h"
#include "modes/franchise/franchise_ratings.h"
#include "modes/franchise/snapshot_handler.h"
#include "net/log/tangler_log.h"
#include "online/session/online_frame.h"
#include "online/sync/sync_service.h"
#include "presentation/arena/arena_init.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/flow/flow_handlers.h"
#include "presentation/overlay/overlay_frame.h"
#include "presentation/overlay/overlay_init.h"
#include "presentation/overlay/overlay_script.h"
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/render_requests.h"
#include "shell/main/wiring/overlay_services.h"
#include "presentation/replay/replay_captures.h"
#include "presentation/replay/replay_init.h"
#include "render/display/display.h"
#include "render/effects/effects_module.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/playermodel/model_parts.h"
#include "render/playermodel/play_cache.h"
#include "render/rig/rig_runtime.h"
#include "script/bind/script_bind.h"
#include "script/director/career_database.h"
#include "script/director/director.h"
#include "script/runtime/rule_slots.h"
#include "script/runtime/script_dispatch.h"
#include "shell/config/config.h"
#include "shell/display/display_setup.h"
#include "shell/main/run/audio_services.h"
#include "shell/main/run/camera_services.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/seams.h"
#include "shell/platform_update/platform_update.h"
#include "shell/timed/screen_fade.h"
#include "shell/timed/timed_callbacks.h"
#include "stats/ranking/leader_tables.h"
#include "stats/window/window_stats.h"
#include "ui/layout/navigation.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_view.h"
#include "ui/menu/text_value.h"
#include "ui/menu/ui_runtime.h"
#include "ui/menu/user_slots.h"
#include "ui/menu/ui_system.h"
#include "ui/menu/ui_comm.h"
#include "ui/scene/ui_database.h"
#include "frontend/handlers/game_databases.h"
#include "ui/scene/ui_spreadsheet.h"
#include "ui/text/game_text_draw.h"
#include "ui/scene/arena_spot.h"
#include "ui/text/game_text_init.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/gui_view.h"
#include "ui/text/progress_frame.h"
#include "ui/text/spreadsheet_data.h"

namespace module_init_local {

// ------------------------------------------------------- boot-up and front end

// No boot-up screen: a root menu that answers no event, a sequence that has
// ended and may be skipped.
constexpr MENU_DEFINITION kRootMenu = {0, 0, 0, 0, 0, nullptr};

// Empty calls for the two default tables below. With them in place the steps call straight through
// bootup and front_end and need no null test for each entry.
void NoStart(KZHEAPINTERFACE*, KZHEAPINTERFACE*) {}
void Nothing() {}
void NoUpdate(float) {}
int Yes() { return 1; }
void NoLeave(MENU_PROCESS*) {}
void NoEnter(int32_t) {}

// Both questions are answered with 1, so Main_PumpLoadingFrames(1) returns on the first pass that
// finds the loading service idle instead of waiting for a screen that is not there.
constexpr MAIN_BOOTUP_CALLS kNoBootUp = {&kRootMenu, &NoStart, &Nothing, &NoUpdate, &Nothing,
                                         &Yes,       &Yes,     &NoLeave, &Nothing};
constexpr MAIN_FRONTEND_PACKAGE_CALLS kNoFrontEndPackages = {&Nothing, &NoEnter};

// Never null: Main_SetBootUpCalls turns null into kNoBootUp. The pointer is kept and the table is
// not copied, so an installed table must stay alive as long as steps or loading frames can run.
const MAIN_BOOTUP_CALLS* bootup = &kNoBootUp;
const MAIN_FRONTEND_PACKAGE_CALLS* front_end = &kNoFrontEndPackages;

// ----------------------------------------------------------------- packages

constexpr uint32_t kFirstTagFile = 0x881C279B;
constexpr uint32_t kTagFile = 0xB453383F;

// The row number is the package id: LoadPackage, results and the callback's user value index with
// it, so the rows must keep the order of the MAIN_PACKAGE_ constants. The assertion below checks
// the count but not the order. Both roster rows carry the same context hash, which lets LoadRoster
// unload either of them the same way.
constexpr MAIN_PACKAGE PACKAGES[] = {
    {0x3EB91A56, u"playdata.iff", MAIN_PACKAGE_NO_PARENT, kFirstTagFile, __LINE__},
    {0x18FD4C05, u"global.iff", MAIN_PACKAGE_NO_PARENT, kTagFile, __LINE__},
    {0xFCB4B32F, u"VelkoGlobal.iff", MAIN_PACKAGE_UI_CONTEXT_SET, kTagFile, __LINE__},
    {0x90416A7F, u"roster.iff", MAIN_PACKAGE_INTO_ROSTER_CONTEXT, kTagFile, __LINE__},
    {0x90416A7F, u"NO_SYNC_SERVICE:roster.iff", MAIN_PACKAGE_INTO_ROSTER_CONTEXT, kTagFile, __LINE__},
};
static_assert(sizeof PACKAGES / sizeof PACKAGES[0] == MAIN_PACKAGE_COUNT, "every package once");

// The three shared packages stay loaded for the life of the process.
KZSTATICCONTEXT shared_contexts[MAIN_PACKAGE_ROSTER];
// Kept apart from the shared contexts because it does not stay: both roster packages load into it
// and Step36 unloads it near the end of the start-up.
KZSTATICCONTEXT roster_context;
// Posted is written when the request is made, done and success when it completes. So posted
// without done is a load still under way, and done without success is one that failed.
MAIN_PACKAGE_RESULT results[MAIN_PACKAGE_COUNT] = {};

// The user value is the package id that LoadPackage handed over with the request. Any non-zero
// success is stored as 1, so callers can compare it directly.
int OnPackageLoaded(int success, uintptr_t user) {
  MAIN_PACKAGE_RESULT& result = results[user];
  result.done = 1;
  result.success = success ? 1 : 0;
  return 1;
}

// Posts the load and returns without waiting; the caller has to pump loading frames before it uses
// the contents. The id is not checked here. The target context is chosen in order: a roster row
// goes into the context passed in, the menu framework's package into the framework's global
// context, and the rest into their own slot of shared_contexts.
void LoadPackage(int32_t id, KZSTATICCONTEXT* roster_context) {
  const MAIN_PACKAGE& p = PACKAGES[id];
  KZRESOURCECONTEXT* parent = p.parent == MAIN_PACKAGE_UI_CONTEXT_SET ? VelkoMenu_GetUiContextSet() : nullptr;
  // "VelkoGlobal.iff" is the menu framework's global context: the front
  // end's packages load under it.
  KZSTATICCONTEXT* context = p.parent == MAIN_PACKAGE_INTO_ROSTER_CONTEXT ? roster_context
                             : id == MAIN_PACKAGE_VELKOGLOBAL           ? VelkoMenu_GetGlobalContext()
                                                                        : &shared_contexts[id];
  // Cleared before posting, not after: the done mark of an earlier load of this id must not pass
  // for this one, and a completion that comes in quickly must not be wiped.
  results[id] = {};
  results[id].posted = Loading_GetService().LoadStaticContext(context, p.context_hash, p.path, parent, nullptr, nullptr,
                                                               &OnPackageLoaded, static_cast<uintptr_t>(id), 0,
                                                               p.file_hash, p.line);
}

// The table files stand in for tables the shared packages would carry.
constexpr MAIN_DATA_FILE DATA_FILES[] = {
    {"namedscripts.dat", [] { return Player_LoadNamedScriptFile(NAMED_SCRIPT_FILE); }, &Player_GetNamedScriptError},
    {"passtable.dat", [] { return Anim_LoadPassTableFile(PASS_TABLE_FILE); }, &Anim_GetPassTableError},
    {"contactpairs.dat", &Anim_LoadContactPairs, &Anim_GetContactPairError},
    {"shottables.dat", [] { return Ball_LoadShotTableFile(BALL_SHOT_TABLE_FILE); }, &Ball_GetShotTableError},
    {"obstaclerows.dat", &Anim_LoadObstacleRows, &Anim_GetObstacleRowError},
    {"songkeys.dat", &GameMode_LoadSongKeyFile, &GameMode_GetSongKeyError},
    {"behaviortables.dat", &Behavior_LoadTablesFile, &Behavior_GetTablesError},
};
static_assert(sizeof DATA_FILES / sizeof DATA_FILES[0] == MAIN_DATA_FILE_COUNT, "every data file once");
// 0 means refused or not tried yet; the two look alike here. The text in data_file_errors tells
// them apart, since a refusal leaves a reason there and an untried file leaves it empty.
int32_t data_file_results[MAIN_DATA_FILE_COUNT] = {};
// Each reason is a copy of at most 95 characters and its terminator; a longer one is cut.
char data_file_errors[MAIN_DATA_FILE_COUNT][96] = {};

// A refused table keeps the one it had; the reason goes to the report and
// stays for the caller.
void LoadDataFile(int32_t id) {
  const MAIN_DATA_FILE& file = DATA_FILES[id];
  data_file_results[id] = file.load();
  // Emptied before the result is looked at, so a file that loads after an earlier refusal does not
  // keep the old reason.
  data_file_errors[id][0] = 0;
  if (data_file_results[id]) return;
  const char* reason = file.reason();
  // A loader that gives null or an empty reason is reported as "refused", so a failed file never
  // has an empty error text. The text is copied because the loader owns its own and may change it
  // later.
  std::snprintf(data_file_errors[id], sizeof data_file_errors[id], "%s", reason && *reason ? reason : "refused");
  Main_Report("\"%s\" not loaded: %s", file.name, data_file_errors[id]);
}

// --------------------------------------------------------- loading frames

int (*frame_callback)() = nullptr;
void (*frame_trace)(const char*) = nullptr;
// Counts passes over every pump since the program started and is not reset between them; a caller
// interested in one pump takes the difference.
uint32_t pass_count = 0;
uint32_t (*input_pressed)(int32_t, int32_t) = &Online_GetInputPressed;

// Gives the pass its length in seconds. The previous tick lives in Main_PumpLoadingFrames, since
// the frame itself is made anew for each pass; the first pass therefore measures from the start of
// the pump.
void Measure(MAIN_LOADING_FRAME& f) {
  uint64_t now = Util_ReadTimer();
  // The unsigned difference is read as signed before it becomes a float. With a last tick of 103
  // and a current one of 100 the result is -3 ticks, a tiny negative time, where the unsigned
  // value would be close to 2 to the power of 64.
  f.seconds = static_cast<float>(static_cast<int64_t>(now - *f.last_tick)) * Util_SecondsPerTick;
  *f.last_tick = now;
}

// The request thread stops on a quit request, so the loads it holds never
// finish: a quit ends the pump, and the main loop's first frame ends the run.
void UpdateEngine(MAIN_LOADING_FRAME& f) {
  // The two marks differ: ended drops the remaining steps of this pass, returned makes the pump
  // itself return. A quit needs both, or the pump would start another pass.
  if (Util_UpdateEngine()) f.returned = f.ended = 1;
}

int HasFrameCallback(const MAIN_LOADING_FRAME&) { return frame_callback != nullptr; }

void AskFrameCallback(MAIN_LOADING_FRAME& f) {
  // An answer of 0 sets ended but not returned, so the pump goes straight round and asks again.
  // While the callback holds back, the idle check is not reached either; a quit is then the one
  // way out of the pump.
  if (!frame_callback()) {
    f.ended = 1;  // held back: the next pass, without drawing
    return;
  }
  // One yes is enough: the callback is dropped, HasFrameCallback skips this step from the next
  // pass on, and the current pass carries on to its updates and drawing.
  frame_callback = nullptr;
}

// Without wait_for_boot an idle loading service ends the pump here, ahead of the drawing steps, so
// a pump with nothing to load makes one pass and shows no frame. With it, idle is only noted for
// the steps that follow.
void CheckIdle(MAIN_LOADING_FRAME& f) {
  f.idle = Loading_GetService().IsIdle();
  if (f.idle && !f.wait_for_boot) f.returned = f.ended = 1;
}

int IdleWaiting(const MAIN_LOADING_FRAME& f) { return f.idle && f.wait_for_boot; }
// The boot-up can be skipped only once the loads are finished, however early a button is pressed,
// because the front end needs what is still loading.
int IdleWaitingSkippable(const MAIN_LOADING_FRAME& f) { return IdleWaiting(f) && bootup->is_skippable(); }

// Joins the buttons of the controller slots so that any of them can skip. If one slot gives 0x1
// and another 0x4, pressed is 0x5 and is tested once against the mask.
void CheckSkipButtons(MAIN_LOADING_FRAME& f) {
  uint32_t pressed = 0;
  for (int32_t slot = 0; slot < MAIN_CONTROLLER_SLOTS; ++slot) pressed |= input_pressed(slot, 0);
  if (pressed & MAIN_BOOTUP_SKIP_MASK) f.returned = f.ended = 1;
}

// Reached only with the loads done, so a boot-up that ends early keeps being updated and drawn
// until the loading service is idle.
void CheckBootFinished(MAIN_LOADING_FRAME& f) {
  if (bootup->is_finished()) f.returned = f.ended = 1;
}

// The order carries the logic. Measure comes first because later steps read seconds. Quit,
// callback and the end checks stand before Gfx_BeginFrame, and no step after it can set ended, so
// a frame that was begun is also ended. The middle entry of a row is its condition; null means the
// step runs whenever the pass gets that far.
constexpr MAIN_STEP<MAIN_LOADING_FRAME> FRAME_STEPS[] = {
    {"measure the pass", nullptr, &Measure},
    {"Util_UpdateEngine", nullptr, &UpdateEngine},
    {"frame callback", &HasFrameCallback, &AskFrameCallback},
    {"Main_UpdatePlatform", nullptr, [](MAIN_LOADING_FRAME& f) { Main_UpdatePlatform(f.seconds); }},
    {"Main_UpdateBootUp", nullptr, [](MAIN_LOADING_FRAME& f) { bootup->update(f.seconds); }},
    {"Gfx_UpdateFullScreenEffects", nullptr, [](MAIN_LOADING_FRAME& f) { Gfx_UpdateFullScreenEffects(f.seconds); }},
    {"Overlay_UpdatePresentationTimers", nullptr,
     [](MAIN_LOADING_FRAME& f) { Overlay_UpdatePresentationTimers(f.seconds); }},
    {"Overlay_UpdateMovie", nullptr, [](MAIN_LOADING_FRAME& f) { Overlay_UpdateMovie(f.seconds); }},
    {"Online_UpdateMenus", nullptr, [](MAIN_LOADING_FRAME& f) { Online_UpdateMenus(f.seconds); }},
    {"LOADING_THREAD::IsIdle", nullptr, &CheckIdle},
    {"Main_SyncOnlinePeers", &IdleWaiting, [](MAIN_LOADING_FRAME& f) { Main_SyncOnlinePeers(f.seconds); }},
    {"Online_GetInputPressed", &IdleWaitingSkippable, &CheckSkipButtons},
    {"Main_IsBootUpFinished", &IdleWaiting, &CheckBootFinished},
    {"Gfx_BeginFrame", nullptr, [](MAIN_LOADING_FRAME&) { Gfx_BeginFrame(); }},
    {"Gfx_ClearFrame", nullptr, [](MAIN_LOADING_FRAME&) { Gfx_ClearFrame(0, 0, 1.0f); }},
    {"Gfx_BeginFullScreenEffects", nullptr, [](MAIN_LOADING_FRAME&) { Gfx_BeginFullScreenEffects(1); }},
    {"Main_DrawBootUp", nullptr, [](MAIN_LOADING_FRAME&) { bootup->draw(); }},
    {"Gfx_ApplyFullScreenEffects", nullptr, [](MAIN_LOADING_FRAME&) { Gfx_ApplyFullScreenEffects(); }},
    {"Overlay_DrawMovie(0)", nullptr, [](MAIN_LOADING_FRAME&) { Overlay_DrawMovie(0); }},
    {"Gfx_EndFrame", nullptr, [](MAIN_LOADING_FRAME&) { Gfx_EndFrame(); }},
};
static_assert(sizeof FRAME_STEPS / sizeof FRAME_STEPS[0] == MAIN_LOADING_FRAME_STEP_COUNT,
              "every loading-frame step once");

// ------------------------------------------------------- resource handlers

constexpr MAIN_NAMED_CALL FIRST_HANDLERS[] = {
    // DIRECTOR_RESOURCE_HANDLER, then DIRECTOR_DELTA_RESOURCE_HANDLER in front of it.
    {"Script_RegisterDirectorHandlers", &Script_RegisterDirectorHandlers},
    {"CREDITSRESOURCE_HANDLER", &FrontEnd_RegisterCreditsHandler},
    // Appends ANM_RESOURCE_SINGLE_ACTOR_HANDLER, ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER
    // and ANM_RESOURCE_POSE_TABLE_HANDLER, in that order.
    {"ANM_RESOURCE_*_HANDLER", &Anim_RegisterClipHandlers},
    {"Audio_InitSpeechCaches", &Audio_InitSpeechCaches},
    {"SPEECHPREBUILTCACHE_RESOURCE_HANDLER", &Audio_RegisterSpeechPrebuiltCacheHandler},
    {"SPEECHBANKSCHEDULE_RESOURCE_HANDLER", &Arena_RegisterSpeechBankScheduleHandler},
    {"SPEECHINDEX_RESOURCE_HANDLER", &Audio_RegisterSpeechIndexHandler},
    {"SPEECHINDEX_NEW_RESOURCE_HANDLER", &Audio_RegisterSpeechIndexNewHandler},
    // Appends EVENTRESPONSE_RESOURCE_HANDLER, then EVENTRESPONSE_BEAT_TABLE_RESOURCE_HANDLER.
    {"Audio_RegisterEventResponseHandlers", [] { Audio_RegisterEventResponseHandlers(); }},
    {"FSM_RESOURCE_HANDLER", &Gfx_RegisterFsmHandler},
    {"LAYOUT_RESOURCE_HANDLER", &VelkoMenu_RegisterLayoutHandlers},
    {"STRING_RESOURCE_HANDLER", &Audio_RegisterStringHandler},
    {"DOWNLOADABLECONTENTRESOURCEHANDLER", &File_RegisterDownloadableContentHandler},
    {"PLAYERCREATE_PRESET_RESOURCE_HANDLER", &PlayerCreate_RegisterPresetHandler},
    {"AUDIOFILTER_RESOURCE_HANDLER", &Audio_RegisterFilterHandler},
    {"AUDIOMACRORESOURCE_HANDLER", &Audio_RegisterMacroHandler},
    {"CLOTHRESOURCE_HANDLER", [] { PlayerModel_RegisterClothHandler(); }},
    {"AORESOURCE_HANDLER", &Audio_RegisterObjectHandler},
    {"AOSSRESOURCE_HANDLER", &Audio_RegisterObjectSetHandler},
    {"SCOCSRESOURCE_HANDLER", &Gfx_RegisterScocsHandler},
    {"RAWDATA_RESOURCE_HANDLER", &Replay_RegisterRawDataHandler},
    {"MOVIERESOURCE_HANDLER", &VelkoMenu_RegisterMovieHandler},
    {"CROWDDATA_RESOURCE_HANDLER", &Arena_RegisterCrowdDataHandler},
    {"OVERLAY_RESOURCE_HANDLER", &Overlay_RegisterResourceHandler},
};
static_assert(sizeof FIRST_HANDLERS / sizeof FIRST_HANDLERS[0] == MAIN_FIRST_HANDLER_GROUP_COUNT,
              "every handler of the first group once");

// Registered by Step10, right after the first group in step 9. Both groups are thus in place
// before Step19 loads the shared packages, whose resources may need them. A new handler also needs
// the group's count raised, or the assertion below fails.
constexpr MAIN_NAMED_CALL SECOND_HANDLERS[] = {
    {"COLLISION_RESOURCE_HANDLER", &Actor_RegisterCollisionHandler},
    {"CROWDANIM_FSM_RESOURCE_HANDLER", &Arena_RegisterCrowdAnimHandler},
    {"UNIFORM_RESOURCE_HANDLER", &GameMode_RegisterUniformHandler},
    {"UNIFORM_ART_RESOURCE_HANDLER", &GameText_RegisterUniformArtHandler},
    {"SNAPSHOT_RESOURCE_HANDLER", &Franchise_RegisterSnapshotHandler},
    {"FXTWEAKABLES_RESOURCE_HANDLER", &Gfx_RegisterFxTweakableHandlers},
    {"CURVEANIM_RESOURCE_HANDLER", &Anim_RegisterCurveHandler},
    {"SIGNATURE_RESOURCE_HANDLER", &Anim_RegisterSignatureHandler},
    {"ANIMGRAPHRESOURCEHANDLER", &Player_RegisterAnimGraphHandler},
    {"PLAYDATARESOURCEHANDLER", &Ball_RegisterPlayDataHandler},
    {"PASS_TABLE_RESOURCEHANDLER", &MultiAnim_RegisterPassTableHandler},
    {"VEGASLIGHTING_HANDLER", &GameText_RegisterVegasLightingHandler},
    {"GLOBALLIGHTING_HANDLER", &Presentation_RegisterGlobalLightingHandler},
    {"KAVTODAY_RESOURCE_HANDLER", &Online_RegisterKavTodayHandler},
    {"TEASEREDIT_RESOURCE_HANDLER", &Presentation_RegisterTeaserEditHandler},
    {"RETEASE_RESOURCE_HANDLER", &Presentation_RegisterReteaseHandler},
    {"PRESS_QUESTION_RESOURCE_HANDLER", &Career_RegisterPressQuestionHandler},
    {"PREDRAFT_QUESTION_RESOURCE_HANDLER", &Career_RegisterPredraftQuestionHandler},
    {"HOF_SPEECH_RESOURCE_HANDLER", &Career_RegisterHofSpeechHandler},
    {"TESK_ID::RESOURCE_HANDLER", &PlayerCreate_RegisterShoeDesignHandler},
    {"UPDATEINFORESOURCEHANDLER", &VelkoMenu_RegisterUpdateInfoHandler},
};
static_assert(sizeof SECOND_HANDLERS / sizeof SECOND_HANDLERS[0] == MAIN_SECOND_HANDLER_GROUP_COUNT,
              "every handler of the second group once");

// Calls strictly in table order. Where a handler's place in the chain matters, as the notes in the
// first group describe, moving a row changes which handler comes first.
void RunCalls(const MAIN_NAMED_CALL* calls, int32_t count) {
  for (int32_t i = 0; i < count; ++i) calls[i].call();
}

// ----------------------------------------------------------------- UI heap

constexpr uint32_t kUiHeapBytes = 0x40000;
constexpr uint32_t kUiHeapLine = 1411;
// The heap object lives in this static block and is built there by placement new, so it takes
// nothing from the main heap and exists only after its memory has been obtained. Its destructor is
// never run.
alignas(16) uint8_t ui_heap_storage[sizeof(KZHEAP2)];
KZHEAP2* ui_heap = nullptr;

// Makes the UI heap on first use and gives the same one afterwards. It is a region of 0x40000
// bytes, 256 KiB, cut from the main heap. Null means that the main heap is missing or could not
// serve the block; nothing is kept in that case, so a later call tries again.
KZHEAPINTERFACE* TakeUiHeap() {
  if (ui_heap) return ui_heap;
  KZHEAPINTERFACE* main_heap = Main_GetMainHeap();
  void* block = main_heap ? main_heap->Alloc(kUiHeapBytes, 16, 4, kTagFile, kUiHeapLine) : nullptr;
  if (!block) return nullptr;
  ui_heap = new (ui_heap_storage) KZHEAP2();
  ui_heap->Init(0, nullptr, 0, u"UI");
  ui_heap->AddRegion(block, kUiHeapBytes, kTagFile, kUiHeapLine);
  return ui_heap;
}

// The main heap does not retry an allocation it cannot serve.
KZHEAPINTERFACE* NoRetry(KZHEAPINTERFACE*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return nullptr; }

// ----------------------------------------------------------------- steps

constexpr int32_t kRosterLogLine = 0x6FA;

void (*trace)(const char*) = nullptr;

// Has to be first: Step19, Step21 and Step36 take the roster context from init, and it is null
// until this line has run.
void Step1(MAIN_MODULE_INIT& init) {
  init.roster_context = &roster_context;
  Util_UpdateEngine();
  Gfx_SetTerminateOnQuit(1);
}

// Runs before any step that calls LoadPackage. The sync service must already be set up when Step21
// asks for the roster, since its second attempt differs from the first by the "NO_SYNC_SERVICE:"
// prefix of the path.
void Step3(MAIN_MODULE_INIT&) {
  File_InitFileInfoCache();
  Online_InitSyncService();
  Online_LoadContentPackage();
  Online_InitMatchModule();
  main_seam::GameLoaderInitMemoryDevice();
}

// The full-screen effects must be ready before Step16 pumps for the first time, because each drawn
// pass updates, begins and applies them.
void Step10(MAIN_MODULE_INIT&) {
  Main_RegisterResourceHandlers();
  Gfx_InitFramePacing();
  VelkoMenu_InitUiDisplayState(Gfx_GetDisplaySettings());
  VelkoMenu_UpdateDisplayFlags();
  Gfx_InitFullScreenEffects();
}

void Step15(MAIN_MODULE_INIT&) {
  // The loading screen's reset took the reference that set these heaps up.
  SHARED_RESOURCE_CACHE* cache = GameMode_GetSharedCache(GAMEMODE_CACHE_FRONT_END);
  // Started and shown before the first pump in Step16, whose passes already update and draw the
  // boot-up. The two heaps come from the front end's shared cache, so step 14 with its
  // loading-screen reset has to run earlier.
  bootup->start(GameMode_GetResourceCacheHeap(cache, 0), GameMode_GetResourceCacheHeap(cache, 1));
  bootup->show();
}

void Step16(MAIN_MODULE_INIT&) {
  Main_SetLastFrameTick(Util_ReadTimer());
  GameText_InitLocalisation();
  // The first pump of the start-up. With 0 it waits for whatever is queued by now and not for the
  // boot-up screen, which goes on playing through the later steps.
  Main_PumpLoadingFrames(0);
}

// Both generators from the timer: the game's, which gameplay draws from,
// and the engine's. Left unseeded the game's would hold only zeros and
// give 0 for every draw.
void Step17(MAIN_MODULE_INIT&) {
  // The cast keeps the low 32 bits of the timer, the part that changes fastest, so two starts
  // close together still get different seeds. The timer is read again for the engine's generator
  // instead of sharing one value.
  Util_GetGameRandomGenerator().Seed(static_cast<uint32_t>(Util_ReadTimer()));
  Util_SeedRandom(static_cast<uint32_t>(Util_ReadTimer()));
}

// Posts the three shared packages together and waits for them in one pump. A package that fails is
// recorded in results but does not stop the start-up.
void Step19(MAIN_MODULE_INIT& init) {
  for (int32_t id : {MAIN_PACKAGE_PLAYDATA, MAIN_PACKAGE_GLOBAL, MAIN_PACKAGE_VELKOGLOBAL})
    LoadPackage(id, init.roster_context);
  Main_PumpLoadingFrames(0);
  // Comes after the pump, with the shared packages no longer loading. Each file is loaded directly
  // by its call and needs no pump of its own; one refusal does not keep the next file from being
  // tried.
  for (int32_t id = 0; id < MAIN_DATA_FILE_COUNT; ++id) LoadDataFile(id);
}

// The calls queue their work one after another and the single pump at the end waits for all of it,
// so the loading screen runs through one wait instead of several.
void Step20(MAIN_MODULE_INIT&) {
  GameText_InitSpreadsheets();
  Script_LoadDirectorDatabase(0);
  FrontEnd_InitLoadingDirector();
  Script_EnsureCareerDatabaseRequested();
  File_InitDownloadableContent();
  Main_PumpLoadingFrames(0);
}

// Posts, waits and unloads by hash, in that order: without the pump the unload would meet a
// request still under way. Since both roster rows use the same context and hash, the first must be
// released before the second is posted.
void LoadRoster(MAIN_MODULE_INIT& init, int32_t id) {
  LoadPackage(id, init.roster_context);
  Main_PumpLoadingFrames(0);
  Loading_GetService().UnloadContextByHash(PACKAGES[id].context_hash, nullptr, 0);
}

// Judges success by the roster data and not by the package result, so a package that arrives
// without giving a usable roster also leads to the second one.
void Step21(MAIN_MODULE_INIT& init) {
  LoadRoster(init, MAIN_PACKAGE_ROSTER);
  if (RosterData_IsLoaded()) return;
  const TANGLER_LOG_VALUE values[] = {
      Tangler_LogInteger(kRosterLogLine), Tangler_LogText("FAILED"),
      Tangler_LogText("Online Sync Service Roster failed to load. Using default roster")};
  Tangler_LogLine("Main_InitModule", values, 3);
  // The log line above is written in any case; the event is sent only while online logging is on.
  if (Tangler_IsOnlineLoggingOn())
    Tangler_ReportEvent(kRosterLogLine, kRosterLogLine, "Main_InitModule"_kzhash, "FAILED"_kzhash);
  // The last attempt: its outcome is not checked here, and the start-up continues either way.
  LoadRoster(init, MAIN_PACKAGE_SHIPPED_ROSTER);
}

void Step22(MAIN_MODULE_INIT&) {
  GameMode_ResetGameSettings();
  GameMode_ClearUserSlotValue6();
  Controller_InitConfig();
  VelkoMenu_LoadIconNavigation();
  VelkoMenu_InitQuickNav();
  // Stands before the fade, the save manager and the controller set-up, so a timed callback that
  // one of them adds is not lost to this reset.
  Main_ResetAllTimedCallbacks();
  Main_InitScreenFade();
  main_seam::InitSaveManager();
  Controller_InitBotFilter();
  Online_InitPeerSync();
  Controller_InitManager();
  Controller_InitPrompts();
  Online_ResetContentState();
}

// Follows Step21 because the accessors and schedules made here work on the roster's data. The
// schedule module comes before the second schedule for the same kind of reason.
void Step23(MAIN_MODULE_INIT&) {
  GameMode_InitLivingSeason();
  ScriptBind_InitGameEvents();
  Overlay_InitPresentationState();
  Overlay_InitOverlays();
  RosterData_InitAccessors();
  RosterData_InitScheduleModule();
  Stats_CreateSecondSchedule();
  GameMode_InitDataManager();
  GameMode_ResetPlaySetup();
  PlayCache_Init();
}

void Step28(MAIN_MODULE_INIT&) {
  // Made once: a second initialisation keeps the process and its menus.
  MENU_PROCESS* process = Main_GetMainProcess();
  if (!process) {
    // The root menu is read from the boot-up table at this moment; a table installed later does
    // not change the menu of the process that already exists.
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(MAIN_PROCESS_KIND_HASH, bootup->root_menu));
    Main_SetMainProcess(process);
  }
  // If no process could be made, the main slot holds null and the word is not set. The later steps
  // pass the slot's content on as it is.
  if (process) VelkoMenu_SetProcessWord(process, 1);
}

// The public-address entry is optional and skipped when null. The pump at the end waits for what
// the venue and the speech have queued before step 30 loads the front end's packages.
void Step29(MAIN_MODULE_INIT&) {
  Arena_InitVenue();
  // The arena's public-address speech chooses its lookup through its entry.
  if (const auto init = Audio_GetServices().Audio_InitPublicAddress) init();
  GameType_ResetSituationGoals();
  Overlay_InitSpecialPortrait();
  Main_PumpLoadingFrames(0);
}

// Runs after the waiting pump of step 31, so the boot-up is finished, skipped or cut short by a
// quit. The screen is left before its data is unloaded. No later step here pumps loading frames; a
// pump would update and draw the unloaded boot-up again.
void Step32(MAIN_MODULE_INIT&) {
  bootup->leave(Main_GetMainProcess());
  bootup->unload();
  FrontEndPage_StartLoadingScreens();
}

// Needs the main process from Step28, which the user slots are set up with.
void Step34(MAIN_MODULE_INIT&) {
  Controller_InitUserSlots(Main_GetMainProcess());
  VelkoMenu_InitUiDatabases();
  PlayerCreate_ResetEditSession();
  Online_InitMenuState();
  Autosave_RefreshPendingImage();
}

// No step after this one uses the roster context. The roster steps must stay ahead of it.
void Step36(MAIN_MODULE_INIT& init) { init.roster_context->Unload(); }

// The number in a function's name is its place in this table counted from 1: Step19 is the
// nineteenth row. Inserting or moving a row puts the names out of step. The text is what the trace
// hears. Every condition is null, so no row is skipped by a condition of its own.
constexpr MAIN_STEP<MAIN_MODULE_INIT> STEPS[] = {
    {"roster context, Util_UpdateEngine, Gfx_SetTerminateOnQuit", nullptr, &Step1},
    {"VelkoMenu_InitUserSlots", nullptr,
     [](MAIN_MODULE_INIT&) {
       VelkoMenu_InitUserSlots();
       VelkoMenu_InitSpareUserSlots();
     }},
    {"default-device chain", nullptr, &Step3},
    {"VelkoMenu_InitTextPool", nullptr,
     [](MAIN_MODULE_INIT&) { TextValue_InitPool(TEXT_POOL_NODES, Main_GetMainHeap()); }},
    {"Online_InitSessionState, Online_ResetStatsState", nullptr,
     [](MAIN_MODULE_INIT&) {
       Online_InitSessionState();
       Online_ResetStatsState();
     }},
    {"main heap out-of-memory handler", nullptr,
     [](MAIN_MODULE_INIT&) {
       // From here on a main heap allocation that cannot be served comes back as null at once, and
       // callers such as TakeUiHeap have to test for it.
       if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->SetOutOfMemoryHandler(&NoRetry);
     }},
    {"Main_StartPlatform", nullptr, [](MAIN_MODULE_INIT&) { Main_StartPlatform(); }},
    {"RosterData_Init", nullptr, [](MAIN_MODULE_INIT&) { RosterData_Init(); }},
    {"resource handlers", nullptr,
     [](MAIN_MODULE_INIT&) { RunCalls(FIRST_HANDLERS, MAIN_FIRST_HANDLER_GROUP_COUNT); }},
    {"Main_RegisterResourceHandlers, frame pacer, UI display and view, full-screen effects", nullptr, &Step10},
    {"sound system, macro sounds, director state, presentation subjects", nullptr,
     [](MAIN_MODULE_INIT&) {
       Audio_InitSoundSystem();
       Audio_InitMacroSounds();
       // The script module comes before the calls that install natives, and these come before
       // Step20 loads the director database, so its scripts find their functions bound.
       Script_InitModule();
       Main_InstallDirectorNatives();
       Replay_ScriptNatives();
       Overlay_ScriptNatives();
       Main_InstallAudioNatives();
       Overlay_InitPresentationSubjects();
       Overlay_InitSubjectList();
       Overlay_InitPresentationModule();
       Overlay_InitRenderCallback();
       Main_InstallOverlayServices();
     }},
    {"GAME_LOADER start", nullptr, [](MAIN_MODULE_INIT&) { main_seam::GameLoaderStart(); }},
    {"FrontEnd_InitTitlePage", nullptr, [](MAIN_MODULE_INIT&) { FrontEnd_InitTitlePage(); }},
    {"Main_InitUiRuntime, FrontEndPage_ResetLoadingScreen", nullptr,
     [](MAIN_MODULE_INIT&) {
       Main_InitUiRuntime();
       FrontEndPage_ResetLoadingScreen(0);
     }},
    {"Main_StartBootUp, Main_ShowBootUpScreen", nullptr, &Step15},
    {"GameText_InitLocalisation, Main_PumpLoadingFrames", nullptr, &Step16},
    {"seed the random generator", nullptr, &Step17},
    {"Main_ClearResourceSyncTable, GameText_InitStyles, GameText_InitBusyPanel, PlayerCreate_StartShoeCompression",
     nullptr,
     [](MAIN_MODULE_INIT&) {
       Main_ClearResourceSyncTable();
       GameText_InitStyles();
       GameText_InitBusyPanel();
       PlayerCreate_StartShoeCompression();
     }},
    {"load the shared packages and the data files", nullptr, &Step19},
    {"spreadsheets, director database, loading director, career database, downloadable content", nullptr, &Step20},
    {"load the roster", nullptr, &Step21},
    {"game mode, settings, controllers, timed callbacks, fade, save manager", nullptr, &Step22},
    {"league and presentation state", nullptr, &Step23},
    {"sounds and automatic saves", nullptr,
     [](MAIN_MODULE_INIT&) {
       // Preparing the resident sounds and clearing the sound objects
       // (Audio_InitStaticSounds, Audio_ResetSoundObjects) is the sound
       // system's start of step 11 (its slot-list, resident-record and bank
       // group steps); doing it again would drop the banks it selected and
       // any boot sound that plays.
       Audio_InitSequenceStreams();
       // The player is made before the arena music is attached to it, and both precede step 25,
       // where Main_InitGameModules starts the event music.
       Audio_InitMusicPlayer();
       Audio_AttachArenaMusic();
       Audio_ResetCustomAudio();
       Main_ResetSaveRegistry();
       Autosave_ResetRunState();
       Autosave_InitPendingImage();
       Main_CreateSettingsSnapshot();
     }},
    {"Main_InitGameModules", nullptr, [](MAIN_MODULE_INIT&) { Main_InitGameModules(); }},
    {"UI data", nullptr,
     [](MAIN_MODULE_INIT&) {
       GameText_InitGui();
       VelkoMenu_InitDialogTexts();
       GameText_InitOverlayText();
       GameMode_InitLeagueManager();
       GameMode_InitSettingsSync();
     }},
    {"replays, presence, stat menus, spreadsheet heaps, rig runners", nullptr,
     [](MAIN_MODULE_INIT&) {
       Replay_InitState();
       Online_InitPresence();
       Stats_InitMenus();
       GameText_InitSpreadsheetHeaps();
       Rig_InitStallStatistic();
     }},
    {"VelkoMenu_CreateProcess", nullptr, &Step28},
    {"venue, public address, situation conditions, portrait capture", nullptr, &Step29},
    {"Main_LoadFrontEndPackages, GameMode_LoadModeResources", nullptr,
     [](MAIN_MODULE_INIT&) {
       // The packages are loaded and waited for in this step, so that the next one can enter the
       // front end with its data present.
       front_end->load();
       GameMode_LoadModeResources(0);
       Main_PumpLoadingFrames(0);
     }},
    {"Main_EnterFrontEnd, Main_PumpLoadingFrames(1)", nullptr,
     [](MAIN_MODULE_INIT&) {
       front_end->enter(1);
       // The one pump that also waits for the boot-up: it returns when the loads are done and the
       // screen has finished or been skipped, or on a quit.
       Main_PumpLoadingFrames(1);
     }},
    {"Main_LeaveBootUpScreen, Main_UnloadBootUp, FrontEndPage_StartLoadingScreens", nullptr, &Step32},
    {"Main_SetLastFrameTick, Main_SyncOnlinePeers", nullptr,
     [](MAIN_MODULE_INIT&) {
       // Taken again here so that the main loop's first frame does not count the whole start-up
       // since Step16 as its own length. The peers are synchronised with 0 seconds for the same
       // reason: no frame has passed yet.
       Main_SetLastFrameTick(Util_ReadTimer());
       Main_SyncOnlinePeers(0.0f);
     }},
    {"user slots, UI databases, edit session, online menus, pending image", nullptr, &Step34},
    {"MAIN_DISPLAYEVENTHANDLER", nullptr, [](MAIN_MODULE_INIT&) { Main_RegisterDisplayEventHandler(); }},
    {"unload the roster context", nullptr, &Step36},
    // After the rest: the prompt's dialog runs over the front end.
    {"Controller_RunStartupPrompt", nullptr,
     [](MAIN_MODULE_INIT&) { Controller_RunStartupPrompt(Main_GetMainProcess()); }},
};
static_assert(sizeof STEPS / sizeof STEPS[0] == MAIN_MODULE_INIT_STEP_COUNT, "every module step once");

}  // namespace module_init_local

namespace L = module_init_local;

// Install the table before Main_InitModule. Step15 starts it, the pumps update and draw it, Step28
// takes its root menu and Step32 leaves and unloads it; a change in between would unload a screen
// that was never started.
void Main_SetBootUpCalls(const MAIN_BOOTUP_CALLS* calls) { L::bootup = calls ? calls : &L::kNoBootUp; }
const MAIN_BOOTUP_CALLS& Main_GetBootUpCalls() { return *L::bootup; }
const MENU_DEFINITION* Main_GetRootMenu() { return L::bootup->root_menu; }
// Has to be set before step 30 loads the packages, and the same table must still be installed when
// step 31 enters the front end. Null restores the empty calls.
void Main_SetFrontEndPackageCalls(const MAIN_FRONTEND_PACKAGE_CALLS* calls) {
  L::front_end = calls ? calls : &L::kNoFrontEndPackages;
}
const MAIN_FRONTEND_PACKAGE_CALLS* Main_GetFrontEndPackageCalls() { return L::front_end; }

const MAIN_PACKAGE* Main_GetPackageTable() { return L::PACKAGES; }
// Returns a copy, so the caller asks again to see a load progress. An id out of range gives the
// same zeros as a package that was never requested.
MAIN_PACKAGE_RESULT Main_GetPackageResult(int32_t id) {
  if (id < 0 || id >= MAIN_PACKAGE_COUNT) return {};
  return L::results[id];
}

const MAIN_DATA_FILE* Main_GetDataFileTable() { return L::DATA_FILES; }
int32_t Main_GetDataFileResult(int32_t id) {
  return id < 0 || id >= MAIN_DATA_FILE_COUNT ? 0 : L::data_file_results[id];
}
// An empty text has three causes: the file loaded, it was not tried yet, or the id is out of
// range. Check Main_GetDataFileResult first. The pointer leads into a static buffer that the next
// load of the same file overwrites.
const char* Main_GetDataFileError(int32_t id) {
  return id < 0 || id >= MAIN_DATA_FILE_COUNT ? "" : L::data_file_errors[id];
}

MAIN_STEP_LIST<MAIN_MODULE_INIT> Main_GetModuleInitSteps() { return {L::STEPS, MAIN_MODULE_INIT_STEP_COUNT}; }
void Main_SetModuleInitTrace(void (*trace)(const char* call)) { L::trace = trace; }

const MAIN_NAMED_CALL* Main_GetFirstHandlerGroup() { return L::FIRST_HANDLERS; }
const MAIN_NAMED_CALL* Main_GetSecondHandlerGroup() { return L::SECOND_HANDLERS; }

// The shared state starts zeroed and lives on this stack frame, so nothing may keep a pointer to
// it after the steps. The roster context it points to is static and outlives it.
void Main_InitModule() {
  MAIN_MODULE_INIT init = {};
  Main_RunSteps(Main_GetModuleInitSteps(), init, L::trace);
  // The devices and caches made above outlive loads still running at exit.
  Util_StopGlobalAsyncThreadAtExit();
}

void Main_RegisterResourceHandlers() { L::RunCalls(L::SECOND_HANDLERS, MAIN_SECOND_HANDLER_GROUP_COUNT); }

// Takes the UI heap first because the spreadsheet pool and later the spreadsheet heap are put on
// it. TakeUiHeap may give null, and that is passed on unchecked by this function.
void Main_InitUiRuntime() {
  KZHEAPINTERFACE* heap = L::TakeUiHeap();
  GameText_InitSpreadsheetStore();
  // The UI runtime in the order its parts need each other: the heap (and
  // the pools on it), the root database, the runtime, the editor link, the
  // built-in databases, then the link's flag.
  VelkoMenu_SetUiHeap(heap);
  VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
  VelkoMenu_SetUiTextObject(GameText_GetMenuText());
  VelkoMenu_SetTextTokenList(GameText_GetParameterList());
  // The pool is given the UI text object, so the object must have been set two lines earlier;
  // asked for sooner, it would not yet be the menu text.
  VelkoMenu_SetSpreadsheetProvider(GameText_CreateSpreadsheetPool(heap, VelkoMenu_GetUiTextObject()));
  GameText_SetSheetValueTier(&Franchise_GetPlayerValueTier);
  VelkoMenu_SetUiDebugPicking(1);
  // The height is fixed at 720 units and the width follows the shape of the screen: 1280 by 720 is
  // 16:9, 960 by 720 is 4:3. Layout code can rely on the same vertical range in both.
  UI_SYSTEM::SetScreenSize(VelkoMenu_GetUiSystem(), VelkoMenu_IsWidescreen() ? 1280.0f : 960.0f, 720.0f);
  VelkoMenu_InitUiRuntime();
  VelkoMenu_CreateWhiteTexture();
  Main_RegisterMenuEventHandler();
  KZUICOMM::InitModule();
  // Static because its address is handed on and must stay valid after this function returns. It is
  // filled on the first call only, so the three database pointers are the ones given at that time.
  static const UI_DATABASE_SERVICES databases = {nullptr, nullptr, FrontEndPage_GetGameInfoDatabase(),
                                                 FrontEndPage_GetSubjectDatabase(), FrontEndPage_GetScoreDatabase()};
  VelkoMenu_SetDatabaseServices(&databases);
  // Comes after the services are set, so that the built-in databases can find them while they are
  // registered.
  VelkoMenu_RegisterBuiltinDatabases(VelkoMenu_GetGlobalDatabase());
  UI_SYSTEM::SetFlags(VelkoMenu_GetUiSystem(), UI_FLAG_EDITOR_LINK, UI_FLAG_EDITOR_LINK);
  GameText_InitTables();
  GameText_SetSpreadsheetHeap(heap);
  FrontEnd_InitHelpText();
}

// Runs as step 25, with the packages, data files, roster and game settings already dealt with by
// Step19 to Step23. It does not pump, so loads queued here are waited for by a later step.
void Main_InitGameModules() {
  main_seam::GameLoaderClearReadQueue();
  Player_InitEditTables();
  VelkoMenu_SetMenuGuards(&Main_MenuGuardFirst, &Main_MenuGuardSecond);
  PlayerCreate_SetMenuGuard(&Main_MenuGuardFirst);
  // The entries point at the configuration's own values, from "CLOTH_LOGICAL_THREAD_3" down to "_0".
  const int32_t* values = Main_GetConfigValues().values;
  // Entry 0 stands for logical thread 3 and entry 3 for logical thread 0. The array and the list
  // are locals and end with this function; only the configuration values they point to live on.
  const UTIL_LIST_ENTRY cloth[4] = {{&values[MAIN_CONFIG_CLOTH_LOGICAL_THREAD_3], nullptr},
                                    {&values[MAIN_CONFIG_CLOTH_LOGICAL_THREAD_2], nullptr},
                                    {&values[MAIN_CONFIG_CLOTH_LOGICAL_THREAD_1], nullptr},
                                    {&values[MAIN_CONFIG_CLOTH_LOGICAL_THREAD_0], nullptr}};
  UTIL_COUNTED_LIST list = {0, 4, cloth};
  PlayerModel_StartClothThreads(4, &list);
  GameType_InitModule();
  Camera_InitModule();
  // The event responses' initialisation (Audio_InitEventResponses): the
  // arena music starts on its own lookup for the front end (each match
  // starts it again).
  Audio_GetEventMusic().Start(-1);
  PlayerModel_InitModule();
  // The value from the arena's model textures is what GameMode_SetScaleLevel works with, so these
  // two lines cannot be swapped.
  int32_t textures = Arena_InitModelTextures();
  GameMode_SetScaleLevel(textures, 0, 1);
  FrontEnd_InitMenus();
  Behavior_InitModule();
  Stats_ResetLeaderTables();
  Arena_InitModule();
}

// The callback is asked once per pass until it answers non-zero and is then forgotten, so it must
// be set again for another pump. Null removes one that is still waiting.
void Main_SetLoadingFrameCallback(int (*callback)()) { L::frame_callback = callback; }
MAIN_STEP_LIST<MAIN_LOADING_FRAME> Main_GetLoadingFrameSteps() {
  return {L::FRAME_STEPS, MAIN_LOADING_FRAME_STEP_COUNT};
}
void Main_SetLoadingFrameTrace(void (*trace)(const char* call)) { L::frame_trace = trace; }
uint32_t Main_GetLoadingFramePassCount() { return L::pass_count; }
// Replaces the source of the buttons that skip the boot-up; null goes back to the online layer's
// input. The skip check always asks for frame 0.
void Main_SetLoadingFrameInput(uint32_t (*pressed)(int32_t slot, int32_t frame)) {
  L::input_pressed = pressed ? pressed : &Online_GetInputPressed;
}

// Blocks until a step sets returned. Suppose wait_for_boot is 0 and the loads need two passes:
// both are drawn, the third finds the service idle and returns undrawn, and the pass count has
// grown by 3.
void Main_PumpLoadingFrames(int32_t wait_for_boot) {
  uint64_t last_tick = Util_ReadTimer();
  for (;;) {
    // A fresh frame for each pass, so that ended, idle and returned do not carry over; an old
    // ended would stop the next pass at once. Only the last tick lives outside the loop.
    MAIN_LOADING_FRAME frame = {};
    frame.wait_for_boot = wait_for_boot;
    frame.last_tick = &last_tick;
    // Counted before the steps run, so passes held back by the callback and the final undrawn pass
    // are included.
    ++L::pass_count;
    Main_RunSteps(Main_GetLoadingFrameSteps(), frame, L::frame_trace);
    if (frame.returned) return;
  }
}
