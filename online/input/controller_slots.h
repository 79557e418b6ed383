// The online input layer's ten controller slots, as an offline machine
// keeps them: engine port n fills slot n for n < 8 as user n of machine 0;
// slots 8 and 9 are free. Once per frame Online_ReadControllerSlots reads
// each engine port's whole state through the controller manager into its
// slot's frame 0; no earlier frames are kept (they read as no device).
//
// A slot's controller word holds the machine in bits 0-15 and the user in
// bits 16-30; a negative word is a free slot. Every slot may act, and no
// online game runs. Main thread only.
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
// Forgets every slot's input (tests).
void Online_ResetControllerSlots();

// Slot outside 0..9 or a frame other than 0: 0 (no device, nothing down).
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

uint32_t Online_GetControllerWord(int32_t slot);
int32_t Online_GetControllerMachine(int32_t slot);
int32_t Online_GetControllerUser(int32_t slot);
int32_t Online_IsControllerSlotFree(int32_t slot);
// 1 when the slot (0..9) holds a controller, the state in which gameplay
// sends it vibration; a free slot or one outside 0..9 gives 0.
int32_t Online_IsControllerSlotInUse(int32_t slot);
int32_t Online_IsControllerAllowed(int32_t slot);
// The localized text that names a slot; the online layer's texts are not
// loaded yet, so no slot has one (0).
uint32_t Online_GetControllerNameText(int32_t slot);
int32_t Online_IsGameInProgress();

struct KZUSER_INPUT_SERVICES;
// Fills the controller-slot entries of the per-user input services
// (engine/input/user_input.h); the other entries stay as they are.
void Online_FillUserInputSlotServices(KZUSER_INPUT_SERVICES* services);
