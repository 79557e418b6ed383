#include "gameplay/anim/pairs/defender_reach.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/file/file_system.h"
#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/body/jump_flight.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/path_clearance.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/ratings/composite_ratings.h"
#include "gameplay/anim/choice/decision_reads.h"
#include "gameplay/teamai/states/dribble_state.h"

namespace defender_reach {

constexpr float kBasketZ = 1274.445f;
constexpr float kFastSpeed = 198.12f;
constexpr float kLargest = 3.4028235e38f;

ANIM_DEFENDER_REACH_SERVICES services{};
CONTACT_PAIR_ROW rating_rows[CONTACT_RATING_PAIR_ROWS];
CONTACT_PAIR_ROW push_rows[CONTACT_PUSH_PAIR_ROWS];
const char* error = "";
CONTACT_PAIR_RECORD current{};

// Row counts by situation and branch (0: the branch offers none).
constexpr int32_t kReachRows[REACH_BRANCHES][REACH_SITUATIONS] = {
    {16, 16, 0, 0, 18, 0},   // repeat
    {16, 28, 4, 5, 18, 6},   // main
    {16, 32, 10, 18, 22, 18},  // fallback
    {18, 12, 0, 18, 12, 18},   // wide: double and plain share the plain rows
};

// The curves of the two chances (team-AI data in a world with it).
constexpr TUNING_CURVE3 kRatingGap = {-40.0f, 0.0f, 40.0f, 0.05f, 0.2f, 0.5f};
constexpr TUNING_CURVE3 kHeightGap = {-30.48f, 0.0f, 30.48f, 0.05f, 0.2f, 0.5f};
constexpr TUNING_CURVE3 kHeightRating = {25.0f, 60.0f, 99.0f, 0.05f, 0.2f, 0.5f};
constexpr TUNING_CURVE2 kSlideTime = {30.48f, 106.68f, 0.1f, 0.3f};
constexpr TUNING_CURVE3 kWinGap = {-60.96f, 0.0f, 30.48f, 0.5f, 0.1f, 0.05f};
constexpr TUNING_CURVE3 kWinLate = {60.0f, 80.0f, 100.0f, 10.0f, 4.0f, 1.0f};

int32_t Short16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Degrees(float degrees) {
  const float units = degrees * 65536.0f / 360.0f;
  return static_cast<int32_t>(units < 0.0f ? -std::floor(-units + 0.5f) : std::floor(units + 0.5f));
}
int32_t HeadingTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
float Planar(const float a[4], const float b[4]) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
int32_t Rating(const GAME_ACTOR* a, int32_t index) { return Player_GetRating(Player_GetActorGameState(a), index); }
int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
uint32_t Flags1(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->flag_word1 : 0u; }
int32_t Locked(const GAME_ACTOR* a) {
  return a && a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) ? 1 : 0;
}
void AttackedBasket(const GAME_ACTOR* a, float out[4]) {
  out[0] = 0.0f;
  out[1] = 0.0f;
  out[2] = static_cast<float>(Player_GetAttackDirection(a)) * kBasketZ;
  out[3] = 1.0f;
}
uint32_t ClipWord(const GAME_ACTOR* a) { return a && a->anim_player ? a->anim_player->clip_word : 0u; }
int32_t HasAttachment(const GAME_ACTOR* a, int32_t kind) {
  for (const ACTOR_ATTACHMENT* n = a ? a->attachments : nullptr; n; n = n->next)
    if (n->kind == kind) return 1;
  return 0;
}
// Bits 13-14 of the animation-player word with an attachment of kind 42.
int32_t Attached42(const GAME_ACTOR* a) {
  return (ClipWord(a) & ((1u << 13) | (1u << 14))) && HasAttachment(a, 42) ? 1 : 0;
}
float Curve3(float (*service)(float), const TUNING_CURVE3& fallback, float x) {
  return service ? service(x) : TeamAI_EvalCurve3(&fallback, x);
}

