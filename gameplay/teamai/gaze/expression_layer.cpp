#include "gameplay/teamai/gaze/expression_layer.h"

#include <array>
#include <cfloat>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/curve_anim.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/events/expression_mode.h"
#include "gameplay/players/clips/multi_anim_types.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/teamai/core/control_handover.h"
#include "gameplay/teamai/gaze/gaze_controller.h"

namespace expression_layer_local {

EXPRESSION_RECORD g_pool[EXPRESSION_POOL_RECORDS];
int32_t g_used = 0;
EXPRESSION_SERVICES g_services{};
EXPRESSION_NAME_LISTS g_names{};
const uint8_t* g_interest = nullptr;  // null: the shipped table

constexpr float kHold = 8.0f;
constexpr int32_t kStrongRating = 60;
constexpr int32_t kDunkRating = 7;

float Now() { return GameTimer_GetRootSeconds(); }
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
uint32_t RandomWord() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
EXPRESSION_RECORD* Record(const GAME_ACTOR* a) { return a ? a->expression : nullptr; }
int32_t Locked(const GAME_ACTOR* a) {
  return a && a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) ? 1 : 0;
}
// The state's 10-second hold word (its contact flag).
int32_t HoldWord(const GAME_ACTOR* a) { return a && a->anim_state && a->anim_state->contact_flag ? 1 : 0; }
const ANIM_STATE_DESC* StateDesc(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->desc : nullptr; }
uint32_t NameHash(const GAME_ACTOR* a) {
  const PLAYERDATA* p = Actor_GetPlayerRow(const_cast<GAME_ACTOR*>(a));
  return p ? Player_GetNameHash(p) : 0;
}
int32_t InList(uint32_t hash, const uint32_t* list, int32_t count) {
  for (int32_t i = 0; hash && list && i < count; ++i)
    if (list[i] == hash) return 1;
  return 0;
}
int32_t IsSignature(const GAME_ACTOR* a) { return g_names.signature && NameHash(a) == g_names.signature; }
int32_t DunkRating(const GAME_ACTOR* a) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, kDunkRating) : 0;
}
// A weak dunker: in the exclusion list or rated below 60.
int32_t WeakDunker(const GAME_ACTOR* a) {
  return InList(NameHash(a), g_names.exclusion, g_names.exclusion_count) || DunkRating(a) < kStrongRating;
}
int32_t GlancingKind(int32_t kind) {
  return kind == ACTOR_KIND_PLAYER || kind == ACTOR_KIND_BENCH || kind == ACTOR_KIND_COACH ||
         kind == ACTOR_KIND_SECOND_COACH;
}
// The actor's channel-21 capture closed by its kind code.
void CloseCapture(GAME_ACTOR* a) { Anim_CloseCaptureRecord(a, EXPRESSION_CAPTURE_CHANNEL); }

template <size_t N>
void PlayFrom(GAME_ACTOR* a, const int32_t (&list)[N], EXPRESSION_CLIP_END end, float blend = 0.0f) {
  TeamAI_PlayExpressionClip(a, list[RandomWord() % N], end, blend);
}

// ------------------------------------------------- clip-end callbacks

void ReEnter(GAME_ACTOR* a) {
  EXPRESSION_RECORD* r = Record(a);
  if (!r) return;
  if (!(r->hold_until > Now())) {
    const EXPRESSION_ROW* row = r->row;
    if (row && row->exit) row->exit(a);
    r->time_in_row = 0.0f;
    if (row && row->enter) row->enter(a);
  }
  CloseCapture(a);
}
void ReplaySame(GAME_ACTOR* a) {
  EXPRESSION_RECORD* r = Record(a);
  if (r && r->current_clip >= 9) TeamAI_PlayExpressionClip(a, r->current_clip, &ReplaySame, 0.0f);
}
void BlinkEnd(GAME_ACTOR* a) {
  if (EXPRESSION_RECORD* r = Record(a)) r->blink_running = 0;
  CloseCapture(a);
}
void GlanceEnd(GAME_ACTOR* a) {
  if (EXPRESSION_RECORD* r = Record(a)) r->glance_running = 0;
  CloseCapture(a);
}

// ------------------------------------------------- lists

constexpr int32_t kHoldA[] = {43, 39, 35, 36, 40, 41, 42, 87, 88, 89, 73, 74, 75, 87};
constexpr int32_t kHoldB[] = {13, 14, 82, 83, 84, 85};
constexpr int32_t kBrief[] = {6, 7, 9, 65, 66, 67, 68, 76, 55, 56, 60, 61};
constexpr int32_t kStrongDunk[] = {45, 46, 51, 52};
constexpr int32_t kFinish[] = {27, 37, 36, 35, 41, 42, 43, 62, 92, 93};
constexpr int32_t kStrongDunk4[] = {43, 90, 92};
constexpr int32_t kDunk5[] = {27, 36, 39, 43, 90, 92};
constexpr int32_t kAfter[] = {50, 39, 91, 90, 43, 92, 93};
constexpr int32_t kStrongAfter[] = {87, 91};
constexpr int32_t kFinish9[] = {48, 23, 69, 70, 71, 72};
constexpr int32_t kAlternateA[] = {9, 6, 7, 60, 61, 65, 66};
constexpr int32_t kAlternateB[] = {13, 13, 13, 83, 84, 85};
constexpr int32_t kRow15[] = {9, 27, 28, 60, 61, 76};
constexpr int32_t kState7[] = {50, 45, 46, 23, 69, 70, 71, 72, 77, 78};
constexpr int32_t kRow18[] = {45, 46, 40, 27, 91, 62, 77, 78};
constexpr int32_t kRow19[] = {67, 68, 76, 69, 70, 71, 72};
constexpr int32_t kRow20[] = {27, 31, 30, 37, 39, 62, 63, 92};
constexpr int32_t kBlockLeft[] = {45, 46, 47, 50, 67, 68};
constexpr int32_t kBlockRight[] = {50, 39, 37, 77, 78, 53, 54};
constexpr int32_t kRow24[] = {27, 28, 29, 62, 63, 64};
constexpr int32_t kEvent21[] = {20, 77, 78, 69, 70, 71, 72};
constexpr int32_t kEvent18[] = {50, 48, 49, 77, 78};
constexpr int32_t kExtraList[] = {27, 35, 37, 38, 50, 62, 45, 46, 47, 69, 70, 71, 72};
constexpr int32_t kStanding[] = {60, 61, 77, 78, 51, 52, 53, 54, 55, 56};
constexpr int32_t kBlockEndLast[] = {27, 31, 30, 37, 39, 62, 63, 92};
constexpr int32_t kBlockEnd[] = {9, 77, 78, 60, 61, 62};
constexpr int32_t kAllPositive[] = {6, 7, 9, 65, 66, 67, 68, 76, 55, 56, 60, 61};
constexpr int32_t kAllOther[] = {20, 6, 6, 6, 6, 7, 9, 65, 66};
constexpr int32_t kVariantSignature[] = {94, 95};
constexpr int32_t kVariant[] = {11, 12, 57, 58, 59};

