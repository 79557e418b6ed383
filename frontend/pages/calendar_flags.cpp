/*
 * Answers both calendar queries with a constant 0, keeping no state.
 */
#include "frontend/pages/calendar_flags.h"

int32_t FrontEndPage_IsCalendarScreenShown() { return 0; }
int32_t FrontEndPage_IsCalendarRefreshPending() { return 0; }
