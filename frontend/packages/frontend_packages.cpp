/*
 * Loads and unloads the front end's resource packages and runs the steps for entering and leaving
 * the front end. Main_LoadFrontEndPackages requests the packages; when the UI scenes arrive, a
 * callback sets up the glyph tables and shows the title tree, and the unload undoes this before
 * the scenes go. Main_EnterFrontEnd and Main_LeaveFrontEnd are a pair guarded by one flag, and the
 * logo packages live between them. Steps that belong to the shell go through a table of optional
 * functions, each with a fallback when it is not set.
 */
#include "frontend/packages/frontend_packages.h"

#include <new>

#include "audio/events/event_response.h"
#include "engine/dlc/dlc_devices.h"
#include "engine/file/file_system.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/async_context.h"
#include "engine/resource/context_set.h"
#include "engine/resource/static_context.h"
#include "engine/thread/async_thread.h"
#include "frontend/create_player/shoe_editor_frame.h"
#include "frontend/pages/page_handler.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/living_season.h"
#include "online/sync/sync_hold.h"
#include "presentation/arena/audio/speech_schedule.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "render/device/headless_device.h"
#include "render/effects/screen_transition.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_draw.h"
#include "ui/scene/quick_resume.h"
#include "ui/text/game_text_front_end.h"
#include "ui/text/game_text_language.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/glyph_tables.h"

namespace frontend_packages_local {

constexpr uint32_t kListFileHash = 0xA3E2EEB8u;
constexpr uint32_t kLocFileHash = 0x5EBB9F03u;

// These objects exist for the whole run, and Main_GetFrontEndContext gives out their addresses
// whether or not a package is loaded in them.
KZSTATICCONTEXT sync_context;
KZSTATICCONTEXT credits_context;
KZSTATICCONTEXT velko_context;
KZSTATICCONTEXT velko_dlc_context;
KZCONTEXTSET loc_set;
KZSTATICCONTEXT loc_member;
KZSTATICCONTEXT dlc_context;

struct LOGO_PACKAGE {
  const char16_t* path;
  uint32_t name_hash;
  int32_t slot_count;
  uint32_t line;
};
// Entry i loads into logo_storage[i], so the order here ties each package to its context object.
constexpr LOGO_PACKAGE kLogos[] = {
    {u"logos_large.iff", FRONTEND_LOGOS_LARGE_CONTEXT, 1, 134},
    {u"logos_medium.iff", FRONTEND_LOGOS_MEDIUM_CONTEXT, 32, 135},
    {u"logos_small.iff", FRONTEND_LOGOS_SMALL_CONTEXT, 34, 136},
};
constexpr int32_t kLogoCount = sizeof kLogos / sizeof kLogos[0];
static_assert(kLogoCount == 3, "three logo sizes");
// Never destroyed: at exit the loading thread their slots' requests name
// may be gone already, and the process's end frees what they hold.
alignas(KZASYNCCONTEXT) unsigned char logo_storage[kLogoCount][sizeof(KZASYNCCONTEXT)];
// The return value exists so that the initialiser of logo_contexts_made can make this call; the
// contexts are constructed there, ahead of their first load.
int32_t MakeLogoContexts() {
  for (auto& storage : logo_storage) new (storage) KZASYNCCONTEXT();
  return 1;
}
const int32_t logo_contexts_made = MakeLogoContexts();
// The storage is declared as bytes, so std::launder is needed to get a valid pointer to the object
// that placement new made in it.
KZASYNCCONTEXT* LogoContext(int32_t i) { return std::launder(reinterpret_cast<KZASYNCCONTEXT*>(logo_storage[i])); }

int32_t in_front_end = 0;
// A front-end request left pending from before; cleared on entry.
int32_t pending_request = 0;
// May be null, and each function in it may be null too; every use in this code tests both.
const FRONTEND_SHELL_SERVICES* shell = nullptr;

// The help line texts; they come with the menus' legends.
class HELPTEXT_PARAMETER_HANDLER final : public GAMETEXT_COUNTED_PARAMETER_HANDLER {
 public:
  HELPTEXT_PARAMETER_HANDLER() : GAMETEXT_COUNTED_PARAMETER_HANDLER(FRONTEND_HELPTEXT_NAMESPACE) {}
  // Gives no expansion: it returns 0 and writes neither to the buffer nor through the last
  // pointer.
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER*, const char16_t**) override { return 0; }
};
HELPTEXT_PARAMETER_HANDLER help_text;

