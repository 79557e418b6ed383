/*
 * Reads the controllers once a frame and turns buttons, directions, stick and pointer into menu
 * events. VelkoMenu_PumpInput leads: it runs the top menu's frame services, follows its tab group,
 * and then walks the controllers in slot order, sending events in a fixed sequence and stopping as
 * soon as a handler changes the top menu. Filtered reads go through Accepts, which applies the
 * input block and the process's own filter. The button table and the direction repeat state are
 * shared by all processes, while pointer records, pointer lock and event controller belong to the
 * process.
 */
#include "ui/menu/menu_input.h"

#include <cmath>
#include <utility>

#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/text/text_entry.h"

namespace menu_input_local {

// A mask may hold several bits, and one of them is enough to send the event.
struct BUTTON_EVENT {
  uint32_t mask;
  int32_t event;
};

// Filled on the first pump. The order of the rows is the order in which events go out when several
// buttons come in one frame.
BUTTON_EVENT button_events[11];
bool button_events_ready = false;

// Per controller, shared by every process.
struct REPEAT {
  // The directions that were pressed and have been held since; 0 means idle, and the next press
  // starts the timing afresh.
  uint32_t mask;
  // Seconds until the held directions fire again.
  float countdown;
  // Repeats so far, stopping at kRepeatSteps; the higher it is, the shorter the next wait.
  int32_t count;
};
REPEAT repeat[MENU_USER_SLOTS];

constexpr float kFirstRepeat = 0.25f;
constexpr int32_t kRepeatSteps = 18;
// Sums of float frame times fall just short of a due time (15 frames of
// 1/60 s against 0.25 s): that frame counts as due.
constexpr float kRepeatSlack = 1e-5f;

const MENU_INPUT_SERVICES& In() { return *VelkoMenu_GetInputServices(); }

// A refused controller reads as 0 in the getters below, just like one at rest, so callers cannot
// tell the two apart. A missing filter accepts the controller.
bool Accepts(MENU_PROCESS* process, int32_t controller) {
  if (!process) process = VelkoMenu_GetMainProcess();
  if (!process || controller < 0 || controller >= MENU_USER_SLOTS) return false;
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  if (top && (top->flags & MENU_INSTANCE_INPUT_BLOCKED)) return false;
  return !process->input_filter || process->input_filter(process, controller);
}

// Without the service the kind is 0, which PointerModeForAll treats as no device.
int32_t DeviceKind(int32_t controller) { return In().device_kind ? In().device_kind(controller, 0) : 0; }
float RawAxis(int32_t controller, int32_t frame, int32_t axis) {
  return In().axis ? In().axis(controller, frame, axis) : 0.0f;
}
void Consume(int32_t controller, uint32_t mask) {
  if (In().consume) In().consume(controller, mask);
}
bool Online() { return In().is_online_game && In().is_online_game(); }


// The tab group steps with wrap and switches to its menu; without one the
// menu hears the tab event.
// With the tab flag set the page buttons step the tabs and the move sound
// plays as well.
void StepTab(MENU_PROCESS* process, int32_t step, bool tab_flag) {
  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  MENU_TAB_GROUP* tabs = top ? top->tab_group : nullptr;
  // A group without entries is handled like none at all, which also keeps the count out of the
  // division below when it is 0.
  if (!tabs || tabs->count <= 0 || !tabs->entries) {
    VelkoMenu_DispatchEvent(process, step > 0 ? MENU_EVENT_TAB_NEXT : MENU_EVENT_TAB_PREVIOUS);
    return;
  }
  const int32_t before = tabs->current;
  // Adding the count keeps the sum from going negative: with 4 tabs, stepping back from tab 0
  // gives (0 - 1 + 4) % 4 = 3, and stepping on from tab 3 gives 0.
  tabs->current = (tabs->current + step + tabs->count) % tabs->count;
  VelkoMenu_PlaySound(step > 0 ? 1 : 2);
  // A group with a single tab wraps onto itself, and then there is no move to sound.
  if (tab_flag && tabs->current != before) VelkoMenu_PlaySound(0);
  // The group already names the new tab, so the pump's own check finds group and menu in
  // agreement. The local pointer is used from here on, because the old instance may be gone after
  // the switch.
  VelkoMenu_SwitchMenu(process, tabs->entries[tabs->current].menu);
  // The new menu's instance is fresh: the group goes on with it.
  if (MENU_INSTANCE* fresh = VelkoMenu_GetMenuInstance(process, 0)) fresh->tab_group = tabs;
}

}  // namespace menu_input_local

