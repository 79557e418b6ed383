#include "gameplay/multianim/ball/shot_timing.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/ball/free_throw_update.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/small_accessors.h"

namespace shot_timing_local {
constexpr int32_t kReleaseIds[] = {0x13, 0x1f, 0x1d, 0x1e};
constexpr int32_t kSignatureSlot = 16;
constexpr int32_t kJumpShotScript = 26;
constexpr uint32_t kJumpShotScriptFlag = 1u << 3;
constexpr uint32_t kNoReleaseHook = 1u << 12;  // of the clip flag word
constexpr float kRampLength = 0.4f;
constexpr float kFallDelay = 0.08f;
constexpr float kBasketZ = 1274.445f;
constexpr int32_t kLeftHanded = 1;
constexpr float kJumpShotReach = 33.528f;

// After the shot state's words and the slide words of the same block.
constexpr size_t kTimingOffset = 256;
struct TIMING_BLOCK {
  uint8_t before[kTimingOffset];
  MULTIANIM_SHOT_TIMING timing;
};
static_assert(sizeof(MULTIANIM_SHOT_STATE_WORDS) <= MULTIANIM_SHOT_WORDS_OFFSET &&
                  MULTIANIM_SHOT_WORDS_OFFSET + sizeof(MULTIANIM_SHOT_WORDS) <= kTimingOffset,
              "the shot state's word groups do not overlap");

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
int32_t LeftHanded(const GAME_ACTOR* a) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p && RosterRecord_GetHandedness(p) == kLeftHanded;
}
int32_t AngleToBasket(const GAME_ACTOR* a) {
  const float z = static_cast<float>(a->team ? Actor_GetAttackDirection(a->team) : 1) * kBasketZ;
  return static_cast<int32_t>(Util_Atan2Angle16(-a->physics->position[0], z - a->physics->position[2]));
}
const ANIM_CLIP* StateClip(const GAME_ACTOR* a) {
  return a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
}
}  // namespace shot_timing_local
namespace STL = shot_timing_local;

MULTIANIM_SHOT_TIMING* MultiAnim_GetShotTiming(GAME_ACTOR* actor) {
  STL::TIMING_BLOCK* b = actor ? Anim_StateParams<STL::TIMING_BLOCK>(actor->anim_state) : nullptr;
  return b ? &b->timing : nullptr;
}

const ANIM_EVENT* MultiAnim_FindReleaseEvent(const ANIM_CLIP* animation) {
  if (!animation) return nullptr;
  for (const ANIM_EVENT* e = Anim_GetEventList(animation); e; e = Anim_NextEvent(e))
    for (int32_t id : STL::kReleaseIds)
      if (e->id == id) return e;
  return nullptr;
}

float MultiAnim_GetReleaseEventTime(const ANIM_CLIP* animation) {
  const ANIM_EVENT* e = MultiAnim_FindReleaseEvent(animation);
  return e ? e->time : 0.0f;
}

void MultiAnim_FillShotTiming(MULTIANIM_SHOT_TIMING* r, const ANIM_CLIP* a, const ANIM_CLIP* b) {
  if (!r) return;
  if (!b) b = a;
  const ANIM_EVENT* first = MultiAnim_FindReleaseEvent(a);
  const ANIM_EVENT* second = MultiAnim_FindReleaseEvent(b);
  r->length = a ? a->duration : 0.0f;
  r->release_event_time = first ? first->time : 0.0f;
  r->second_length = b ? b->duration : 0.0f;
  r->event_kind = first ? first->id : 0;
  r->release_time = second ? second->time : r->release_event_time;
  r->fallback_time = r->release_event_time;
  r->valid = 1;
}