// The front end's two game-event listeners; no UI game event is raised
// before the UI scenes exist, so they handle none yet.
class HELPTEXT_KZUUIGAMEEVENTHANDLER final : public KZUIGAMEEVENTHANDLER {};
class GAMEMODE_KZUUIGAMEEVENTHANDLER final : public KZUIGAMEEVENTHANDLER {};
HELPTEXT_KZUUIGAMEEVENTHANDLER help_text_listener;
GAMEMODE_KZUUIGAMEEVENTHANDLER game_mode_listener;

// "feloc.iff" has loaded: its member for "fe" in the current language,
// when it has one.
int OnLocLoaded(int success, uintptr_t) {
  if (!success) return 0;
  // A key of 0 means there is nothing to select. That case and a set without the key both end with
  // 0 and leave loc_member unloaded.
  const uint32_t key = GameText_GetLanguageMemberKey(&loc_set, u"fe");
  if (key == 0 || !loc_set.HasMember(key)) return 0;
  return Loading_GetService().SelectContextSetMember(&loc_set, key, &loc_member, nullptr, 0, 0, kLocFileHash, 76);
}

void SetSaveManagerFrontEnd(int32_t value) {
  if (shell && shell->set_save_manager_front_end) shell->set_save_manager_front_end(value);
}

// The shared menu text takes its font and glyph tables (the localisation
// set's, else a front end package's own), so the screens' texts draw in its
// default font.
int OnVelkoLoaded(int success, uintptr_t) {
  // A failed load leaves the glyph tables as they were and shows no title tree, yet it returns 1
  // just as a successful one does.
  if (!success) return 1;
  GameText_ResetGlyphTables();
  GameText_InitGlyphTables();
  FrontEnd_ShowTitleTree();
  return 1;
}

// The shared menu text lets go of the tables before their package goes;
// the localisation set's stay, so a match's overlays still print.
void ReleaseTextTables() {
  // Resident tables are the ones that don't depend on the package about to be unloaded, so they
  // are left in place.
  if (!GameText_AreGlyphTablesResident()) GameText_ReleaseGlyphTables();
}

}  // namespace frontend_packages_local

int32_t FrontEnd_ShowTitleTree() {
  auto* title = static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, FRONTEND_TITLE_TREE, KZUIELEMENT_TYPE));
  // The tree is absent until its package has loaded, which gives 0 here and adds nothing to the
  // UI.
  if (!title) return 0;
  UI_SYSTEM::AddElement(VelkoMenu_GetUiSystem(), title, 0);
  return 1;
}

int32_t FrontEnd_HasUiTree(uint32_t name) {
  return VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, name, KZUIELEMENT_TYPE) ? 1 : 0;
}

// Must run while the scenes' package is still loaded, because the trees are found by name among
// its resources. A tree that isn't found is skipped, so calling this after a partial load works
// too.
void FrontEnd_HideUiTrees() {
  UI_SYSTEM* system = VelkoMenu_GetUiSystem();
  for (uint32_t name : {FRONTEND_TITLE_TREE, FRONTEND_MENU_TREE, FRONTEND_ROSTER_TREE}) {
    auto* tree = static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, name, KZUIELEMENT_TYPE));
    if (!tree) continue;
    // A change recorded before the unload must not show the freed tree.
    UI_SYSTEM::DropDeferredChanges(system, [tree](const void* p) { return p == tree; });
    // A parked tree is taken out of the parked ones first, by name, and the removal by pointer
    // then follows for parked and unparked trees alike.
    if (UI_SYSTEM::IsParked(system, tree)) UI_SYSTEM::UnparkElement(system, name);
    UI_SYSTEM::RemoveElement(system, tree);
  }
}

