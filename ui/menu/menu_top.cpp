/*
 * Reports a constant 0 without looking at any process.
 */
#include "ui/menu/menu_top.h"

int32_t VelkoMenu_GetTopProcessKind() { return 0; }