int32_t MultiAnim_EvalShotRelease(MULTIANIM_SHOT_TIMING* r, int32_t released, int32_t* out_state, float* out_weight) {
  if (!r) return 0;
  const float t = r->time;
  const int32_t state = r->release_state;
  int32_t reported = state;
  if (state == SHOT_RELEASE_WAITING || state == SHOT_RELEASE_HELD) {
    if (r->release - r->window_start <= r->window_end - r->window_start) r->window_start = r->hold;
    if (state == SHOT_RELEASE_HELD && released) reported = SHOT_RELEASE_RELEASED;
    if (t >= r->window_end) reported = state == SHOT_RELEASE_HELD && released ? 1 : 0;
  }
  if (state == SHOT_RELEASE_HELD && t >= r->window_end) {
    r->release_state = SHOT_RELEASE_RELEASED;
  } else if (state == SHOT_RELEASE_RELEASED && released) {
    r->release_state = SHOT_RELEASE_BY_USER;
    reported = 1;
  } else if (state == SHOT_RELEASE_FORCED) {
    r->release = r->forced_time;
  }
  // A window ending at or before the shot's start has no ramp to divide by.
  const float from = r->window_end - STL::kRampLength > 0.0f ? r->window_end - STL::kRampLength : 0.0f;
  float weight = r->window_end > 0.0f ? STL::Clamp01((t - from) / (r->window_end - from)) : 1.0f;
  if (r->release_state >= SHOT_RELEASE_RELEASED && t > r->release + STL::kFallDelay) {
    float span = r->release - r->hold;
    span = span < 0.01f ? 0.01f : (span > 0.4f ? 0.4f : span);
    weight = STL::Clamp01(1.0f - (t - r->release - STL::kFallDelay) / span);
  }
  if (out_state) *out_state = reported;
  if (out_weight) *out_weight = weight;
  return reported;
}

int32_t MultiAnim_GetSignatureHeading(float entry_degrees, int32_t base_angle, int32_t offset, int32_t left_handed,
                                      int32_t to_basket) {
  int32_t turn = MultiAnim_DegreesToAngle(entry_degrees) - base_angle + offset;
  if (left_handed) turn = -turn;
  return (to_basket + turn) & 0xffff;
}

int32_t MultiAnim_GetJumpShotTurn(int32_t kind, float entry_degrees, int32_t base_angle) {
  const int32_t takes = kind == 0 || kind == 1 || (kind >= 5 && kind <= 9);
  return takes ? MultiAnim_DegreesToAngle(entry_degrees) - base_angle : 0;
}

void MultiAnim_StartScriptedShot(GAME_ACTOR* s, int32_t signature, int32_t heading_offset, int32_t second_offset) {
  if (!s || !s->anim_state || !s->physics || !Actor_IsHoldingBall(s)) return;
  Anim_SwitchState(s, &MULTIANIM_STATE_SHOT);
  s->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  MultiAnim_SetUpShotState(s);
  MULTIANIM_SHOT_STATE_WORDS* w = MultiAnim_GetShotStateWords(s);
  w->inputs[0] = heading_offset;
  w->inputs[1] = second_offset;
  MULTIANIM_SHOT_TIMING* timing = MultiAnim_GetShotTiming(s);
  *timing = MULTIANIM_SHOT_TIMING{};
  int32_t heading = STL::AngleToBasket(s);
  MULTIANIM_SIGNATURE_PICK pick{};
  if (signature && MultiAnim_PickSignature(s, STL::kSignatureSlot, &pick)) {
    heading = MultiAnim_GetSignatureHeading(pick.turn_deg, pick.base_angle, heading_offset, STL::LeftHanded(s), heading);
    if (NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(s)) r->facing_target = heading;
    const ANIM_CLIP* clip = MultiAnim_PickShotAnimation(s, &pick);
    MultiAnim_StartShotScriptPart(s, clip);
    MultiAnim_FillShotTiming(timing, clip ? clip : STL::StateClip(s), nullptr);
  } else {
    MultiAnim_FillShotTiming(timing, STL::StateClip(s), nullptr);
  }
  MultiAnim_SetReleasePoint(s, heading);
  MultiAnim_EnterShootAction(s);
  MultiAnim_FinishShotStart(s);
}

