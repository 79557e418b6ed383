// Which button artwork the connected controllers call for: glyph kind 1
// for the keyboard and mouse, 2 for a DirectInput pad, 3 for an XInput pad;
// the largest over the connected engine ports, 0 with none connected.
#pragma once
#include <cstdint>

int32_t GameMode_GetControllerGlyphKind();
// The glyph kind of one device kind (0 for none or an unknown kind).
int32_t GameMode_GetGlyphKindOfDevice(int32_t device_kind);
