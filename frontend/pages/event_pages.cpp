/*
 * Runs a timed event page over a private copy of the caller's table. Opening fills the state, the
 * update picks a player and advances the time, and drawing shows two centred texts once a player
 * is picked. A button press on any port closes the page by resetting the whole state. The input
 * override lives outside that state, so it survives opening and closing.
 */
#include "frontend/pages/event_pages.h"

#include "engine/input/controller.h"
#include "render/command/render_targets.h"
#include "render/view/view.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/menu/ui_canvas_view.h"
#include "ui/menu/ui_view.h"
#include "ui/text/game_text_draw.h"

namespace event_pages_local {
struct STATE {
  int32_t up = 0;
  int32_t picked = -1;
  float time = 0.0f;
  int32_t frames = 0;
  FRONTEND_EVENT_PAGE_ENTRY table[FRONTEND_EVENT_PAGE_PLAYERS] = {};
};
STATE state;
uint32_t (*pressed)(int32_t port) = nullptr;

// The title a fifth of the canvas below its top, the line under it.
constexpr float kTitleHeight = 0.2f;
constexpr float kLineGap = 0.1f;
// The canvas's near plane lies 0.95 in front of its eye.
constexpr float kDepth = -2.0f;

int32_t AnyButtonPressed() {
  for (int32_t port = 0; port < CONTROLLER_ENGINE_PORT_COUNT; ++port)
    if ((pressed ? pressed : &Controller_GetPressed)(port)) return 1;
  return 0;
}
}  // namespace event_pages_local

namespace EPL = event_pages_local;

void FrontEndPage_OpenEventPages(const FRONTEND_EVENT_PAGE_ENTRY* table) {
  // Resets before the null check, so opening with a null table closes pages that were up.
  EPL::state = {};
  if (!table) return;
  for (int32_t i = 0; i < FRONTEND_EVENT_PAGE_PLAYERS; ++i) EPL::state.table[i] = table[i];
  EPL::state.up = 1;
}

void FrontEndPage_CloseEventPages() { EPL::state = {}; }

const PLAYERDATA* FrontEndPage_GetEventPagePlayer(int32_t row, int32_t column) {
  if (!EPL::state.up || row < 0 || row > 1 || column < 0 || column > 2) return nullptr;
  return EPL::state.table[column + 2 * row].player;
}

int32_t FrontEndPage_IsEventPageActive() { return EPL::state.up && EPL::state.picked >= 0 ? 1 : 0; }

const PLAYERDATA* FrontEndPage_PickEventPagePlayer() {
  if (!EPL::state.up) return nullptr;
  // The first entry with a player wins, and the choice holds until the state is reset. With no
  // player in the table, picked stays -1: nothing is drawn, yet a press still closes the pages.
  for (int32_t i = 0; EPL::state.picked < 0 && i < FRONTEND_EVENT_PAGE_PLAYERS; ++i)
    if (EPL::state.table[i].player) EPL::state.picked = i;
  return EPL::state.picked >= 0 ? EPL::state.table[EPL::state.picked].player : nullptr;
}

int32_t FrontEndPage_GetEventPageLine(int32_t slot) {
  if (!FrontEndPage_IsEventPageActive() || slot < 0 || slot >= FRONTEND_EVENT_PAGE_LINE_SLOTS) return 0;
  return EPL::state.table[EPL::state.picked].line[slot];
}

// Passing null goes back to Controller_GetPressed.
void FrontEndPage_SetEventPageInput(uint32_t (*pressed)(int32_t port)) { EPL::pressed = pressed; }

void FrontEndPage_UpdateEventPage(MENU_PROCESS*, float dt) {
  if (!EPL::state.up) return;
  FrontEndPage_PickEventPagePlayer();
  // The press that raised the pages does not close them.
  if (EPL::state.frames > 0 && EPL::AnyButtonPressed()) {
    FrontEndPage_CloseEventPages();
    // Leaves before the counters below, which would otherwise put a nonzero time and frame count
    // into the state just cleared.
    return;
  }
  // A negative step counts as zero, so the time never runs backwards.
  EPL::state.time += dt > 0.0f ? dt : 0.0f;
  ++EPL::state.frames;
}

float FrontEndPage_GetEventPageTime() { return EPL::state.up ? EPL::state.time : 0.0f; }

void FrontEndPage_DrawEventPage() {
  if (!FrontEndPage_IsEventPageActive()) return;
  const UI_CANVAS_VIEW canvas;
  float half_width = 0.0f, half_height = 0.0f;
  VelkoMenu_GetCanvasHalfExtents(&half_width, &half_height);
  MENU_DRAW_TEXT request;
  VelkoMenu_InitDrawText(&request);
  VelkoMenu_SetDrawTextFont(&request, GAMETEXT_DEFAULT_FONT);
  VelkoMenu_SetDrawTextAlignment(&request, MENU_TEXT_ALIGN_CENTRE);
  // The fractions are of the full height, hence the factor 2. With a half height of 100 the title
  // sits at 100 - 40 = 60 and the line at 60 - 20 = 40.
  const float top = half_height - EPL::kTitleHeight * 2.0f * half_height;
  VelkoMenu_SetDrawTextPosition(&request, 0.0f, top, EPL::kDepth);
  GameText_DrawTextById(&request, FRONTEND_EVENT_PAGE_TITLE_TEXT, 0.0f);
  VelkoMenu_SetDrawTextPosition(&request, 0.0f, top - EPL::kLineGap * 2.0f * half_height, EPL::kDepth);
  GameText_DrawTextById(&request, FRONTEND_EVENT_PAGE_LINE_TEXT, 0.0f);
}
