#include "shell/main/run/document_opener.h"

#include <cstdio>

#include "engine/diag/assert.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "frontend/menus/replay_modes_menu.h"
#include "gameplay/players/replay/save_file_list.h"
#include "presentation/replay/instant_replay_screens.h"
#include "presentation/replay/reel_menus.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/replay_documents.h"
#include "engine/loading/loading_thread.h"
#include "shell/main/run/main_run.h"
#include "shell/match/game_loader.h"
#include "shell/match/match_screen.h"
#include "shell/save/save_load.h"
#include "shell/save/save_manager.h"
#include "shell/save/save_screens.h"
#include "shell/save/save_services.h"
#include "shell/save/save_types.h"
#include "shell/save/save_write.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

namespace document_opener_local {

// The loader's rounds before a document's match gives up on it (each round
// waits for every queued package).
constexpr int32_t kLoaderRounds = 2000;

// The loaded name is not handed to the owners: the box names no file.
int32_t Refuse() {
  char line[160];
  std::snprintf(line, sizeof line, "saved document refused: %s\n", Replay_GetDocumentError());
  Util_DebugPrintA(0, line);
  Main_ShowLoadError(u"");
  return 0;
}

// The save lists' shared row: one list screen is up at a time.
int32_t g_row = 0;

template <int32_t Screen>
void Enter(MENU_PROCESS* process) {
  g_row = 0;
  Main_GetSaveScreenEnterHandler(Screen)(process);
}
// Every activation lists the files again (a load may have changed them).
void Activate(MENU_PROCESS* process) {
  Main_SaveScreenActivate(process);
  Main_SaveScreenRefresh(process);
  const int32_t rows = Main_SaveScreenRowCount();
  if (g_row >= rows) g_row = rows > 0 ? rows - 1 : 0;
}
void Move(int32_t step) {
  const int32_t rows = Main_SaveScreenRowCount();
  if (rows > 0) g_row = (g_row + step + rows) % rows;
}
void Up() { Move(-1); }
void Down() { Move(1); }
void Confirm(MENU_PROCESS* process) { Main_SaveScreenSelect(process, g_row); }

// The save list's index of the current row's file; -1 without one.
int32_t CurrentFileIndex() {
  const SAVE_SCREEN_STATE& state = Main_GetSaveScreenState();
  const uint32_t lo = static_cast<uint32_t>(state.type_mask), hi = static_cast<uint32_t>(state.type_mask >> 32);
  if (g_row < 0 || g_row >= Player_CountSaveFiles(lo, hi)) return -1;
  return Main_FindSaveByName(Player_GetSaveFileName(g_row, lo, hi));
}

// The reel maker's pickers list the saved replays it takes. Choosing one
// reads it whole into the reel maker's block; a file refused there gets the
// load-failed box and stays as it is.
void ChooseOpeningReplay(MENU_PROCESS* process) {
  const int32_t index = CurrentFileIndex();
  uint8_t* block = Replay_GetReelReplayBuffer();
  if (index < 0 || !block) return;
  // A failed read has shown its own error.
  if (!Main_ReadReelReplay(index, block, Replay_GetReelReplaySize())) return;
  if (!Replay_AcceptLoadedReplay(block, Replay_GetReelReplaySize()) || !Replay_OpenChosenReplay(process, index))
    Refuse();
}
void ChooseClipReplay(MENU_PROCESS* process) {
  const int32_t index = CurrentFileIndex();
  uint8_t* block = Replay_GetReelReplayBuffer();
  if (index < 0 || !block || !Main_ReadReelReplay(index, block, Replay_GetReelReplaySize())) return;
  if (!Replay_AcceptLoadedReplay(block, Replay_GetReelReplaySize()) || !Replay_TakeChosenReplayAsClip()) {
    Refuse();
    return;
  }
  // The clip taken, the editing screen beneath shows it (or its cut page).
  VelkoMenu_PopMenu(process);
}
void LeavePicker(MENU_PROCESS* process) {
  Replay_ReleaseReelReplayBuffer();
  Main_SaveScreenExit(process);
}

constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&Enter<SAVE_SCREEN_LOAD_MEDIA>>},
                                  {MENU_EVENT_ACTIVATE, MENU_CALLS<&Activate>},
                                  {MENU_EVENT_EXIT, MENU_CALLS<&Main_SaveScreenExitMedia>},
                                  {MENU_EVENT_UP, MENU_CALLS<&Up>},
                                  {MENU_EVENT_DOWN, MENU_CALLS<&Down>},
                                  {MENU_EVENT_CONFIRM, MENU_CALLS<&Confirm>},
                                  {0, nullptr}};
