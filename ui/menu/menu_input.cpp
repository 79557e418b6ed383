#include "ui/menu/menu_input.h"

#include <cmath>
#include <utility>

#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/text/text_entry.h"

namespace menu_input_local {

struct BUTTON_EVENT {
  uint32_t mask;
  int32_t event;
};

BUTTON_EVENT button_events[11];
bool button_events_ready = false;

// Per controller, shared by every process.
struct REPEAT {
  uint32_t mask;
  float countdown;
  int32_t count;
};
REPEAT repeat[MENU_USER_SLOTS];

constexpr float kFirstRepeat = 0.25f;
constexpr int32_t kRepeatSteps = 18;
// Sums of float frame times fall just short of a due time (15 frames of
// 1/60 s against 0.25 s): that frame counts as due.
constexpr float kRepeatSlack = 1e-5f;

const MENU_INPUT_SERVICES& In() { return *VelkoMenu_GetInputServices(); }

bool Accepts(MENU_PROCESS* process, int32_t controller) {
  if (!process || controller < 0 || controller >= MENU_USER_SLOTS) return false;
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  if (top && (top->flags & MENU_INSTANCE_INPUT_BLOCKED)) return false;
  return !process->user_filter || process->user_filter(process, controller);
}

int32_t DeviceKind(int32_t controller) { return In().device_kind ? In().device_kind(controller, 0) : 0; }
float RawAxis(int32_t controller, int32_t frame, int32_t axis) {
  return In().axis ? In().axis(controller, frame, axis) : 0.0f;
}
void Consume(int32_t controller, uint32_t mask) {
  if (In().consume) In().consume(controller, mask);
}
bool Online() { return In().is_online_game && In().is_online_game(); }

void ResetPointerRecord(MENU_PROCESS* process, int32_t controller) {
  process->pointer_x[controller] = -1.0f;
  process->pointer_y[controller] = -1.0f;
  process->pointer_wheel[controller] = 0.0f;
}

// The tab group steps with wrap and switches to its menu; without one the
// menu hears the tab event.
void StepTab(MENU_PROCESS* process, int32_t step) {
  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  MENU_TAB_GROUP* tabs = top ? top->tab_group : nullptr;
  if (!tabs || tabs->count <= 0 || !tabs->entries) {
    VelkoMenu_DispatchEvent(process, step > 0 ? MENU_EVENT_TAB_NEXT : MENU_EVENT_TAB_PREVIOUS);
    return;
  }
  tabs->current = (tabs->current + step + tabs->count) % tabs->count;
  VelkoMenu_PlaySound(step > 0 ? 1 : 2);
  VelkoMenu_SwitchMenu(process, tabs->entries[tabs->current].menu);
  // The new menu's instance is fresh: the group goes on with it.
  if (MENU_INSTANCE* fresh = VelkoMenu_GetMenuInstance(process, 0)) fresh->tab_group = tabs;
}

}  // namespace menu_input_local

void VelkoMenu_InitButtonEvents() {
  namespace L = menu_input_local;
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
  return L::Accepts(process, controller) && L::In().pressed ? L::In().pressed(controller, frame) : 0;
}

uint32_t VelkoMenu_GetHeldButtons(MENU_PROCESS* process, int32_t controller, int32_t frame) {
  namespace L = menu_input_local;
  return L::Accepts(process, controller) && L::In().held ? L::In().held(controller, frame) : 0;
}

uint32_t VelkoMenu_GetRepeatedButtons(MENU_PROCESS* process, int32_t controller, int32_t frame) {
  namespace L = menu_input_local;
  if (!L::Accepts(process, controller)) return 0;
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
  return VelkoMenu_IsMouseController(controller) ? menu_input_local::RawAxis(controller, 0, 12) : 0.0f;
}
float VelkoMenu_GetMouseY(int32_t controller) {
  return VelkoMenu_IsMouseController(controller) ? menu_input_local::RawAxis(controller, 0, 13) : 0.0f;
}
float VelkoMenu_GetMouseWheel(int32_t controller) {
  return VelkoMenu_IsMouseController(controller) ? menu_input_local::RawAxis(controller, 0, 16) : 0.0f;
}