// The signature player's own clip: nothing is shipped for him, so the
// first clip of his row of the player clip table, when it names one.
int32_t SignatureClip() {
  for (const EXPRESSION_PLAYER_CLIP& c : EXPRESSION_PLAYER_CLIPS)
    if (c.name_hash && c.name_hash == g_names.signature) return c.clip;
  return 0;
}
// The signature player's clip unless it already plays; 1 when he is one.
int32_t PlaySignature(GAME_ACTOR* a) {
  if (!IsSignature(a)) return 0;
  const int32_t c = SignatureClip();
  if (c && a->expression->current_clip != c) TeamAI_PlayExpressionClip(a, c, &ReEnter, 0.0f);
  return 1;
}

// ------------------------------------------------- rows

void Leave(GAME_ACTOR* a) { Player_ChooseExpressionMode(a); }
void LeaveWhenUnlocked(GAME_ACTOR* a) {
  if (!Locked(a)) Leave(a);
}
void Tick(GAME_ACTOR* a) { TeamAI_TickExpression(a, 0); }

// The time from now to the current clip's first event of that id; a large
// value without one.
float EventAhead(const GAME_ACTOR* a, int32_t id) {
  const ANIM_PLAYER* p = a->anim_player;
  if (!p || !p->layer_a || !p->layer_a->clip) return FLT_MAX;
  const float t = Anim_GetEventTime(p->layer_a->clip, id);
  return t < -1e30f ? FLT_MAX : t - p->layer_a->time;
}

void EnterHoldA(GAME_ACTOR* a) {
  PlayFrom(a, kHoldA, &ReEnter);
  a->expression->hold_until = Now() + kHold;
}
void EnterHoldB(GAME_ACTOR* a) {
  PlayFrom(a, kHoldB, &ReEnter);
  a->expression->hold_until = Now() + kHold;
}
void UpdateHold(GAME_ACTOR* a) {
  Tick(a);
  if (!TeamAI_IsActorScripted(a)) {
    a->expression->hold_until = 0.0f;
    Leave(a);
  }
}
void EnterBrief(GAME_ACTOR* a) { PlayFrom(a, kBrief, nullptr); }
void UpdateBrief(GAME_ACTOR* a) {
  Tick(a);
  if (a->expression->time_in_row > 3.0f || GameType_GetCurrentStateId() == 14) Leave(a);
}
void EnterDunkA(GAME_ACTOR* a) {
  if (PlaySignature(a)) return;
  if (!WeakDunker(a)) TeamAI_PlayExpressionClip(a, kStrongDunk[RandomWord() & 3u], &ReEnter, 0.0f);
  else PlayFrom(a, kFinish, &ReEnter);
}
void UpdateDunkA(GAME_ACTOR* a) {
  Tick(a);
  if (HoldWord(a)) TeamAI_SwitchExpression(&EXPRESSION_ROWS[4], a);
  else LeaveWhenUnlocked(a);
}
void EnterRow4(GAME_ACTOR* a) {
  if (PlaySignature(a)) return;
  if (!WeakDunker(a)) PlayFrom(a, kStrongDunk4, &ReEnter);
  else PlayFrom(a, kFinish, &ReEnter);
}
void UpdateRow4(GAME_ACTOR* a) {
  Tick(a);
  const int32_t c = Anim_GetStateCategory(a);
  const float ahead = EventAhead(a, c == 0x0a || c == 0x0b ? 31 : 33);
  if (ahead < 0.0833f && a->expression->time_in_row > 0.333f) TeamAI_SwitchExpression(&EXPRESSION_ROWS[5], a);
  else LeaveWhenUnlocked(a);
}
void EnterRow5(GAME_ACTOR* a) { PlayFrom(a, kDunk5, &ReEnter); }
void UpdateRow5(GAME_ACTOR* a) {
  Tick(a);
  if (HoldWord(a)) LeaveWhenUnlocked(a);
  else TeamAI_SwitchExpression(&EXPRESSION_ROWS[6], a);
}
void EnterRow6(GAME_ACTOR* a) {
  if (WeakDunker(a)) PlayFrom(a, kAfter, &ReEnter);
  else PlayFrom(a, kStrongAfter, &ReEnter);
}
void UpdateUnlockedLeave(GAME_ACTOR* a) {
  Tick(a);
  LeaveWhenUnlocked(a);
}
void EnterFinish(GAME_ACTOR* a) {
  if (PlaySignature(a)) return;
  PlayFrom(a, kFinish, &ReEnter);
}
void UpdateFinish(GAME_ACTOR* a) {
  Tick(a);
  if (HoldWord(a)) TeamAI_SwitchExpression(&EXPRESSION_ROWS[8], a);
  else LeaveWhenUnlocked(a);
}
void EnterRow8(GAME_ACTOR* a) { PlayFrom(a, kFinish, &ReEnter); }
void UpdateRow8(GAME_ACTOR* a) {
  Tick(a);
  const float ahead = EventAhead(a, 29) < EventAhead(a, 30) ? EventAhead(a, 29) : EventAhead(a, 30);
  if (ahead < 0.0833f) TeamAI_SwitchExpression(&EXPRESSION_ROWS[9], a);
  else LeaveWhenUnlocked(a);
}
void EnterRow9(GAME_ACTOR* a) { PlayFrom(a, kFinish9, &ReEnter); }
void UpdateRow9(GAME_ACTOR* a) {
  Tick(a);
  if (HoldWord(a)) LeaveWhenUnlocked(a);
  else TeamAI_SwitchExpression(&EXPRESSION_ROWS[10], a);
}
void EnterAfter(GAME_ACTOR* a) { PlayFrom(a, kAfter, &ReEnter); }
void UpdateState17(GAME_ACTOR* a) {
  Tick(a);
  if (GameType_GetCurrentStateId() != 17) Leave(a);
}
void EnterDunkB(GAME_ACTOR* a) {
  a->expression->phase_flags[0] = 0;
  if (PlaySignature(a)) return;
  PlayFrom(a, kFinish, &ReEnter);
}
void UpdateDunkB(GAME_ACTOR* a) {
  EXPRESSION_RECORD* r = a->expression;
  Tick(a);
  if (HoldWord(a)) {
    r->phase_flags[0] = 1;
  } else if (r->phase_flags[0]) {
    PlayFrom(a, kAfter, &ReEnter);
    r->phase_flags[0] = 0;
  }
  LeaveWhenUnlocked(a);
}
void UpdateAlternate(GAME_ACTOR* a) {
  EXPRESSION_RECORD* r = a->expression;
  Tick(a);
  r->idle_return -= GameTimer_GetLastStep();
  if (r->idle_return < 0.0f) {
    if (r->phase_flags[0]) PlayFrom(a, kAlternateB, &ReEnter);
    else PlayFrom(a, kAlternateA, &ReEnter);
    r->phase_flags[0] = !r->phase_flags[0];
    r->idle_return = 2.0f + Random();
  }
  if (Locked(a)) Leave(a);
}
void EnterRow15(GAME_ACTOR* a) { PlayFrom(a, kRow15, &ReEnter); }
void UpdateState7(GAME_ACTOR* a) {
  Tick(a);
  if (GameType_GetCurrentStateId() != 7) return Leave(a);
  if (a->expression->current_clip == 0) PlayFrom(a, kState7, &ReEnter);
}
void EnterRow18(GAME_ACTOR* a) { TeamAI_PlayExpressionClip(a, kRow18[RandomWord() & 7u], &ReEnter, 0.0f); }
void EnterRow19(GAME_ACTOR* a) { PlayFrom(a, kRow19, &ReEnter); }
void EnterRow20(GAME_ACTOR* a) { PlayFrom(a, kRow20, &ReEnter); }
void EnterBlockLeft(GAME_ACTOR* a) { PlayFrom(a, kBlockLeft, &ReEnter); }
void EnterBlockRight(GAME_ACTOR* a) { PlayFrom(a, kBlockRight, &ReEnter); }
void UpdateBlock(GAME_ACTOR* a) {
  EXPRESSION_RECORD* r = a->expression;
  Tick(a);
  if (Now() > r->idle_return) {
    TeamAI_EndBlockExpression(a, 0);
    r->idle_return = FLT_MAX;
  }
  LeaveWhenUnlocked(a);
}
void UpdateIdleWait(GAME_ACTOR* a) {
  Tick(a);
  if (a->expression->idle_return > Now()) Leave(a);
}
void EnterRow24(GAME_ACTOR* a) {
  PlayFrom(a, kRow24, &ReEnter);
  a->expression->hold_until = Now() + kHold;
}
void UpdateScripted(GAME_ACTOR* a) {
  EXPRESSION_RECORD* r = a->expression;
  Tick(a);
  if (g_services.is_face_clip_done && g_services.is_face_clip_done(r->face_player)) {
    r->hold_until = 0.0f;
    return Leave(a);
  }
  if (StateDesc(a) != r->snapshot) r->hold_until = 0.0f;
}
void EnterMood(GAME_ACTOR* a) {
  EXPRESSION_RECORD* r = a->expression;
  const int32_t m = r->mode_id >= 0 && r->mode_id < EXPRESSION_MODE_COUNT ? r->mode_id : 0;
  const EXPRESSION_MODE& mode = EXPRESSION_MODE_TABLE[m];
  // A variant clip once; the next entry while the flag is set plays from
  // the mode's list again.
  if (r->expressive && Random() < mode.variant_chance && !r->variant) {
    if (IsSignature(a)) TeamAI_PlayExpressionClip(a, kVariantSignature[RandomWord() & 1u], &ReEnter, 0.0f);
    else PlayFrom(a, kVariant, &ReEnter);
    r->variant = 1;
  } else if (mode.count > 0) {
    TeamAI_PlayExpressionClip(a, mode.clips[RandomWord() % static_cast<uint32_t>(mode.count)], &ReEnter, 0.0f);
    r->variant = 0;
  }
  r->snapshot = StateDesc(a);
}
void UpdateMood(GAME_ACTOR* a) {
  EXPRESSION_RECORD* r = a->expression;
  const int32_t m = r->mode_id >= 0 && r->mode_id < EXPRESSION_MODE_COUNT ? r->mode_id : 0;
  TeamAI_TickExpression(a, EXPRESSION_MODE_TABLE[m].glances);
  if (StateDesc(a) != r->snapshot) Leave(a);
}

