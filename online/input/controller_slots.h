// The online input layer's ten controller slots, as an offline machine
// keeps them: engine port n fills slot n for n < 8 as user n of machine 0,
// this machine; slots 8 and 9 are empty. Once per frame
// Online_ReadControllerSlots reads each engine port's whole state through
// the controller manager into its slot. Offline the local sample is the
// synchronised input, so frames 0 and 1 read the same record.
//
// A slot's identity word holds the machine in bits 0-15 (signed), the user
// on it in bits 16-30 (signed 15 bits) and, in bit 31, whether that user is
// on this machine; an empty slot's word is 0x7FFFFFFF (machine -1, user -1,
// not this machine's). Every slot may act, and no online game runs. Main
// thread only.
#pragma once
#include <cstdint>

class CONTROLLERMANAGER;

constexpr int32_t ONLINE_CONTROLLER_SLOTS = 10;
constexpr int32_t ONLINE_INPUT_AXES = 17;

struct ONLINE_INPUT_FRAME {
  int32_t device_kind;  // 0: no device on the slot
  uint32_t held;
  uint32_t pressed;
  uint32_t released;
  uint32_t latched;
  uint32_t consumed;
  float axes[ONLINE_INPUT_AXES];
  int32_t camera_heading;  // 16-bit angle recorded with the input
};

// Reads engine ports 0 to 7 through the manager (null reads nothing).
void Online_ReadControllerSlots(CONTROLLERMANAGER* manager);
// Records the camera heading (the low 16 bits of the camera's sync value)
// with the input of every slot that an engine port fills.
void Online_RecordCameraHeading(uint32_t camera_value);
// Forgets every slot's input and restores the offline layout (tests).
void Online_ResetControllerSlots();

// Slot outside 0..9 or a frame other than 0 or 1: 0 (no device, nothing down).
int32_t Online_IsInputHeld(int32_t slot, int32_t frame);
int32_t Online_GetInputDeviceKind(int32_t slot, int32_t frame);
uint32_t Online_GetInputWord7(int32_t slot, int32_t frame);
uint32_t Online_GetInputPressed(int32_t slot, int32_t frame);
uint32_t Online_GetInputReleased(int32_t slot, int32_t frame);
float Online_GetInputAxis(int32_t slot, int32_t frame, int32_t channel);
int32_t Online_GetInputCameraHeading(int32_t slot, int32_t frame);
// Clears the bits from pressed, released and the repeat word and sets them
// in consumed.
void Online_ConsumeInput(int32_t slot, int32_t frame, uint32_t mask);
// The dialogs' readers of frame 0: device kind (3 keyboard and mouse), 1
// when a device is there, the held word and the repeat word (pressed bits
// plus auto-repeats; bits 24-27 the directions).
int32_t Online_GetDeviceKind(int32_t slot, int32_t frame);
int32_t Online_HasDevice(int32_t slot, int32_t frame);
uint32_t Online_GetHeldButtons(int32_t slot, int32_t frame);
uint32_t Online_GetRepeatedButtons(int32_t slot, int32_t frame);
// Clears the bits from the released word only.
void Online_ClearReleased(int32_t slot, int32_t frame, uint32_t mask);

constexpr uint32_t ONLINE_EMPTY_CONTROLLER_WORD = 0x7FFFFFFFu;
constexpr uint32_t ONLINE_LOCAL_CONTROLLER_BIT = 0x80000000u;

// A slot outside 0..9 reads as an empty one.
uint32_t Online_GetControllerWord(int32_t slot);
// The exchange's writer of a slot's identity word; restoring the offline
// layout is Online_ResetControllerSlots.
void Online_SetControllerWord(int32_t slot, uint32_t word);
int32_t Online_GetControllerMachine(int32_t slot);
int32_t Online_GetControllerUser(int32_t slot);
// 1 when a user of this machine is on the slot (bit 31 of its word): the
// slot's input is this machine's own, gameplay sends it vibration and the
// markers of a user show for it.
int32_t Online_IsLocalController(int32_t slot);
// The slot that holds a machine's user, -1 none.
int32_t Online_GetUserSlot(int32_t machine, int32_t user);
int32_t Online_IsControllerAllowed(int32_t slot);
// The localized text that names a slot: a slot of this machine names its
// user, every other slot has the one text of a remote or empty controller.
uint32_t Online_GetControllerNameHash(int32_t slot);
int32_t Online_IsGameInProgress();

struct KZUSER_INPUT_SERVICES;
// Fills the controller-slot entries of the per-user input services
// (engine/input/user_input.h); the other entries stay as they are.
void Online_FillUserInputSlotServices(KZUSER_INPUT_SERVICES* services);
