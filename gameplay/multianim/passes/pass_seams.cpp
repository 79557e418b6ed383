#include "gameplay/multianim/passes/pass_seams.h"

#include "gameplay/anim/choice/actor_anim_queries.h"

namespace pass_seams_local {
MULTIANIM_PASS_SEAMS g_seams{};
constexpr int32_t kDenyClass[5] = {0, 3, 1, 2, 0};
}  // namespace pass_seams_local
namespace PSEL = pass_seams_local;

void MultiAnim_SetPassSeams(const MULTIANIM_PASS_SEAMS* seams) { PSEL::g_seams = seams ? *seams : MULTIANIM_PASS_SEAMS{}; }
const MULTIANIM_PASS_SEAMS* MultiAnim_GetPassSeams() { return &PSEL::g_seams; }

int32_t MultiAnim_FindPassMatch(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t heading, MULTIANIM_PASS_MATCH* out) {
  const auto f = PSEL::g_seams.MultiAnim_FindPassMatch;
  return f && out ? f(passer, receiver, heading, out) : 0;
}
void MultiAnim_StartPassPair(GAME_ACTOR* passer, GAME_ACTOR* receiver, const MULTIANIM_PASS_MATCH* match,
                             int32_t heading, float rate) {
  if (PSEL::g_seams.MultiAnim_StartPassPair) PSEL::g_seams.MultiAnim_StartPassPair(passer, receiver, match, heading, rate);
}
GAME_ACTOR* MultiAnim_ChoosePassReceiver(GAME_ACTOR* passer, int32_t move, int32_t argument, float magnitude,
                                         int32_t angle) {
  const auto f = PSEL::g_seams.MultiAnim_ChoosePassReceiver;
  return f ? f(passer, move, argument, magnitude, angle) : nullptr;
}
int32_t MultiAnim_TestDeny(GAME_ACTOR* player, float* value) {
  const auto f = PSEL::g_seams.MultiAnim_TestDeny;
  float v = 0.0f;
  const int32_t r = f ? f(player, &v) : 0;
  if (value) *value = r ? v : 0.0f;
  return r;
}
int32_t MultiAnim_IsDenyCapable(const GAME_ACTOR* actor) {
  const auto f = PSEL::g_seams.MultiAnim_IsDenyCapable;
  return f ? f(actor) : 0;
}
GAME_ACTOR* MultiAnim_GetDenyPartner(const GAME_ACTOR* actor) {
  const auto f = PSEL::g_seams.MultiAnim_GetDenyPartner;
  return f ? f(actor) : nullptr;
}
int32_t MultiAnim_GetDenyClass(const GAME_ACTOR* actor) {
  const int32_t k = actor ? Anim_GetDenyKind(actor) : 0;
  return k >= 0 && k < 5 ? PSEL::kDenyClass[k] : 0;
}
int32_t MultiAnim_GetPendingPassTarget(const GAME_ACTOR* passer, float out[4]) {
  const auto f = PSEL::g_seams.MultiAnim_GetPendingPassTarget;
  return f && out ? f(passer, out) : 0;
}
int32_t MultiAnim_GetSetPlaySpot(const GAME_ACTOR* reference, float out[4]) {
  const auto f = PSEL::g_seams.MultiAnim_GetSetPlaySpot;
  return f && out ? f(reference, out) : 0;
}
int32_t MultiAnim_GetSetPlayCutTarget(const GAME_ACTOR* player, const GAME_ACTOR* reference, float out[4]) {
  const auto f = PSEL::g_seams.MultiAnim_GetSetPlayCutTarget;
  return f && out ? f(player, reference, out) : 0;
}
int32_t MultiAnim_GetCatchSpot(const GAME_ACTOR* reference, float out[4]) {
  const auto f = PSEL::g_seams.MultiAnim_GetCatchSpot;
  return f && out ? f(reference, out) : 0;
}
int32_t MultiAnim_IsBusy(const GAME_ACTOR* player) {
  const auto f = PSEL::g_seams.MultiAnim_IsBusy;
  return f ? f(player) : 0;
}
int32_t MultiAnim_IsHeldByPartner(const GAME_ACTOR* player) {
  const auto f = PSEL::g_seams.MultiAnim_IsHeldByPartner;
  return f ? f(player) : 0;
}