void EnterEventPhase(GAME_ACTOR* a) { a->expression->phase_flags[0] = a->expression->phase_flags[1] = 0; }
template <int32_t kEvent>
void UpdateEventPhase(GAME_ACTOR* a) {
  EXPRESSION_RECORD* r = a->expression;
  Tick(a);
  const float ahead = EventAhead(a, kEvent);
  if (!r->phase_flags[0] && ahead < 1.0f / 6.0f) {
    if (kEvent == 21) PlayFrom(a, kEvent21, &ReEnter);
    else PlayFrom(a, kEvent18, &ReEnter);
    r->phase_flags[0] = 1;
  } else if (r->phase_flags[0] && !r->phase_flags[1] && ahead < -1.0f / 6.0f) {
    r->phase_flags[1] = 1;
  } else if (r->phase_flags[1] || ahead == FLT_MAX) {
    Leave(a);
  }
}
void EnterExtraList(GAME_ACTOR* a) { PlayFrom(a, kExtraList, &ReEnter); }
void UpdateExtraList(GAME_ACTOR* a) {
  Tick(a);
  if (!Locked(a) && !Rules_ActorHasBall(a) && !HoldWord(a)) Leave(a);
}
void EnterStanding(GAME_ACTOR* a) {
  PlayFrom(a, kStanding, &ReEnter);
  a->expression->idle_return = FLT_MAX;
}
void UpdateStanding(GAME_ACTOR* a) {
  TeamAI_TickExpression(a, 1);
  const GAME_BALL* b = Ball_GetCurrentBall();
  const int32_t ball = b ? b->state : 0;
  if (!((ball == 3 || ball == 4 || ball == 7) && GameType_GetCurrentStateId() == 10)) Leave(a);
}

// ------------------------------------------------- face clips

constexpr float kBlinkLength = 0.13333334f;
constexpr float kLongGlance = 0.41666666f;
constexpr float kFramesPerSecond = 60.0f;
// Rows 6-300 are expressions on the expression channel with made-up names
// ("face_a_006" ...); the first `looping` rows of the variant wrap (row 0
// among them), the rest stop at their end.
constexpr int32_t kLoopingRows[2] = {208, 145};

constexpr uint32_t RowName(char variant, int32_t row) {
  char text[] = "face_?_000";
  text[5] = variant;
  text[7] = static_cast<char>('0' + row / 100);
  text[8] = static_cast<char>('0' + row / 10 % 10);
  text[9] = static_cast<char>('0' + row % 10);
  return Util_HashNameConst(text);
}

