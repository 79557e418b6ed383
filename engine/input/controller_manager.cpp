/*
 * Answers controller reads through a ring of filters that ends at the engine's own controllers.
 * The manager passes a call to head->inner, the filter inserted last; a filter answers or hands it
 * to its own inner, until the head reads the engine. With nothing inserted, head->inner is the
 * head itself. BOT_FILTER, once Controller_InitBotFilter has linked it, lays the current step of
 * one shared script over the real input, and Controller_StepBotScript moves that script on. The
 * services, the manager pointer and the script are file-wide state without locking.
 */
#include "engine/input/controller_manager.h"

#include <cstring>

#include "engine/input/controller.h"
#include "engine/input/key_map.h"

namespace controller_manager_local {

// Stands in when no services are set, so the services pointer is never null. Its members are null,
// so a service has to be tested before it is called.
const CONTROLLERMANAGER_SERVICES NO_SERVICES = {};
const CONTROLLERMANAGER_SERVICES* services = &NO_SERVICES;

// Set by the manager's constructor and cleared by its destructor; null before the first and after
// the last.
CONTROLLERMANAGER* global_manager = nullptr;

// The one script, shared by BOT_FILTER and the script functions. Controller_SetBotScript keeps
// count within 0..BOT_SCRIPT_STEPS, and index runs from 0 up to count, where index equal to count
// means the script has run out. Controller_InitBotFilter clears it with memset, so it must stay
// plain data.
struct BOT_SCRIPT {
  BOT_STEP steps[BOT_SCRIPT_STEPS];
  // Stays 1 after the last step; the end of the script shows only in index reaching count.
  int32_t active;
  int32_t count;
  int32_t index;
  // Time spent in the current step, in the unit of the step's duration.
  float elapsed;
  // The port that button steps act on. Stick and trigger steps do not look at it.
  int32_t target_port;
};
BOT_SCRIPT bot = {};

int32_t poll_wanted = 0;
uint32_t frames_updated = 0;

// The current step while the script plays, else null.
const BOT_STEP* PlayingStep() {
  // An empty script gives null at once, since index 0 is not below count 0. The pointer returned
  // below leads into the script itself, so the next Controller_SetBotScript overwrites what it
  // points to.
  if (!bot.active || bot.index < 0 || bot.index >= bot.count) return nullptr;
  return &bot.steps[bot.index];
}

// Only the pointer's X is changed; other axes come back as the engine gives them. Without a
// display-size service the size stays 0 by 0, which Controller_CorrectPointerX answers with the
// value unchanged.
float CorrectedAxis(int32_t port, int32_t index) {
  float v = Controller_GetAxis(port, index);
  if (index != CONTROLLER_STATE_POINTER_X) return v;
  int32_t w = 0, h = 0;
  if (services->get_display_size) services->get_display_size(&w, &h);
  return Controller_CorrectPointerX(v, w, h);
}

}  // namespace controller_manager_local

// Keeps the pointer and not a copy, so the table must outlive its use here. Null goes back to the
// empty table. The parameter hides the variable of the same name, hence the qualified name.
void Controller_SetManagerServices(const CONTROLLERMANAGER_SERVICES* services) {
  controller_manager_local::services = services ? services : &controller_manager_local::NO_SERVICES;
}

const CONTROLLERMANAGER_SERVICES& Controller_GetManagerServices() { return *controller_manager_local::services; }

float Controller_CorrectPointerX(float value, int32_t width, int32_t height) {
  // The margin divides by W and the result by 1 - 2m (zero for H 0): a
  // display of no size leaves the value as it is.
  if (width == 0 || height == 0) return value;
  float w = static_cast<float>(width);
  float m = (w - static_cast<float>(height) * 4.0f * 0.33333334f) / (2.0f * w);
  float span = 1.0f - 2.0f * m;
  // Span equals height x 4/3 over width, so a height tiny beside the width can round it to 0; this
  // keeps the division defined.
  if (span == 0.0f) return value;
  return (value - m) / span;
}

// ---- CONTROLLERMANAGER_FILTER ----

CONTROLLERMANAGER_FILTER::CONTROLLERMANAGER_FILTER(uint32_t filter_id) : id(filter_id), outer(this), inner(this) {}

CONTROLLERMANAGER_FILTER::~CONTROLLERMANAGER_FILTER() { Unlink(); }

