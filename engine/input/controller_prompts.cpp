/*
 * Runs two modal prompts, one asking for a controller at start-up and one shown when an active
 * user's controller is gone. Each prompt loops: it picks a text, opens a dialog and lets the
 * dialog's callback poll the slots. The callback returns 0 either with a slot stored as chosen or
 * because the text no longer fits the devices, in which case the loop opens a new dialog. Loops
 * and callbacks communicate only through g_prompt, and the rest of the game is reached through
 * optional service pointers. Controller_InitPrompts must run first, or the disconnect prompt
 * returns -1.
 */
#include "engine/input/controller_prompts.h"

// Indexed by the number of missing controllers minus 1; the seven entries set the limit tested in
// Controller_BuildPromptText.
const uint32_t kPromptTextOutsideMatch[7] = {0xd1a49978u, 0x2fd98260u, 0x5d8fdfc2u, 0x99e84b18u,
                                             0xd3c62009u, 0xe57de2a7u, 0x06f4547au};
const uint32_t kPromptTextInMatch[7] = {0x99d74d26u, 0xb644330du, 0xf6d15ce9u, 0xf9c3d41fu,
                                        0x7db31b94u, 0x9bbbab56u, 0x0532b1cbu};
const uint32_t kPromptTextNamesOnly[7] = {0x92534c7cu, 0xac2c9708u, 0x684bb437u, 0xf7385aa8u,
                                          0x204292e9u, 0x1c640058u, 0x168dcb2eu};

namespace {

// Slot i is bit i in every mask, so only bits 0 to 9 have a meaning.
constexpr int32_t kPromptSlots = 10;

struct PROMPT_STATE {
  int32_t initialised;
  uint32_t active;
  // The mask the current dialog text was built from, compared with the live one to notice changes.
  uint32_t missing;
  int32_t running;
  int32_t startup_running;
  // -1 until a slot confirms; this is also what keeps both prompt loops going.
  int32_t chosen;
  // Shared by all dialogs of the start-up loop: swapping the text does not restart it.
  float timeout;
  uint32_t confirm;
  uint32_t shown_text;
};

// Matches what Controller_InitPrompts sets, except that initialised is still 0.
PROMPT_STATE g_prompt = {0, 0, 0, 0, 0, -1, PROMPT_STARTUP_TIMEOUT, PROMPT_CONFIRM_MASK, 0};
KZPROMPT_SERVICES g_prompt_svc = {};

bool PromptHasDevice(int32_t slot) {
  return g_prompt_svc.slot_has_device && g_prompt_svc.slot_has_device(slot) != 0;
}
uint32_t PromptPressed(int32_t slot) { return g_prompt_svc.slot_pressed ? g_prompt_svc.slot_pressed(slot) : 0u; }
void PromptConsume(int32_t slot, uint32_t mask) {
  if (g_prompt_svc.consume_input) g_prompt_svc.consume_input(slot, mask);
}
bool PromptOnline() { return g_prompt_svc.is_online_game && g_prompt_svc.is_online_game() != 0; }
bool PromptInMatch() { return g_prompt_svc.is_match_running && g_prompt_svc.is_match_running() != 0; }
int32_t PromptDialog(uint32_t text, int32_t (*callback)(float)) {
  return g_prompt_svc.run_modal_dialog ? g_prompt_svc.run_modal_dialog(text, callback) : 0;
}
// Each step clears the lowest set bit, so 1011 goes to 1010, 1000 and 0, giving 3.
int32_t PromptBitCount(uint32_t mask) {
  int32_t n = 0;
  for (; mask; mask &= mask - 1) ++n;
  return n;
}

// Returns 1 to keep the dialog open and 0 to end it; the caller tells the reasons apart by chosen
// and timeout.
int32_t StartupCallback(float dt) {
  g_prompt.timeout -= dt;
  if (g_prompt.timeout <= 0.0f) return 0;
  const uint32_t want = Controller_IsAnyDevicePresent() ? PROMPT_TEXT_PRESS_CONFIRM : PROMPT_TEXT_NO_CONTROLLER;
  // A controller was plugged in or removed, so the dialog ends unanswered and the loop shows the
  // other text.
  if (want != g_prompt.shown_text) return 0;
  for (int32_t i = 0; i < kPromptSlots; ++i) {
    if (PromptPressed(i) & g_prompt.confirm) {
      // Consumed so that the same press does not also act on whatever follows the prompt.
      PromptConsume(i, g_prompt.confirm);
      g_prompt.chosen = i;
      return 0;
    }
  }
  return 1;
}

// Ends the dialog when the set of missing controllers changes or a slot confirms. If slot 1 was
// missing and returns, the mask goes from 2 to 0, the dialog ends, the loop shows the none-missing
// text, and an active slot then has to confirm it.
int32_t DisconnectCallback(float) {
  for (int32_t i = 0; i < kPromptSlots; ++i) {
    if (g_prompt_svc.is_local_controller && g_prompt_svc.is_local_controller(i) && g_prompt_svc.slot_user_index &&
        g_prompt_svc.set_vibration)
      g_prompt_svc.set_vibration(g_prompt_svc.slot_user_index(i), 0.0f, 0.0f);
  }
  if (g_prompt_svc.request_device_rescan) g_prompt_svc.request_device_rescan();
  if (Controller_GetMissingActiveMask() != g_prompt.missing) return 0;
  if (g_prompt.missing == 0) {
    for (int32_t i = 0; i < kPromptSlots; ++i) {
      if ((g_prompt.active & (1u << i)) && (PromptPressed(i) & g_prompt.confirm)) {
        PromptConsume(i, g_prompt.confirm);
        g_prompt.chosen = i;
        return 0;
      }
    }
  }
  int32_t slot = -1;
  // During an offline match any slot may confirm, even an inactive one, so another controller can
  // take over while the lost one stays away.
  if (Controller_FindConfirmingSlot(&slot)) {
    g_prompt.chosen = slot;
    const int32_t page = g_prompt_svc.page_selection ? g_prompt_svc.page_selection() : -1;
    // The page selection moves only when the slot it names has no device.
    if (!PromptHasDevice(page) && g_prompt_svc.set_page_selection) g_prompt_svc.set_page_selection(slot);
    return 0;
  }
  return 1;
}

}  // namespace

