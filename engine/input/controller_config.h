// The controller configuration: which CONTROLLER_MAP every engine port
// gets, the keyboard key table, its presets and the mouse sensitivity, and
// the 7712-byte profile section of the settings save that keeps them.
//
// A port's map comes from a user profile for its device (the first stored
// one with the same 20-byte device id), else a built-in profile found
// through the name table or by device id, else the generic map. The
// keyboard-and-mouse port (port kind 1) takes the section's map, rebuilt
// from a profile's entries through the key table and the sensitivity.
//
// The key table in use is one of five 576-byte CONTROLLER_CONFIG blocks
// (the engine's key configuration, Controller_GetConfigStore); the
// keyboard-and-mouse device reads the block its selector names, and this
// module installs tables into that block.
//
// A profile section from a save is checked whole before it replaces the
// current one: at most four profiles, a map within the map invariants
// (every target 0..60 or 17, every input 0..92), entries with codes 0..29,
// logical axes 0..60 or 17, inputs 0..92, axes 0..60 and key indexes
// 0..144. A section that fails is refused and the current one kept.
//
// What is needed of the controller slots (consuming their buttons) comes
// through CONTROLLERMANAGER_SERVICES. Main thread only.
#pragma once
#include <cstdint>

#include "engine/input/controller_map.h"

constexpr int32_t CONTROLLER_CONFIG_KEYS = 144;
constexpr int32_t CONTROLLER_CONFIG_KEY_NONE = 144;
constexpr int32_t CONTROLLER_CONFIG_BLOCKS = 5;

// One key code (1..24, 0 none) per keyboard key index.
struct CONTROLLER_CONFIG {
  uint32_t keys[CONTROLLER_CONFIG_KEYS];
};
static_assert(sizeof(CONTROLLER_CONFIG) == 576, "key table");

// The engine's key configuration: the selector and its five blocks.
struct CONTROLLER_CONFIG_STORE {
  int32_t current_block;  // 0 when made; nothing changes it
  CONTROLLER_CONFIG blocks[CONTROLLER_CONFIG_BLOCKS];
};

// The store, made on the first call (main thread only).
CONTROLLER_CONFIG_STORE* Controller_GetConfigStore();
// The making: current block 0, then block 0 copied into blocks 1 to 4 in
// that order. The store's own storage already holds block 0, so making it
// keeps that block rather than constructing over it.
void Controller_MakeConfigStore(CONTROLLER_CONFIG_STORE* store);
// The store as it stands, made or not; block 0 is valid either way.
CONTROLLER_CONFIG_STORE* Controller_PeekConfigStore();
// The block the selector names (block 0 for a selector out of range).
CONTROLLER_CONFIG* Controller_GetActiveKeyTable();

constexpr int32_t CONTROLLER_PROFILE_ENTRIES = 24;
constexpr int32_t CONTROLLER_USER_PROFILES = 4;
constexpr int32_t CONTROLLER_BUILTIN_PROFILES = 5;
constexpr int32_t CONTROLLER_CODE_COUNT = 30;

struct CONTROLLER_PROFILE_ENTRY {
  int32_t code;          // logical button code
  int32_t logical_axis;  // the axis the control drives
  int32_t is_button;     // 1 digital, 0 analogue
  int32_t input;         // 30: none
  int32_t axis;          // 17: none
  int32_t key;           // 144: none
  int32_t direction;     // 1 the positive side of the axis, 0 the negative
};
static_assert(sizeof(CONTROLLER_PROFILE_ENTRY) == 28, "profile entry");

struct CONTROLLER_PROFILE {
  uint8_t device_id[20];
  uint32_t changed;  // 0 whenever a profile is stored
  CONTROLLER_PROFILE_ENTRY entries[CONTROLLER_PROFILE_ENTRIES];
};
static_assert(sizeof(CONTROLLER_PROFILE) == 696, "controller profile");

struct CONTROLLER_PROFILE_SECTION {
  float mouse_sensitivity;  // level, 3.0 by default
  int32_t profile_count;    // 0..4
  CONTROLLER_MAP map;       // the keyboard-and-mouse port's
  CONTROLLER_PROFILE profiles[CONTROLLER_USER_PROFILES];
};
static_assert(sizeof(CONTROLLER_PROFILE_SECTION) == 7712, "profile section");

struct CONTROLLER_BUILTIN_PROFILE {
  uint8_t device_id[20];
  uint32_t zero;
  CONTROLLER_MAP map;
};
static_assert(sizeof(CONTROLLER_BUILTIN_PROFILE) == 4944, "built-in profile");