// The replay modes menu's row of saved replays and pressbooks opens it by
// this name.
const MENU_DEFINITION kMediaLoad = {.name_hash = FRONTEND_MEDIA_LOAD_SCREEN_HASH,
                                    .events = kEvents,
                                    .hook = &VelkoMenu_StandardScreenHook,
                                    .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};

constexpr MENU_EVENT kOpeningEvents[] = {
    {MENU_EVENT_ENTER, MENU_CALLS<&Enter<SAVE_SCREEN_LOAD_REEL_REPLAY>>},
    {MENU_EVENT_ACTIVATE, MENU_CALLS<&Activate, &Replay_ShowNoClipsMessage>},
    {MENU_EVENT_EXIT, MENU_CALLS<&LeavePicker>},
    {MENU_EVENT_UP, MENU_CALLS<&Up>},
    {MENU_EVENT_DOWN, MENU_CALLS<&Down>},
    {MENU_EVENT_CONFIRM, MENU_CALLS<&ChooseOpeningReplay>},
    {MENU_EVENT_BACK, MENU_CALLS<&Replay_LeaveReplayPicker>},
    {0, nullptr}};
const MENU_DEFINITION kOpeningPicker = {.name_hash = REEL_MENU_OPENING_PICKER,
                                        .events = kOpeningEvents,
                                        .hook = &VelkoMenu_StandardScreenHook,
                                        .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};
// The add-clip picker's list holds only replays of the session's game.
constexpr MENU_EVENT kAddClipEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&Enter<SAVE_SCREEN_LOAD_REEL_REPLAY>>},
                                         {MENU_EVENT_ACTIVATE, MENU_CALLS<&Activate>},
                                         {MENU_EVENT_EXIT, MENU_CALLS<&LeavePicker>},
                                         {MENU_EVENT_UP, MENU_CALLS<&Up>},
                                         {MENU_EVENT_DOWN, MENU_CALLS<&Down>},
                                         {MENU_EVENT_CONFIRM, MENU_CALLS<&ChooseClipReplay>},
                                         {MENU_EVENT_BACK, MENU_CALLS<&Replay_ClearCutFailed>},
                                         {0, nullptr}};
const MENU_DEFINITION kAddClipPicker = {.name_hash = REEL_MENU_ADD_PICKER,
                                        .events = kAddClipEvents,
                                        .hook = &VelkoMenu_StandardScreenHook,
                                        .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};

}  // namespace document_opener_local

int32_t Main_OpenLoadedReplay(void* image, uint32_t size) {
  auto* document = static_cast<REPLAY_DOCUMENT*>(image);
  if (!document || !Replay_FixReplayDocumentFront(document, size)) return document_opener_local::Refuse();
  // The load took the buffer from the save heap; the viewing frees it there.
  auto* heap = static_cast<KZHEAPINTERFACE*>(Main_GetSaveHeap());
  // The viewer's review screen plays the document over its match.
  if (Replay_OpenReplayViewing(Main_GetMainProcess(), document, heap, INSTANT_REPLAY_REVIEW_SCREEN_HASH, 0)) return 1;
  Replay_UnfixReplayDocumentFront(document, 0);
  return 0;
}

int32_t Main_OpenLoadedPressbook(void* image, uint32_t size) {
  auto* document = static_cast<PRESSBOOK_DOCUMENT*>(image);
  if (!document || !Replay_FixPressbookDocument(document, size)) return document_opener_local::Refuse();
  if (Replay_OpenPressbookViewing(Main_GetMainProcess(), document, Main_GetMainHeap())) return 1;
  Replay_UnfixPressbookDocument(document, 0);
  return 0;
}

