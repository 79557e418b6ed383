#include "frontend/pages/page_selection.h"

#include "engine/input/controller_prompts.h"
#include "online/input/controller_slots.h"

namespace page_selection_local {
int32_t selection = 0;
}  // namespace page_selection_local

int32_t FrontEndPage_GetPageSelection() { return page_selection_local::selection; }

void FrontEndPage_SetPageSelection(int32_t slot) {
  page_selection_local::selection = slot;
  // A slot outside 0..9 names no controller: the mask is left alone.
  if (!Online_IsGameInProgress() && slot >= 0 && slot < ONLINE_CONTROLLER_SLOTS)
    Controller_SetActiveUserMask(1u << slot);
}