// Joins the two neighbours first, while this filter's links still lead to them, then points the
// links back at itself. On a filter that is not in a ring the writes land on itself, so a repeated
// call changes nothing.
void CONTROLLERMANAGER_FILTER::Unlink() {
  inner->outer = outer;
  outer->inner = inner;
  outer = this;
  inner = this;
}

// These defaults pass the call one filter inward, so a derived filter overrides only what it
// alters. They need a linked filter: alone, inner is this filter, and the call would repeat itself
// without end.
void CONTROLLERMANAGER_FILTER::ReadState(int32_t port, CONTROLLER_STATE* state) { inner->ReadState(port, state); }
int32_t CONTROLLERMANAGER_FILTER::GetDeviceKind(int32_t port) { return inner->GetDeviceKind(port); }
uint32_t CONTROLLERMANAGER_FILTER::GetButtons(int32_t port) { return inner->GetButtons(port); }
uint32_t CONTROLLERMANAGER_FILTER::GetPressed(int32_t port) { return inner->GetPressed(port); }
uint32_t CONTROLLERMANAGER_FILTER::GetReleased(int32_t port) { return inner->GetReleased(port); }
uint32_t CONTROLLERMANAGER_FILTER::GetLatched(int32_t port) { return inner->GetLatched(port); }
void CONTROLLERMANAGER_FILTER::ClearPressed(int32_t port, uint32_t mask) { inner->ClearPressed(port, mask); }
void CONTROLLERMANAGER_FILTER::ClearReleased(int32_t port, uint32_t mask) { inner->ClearReleased(port, mask); }
void CONTROLLERMANAGER_FILTER::ConsumeLatched(int32_t port, uint32_t mask) { inner->ConsumeLatched(port, mask); }
float CONTROLLERMANAGER_FILTER::GetAxis(int32_t port, int32_t index) { return inner->GetAxis(port, index); }
void CONTROLLERMANAGER_FILTER::CopyAxisThreshold(int32_t port, int32_t axis, float value) {
  inner->CopyAxisThreshold(port, axis, value);
}
void CONTROLLERMANAGER_FILTER::SetAxisThreshold(int32_t port, int32_t axis, float value) {
  inner->SetAxisThreshold(port, axis, value);
}
int32_t CONTROLLERMANAGER_FILTER::HasInput(int32_t port, int32_t input) { return inner->HasInput(port, input); }
int32_t CONTROLLERMANAGER_FILTER::HasAxis(int32_t port, int32_t axis) { return inner->HasAxis(port, axis); }
void CONTROLLERMANAGER_FILTER::SetRepeatTimes(int32_t port, float delay, float interval) {
  inner->SetRepeatTimes(port, delay, interval);
}

// ---- the engine-controller filter ----

// The port's controller is looked up once for the whole state (the
// getters look it up a field each).
void CONTROLLERMANAGER_FILTER_KZCONTROLLER::ReadState(int32_t port, CONTROLLER_STATE* state) {
  static_assert(CONTROLLER_STATE_AXES <= CONTROLLER_AXIS_COUNT, "the state's axes are the controller's first");
  if (!state) return;
  const KZCONTROLLER_PORT* p = Controller_GetPort(port);
  // A port without a controller still gets its state filled in, with kind CONTROLLER_KIND_NONE and
  // zeros, so nothing of the caller's old contents stays in these members.
  KZCONTROLLER* c = p ? p->controller : nullptr;
  state->device_kind = c ? c->GetDeviceKind() : CONTROLLER_KIND_NONE;
  state->held = c ? c->held : 0;
  state->pressed = c ? c->pressed : 0;
  state->released = c ? c->released : 0;
  state->latched = c ? c->latched : 0;
  for (int32_t i = 0; i < CONTROLLER_STATE_AXES; ++i) state->axes[i] = c ? c->axes[i] : 0.0f;
  int32_t w = 0, h = 0;
  if (controller_manager_local::services->get_display_size) controller_manager_local::services->get_display_size(&w, &h);
  // Done after the copy loop, which would otherwise overwrite it. It is the correction GetAxis
  // applies, so both ways of reading agree.
  state->axes[CONTROLLER_STATE_POINTER_X] = Controller_CorrectPointerX(state->axes[CONTROLLER_STATE_POINTER_X], w, h);
}

