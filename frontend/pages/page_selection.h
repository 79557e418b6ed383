// The front-end page's selected controller slot: the user whose pages are
// shown. Setting it outside an online game also makes that slot's bit the
// whole active-user mask, so only that user's controller drives the pages.
// Starts at slot 0. Main thread only.
#pragma once
#include <cstdint>

int32_t FrontEndPage_GetPageSelection();
void FrontEndPage_SetPageSelection(int32_t slot);
