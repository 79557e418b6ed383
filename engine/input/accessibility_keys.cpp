/*
 * Everything turns on three saved records and one flag: saving fills them, restoring or allowing
 * writes them back whole, and disallowing writes altered copies, which is why a save has to come
 * first.
 */
#include "engine/input/accessibility_keys.h"

#include "platform/keyboard.h"

namespace accessibility_keys_local {

constexpr uint32_t kFeatureOn = 0x1;
constexpr uint32_t kHotKeyBits = 0x4 | 0x8;  // hot key active, confirm hot key

PLATFORM_STICKY_KEYS sticky = {8, 0};
PLATFORM_TOGGLE_KEYS toggle = {8, 0};
PLATFORM_FILTER_KEYS filter = {24, 0, 0, 0, 0, 0};
int32_t saved = 0;

void WriteSaved() {
  PlatformKeyboard_SetStickyKeys(&sticky);
  PlatformKeyboard_SetToggleKeys(&toggle);
  PlatformKeyboard_SetFilterKeys(&filter);
}

}  // namespace accessibility_keys_local

// Reads whatever the keyboard module holds now, so a save made while the shortcuts are off would
// replace the user's flags with the cleared ones.
void Controller_SaveAccessibilityKeys() {
  namespace L = accessibility_keys_local;
  PlatformKeyboard_GetStickyKeys(&L::sticky);
  PlatformKeyboard_GetToggleKeys(&L::toggle);
  PlatformKeyboard_GetFilterKeys(&L::filter);
  L::saved = 1;
}

void Controller_RestoreAccessibilityKeys() {
  if (accessibility_keys_local::saved) accessibility_keys_local::WriteSaved();
}

void Controller_AllowShortcutKeys(int32_t allow) {
  namespace L = accessibility_keys_local;
  if (!L::saved) return;
  if (allow) {
    L::WriteSaved();
    return;
  }
  if (!(L::sticky.flags & L::kFeatureOn)) {
    // The change goes into a copy, so the saved flags keep the hot-key bits for the way back:
    // saved 0x1E (bit 0 clear, feature off) is written as 0x12.
    PLATFORM_STICKY_KEYS off = L::sticky;
    off.flags &= ~L::kHotKeyBits;
    PlatformKeyboard_SetStickyKeys(&off);
  }
  if (!(L::toggle.flags & L::kFeatureOn)) {
    PLATFORM_TOGGLE_KEYS off = L::toggle;
    off.flags &= ~L::kHotKeyBits;
    PlatformKeyboard_SetToggleKeys(&off);
  }
  if (!(L::filter.flags & L::kFeatureOn)) {
    PLATFORM_FILTER_KEYS off = L::filter;
    off.flags &= ~L::kHotKeyBits;
    PlatformKeyboard_SetFilterKeys(&off);
  }
}

int32_t Controller_AreAccessibilityKeysSaved() { return accessibility_keys_local::saved; }

uint32_t Controller_GetStickyKeysFlags() { return accessibility_keys_local::sticky.flags; }
// Changes the saved record alone; the keyboard module gets the new flags at the next write.
void Controller_SetStickyKeysFlags(uint32_t flags) { accessibility_keys_local::sticky.flags = flags; }
uint32_t Controller_GetToggleKeysFlags() { return accessibility_keys_local::toggle.flags; }
void Controller_SetToggleKeysFlags(uint32_t flags) { accessibility_keys_local::toggle.flags = flags; }
uint32_t Controller_GetFilterKeysFlags() { return accessibility_keys_local::filter.flags; }
void Controller_SetFilterKeysFlags(uint32_t flags) { accessibility_keys_local::filter.flags = flags; }