int32_t CONTROLLERMANAGER_FILTER_KZCONTROLLER::GetDeviceKind(int32_t port) { return Controller_GetDeviceKind(port); }
uint32_t CONTROLLERMANAGER_FILTER_KZCONTROLLER::GetButtons(int32_t port) { return Controller_GetButtons(port); }
uint32_t CONTROLLERMANAGER_FILTER_KZCONTROLLER::GetPressed(int32_t port) { return Controller_GetPressed(port); }
uint32_t CONTROLLERMANAGER_FILTER_KZCONTROLLER::GetReleased(int32_t port) { return Controller_GetReleased(port); }
uint32_t CONTROLLERMANAGER_FILTER_KZCONTROLLER::GetLatched(int32_t port) { return Controller_GetLatched(port); }
void CONTROLLERMANAGER_FILTER_KZCONTROLLER::ClearPressed(int32_t port, uint32_t mask) {
  Controller_ClearPressed(port, mask);
}
void CONTROLLERMANAGER_FILTER_KZCONTROLLER::ClearReleased(int32_t port, uint32_t mask) {
  Controller_ClearReleased(port, mask);
}
void CONTROLLERMANAGER_FILTER_KZCONTROLLER::ConsumeLatched(int32_t port, uint32_t mask) {
  Controller_ConsumeLatched(port, mask);
}
float CONTROLLERMANAGER_FILTER_KZCONTROLLER::GetAxis(int32_t port, int32_t index) {
  return controller_manager_local::CorrectedAxis(port, index);
}
void CONTROLLERMANAGER_FILTER_KZCONTROLLER::CopyAxisThreshold(int32_t port, int32_t axis, float value) {
  Controller_CopyAxisThreshold(port, axis, value);
}
void CONTROLLERMANAGER_FILTER_KZCONTROLLER::SetAxisThreshold(int32_t port, int32_t axis, float value) {
  Controller_SetAxisThreshold(port, axis, value);
}
int32_t CONTROLLERMANAGER_FILTER_KZCONTROLLER::HasInput(int32_t port, int32_t input) {
  return Controller_HasInput(port, input);
}
int32_t CONTROLLERMANAGER_FILTER_KZCONTROLLER::HasAxis(int32_t port, int32_t axis) {
  return Controller_HasAxis(port, axis);
}
void CONTROLLERMANAGER_FILTER_KZCONTROLLER::SetRepeatTimes(int32_t port, float delay, float interval) {
  // The engine takes whole numbers, so the fraction is dropped: 250.9 becomes 250 and 0.5 becomes
  // 0. Both values must fit an int64_t.
  Controller_SetRepeatTimes(port, static_cast<int64_t>(delay), static_cast<int64_t>(interval));
}

// ---- BOT_FILTER ----

uint32_t BOT_FILTER::GetButtons(int32_t port) {
  namespace L = controller_manager_local;
  uint32_t buttons = inner->GetButtons(port);
  const BOT_STEP* step = L::PlayingStep();
  // Script buttons are added to the real ones, so a button held on the device stays held during
  // the step.
  if (step && port == L::bot.target_port && step->kind == BOT_STEP_BUTTONS) buttons |= step->buttons;
  return buttons;
}

float BOT_FILTER::GetAxis(int32_t port, int32_t index) {
  namespace L = controller_manager_local;
  float value = inner->GetAxis(port, index);
  const BOT_STEP* step = L::PlayingStep();
  // Sticks and triggers always go to port 0, whatever the target port.
  if (!step || port != 0) return value;
  // A stick or trigger step replaces the real value of its own axes only. A right stick step of
  // 0.5 and -1.0 gives axis 2 as 0.5 and axis 3 as -1.0, while axes 0, 1, 4 and 5 keep the
  // device's values.
  switch (step->kind) {
    case BOT_STEP_RIGHT_STICK:
      if (index == 2) return step->first;
      if (index == 3) return step->second;
      break;
    case BOT_STEP_LEFT_STICK:
      if (index == 0) return step->first;
      if (index == 1) return step->second;
      break;
    case BOT_STEP_RIGHT_TRIGGER:
      if (index == 5) return step->first;
      break;
    case BOT_STEP_LEFT_TRIGGER:
      if (index == 4) return step->first;
      break;
    default:
      break;
  }
  return value;
}