constexpr std::array<FACE_CLIP, FACE_CLIP_COUNT> MakeFaceClips(int32_t variant) {
  std::array<FACE_CLIP, FACE_CLIP_COUNT> t{};
  for (int32_t i = 6; i < FACE_CLIP_COUNT; ++i)
    t[i] = FACE_CLIP{RowName(variant ? 'b' : 'a', i), i - 5 < kLoopingRows[variant] ? 1 : 0, 1, nullptr, 0.0f};
  t[0] = FACE_CLIP{variant ? 0x25cbfc4fu : 0x439d97acu, 1, 1, nullptr, 0.0f};
  t[1] = FACE_CLIP{0x1450cc6du, 0, 0, nullptr, kBlinkLength};
  t[2] = FACE_CLIP{0xf0d5b56fu, 0, 2, nullptr, kLongGlance};
  t[3] = FACE_CLIP{0x2a2452e5u, 0, 2, nullptr, kLongGlance};
  t[4] = FACE_CLIP{0x037628f6u, 0, 2, nullptr, kBlinkLength};
  t[5] = FACE_CLIP{0xa304da98u, 0, 2, nullptr, kBlinkLength};
  return t;
}
// The two variants, whose rows the face content binds in place.
std::array<FACE_CLIP, FACE_CLIP_COUNT> face_clips[2] = {MakeFaceClips(0), MakeFaceClips(1)};

int32_t SignatureMappingOff() {
  const int32_t blocked = g_services.presentation_blocked && g_services.presentation_blocked();
  const int32_t menu = g_services.menu_setting ? g_services.menu_setting() : 0;
  return !blocked && menu == 2;
}

constexpr std::array<int32_t, EXPRESSION_REQUEST_COUNT> MakeRequestMap() {
  std::array<int32_t, EXPRESSION_REQUEST_COUNT> t{};
  for (int32_t i = 1; i < EXPRESSION_REQUEST_COUNT; ++i) t[i] = i + 5;
  return t;
}
constexpr std::array<int32_t, EXPRESSION_REQUEST_COUNT> kRequestMap = MakeRequestMap();

constexpr std::array<uint8_t, EXPRESSION_INTEREST_COUNT> MakeInterest() {
  std::array<uint8_t, EXPRESSION_INTEREST_COUNT> t{};
  const int32_t ranges[][2] = {{14, 17}, {29, 29}, {32, 34}, {37, 44}, {73, 75}, {79, 81}, {88, 95}};
  for (const auto& r : ranges)
    for (int32_t c = r[0]; c <= r[1]; ++c) t[c] = 2;
  return t;
}
constexpr std::array<uint8_t, EXPRESSION_INTEREST_COUNT> kInterest = MakeInterest();

}  // namespace expression_layer_local

namespace EXL = expression_layer_local;

const EXPRESSION_ROW EXPRESSION_ROWS[EXPRESSION_ROW_COUNT] = {
    {EXL::EnterHoldA, EXL::UpdateHold, nullptr},           // 0
    {EXL::EnterHoldB, EXL::UpdateHold, nullptr},           // 1
    {EXL::EnterBrief, EXL::UpdateBrief, nullptr},          // 2
    {EXL::EnterDunkA, EXL::UpdateDunkA, nullptr},          // 3
    {EXL::EnterRow4, EXL::UpdateRow4, nullptr},            // 4
    {EXL::EnterRow5, EXL::UpdateRow5, nullptr},            // 5
    {EXL::EnterRow6, EXL::UpdateUnlockedLeave, nullptr},   // 6
    {EXL::EnterFinish, EXL::UpdateFinish, nullptr},        // 7
    {EXL::EnterRow8, EXL::UpdateRow8, nullptr},            // 8
    {EXL::EnterRow9, EXL::UpdateRow9, nullptr},            // 9
    {EXL::EnterAfter, EXL::UpdateUnlockedLeave, nullptr},  // 10
    {nullptr, EXL::UpdateUnlockedLeave, nullptr},          // 11
    {nullptr, EXL::UpdateState17, nullptr},                // 12
    {EXL::EnterDunkB, EXL::UpdateDunkB, nullptr},          // 13
    {nullptr, EXL::UpdateAlternate, nullptr},              // 14
    {EXL::EnterRow15, EXL::UpdateUnlockedLeave, nullptr},  // 15
    {nullptr, EXL::UpdateState7, nullptr},                 // 16
    {nullptr, EXL::UpdateUnlockedLeave, nullptr},          // 17
    {EXL::EnterRow18, EXL::UpdateUnlockedLeave, nullptr},  // 18
    {EXL::EnterRow19, EXL::UpdateUnlockedLeave, nullptr},  // 19
    {EXL::EnterRow20, EXL::UpdateUnlockedLeave, nullptr},  // 20
    {EXL::EnterBlockLeft, EXL::UpdateBlock, nullptr},      // 21
    {EXL::EnterBlockRight, EXL::UpdateBlock, nullptr},     // 22
    {nullptr, EXL::UpdateIdleWait, nullptr},               // 23
    {EXL::EnterRow24, EXL::UpdateUnlockedLeave, nullptr},  // 24
    {nullptr, EXL::UpdateScripted, nullptr},               // 25
    {EXL::EnterMood, EXL::UpdateMood, nullptr},            // 26
    {EXL::EnterEventPhase, EXL::UpdateEventPhase<21>, nullptr},  // 27: catches, event 21
    {EXL::EnterEventPhase, EXL::UpdateEventPhase<18>, nullptr},  // 28: locked states, event 18
    {EXL::EnterExtraList, EXL::UpdateExtraList, nullptr},        // 29
};
const EXPRESSION_ROW EXPR_STANDING = {EXL::EnterStanding, EXL::UpdateStanding, nullptr};

