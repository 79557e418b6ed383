// The two front-end flags that ask a calendar run to tell the main menu of
// every game it plays (the calendar screen shown and its day list waiting
// for a refresh). No front-end calendar screen exists yet: both stay
// clear. Main thread.
#pragma once
#include <cstdint>

int32_t FrontEndPage_IsCalendarScreenShown();
int32_t FrontEndPage_IsCalendarRefreshPending();
