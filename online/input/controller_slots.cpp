/*
 * Keeps a record of input and an identity word for each of ten controller slots. Each frame
 * Online_ReadControllerSlots refills the records from the engine ports, then
 * Online_RecordCameraHeading adds the heading; the getters read them, and consuming or clearing
 * edits them until the next read. The identity words change separately, through the setter or a
 * reset, and the machine, user and name lookups decode them.
 */
#include "online/input/controller_slots.h"

#include <cstring>

#include "engine/input/controller_manager.h"
#include "engine/input/user_input.h"

namespace controller_slots_local {

constexpr int32_t ENGINE_PORTS = 8;

ONLINE_INPUT_FRAME frames[ONLINE_CONTROLLER_SLOTS] = {};

// User n of machine 0, this machine.
constexpr uint32_t OfflineWord(int32_t slot) {
  // Slot 3 gives 0x80030000: local bit set, user 3, machine 0. Slots 8 and 9 get the empty word.
  return slot < ENGINE_PORTS ? ONLINE_LOCAL_CONTROLLER_BIT | static_cast<uint32_t>(slot) << 16
                             : ONLINE_EMPTY_CONTROLLER_WORD;
}
uint32_t words[ONLINE_CONTROLLER_SLOTS] = {OfflineWord(0), OfflineWord(1), OfflineWord(2), OfflineWord(3),
                                          OfflineWord(4), OfflineWord(5), OfflineWord(6), OfflineWord(7),
                                          OfflineWord(8), OfflineWord(9)};

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < ONLINE_CONTROLLER_SLOTS; }

// Offline the synchronised record (0) and the local sample (1) are one.
ONLINE_INPUT_FRAME* Frame(int32_t slot, int32_t frame) {
  // Both frame numbers lead to the same record, so consuming input in frame 1 also consumes it in
  // frame 0. The input getters rely on the null returned here for their zero results.
  if (!ValidSlot(slot) || (frame != 0 && frame != 1)) return nullptr;
  return &frames[slot];
}

}  // namespace controller_slots_local

void Online_ReadControllerSlots(CONTROLLERMANAGER* manager) {
  namespace L = controller_slots_local;
  if (!manager) return;
  for (int32_t port = 0; port < L::ENGINE_PORTS; ++port) {
    // Cleared for each port, so nothing carries over from the port before.
    CONTROLLER_STATE state = {};
    manager->ReadState(port, &state);
    ONLINE_INPUT_FRAME& f = L::frames[port];
    f.device_kind = state.device_kind;
    f.held = state.held;
    f.pressed = state.pressed;
    f.released = state.released;
    f.latched = state.latched;
    // Each read starts with nothing consumed, and pressed, released and latched bits that were
    // consumed earlier are replaced by the port's new state.
    f.consumed = 0;
    // The heading is wiped here, so it must be recorded after the read in every frame.
    f.camera_heading = 0;
    // The length comes from the record, so the controller state must supply at least its 17 axes.
    std::memcpy(f.axes, state.axes, sizeof(f.axes));
  }
}

// 0x12345678 is stored as 0x5678, and every port's slot gets the same heading. Slots 8 and 9 are
// left alone.
void Online_RecordCameraHeading(uint32_t camera_value) {
  for (int32_t port = 0; port < controller_slots_local::ENGINE_PORTS; ++port)
    controller_slots_local::frames[port].camera_heading = static_cast<int32_t>(camera_value & 0xffffu);
}

int32_t Online_GetInputCameraHeading(int32_t slot, int32_t frame) {
  const ONLINE_INPUT_FRAME* f = controller_slots_local::Frame(slot, frame);
  return f ? f->camera_heading : 0;
}

void Online_FillUserInputSlotServices(KZUSER_INPUT_SERVICES* services) {
  if (!services) return;
  // The lambdas capture nothing and look the slot up at each call, so the services see current
  // input without being filled again. All the input entries read frame 0.
  services->slot_has_device = [](int32_t slot) { return Online_IsInputHeld(slot, 0); };
  services->slot_held = [](int32_t slot) { return Online_GetInputWord7(slot, 0); };
  services->slot_axis = [](int32_t slot, int32_t channel) { return Online_GetInputAxis(slot, 0, channel); };
  services->slot_camera_heading = [](int32_t slot) { return Online_GetInputCameraHeading(slot, 0); };
  services->slot_machine = [](int32_t slot) { return Online_GetControllerMachine(slot); };
}

void Online_ResetControllerSlots() {
  namespace L = controller_slots_local;
  std::memset(L::frames, 0, sizeof(L::frames));
  // Undoes identity words set through Online_SetControllerWord as well.
  for (int32_t slot = 0; slot < ONLINE_CONTROLLER_SLOTS; ++slot) L::words[slot] = L::OfflineWord(slot);
}

// Tells whether a device is on the slot, not whether a button is down; Online_GetInputWord7
// returns the held buttons.
int32_t Online_IsInputHeld(int32_t slot, int32_t frame) {
  const ONLINE_INPUT_FRAME* f = controller_slots_local::Frame(slot, frame);
  return f && f->device_kind != 0 ? 1 : 0;
}

int32_t Online_GetInputDeviceKind(int32_t slot, int32_t frame) {
  const ONLINE_INPUT_FRAME* f = controller_slots_local::Frame(slot, frame);
  return f ? f->device_kind : 0;
}

