/*
 * Walks one array of menu steps with a cursor kept in file-level state, and holds a few words that
 * screens set and read back. Starting a sequence runs it at once until a menu is shown, a function
 * waits or the end is reached; a later run call resumes from the stored cursor. The first menu is
 * pushed and later ones are switched into its place, so a single pop undoes the whole sequence.
 * The remaining functions are small queries on dialog outcomes, event tables and scene nodes, plus
 * the per-frame poll request.
 */
#include "ui/menu/menu_sequence.h"

#include "engine/hash/name_hash.h"
#include "engine/input/controller_manager.h"
#include "render/scene/scene_instance.h"
#include "ui/menu/menu_process.h"

namespace menu_sequence_local {

// The next step to run, inside the caller's own array. The array is not copied, so it must outlive
// the sequence; null means none is running.
const MENU_SEQUENCE_STEP* current = nullptr;
// 1 once the sequence has pushed a menu of its own; without it, ending must not pop, since the top
// menu belongs to someone else.
int32_t pushed = 0;
void* screen = nullptr;
int32_t global_word = 0;
int32_t ui_word = 0;
int32_t ui_word2 = 0;
uint32_t autosave_text = 0;

void End(MENU_PROCESS* process) {
  if (pushed) VelkoMenu_PopMenu(process);
  current = nullptr;
  pushed = 0;
}

}  // namespace menu_sequence_local

void VelkoMenu_StartSequence(MENU_PROCESS* process, const MENU_SEQUENCE_STEP* steps) {
  menu_sequence_local::current = steps;
  menu_sequence_local::pushed = 0;
  VelkoMenu_RunSequence(process);
}

void VelkoMenu_RunSequence(MENU_PROCESS* process) {
  namespace L = menu_sequence_local;
  if (!process) return;
  while (const MENU_SEQUENCE_STEP* step = L::current) {
    // The end marker consumes the event controller's input before the sequence's menu is popped.
    // The controller must be a valid user slot and the callback is optional.
    if (!step->menu && !step->function) {
      const int32_t controller = VelkoMenu_GetEventController(process);
      const MENU_INPUT_SERVICES* input = VelkoMenu_GetInputServices();
      if (controller >= 0 && controller < MENU_USER_SLOTS && input->consume_all) input->consume_all(controller);
      L::End(process);
      return;
    }
    const bool runs = !step->precondition || step->precondition(process);
    // Skipping only moves the cursor, so several skipped steps in a row pass within one call.
    if (!runs) {
      L::current = step + 1;
      continue;
    }
    // A step that has both a function and a menu runs only the function.
    if (step->function) {
      const int32_t result = step->function(process);
      // The function may have ended or replaced the sequence itself.
      if (L::current != step) return;
      if (result == 1) {
        L::End(process);
        return;
      }
      // The cursor moves on before a waiting result returns: after a 2, say, the next run call
      // starts at the following step and does not call this function again.
      L::current = step + 1;
      if (result != 0) return;
      continue;
    }
    // Cursor and pushed flag are both updated before the menu call, so a run call made from inside
    // it would continue with the next step instead of showing this one twice. With menus A, B, C:
    // A is pushed, B and C are switched in, and the end marker pops C.
    L::current = step + 1;
    if (!L::pushed) {
      L::pushed = 1;
      VelkoMenu_PushMenu(process, step->menu);
    } else {
      VelkoMenu_SwitchMenu(process, step->menu);
    }
    return;
  }
}

// A null process still clears the state, but nothing is popped.
void VelkoMenu_CancelSequence(MENU_PROCESS* process) {
  if (process && menu_sequence_local::pushed) VelkoMenu_PopMenu(process);
  VelkoMenu_ResetSequence();
}

// Leaves the menu stack alone; a menu the sequence pushed stays up.
void VelkoMenu_ResetSequence() {
  menu_sequence_local::current = nullptr;
  menu_sequence_local::pushed = 0;
}

int32_t VelkoMenu_IsSequenceRunning() { return menu_sequence_local::current ? 1 : 0; }