int32_t ClassifyHandler(const GAME_ACTOR* handler, float speed, int32_t close) {
  const int32_t cat = Category(handler);
  if (cat == 0x31 || cat == 0x32) return REACH_SITUATION_DOUBLE;
  if (speed >= kFastSpeed) return REACH_SITUATION_FAST;
  const int32_t attention = (Flags1(handler) & (1u << 5)) ? 1 : 0;
  if (cat == 0x24) return attention ? REACH_SITUATION_COMMITTED : REACH_SITUATION_SLOW_POST;
  if (close) return REACH_SITUATION_SLOW_POST;
  return attention ? REACH_SITUATION_ATTENTION : REACH_SITUATION_PLAIN;
}

int32_t Choose(GAME_ACTOR* handler, const ANIM_REACH_TABLE& table, const ANIM_REACH_REQUEST& request,
               GAME_ACTOR* defender) {
  if (table.rows <= 0 || !services.TeamAI_ChooseReach) return 0;
  return services.TeamAI_ChooseReach(handler, &table, &request, defender) ? 1 : 0;
}

const char* CheckRow(const CONTACT_PAIR_FILE_ROW& r) {
  if (!std::isfinite(r.angle) || !std::isfinite(r.x) || !std::isfinite(r.z)) return "contact pairs: a row is not finite";
  if (std::fabs(r.angle) > 360.0f || std::fabs(r.x) > 1000.0f || std::fabs(r.z) > 1000.0f)
    return "contact pairs: a row lies off the court";
  if (r.min_rating < 0 || r.min_rating > 100) return "contact pairs: a minimum rating outside 0..100";
  return nullptr;
}
void FillRow(CONTACT_PAIR_ROW* out, const CONTACT_PAIR_FILE_ROW& r) {
  *out = CONTACT_PAIR_ROW{};
  out->animation.name_hash = r.animation_hash;
  out->mirrored.name_hash = r.mirrored_hash;
  out->flags = r.flags;
  out->angle = r.angle;
  out->x = r.x;
  out->z = r.z;
  out->spare = r.spare;
  out->min_rating = r.min_rating;
}

// One try of a row, plain or mirrored.
struct PAIR_TRY {
  ANIM_REF* ref;
  uint32_t flags;
  float angle, x, z;
};
PAIR_TRY MakeTry(CONTACT_PAIR_ROW& row, int32_t mirrored) {
  PAIR_TRY t{&row.animation, row.flags, row.angle, row.x, row.z};
  if (!mirrored) return t;
  t.ref = &row.mirrored;
  t.angle = -row.angle;
  t.x = -row.x;
  t.z = -row.z;
  const uint32_t sides = row.flags & 0x18u;
  if (sides == 0x08u || sides == 0x10u) t.flags = (row.flags & ~0x18u) | (sides ^ 0x18u);
  return t;
}

void Partner(GAME_ACTOR* a, GAME_ACTOR* other) {
  if (a->anim_state) a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  if (COLLISION_BODY* b = a->body) {
    b->linked_actor = other;
    b->flags |= ANIM_HOLD_BODY_FLAG;
    b->priority = 2000;  // the 2 s pair timer
  }
}

// The switch by field writes that the plain wait state takes.
void WriteState(GAME_ACTOR* a, const ANIM_STATE_DESC* state) {
  ANIM_STATE* s = a->anim_state;
  s->prev_desc = s->desc;
  s->prev_time_in_state = s->time_in_state;
  s->desc = state;
  s->time_in_state = 0.0f;
  s->move_index = -1;
}

}  // namespace defender_reach

namespace DRL = defender_reach;

void Anim_SetDefenderReachServices(const ANIM_DEFENDER_REACH_SERVICES* services) {
  DRL::services = services ? *services : ANIM_DEFENDER_REACH_SERVICES{};
}
ANIM_DEFENDER_REACH_SERVICES Anim_GetDefenderReachServices() { return DRL::services; }