void MultiAnim_RestartScriptedShot(GAME_ACTOR* s) {
  if (!s || !s->anim_state) return;
  const ANIM_CLIP* clip = STL::StateClip(s);
  const MULTIANIM_SHOT_STATE_WORDS* w = MultiAnim_GetShotStateWords(s);
  const int32_t a = w->inputs[0], b = w->inputs[1];
  MultiAnim_StartScriptedShot(s, (Anim_ClipFlagWord(clip) & STL::kNoReleaseHook) ? 1 : 0, a, b);
  s->anim_state->shot_factor = 1.0f;
  s->anim_state->contact_probability = 1.0f;
  MULTIANIM_SHOT_STATE_WORDS* after = MultiAnim_GetShotStateWords(s);
  after->shot_word = after->kind = after->choice = 0;
}

void MultiAnim_StartJumpShotScript(GAME_ACTOR* s, int32_t kind, int32_t heading, int32_t choice, float scale) {
  if (!s || !s->anim_state || !s->physics) return;
  MultiAnim_SetUpShotState(s);
  // The actor's two reach values are those of its contact record.
  if (Actor_GetCourtSlot(s) != 0)
    if (TEAMAI_CONTACT_RECORD* c = TeamAI_GetContactRecord(s)) c->reach[0] = c->reach[1] = STL::kJumpShotReach * s->scale;
  MULTIANIM_SHOT_STATE_WORDS* w = MultiAnim_GetShotStateWords(s);
  w->shot_word = 0;
  w->kind = kind;
  w->choice = choice;
  if (scale != 1.0f) s->anim_state->shot_factor *= scale;
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(s);
  if (r) r->flags |= STL::kJumpShotScriptFlag;
  const int32_t left = STL::LeftHanded(s);
  MULTIANIM_SIGNATURE_PICK pick{};
  const int32_t picked = MultiAnim_PickSignature(s, STL::kSignatureSlot, &pick);
  if (picked) heading += MultiAnim_GetJumpShotTurn(kind, pick.turn_deg, pick.base_angle);
  if (MultiAnim_SetUpJumpShotFlight(s, kind, choice)) {
    w->companion = 1;
    MultiAnim_PickShotAnimation(s, picked ? &pick : nullptr);
  } else {
    MultiAnim_FillShotTiming(MultiAnim_GetShotTiming(s), STL::StateClip(s), nullptr);
  }
  MultiAnim_SetReleasePoint(s, (STL::AngleToBasket(s) + (left ? -heading : heading)) & 0xffff);
  Anim_SwitchState(s, &MULTIANIM_STATE_SHOT);
  Player_StartNamedScript(s, STL::kJumpShotScript);
  s->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  MultiAnim_EnterShootAction(s);
  MultiAnim_FinishShotStart(s);
}

void MultiAnim_FinishShotStart(GAME_ACTOR* s) {
  if (!s || !s->anim_state) return;
  MultiAnim_EndFlag5Phase(s);
  ANIM_STATE* st = s->anim_state;
  if (MultiAnim_IsScriptShotActive(s) && st->shot_factor != 1.0f) st->shot_factor *= 0.9f;
  const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(s);
  const ANIM_CLIP* clip = r && r->next && r->own_clip ? r->own_clip : STL::StateClip(s);
  MULTIANIM_SHOT_STATE_WORDS* w = MultiAnim_GetShotStateWords(s);
  if (!(Anim_ClipFlagWord(clip) & STL::kNoReleaseHook)) {
    w->record.ball = Ball_GetCurrentBall();
    MultiAnim_OnShotReleased(&w->record, s);
  }
  if (GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 1) MultiAnim_NoteScriptShot(s);
  st->state_flags |= ANIM_STATE_MOVE_LOCK;
  w->shot_word = 1;
}
