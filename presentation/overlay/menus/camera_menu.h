// The in-game camera settings menu: one user picks the gameplay camera type
// the match is watched through and adjusts its two stepped values and four
// switches, or restores its defaults; the result goes into the user's
// profile once that user confirmed it (asked at most once a match). The
// camera presets own the types, ranges, defaults and live values; the menu
// framework, controllers, sounds and the online tables are handed in
// through CAMERA_MENU_SERVICES. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct USER_SLOT;

constexpr uint32_t CAMERA_MENU_NAME = 0x51B42F9Cu;
constexpr int32_t CAMERA_MENU_ROWS = 7;
constexpr int32_t CAMERA_MENU_RESTORE_ROW = 6;
constexpr int32_t CAMERA_MENU_TYPES = 28;
constexpr uint32_t CAMERA_MENU_CURSOR = 0xF88D9F28u;
constexpr uint32_t CAMERA_MENU_RESTORE_ELEMENT = 0x86474BF3u;
extern const uint32_t CAMERA_MENU_ROW_ELEMENTS[CAMERA_MENU_ROWS];  // row 6: the restore element

// Sounds.
constexpr uint32_t CAMERA_MENU_ROW_SOUND = 0xCB9F3ED4u;  // also the type sound
constexpr uint32_t CAMERA_MENU_VALUE_SOUND = 0x140165D2u;
constexpr uint32_t CAMERA_MENU_DOWN_SOUND = 0x8D0324F9u;
constexpr uint32_t CAMERA_MENU_RESTORE_SOUND = 0x6573D2D1u;
// Row feedback animations.
constexpr uint32_t CAMERA_MENU_UP_ANIMATION = 0xB03CB9A8u;
constexpr uint32_t CAMERA_MENU_DOWN_ANIMATION = 0x65DA2B20u;

// Texts.
constexpr uint32_t CAMERA_MENU_NUMBER_TEXT = 0x7B3B3FA2u;
constexpr uint32_t CAMERA_MENU_UNAVAILABLE_TEXT = 0xDD7936D7u;
constexpr uint32_t CAMERA_MENU_ON_TEXT = 0x31AC3F3Fu;
constexpr uint32_t CAMERA_MENU_OFF_TEXT = 0xC97BD1C2u;
constexpr uint32_t CAMERA_MENU_HINT_TEXTS[2] = {0xE3232370u, 0x1CBD250Au};
constexpr uint32_t CAMERA_MENU_FOURTH_LABEL = 0xB6D5797Fu;
constexpr uint32_t CAMERA_MENU_SAVE_QUESTION = 0x15D0E2B5u;
// Row colours.
constexpr uint32_t CAMERA_MENU_GREY = 0xFF808080u;
constexpr uint32_t CAMERA_MENU_CURRENT = 0xFF000000u;
constexpr uint32_t CAMERA_MENU_OTHER = 0xFFCDCDCDu;

// The menu's scene (its layout is named by the menu's own hash): each row
// element shows its label (the localized text named by the element's hash)
// and its value in the row's colour; a heading, the type's name as title
// and the two hints stand above and below the rows; the cursor bar moves
// behind the current row.
constexpr uint32_t CAMERA_MENU_LABEL_PART = Util_HashNameConst("LABEL");
constexpr uint32_t CAMERA_MENU_VALUE_PART = Util_HashNameConst("VALUE");
constexpr uint32_t CAMERA_MENU_TITLE_PART = Util_HashNameConst("TITLE");
constexpr uint32_t CAMERA_MENU_HEADING_PART = Util_HashNameConst("HEADING");
constexpr uint32_t CAMERA_MENU_HINT_PARTS[2] = {Util_HashNameConst("HINT_0"), Util_HashNameConst("HINT_1")};
// The cursor's place below the layout's origin (canvas units, y up): row
// r's centre is at -(35 + 17 r); with any controller driving it, 35 less.
constexpr float CAMERA_MENU_ROW_PITCH = 17.0f;
constexpr float CAMERA_MENU_OWNER_DROP = 35.0f;

// Controller bits of a frame.
constexpr uint32_t CAMERA_MENU_PREVIOUS_TYPE = 0x100u;
constexpr uint32_t CAMERA_MENU_NEXT_TYPE = 0x200u;
constexpr uint32_t CAMERA_MENU_STEP_UP = 0x8001000u;
constexpr uint32_t CAMERA_MENU_STEP_DOWN = 0x4002020u;
constexpr uint32_t CAMERA_MENU_ROW_UP = 0x1000000u;
constexpr uint32_t CAMERA_MENU_ROW_DOWN = 0x2000000u;