void Main_SetFrontEndShellServices(const FRONTEND_SHELL_SERVICES* services) {
  // The pointer is kept and the table is not copied, so it must stay valid until it is replaced.
  frontend_packages_local::shell = services;
}
const FRONTEND_SHELL_SERVICES* Main_GetFrontEndShellServices() { return frontend_packages_local::shell; }

// Returns what the shell's function reports, or 0 without one. The quick-resume load below runs in
// either case, but is skipped when the object doesn't exist or is already loaded.
int32_t FrontEnd_RunStartupLoads(MENU_PROCESS* owner) {
  const FRONTEND_SHELL_SERVICES* s = frontend_packages_local::shell;
  const int32_t ran = s && s->run_startup_loads ? s->run_startup_loads(owner) : 0;
  // The quick-resume state reads its own save once the user's data is in.
  if (QuickResume_Get() && !QuickResume_Get()->loaded) QuickResume_Load();
  return ran;
}

int32_t FrontEnd_BeginMatchLoad() {
  const FRONTEND_SHELL_SERVICES* s = frontend_packages_local::shell;
  // The 0 tells the caller that no load was started.
  if (!s || !s->begin_match_load) return 0;
  s->begin_match_load();
  return 1;
}

int32_t FrontEnd_IsMatchLoaded() {
  const FRONTEND_SHELL_SERVICES* s = frontend_packages_local::shell;
  // Without a shell function the answer is 1: a load that nothing can run counts as finished, so a
  // caller waiting on it goes on.
  return s && s->is_match_loaded ? s->is_match_loaded() : 1;
}

void FrontEnd_PushMatchScreen(MENU_PROCESS* process) {
  const FRONTEND_SHELL_SERVICES* s = frontend_packages_local::shell;
  if (s && s->push_match_screen) s->push_match_screen(process);
}

void Main_LoadFrontEndPackages() {
  namespace L = frontend_packages_local;
  LOADING_THREAD& loading = Loading_GetService();
  // Created ahead of the loads and destroyed as the last step of the unload, so it exists for as
  // long as the UI packages do.
  QuickResume_Create();
  loading.LoadStaticContext(&L::sync_context, FRONTEND_SYNC_CONTEXT, u"frontend_sync.iff", nullptr, nullptr,
                            nullptr, nullptr, 0, 0, L::kListFileHash, 89);
  // The copy on the update device takes precedence when that device is ready; otherwise the plain
  // path is used.
  const char16_t* credits =
      File_GetFileSystem().IsDeviceReady(FRONTEND_UPDATE_DEVICE_HASH) ? u"UPDATE:credits.iff" : u"credits.iff";
  loading.LoadStaticContext(&L::credits_context, FRONTEND_CREDITS_CONTEXT, credits, nullptr, nullptr, nullptr,
                            nullptr, 0, 0, L::kListFileHash, 91);
  // The front end's UI scenes load under the root UI context, where the
  // UI runtime finds its element trees; the title tree shows once loaded.
  loading.LoadStaticContext(&L::velko_context, FRONTEND_VELKO_CONTEXT, u"VelkoFrontend.iff",
                            VelkoMenu_GetRootUiContext(), nullptr, nullptr, &L::OnVelkoLoaded, 0, 0, L::kListFileHash,
                            92);
  // This package has velko_context as its parent, so it is requested after it and must be unloaded
  // before it.
  loading.LoadStaticContext(&L::velko_dlc_context, FRONTEND_VELKO_DLC_CONTEXT, u"velko_kav_dlc_frontend.iff",
                            &L::velko_context, nullptr, nullptr, nullptr, 0, 0, L::kListFileHash, 93);
  Main_LoadFrontEndLocPackages();
  Gfx_InitScreenTransitions();
}