void VelkoMenu_SwitchMenuEntry(MENU_PROCESS* process, const MENU_DEFINITION* menu) { VelkoMenu_SwitchMenu(process, menu); }

void VelkoMenu_SetMenuLayoutMode(MENU_PROCESS* process, int32_t word) {
  if (MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0)) top->style_word = word;
}

int32_t VelkoMenu_GetMenuLayoutMode(MENU_PROCESS* process) {
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  return top ? top->style_word : 0;
}

void VelkoMenu_SetSceneVisible(MENU_PROCESS* process) {
  if (MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0)) top->flags |= MENU_INSTANCE_SCENE_VISIBLE;
}

void VelkoMenu_SetCurrentScreen(void* screen) { menu_sequence_local::screen = screen; }
void* VelkoMenu_GetCurrentScreen() { return menu_sequence_local::screen; }
void VelkoMenu_SetGlobalWord(int32_t word) { menu_sequence_local::global_word = word; }
int32_t VelkoMenu_GetGlobalWord() { return menu_sequence_local::global_word; }
void VelkoMenu_SetUiWord(int32_t word) { menu_sequence_local::ui_word = word; }
int32_t VelkoMenu_GetUiWord() { return menu_sequence_local::ui_word; }
int32_t VelkoMenu_GetUiWord2() { return menu_sequence_local::ui_word2; }

void VelkoMenu_SetAutosaveCustomText(uint32_t text) { menu_sequence_local::autosave_text = text; }
uint32_t VelkoMenu_GetAutosaveCustomText() { return menu_sequence_local::autosave_text; }

int32_t VelkoMenu_IsOutcomeCancelled(const MENU_DIALOG_OUTCOME* outcome) {
  return outcome ? (outcome->cancelled ? 1 : 0) : 1;
}

int32_t VelkoMenu_IsOutcomeAnswered(const MENU_DIALOG_OUTCOME* outcome) {
  return outcome && !outcome->cancelled && outcome->has_buttons && outcome->controller >= 0 ? 1 : 0;
}

void VelkoMenu_ResetOutcomePair(int32_t* pair) {
  if (!pair) return;
  pair[0] = 2;
  pair[1] = -1;
}

int32_t VelkoMenu_MenuHandlesPointer(const MENU_DEFINITION* menu) {
  if (!menu || !menu->events) return 0;
  // Event 0 ends the table and MENU_HANDLER_END ends each handler list. A handler whose value is
  // zero does not count.
  for (const MENU_EVENT* entry = menu->events; entry->event != 0; ++entry) {
    if (entry->event != MENU_EVENT_POINTER_CLICK && entry->event != MENU_EVENT_POINTER_SELECT &&
        entry->event != MENU_EVENT_POINTER_BACK)
      continue;
    for (const MENU_HANDLER* h = entry->handlers; h && h->kind != MENU_HANDLER_END; ++h)
      if (h->value) return 1;
  }
  return 0;
}

GFX_SCENE_NODE* VelkoMenu_FindSceneNodeByName(GFX_SCENE_INSTANCE* scene, const char16_t* name) {
  if (!scene || !name || !scene->nodes) return nullptr;
  const uint32_t hash = Util_HashWideString(name, 0x7fffffff);
  GFX_SCENE_NODE* nodes = scene->Nodes();
  // Only hashes are compared, so with equal hashes the lowest index wins.
  for (int32_t i = 0; i < scene->node_count; ++i)
    if (nodes[i].name_hash == hash) return &nodes[i];
  return nullptr;
}

void VelkoMenu_FrameHook() {
  const MENU_PROCESS_SERVICES* services = VelkoMenu_GetProcessServices();
  // Both callbacks are optional and a missing one counts as false; without is_in_match the poll is
  // therefore requested on each call.
  const bool in_match = services->is_in_match && services->is_in_match();
  const bool match_updating = services->is_match_updating && services->is_match_updating();
  if (!in_match || match_updating) Controller_RequestPoll();
}
