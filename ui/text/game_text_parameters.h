// The game's list of text parameter handlers: the head that every game
// text passes as its token argument, and the counted link through which
// screens attach their namespace handlers while they are shown. A handler
// linked by two screens stays in the list until both have unlinked; of two
// handlers of one namespace the one linked last expands the token. Main
// thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

// A handler that screens link and unlink by count, with the data it
// expands from.
class GAMETEXT_COUNTED_PARAMETER_HANDLER : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  using KZLOCALIZE_PARAMETER_HANDLER::KZLOCALIZE_PARAMETER_HANDLER;

  uint32_t link_count = 0;
  void* data = nullptr;
};

// The address of KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL.
KZLOCALIZE_PARAMETER_HANDLER_LIST* GameText_GetParameterList();
// The first link puts the handler in the list; later ones only count.
void GameText_LinkCountedParameterHandler(GAMETEXT_COUNTED_PARAMETER_HANDLER* handler);
// The last unlink takes it out, linked to itself; an unlink without a link
// does nothing.
void GameText_UnlinkCountedParameterHandler(GAMETEXT_COUNTED_PARAMETER_HANDLER* handler);
// Stores the data; an unlinked handler is linked with count 1, a linked
// one keeps its count.
void GameText_BindCountedParameterHandler(GAMETEXT_COUNTED_PARAMETER_HANDLER* handler, void* data);
