#include "shell/main/run/document_opener.h"

#include <cstdio>

#include "engine/diag/assert.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "presentation/replay/replay_documents.h"
#include "shell/main/run/main_run.h"
#include "shell/save/save_load.h"
#include "shell/save/save_manager.h"
#include "shell/save/save_screens.h"
#include "shell/save/save_write.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

namespace document_opener_local {

// The loaded name is not handed to the owners: the box names no file.
int32_t Refuse() {
  char line[160];
  std::snprintf(line, sizeof line, "saved document refused: %s\n", Replay_GetDocumentError());
  Util_DebugPrintA(0, line);
  Main_ShowLoadError(u"");
  return 0;
}

int32_t g_row = 0;

void Enter(MENU_PROCESS* process) {
  g_row = 0;
  Main_GetSaveScreenEnterHandler(SAVE_SCREEN_LOAD_MEDIA)(process);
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

constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&Enter>},
                                  {MENU_EVENT_ACTIVATE, MENU_CALLS<&Activate>},
                                  {MENU_EVENT_EXIT, MENU_CALLS<&Main_SaveScreenExitMedia>},
                                  {MENU_EVENT_UP, MENU_CALLS<&Up>},
                                  {MENU_EVENT_DOWN, MENU_CALLS<&Down>},
                                  {MENU_EVENT_CONFIRM, MENU_CALLS<&Confirm>},
                                  {0, nullptr}};
// The screen's name is not among the system's texts; this is ours.
const MENU_DEFINITION kMediaLoad = {.name_hash = "MEDIA_LOAD_SCREEN"_kzhash,
                                    .events = kEvents,
                                    .hook = &VelkoMenu_StandardScreenHook,
                                    .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};

}  // namespace document_opener_local

int32_t Main_OpenLoadedReplay(void* image, uint32_t size) {
  auto* document = static_cast<REPLAY_DOCUMENT*>(image);
  if (!document || !Replay_FixReplayDocument(document, size)) return document_opener_local::Refuse();
  // The load took the buffer from the save heap; the viewing frees it there.
  auto* heap = static_cast<KZHEAPINTERFACE*>(Main_GetSaveHeap());
  if (Replay_OpenReplayViewing(Main_GetMainProcess(), document, heap, 0, 0)) return 1;
  Replay_UnfixReplayDocument(document, 0);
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
}

const MENU_DEFINITION* Main_GetMediaLoadScreen() { return &document_opener_local::kMediaLoad; }
int32_t Main_GetMediaLoadRow() { return document_opener_local::g_row; }