ANIM_REACH_TABLE Anim_GetReachTable(int32_t situation, int32_t branch) {
  if (situation < 0 || situation >= REACH_SITUATIONS || branch < 0 || branch >= REACH_BRANCHES) return {};
  return {situation, branch, DRL::kReachRows[branch][situation],
          branch == REACH_BRANCH_WIDE && (situation == REACH_SITUATION_FAST || situation == REACH_SITUATION_ATTENTION)};
}

// ------------------------------------------------------------ pair rows

CONTACT_PAIR_ROW* Anim_GetRatingPairRows() { return DRL::rating_rows; }
CONTACT_PAIR_ROW* Anim_GetPushPairRows() { return DRL::push_rows; }

void Anim_ResetContactPairs() {
  for (CONTACT_PAIR_ROW& r : DRL::rating_rows) r = CONTACT_PAIR_ROW{};
  for (CONTACT_PAIR_ROW& r : DRL::push_rows) r = CONTACT_PAIR_ROW{};
}

int32_t Anim_InstallContactPairs(const void* bytes, uint32_t size) {
  if (!bytes || size != sizeof(CONTACT_PAIR_FILE)) {
    DRL::error = "contact pairs: wrong file size";
    return 0;
  }
  auto file = std::make_unique<CONTACT_PAIR_FILE>();
  std::memcpy(file.get(), bytes, sizeof(CONTACT_PAIR_FILE));
  if (file->magic != CONTACT_PAIR_FILE_MAGIC || file->version != CONTACT_PAIR_FILE_VERSION ||
      file->rating_rows != static_cast<uint32_t>(CONTACT_RATING_PAIR_ROWS) ||
      file->push_rows != static_cast<uint32_t>(CONTACT_PUSH_PAIR_ROWS)) {
    DRL::error = "contact pairs: bad file head";
    return 0;
  }
  for (const CONTACT_PAIR_FILE_ROW& r : file->rows)
    if (const char* why = DRL::CheckRow(r)) {
      DRL::error = why;
      return 0;
    }
  Anim_ResetContactPairs();
  for (int32_t i = 0; i < CONTACT_RATING_PAIR_ROWS; ++i) DRL::FillRow(&DRL::rating_rows[i], file->rows[i]);
  for (int32_t i = 0; i < CONTACT_PUSH_PAIR_ROWS; ++i)
    DRL::FillRow(&DRL::push_rows[i], file->rows[CONTACT_RATING_PAIR_ROWS + i]);
  DRL::error = "";
  return 1;
}

int32_t Anim_LoadContactPairs() {
  Anim_ResetContactPairs();
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info;
  info.ClearHead();
  if (!files.GetFileInfo(&info, CONTACT_PAIR_FILE_NAME)) {
    DRL::error = "contact pairs: contactpairs.dat not found";
    return 0;
  }
  if (info.size != sizeof(CONTACT_PAIR_FILE)) {
    DRL::error = "contact pairs: wrong file size";
    return 0;
  }
  auto bytes = std::make_unique<uint8_t[]>(sizeof(CONTACT_PAIR_FILE));
  if (!files.LoadFile(CONTACT_PAIR_FILE_NAME, bytes.get(), 0, sizeof(CONTACT_PAIR_FILE))) {
    DRL::error = "contact pairs: contactpairs.dat cannot be read";
    return 0;
  }
  return Anim_InstallContactPairs(bytes.get(), sizeof(CONTACT_PAIR_FILE));
}

const char* Anim_GetContactPairError() { return DRL::error; }
const CONTACT_PAIR_RECORD* Anim_GetCurrentContactPair() { return &DRL::current; }
void Anim_ResetCurrentContactPair() { DRL::current = CONTACT_PAIR_RECORD{}; }

// ------------------------------------------------------------ reach