namespace expression_layer_local {
#define MODE_LIST(n, ...) constexpr int32_t kMode##n[] = {__VA_ARGS__};
MODE_LIST(0, 50, 37, 39, 40, 19, 22, 23, 27, 36, 51, 52)
MODE_LIST(1, 6, 23, 67, 68, 60, 76, 65, 66)
MODE_LIST(2, 6, 25, 26, 65, 66)
MODE_LIST(3, 77, 78)
MODE_LIST(4, 53, 54, 69, 70, 71, 72)
MODE_LIST(5, 25, 26, 6, 7, 13, 79, 80, 83, 84, 85, 68)
MODE_LIST(6, 18, 19, 20, 26, 6, 7, 51, 52, 55, 56, 65, 66, 67, 68, 60, 61)
MODE_LIST(7, 13, 6, 7, 26, 20, 51, 52, 55, 56, 65, 66, 68, 60, 61, 76)
MODE_LIST(8, 6, 7, 26, 20, 51, 52, 55, 56, 65, 66, 68, 60, 61, 76)
MODE_LIST(9, 76, 55, 56, 65, 66, 67, 68, 60)
MODE_LIST(10, 50, 47, 48, 69, 70, 71, 72)
MODE_LIST(11, 6, 7, 26, 20, 55, 56, 65, 66)
MODE_LIST(12, 24, 30, 31, 47, 13, 79, 80, 81, 53, 54)
MODE_LIST(13, 24, 30, 31, 47, 45, 13, 53, 54, 51, 52, 55, 56)
MODE_LIST(14, 38, 38, 45, 70, 71, 78)
MODE_LIST(16, 38, 38, 45, 92, 53, 54)
MODE_LIST(17, 38, 38, 45, 92, 69, 70, 71, 72)
MODE_LIST(18, 24, 30, 31, 47, 13, 62, 80)
MODE_LIST(19, 25, 26, 51, 52, 53, 54, 55, 56)
MODE_LIST(20, 25, 26, 6, 7, 13, 79, 80, 83, 84, 85, 68)
MODE_LIST(21, 9, 6, 25, 26, 47, 65, 66, 67, 68, 60, 61, 76)
MODE_LIST(22, 6, 6, 6, 6, 7, 65, 66)
MODE_LIST(23, 6, 7, 13, 65, 66, 73, 74, 75, 76)
MODE_LIST(24, 67, 68, 76)
MODE_LIST(25, 18, 19, 20, 21, 55, 56)
MODE_LIST(26, 25, 26, 51, 52, 55, 56)
MODE_LIST(27, 6, 6, 6, 6, 7, 13, 65, 66, 67, 68, 83, 84, 85)
MODE_LIST(28, 13, 65, 66, 73, 74, 75, 76)
MODE_LIST(29, 67, 68, 60, 61, 76, 79, 80)
MODE_LIST(31, 25, 25, 26, 26, 65, 66, 60, 61, 76, 67, 68)
MODE_LIST(32, 23, 24, 25, 26, 51, 52)
MODE_LIST(33, 50, 23, 24, 31, 51, 52, 55, 56)
MODE_LIST(34, 50, 24, 31, 51, 52, 55, 56, 77, 78, 53, 54)
MODE_LIST(35, 8, 77, 78)
MODE_LIST(36, 9, 9, 6, 8, 67, 68, 60, 61)
MODE_LIST(37, 6, 7, 65, 66, 76)
MODE_LIST(38, 39, 6, 7, 13, 73, 74, 75, 65, 66, 87)
MODE_LIST(39, 8, 6, 7, 65, 66, 76)
MODE_LIST(40, 15, 15, 16, 16, 17, 17, 37, 38, 44, 79, 80, 81, 90, 91, 67, 68, 86)
MODE_LIST(41, 18, 19, 20, 21, 55, 56)
MODE_LIST(42, 13, 83, 84, 85)
MODE_LIST(43, 35, 36, 36, 39, 87, 88, 89)
MODE_LIST(44, 15, 15, 37, 44, 44, 79, 80, 81, 90, 91, 86)
#undef MODE_LIST
}  // namespace expression_layer_local

#define MODE(list, chance, glances) \
  {EXL::kMode##list, static_cast<int32_t>(sizeof EXL::kMode##list / sizeof EXL::kMode##list[0]), chance, glances}
const EXPRESSION_MODE EXPRESSION_MODE_TABLE[EXPRESSION_MODE_COUNT] = {
    MODE(0, 0.0f, 1),  MODE(1, 0.3f, 1),  MODE(2, 1.0f, 1),  MODE(3, 1.0f, 1),  MODE(4, 0.1f, 1),
    MODE(5, 0.1f, 1),  MODE(6, 1.0f, 0),  MODE(7, 1.0f, 0),  MODE(8, 1.0f, 0),  MODE(9, 0.6f, 0),
    MODE(10, 0.0f, 0), MODE(11, 0.5f, 0), MODE(12, 0.0f, 1), MODE(13, 0.0f, 1), MODE(14, 0.0f, 1),
    MODE(14, 0.0f, 1), MODE(16, 0.0f, 1), MODE(17, 0.0f, 1), MODE(18, 0.0f, 1), MODE(19, 1.0f, 1),
    MODE(20, 1.0f, 1), MODE(21, 0.3f, 1), MODE(22, 1.0f, 0), MODE(23, 1.0f, 0), MODE(24, 1.0f, 0),
    MODE(25, 1.0f, 0), MODE(26, 1.0f, 1), MODE(27, 1.0f, 0), MODE(28, 1.0f, 0), MODE(29, 1.0f, 0),
    MODE(25, 1.0f, 0), MODE(31, 1.0f, 0), MODE(32, 1.0f, 1), MODE(33, 0.0f, 1), MODE(34, 0.0f, 1),
    MODE(35, 0.0f, 0), MODE(36, 0.0f, 0), MODE(37, 1.0f, 0), MODE(38, 0.0f, 0), MODE(39, 0.0f, 0),
    MODE(40, 0.0f, 0), MODE(41, 0.5f, 0), MODE(42, 0.1f, 0), MODE(43, 0.1f, 0), MODE(44, 0.0f, 0),
};
#undef MODE

const EXPRESSION_PLAYER_CLIP EXPRESSION_PLAYER_CLIPS[EXPRESSION_PLAYER_CLIP_ROWS] = {};

void TeamAI_SetExpressionServices(const EXPRESSION_SERVICES* services) {
  EXL::g_services = services ? *services : EXPRESSION_SERVICES{};
}
const EXPRESSION_SERVICES& TeamAI_GetExpressionServices() { return EXL::g_services; }
int32_t TeamAI_IsActorScripted(GAME_ACTOR* actor) {
  return GameType_IsInScriptedState(actor);
}
void TeamAI_SetExpressionNameLists(const EXPRESSION_NAME_LISTS* lists) {
  EXL::g_names = lists ? *lists : EXPRESSION_NAME_LISTS{};
}
void TeamAI_SetExpressionInterest(const uint8_t* table) { EXL::g_interest = table; }
int32_t TeamAI_GetExpressionInterest(int32_t clip) {
  if (clip < 0 || clip >= EXPRESSION_INTEREST_COUNT) return 0;
  return EXL::g_interest ? EXL::g_interest[clip] : EXL::kInterest[static_cast<size_t>(clip)];
}

FACE_CLIP* TeamAI_GetFaceClipTable() { return EXL::face_clips[EXL::SignatureMappingOff() ? 0 : 1].data(); }

const FACE_CLIP* TeamAI_GetFaceClipVariant(int32_t variant) {
  return variant == 0 || variant == 1 ? EXL::face_clips[variant].data() : nullptr;
}

float Presentation_GetExpressionLength(int32_t clip) {
  if (clip < 0 || clip >= FACE_CLIP_COUNT) return 0.0f;
  const FACE_CLIP& c = TeamAI_GetFaceClipTable()[clip];
  if (c.animation) return static_cast<float>(c.animation->end_time) * (1.0f / EXL::kFramesPerSecond);
  return c.default_duration;
}

void TeamAI_InitExpressionLayers() {
  using namespace expression_layer_local;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) a->expression = nullptr;
  std::memset(g_pool, 0, sizeof g_pool);
  g_used = 0;
  int32_t face = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    // The pool is sized for a match's actors; any past it get no record
    // (every operation skips them) rather than one past the pool.
    if (g_used >= EXPRESSION_POOL_RECORDS) break;
    EXPRESSION_RECORD* r = &g_pool[g_used++];
    a->expression = r;
    r->face_player = g_services.face_player ? g_services.face_player(face++) : nullptr;
    const float chance =
        a->kind == ACTOR_KIND_PLAYER && InList(NameHash(a), g_names.expressive, g_names.expressive_count) ? 1.0f : 0.0f;
    r->expressive = Random() < chance ? 1 : 0;
    r->reaction_delay = 0.0f;
    r->next_blink = 1.0f + 2.0f * Random();
    r->phase_flags[0] = r->phase_flags[1] = 0;
    r->cleared_word = 0;
    r->next_glance = 2.0f + 4.0f * Random();
    r->hold_until = 0.0f;
    r->idle_return = FLT_MAX;
    if (g_services.reset_face_player && r->face_player) g_services.reset_face_player(r->face_player);
    Player_ChooseExpressionMode(a);
  }
}