void VelkoMenu_InitButtonEvents() {
  namespace L = menu_input_local;
  // The row 0x00F00000 covers bits 20 to 23, which also have rows of their own: a press of bit 20
  // sends its button event first and then the select, provided the first did not change the menu.
  const L::BUTTON_EVENT table[11] = {
      {0x00000004u, MENU_EVENT_BUTTON_2},   {0x00000020u, MENU_EVENT_BUTTON_5},
      {0x00100000u, MENU_EVENT_BUTTON_20},  {0x00200000u, MENU_EVENT_BUTTON_21},
      {0x00400000u, MENU_EVENT_BUTTON_22},  {0x00800000u, MENU_EVENT_BUTTON_23},
      {0x00F00000u, MENU_EVENT_SELECT},     {0x00004000u, MENU_EVENT_BUTTON_14},
      {0x00008000u, MENU_EVENT_BUTTON_15R}, {0x10000000u, MENU_EVENT_POINTER_SELECT},
      {0x20000000u, MENU_EVENT_POINTER_BACK}};
  for (int32_t i = 0; i < 11; ++i) L::button_events[i] = table[i];
  L::button_events_ready = true;
}

uint32_t VelkoMenu_GetPressedButtons(MENU_PROCESS* process, int32_t controller, int32_t frame) {
  namespace L = menu_input_local;
  // The conditional covers both tests, so a refused controller and a missing service both give 0.
  return L::Accepts(process, controller) && L::In().pressed ? L::In().pressed(controller, frame) : 0;
}

uint32_t VelkoMenu_GetHeldButtons(MENU_PROCESS* process, int32_t controller, int32_t frame) {
  namespace L = menu_input_local;
  return L::Accepts(process, controller) && L::In().held ? L::In().held(controller, frame) : 0;
}

uint32_t VelkoMenu_GetRepeatedButtons(MENU_PROCESS* process, int32_t controller, int32_t frame) {
  namespace L = menu_input_local;
  if (!L::Accepts(process, controller)) return 0;
  // Without a repeat service the pressed buttons stand in, so a held button acts once per press.
  if (L::In().repeated) return L::In().repeated(controller, frame);
  return L::In().pressed ? L::In().pressed(controller, frame) : 0;
}

float VelkoMenu_GetPointerAxis(MENU_PROCESS* process, int32_t controller, int32_t frame, int32_t axis) {
  namespace L = menu_input_local;
  return L::Accepts(process, controller) ? L::RawAxis(controller, frame, axis) : 0.0f;
}

int32_t VelkoMenu_IsMouseController(int32_t controller) {
  return menu_input_local::DeviceKind(controller) == MENU_POINTER_DEVICE ? 1 : 0;
}

float VelkoMenu_GetMouseX(int32_t controller) {
  // Read without Accepts: the mouse values also come through while the top menu blocks input.
  // Other devices give 0.
  return VelkoMenu_IsMouseController(controller) ? menu_input_local::RawAxis(controller, 0, 12) : 0.0f;
}
float VelkoMenu_GetMouseY(int32_t controller) {
  return VelkoMenu_IsMouseController(controller) ? menu_input_local::RawAxis(controller, 0, 13) : 0.0f;
}
float VelkoMenu_GetMouseWheel(int32_t controller) {
  return VelkoMenu_IsMouseController(controller) ? menu_input_local::RawAxis(controller, 0, 16) : 0.0f;
}

int32_t VelkoMenu_HasPointer(MENU_PROCESS* process) {
  // Tells whether the last controller to be assigned was a pointer; the pump rewrites that field
  // for each controller it reads.
  if (!process) process = VelkoMenu_GetMainProcess();
  return process && process->pointer_controller >= 0 ? 1 : 0;
}

