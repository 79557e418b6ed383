#include "frontend/menus/pause_menu.h"

#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

namespace pause_menu_local {

PAUSE_MENU_SERVICES g_services;
int32_t g_row = FRONTEND_PAUSE_ROW_RESUME;
int32_t g_held = 0;

const PAUSE_MENU_SERVICES& S() { return g_services; }

// Entry takes the hold once and starts on the first row; the exit gives the
// hold back, whichever way the screen left.
void Enter() {
  g_row = FRONTEND_PAUSE_ROW_RESUME;
  if (!g_held && S().Main_HoldMatch) S().Main_HoldMatch();
  g_held = 1;
}
void Exit() {
  if (g_held && S().Main_ReleaseMatchHold) S().Main_ReleaseMatchHold();
  g_held = 0;
}
void Draw() {
  if (S().Main_DrawHeldMatch) S().Main_DrawHeldMatch();
}
void Move(int32_t step) { g_row = (g_row + step + FRONTEND_PAUSE_ROWS) % FRONTEND_PAUSE_ROWS; }
void Up() { Move(-1); }
void Down() { Move(1); }
void Confirm(MENU_PROCESS* process) {
  if (FrontEndPage_IsPauseRowDisabled(process, g_row)) return;
  switch (g_row) {
    case FRONTEND_PAUSE_ROW_RESUME:
      if (S().Ui_PlaySound) S().Ui_PlaySound(FRONTEND_PAUSE_RESUME_SOUND);
      FrontEndPage_ResumeFromPause(process);
      return;
    case FRONTEND_PAUSE_ROW_INSTANT_REPLAY:
      S().Replay_OpenInstantReplay(process, VelkoMenu_GetEventController(process));
      return;
    default:
      return;
  }
}

constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&Enter>},
                                  {MENU_EVENT_EXIT, MENU_CALLS<&Exit>},
                                  {MENU_EVENT_DRAW, MENU_CALLS<&Draw>},
                                  {MENU_EVENT_UP, MENU_CALLS<&Up>},
                                  {MENU_EVENT_DOWN, MENU_CALLS<&Down>},
                                  {MENU_EVENT_CONFIRM, MENU_CALLS<&Confirm>},
                                  {0, nullptr}};
// Back pops the screen: the match resumes.
const MENU_DEFINITION kPause = {.name_hash = FRONTEND_PAUSE_SCREEN_HASH,
                                .events = kEvents,
                                .hook = &VelkoMenu_StandardScreenHook,
                                .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};

}  // namespace pause_menu_local

void FrontEndPage_SetPauseMenuServices(const PAUSE_MENU_SERVICES* services) {
  pause_menu_local::g_services = services ? *services : PAUSE_MENU_SERVICES{};
}

const PAUSE_MENU_SERVICES& FrontEndPage_GetPauseMenuServices() { return pause_menu_local::g_services; }

const MENU_DEFINITION* FrontEndPage_GetPauseMenu() { return &pause_menu_local::kPause; }

void FrontEndPage_OpenPauseMenu(MENU_PROCESS* process) {
  if (!process || FrontEndPage_IsPauseMenuOnStack(process)) return;
  VelkoMenu_PushMenu(process, &pause_menu_local::kPause);
}

void FrontEndPage_ResumeFromPause(MENU_PROCESS* process) {
  if (!FrontEndPage_IsPauseMenuOnStack(process)) return;
  VelkoMenu_PopToMenu(process, &pause_menu_local::kPause);
  VelkoMenu_PopMenu(process);
}

int32_t FrontEndPage_IsPauseMenuOnStack(MENU_PROCESS* process) {
  return process && VelkoMenu_IsMenuOnStack(process, &pause_menu_local::kPause) ? 1 : 0;
}

int32_t FrontEndPage_GetPauseRow() { return pause_menu_local::g_row; }

int32_t FrontEndPage_IsPauseRowDisabled(MENU_PROCESS* process, int32_t row) {
  const PAUSE_MENU_SERVICES& s = pause_menu_local::S();
  if (row != FRONTEND_PAUSE_ROW_INSTANT_REPLAY) return 0;
  return s.Replay_CanOpenInstantReplay && s.Replay_OpenInstantReplay && s.Replay_CanOpenInstantReplay(process) ? 0 : 1;
}
