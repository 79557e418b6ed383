/*
 * Starts a dunk approach by filling one parameter block and handing a copy to the dunker and, if
 * there is one, to the partner. The three points are copied by value, but the row stays a pointer
 * and must remain valid for as long as the behaviour reads it.
 */
#include "gameplay/courteval/dunk_approach.h"

#include <cstring>

namespace dunk_approach_local {

int32_t StayOnStack(GAME_ACTOR*, void*) { return 0; }

void Hand(GAME_ACTOR* actor, const COURTEVAL_DUNK_APPROACH& params) {
  if (!actor) return;
  Behavior_ClearStack(actor);
  BEHAVIOR_ENTRY* entry = Behavior_Push(actor, &Behavior_DunkApproach);
  // With no parameter block the entry stays pushed and nothing is written to it.
  if (COURTEVAL_DUNK_APPROACH* p = Behavior_GetParams<COURTEVAL_DUNK_APPROACH>(entry)) *p = params;
}

}  // namespace dunk_approach_local

const BEHAVIOR_DESC Behavior_DunkApproach = {&dunk_approach_local::StayOnStack, nullptr, 0,
                                             &Behavior_DunkApproach};

void CourtEval_StartDunkApproach(GAME_ACTOR* dunker, int32_t flag, const float take_off[4], const float event33[4],
                                 const float spot[4], const ANIM_SELECTABLE_DUNK* row, int32_t mirror, int32_t hang,
                                 GAME_ACTOR* partner) {
  if (!dunker || !take_off || !event33 || !spot) return;
  COURTEVAL_DUNK_APPROACH p{};
  std::memcpy(p.take_off, take_off, sizeof(p.take_off));
  std::memcpy(p.event33, event33, sizeof(p.event33));
  std::memcpy(p.spot, spot, sizeof(p.spot));
  p.row = row;
  p.dunker = dunker;
  p.partner = partner;
  p.flag = flag;
  p.mirror = mirror;
  p.hang = hang;
  dunk_approach_local::Hand(dunker, p);
  // A partner equal to the dunker is skipped, because a second hand-over would clear the dunker's
  // stack and leave him marked as the partner.
  if (partner && partner != dunker) {
    p.is_partner = 1;
    dunk_approach_local::Hand(partner, p);
  }
}