int32_t Anim_TryReachForBall(GAME_ACTOR* defender) {
  const ANIM_DEFENDER_REACH_SERVICES& sv = DRL::services;
  if (!defender || !defender->physics || GameMode_IsLocalVariant2()) return 0;
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* handler = ball ? ball->holder : nullptr;
  if (!handler || handler->kind != ACTOR_KIND_PLAYER || !handler->physics || !handler->anim_state) return 0;
  ANIM_STATE* hs = handler->anim_state;

  // Handler context.
  const float* hp = handler->physics->position;
  const float* hv = handler->physics->velocity;
  const float speed = Util_Hypot(hv[0], hv[2]);
  int32_t side = 0, approach = 0;
  if (sv.TeamAI_GetReachSide) sv.TeamAI_GetReachSide(handler, defender, &side, &approach);
  const int32_t cat = DRL::Category(handler);
  const int32_t attention = (hs->flag_word1 & (1u << 5)) ? 1 : 0;
  const int32_t committed = speed < DRL::kFastSpeed && cat == 0x24 && attention;
  const int32_t slow_post = speed < DRL::kFastSpeed && cat == 0x24 && !attention;
  const int32_t dbl = cat == 0x31 || cat == 0x32;
  const int32_t sure = committed || slow_post || dbl;

  const int32_t in_stance = hs->desc == &DRIBBLE_STATE;
  if (in_stance) {
    if (sv.stance_class && sv.stance_class(handler) == 1 && sv.stance_check && sv.stance_check(handler) &&
        (GameMode_GetPlayType() != 6 || GameTimer_GetRootSeconds() >= hs->decay.level_end_time))
      return 0;
    int32_t busy = 0;
    std::memcpy(&busy, hs->params + 12 * 4, sizeof busy);
    if (busy) return 0;
  }
  if (cat == 0x0f || GameType_GetCurrentStateId() == 8) return 0;
  if (!dbl && sv.state_refuses_reach && sv.state_refuses_reach(handler)) return 0;
  if (DRL::Locked(handler) && !dbl && !(sv.state_check ? sv.state_check(handler) : 1) && cat != 0x11 && cat != 6)
    return 0;

  // Distance and stick.
  const float* dp = defender->physics->position;
  const float d = DRL::Planar(dp, hp);
  const int32_t to_handler = DRL::HeadingTo(dp, hp);
  float m = 1.0f;
  int32_t a = 0;
  if (!sure) {
    m = defender->controller ? defender->controller->stick_magnitude : 0.0f;
    a = defender->controller ? std::abs(DRL::Short16(defender->controller->stick_angle - to_handler)) : 0;
  }
  if (d > 259.08f || (m > 0.8f && a > DRL::Degrees(100.0f))) return 0;

  // Facings.
  float basket[4];
  DRL::AttackedBasket(handler, basket);
  const int32_t to_basket = DRL::HeadingTo(hp, basket);
  const int32_t hf = Anim_GetRootMotionFacing(handler);
  if (std::abs(DRL::Short16(Anim_GetRootMotionFacing(defender) - to_handler)) > DRL::Degrees(80.0f)) return 0;
  if (!committed && !dbl && DRL::Short16(hf - to_basket) > DRL::Degrees(120.0f)) return 0;
  const int32_t moving = static_cast<int32_t>(Util_Atan2Angle16(hv[0], hv[2]));
  if (speed >= DRL::kFastSpeed && !committed && !dbl &&
      std::abs(DRL::Short16(moving - to_basket)) > DRL::Degrees(105.0f))
    return 0;
  if (speed >= 91.44f && !committed && std::abs(DRL::Short16(moving - hf)) >= DRL::Degrees(70.0f)) return 0;

  // Chooser inputs.
  const float basket_distance = DRL::Planar(hp, basket);
  const int32_t close = !attention && basket_distance <= 243.84f;
  const int32_t situation = DRL::ClassifyHandler(handler, speed, close);
  if (situation == REACH_SITUATION_PLAIN && speed < DRL::kFastSpeed &&
      std::abs(DRL::Short16(hf - to_basket)) > DRL::Degrees(50.0f))
    return 0;
  ANIM_REACH_REQUEST rq{};
  rq.side = side;
  rq.approach = approach;
  int32_t one = 0, two = 0;
  if (sv.hand_marks) sv.hand_marks(handler, &one, &two);
  rq.grip = two ? 2 : 1 - (one ? 1 : 0);
  rq.rating8 = DRL::Rating(handler, 8);
  rq.target_angle = DRL::Short16(to_basket + static_cast<int32_t>(0.8f * DRL::Short16(hf - to_basket)));
  std::memcpy(rq.position, hp, sizeof rq.position);
  rq.hand = two ? 2 : one ? 1 : 0;

  // Repeat reach.
  const int32_t counter = defender->anim_state ? defender->anim_state->decay.counter : 0;
  const float slider = sv.Rules_GetSlider35Term ? sv.Rules_GetSlider35Term(defender) : 0.0f;
  const int32_t reaches = sv.reach_count ? sv.reach_count(handler) : 0;
  const ANIM_REACH_TABLE repeat = Anim_GetReachTable(situation, REACH_BRANCH_REPEAT);
  if (repeat.rows > 0 && slider > 0.0f && counter >= 1 && reaches < 2 &&
      (counter >= 3 || Util_RandomChance(static_cast<float>(DRL::Rating(defender, 37)) * 0.001f)) &&
      DRL::Choose(handler, repeat, rq, defender))
    return 1;

  // Main reach.
  const int32_t buttons = handler->controller && (handler->controller->buttons & 0x5u) ? 1 : 0;
  const float chance = sv.TeamAI_GetReachChance ? sv.TeamAI_GetReachChance(close, defender, buttons, handler) : 0.0f;
  if (Util_RandomChance(chance) && counter < 3)
    return DRL::Choose(handler, Anim_GetReachTable(situation, REACH_BRANCH_MAIN), rq, defender);

  // Fallback.
  if (in_stance && (Anim_GetStanceKindFlags(handler) & 8u)) return 0;
  // A handler without his match row rates as none (the wide tables).
  const PLAYERDATA* row = Player_GetMatchPlayerOf(handler);
  const int32_t composite = row ? RosterRecord_GetCompositeRating(row) : 0;
  if (composite >= 60 || GameType_GetRuleWord(4) < 3)
    return DRL::Choose(handler, Anim_GetReachTable(situation, REACH_BRANCH_FALLBACK), rq, defender);
  if (situation == REACH_SITUATION_COMMITTED || (situation == REACH_SITUATION_SLOW_POST && !close)) return 0;
  const int32_t wide = situation == REACH_SITUATION_DOUBLE ? REACH_SITUATION_PLAIN : situation;
  return DRL::Choose(handler, Anim_GetReachTable(wide, REACH_BRANCH_WIDE), rq, defender);
}

