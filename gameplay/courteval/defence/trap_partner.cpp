#include "gameplay/courteval/defence/trap_partner.h"

#include "gameplay/courteval/defence/trap_machine.h"

GAME_ACTOR* Anim_FindTrapPartner(const GAME_ACTOR* handler, const GAME_ACTOR* first_trapper, int32_t) {
  if (!handler || !first_trapper) return nullptr;
  // The partner choice keeps its rotation for the machine's own trap; a zone
  // trap only wants the man.
  GAME_ACTOR* partner = CourtEval_ChooseTrapPartner(const_cast<GAME_ACTOR*>(first_trapper),
                                                    const_cast<GAME_ACTOR*>(handler), nullptr);
  return partner != first_trapper ? partner : nullptr;
}
