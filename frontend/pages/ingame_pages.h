// The in-game pages' no-presentation flag: set by the pages' set-up when
// the users turn the broadcast presentation off; the presentation gate
// reads it. The pages themselves are not built, so it stays as set (clear
// at start). Main thread only.
#pragma once
#include <cstdint>

int32_t FrontEndPage_IsPresentationOff();
void FrontEndPage_SetPresentationOff(int32_t off);