// ------------------------------------------------------------ chances

float Anim_GetRatingPairChance(const GAME_ACTOR* handler, const GAME_ACTOR* defender) {
  if (!handler || !defender) return 0.0f;
  if (DRL::Attached42(handler)) return 1.0f;
  const float gap = static_cast<float>(DRL::Rating(handler, 9) - DRL::Rating(defender, 14));
  float c = DRL::Curve3(DRL::services.rating_pair_curve, DRL::kRatingGap, gap);
  if (handler->physics && (DRL::ClipWord(handler) & (1u << 4))) {
    float basket[4];
    DRL::AttackedBasket(handler, basket);
    if (DRL::Planar(handler->physics->position, basket) <= 182.88f) c *= 2.0f;
  }
  return std::clamp(c, 0.0f, 1.0f);
}

float Anim_GetHeightPairChance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  if (!a || !b) return 0.0f;
  const float gap = Player_GetHeight(a) - Player_GetHeight(b);
  float c = 0.5f * (DRL::Curve3(DRL::services.height_pair_curve, DRL::kHeightGap, gap) +
                    DRL::Curve3(DRL::services.height_rating_curve, DRL::kHeightRating,
                                static_cast<float>(DRL::Rating(b, 13))));
  if (DRL::Attached42(a)) c *= 2.0f;
  return std::clamp(c, 0.0f, 1.0f);
}

// ------------------------------------------------------------ pair choice

