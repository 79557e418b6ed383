/*
 * Keeps shared parameter handlers on one list behind a static head, with link_count non-zero
 * exactly while these functions have the handler linked.
 */
#include "ui/text/game_text_parameters.h"

KZLOCALIZE_PARAMETER_HANDLER_LIST KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL;

KZLOCALIZE_PARAMETER_HANDLER_LIST* GameText_GetParameterList() { return &KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL; }

// The search runs from the head forwards, so the newest handler goes right
// after it.
void GameText_LinkCountedParameterHandler(GAMETEXT_COUNTED_PARAMETER_HANDLER* handler) {
  if (!handler) return;
  // The count is tested before it rises, so linking again leaves the handler's place in the search
  // order unchanged.
  if (handler->link_count++ == 0) handler->LinkFront(GameText_GetParameterList());
}

void GameText_UnlinkCountedParameterHandler(GAMETEXT_COUNTED_PARAMETER_HANDLER* handler) {
  if (!handler || handler->link_count == 0) return;
  if (--handler->link_count == 0) handler->Unlink();
}

void GameText_BindCountedParameterHandler(GAMETEXT_COUNTED_PARAMETER_HANDLER* handler, void* data) {
  if (!handler) return;
  handler->data = data;
  // Binding again swaps the data without adding a link to be undone.
  if (handler->link_count == 0) {
    handler->LinkFront(GameText_GetParameterList());
    handler->link_count = 1;
  }
}
