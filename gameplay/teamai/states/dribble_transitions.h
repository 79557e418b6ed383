// Which transition a dribbling ball handler makes next: request bits from
// a queued request, the requested dribble moves 73..89, the stick, the
// buttons, the ball hand and the basket; the duel of a handler with a
// defender partner; and the contact try with the nearest defender ahead.
//
// The defender ahead is the animation layer's opponent-ahead search toward
// the basket; the contact with him is its placement-pair try unless a test
// installs its own. The duel's recent move count is the multi-actor
// animations' (MultiAnim_GetRecentMoveCount). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/teamai/states/dribble_state.h"

struct GAME_ACTOR;

// Built each frame by the dribble update; headings are 16-bit.
struct DRIBBLE_TRANSITION_REQUEST {
  uint32_t request_bits;
  uint32_t argument_bits;
  int32_t stick_to_facing;
  int32_t stick_to_basket;  // a dribble move overwrites it with its turn
  int32_t move_to_basket;
  int32_t basket_to_facing;
  uint32_t selection_bits;  // the gait bits; the duel ORs its outcome bits in
  uint32_t situation_bits;
};

// Request bits.
constexpr uint32_t DRIBBLE_REQ_STOP = 0x1u;
constexpr uint32_t DRIBBLE_REQ_KEEP = 0x4u;
constexpr uint32_t DRIBBLE_REQ_SIDE = 0x8u;
constexpr uint32_t DRIBBLE_REQ_SLOW = 0x10u;
constexpr uint32_t DRIBBLE_REQ_RUN = 0x20u;
constexpr uint32_t DRIBBLE_REQ_SIDE_RUN = 0x40u;
constexpr uint32_t DRIBBLE_REQ_REVERSAL = 0x80u;
constexpr uint32_t DRIBBLE_REQ_SIDE_REVERSAL = 0x100u;
constexpr uint32_t DRIBBLE_REQ_PENDING_PARTNER = 0x400000u;
constexpr uint32_t DRIBBLE_REQ_PARTNER_AWAY = 0x800000u;
constexpr uint32_t DRIBBLE_REQ_PARTNER_CLOSE = 0x1000000u;
constexpr uint32_t DRIBBLE_REQ_PARTNER_PATH = 0x2000000u;

// Per kind: the pending mask and the choice class (0 the side-change step, 1 the turn table).
struct DRIBBLE_CHOICE_ROW {
  uint32_t pending_mask;
  uint8_t choice_class;
  uint8_t moves;
};
extern const DRIBBLE_CHOICE_ROW DRIBBLE_CHOICE_TABLE[DRIBBLE_KIND_COUNT];

struct DRIBBLE_TRANSITION_SEAMS {
  // Unset: Anim_TryPlacementPair(handler, defender, 0).
  int32_t (*try_handler_contact)(GAME_ACTOR* handler, GAME_ACTOR* defender);
};
// Copied; null restores the empty world.
void TeamAI_SetDribbleTransitionSeams(const DRIBBLE_TRANSITION_SEAMS* seams);
const DRIBBLE_TRANSITION_SEAMS& TeamAI_GetDribbleTransitionSeams();

uint32_t TeamAI_ChooseDribbleTransition(GAME_ACTOR* actor, DRIBBLE_TRANSITION_REQUEST* request,
                                        DRIBBLE_SCRATCH* scratch);
int32_t TeamAI_IsDribbleMoveKind(int32_t kind);
int32_t TeamAI_MapDribbleMoveRequest(GAME_ACTOR* actor, DRIBBLE_TRANSITION_REQUEST* request, int32_t move,
                                     int32_t kind);
uint32_t TeamAI_ChoosePartnerTransition(DRIBBLE_SCRATCH* scratch, GAME_ACTOR* actor,
                                        DRIBBLE_TRANSITION_REQUEST* request, int32_t pending_partner);
// Outcome 0..3; 1 without two on-court players.
int32_t TeamAI_ResolvePartnerDuel(DRIBBLE_TRANSITION_REQUEST* request, GAME_ACTOR* actor, DRIBBLE_SCRATCH* scratch,
                                  int32_t pending_partner);
int32_t TeamAI_TryDribbleContact(GAME_ACTOR* actor);