uint32_t Online_GetInputWord7(int32_t slot, int32_t frame) {
  const ONLINE_INPUT_FRAME* f = controller_slots_local::Frame(slot, frame);
  return f ? f->held : 0;
}

uint32_t Online_GetInputPressed(int32_t slot, int32_t frame) {
  const ONLINE_INPUT_FRAME* f = controller_slots_local::Frame(slot, frame);
  return f ? f->pressed : 0;
}

uint32_t Online_GetInputReleased(int32_t slot, int32_t frame) {
  const ONLINE_INPUT_FRAME* f = controller_slots_local::Frame(slot, frame);
  return f ? f->released : 0;
}

float Online_GetInputAxis(int32_t slot, int32_t frame, int32_t channel) {
  const ONLINE_INPUT_FRAME* f = controller_slots_local::Frame(slot, frame);
  // The slot and frame are checked by Frame, the channel here, since it indexes the axes directly.
  if (!f || channel < 0 || channel >= ONLINE_INPUT_AXES) return 0.0f;
  return f->axes[channel];
}

// The held word is left as it is, so a consumed button still reads as held. Consuming 0x3 when
// pressed is 0x7 leaves 0x4 pressed and adds 0x3 to consumed.
void Online_ConsumeInput(int32_t slot, int32_t frame, uint32_t mask) {
  ONLINE_INPUT_FRAME* f = controller_slots_local::Frame(slot, frame);
  if (!f) return;
  f->pressed &= ~mask;
  f->released &= ~mask;
  f->latched &= ~mask;
  f->consumed |= mask;
}

int32_t Online_GetDeviceKind(int32_t slot, int32_t frame) {
  const ONLINE_INPUT_FRAME* f = controller_slots_local::Frame(slot, frame);
  return f ? f->device_kind : 0;
}

int32_t Online_HasDevice(int32_t slot, int32_t frame) { return Online_GetDeviceKind(slot, frame) != 0 ? 1 : 0; }

uint32_t Online_GetHeldButtons(int32_t slot, int32_t frame) {
  const ONLINE_INPUT_FRAME* f = controller_slots_local::Frame(slot, frame);
  return f ? f->held : 0;
}

// The word returned is the record's latched one, which Online_ConsumeInput also clears.
uint32_t Online_GetRepeatedButtons(int32_t slot, int32_t frame) {
  const ONLINE_INPUT_FRAME* f = controller_slots_local::Frame(slot, frame);
  return f ? f->latched : 0;
}

// Unlike Online_ConsumeInput, this leaves no mark in the consumed word.
void Online_ClearReleased(int32_t slot, int32_t frame, uint32_t mask) {
  if (ONLINE_INPUT_FRAME* f = controller_slots_local::Frame(slot, frame)) f->released &= ~mask;
}

uint32_t Online_GetControllerWord(int32_t slot) {
  namespace L = controller_slots_local;
  return L::ValidSlot(slot) ? L::words[slot] : ONLINE_EMPTY_CONTROLLER_WORD;
}

// The word is stored unchecked, so the machine, user and local bit must already be packed in their
// places. A slot out of range is ignored.
void Online_SetControllerWord(int32_t slot, uint32_t word) {
  if (controller_slots_local::ValidSlot(slot)) controller_slots_local::words[slot] = word;
}

int32_t Online_GetControllerMachine(int32_t slot) {
  // The cast to 16 bits carries the sign: an empty slot's 0xFFFF becomes -1.
  return static_cast<int16_t>(Online_GetControllerWord(slot) & 0xffffu);
}

// The left shift drops the local bit and the right shift brings the sign down: 0x80030000 gives 3,
// and the empty word gives -1.
int32_t Online_GetControllerUser(int32_t slot) {
  // Bits 16..30, sign-extended from bit 30.
  return static_cast<int32_t>(Online_GetControllerWord(slot) << 1) >> 17;
}

int32_t Online_IsLocalController(int32_t slot) {
  return Online_GetControllerWord(slot) & ONLINE_LOCAL_CONTROLLER_BIT ? 1 : 0;
}

int32_t Online_GetUserSlot(int32_t machine, int32_t user) {
  // Empty slots decode as machine -1, user -1, so without this test a search for that pair would
  // return an empty slot as a match.
  if (machine < 0 || user < 0) return -1;
  for (int32_t slot = 0; slot < ONLINE_CONTROLLER_SLOTS; ++slot)
    if (Online_GetControllerMachine(slot) == machine && Online_GetControllerUser(slot) == user) return slot;
  return -1;
}

// Every slot is allowed, even an empty one or an index out of range.
int32_t Online_IsControllerAllowed(int32_t) { return 1; }

uint32_t Online_GetControllerNameHash(int32_t slot) {
  // The first eight entries are indexed by user number, not by slot; the ninth serves every other
  // case.
  static constexpr uint32_t kNames[9] = {0x85B7CB72u, 0xEDD5FE70u, 0x7CDB10B1u, 0x3D119474u, 0xAC1F7AB5u,
                                         0xC47D4FB7u, 0x5573A176u, 0x47E8463Du, 0xDA303809u};
  const int32_t user = Online_GetControllerUser(slot);
  // The range test protects the table, as a word set from outside can carry a user of 8 or more,
  // or a negative one.
  return Online_IsLocalController(slot) && user >= 0 && user < 8 ? kNames[user] : kNames[8];
}

int32_t Online_IsGameInProgress() { return 0; }
