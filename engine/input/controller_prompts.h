// The active-user mask (one bit per controller slot 0..9) and the two
// modal prompts that keep it honest: the start-up prompt (connect a
// controller, then press confirm; 30 s time-out) and the disconnect prompt
// (names the active controllers that lost their device and waits until
// they return or some controller confirms). Afterwards the users of
// controllers that stayed away pass to the chosen slot.
//
// Online slots, the menu framework's dialogs, the shell's callback hold and
// the users' set-ups come through KZPROMPT_SERVICES, handed down at
// start-up. Without a table, or for an entry left null, the world is
// empty: no device, no online game, no match, and a dialog that cannot be
// shown returns at once. A prompt whose dialog cannot be shown ends with no
// slot chosen (its loop would otherwise never end). Main thread only.
#pragma once
#include <cstdint>

constexpr float PROMPT_STARTUP_TIMEOUT = 30.0f;
constexpr uint32_t PROMPT_CONFIRM_MASK = 1u;
constexpr uint32_t PROMPT_TEXT_NO_CONTROLLER = 0x3bfc3b6fu;
constexpr uint32_t PROMPT_TEXT_PRESS_CONFIRM = 0x74c8acdeu;
constexpr uint32_t PROMPT_TEXT_NONE_MISSING = 0x8a9a0f49u;
constexpr uint32_t PROMPT_TEXT_TOO_MANY = 0x9b6e2175u;
constexpr int32_t PROMPT_MENU_EVENT_DONE = 50;

// Rows for 1..7 missing controllers.
extern const uint32_t kPromptTextOutsideMatch[7];
extern const uint32_t kPromptTextInMatch[7];
extern const uint32_t kPromptTextNamesOnly[7];

struct KZPROMPT_SERVICES {
  int32_t (*slot_has_device)(int32_t slot);  // frame 0
  uint32_t (*slot_pressed)(int32_t slot);    // frame 0
  void (*consume_input)(int32_t slot, uint32_t mask);
  int32_t (*is_local_controller)(int32_t slot);  // a user of this machine is on the slot
  int32_t (*slot_user_index)(int32_t slot);  // engine port of a slot's user
  uint32_t (*slot_display_name)(int32_t slot);
  int32_t (*is_online_game)();
  int32_t (*is_match_running)();
  // Runs a modal dialog until the callback returns 0 (it is given the frame
  // time). Returns 0 when the dialog cannot be shown (the callback never runs).
  int32_t (*run_modal_dialog)(uint32_t text, int32_t (*callback)(float dt));
  void (*clear_dialog_params)();
  void (*set_dialog_param)(int32_t index, uint32_t text);
  void (*print_text)(void* text, uint32_t id, const uint32_t* args, int32_t count);
  void (*hold_timed_callbacks)();
  void (*release_timed_callbacks)();
  int32_t (*get_modal_flag)();
  void (*set_modal_flag)(int32_t value);
  void (*send_menu_event)(void* process, int32_t event);
  void (*set_vibration)(int32_t port, float low, float high);
  void (*request_device_rescan)();
  int32_t (*page_selection)();
  void (*set_page_selection)(int32_t slot);  // also sets the mask offline
  int32_t (*is_career_mode)();
  int32_t (*user_side)(int32_t user);
  void (*transfer_user)(int32_t from, int32_t to, int32_t phase);
  void (*clear_user_setup)(int32_t user);
};

// Null restores the empty world.
void Controller_SetPromptServices(const KZPROMPT_SERVICES* services);
const KZPROMPT_SERVICES& Controller_GetPromptServices();

void Controller_InitPrompts();
void Controller_SetActiveUserMask(uint32_t mask);
uint32_t Controller_GetActiveUserMask();
int32_t Controller_IsAnyDevicePresent();
int32_t Controller_FindFirstPresentSlot(int32_t* out);
uint32_t Controller_GetMissingActiveMask();
int32_t Controller_FindConfirmingSlot(int32_t* out);
uint32_t Controller_BuildPromptText(void* dialog_params, uint32_t missing_mask, int32_t in_match);
void Controller_PrintControllerNames(void* text, uint32_t mask);
// Returns the chosen slot or -1 (tests; the shell ignores it).
int32_t Controller_RunStartupPrompt(void* process);
int32_t Controller_RunDisconnectPrompt(void* process);
void Controller_RefreshActiveUsers();
