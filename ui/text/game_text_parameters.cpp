#include "ui/text/game_text_parameters.h"

KZLOCALIZE_PARAMETER_HANDLER_LIST KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL;

KZLOCALIZE_PARAMETER_HANDLER_LIST* GameText_GetParameterList() { return &KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL; }

void GameText_AttachParameterHandler(GAMETEXT_COUNTED_PARAMETER_HANDLER* handler) {
  if (!handler) return;
  if (handler->link_count++ == 0) handler->LinkFront(GameText_GetParameterList());
}

void GameText_DetachParameterHandler(GAMETEXT_COUNTED_PARAMETER_HANDLER* handler) {
  if (!handler || handler->link_count == 0) return;
  if (--handler->link_count == 0) handler->Unlink();
}
