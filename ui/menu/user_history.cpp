#include "ui/menu/user_history.h"

#include "ui/menu/user_slots.h"

void* VelkoMenu_GetUserHistory(int32_t slot) {
  // An active slot would hand its profile's history here; profiles hold none.
  if (!VelkoMenu_IsUserSlotActive(slot)) return nullptr;
  return nullptr;
}
