#include "frontend/pages/user_controls.h"

void FrontEndPage_ApplyUserControlTable(int32_t) {}
