// The scorebug package of the current game type: one row per value of rule
// word 5 {package file, overlay element, UI-scene flag}, acquired through
// the match's shared cache when the match's overlays start and released
// when they end. A kind outside the table acquires nothing. Main thread
// only.
#pragma once
#include <cstdint>

struct SCOREBUG_PACKAGE_ROW {
  const char16_t* file;  // null: none
  uint32_t element;      // 0: none
  int32_t ui_scene;
};
// The row of a kind; null outside 0..12.
const SCOREBUG_PACKAGE_ROW* Overlay_GetScorebugPackageRow(int32_t kind);
// Acquires the current kind's package under the name hash, with the UI
// context as its parent when the row is a UI scene or the overlay UI
// directory lists its element; 1 when a package was asked for.
int32_t Overlay_AcquireScorebugPackage(uint32_t name_hash);
// Releases the three scorebug package names the overlays acquire under.
void Overlay_ReleaseScorebugPackages();
