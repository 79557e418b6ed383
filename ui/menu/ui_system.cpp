#include "ui/menu/ui_system.h"

#include "engine/loading/loading_thread.h"
#include "engine/resource/static_context.h"

namespace ui_system_local {
UI_SYSTEM system;
int32_t front_end_word = 0;
KZSTATICCONTEXT global_context;
KZSTATICCONTEXT update_info;
}  // namespace ui_system_local

int KZUIGAMEEVENTHANDLER::HandleEvent(uint32_t, uint32_t, void*) { return 0; }

int KZUIGAMEEVENTHANDLER::OnGameEvent(uint32_t event, uint32_t first, uint32_t, void* element) {
  return HandleEvent(event, first, element);
}

KZUIGAMEEVENTHANDLER::~KZUIGAMEEVENTHANDLER() { Unlink(); }

void KZUIGAMEEVENTHANDLER::Unlink() {
  prev->next = next;
  next->prev = prev;
  prev = next = this;
}

void UI_SYSTEM::AddGameEventHandler(UI_SYSTEM* system, KZUIGAMEEVENTHANDLER* listener) {
  if (!listener) return;
  if (!system) system = VelkoMenu_GetUiSystem();
  listener->Unlink();
  KZUIGAMEEVENTHANDLER* head = &system->game_event_handlers;
  listener->prev = head->prev;
  listener->next = head;
  head->prev->next = listener;
  head->prev = listener;
}

int UI_SYSTEM::DispatchGameEvent(uint32_t event, uint32_t first, uint32_t second, void* element) {
  for (KZUIGAMEEVENTHANDLER* l = game_event_handlers.next; l != &game_event_handlers; l = l->next)
    if (l->OnGameEvent(event, first, second, element)) return 1;
  return 0;
}

UI_SYSTEM* VelkoMenu_GetUiSystem() { return &ui_system_local::system; }

void VelkoMenu_RemoveUiHandler(UI_SYSTEM*, KZUIGAMEEVENTHANDLER* listener) {
  if (listener) listener->Unlink();
}

int32_t VelkoMenu_CountUiHandlers(UI_SYSTEM* system) {
  if (!system) system = VelkoMenu_GetUiSystem();
  int32_t count = 0;
  for (KZUIGAMEEVENTHANDLER* l = system->game_event_handlers.next; l != &system->game_event_handlers; l = l->next)
    ++count;
  return count;
}

int32_t VelkoMenu_SetFrontEndWord(int32_t value) {
  const int32_t previous = ui_system_local::front_end_word;
  ui_system_local::front_end_word = value;
  return previous;
}

int32_t VelkoMenu_GetFrontEndWord() { return ui_system_local::front_end_word; }

KZSTATICCONTEXT* VelkoMenu_GetGlobalContext() { return &ui_system_local::global_context; }

void VelkoMenu_LoadUpdateInfo() {
  KZSTATICCONTEXT& context = ui_system_local::update_info;
  LOADING_THREAD& loading = Loading_GetService();
  if (context.IsLinked() || loading.manager.FindRequestForContext(&context)) return;
  loading.LoadStaticContext(&context, VELKO_UPDATE_INFO_CONTEXT_HASH, u"updateinfo.iff", nullptr, nullptr, nullptr,
                            nullptr, 0, 0, "ui_system.cpp"_kzhash, __LINE__);
}

void VelkoMenu_UnloadUpdateInfo() {
  Loading_GetService().UnloadContextByHash(VELKO_UPDATE_INFO_CONTEXT_HASH, nullptr, 0);
}