namespace menu_input_local {

// The pointer controller's record while it hovers an item of an uncovered
// menu with no dialog open; null otherwise.
const MENU_POINTER_RECORD* HoverRecord(MENU_PROCESS* process) {
  if (!process) process = VelkoMenu_GetMainProcess();
  // The upper bound protects the index into the pointer records.
  if (!process || process->pointer_controller < 0 || process->pointer_controller >= MENU_USER_SLOTS) return nullptr;
  if (VelkoMenu_IsMenuFlag6Set(process) || process->dialog || VelkoMenu_HasDialogObject(process)) return nullptr;
  const MENU_POINTER_RECORD& record = process->pointers[process->pointer_controller];
  return record.hovered_element && record.hovered_item ? &record : nullptr;
}

// Each event belongs to the image at the same place in the table below, so the callers' order
// matters. An image outside the table does nothing.
void ClickImage(MENU_PROCESS* process, const uint32_t (&events)[4]) {
  const MENU_POINTER_RECORD* record = HoverRecord(process);
  if (!record) return;
  static constexpr uint32_t kImages[4] = {0xC69BAF9Cu, 0x12DA9043u, 0x324F1ACDu, 0xE60E2512u};
  const uint32_t name = static_cast<const uint32_t*>(record->hovered_element)[2];
  // HoverRecord replaces a null process only in its own copy, so it has to be done again here
  // before dispatching.
  if (!process) process = VelkoMenu_GetMainProcess();
  for (int32_t i = 0; i < 4; ++i) {
    if (name != kImages[i]) continue;
    // The event goes out before the press is shown, and one match ends the search.
    VelkoMenu_DispatchEvent(process, static_cast<int32_t>(events[i]));
    VelkoMenu_PlayButtonPress(process, name);
    return;
  }
}

}  // namespace menu_input_local

int32_t VelkoMenu_IsPointerOverItem(MENU_PROCESS* process) { return menu_input_local::HoverRecord(process) ? 1 : 0; }

int32_t VelkoMenu_IsPointerClickOnItem(MENU_PROCESS* process) {
  const MENU_POINTER_RECORD* record = menu_input_local::HoverRecord(process);
  return record && record->click ? 1 : 0;
}

void VelkoMenu_PlayButtonPress(MENU_PROCESS* process, uint32_t image) {
  const MENU_PROCESS_SERVICES* services = VelkoMenu_GetProcessServices();
  if (services->play_item_segment) services->play_item_segment(process, image, 0x4DA20090u);
}

void VelkoMenu_ClickButtonImage(MENU_PROCESS* process) {
  // The pairs agree with the page and tab buttons of the pump when the tab flag is clear: the
  // image of bit 9 gives page next, that of bit 6 tab previous.
  static constexpr uint32_t kEvents[4] = {MENU_EVENT_PAGE_NEXT, MENU_EVENT_PAGE_PREVIOUS, MENU_EVENT_TAB_NEXT,
                                          MENU_EVENT_TAB_PREVIOUS};
  menu_input_local::ClickImage(process, kEvents);
}

void VelkoMenu_ClickButtonImageTabbed(MENU_PROCESS* process) {
  // Page and tab events change places here, while next and previous stay with their images.
  static constexpr uint32_t kEvents[4] = {MENU_EVENT_TAB_NEXT, MENU_EVENT_TAB_PREVIOUS, MENU_EVENT_PAGE_NEXT,
                                          MENU_EVENT_PAGE_PREVIOUS};
  menu_input_local::ClickImage(process, kEvents);
}

int32_t VelkoMenu_BackPops(MENU_PROCESS*, const MENU_DEFINITION* menu) {
  // Returns 1 when back should pop, which is also the answer for a null menu. The answer 0 needs a
  // select record, the back-selects flag and no back handler on the menu itself.
  if (!menu || !menu->select || !(menu->flags & MENU_FLAG_BACK_SELECTS)) return 1;
  // The event table ends at event 0. A back entry whose handler list starts with the end mark
  // counts as having no handler.
  if (menu->events)
    for (const MENU_EVENT* entry = menu->events; entry->event != 0; ++entry)
      if (entry->event == MENU_EVENT_BACK && entry->handlers && entry->handlers->kind != MENU_HANDLER_END) return 1;
  return 0;
}

