/*
 * Steps a player through a list of timed states and keeps its output value up to date.
 * Audio_StartCurvePlayer picks the first state, and Audio_StepCurvePlayer advances the time and
 * switches to the requested state only when the current one ends. The player keeps a pointer to
 * the caller's state array, which must outlive it.
 */
#include "audio/curve/curve_player.h"

#include "gameplay/anim/clip/curve_anim.h"

namespace curve_player_local {

const CURVE_PLAYER_STATE* Current(const CURVE_PLAYER* p) {
  return p->states && p->current >= 0 && p->current < p->state_count ? &p->states[p->current] : nullptr;
}

// Curves are sampled in sixtieths of a second; a state without a record outputs its elapsed
// seconds.
float Output(const CURVE_PLAYER_STATE* state, float time) {
  if (!state || !state->record) return time;
  return Anim_SampleCurve(state->record, state->curve, time * 60.0f);
}

}  // namespace curve_player_local

// A record's end time wins over the length field: 90 gives 1.5 seconds.
float Audio_GetCurveStateLength(const CURVE_PLAYER_STATE* state) {
  if (!state) return 0.0f;
  if (state->record) return static_cast<float>(state->record->end_time) / 60.0f;
  return state->length > 0.0f ? state->length : 0.0f;
}

void Audio_StartCurvePlayer(CURVE_PLAYER* player, const CURVE_PLAYER_STATE* states, int32_t count, int32_t start) {
  if (!player) return;
  player->states = count > 0 ? states : nullptr;
  player->state_count = player->states ? count : 0;
  // Clamped into the list: start 7 of 3 states becomes 2.
  player->current = player->state_count ? (start < 0 ? 0 : start >= count ? count - 1 : start) : 0;
  player->requested = static_cast<uint8_t>(player->current);
  player->time = 0.0f;
  player->value = curve_player_local::Output(curve_player_local::Current(player), 0.0f);
}

void Audio_StepCurvePlayer(CURVE_PLAYER* player, float dt) {
  namespace L = curve_player_local;
  if (!player) return;
  player->time += dt > 0.0f ? dt : 0.0f;
  const CURVE_PLAYER_STATE* state = L::Current(player);
  float length = Audio_GetCurveStateLength(state);
  // Every curve end on the way takes the requested state; a state of no
  // length ends at once, so at most one pass per state guards the loop.
  for (int32_t passes = 0; state && length > 0.0f && player->time >= length && passes <= player->state_count;
       ++passes) {
    // Carries the overshoot into the next state instead of losing it.
    player->time -= length;
    // A request outside the list repeats the current state.
    if (player->requested < player->state_count) player->current = player->requested;
    state = L::Current(player);
    length = Audio_GetCurveStateLength(state);
  }
  // Drops time still left over when the pass limit ended the loop.
  if (state && length > 0.0f && player->time >= length) player->time = 0.0f;
  player->value = L::Output(state, player->time);
}
