/*
 * Runs a two-player move away from the ball and supplies the candidate table it is chosen from.
 * Compact rows are expanded into full candidates that stay in one shared, writable table;
 * resolving works on that table, while callers searching it get a const view. The state descriptor
 * ties the update, finish and exit handlers together. Each update tests the reasons to stop first,
 * and only an actor that passes them all has its participant updated.
 */
#include "gameplay/multianim/core/offball_state.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "league/game_mode/settings/game_settings.h"

void MultiAnim_FinishOffBallState(GAME_ACTOR* actor, const ANIM_CLIP*) { Anim_SwitchToRequestedMove(actor); }

const ANIM_STATE_DESC MULTIANIM_STATE_OFFBALL = {0x44000000u, nullptr, MultiAnim_UpdateOffBallState,
                                                 MultiAnim_FinishOffBallState, MultiAnim_ExitOffBallState};

namespace offball_state_local {

// {slot 0 role, slot 1 role, slot 0 flags, slot 1 flags, direction bit, start time}
struct ROW {
  int32_t roles[2];
  uint32_t flags[2];
  int32_t direction_bit;
  float start_time;
};
// Flag 8 sits only in the slot whose role is 2, so swapping a row's roles means swapping its flags
// too. A new row also needs an entry in both arrays below, because a forgotten pointer would be
// silently null.
constexpr ROW kRows[MULTIANIM_OFFBALL_CANDIDATES] = {
    {{2, 1}, {0, 0}, 11, 1.0f}, {{1, 2}, {0, 0}, 8, 1.4f}, {{1, 2}, {0, 0}, 5, 2.3f}, {{2, 1}, {0, 0}, 11, 2.0f},
    {{2, 1}, {8, 0}, 11, 1.8f}, {{1, 2}, {0, 8}, 6, 1.7f}, {{2, 1}, {0, 0}, 7, 1.0f},  {{1, 2}, {0, 8}, 10, 1.4f},
    {{1, 2}, {0, 0}, 5, 0.0f},  {{2, 1}, {0, 0}, 10, 0.0f}};

// The off-ball clips are not part of the default clip set: every row names
// no animation and resolves to none.
constexpr MULTI_ANIM_CANDIDATE Row(const ROW& r) {
  MULTI_ANIM_CANDIDATE c{};
  c.animations[0] = {ANIM_NO_ANIMATION_HASH, {}};
  c.animations[1] = {ANIM_NO_ANIMATION_HASH, {}};
  c.participants[0] = {r.roles[0], r.flags[0], 1.0f, 1.0f};
  c.participants[1] = {r.roles[1], r.flags[1], 1.0f, 1.0f};
  // The direction is stored as a bit index: 11 in the first row sets 1 << 11, or 0x800, on top of
  // the shared off-ball bits.
  c.flags_a = MULTI_ANIM_OFFBALL_BITS | (1u << r.direction_bit);
  c.weight = 1.0f;
  c.distance_weight = 1.0f;
  c.angle_weight = 1.0f;
  c.start_time = r.start_time;
  c.facing_offset = 0.0f;
  return c;
}

// Not const, since the resolve step is handed mutable pointers to these entries.
MULTI_ANIM_CANDIDATE table[MULTIANIM_OFFBALL_CANDIDATES] = {Row(kRows[0]), Row(kRows[1]), Row(kRows[2]), Row(kRows[3]),
                                                            Row(kRows[4]), Row(kRows[5]), Row(kRows[6]), Row(kRows[7]),
                                                            Row(kRows[8]), Row(kRows[9])};
MULTI_ANIM_CANDIDATE* const pointers[MULTIANIM_OFFBALL_CANDIDATES] = {
    &table[0], &table[1], &table[2], &table[3], &table[4], &table[5], &table[6], &table[7], &table[8], &table[9]};

int32_t EndsMove(int32_t ball_state) {
  switch (ball_state) {
    case 2: case 3: case 4: case 7: case 8: case 9: return 1;
    default: return 0;
  }
}

}  // namespace offball_state_local

namespace OBL = offball_state_local;

const MULTI_ANIM_CANDIDATE* const* MultiAnim_GetOffBallTable(int32_t* count) {
  if (count) *count = MULTIANIM_OFFBALL_CANDIDATES;
  return OBL::pointers;
}

void MultiAnim_ResolveOffBallTable() {
  MultiAnim_GetOffBallUtil()->ResolveAnims(OBL::pointers, MULTIANIM_OFFBALL_CANDIDATES);
}

int32_t MultiAnim_IsOffBallMoveActive(GAME_ACTOR* actor) {
  const MULTI_ANIM_PARTICIPANT* p = MultiAnim_GetOffBallParticipant(actor);
  return p && p->value_a && p->value_b ? 1 : 0;
}

int32_t MultiAnim_UpdateOffBallState(GAME_ACTOR* actor) {
  const OFFBALL_MULTI_ANIM_UTIL* u = MultiAnim_GetOffBallUtil();
  // State 8 is one of the ending states, so in this mode the first update already ends the group.
  const int32_t ball_state = GameMode_IsLocalVariant2() ? 8 : MultiAnim_BallState();
  if (OBL::EndsMove(ball_state)) {
    MultiAnim_EndGroup(u, actor, 1);
    return 0;
  }
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  if (top && top->row == &BEHAVIOR_GUARD_MAN) {
    MultiAnim_LeaveGroup(u, actor);
    return 0;
  }
  const GAME_ACTOR* holder = MultiAnim_BallHolder();
  // Zero when nobody holds the ball or either team is null; the stick and button are then ignored.
  const int32_t defence = holder && holder->team && actor->team && holder->team != actor->team;
  if (defence && actor->controller && actor->controller->stick_magnitude >= 0.8f) {
    const float* v = actor->physics ? actor->physics->velocity : nullptr;
    const int32_t heading = v ? static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2])) : 0;
    // Wrapping to signed 16 bits gives the shorter turn: stick 0xF000 against heading 0x1000
    // leaves 0xE000, which is -0x2000 and within the 0x4000 limit. Without physics the heading is
    // 0.
    const int32_t d = static_cast<int16_t>(static_cast<uint16_t>((actor->controller->stick_angle - heading) & 0xFFFF));
    if (std::abs(d) > 0x4000 || (actor->controller->buttons & 1u)) {
      MultiAnim_LeaveGroup(u, actor);
      return 0;
    }
  } else if (defence && actor->controller && (actor->controller->buttons & 1u)) {
    MultiAnim_LeaveGroup(u, actor);
    return 0;
  }
  const MULTI_ANIM_PARTICIPANT* p = u->GetParticipant(actor);
  const ANIM_LAYER* l = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  // With a duration of 5.0, this starts once the time passes 3.0 and repeats on every later update
  // that gets this far.
  if (p && p->lead_mark && l && l->clip && l->clip->duration - l->time < 2.0f) MultiAnim_SetBallWatchAction(actor);
  MultiAnim_UpdateParticipant(u, actor);
  return 0;
}

void MultiAnim_ExitOffBallState(GAME_ACTOR* actor) { MultiAnim_ExitGroupState(MultiAnim_GetOffBallUtil(), actor); }