int32_t Anim_ChooseContactPair(GAME_ACTOR* a, float t, GAME_ACTOR* b, int32_t rating, int32_t free_placement,
                               int32_t event44, uint32_t mask, uint32_t wanted, CONTACT_PAIR_ROW* rows, int32_t n,
                               CONTACT_PAIR_CHOICE* result) {
  if (!a || !b || !a->physics || !b->physics || !rows || !result) return 0;
  const ANIM_DEFENDER_REACH_SERVICES& sv = DRL::services;
  float basket[4];
  DRL::AttackedBasket(a, basket);
  const float* ap = a->physics->position;
  const float* bp = b->physics->position;
  const float basket_distance = DRL::Planar(ap, basket);
  const int32_t ha = Anim_GetRootMotionFacing(a);
  const int32_t hb = Anim_GetRootMotionFacing(b);
  const int32_t u = DRL::HeadingTo(ap, basket);
  const float d = static_cast<float>(Player_GetAttackDirection(a));
  const float scale = a->scale;
  int32_t best_gap = 65536;
  float best_distance = DRL::kLargest;
  CONTACT_PAIR_CHOICE best{};

  for (int32_t i = 0; i < n; ++i) {
    CONTACT_PAIR_ROW& row = rows[i];
    if (rating < row.min_rating) continue;
    for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
      const DRL::PAIR_TRY tr = DRL::MakeTry(row, mirrored);
      if ((tr.flags & mask) != wanted) continue;
      const ANIM_MULTI_CLIP* multi = Anim_GetRefMultiAnimation(tr.ref);
      const ANIM_CLIP* first = Anim_GetMultiClipActorClip(multi, 0);
      const ANIM_EVENT* e40 = first ? Anim_FindEvent(first, 40) : nullptr;
      if (!e40) continue;
      float v = e40->time - t;
      if (v < 0.0f) {
        if (v < -0.5f) continue;
        v = 0.0f;
      }
      if (event44) {
        const ANIM_CLIP* second = Anim_GetMultiClipActorClip(multi, 1);
        const ANIM_EVENT* e44 = second ? Anim_FindEvent(second, 44) : nullptr;
        if (!e44) continue;
        v = std::min(v, e44->time - 0.1f);
      }
      const int32_t placement = (tr.flags & 0x4u) && !free_placement;

      ANIM_ROOT_DELTA root{};
      Anim_SampleRootDelta(first, 0.0f, v, &root);
      const float offset[4] = {tr.x, 0.0f, tr.z, 1.0f};
      float local[4];
      Anim_ToLocalFrame(DRL::Degrees(tr.angle), offset, root.dx * scale, root.dz * scale, local);
      const float reach = Util_Hypot(local[0], local[2]);
      const float bz_sign = basket[2] < 0.0f ? -1.0f : 1.0f;
      const float spot[4] = {d > 0.0f ? local[0] : -local[0], 0.0f, basket[2] - bz_sign * local[2], 1.0f};
      if (placement) {
        if (DRL::Planar(spot, ap) > 106.68f) continue;
      } else if (!free_placement && (reach < basket_distance - 91.44f || reach > basket_distance + 60.96f)) {
        continue;
      }

      const auto* entries = reinterpret_cast<const ANIM_MULTI_ACTOR_ENTRY*>(multi + 1);
      int32_t f = static_cast<int32_t>(entries[0].words[2]) + root.heading + u -
                  static_cast<int32_t>(Util_Atan2Angle16(tr.x - root.dx, tr.z - root.dz));
      f = DRL::Short16(f);
      if (first->word_b & ANIM_CLIP_ROOT_FACING) f = DRL::Short16(f - Anim_SampleRootAngle(first, v));
      if (std::abs(DRL::Short16(ha - f)) > 6372) continue;

      float target[4] = {0, 0, 0, 1};
      int32_t target_heading = 0;
      if (!sv.MultiAnim_PredictTargetPoint ||
          !sv.MultiAnim_PredictTargetPoint(multi, a, spot, f, v, b, target, &target_heading))
        continue;
      // A slides to the spot only with the placement check; B walks to his target.
      MULTI_ANIM_GROUP_PATH paths{};
      paths.count = 2;
      paths.radius = 22.86f;
      paths.entries[0] = {a, {placement ? spot[0] : ap[0], 0.0f, placement ? spot[2] : ap[2], 1.0f}};
      paths.entries[1] = {b, {target[0], target[1], target[2], 1.0f}};
      if (!MultiAnim_IsGroupPathClear(&paths)) continue;

      const float dist = DRL::Planar(bp, target);
      const int32_t gap = std::abs(DRL::Short16(hb - target_heading));
      if (!(gap < best_gap && dist < best_distance)) continue;
      best_gap = gap;
      best_distance = dist;
      best = CONTACT_PAIR_CHOICE{};
      best.row = &row;
      best.mirrored = mirrored;
      best.event_time = v;
      best.turn = f;
      best.row_index = i;
      if (placement) {
        best.first_slide[0] = spot[0] - ap[0];
        best.first_slide[1] = spot[2] - ap[2];
      }
      best.first_slide_time = TeamAI_EvalCurve2(&DRL::kSlideTime, Util_Hypot(best.first_slide[0], best.first_slide[1]));
      best.second_slide[0] = target[0] - bp[0] + best.first_slide[0];
      best.second_slide[1] = target[2] - bp[2] + best.first_slide[1];
      best.second_slide_time =
          TeamAI_EvalCurve2(&DRL::kSlideTime, Util_Hypot(best.second_slide[0], best.second_slide[1]));
    }
  }
  if (!best.row || best_gap > 10923 || best_distance > 106.68f) return 0;
  *result = best;
  return 1;
}