// The table is copied, so the caller's need not outlive the call; null leaves every service empty.
void Controller_SetPromptServices(const KZPROMPT_SERVICES* services) {
  g_prompt_svc = services ? *services : KZPROMPT_SERVICES{};
}
const KZPROMPT_SERVICES& Controller_GetPromptServices() { return g_prompt_svc; }

// Also clears the active mask, so Controller_SetActiveUserMask has to come afterwards. The
// services are kept.
void Controller_InitPrompts() {
  g_prompt = PROMPT_STATE{0, 0, 0, 0, 0, -1, PROMPT_STARTUP_TIMEOUT, PROMPT_CONFIRM_MASK, 0};
  g_prompt.initialised = 1;
}

void Controller_SetActiveUserMask(uint32_t mask) { g_prompt.active = mask; }
uint32_t Controller_GetActiveUserMask() { return g_prompt.active; }

int32_t Controller_IsAnyDevicePresent() {
  int32_t slot = 0;
  return Controller_FindFirstPresentSlot(&slot);
}

// The lowest slot wins; when none has a device, out is left untouched.
int32_t Controller_FindFirstPresentSlot(int32_t* out) {
  for (int32_t i = 0; i < kPromptSlots; ++i) {
    if (PromptHasDevice(i)) {
      if (out) *out = i;
      return 1;
    }
  }
  return 0;
}

// Inactive slots never count: with active mask 5 and a device only in slot 0, the result is 4.
uint32_t Controller_GetMissingActiveMask() {
  uint32_t mask = 0;
  for (int32_t i = 0; i < kPromptSlots; ++i)
    if ((g_prompt.active & (1u << i)) && !PromptHasDevice(i)) mask |= 1u << i;
  return mask;
}

// Gives 0 online or outside a match, where the disconnect prompt can then be answered only once
// nothing is missing.
int32_t Controller_FindConfirmingSlot(int32_t* out) {
  if (PromptOnline() || !PromptInMatch()) return 0;
  for (int32_t i = 0; i < kPromptSlots; ++i) {
    if (PromptPressed(i) & g_prompt.confirm) {
      if (out) *out = i;
      return 1;
    }
  }
  return 0;
}

// Dialog parameters are numbered by position, not by slot: mask 0x0A puts the names of slots 1 and
// 3 in parameters 0 and 1 and returns the second text.
uint32_t Controller_BuildPromptText(void*, uint32_t missing_mask, int32_t in_match) {
  missing_mask &= (1u << kPromptSlots) - 1;
  const int32_t n = PromptBitCount(missing_mask);
  if (n == 0) return PROMPT_TEXT_NONE_MISSING;
  if (n > 7) return PROMPT_TEXT_TOO_MANY;
  int32_t param = 0;
  for (int32_t i = 0; i < kPromptSlots; ++i) {
    if (!(missing_mask & (1u << i))) continue;
    const uint32_t name = g_prompt_svc.slot_display_name ? g_prompt_svc.slot_display_name(i) : 0u;
    if (g_prompt_svc.set_dialog_param) g_prompt_svc.set_dialog_param(param, name);
    ++param;
  }
  return in_match ? kPromptTextInMatch[n - 1] : kPromptTextOutsideMatch[n - 1];
}

void Controller_PrintControllerNames(void* text, uint32_t mask) {
  if (!g_prompt_svc.print_text) return;
  mask &= (1u << kPromptSlots) - 1;
  const int32_t n = PromptBitCount(mask);
  // This test also keeps the names array below within its seven entries.
  if (n == 0 || n > 7) {
    g_prompt_svc.print_text(text, n == 0 ? PROMPT_TEXT_NONE_MISSING : PROMPT_TEXT_TOO_MANY, nullptr, 0);
    return;
  }
  uint32_t names[7] = {};
  int32_t count = 0;
  for (int32_t i = 0; i < kPromptSlots; ++i)
    if (mask & (1u << i)) names[count++] = g_prompt_svc.slot_display_name ? g_prompt_svc.slot_display_name(i) : 0u;
  g_prompt_svc.print_text(text, kPromptTextNamesOnly[n - 1], names, count);
}