// 0 for codes 16, 19, 20 and 23 (the negative stick directions), else 1.
int32_t Controller_IsPositiveCode(int32_t code);
// The buttons word of a code: its bit, plus the menu-direction bit of the
// d-pad codes 10 to 13; 0 for a code outside 0..29.
uint32_t Controller_CodeBits(int32_t code);
// T(c): the key code that logical code c is written into the key table as;
// 0 (no key) for codes 25 to 29 and outside 0..29.
int32_t Controller_KeyCodeOfCode(int32_t code);
// K(k): the keyboard-and-mouse input of key code k (1..24), else 30.
int32_t Controller_InputOfKeyCode(int32_t key_code);

// The section.
uint32_t Controller_GetProfileSectionSize();
void Controller_WriteProfileSection(void* destination);
// 1 when the bytes hold a whole, valid section; else 0 and the error text.
int32_t Controller_CheckProfileSection(const void* source, uint32_t size);
// Checks, copies in and re-applies ports 0 to 7; a refused section leaves
// the current one (1 / 0).
int32_t Controller_ReadProfileSection(const void* source, uint32_t size);
CONTROLLER_PROFILE_SECTION* Controller_GetProfileSection();
const char* Controller_GetConfigError();
// d = (11 - level) x 0.01 of the section's level; a level outside 0..10
// or not a number counts as 3.
float Controller_GetMouseStep();

// User profiles.
int32_t Controller_GetUserProfileCount();
CONTROLLER_PROFILE* Controller_GetUserProfile(int32_t index);
CONTROLLER_PROFILE* Controller_FindUserProfile(const uint8_t* device_id);
void Controller_RemoveUserProfile(int32_t index);
int32_t Controller_AddUserProfile(const CONTROLLER_PROFILE* profile);
void Controller_SetUserProfile(int32_t index, const CONTROLLER_PROFILE* profile);

// The program's data.
const CONTROLLER_BUILTIN_PROFILE* Controller_GetBuiltinProfiles();
const CONTROLLER_MAP* Controller_GetGenericMap();
// The entry template: 24 entries with input 30, axis 17, key 144, direction 1.
void Controller_GetProfileTemplate(CONTROLLER_PROFILE_ENTRY entries[CONTROLLER_PROFILE_ENTRIES]);
// Key tables: 0 default, 1 preset A, 2 preset B, 3 preset C, 4 the default
// keyboard set-up's.
constexpr int32_t CONTROLLER_KEY_PRESET_DEFAULT = 0;
constexpr int32_t CONTROLLER_KEY_PRESET_A = 1;
constexpr int32_t CONTROLLER_KEY_PRESET_B = 2;
constexpr int32_t CONTROLLER_KEY_PRESET_C = 3;
constexpr int32_t CONTROLLER_KEY_PRESET_SETUP = 4;
void Controller_BuildKeyPreset(int32_t preset, CONTROLLER_CONFIG* table);
// Copies the table into the block in use.
void Controller_InstallKeyTable(const CONTROLLER_CONFIG* table);

// Operations.
void Controller_ApplySettings();
// The instant replay's controls: the keyboard-and-mouse port takes the
// default key table and map whatever the user set up, so that the viewer's
// keys are the ones its legend names; Controller_ApplySettings gives the
// user's back.
void Controller_SwapReplaySettings();
void Controller_ApplyKeyPresetA();
void Controller_ApplyKeyPresetB();
void Controller_ApplyKeyPresetC();
void Controller_ApplyPortProfile(int32_t port, int32_t rebuild);
void Controller_ReapplyAllPorts();
void Controller_ProfileFromPort(int32_t port, CONTROLLER_PROFILE_ENTRY entries[CONTROLLER_PROFILE_ENTRIES]);
void Controller_MakeBlankMap(CONTROLLER_MAP* map);
void Controller_MapFromProfile(CONTROLLER_MAP* map, const CONTROLLER_PROFILE_ENTRY entries[CONTROLLER_PROFILE_ENTRIES]);
void Controller_ApplyKeyboardProfile(const CONTROLLER_PROFILE_ENTRY entries[CONTROLLER_PROFILE_ENTRIES]);
void Controller_KeyboardMapFromProfile(const CONTROLLER_PROFILE_ENTRY entries[CONTROLLER_PROFILE_ENTRIES]);
// Module initialiser (once after the controllers start): registers the
// connection listener, then resets.
void Controller_InitConfig();
void Controller_ResetConfig();
// The first engine port of port kind 1, else -1.
int32_t Controller_FindKeyboardMousePort();