// ------------------------------------------------------------ flags and win roll

int32_t Anim_RollContactWin(const GAME_ACTOR* defender, const GAME_ACTOR* shooter) {
  const float gap = std::trunc(Player_GetHeight(defender)) - std::trunc(Player_GetHeight(shooter));
  float b = TeamAI_EvalCurve3(&DRL::kWinGap, gap);
  const RULES_STATE* rs = Rules_GetState();
  if (rs && rs->period >= 4 && Rules_GetGameClock() < 120.0f) {
    const int32_t margin = Rules_GetScoreMargin(rs->offence);
    if (margin >= 1 && margin <= 10)
      b *= TeamAI_EvalCurve3(&DRL::kWinLate, static_cast<float>(DRL::Rating(shooter, 5)));
  }
  b = std::clamp(b, 0.0f, 1.0f);
  return Util_RandomChance(b);
}

void Anim_GetContactPairFlags(uint32_t* required, GAME_ACTOR* shooter, GAME_ACTOR* defender, uint32_t* allowed) {
  uint32_t req = 0, allow = 1u;
  if (DRL::ClipWord(shooter) & (1u << 14)) req |= 1u;
  const int32_t held = defender && defender->controller && (defender->controller->buttons & 0x2u);
  if (!(held && Anim_RollContactWin(defender, shooter))) allow |= 0x2u;
  if (Player_GetHeight(defender) <= 205.74f) allow |= 0x100u;
  if (Player_GetHeight(shooter) <= 205.74f) allow |= 0x80u;
  uint32_t side = 0;
  if (shooter) Anim_GetSideFlags(shooter, &allow, &side);
  if (DRL::services.Anim_AddFlagIfSlow) DRL::services.Anim_AddFlagIfSlow(shooter, &allow);
  if (required) *required = req;
  if (allowed) *allowed = allow;
}

// ------------------------------------------------------------ contest pair

