/*
 * Runs a join prompt for each controller slot as a two-state machine: down until a confirm press,
 * then up until a later confirm or join press. Start zeroes the slots and sets active, without
 * which the update returns at once. The update keeps one overlay element alive for the whole set
 * and walks the slots in order, raising prompts or taking them down. Drawing sends the scene's
 * events while a local slot's prompt is up.
 */
#include "presentation/overlay/panels/join_prompt.h"

#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "ui/menu/ui_system.h"

namespace join_prompt_local {

struct STATE {
  int32_t active;
  int32_t shown[JOIN_PROMPT_SLOTS];
  float timer[JOIN_PROMPT_SLOTS];
};
STATE state;

const OVERLAY_PANEL_SERVICES& S() { return Overlay_GetPanelServices(); }
bool ValidSlot(int32_t slot) { return slot >= 0 && slot < JOIN_PROMPT_SLOTS; }
uint32_t Pressed(int32_t slot) { return S().Online_GetInputPressed ? S().Online_GetInputPressed(slot) : 0u; }
// The prompt's scorebug and notice changes follow a slot of this machine.
bool LocalSlot(int32_t slot) { return S().Online_IsControllerSlotFree && S().Online_IsControllerSlotFree(slot); }
bool Busy(int32_t slot) { return S().Online_IsSlotBusy && S().Online_IsSlotBusy(slot); }

void SendScene(uint32_t event) {
  // The service goes first, then the UI system; with neither the event is dropped.
  if (S().VelkoMenu_UpdateSceneElements) S().VelkoMenu_UpdateSceneElements(JOIN_PROMPT_ELEMENT, event);
  else if (UI_SYSTEM* ui = VelkoMenu_GetUiSystem()) VelkoMenu_UpdateSceneElements(ui, JOIN_PROMPT_ELEMENT, event);
}

OVERLAY_ELEMENT* FindOrShow() {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  if (OVERLAY_ELEMENT* e = Overlay_FindElement(m, JOIN_PROMPT_ELEMENT, nullptr)) return e;
  OVERLAY_ELEMENT* e = Overlay_Show(m, JOIN_PROMPT_ELEMENT, JOIN_PROMPT_LAYER);
  if (!e) return nullptr;
  // Set once, on creation, so the element outlives display timers; later passes find it by name
  // and return it unchanged.
  e->flags &= ~(OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL);
  e->display_time_left = OVERLAY_FOREVER;
  return e;
}

}  // namespace join_prompt_local

namespace JPL = join_prompt_local;

void Overlay_StartJoinPrompt() {
  if (!Overlay_HasGameTypeRule6Bit3()) return;
  JPL::state = {};
  JPL::state.active = 1;
}

void Overlay_StopJoinPrompt() {
  if (!Overlay_HasGameTypeRule6Bit3()) return;
  JPL::state.active = 0;
}

void Overlay_ShowJoinPrompt(int32_t slot) {
  if (!JPL::ValidSlot(slot)) return;
  JPL::state.shown[slot] = 1;
  // The hold keeps the press that raised the prompt from also taking it down.
  JPL::state.timer[slot] = JOIN_PROMPT_HOLD_SECONDS;
  if (JPL::LocalSlot(slot)) {
    Overlay_SetScorebugLayoutValue(0);
    Overlay_SetTeamNoticeHidden(1);
  }
}

void Overlay_UpdateJoinPrompt(float dt) {
  if (!Overlay_HasGameTypeRule6Bit3() || !JPL::state.active) return;
  if (!JPL::FindOrShow()) return;
  for (int32_t slot = 0; slot < JOIN_PROMPT_SLOTS; ++slot) {
    const uint32_t pressed = JPL::Pressed(slot);
    // Slots with no prompt run below zero, which does no harm because showing sets the timer
    // afresh.
    JPL::state.timer[slot] -= dt;
    if (JPL::state.shown[slot]) {
      // A fresh prompt holds the pass: later slots wait for it.
      if (JPL::state.timer[slot] > 0.0f) return;
      // With updates of 0.2 s a new prompt's timer reads 0.3, 0.1, then -0.1, so presses count
      // from the third update. A busy slot keeps its prompt up.
      if ((pressed & (JOIN_PROMPT_CONFIRM | JOIN_PROMPT_JOIN_BUTTON)) && !JPL::Busy(slot)) {
        JPL::state.shown[slot] = 0;
        if (JPL::LocalSlot(slot)) {
          Overlay_SetScorebugLayoutValue(1);
          Overlay_SetTeamNoticeHidden(0);
        }
        if (pressed & JOIN_PROMPT_JOIN_BUTTON) {
          if (JPL::S().Online_JoinSlot) JPL::S().Online_JoinSlot(slot);
          // A join ends the pass: later slots are neither read nor timed until the next update.
          return;
        }
      }
    } else if ((pressed & JOIN_PROMPT_CONFIRM) && !Overlay_IsQuickMenuOpen(slot)) {
      Overlay_ShowJoinPrompt(slot);
    }
  }
}

int32_t Overlay_IsAnyJoinPromptUp() {
  if (!JPL::state.active || !Overlay_HasGameTypeRule6Bit3()) return 0;
  // Counts local slots alone, while Overlay_IsJoinPromptUp answers for any valid slot.
  for (int32_t slot = 0; slot < JOIN_PROMPT_SLOTS; ++slot)
    if (JPL::state.shown[slot] && JPL::LocalSlot(slot)) return 1;
  return 0;
}

int32_t Overlay_IsJoinPromptUp(int32_t slot) {
  if (!JPL::state.active || !JPL::ValidSlot(slot)) return 0;
  return JPL::state.shown[slot];
}

void Overlay_DrawJoinPrompt() {
  if (!Overlay_IsAnyJoinPromptUp()) return;
  JPL::SendScene(JOIN_PROMPT_IN_EVENT);
  JPL::SendScene(JOIN_PROMPT_OUT_EVENT);
}

int32_t Overlay_IsJoinPromptActive() { return JPL::state.active; }
float Overlay_GetJoinPromptTimer(int32_t slot) { return JPL::ValidSlot(slot) ? JPL::state.timer[slot] : 0.0f; }
