#include "shell/main/league/league_event_services.h"

#include "frontend/pages/calendar_flags.h"
#include "league/game_mode/season/league_events.h"
#include "modes/franchise/franchise_events.h"
#include "online/input/controller_slots.h"
#include "shell/main/run/main_run.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_process.h"
#include "ui/text/progress_frame.h"

namespace league_event_services_local {

MENU_PROCESS* Process(void* context) { return static_cast<MENU_PROCESS*>(context); }

int32_t AcceptsUserSlot(void* context, int32_t slot) {
  MENU_PROCESS* process = Process(context);
  return !process || !process->input_filter || process->input_filter(process, slot) ? 1 : 0;
}
void* GetMainProcess() { return Main_GetMainProcess(); }
int32_t IsMenuFlag3Set(void* process) { return process && VelkoMenu_IsMenuFlag3Set(Process(process)) ? 1 : 0; }
void SetMenuFlag3(void* process, int32_t flag) {
  if (process) VelkoMenu_SetMenuFlag3(Process(process), flag);
}
int32_t DispatchMenuEvent(void* process, int32_t event) {
  return process ? VelkoMenu_DispatchEvent(Process(process), event) : 0;
}

}  // namespace league_event_services_local

void Main_InstallLeagueEventServices() {
  namespace LES = league_event_services_local;
  LEAGUE_CALENDAR_SERVICES services = {};
  services.franchise_handlers = FRANCHISE_LEAGUE_EVENT_HANDLERS;
  services.franchise_set_cancel_flag = Franchise_SetCancelFlag;
  services.franchise_is_cancel_requested = Franchise_IsCancelRequested;
  services.franchise_set_advance_marks = Franchise_SetAdvanceMarks;
  services.accepts_user_slot = LES::AcceptsUserSlot;
  services.get_input_word7 = Online_GetInputWord7;
  services.consume_input = Online_ConsumeInput;
  services.is_calendar_flag_a = FrontEndPage_IsCalendarScreenShown;
  services.is_calendar_flag_b = FrontEndPage_IsCalendarRefreshPending;
  services.get_main_process = LES::GetMainProcess;
  services.is_menu_flag3_set = LES::IsMenuFlag3Set;
  services.set_menu_flag3 = LES::SetMenuFlag3;
  services.dispatch_menu_event = LES::DispatchMenuEvent;
  services.pump_progress_frame = [](void* process, int32_t with_note) {
    GameText_PresentBusyFrame(static_cast<MENU_PROCESS*>(process), with_note);
  };
  GameMode_SetCalendarServices(&services);
}