void Main_LoadFrontEndLocPackages() {
  namespace L = frontend_packages_local;
  LOADING_THREAD& loading = Loading_GetService();
  KZFILEINFO info = {};
  // The localisation set is optional: when the file system has no such file, nothing is requested
  // and OnLocLoaded doesn't run. The package after it is requested either way.
  if (File_GetFileSystem().GetFileInfo(&info, u"feloc.iff"))
    loading.LoadContextSet(&L::loc_set, FRONTEND_LOC_CONTEXT, u"feloc.iff", nullptr, nullptr, nullptr,
                           &L::OnLocLoaded, 0, 0, L::kLocFileHash, 91);
  loading.LoadStaticContext(&L::dlc_context, FRONTEND_DLC_CONTEXT, u"velko_kav_dlc.iff", VelkoMenu_GetGlobalContext(),
                            nullptr, nullptr, nullptr, 0, 0, L::kLocFileHash, 98);
}

// Goes roughly backwards through the load. The parameter is ignored.
void Main_UnloadFrontEndPackages(int32_t) {
  namespace L = frontend_packages_local;
  LOADING_THREAD& loading = Loading_GetService();
  Gfx_ShutdownScreenTransitions();
  loading.UnloadContext(&L::dlc_context, nullptr, 0);
  loading.UnloadContext(&L::loc_set, nullptr, 0);
  loading.UnloadContextByHash(FRONTEND_CREDITS_CONTEXT, nullptr, 0);
  loading.UnloadContextByHash(FRONTEND_SYNC_CONTEXT, nullptr, 0);
  // The trees and the text tables both use data of the scenes' package, so they are let go before
  // the two unloads below; otherwise the UI would keep pointers into freed memory.
  FrontEnd_HideUiTrees();
  L::ReleaseTextTables();
  // Child before parent: this context was loaded under velko_context.
  loading.UnloadContext(&L::velko_dlc_context, nullptr, 0);
  loading.UnloadContext(&L::velko_context, nullptr, 0);
  QuickResume_Destroy();
}

void Main_EnterFrontEnd(int32_t resume) {
  namespace L = frontend_packages_local;
  if (L::in_front_end) return;
  // Set before the steps run, so a nested call made by one of them returns at once, and
  // Main_IsInFrontEnd already answers 1 during the entry.
  L::in_front_end = 1;
  Audio_ResetEventResponses();

  L::pending_request = 0;
  Overlay_InitPortraitCache(10);
  GameMode_ClearCurrentModeRefs();
  Main_LoadLogoPackages();
  Arena_LoadPatchableAudio();
  VelkoMenu_LoadUpdateInfo();
  PlayerCreate_FrontEndStep();
  L::SetSaveManagerFrontEnd(1);

  GameText_ResetMaterialCallbacks();
  // The two calls are alternatives: a non-zero resume continues the living season, and zero
  // restarts it.
  if (resume) GameMode_ResumeLivingSeason();
  else GameMode_RestartLivingSeason();

  if (File_IsDownloadableContentReady()) File_LoadDownloadableCatalog();

  VelkoMenu_SetFrontEndWord(1);
  GameText_RegisterMaterialCallback();
  // The UI system and the text code are handed the addresses of these handlers, so
  // Main_LeaveFrontEnd has to take off each one added here.
  UI_SYSTEM::AddGameEventHandler(VelkoMenu_GetUiSystem(), &L::help_text_listener);
  UI_SYSTEM::AddGameEventHandler(VelkoMenu_GetUiSystem(), &L::game_mode_listener);
  UI_SYSTEM::AddGameEventHandler(VelkoMenu_GetUiSystem(), FranchiseMenu_GetPageHandler());
  GameText_LinkCountedParameterHandler(&L::help_text);

  // The last step of the entry, matched by the hold that opens Main_LeaveFrontEnd: the sync
  // service is held again before any part of the front end is taken down.
  Online_ReleaseSyncService();
}