// Takes the whole state from the inner filter, then redoes held and the axes through this filter's
// getters so that the script shows in them. The pressed, released and latched words stay as the
// inner filter gave them.
void BOT_FILTER::ReadState(int32_t port, CONTROLLER_STATE* state) {
  namespace L = controller_manager_local;
  inner->ReadState(port, state);
  if (!state || !L::bot.active || port != 0) return;
  state->held = GetButtons(0);
  // GetAxis reads each axis afresh from the inner filter, so the pointer correction is not applied
  // twice.
  for (int32_t i = 0; i < CONTROLLER_STATE_AXES; ++i) state->axes[i] = GetAxis(0, i);
}

// ---- CONTROLLERMANAGER ----

CONTROLLERMANAGER::CONTROLLERMANAGER() : head(Controller_GetKZControllerFilter()) {
  controller_manager_local::global_manager = this;
}

CONTROLLERMANAGER::~CONTROLLERMANAGER() {
  // Clears the pointer only if it still names this manager, so destroying an older one does not
  // drop its successor.
  if (controller_manager_local::global_manager == this) controller_manager_local::global_manager = nullptr;
}

// Asks through the ring, so a filter that overrides GetDeviceKind also decides whether a port
// counts as connected.
int32_t CONTROLLERMANAGER::IsConnected(int32_t port) { return GetDeviceKind(port) != 0 ? 1 : 0; }
void CONTROLLERMANAGER::ReadState(int32_t port, CONTROLLER_STATE* state) { head->inner->ReadState(port, state); }
int32_t CONTROLLERMANAGER::GetDeviceKind(int32_t port) { return head->inner->GetDeviceKind(port); }
uint32_t CONTROLLERMANAGER::GetButtons(int32_t port) { return head->inner->GetButtons(port); }
uint32_t CONTROLLERMANAGER::GetPressed(int32_t port) { return head->inner->GetPressed(port); }
uint32_t CONTROLLERMANAGER::GetReleased(int32_t port) { return head->inner->GetReleased(port); }
uint32_t CONTROLLERMANAGER::GetLatched(int32_t port) { return head->inner->GetLatched(port); }
void CONTROLLERMANAGER::ClearPressed(int32_t port, uint32_t mask) { head->inner->ClearPressed(port, mask); }
void CONTROLLERMANAGER::ClearReleased(int32_t port, uint32_t mask) { head->inner->ClearReleased(port, mask); }
void CONTROLLERMANAGER::ConsumeLatched(int32_t port, uint32_t mask) { head->inner->ConsumeLatched(port, mask); }
float CONTROLLERMANAGER::GetAxis(int32_t port, int32_t index) { return head->inner->GetAxis(port, index); }
void CONTROLLERMANAGER::CopyAxisThreshold(int32_t port, int32_t axis, float value) {
  head->inner->CopyAxisThreshold(port, axis, value);
}
void CONTROLLERMANAGER::SetAxisThreshold(int32_t port, int32_t axis, float value) {
  head->inner->SetAxisThreshold(port, axis, value);
}
int32_t CONTROLLERMANAGER::HasInput(int32_t port, int32_t input) { return head->inner->HasInput(port, input); }
int32_t CONTROLLERMANAGER::HasAxis(int32_t port, int32_t axis) { return head->inner->HasAxis(port, axis); }
void CONTROLLERMANAGER::SetRepeatTimes(int32_t port, float delay, float interval) {
  head->inner->SetRepeatTimes(port, delay, interval);
}

// Built on first use: the manager's constructor builds the head filter, and
// BOT_FILTER is built after the head. Statics are destroyed in the reverse
// order of their construction: BOT_FILTER unlinks from a live head, the
// manager clears the global pointer, the head goes last.
CONTROLLERMANAGER_FILTER* Controller_GetKZControllerFilter() {
  static CONTROLLERMANAGER_FILTER_KZCONTROLLER filter;
  return &filter;
}

CONTROLLERMANAGER* Controller_GetManager() {
  static CONTROLLERMANAGER manager;
  // Returns the global pointer rather than the static's address, so a call after the manager's
  // destruction gets null.
  return controller_manager_local::global_manager;
}