// Indexes 0 to 3 are the single directions and 4 to 7 the diagonals, each made of two bits.
// Others, such as the resting cursor value 8, give no direction.
uint32_t VelkoMenu_DirectionBits(int32_t index) {
  switch (index) {
    case 0: return MENU_BUTTON_UP;
    case 1: return MENU_BUTTON_DOWN;
    case 2: return MENU_BUTTON_LEFT;
    case 3: return MENU_BUTTON_RIGHT;
    case 4: return MENU_BUTTON_DOWN | MENU_BUTTON_LEFT;
    case 5: return MENU_BUTTON_DOWN | MENU_BUTTON_RIGHT;
    case 6: return MENU_BUTTON_UP | MENU_BUTTON_RIGHT;
    case 7: return MENU_BUTTON_UP | MENU_BUTTON_LEFT;
    default: return 0;
  }
}

int32_t VelkoMenu_IsPointerActive(uint32_t direction_bits, float x, float y) {
  // Either axis alone is enough, and it must be past 0.3: exactly 0.3 is still at rest. The stick
  // is tested before the directions, so both together give 1.
  if (std::fabs(x) > 0.3f || std::fabs(y) > 0.3f) return 1;
  return (direction_bits & MENU_BUTTON_DIRECTIONS) ? 2 : 0;
}

namespace menu_input_local {

const MENU_PROCESS_SERVICES& S() { return *VelkoMenu_GetProcessServices(); }

uint32_t HoveredName(const MENU_POINTER_RECORD& record) {
  return record.hovered_element ? static_cast<const uint32_t*>(record.hovered_element)[2] : 0;
}
uint32_t HoveredType(const MENU_POINTER_RECORD& record) {
  return record.hovered_item ? *static_cast<const uint32_t*>(record.hovered_item) : 0;
}

// Step 1 of the pump: the frame services of the top menu.
void FrameServices(MENU_PROCESS* process, float dt) {
  if (S().update_screen_materials) S().update_screen_materials(process);
  if (S().update_career_database) S().update_career_database(dt);
  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  // Tried on each frame until a scene is there; the top is read again afterwards because the bind
  // fills it in.
  if (top && !top->scene) VelkoMenu_BindMenuScene(process);
  top = VelkoMenu_GetMenuInstance(process, 0);
  if (top && top->scene && S().advance_scene) S().advance_scene(process, dt);
  if (top && (top->flags & MENU_INSTANCE_SCENE_VISIBLE) && S().is_match_updating && S().is_match_updating() &&
      S().update_match_menu_scene)
    S().update_match_menu_scene(process);
}

// The pointer-mode event of a kind-2 menu once all controllers were read.
void PointerModeForAll(MENU_PROCESS* process, const MENU_DEFINITION* menu, bool sent) {
  // Runs only if no controller sent a pointer move this frame, so that a kind-2 menu in state 3
  // hears one even with the stick at rest.
  if (!menu || menu->kind != 2 || sent || process->navigation.state != 3) return;
  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  const int32_t saved = process->event_controller;
  for (int32_t j = 0; j < MENU_USER_SLOTS; ++j) {
    if (!DeviceKind(j)) continue;
    if (In().pointer_allowed && !In().pointer_allowed(j)) continue;
    if (top) top->pointer_moved = 0;
    process->event_controller = j;
    // A zero from the dispatch ends the round. The event controller is put back in that case too,
    // so later code sees the one from before.
    if (!VelkoMenu_DispatchEvent(process, MENU_EVENT_POINTER_MOVE)) break;
  }
  process->event_controller = saved;
  // Back to the resting value 8, on a freshly read top since a handler may have replaced it.
  if ((top = VelkoMenu_GetMenuInstance(process, 0))) top->cursor = 8;
}

// The position -1 lies far from an ordinary pointer reading, so the first read after a reset
// counts as a move. The hover pointers are dropped so that no stale element can be clicked.
void ResetPointer(MENU_POINTER_RECORD& record) {
  record.x = -1.0f;
  record.y = -1.0f;
  record.wheel = 0.0f;
  record.moved = 0;
  record.click = 0;
  record.words[0] = record.words[1] = 0;
  record.hovered_element = nullptr;
  record.word = 0;
  record.hovered_item = nullptr;
}

}  // namespace menu_input_local