struct CAMERA_MENU_STATE {
  int32_t type;  // the camera type shown
  int32_t row;   // 0..6
  int32_t controller;  // the owning controller; -1 none
  int32_t any_controller;
  int32_t open;
  int32_t changed;
  int32_t asked;
  int32_t confirmed;
};

struct CAMERA_MENU_SERVICES {
  // The buttons pressed this frame on a controller slot (0..9).
  uint32_t (*pressed)(int32_t controller) = nullptr;
  // The menu framework's controller filter and its confirm buttons.
  int32_t (*passes_filter)(int32_t controller) = nullptr;
  int32_t (*is_confirm)(int32_t controller, uint32_t buttons) = nullptr;
  int32_t (*menu_controller)() = nullptr;
  int32_t (*online_active)() = nullptr;  // the online or network layer runs
  int32_t (*Online_IsControllerSlotFree)(int32_t controller) = nullptr;
  int32_t (*Main_GetActiveMatch)() = nullptr;
  // The yes/no box; 1 for yes.
  int32_t (*VelkoMenu_ConfirmBox)(uint32_t text) = nullptr;
  void (*go_back)() = nullptr;
  void (*play_sound)(uint32_t sound) = nullptr;
  // Row elements: (de)selection at a frame of their animation, feedback,
  // the cursor's place; the handlers' registration (null: each acts on the
  // menu's own scene, which takes the menu's text rows).
  void (*select_element)(uint32_t element, int32_t frame) = nullptr;
  void (*deselect_element)(uint32_t element) = nullptr;
  void (*play_animation)(uint32_t element, uint32_t animation) = nullptr;
  void (*move_element)(uint32_t element, float y) = nullptr;
  void (*register_handlers)() = nullptr;
  // The camera system: its menu-open flag, the menu's stack entry, a
  // refresh, the user's camera request.
  void (*set_camera_menu_open)(int32_t open) = nullptr;
  void (*pop_camera_entry)() = nullptr;
  void (*request_refresh)() = nullptr;
  void (*request_user_camera)(int32_t user, const char* provenance, int32_t line) = nullptr;
  void (*Audio_QueueSoundtrackSong)(int32_t entry) = nullptr;
  // Whether a type may be chosen now (null: the camera presets' own test).
  int32_t (*Camera_IsPresetAvailable)(int32_t type) = nullptr;
  // The controller's local user record (null: the menu framework's).
  USER_SLOT* (*VelkoMenu_GetLocalUserSlot)(int32_t controller) = nullptr;
};
CAMERA_MENU_SERVICES& Overlay_GetCameraMenuServices();
const CAMERA_MENU_STATE& Overlay_GetCameraMenuState();

// Menu events 1, 2, 4, 6, 10, 31, 32 and 34.
void Overlay_CameraMenuOpen();
void Overlay_CameraMenuClose();
void Overlay_CameraMenuActivate();
void Overlay_CameraMenuUpdate();
void Overlay_CameraMenuBack();
void Overlay_CameraMenuHover(uint32_t kind, uint32_t element);
void Overlay_CameraMenuClick(uint32_t kind, uint32_t element);
void Overlay_CameraMenuWheel(float axis);

void Overlay_CameraMenuShowType(int32_t type);
void Overlay_CameraMenuStepUp(int32_t controller);
void Overlay_CameraMenuStepDown(int32_t controller);
void Overlay_CameraMenuRestoreDefaults();
// The next (direction 1) or previous (-1) selectable type, with wrap; the
// type itself when no other is selectable.
int32_t Overlay_CameraMenuStepType(int32_t type, int32_t direction);
void Overlay_CameraMenuStore();
int32_t Overlay_IsCameraMenuOpen();
void Overlay_CameraMenuResetPrompt();

// Row texts and colours of the shown type.
int32_t Overlay_IsCameraMenuRowAvailable(int32_t row);
struct CAMERA_MENU_TEXT {
  uint32_t text;  // 0: the row's static label
  int32_t value;
};
CAMERA_MENU_TEXT Overlay_GetCameraMenuRowText(int32_t row);
uint32_t Overlay_GetCameraMenuRowColour(int32_t row);
// The hint labels' text (index 0 or 1): 0 while fewer than two types are
// selectable.
uint32_t Overlay_GetCameraMenuHintText(int32_t index);
uint32_t Overlay_GetCameraMenuTitle();

// The menu itself (name 0x51B42F9C): events 1, 2, 4, 6, 10 and 34 (the
// wheel of the event's controller) call the handlers above through the
// menu framework, whose filtered reads, event controller and confirm box
// are the defaults of the services the caller left empty; its back button
// stores and pops the menu. The pointer's hover and click (31, 32) need the
// element's kind from the menu's scene: Overlay_CameraMenuHover/Click.
struct MENU_DEFINITION;
const MENU_DEFINITION* Overlay_GetCameraMenu();
