#include "frontend/pages/ingame_pages.h"

namespace ingame_pages_local {
int32_t presentation_off = 0;
}  // namespace ingame_pages_local

int32_t FrontEndPage_IsPresentationOff() { return ingame_pages_local::presentation_off; }
void FrontEndPage_SetPresentationOff(int32_t off) { ingame_pages_local::presentation_off = off ? 1 : 0; }

uint32_t FRONTEND_OVERLAY_MENU_WORD = 0;