void VelkoMenu_PumpInput(MENU_PROCESS* process) {
  namespace L = menu_input_local;
  if (!process && !(process = VelkoMenu_GetMainProcess())) return;
  if (!L::button_events_ready) VelkoMenu_InitButtonEvents();
  const float dt = process->frame_seconds;
  // Without a menu not even the frame services run.
  if (!VelkoMenu_GetCurrentMenu(process)) return;
  // Ahead of the text entry and input block tests, so scenes and materials keep advancing while
  // input is held back.
  L::FrameServices(process, dt);

  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  // An index outside the group is ignored. Code that only sets the group's current tab gets its
  // menu switched here on the next pump.
  if (top && top->tab_group && top->tab_group->entries && top->tab_group->current >= 0 &&
      top->tab_group->current < top->tab_group->count) {
    const MENU_DEFINITION* wanted = top->tab_group->entries[top->tab_group->current].menu;
    if (wanted && wanted != VelkoMenu_GetCurrentMenu(process)) {
      MENU_TAB_GROUP* tabs = top->tab_group;
      VelkoMenu_SwitchMenu(process, wanted);
      if (MENU_INSTANCE* fresh = VelkoMenu_GetMenuInstance(process, 0)) fresh->tab_group = tabs;
    }
  }
  if (GameText_IsTextEntryOpen()) return;
  // Read again, as the tab switch above may have replaced both.
  top = VelkoMenu_GetMenuInstance(process, 0);
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (!top || !menu) return;
  bool pointer_sent = false;
  auto finish = [&] { VelkoMenu_MarkClickableParts(process); };
  if (top->flags & MENU_INSTANCE_INPUT_BLOCKED) {
    finish();
    return;
  }

  // The cursor values hold for one frame; without this the last stick position would linger after
  // release.
  top->pointer_moved = 0;
  top->cursor_x = 0.0f;
  top->cursor_y = 0.0f;
  top->pointer_buttons = 0;
  // The lock names one controller whose directions are held back, -1 meaning none. It ends once
  // that controller's stick and directions are at rest, and a kind-2 menu drops it at once.
  if (menu->kind == 2) {
    process->pointer_lock = -1;
  } else if (process->pointer_lock >= 0) {
    const int32_t lock = process->pointer_lock;
    const uint32_t held = VelkoMenu_GetHeldButtons(process, lock, 0);
    if (!VelkoMenu_IsPointerActive(held, VelkoMenu_GetPointerAxis(process, lock, 0, 0),
                                   VelkoMenu_GetPointerAxis(process, lock, 0, 1)))
      process->pointer_lock = -1;
  }

  // 0 when the top changed: the pump stops for this frame.
  auto dispatch = [&](int32_t controller, int32_t event) {
    // Handlers read the sender from the process. After a false result, menu and top may point to
    // something no longer current, so the callers return instead of going on.
    process->event_controller = controller;
    VelkoMenu_DispatchEvent(process, event);
    return VelkoMenu_GetCurrentMenu(process) == menu && VelkoMenu_GetMenuInstance(process, 0) == top;
  };

  for (int32_t i = 0; i < MENU_USER_SLOTS; ++i) {
    if (!(process->controller_mask & (1u << i)) || (process->input_filter && !process->input_filter(process, i)))
      continue;
    // Set anew for each controller, so handlers called during its turn see whether this one is a
    // pointer. Online, any controller counts as one.
    if (L::Online()) process->pointer_controller = i;
    else process->pointer_controller = L::DeviceKind(i) == MENU_POINTER_DEVICE ? i : -1;

    const uint32_t pressed = VelkoMenu_GetPressedButtons(process, i, 0);
    uint32_t held = VelkoMenu_GetHeldButtons(process, i, 0);
    uint32_t repeated = VelkoMenu_GetRepeatedButtons(process, i, 0);
    // Opposite directions together: up wins over down, right over left.
    if ((held & MENU_BUTTON_UP) && (held & MENU_BUTTON_DOWN)) held &= ~MENU_BUTTON_DOWN;
    if ((held & MENU_BUTTON_LEFT) && (held & MENU_BUTTON_RIGHT)) held &= ~MENU_BUTTON_LEFT;
    const bool locked = i == process->pointer_lock;
    // The locked controller loses button 2 and the directions here; its other buttons still work.
    if (locked) repeated &= ~(0x4u | MENU_BUTTON_DIRECTIONS);

    L::REPEAT& r = L::repeat[i];
    const uint32_t previous = r.mask;
    // A direction enters the mask by a press and stays while held. One already held when the menu
    // opens has no press and no earlier mask, so it does not fire.
    const uint32_t now = (previous | pressed) & held & MENU_BUTTON_DIRECTIONS;
    r.mask = now;
    uint32_t fire = 0;
    if (now) {
      // The first press fires at once and starts the wait. A second direction joining a held one
      // does not: it fires with the next repeat that falls due.
      if (!previous) {
        r.countdown = L::kFirstRepeat;
        r.count = 0;
        fire = now;
      }
      // The press frame counts as well: at 1/60 s a frame, the first repeat comes on the 15th
      // frame, the press being the first.
      r.countdown -= dt;
      if (r.countdown <= L::kRepeatSlack) {
        fire = now;
        // The wait shrinks from 0.1 s at count 0 through 0.065 s at count 9 to 0.03 s at count 18,
        // where it stays. Adding to the countdown keeps the overrun of a late frame, so the
        // average rate holds.
        r.countdown += 0.1f - 0.07f * static_cast<float>(r.count) / L::kRepeatSteps;
        if (r.count < L::kRepeatSteps) ++r.count;
      }
    }

    if ((pressed & (1u << 4)) && !(top->flags & MENU_INSTANCE_BUTTON4_IGNORED)) {
      // The press is taken before the handlers run, so the event is sent with the button already
      // consumed.
      L::Consume(i, 1u << 4);
      if (!dispatch(i, MENU_EVENT_BUTTON_4)) return;
    }

    if ((pressed & (1u << 1)) && (menu->second_flags & MENU_FLAG2_LEGEND_OVERVIEW) &&
        VelkoMenu_CanShowLegendOverview(process, menu))
      VelkoMenu_ShowLegendOverview(process);

    for (const L::BUTTON_EVENT& row : L::button_events) {
      const uint32_t mask = row.event == MENU_EVENT_BUTTON_2 ? 0x4u : row.mask;
      // Tested against the repeated buttons, so these events come again while a button is held, at
      // the rate of the input service.
      if ((repeated & mask) && !dispatch(i, row.event)) return;
    }

    // Stripped only after the repeat state was updated, so the timing runs on while the controller
    // is locked.
    if (locked) fire &= ~(0x4u | MENU_BUTTON_DIRECTIONS);
    const std::pair<uint32_t, int32_t> directions[] = {{MENU_BUTTON_LEFT, MENU_EVENT_LEFT},
                                                       {MENU_BUTTON_RIGHT, MENU_EVENT_RIGHT},
                                                       {MENU_BUTTON_UP, MENU_EVENT_UP},
                                                       {MENU_BUTTON_DOWN, MENU_EVENT_DOWN}};
    // A diagonal sends two events, horizontal before vertical, unless the first one changes the
    // menu.
    for (const auto& [bit, event] : directions)
      if ((fire & bit) && !dispatch(i, event)) return;

    // Pointer mode: the stick or the directions move the cursor of a kind-2
    // menu once a frame.
    if (menu->kind == 2 && !pointer_sent && process->navigation.state == 3) {
      const float x = VelkoMenu_GetPointerAxis(process, i, 0, 0);
      const float y = VelkoMenu_GetPointerAxis(process, i, 0, 1);
      const uint32_t directions_held = VelkoMenu_GetHeldButtons(process, i, 0) & MENU_BUTTON_DIRECTIONS;
      // A handler may also have set the moved word earlier in this frame, which asks for a move
      // with the stick at rest.
      if (VelkoMenu_IsPointerActive(directions_held, x, y) || top->pointer_moved) {
        top->cursor_x = x;
        top->cursor_y = y;
        top->pointer_buttons = static_cast<int32_t>(directions_held);
        top->pointer_moved = 0;
        pointer_sent = true;
        if (!dispatch(i, MENU_EVENT_POINTER_MOVE)) return;
      }
    }

    MENU_POINTER_RECORD& record = process->pointers[i];
    if (!L::Online() && L::DeviceKind(i) != MENU_POINTER_DEVICE) {
      // Offline, a controller that is not a pointer device must not keep the hover or click of an
      // earlier device in its slot.
      L::ResetPointer(record);
    } else {
      if (record.click) {
        if (!dispatch(i, MENU_EVENT_POINTER_CLICK)) return;
        if (L::S().send_scene_event) L::S().send_scene_event(0xF2D7E9E2u);
        if (L::HoveredName(record) == 0xAFCE66BAu && L::HoveredType(record) == 0x024529E0u &&
            L::S().press_overview_image)
          L::S().press_overview_image(process);
      }
      const float x = L::RawAxis(i, 0, 12), y = L::RawAxis(i, 0, 13);
      // Smaller changes are ignored, but the stored position stays put, so slow drift adds up:
      // steps of 0.0004 count as a move on the second frame, at 0.0008. During a transition the
      // pointer counts as moved even at rest, since the items may move under it.
      if (std::fabs(x - record.x) > 0.000625f || std::fabs(y - record.y) > 0.000625f ||
          process->navigation.transition_pending) {
        process->pointer_moved = 1;
        record.moved = 1;
        record.x = x;
        record.y = y;
      }
      record.wheel = L::RawAxis(i, 0, 16);
      if (record.wheel != 0.0f) {
        if (!dispatch(i, MENU_EVENT_POINTER_WHEEL)) return;
        if (L::S().send_scene_event) L::S().send_scene_event(0x9C86A096u);
      }
    }

    if ((menu->flags & MENU_FLAG_BACK_POPS) && (pressed & MENU_BUTTON_BACK)) {
      L::Consume(i, MENU_BUTTON_BACK);
      if (VelkoMenu_BackPops(process, menu)) {
        process->back_handled = 0;
        // The dispatch is false when a handler has already changed the top, so a menu that left by
        // itself does not cause a second pop.
        if (dispatch(i, MENU_EVENT_BACK) && !process->back_handled) VelkoMenu_PopMenu(process);
        // The menu is read anew because back may have changed it. Back ends the pump for the
        // remaining controllers either way.
        L::PointerModeForAll(process, VelkoMenu_GetCurrentMenu(process), pointer_sent);
        finish();
        return;
      }
      if (process->navigation.transition_pending) process->navigation.transition_finish = 1;
      // A zero result lets the rest of this controller's buttons be read.
      if (VelkoMenu_SendSelect(process, menu, i)) return;
    }

    if ((menu->flags & MENU_FLAG_CONFIRM) && (pressed & MENU_BUTTON_CONFIRM)) {
      L::Consume(i, MENU_BUTTON_CONFIRM);
      // Confirm ends the pump whatever the handlers did, so a confirm from a second controller is
      // not acted on in this frame.
      dispatch(i, MENU_EVENT_CONFIRM);
      return;
    }

    // Page and tab buttons, highest first; each acts on a held bit that also repeats.
    static constexpr uint32_t kImages[4] = {0xE60E2512u, 0x324F1ACDu, 0x12DA9043u, 0xC69BAF9Cu};  // bits 6..9
    const bool tabbed = (top->flags & MENU_INSTANCE_FLAG0) != 0;
    for (int32_t bit = 9; bit >= 6; --bit) {
      // The bit must be both held and repeating. The break at the end lets one of the four act per
      // controller, the highest first.
      if (!(held & repeated & (1u << bit))) continue;
      process->event_controller = i;
      VelkoMenu_PlayButtonPress(process, kImages[bit - 6]);
      const bool page_pair = bit >= 8;
      // The odd bits step forward and the even ones back.
      const int32_t step = (bit == 9 || bit == 7) ? 1 : -1;
      // With the tab flag clear, bits 9 and 8 send page events and bits 7 and 6 step the tabs;
      // with it set, the two pairs trade places.
      if (page_pair != tabbed) {
        if (!dispatch(i, step > 0 ? MENU_EVENT_PAGE_NEXT : MENU_EVENT_PAGE_PREVIOUS)) return;
      } else {
        L::StepTab(process, step, page_pair);
        if (VelkoMenu_GetCurrentMenu(process) != menu) return;
      }
      break;
    }

    // The same bit also has a row in the button table, which follows the repeats; this event comes
    // once per press, after that one.
    if (pressed & (1u << 15)) {
      L::Consume(i, 1u << 15);
      if (!dispatch(i, MENU_EVENT_BUTTON_15)) return;
    }
  }
  // Reached when no handler has ended the pump, so the menu read at the start is still the one to
  // serve.
  L::PointerModeForAll(process, menu, pointer_sent);
  finish();
}