BOT_FILTER* Controller_GetBotFilter() {
  // Called only for its effect: the head must be constructed first. Otherwise BOT_FILTER could
  // outlive it, and its destructor would write links into a destroyed head.
  Controller_GetKZControllerFilter();
  static BOT_FILTER filter;
  return &filter;
}

// Puts the filter directly inside the head, so the latest one inserted is asked first. Inserting A
// and then B gives the call order B, A, head. Returns 0 and changes nothing for a null argument, a
// manager without a head or a filter already linked, since relinking one would corrupt the ring.
int32_t Controller_InsertFilter(CONTROLLERMANAGER* manager, CONTROLLERMANAGER_FILTER* filter) {
  if (!manager || !manager->head || !filter || filter->IsLinked()) return 0;
  CONTROLLERMANAGER_FILTER* head = manager->head;
  filter->inner = head->inner;
  // Has to come before head->inner changes, as it reaches the former first filter through that
  // link. In an empty ring that is the head itself, so the head's outer becomes the new filter.
  head->inner->outer = filter;
  head->inner = filter;
  filter->outer = head;
  return 1;
}

// Leaves the script empty, inactive and aimed at port 0. On a repeated call the script is cleared
// again, while the insertion is refused because the filter is already linked.
void Controller_InitBotFilter() {
  namespace L = controller_manager_local;
  std::memset(&L::bot, 0, sizeof(L::bot));
  CONTROLLERMANAGER* manager = Controller_GetManager();
  Controller_InsertFilter(manager, Controller_GetBotFilter());
}

// Moves on by at most one step a call and drops the time left over. With a duration of 0.5 and
// calls of 0.25, the sums 0.25 and 0.5 stay on the step; 0.75 moves on and restarts from 0.
void Controller_StepBotScript(float seconds) {
  namespace L = controller_manager_local;
  L::bot.elapsed += seconds;
  if (L::bot.index >= 0 && L::bot.index < L::bot.count) {
    const BOT_STEP& step = L::bot.steps[L::bot.index];
    // The port number travels as a float and is cut to a whole number. It takes effect as soon as
    // this step is current, before its duration has run out, and holds for the steps after it.
    if (step.kind == BOT_STEP_TARGET_PORT) L::bot.target_port = static_cast<int32_t>(step.first);
    // Only a time past the duration moves on.
    if (L::bot.elapsed > step.duration) {
      L::bot.elapsed = 0.0f;
      ++L::bot.index;
    }
  }
  // Once the script has run out, the time is held at 0 instead of growing with every call.
  if (L::bot.index >= L::bot.count) L::bot.elapsed = 0.0f;
}

// Replaces the whole script and restarts it at step 0. The count is forced into
// 0..BOT_SCRIPT_STEPS, so extra steps are cut off, and null steps give an empty script. The old
// steps are zeroed before the copy, so a shorter script leaves none of them behind.
void Controller_SetBotScript(const BOT_STEP* steps, int32_t count, int32_t target_port, int32_t active) {
  namespace L = controller_manager_local;
  if (count < 0) count = 0;
  if (count > BOT_SCRIPT_STEPS) count = BOT_SCRIPT_STEPS;
  if (!steps) count = 0;
  std::memset(L::bot.steps, 0, sizeof(L::bot.steps));
  if (count) std::memcpy(L::bot.steps, steps, sizeof(BOT_STEP) * static_cast<size_t>(count));
  L::bot.count = count;
  L::bot.index = 0;
  L::bot.elapsed = 0.0f;
  L::bot.target_port = target_port;
  L::bot.active = active ? 1 : 0;
}

BOT_SCRIPT_STATE Controller_GetBotScriptState() {
  namespace L = controller_manager_local;
  // The values are matched by position, so this order must follow the member order of
  // BOT_SCRIPT_STATE.
  return {L::bot.active, L::bot.count, L::bot.index, L::bot.elapsed, L::bot.target_port};
}

void Controller_UpdateManager(MENU_PROCESS*) {
  ++controller_manager_local::frames_updated;
  controller_manager_local::poll_wanted = 0;
}

void Controller_RequestPoll() { controller_manager_local::poll_wanted = 1; }

// Module start: the manager and its head filter exist from here on.
void Controller_InitManager() { Controller_GetManager(); }
// The menu process and its user slots are the menu framework's, which lets
// every slot take part when it makes the process: nothing to assign here.
void Controller_InitUserSlots(MENU_PROCESS*) {}