EXPRESSION_RECORD* TeamAI_GetExpressionRecord(const GAME_ACTOR* actor) { return EXL::Record(actor); }

void TeamAI_StepActorExpression(GAME_ACTOR* actor, float dt) {
  EXPRESSION_RECORD* r = EXL::Record(actor);
  if (!r) return;
  if (r->row && r->row->update) r->row->update(actor);
  r->time_in_row += dt;
  const TEAMAI_CONTROL_SERVICES& sv = TeamAI_GetControlServices();
  void* face = sv.face_object ? sv.face_object(actor) : nullptr;
  if (!face || !sv.update_face) return;
  const GAZE_RECORD* g = TeamAI_GetGazeRecord(actor);
  const int32_t kind = !g || !g->looking ? 0 : g->looking_at_other ? 2 : 1;
  sv.update_face(face, kind ? g->look_point : nullptr, kind, dt, r);
}

int32_t TeamAI_SwitchExpression(const EXPRESSION_ROW* row, GAME_ACTOR* actor) {
  EXPRESSION_RECORD* r = EXL::Record(actor);
  if (!r || r->hold_until > EXL::Now()) return 0;
  if (r->row && r->row->exit) r->row->exit(actor);
  r->row = row;
  r->time_in_row = 0.0f;
  if (row && row->enter) row->enter(actor);
  return 1;
}

int32_t TeamAI_MapSignatureClip(const GAME_ACTOR* actor, int32_t clip) {
  using namespace expression_layer_local;
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || SignatureMappingOff() || clip < 32 || clip > 43) return clip;
  // The twelve-entry switch of ids 32..43: kind 0 looks the player up in
  // rows 106..115 of the player clip table, kind 1 takes row 82 for the
  // signature player, kind 2 keeps the clip.
  static constexpr int32_t kKinds[12] = {0, 0, 0, 2, 2, 1, 0, 0, 0, 0, 2, 2};
  const uint32_t hash = NameHash(actor);
  switch (kKinds[clip - 32]) {
    case 0:
      for (int32_t row = 106; row <= 115; ++row)
        if (hash && EXPRESSION_PLAYER_CLIPS[row].name_hash == hash) return EXPRESSION_PLAYER_CLIPS[row].clip;
      return clip;
    case 1:
      return IsSignature(actor) ? EXPRESSION_PLAYER_CLIPS[82].clip : clip;
    default:
      return clip;
  }
}

void TeamAI_PlayExpressionClip(GAME_ACTOR* actor, int32_t clip, EXPRESSION_CLIP_END end, float blend) {
  using namespace expression_layer_local;
  EXPRESSION_RECORD* r = Record(actor);
  if (!r) return;
  const int32_t c = TeamAI_MapSignatureClip(actor, clip);
  if (g_services.Presentation_PlayFaceClip) g_services.Presentation_PlayFaceClip(r->face_player, c, end, actor, blend, 0.2f);
  r->current_clip = c;
  r->variant = 0;
  // Replay interest: a noteworthy moment of an on-court player not busy.
  const uint32_t e = actor->anim_player ? actor->anim_player->clip_word : 0;
  constexpr uint32_t kBusyBits = (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 17) | (1u << 19) | (1u << 26);
  const int32_t busy = (e & kBusyBits) || (e & 0x2000f000u) || r->mode_id == 20;
  const int32_t moment = e & 0x70u;
  const int32_t noteworthy = moment || (e & 0x80u);
  if (actor->kind != ACTOR_KIND_PLAYER || !noteworthy || busy) return;
  CloseCapture(actor);
  int32_t level = TeamAI_GetExpressionInterest(c);
  if (level < 2) return;
  if (moment) level += 1;
  const int32_t bonus = g_services.capture_bonus ? g_services.capture_bonus(EXPRESSION_CAPTURE_CHANNEL) : 0;
  if (g_services.start_capture) g_services.start_capture(level + bonus, actor, EXPRESSION_CAPTURE_CHANNEL);
}

void TeamAI_Blink(GAME_ACTOR* actor) {
  EXPRESSION_RECORD* r = EXL::Record(actor);
  if (!r) return;
  r->next_blink = EXL::Now() + 2.0f + EXL::Random() * 1.5f;
  TeamAI_PlayExpressionClip(actor, 1, &EXL::BlinkEnd, 0.0f);
  r->blink_running = 1;
}

void TeamAI_Glance(GAME_ACTOR* actor) {
  EXPRESSION_RECORD* r = EXL::Record(actor);
  if (!r) return;
  int32_t c = (EXL::RandomWord() & 1u) ? 3 : 2;
  if (Util_RandomChance(0.9f)) c = (EXL::RandomWord() & 1u) ? 5 : 4;
  r->next_glance = EXL::Now() + 1.0f + EXL::Random() * 1.5f;
  r->glance_running = 1;
  TeamAI_PlayExpressionClip(actor, c, &EXL::GlanceEnd, 0.0f);
}

