// The game's ring of text parameter handlers: the head that every game text
// passes as its token argument, and the counted link through which screens
// attach their namespace handlers while they are shown. A handler attached
// by two screens stays in the ring until both have detached. Main thread
// only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

// A handler that screens attach and detach by count.
class GAMETEXT_COUNTED_PARAMETER_HANDLER : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  using KZLOCALIZE_PARAMETER_HANDLER::KZLOCALIZE_PARAMETER_HANDLER;

  uint32_t link_count = 0;
};

// The address of KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL.
KZLOCALIZE_PARAMETER_HANDLER_LIST* GameText_GetParameterList();
// The first attach links the handler at the front of the ring (the newest
// handler of a namespace answers first); later ones only count.
void GameText_AttachParameterHandler(GAMETEXT_COUNTED_PARAMETER_HANDLER* handler);
// The last detach takes it out, linked to itself; a detach without an
// attach does nothing.
void GameText_DetachParameterHandler(GAMETEXT_COUNTED_PARAMETER_HANDLER* handler);
