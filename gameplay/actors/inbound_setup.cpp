#include "gameplay/actors/inbound_setup.h"

#include "gameplay/actors/game_actor.h"

namespace inbound_setup_local {
INBOUND_SETUP setup{};
int32_t code[2] = {};
int32_t before_mark[2] = {};
int32_t mark = 0;
INBOUND_STOPPAGE_BLOCK stoppage{};
}  // namespace inbound_setup_local

namespace ISL = inbound_setup_local;

INBOUND_SETUP* Actor_GetInboundSetup() { return &ISL::setup; }
INBOUND_STOPPAGE_BLOCK* Actor_GetStoppageBlock() { return &ISL::stoppage; }

GAME_ACTOR* Actor_GetInbounder() { return ISL::setup.inbounder; }
GAME_ACTOR* Actor_GetInboundReferee() { return ISL::setup.inbound_referee; }
uint32_t Actor_GetInboundPlay() { return ISL::setup.inbound_play; }
int32_t Actor_GetInboundWord() { return ISL::setup.inbound_word; }
int32_t Actor_GetSelfInbound() { return ISL::setup.self_inbound; }

void Actor_ResetInboundSetup(int32_t clear_code) {
  ISL::setup = INBOUND_SETUP{};
  if (clear_code) ISL::code[0] = ISL::code[1] = 0;
}
const int32_t* Actor_GetInboundCode() { return ISL::code; }

void Actor_ResetInboundAndIntensityBlocks() {
  ISL::setup = INBOUND_SETUP{};
  ISL::before_mark[0] = ISL::before_mark[1] = 0;
  ISL::stoppage = INBOUND_STOPPAGE_BLOCK{};
  ISL::mark = 1;
}
int32_t Actor_GetInboundMarkWord() { return ISL::mark; }
void Actor_SetInboundMarkWord(int32_t value) { ISL::mark = value; }

GAME_ACTOR* Actor_GetPairPartner(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  GAME_ACTOR* const* p = ISL::stoppage.pairs;
  for (int32_t i = 0; i < 4; ++i)
    if (p[i] == actor) return p[i ^ 2];
  return nullptr;
}

void* Actor_GetSlotEntry(void* array, const GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (!array || slot < 1 || slot > 5) return nullptr;
  return static_cast<unsigned char*>(array) + (slot - 1) * 144;
}