void Main_FillDocumentOpener(SAVE_LOAD_SERVICES* services) {
  services->play_replay = &Main_OpenLoadedReplay;
  services->open_pressbook = &Main_OpenLoadedPressbook;
  Main_FillReelReplayLoads(services);
}

int32_t Main_StartMatchScreen() {
  MENU_PROCESS* process = Main_GetMainProcess();
  if (!process || Main_GetActiveMatch()) return 0;
  // The viewing has made the document's settings, teams and venue current:
  // the game loader takes them in as for any match, then the match screen.
  Main_BeginMatchLoad();
  const LOADER* loader = GameLoader_Get();
  LOADING_THREAD& loading = Loading_GetService();
  for (int32_t round = 0; round < document_opener_local::kLoaderRounds; ++round) {
    if (loader->next_to_check >= loader->count && loading.IsIdle()) break;
    GameLoader_Update();
    loading.WaitForAll();
  }
  VelkoMenu_PushMenu(process, &MATCH_SCREEN);
  return VelkoMenu_IsMenuOnStack(process, &MATCH_SCREEN) && Main_GetActiveMatch() ? 1 : 0;
}

void Main_ExitReplayMenu() {
  MENU_PROCESS* process = Main_GetMainProcess();
  if (!process || VelkoMenu_GetTopDialog(process)) return;
  const bool review = VelkoMenu_GetCurrentMenu(process) == &INSTANT_REPLAY_REVIEW_SCREEN;
  VelkoMenu_PopMenu(process);
  if (review && Replay_IsReplayViewingActive()) Main_LeaveMatch(process);
}

const MENU_DEFINITION* Main_GetMediaLoadScreen() { return &document_opener_local::kMediaLoad; }
const MENU_DEFINITION* Main_GetReelOpeningPicker() { return &document_opener_local::kOpeningPicker; }
const MENU_DEFINITION* Main_GetReelAddClipPicker() { return &document_opener_local::kAddClipPicker; }
int32_t Main_GetMediaLoadRow() { return document_opener_local::g_row; }

uint32_t Main_ReadReelReplay(int32_t index, void* memory, uint32_t capacity) {
  const SAVE_LIST& list = Main_GetSaveList();
  if (index < 0 || index >= list.count || !memory || list.entries[index].type != SAVE_TYPE_REPLAY) return 0;
  const uint32_t length = Save_RoundSize(static_cast<uint32_t>(list.entries[index].expected_size));
  if (length > capacity || !Main_ReadSaveAt(index, memory, 0, 0, length, 0, nullptr, 0)) return 0;
  return length;
}

void Main_FillReelEditorState(SAVE_SERVICES* saves) {
  saves->reel_editor_active = &Replay_IsReelMakerBusy;
  saves->reel_editor_state = [] { return static_cast<int32_t>(Replay_GetReelMakerState()); };
}

void Main_FillReelReplayLoads(SAVE_LOAD_SERVICES* loads) {
  loads->reel_editor_buffer = [](uint32_t* size) -> void* {
    uint8_t* block = Replay_GetReelReplayBuffer();
    *size = block ? Replay_GetReelReplaySize() : 0;
    return block;
  };
  loads->reel_editor_accept = [](const char16_t* name, int32_t type, const void* image, uint32_t size) {
    if (type == SAVE_TYPE_REPLAY && Replay_AcceptLoadedReplay(image, size)) return 1;
    char line[200];
    int32_t n = 0;
    char file[64];
    for (; name && name[n] && n < 63; ++n) file[n] = name[n] < 128 ? static_cast<char>(name[n]) : '?';
    file[n] = 0;
    std::snprintf(line, sizeof line, "saved replay %s not taken by the reel maker: %s\n", file,
                  type != SAVE_TYPE_REPLAY                     ? "not a replay"
                  : Replay_CheckReplayDocument(image, size) ? "from another game"
                                                            : Replay_GetDocumentError());
    Util_DebugPrintA(0, line);
    return 0;
  };
}