void TeamAI_TickExpression(GAME_ACTOR* actor, int32_t glances) {
  using namespace expression_layer_local;
  EXPRESSION_RECORD* r = Record(actor);
  if (!r) return;
  const float now = Now();
  if (now >= r->next_blink) TeamAI_Blink(actor);
  if (!glances) return;
  if (g_services.reserved_actor && g_services.reserved_actor() == actor) return;
  const int32_t c = Anim_GetStateCategory(actor);
  if (c >= 0x18 && c <= 0x1b) return;
  if (GlancingKind(actor->kind) && now >= r->next_glance) TeamAI_Glance(actor);
}

// ------------------------------------------------- reactions

namespace expression_layer_local {
// Mode m: only the snapshot when unchanged, else the mood with it.
void SetMood(GAME_ACTOR* a, int32_t m) {
  EXPRESSION_RECORD* r = a->expression;
  if (r->mode_id == m) {
    r->snapshot = StateDesc(a);
    return;
  }
  if (r->hold_until > Now()) return;
  r->mode_id = m;
  TeamAI_SwitchExpression(EXPR_MOOD, a);
}
int32_t ContactCategory(int32_t c) {
  return c == 0x0a || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27 || c == 0x30;
}
}  // namespace expression_layer_local

void TeamAI_ReactToDunk(GAME_ACTOR* actor) {
  using namespace expression_layer_local;
  if (!Record(actor)) return;
  const int32_t a = InList(NameHash(actor), g_names.exclusion, g_names.exclusion_count) ||
                    DunkRating(actor) < kStrongRating || (RandomWord() & 1u);
  TeamAI_SwitchExpression(a ? EXPR_DUNK_A : EXPR_DUNK_B, actor);
}

void TeamAI_SetExpressionMood(GAME_ACTOR* actor, int32_t mode) {
  if (expression_layer_local::Record(actor)) expression_layer_local::SetMood(actor, mode);
}

void TeamAI_ReactToGameEvent(GAME_ACTOR* actor) {
  using namespace expression_layer_local;
  if (!Record(actor) || ContactCategory(Anim_GetStateCategory(actor))) return;
  const int32_t m = (RandomWord() & 1u) == 0 ? 44 : ((RandomWord() & 1u) ? 40 : 39);
  SetMood(actor, m);
}

void TeamAI_ReactToGameEventB(GAME_ACTOR* actor) {
  using namespace expression_layer_local;
  if (!Record(actor) || ContactCategory(Anim_GetStateCategory(actor))) return;
  SetMood(actor, (RandomWord() & 1u) ? 43 : 38);
}

void TeamAI_ReactToScore(GAME_ACTOR* actor, const EXPRESSION_ROW* row) {
  using namespace expression_layer_local;
  EXPRESSION_RECORD* r = Record(actor);
  if (!r) return;
  for (int32_t n : {4, 5, 6, 8, 9, 10, 13, 23})
    if (r->row == &EXPRESSION_ROWS[n]) return;
  TeamAI_SwitchExpression(row, actor);
  r->idle_return = Now() + 3.0f;
  TeamAI_PlayExpressionClip(actor, 32, &ReplaySame, 0.0f);
}

void TeamAI_EndBlockExpression(GAME_ACTOR* actor, int32_t last_clip) {
  using namespace expression_layer_local;
  EXPRESSION_RECORD* r = Record(actor);
  if (!r || r->row != EXPR_BLOCK_LEFT) return;
  int32_t c;
  if (last_clip) {
    c = kBlockEndLast[RandomWord() % 8u];
    r->idle_return = FLT_MAX;
  } else {
    c = kBlockEnd[RandomWord() % 6u];
  }
  if (c != r->current_clip) TeamAI_PlayExpressionClip(actor, c, &ReEnter, 0.0f);
  const GAME_BALL* b = Ball_GetCurrentBall();
  if (b && b->holder && b->holder->kind == ACTOR_KIND_PLAYER) TeamAI_Blink(b->holder);
}

void TeamAI_ReactInState17(GAME_ACTOR* actor, int32_t clip) {
  if (!EXL::Record(actor) || GameType_GetCurrentStateId() != 17) return;
  if (actor->kind != ACTOR_KIND_PLAYER && actor->kind != ACTOR_KIND_COACH) return;
  TeamAI_SwitchExpression(EXPR_STATE17, actor);
  TeamAI_PlayExpressionClip(actor, clip, &EXL::ReplaySame, 0.0f);
}

void TeamAI_ReactAllPlayers() {
  using namespace expression_layer_local;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!Record(p)) continue;
    TeamAI_SwitchExpression(EXPR_STATE7, p);
    const PLAYERDATA* row = Actor_GetPlayerRow(p);
    const PLAYER_GAME_STATE* s = row ? Player_GetGameState(row) : nullptr;
    if (s && s->form_level > 2) PlayFrom(p, kAllPositive, &ReEnter);
    else PlayFrom(p, kAllOther, &ReEnter);
  }
}

void TeamAI_StartExprRow14(GAME_ACTOR* actor, int32_t phase, float duration) {
  EXPRESSION_RECORD* r = EXL::Record(actor);
  if (!r) return;
  TeamAI_SwitchExpression(EXPR_ALTERNATE, actor);
  r->phase_flags[0] = phase;
  r->idle_return = duration;
}

void TeamAI_SetExpressionDelay(GAME_ACTOR* actor, float x) {
  if (EXPRESSION_RECORD* r = EXL::Record(actor)) r->reaction_delay = x + 0.01f;
}

void TeamAI_StartExprRow0(GAME_ACTOR* actor) { TeamAI_SwitchExpression(EXPR_HOLD_A, actor); }
void TeamAI_StartExprRow1(GAME_ACTOR* actor) {
  EXPRESSION_RECORD* r = EXL::Record(actor);
  if (!r) return;
  r->hold_until = 0.0f;
  TeamAI_SwitchExpression(EXPR_HOLD_B, actor);
}

namespace expression_layer_local {
void PlayScripted(GAME_ACTOR* a, int32_t clip, float blend, EXPRESSION_CLIP_END end) {
  EXPRESSION_RECORD* r = Record(a);
  if (!r) return;
  TeamAI_SwitchExpression(EXPR_SCRIPTED, a);
  TeamAI_PlayExpressionClip(a, clip, end, blend);
  r->hold_until = Now() + kHold;
  r->snapshot = StateDesc(a);
}
// The end of a signature request that is not restarted: the same clip asked
// for again.
void SignatureAgain(GAME_ACTOR* a) {
  EXPRESSION_RECORD* r = Record(a);
  if (r) PlayScripted(a, r->current_clip, 0.0f, &SignatureAgain);
}
}  // namespace expression_layer_local