int32_t Anim_StartShotContestPair(GAME_ACTOR* defender, int32_t forced) {
  const ANIM_DEFENDER_REACH_SERVICES& sv = DRL::services;
  if (!defender || !defender->anim_state || (sv.pair_locked && sv.pair_locked())) return 0;
  float remaining = 0.0f;
  int32_t mode = 0;
  GAME_ACTOR* shooter = sv.Anim_GetShooterReleaseTime ? sv.Anim_GetShooterReleaseTime(defender, &remaining, &mode)
                                                      : nullptr;
  if (!shooter || !shooter->anim_state || !sv.pair_state) return 0;
  if (!forced) {
    const float chance =
        mode == 0 ? Anim_GetRatingPairChance(shooter, defender) : Anim_GetRatingShare(defender, 14, shooter);
    if (!Util_RandomChance(chance)) return 0;
  }
  CONTACT_PAIR_CHOICE choice{};
  const int32_t kind = mode == 0 ? 0 : 1;
  if (kind == 0) {
    if (!Anim_ChooseContactPair(shooter, remaining, defender, DRL::Rating(defender, 14), 0, 1, 0, 0,
                                DRL::rating_rows, CONTACT_RATING_PAIR_ROWS, &choice))
      return 0;
  } else {
    uint32_t required = 0, allowed = 0;
    Anim_GetContactPairFlags(&required, shooter, defender, &allowed);
    if (!Anim_ChooseContactPair(shooter, remaining, defender, 99, 0, 0, allowed, required, DRL::push_rows,
                                CONTACT_PUSH_PAIR_ROWS, &choice))
      return 0;
  }
  int32_t first_wait = 0, second_wait = 0;
  const ANIM_STATE_DESC* first = sv.pair_state(kind, 0, &first_wait);
  const ANIM_STATE_DESC* second = sv.pair_state(kind, 1, &second_wait);
  if (!first || !second) return 0;
  CONTACT_PAIR_ROW* row = const_cast<CONTACT_PAIR_ROW*>(choice.row);

  CONTACT_PAIR_RECORD& p = DRL::current;
  p = CONTACT_PAIR_RECORD{};
  p.first = shooter;
  p.second = defender;
  p.animation = Anim_GetRefMultiAnimation(choice.mirrored ? &row->mirrored : &row->animation);
  p.start_value = 1.0f;
  p.reach_value = choice.event_time;
  p.kind = kind;
  p.choice = choice;

  Anim_SwitchState(shooter, first);
  if (second_wait)
    DRL::WriteState(defender, second);
  else
    Anim_SwitchState(defender, second);
  DRL::Partner(shooter, defender);
  DRL::Partner(defender, shooter);
  Player_StopNamedScript(shooter);
  Player_StopNamedScript(defender);
  if (sv.TeamAI_StartPairAnimation) sv.TeamAI_StartPairAnimation(&p);
  return 1;
}

int32_t Anim_TryDefenderContact(GAME_ACTOR* player, GAME_ACTOR* other) {
  const ANIM_DEFENDER_REACH_SERVICES& sv = DRL::services;
  if (!player || !other || !player->team || !other->team || player->team == other->team) return 0;
  if (GameType_IsDrillRunning() || GameType_GetCurrentStateId() != 10 || DRL::Category(player) == 0x1c) return 0;
  if (Anim_StartShotContestPair(player, 1)) return 1;
  if (Anim_StartShotContestPair(player, 0)) {
    if (sv.apply_pair_boost) sv.apply_pair_boost(player, other);
    return 1;
  }
  if (!sv.Rules_TestBump || !sv.Rules_TestBump(player, other)) return 0;
  for (const GAME_ACTOR* a : {static_cast<const GAME_ACTOR*>(player), static_cast<const GAME_ACTOR*>(other)}) {
    const int32_t cat = DRL::Category(a);
    if (DRL::Locked(a) && ((cat == 0x24 && sv.post_state_check && sv.post_state_check(a)) || cat == 0x25)) return 0;
  }
  const void* candidate = sv.Anim_FindBumpCandidate ? sv.Anim_FindBumpCandidate(player, other) : nullptr;
  if (!candidate || !sv.start_bump) return 0;
  const ANIM_CLIP* clip = sv.bump_clip ? sv.bump_clip(candidate, 0) : nullptr;
  const ANIM_EVENT* e95 = clip ? Anim_FindEvent(clip, 95) : nullptr;
  const float reach = e95 ? std::max(e95->time, 0.1f) : 0.4f;
  if (!sv.start_bump(candidate, player, other, 0.2f, reach)) return 0;
  DRL::Partner(player, other);
  DRL::Partner(other, player);
  return 1;
}