void Main_LeaveFrontEnd() {
  namespace L = frontend_packages_local;
  // A leave without an entry does nothing, so the teardown below can't run twice for one entry.
  if (!L::in_front_end) return;
  Online_HoldSyncService();
  Audio_StopMatchSounds();

  // The argument is evaluated first, so the front-end word is already 0 when the season is parked,
  // and the parking gets that call's result.
  GameMode_ParkLivingSeason(VelkoMenu_SetFrontEndWord(0));

  if (File_IsDownloadableContentReady()) File_UnloadDownloadableCatalog();
  GameText_ClearMaterialCallbacks();
  Audio_ShutdownEventResponses();

  L::SetSaveManagerFrontEnd(0);
  PlayerCreate_FrontEndShutdown();
  VelkoMenu_UnloadUpdateInfo();
  Arena_UnloadPatchableAudio();
  Main_UnloadLogoPackages();
  Overlay_ShutdownPortraitCache();

  GameText_UnregisterMaterialCallback();
  VelkoMenu_RemoveUiHandler(&L::help_text_listener);
  VelkoMenu_RemoveUiHandler(&L::game_mode_listener);
  VelkoMenu_RemoveUiHandler(FranchiseMenu_GetPageHandler());
  GameText_UnlinkCountedParameterHandler(&L::help_text);
  // Cleared last, so Main_IsInFrontEnd still answers 1 throughout the teardown, and a nested leave
  // would not be turned away by the test at the top.
  L::in_front_end = 0;
}

int32_t Main_IsInFrontEnd() { return frontend_packages_local::in_front_end; }

void Main_LoadLogoPackages() {
  namespace L = frontend_packages_local;
  LOADING_THREAD& loading = Loading_GetService();
  for (int32_t i = 0; i < L::kLogoCount; ++i)
    loading.LoadAsyncContext(L::LogoContext(i), L::kLogos[i].name_hash, L::kLogos[i].path, L::kLogos[i].slot_count,
                             Util_GetGlobalAsyncThread(), nullptr, nullptr, nullptr, nullptr, 0, 0, L::kLocFileHash,
                             L::kLogos[i].line);
  // Runs after the three logo packages have been requested, for slots 0 up to the bracket's team
  // count. Both lookups' results are dropped here.
  for (int32_t i = 0; i < GameMode_GetBracketTeamCount(); ++i) {
    TEAMDATA* team = GameMode_GetTeamBySlot(i);
    GameText_FindTeamLogoTexture(team);
    GameText_FindTeamLogoTextureAlt(team);
  }
}

void Main_UnloadLogoPackages() {
  LOADING_THREAD& loading = Loading_GetService();
  // Unloading goes by name and leaves the context objects constructed, so the next entry loads
  // into the same storage.
  for (const frontend_packages_local::LOGO_PACKAGE& logo : frontend_packages_local::kLogos)
    loading.UnloadContextByHash(logo.name_hash, nullptr, 0);
}

// Gives the context's address without testing whether its package is loaded; an unknown name gives
// null. For the localisation it is the whole set, not the language member selected from it.
KZRESOURCECONTEXT* Main_GetFrontEndContext(uint32_t name_hash) {
  namespace L = frontend_packages_local;
  switch (name_hash) {
    case FRONTEND_SYNC_CONTEXT: return &L::sync_context;
    case FRONTEND_CREDITS_CONTEXT: return &L::credits_context;
    case FRONTEND_VELKO_CONTEXT: return &L::velko_context;
    case FRONTEND_VELKO_DLC_CONTEXT: return &L::velko_dlc_context;
    case FRONTEND_LOC_CONTEXT: return &L::loc_set;
    case FRONTEND_DLC_CONTEXT: return &L::dlc_context;
    default: break;
  }
  for (int32_t i = 0; i < L::kLogoCount; ++i)
    if (L::kLogos[i].name_hash == name_hash) return L::LogoContext(i);
  return nullptr;
}