int32_t VelkoMenu_HasPointer(MENU_PROCESS* process) { return process && process->pointer_controller >= 0 ? 1 : 0; }

int32_t VelkoMenu_BackPops(MENU_PROCESS*, const MENU_DEFINITION* menu) {
  if (!menu || !menu->select || !(menu->flags & MENU_FLAG_BACK_SELECTS)) return 1;
  if (menu->events)
    for (const MENU_EVENT* entry = menu->events; entry->event != 0; ++entry)
      if (entry->event == MENU_EVENT_BACK && entry->handler) return 1;
  return 0;
}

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
  if (std::fabs(x) > 0.3f || std::fabs(y) > 0.3f) return 1;
  return (direction_bits & MENU_BUTTON_DIRECTIONS) ? 2 : 0;
}

void VelkoMenu_PumpInput(MENU_PROCESS* process) {
  namespace L = menu_input_local;
  if (!process) return;
  if (!L::button_events_ready) VelkoMenu_InitButtonEvents();
  if (GameText_IsTextEntryOpen()) return;
  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (!top || !menu || (top->flags & MENU_INSTANCE_INPUT_BLOCKED)) return;
  const float dt = process->frame_seconds;

  top->pointer_moved = 0;
  top->cursor_x = 0.0f;
  top->cursor_y = 0.0f;
  top->pointer_buttons = 0;
  if (menu->kind == 2) {
    process->pointer_lock = -1;
  } else if (process->pointer_lock >= 0) {
    const int32_t lock = process->pointer_lock;
    const uint32_t held = VelkoMenu_GetHeldButtons(process, lock, 0);
    if (!VelkoMenu_IsPointerActive(held, VelkoMenu_GetPointerAxis(process, lock, 0, 0),
                                   VelkoMenu_GetPointerAxis(process, lock, 0, 1)))
      process->pointer_lock = -1;
  }

  auto dispatch = [&](int32_t controller, int32_t event) {
    process->select_argument = controller;
    VelkoMenu_DispatchEvent(process, event);
    return VelkoMenu_GetCurrentMenu(process) == menu && VelkoMenu_GetMenuInstance(process, 0) == top;
  };

  for (int32_t i = 0; i < MENU_USER_SLOTS; ++i) {
    if (!(process->user_mask & (1u << i)) || (process->user_filter && !process->user_filter(process, i))) continue;
    if (L::Online()) process->pointer_controller = i;
    else process->pointer_controller = L::DeviceKind(i) == MENU_POINTER_DEVICE ? i : -1;

    const uint32_t pressed = VelkoMenu_GetPressedButtons(process, i, 0);
    uint32_t held = VelkoMenu_GetHeldButtons(process, i, 0);
    uint32_t repeated = VelkoMenu_GetRepeatedButtons(process, i, 0);
    // Opposite directions together: up wins over down, right over left.
    if ((held & MENU_BUTTON_UP) && (held & MENU_BUTTON_DOWN)) held &= ~MENU_BUTTON_DOWN;
    if ((held & MENU_BUTTON_LEFT) && (held & MENU_BUTTON_RIGHT)) held &= ~MENU_BUTTON_LEFT;
    const bool locked = i == process->pointer_lock;
    if (locked) repeated &= ~(0x4u | MENU_BUTTON_DIRECTIONS);

    L::REPEAT& r = L::repeat[i];
    const uint32_t previous = r.mask;
    const uint32_t now = (previous | pressed) & held & MENU_BUTTON_DIRECTIONS;
    r.mask = now;
    uint32_t fire = 0;
    if (now) {
      if (!previous) {
        r.countdown = L::kFirstRepeat;
        r.count = 0;
        fire = now;
      }
      r.countdown -= dt;
      if (r.countdown <= L::kRepeatSlack) {
        fire = now;
        r.countdown += 0.1f - 0.07f * static_cast<float>(r.count) / L::kRepeatSteps;
        if (r.count < L::kRepeatSteps) ++r.count;
      }
    }

    if ((pressed & (1u << 4)) && !(top->flags & MENU_INSTANCE_BUTTON4_IGNORED)) {
      L::Consume(i, 1u << 4);
      if (!dispatch(i, MENU_EVENT_BUTTON_4)) return;
    }

    for (const L::BUTTON_EVENT& row : L::button_events) {
      const uint32_t mask = row.event == MENU_EVENT_BUTTON_2 ? 0x4u : row.mask;
      if ((repeated & mask) && !dispatch(i, row.event)) return;
    }

    if (locked) fire &= ~(0x4u | MENU_BUTTON_DIRECTIONS);
    const std::pair<uint32_t, int32_t> directions[] = {{MENU_BUTTON_LEFT, MENU_EVENT_LEFT},
                                                       {MENU_BUTTON_RIGHT, MENU_EVENT_RIGHT},
                                                       {MENU_BUTTON_UP, MENU_EVENT_UP},
                                                       {MENU_BUTTON_DOWN, MENU_EVENT_DOWN}};
    for (const auto& [bit, event] : directions)
      if ((fire & bit) && !dispatch(i, event)) return;

    if (!L::Online() && L::DeviceKind(i) != MENU_POINTER_DEVICE) {
      L::ResetPointerRecord(process, i);
    } else {
      const float x = L::RawAxis(i, 0, 12), y = L::RawAxis(i, 0, 13);
      if (std::fabs(x - process->pointer_x[i]) > 0.000625f || std::fabs(y - process->pointer_y[i]) > 0.000625f) {
        process->pointer_moved = 1;
        process->pointer_x[i] = x;
        process->pointer_y[i] = y;
      }
      process->pointer_wheel[i] = L::RawAxis(i, 0, 16);
      if (process->pointer_wheel[i] != 0.0f && !dispatch(i, MENU_EVENT_POINTER_WHEEL)) return;
    }

    if ((menu->flags & MENU_FLAG_BACK_POPS) && (pressed & MENU_BUTTON_BACK)) {
      L::Consume(i, MENU_BUTTON_BACK);
      if (VelkoMenu_BackPops(process, menu)) {
        process->back_handled = 0;
        if (!dispatch(i, MENU_EVENT_BACK)) return;
        if (!process->back_handled) VelkoMenu_PopMenu(process);
        return;
      }
      if (VelkoMenu_SendSelect(process, menu, i)) return;
    }

    if ((menu->flags & MENU_FLAG_CONFIRM) && (pressed & MENU_BUTTON_CONFIRM)) {
      L::Consume(i, MENU_BUTTON_CONFIRM);
      dispatch(i, MENU_EVENT_CONFIRM);
      return;
    }

    // Page and tab buttons, highest first; each acts on a held bit that also repeats.
    const bool tabbed = (top->flags & MENU_INSTANCE_FLAG0) != 0;
    for (int32_t bit = 9; bit >= 6; --bit) {
      if (!(held & repeated & (1u << bit))) continue;
      process->select_argument = i;
      const bool page_pair = bit >= 8;
      const int32_t step = (bit == 9 || bit == 7) ? 1 : -1;
      if (page_pair != tabbed) {
        if (!dispatch(i, step > 0 ? MENU_EVENT_PAGE_NEXT : MENU_EVENT_PAGE_PREVIOUS)) return;
      } else {
        L::StepTab(process, step);
        if (VelkoMenu_GetCurrentMenu(process) != menu) return;
      }
      break;
    }

    if (pressed & (1u << 15)) {
      L::Consume(i, 1u << 15);
      if (!dispatch(i, MENU_EVENT_BUTTON_15)) return;
    }
  }
}