// Returns the confirming slot, or -1 when a device was already present, the time ran out or no
// dialog could be shown.
int32_t Controller_RunStartupPrompt(void*) {
  g_prompt.startup_running = 1;
  g_prompt.chosen = -1;
  if (!Controller_IsAnyDevicePresent()) {
    while (g_prompt.chosen < 0 && g_prompt.timeout > 0.0f) {
      g_prompt.shown_text = Controller_IsAnyDevicePresent() ? PROMPT_TEXT_PRESS_CONFIRM : PROMPT_TEXT_NO_CONTROLLER;
      // The time-out runs only inside the dialog: with none shown, stop.
      if (!PromptDialog(g_prompt.shown_text, StartupCallback)) break;
    }
  }
  g_prompt.startup_running = 0;
  return g_prompt.chosen;
}

int32_t Controller_RunDisconnectPrompt(void* process) {
  // Prevents a second prompt from starting inside a running one, as both would write the same
  // chosen and missing fields.
  if (!g_prompt.initialised || g_prompt.running || g_prompt.startup_running) return -1;
  g_prompt.running = 1;
  g_prompt.missing = Controller_GetMissingActiveMask();
  if (g_prompt.missing == 0) {
    g_prompt.running = 0;
    return -1;
  }
  g_prompt.chosen = -1;
  if (PromptOnline()) {
    g_prompt.running = 0;
    return -1;
  }
  if (g_prompt_svc.hold_timed_callbacks) g_prompt_svc.hold_timed_callbacks();
  // Kept so that a flag already set before the prompt is put back as it was.
  const int32_t old_modal = g_prompt_svc.get_modal_flag ? g_prompt_svc.get_modal_flag() : 0;
  if (g_prompt_svc.set_modal_flag) g_prompt_svc.set_modal_flag(1);
  while (g_prompt.chosen < 0) {
    // A new text may name fewer controllers, so names from the previous round are dropped first.
    if (g_prompt_svc.clear_dialog_params) g_prompt_svc.clear_dialog_params();
    const uint32_t text = Controller_BuildPromptText(nullptr, g_prompt.missing, PromptInMatch() ? 1 : 0);
    const int32_t shown = PromptDialog(text, DisconnectCallback);
    // Must be refreshed before the next round; with an old mask the callback would see a
    // difference at once and end every new dialog.
    g_prompt.missing = Controller_GetMissingActiveMask();
    if (!shown) break;  // no dialog: nothing can choose a slot
  }
  if (g_prompt_svc.send_menu_event) g_prompt_svc.send_menu_event(process, PROMPT_MENU_EVENT_DONE);
  if (g_prompt_svc.set_modal_flag) g_prompt_svc.set_modal_flag(old_modal);
  if (g_prompt_svc.release_timed_callbacks) g_prompt_svc.release_timed_callbacks();
  // Uses chosen to move users, so it runs after the loop has settled it.
  Controller_RefreshActiveUsers();
  g_prompt.running = 0;
  return g_prompt.chosen;
}

// Rebuilds the active mask from the slots that still have a device. With mask 3, slot 1 lost and
// slot 0 chosen outside career mode, user 1 is transferred to slot 0 and the mask becomes 1.
void Controller_RefreshActiveUsers() {
  if (PromptOnline() || !PromptInMatch()) return;
  const bool career = g_prompt_svc.is_career_mode && g_prompt_svc.is_career_mode() != 0;
  uint32_t mask = 0;
  for (int32_t i = 0; i < kPromptSlots; ++i) {
    const bool active = (g_prompt.active & (1u << i)) != 0;
    const bool device = PromptHasDevice(i);
    const int32_t side = g_prompt_svc.user_side ? g_prompt_svc.user_side(i) : 0;
    if (active && device) {
      mask |= 1u << i;
      continue;
    }
    if ((active || side != 0) && !device && !career && g_prompt.chosen >= 0) {
      if (g_prompt_svc.transfer_user) g_prompt_svc.transfer_user(i, g_prompt.chosen, 0);
      if (g_prompt_svc.clear_user_setup) g_prompt_svc.clear_user_setup(i);
      if (g_prompt_svc.transfer_user) g_prompt_svc.transfer_user(i, g_prompt.chosen, 1);
    }
  }
  // Career mode transfers nobody; the first slot with a side stays active even without a device.
  if (career) {
    for (int32_t i = 0; i < kPromptSlots; ++i) {
      if (g_prompt_svc.user_side && g_prompt_svc.user_side(i) != 0) {
        mask |= 1u << i;
        break;
      }
    }
  }
  g_prompt.active = mask;
}