void TeamAI_PlayRequestedClip(GAME_ACTOR* actor, int32_t clip, float blend, int32_t restart) {
  EXL::PlayScripted(actor, clip, blend, restart ? &EXL::ReplaySame : &EXL::SignatureAgain);
}

void TeamAI_PlayRequestedExpression(GAME_ACTOR* actor, int32_t request, float blend) {
  TeamAI_PlayRequestedClip(actor, TeamAI_GetRequestClip(request), blend, 1);
}

void TeamAI_PlaySignatureRequest(GAME_ACTOR* actor, int32_t row, float blend) {
  using namespace expression_layer_local;
  if (!Record(actor) || actor->kind != ACTOR_KIND_PLAYER) return;
  if (SignatureMappingOff() && row >= 29) row = 0;
  if (row < 0 || row >= EXPRESSION_PLAYER_CLIP_ROWS) return;
  const EXPRESSION_PLAYER_CLIP& c = EXPRESSION_PLAYER_CLIPS[row];
  constexpr uint32_t kAnyPlayer = 0xb3385e0fu;
  if (c.name_hash != kAnyPlayer && c.name_hash != NameHash(actor)) return;
  TeamAI_PlayRequestedClip(actor, c.clip, blend, 1);
}

void TeamAI_ResetExpressionPhase(GAME_ACTOR* actor) {
  if (EXPRESSION_RECORD* r = EXL::Record(actor)) r->phase_flags[0] = r->phase_flags[1] = 0;
}

int32_t TeamAI_IsExpressionTimeAfter(float value, const EXPRESSION_RECORD* record) {
  return record && value > record->hold_until ? 1 : 0;
}

int32_t TeamAI_GetRequestClip(int32_t request) {
  // The index check is here, not the caller's: an index past the map
  // answers clip 0 instead of reading past it.
  if (request < 0 || request >= EXPRESSION_REQUEST_COUNT) return 0;
  return EXL::kRequestMap[static_cast<size_t>(request)];
}
int32_t TeamAI_GetSignatureRowClip(int32_t row) {
  if (row < 0 || row >= EXPRESSION_PLAYER_CLIP_ROWS) return 0;
  return EXPRESSION_PLAYER_CLIPS[row].clip;
}
float TeamAI_GetRequestClipLength(int32_t request) {
  if (request < 0 || request >= EXPRESSION_REQUEST_COUNT) return 0.0f;
  const int32_t c = TeamAI_GetRequestClip(request);
  return c <= 300 ? Presentation_GetExpressionLength(c) : 0.0f;
}
float TeamAI_GetSignatureRowClipLength(int32_t row) {
  if (row < 0 || row >= EXPRESSION_PLAYER_CLIP_ROWS) return 0.0f;
  const int32_t c = TeamAI_GetSignatureRowClip(row);
  return c <= 300 ? Presentation_GetExpressionLength(c) : 0.0f;
}

void TeamAI_RestartExpressionLayer(GAME_ACTOR* actor) { Player_ChooseExpressionMode(actor); }

void TeamAI_SetExchangeExpression(GAME_ACTOR* actor, float seconds) {
  EXPRESSION_RECORD* r = EXL::Record(actor);
  if (!r || !TeamAI_SwitchExpression(EXPR_BRIEF, actor)) return;
  r->hold_until = EXL::Now() + seconds;
}

void TeamAI_ReactToAlleyOopFinish(const void*, int32_t dunk, GAME_ACTOR* actor) {
  if (!EXL::Record(actor)) return;
  if (EXL::g_services.react_nearby_actors) EXL::g_services.react_nearby_actors(actor);
  if (dunk) TeamAI_ReactToDunk(actor);
  else TeamAI_SwitchExpression(EXPR_FINISH, actor);
}

void TeamAI_ReactToMadeShotA(GAME_ACTOR* actor, int32_t a, int32_t b) {
  if (EXL::g_services.made_shot_events) EXL::g_services.made_shot_events(actor, a, b);
  if (EXL::g_services.made_shot_a) EXL::g_services.made_shot_a(actor, a, b);
  TeamAI_SwitchExpression(EXPR_FINISH, actor);
}

void TeamAI_ReactToMadeShotB(GAME_ACTOR* actor, int32_t a, int32_t b) {
  if (EXL::g_services.made_shot_b) EXL::g_services.made_shot_b(actor, a, b);
  TeamAI_ReactToDunk(actor);
  if (EXL::Record(actor) && EXL::g_services.react_nearby_actors) EXL::g_services.react_nearby_actors(actor);
}

void TeamAI_ReactToGroupAnim(const EXPRESSION_GROUP_PARTICIPANT* block, GAME_ACTOR* actor, int32_t count) {
  using namespace expression_layer_local;
  if (!block || !block->candidate || !Record(actor) || block->slot < 0 || block->slot >= MULTI_ANIM_PARTICIPANTS)
    return;
  if (const int32_t clip = block->candidate->participants[block->slot].tracker_clip) {
    if (g_services.play_tracker_clip) g_services.play_tracker_clip(actor, clip);
    return;
  }
  const uint32_t f = block->candidate->flags_a;
  if (f & (1u << 17)) {
    if (f & (1u << 13)) TeamAI_SwitchExpression(EXPR_HOLD_A, actor);
    else TeamAI_ReactToGameEventB(actor);
  } else if (f & (1u << 18)) {
    TeamAI_ReactToGameEvent(actor);
  } else if (f & (1u << 19)) {
    const float share = count > 0 ? static_cast<float>(block->slot) / static_cast<float>(count) : 0.0f;
    TeamAI_StartExprRow14(actor, block->slot != 0 ? 1 : 0, block->duration * share);
  } else {
    actor->expression->reaction_delay = 0.01f + 0.1f + 0.3f * Random();
  }
}

void TeamAI_ChanceRequest(const EXPRESSION_CHANCE_ROW* row, GAME_ACTOR* actor) {
  if (!row) return;
  const float chance = row->chance < 0.0f ? 0.0f : row->chance > 1.0f ? 1.0f : row->chance;
  if (Util_RandomChance(chance)) TeamAI_PlayRequestedExpression(actor, row->request, 0.0f);
}

void TeamAI_SignatureRequest(const int32_t* row, GAME_ACTOR* actor) {
  if (row) TeamAI_PlaySignatureRequest(actor, *row, 0.0f);
}
