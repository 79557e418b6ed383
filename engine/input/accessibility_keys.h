// The user's accessibility-key settings (sticky keys, toggle keys, filter
// keys) as the keyboard module keeps them while the game runs full screen.
//
// At set-up the module saves the three records; in full screen it switches
// off the hot key and its confirmation of each feature the user has not
// switched on, so that a held shift does not throw the game out of full
// screen; in a window and at exit it writes the saved records back. The
// records are the platform's, kept in memory (platform/keyboard.h): the
// desktop is never changed.
//
// The saved flag words are read and written for the configuration file, so
// that a run after one that did not end cleanly restores the user's own
// settings. Main thread only.
#pragma once
#include <cstdint>

// Reads the three records and marks them saved.
void Controller_SaveAccessibilityKeys();
// Writes the saved records back, when saved.
void Controller_RestoreAccessibilityKeys();
// Nothing unless saved. allow: the saved records go back. Not allow: each
// feature that is off gets a copy of its saved record with the hot-key
// bits (0x4 active, 0x8 confirm) cleared; a feature that is on keeps its
// hot key.
void Controller_AllowShortcutKeys(int32_t allow);
// 1 once the records were saved.
int32_t Controller_AreAccessibilityKeysSaved();

// The flags word of each saved record.
uint32_t Controller_GetStickyKeysFlags();
void Controller_SetStickyKeysFlags(uint32_t flags);
uint32_t Controller_GetToggleKeysFlags();
void Controller_SetToggleKeysFlags(uint32_t flags);
uint32_t Controller_GetFilterKeysFlags();
void Controller_SetFilterKeysFlags(uint32_t flags);
