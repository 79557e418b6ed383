// The in-game pages' no-presentation flag: set by the pages' set-up when
// the users turn the broadcast presentation off; the presentation gate
// reads it. The pages themselves are not built, so it stays as set (clear
// at start). And the front end's current overlay menu word: the name of
// the menu over the match (the career cut-ins' set it on entry and clear
// it on exit), 0 for none. Main thread only.
#pragma once
#include <cstdint>

int32_t FrontEndPage_IsPresentationOff();
void FrontEndPage_SetPresentationOff(int32_t off);
extern uint32_t FRONTEND_OVERLAY_MENU_WORD;
