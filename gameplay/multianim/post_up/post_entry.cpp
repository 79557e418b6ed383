#include "gameplay/multianim/post_up/post_entry.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/core/contact_tables.h"
#include "gameplay/multianim/contacts/layout_helpers.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/teamai/states/dribble_state.h"

namespace post_entry_local {
constexpr uint32_t kDribbling = 0x20u, kSlotBit = 2u;

// The choice handed to the post-up start: the row's flags, the row and the
// side and offset it was chosen for.
struct ENTRY_CHOICE {
  MULTIANIM_POST_CHOICE choice;
  const MULTIANIM_TRANSFER_ROW* row;
  int32_t side, offset;
};
ENTRY_CHOICE chosen{};
MULTIANIM_PAIR_RECORD played{};

// The entry slot: 1 with the row's flag bit 1, else 0; 3 more for a dribbler.
int32_t EntrySlot(const GAME_ACTOR* actor, uint32_t row_flags) {
  const int32_t wide = (actor->anim_state->flag_word1 & kDribbling) ? 3 : 0;
  return ((row_flags & kSlotBit) ? 1 : 0) + wide;
}

const MULTIANIM_POST_CHOICE* PickChoice(GAME_ACTOR* actor, GAME_ACTOR* defender, int32_t side, int32_t free_flag,
                                        int32_t variant, int32_t forced, int32_t offset) {
  const MULTIANIM_TRANSFER_ROW* row =
      MultiAnim_ChooseBallTransfer(actor, defender, side, free_flag, variant, forced, offset);
  if (!row) return nullptr;
  chosen = {{row->flag_mask}, row, side, offset};
  return &chosen.choice;
}

void PlayChoice(GAME_ACTOR* actor, GAME_ACTOR* defender, const MULTIANIM_POST_CHOICE* choice, int32_t side,
                int32_t offset, float time) {
  if (!actor || !actor->anim_state || !choice || choice != &chosen.choice) return;
  if (defender && defender->anim_state) {
    actor->anim_state->backdown.contact_opponent = defender;
    defender->anim_state->backdown.contact_opponent = actor;
  } else {
    defender = nullptr;
  }
  MultiAnim_ApplyPostMove(actor, defender, side, offset, time, chosen.row);
  MultiAnim_BindContact(actor, defender, EntrySlot(actor, choice->flags), 1);
}

// The dribble's start hands over the choice alone: its side and offset.
void BindDribblePair(GAME_ACTOR* handler, GAME_ACTOR* defender, const MULTIANIM_POST_CHOICE* choice) {
  PlayChoice(handler, defender, choice, chosen.side, chosen.offset, 0.0f);
}
}  // namespace post_entry_local

namespace BDEL = post_entry_local;

void MultiAnim_ApplyPostMove(GAME_ACTOR* actor, GAME_ACTOR* defender, int32_t side, int32_t offset, float start_time,
                             const MULTIANIM_TRANSFER_ROW* row) {
  if (!actor || !row) return;
  side = side ? 1 : 0;
  MULTIANIM_PAIR_RECORD& r = BDEL::played;
  r = MULTIANIM_PAIR_RECORD{};
  r.head.refs[0] = row->refs[0];
  r.head.refs[1] = row->refs[1];
  r.head.multi_word = row->two_actor ? 1u : 0u;
  r.angles[0] = row->headings[0];
  r.angles[1] = row->headings[1];
  r.times[0] = row->blend_times[side];
  r.value = static_cast<int32_t>(row->flag_mask);
  MultiAnim_PlayPairRecord(actor, defender, side, offset, start_time, &r);
}

void MultiAnim_SetHandFootLock(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const uint32_t f = actor->anim_state->flag_word1;
  if (f & ANIM_FIRST_HAND_BIT)
    Anim_SetFootLockMode(actor, 2);
  else if (f & ANIM_SECOND_HAND_BIT)
    Anim_SetFootLockMode(actor, 3);
}

void MultiAnim_InstallPostEntry() {
  PLAYER_POST_SERVICES s = Player_GetPostServices();
  s.MultiAnim_FindPostDefender = MultiAnim_FindBlockingDefender;
  s.MultiAnim_PickPostChoice = BDEL::PickChoice;
  s.MultiAnim_PlayPostChoice = BDEL::PlayChoice;
  s.MultiAnim_SetHandFootLock = MultiAnim_SetHandFootLock;
  // A handler's move choice is his dribble entry.
  s.Anim_GetMoveEntryKind = [](GAME_ACTOR* a) {
    ANIM_STATE* st = a ? a->anim_state : nullptr;
    const DRIBBLE_SCRATCH* d = st && st->desc == &DRIBBLE_STATE ? TeamAI_DribbleScratch(st) : nullptr;
    return d && d->entry ? d->entry->kind : -1;
  };
  Player_SetPostServices(&s);
  ANIM_DRIBBLE_SERVICES d = Anim_GetDribbleServices();
  d.MultiAnim_FindBackDownDefender = MultiAnim_FindBlockingDefender;
  d.MultiAnim_ChooseBackDown = BDEL::PickChoice;
  d.MultiAnim_BindBackDownPair = BDEL::BindDribblePair;
  Anim_SetDribbleServices(&d);
}
