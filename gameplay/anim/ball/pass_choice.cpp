/*
 * Keeps the pass rows in one fixed array and a picker-ready copy of each in a second array under
 * the same index, so a picked candidate leads straight back to its row. A load checks the whole
 * file, clears both arrays and refills them together. A choice turns the plan into mask and wanted
 * bits, asks the picker, loosens the request until a row fits, then measures the end turn on that
 * row's root motion. The choice also writes to the plan: facing, height and flags may differ on
 * return. All state is static and shared by these calls.
 */
#include "gameplay/anim/ball/pass_choice.h"

#include <cmath>
#include <cstring>

#include "engine/file/file_system.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/body/ball_hands.h"
#include "gameplay/anim/choice/candidate_pickers.h"
#include "gameplay/rules/court/rules_court.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"

namespace pass_choice_local {

PASS_CHOICE_SERVICES services = {};
PASS_TABLE_ROW rows[PASS_TABLE_ROWS] = {};
// The picker's view of each row (same index).
ANIM_CANDIDATE_ROW candidates[PASS_TABLE_ROWS] = {};
ANIM_BALL_POINT_RECORD ball_points[PASS_TABLE_ROWS] = {};
// The list is filled on first use. It stays valid afterwards because clearing and loading
// overwrite the rows in place and never move them.
ANIM_REF* const* Refs() {
  static ANIM_REF* refs[PASS_TABLE_ROWS] = {};
  if (!refs[0])
    for (int32_t i = 0; i < PASS_TABLE_ROWS; ++i) refs[i] = &rows[i].animation;
  return refs;
}
// Points at string literals only, so nobody has to free or copy it.
const char* error = "";

constexpr float kBasketZ = 1274.445f;
constexpr float kNearBasketSquared = 371612.13f;  // 609.6 cm
// Seconds before the clip's end at which EndTurn samples the root motion.
constexpr float kLastFrame = 1.0f / 6.0f;
// In 16-bit angle units, where 65536 is a full circle.
constexpr int32_t kEndTurnLimit = 10923;  // 60 degrees
// Relaxed in this order when nothing fits.
constexpr uint32_t kRelaxOrder[6] = {0x1000u, 0x3c00000u, 0x2000u, 0x4000u, 0x20000u, 0x40000u};
// Indexed by plan height; height 0 has no bit of its own and is asked for by wanting all three
// clear.
constexpr uint32_t kHeightBits[4] = {0u, 0x80000u, 0x100000u, 0x200000u};
constexpr uint32_t kStyleBits[5] = {0x20u, 0x10u, 0x40u, 0x80u, 0x100u};

// Wraps an angle difference to the signed 16-bit range, the short way round: 40000 becomes -25536.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }

int32_t Refuse(const char* reason) {
  error = reason;
  return 0;
}

// Assembled byte by byte, so neither the alignment of the buffer nor the byte order of the machine
// matters.
uint32_t ReadWord(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

PASS_TABLE_FILE_ROW ReadRow(const uint8_t* p) {
  uint32_t w[12];
  for (int32_t i = 0; i < 12; ++i) w[i] = ReadWord(p + 4 * i);
  PASS_TABLE_FILE_ROW r;
  // Copies the bits as they are, which is how the two distance words become floats.
  std::memcpy(&r, w, sizeof r);
  return r;
}

const ANIM_STATE_DESC* RowState(uint32_t code) {
  return code == PASS_ROW_STATE_PASS_122 ? &StateMove122 : &StateMoves1;
}

// Null for a sound row, else why it is not.
const char* CheckRow(const PASS_TABLE_FILE_ROW& r) {
  if (r.index >= static_cast<uint32_t>(PASS_TABLE_ROWS)) return "pass table: row index beyond the table";
  // Low must not exceed high, so a window across the half turn, such as 170 to -170, cannot be
  // written as one row.
  if (r.direction_low < -180 || r.direction_high > 180 || r.direction_low > r.direction_high)
    return "pass table: bad direction window";
  if (r.row_turn < -180 || r.row_turn > 180) return "pass table: bad row turn";
  // The finite test is needed because a NaN would pass each of the comparisons after it.
  if (!std::isfinite(r.distance_low) || !std::isfinite(r.distance_high) || r.distance_low < 0.0f ||
      r.distance_low > r.distance_high)
    return "pass table: bad distance window";
  if (r.spare != 0) return "pass table: spare word set";
  if (r.state >= PASS_ROW_STATE_COUNT) return "pass table: unknown pass state";
  return nullptr;
}

uint32_t PickerHash(uint32_t hash) { return Anim_IsNamedHash(hash) ? hash : 0u; }

// The candidate holds copies, not pointers, so it must be rebuilt whenever its row changes.
void BuildCandidate(int32_t i) {
  const PASS_TABLE_ROW& r = rows[i];
  ANIM_CANDIDATE_ROW& c = candidates[i];
  c = ANIM_CANDIDATE_ROW{};
  c.plain = r.animation;
  c.mirrored.name_hash = PickerHash(r.mirrored.name_hash);
  c.flags[0] = r.flags1;
  c.flags[1] = r.flags2;
  c.low = static_cast<float>(r.direction_low);
  c.high = static_cast<float>(r.direction_high);
  c.angle = static_cast<float>(r.row_turn);
  // The picker's speed window carries the pass distance here; Pick hands it the distance as the
  // speed to match.
  c.speed_low = r.distance_low;
  c.speed_high = r.distance_high;
}

int32_t AttackDirection(const GAME_ACTOR* a) { return Actor_GetAttackDirection(a ? a->team : nullptr); }

int32_t AngleTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}

// The picker measures its angle argument against a row's angle (the row
// turn) and its facing argument against the row's window (the pass
// direction), so the wanted turn goes first.
int32_t Pick(ANIM_CANDIDATE_RESULT* r, const GAME_ACTOR* passer, int32_t direction, float distance,
             int32_t wanted_turn, uint32_t mask1, uint32_t mask2, uint32_t wanted1, uint32_t wanted2) {
  // Flag word 1 fills the low half and flag word 2 the high half, in the same order as the
  // candidate's flags[0] and flags[1].
  const uint64_t mask = static_cast<uint64_t>(mask1) | static_cast<uint64_t>(mask2) << 32;
  const uint64_t wanted = static_cast<uint64_t>(wanted1) | static_cast<uint64_t>(wanted2) << 32;
  return Anim_PickBySpeedAndAngle(r, passer, candidates, PASS_TABLE_ROWS, wanted_turn, distance, Short(direction),
                                  mask, wanted);
}

void Take(PASS_ROW_CHOICE* out, const ANIM_CANDIDATE_RESULT& r) {
  // Works only for a result picked from the candidates array, since its index there is the row's
  // index.
  out->row = &rows[r.row - candidates];
  out->mirrored = r.mirror;
}

const ANIM_CLIP* RowClip(PASS_TABLE_ROW* row, int32_t mirrored) { return Anim_GetPassRowClip(row, mirrored); }

// Returns the extra turn that brings the passer from the heading his clip ends with to the one the
// plan's orientation asks for. It is 0 when the clip is not available.
int32_t EndTurn(GAME_ACTOR* passer, const PASS_ROW_CHOICE* choice, const PASS_PLAN* plan) {
  PASS_TABLE_ROW* row = &rows[choice->row - rows];
  const ANIM_CLIP* clip = RowClip(row, choice->mirrored);
  if (!clip) return 0;
  // A clip shorter than a sixth of a second is sampled at its start instead of at a negative time.
  const float t = std::fmax(clip->duration - kLastFrame, 0.0f);
  float start[4];
  std::memcpy(start, plan->release, sizeof start);
  if (services.get_pass_start_point) services.get_pass_start_point(plan, choice, passer, start);
  float p[4];
  int32_t h = 0;
  Anim_ApplyRootMotion(clip, start, 0.0f, t, plan->facing, passer ? passer->scale : 1.0f, p, &h, 0);
  // With orientation 0 the wanted heading stays the clip's own, so the turn comes out as 0.
  int32_t a = h;
  if (plan->orientation == 1) {
    const int32_t d = AttackDirection(passer);
    if (std::fabs(p[0]) < 60.96f && static_cast<float>(d) * p[2] < 1335.4049f) {
      a = p[2] > 0.0f ? 0 : 32768;
    } else if (services.get_angle_to_basket_from) {
      a = services.get_angle_to_basket_from(p);
    } else {
      const float basket[4] = {0.0f, 0.0f, static_cast<float>(d) * kBasketZ, 1.0f};
      a = AngleTo(p, basket);
    }
  } else if (plan->orientation == 2) {
    a = AngleTo(p, plan->target);
  }
  // Wrapping first keeps a turn across the zero heading small: from 60000 to 1000 is -59000, which
  // becomes 6536, about 36 degrees. A turn beyond the limit is dropped entirely, not cut down to
  // 60 degrees.
  const int32_t turn = Short(a - h);
  return turn > kEndTurnLimit || turn < -kEndTurnLimit ? 0 : turn;
}

}  // namespace pass_choice_local

namespace PCL = pass_choice_local;

void Anim_SetPassChoiceServices(const PASS_CHOICE_SERVICES* services) {
  // The table is copied, so the caller's struct need not outlive the call.
  PCL::services = services ? *services : PASS_CHOICE_SERVICES{};
}
const PASS_CHOICE_SERVICES& Anim_GetPassChoiceServices() { return PCL::services; }

void Anim_ClearPassTable() {
  for (int32_t i = 0; i < PASS_TABLE_ROWS; ++i) {
    PCL::rows[i] = PASS_TABLE_ROW{};
    PCL::BuildCandidate(i);
  }
}

// Rows and candidates each hold their own reference, so both must drop the clip pointer or one
// would still point into the unloaded package.
void Anim_ForgetPassTableClips() {
  for (int32_t i = 0; i < PASS_TABLE_ROWS; ++i) {
    PCL::rows[i].animation.animation = PCL::rows[i].mirrored.animation = nullptr;
    PCL::candidates[i].plain.animation = PCL::candidates[i].mirrored.animation = nullptr;
  }
}

int32_t Anim_LoadPassTableBlob(const uint8_t* bytes, uint32_t size) {
  if (!bytes || size < PASS_TABLE_HEADER_BYTES) return PCL::Refuse("pass table: short file");
  if (PCL::ReadWord(bytes) != PASS_TABLE_MAGIC) return PCL::Refuse("pass table: not a pass table");
  if (PCL::ReadWord(bytes + 4) != PASS_TABLE_VERSION) return PCL::Refuse("pass table: unknown version");
  const uint32_t count = PCL::ReadWord(bytes + 8);
  // Capping the count first keeps the size product below from overflowing; a full table is 12 +
  // 749 x 48 = 35964 bytes.
  if (count > static_cast<uint32_t>(PASS_TABLE_ROWS)) return PCL::Refuse("pass table: too many rows");
  if (size != PASS_TABLE_HEADER_BYTES + count * sizeof(PASS_TABLE_FILE_ROW))
    return PCL::Refuse("pass table: size does not match its row count");
  // Everything is checked before the first row is stored.
  static uint8_t seen[PASS_TABLE_ROWS];
  // The array is static and still holds the marks of the previous load.
  std::memset(seen, 0, sizeof seen);
  for (uint32_t i = 0; i < count; ++i) {
    const PASS_TABLE_FILE_ROW r = PCL::ReadRow(bytes + PASS_TABLE_HEADER_BYTES + i * sizeof(PASS_TABLE_FILE_ROW));
    if (const char* why = PCL::CheckRow(r)) return PCL::Refuse(why);
    if (seen[r.index]) return PCL::Refuse("pass table: row given twice");
    seen[r.index] = 1;
  }
  // Nothing can fail from here on. A file with a count of 0 is accepted and leaves the table
  // empty.
  Anim_ClearPassTable();
  for (uint32_t i = 0; i < count; ++i) {
    const PASS_TABLE_FILE_ROW r = PCL::ReadRow(bytes + PASS_TABLE_HEADER_BYTES + i * sizeof(PASS_TABLE_FILE_ROW));
    PASS_TABLE_ROW& row = PCL::rows[r.index];
    row.animation.name_hash = r.animation_hash;
    row.mirrored.name_hash = r.mirrored_hash;
    row.direction_low = r.direction_low;
    row.direction_high = r.direction_high;
    row.row_turn = r.row_turn;
    row.distance_low = r.distance_low;
    row.distance_high = r.distance_high;
    row.spare = 0;
    row.flags1 = r.flags1;
    row.flags2 = r.flags2;
    row.follow_state = PCL::RowState(r.state);
    PCL::BuildCandidate(static_cast<int32_t>(r.index));
  }
  PCL::error = "";
  return 1;
}

int32_t Anim_LoadPassTableFile(const char16_t* path) {
  constexpr uint32_t kLimit = PASS_TABLE_HEADER_BYTES + PASS_TABLE_ROWS * sizeof(PASS_TABLE_FILE_ROW);
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info = {};
  if (!path || !files.GetFileInfo(&info, path)) return PCL::Refuse("pass table: no table file");
  // Tested before the size is narrowed to 32 bits and before anything is read into the fixed
  // buffer.
  if (info.size > kLimit) return PCL::Refuse("pass table: file too large");
  static uint8_t buffer[kLimit];
  const uint32_t size = static_cast<uint32_t>(info.size);
  // An empty file skips the read and is then refused by the blob loader as too short.
  if (size && !files.LoadFile(path, buffer, 0, size)) return PCL::Refuse("pass table: read failed");
  return Anim_LoadPassTableBlob(buffer, size);
}

const char* Anim_GetPassTableError() { return PCL::error; }

ANIM_REF* const* Anim_GetPassTableRefs() { return PCL::Refs(); }
ANIM_BALL_POINT_RECORD* Anim_GetPassBallPoints() { return PCL::ball_points; }

PASS_TABLE_ROW* Anim_GetPassTableRow(int32_t index) {
  return index >= 0 && index < PASS_TABLE_ROWS ? &PCL::rows[index] : nullptr;
}

// Accepts only pointers into the loaded table and goes back to the writable row by index, as the
// reference lookups take a non-const reference. A mirrored request on a row without a mirrored
// variant gives null, not the plain clip.
const ANIM_CLIP* Anim_GetPassRowClip(const PASS_TABLE_ROW* row, int32_t mirrored) {
  if (!row || row < PCL::rows || row >= PCL::rows + PASS_TABLE_ROWS) return nullptr;
  PASS_TABLE_ROW* r = &PCL::rows[row - PCL::rows];
  ANIM_REF* ref = mirrored ? &r->mirrored : &r->animation;
  if (!Anim_IsNamedHash(ref->name_hash)) return nullptr;
  if (r->flags1 & PASS_ROW_MULTI_ACTOR) return Anim_GetMultiClipActorClip(Anim_GetRefMultiAnimation(ref), 0);
  return Anim_GetRefAnimation(ref);
}

int32_t Anim_LowerPassHeight(PASS_PLAN* plan) {
  if (!plan || plan->height <= 0) return 0;
  // A height above 3 counts as 3, so 5 also ends up as 2.
  if (plan->height >= 3) {
    plan->height = 3;
    plan->word59 = 0;
    plan->flags2 &= ~(1u << 3);
    plan->flags1 &= ~1u;
  }
  --plan->height;
  return 1;
}

void Anim_ChoosePassAnimation(GAME_ACTOR* passer, PASS_ROW_CHOICE* result, PASS_PLAN* plan) {
  if (!result) return;
  // Set before any early return, so the caller gets a usable row even without a plan.
  result->row = &PCL::rows[0];
  result->mirrored = 0;
  result->turn_offset = 0;
  if (!plan) return;
  GAME_ACTOR* receiver = plan->receiver;
  if ((plan->flags1 & PASS_PLAN_SPECIAL) && passer && receiver && passer->kind == ACTOR_KIND_PLAYER &&
      receiver->kind == ACTOR_KIND_PLAYER && PCL::services.try_special_pass_choice &&
      PCL::services.try_special_pass_choice(passer, result, receiver, plan))
    return;

  // A snapshot for building the masks; flag bits cleared in the plan further down do not affect
  // them.
  const uint32_t f = plan->flags1;
  uint32_t wanted1 = 0;
  // Kinds 0, 1 and 2 want bits 0x2, 0x4 and 0x8.
  if (plan->kind >= 0 && plan->kind <= 2) wanted1 |= 0x2u << plan->kind;
  if (plan->option >= 0 && plan->option < 8) {
    const int32_t style = plan->options[plan->option].style;
    if (style >= 0 && style <= 4) wanted1 |= PCL::kStyleBits[style];
  }
  // Kind and style bits enter the mask only when wanted, so a plan that names neither accepts rows
  // of any kind and style. Bits put in the mask but not in wanted ask for rows that lack them.
  uint32_t mask1 = wanted1 | 0x10000u;
  if (f & (1u << 1)) wanted1 |= 0x10000u;

  const int32_t d = PCL::AttackDirection(passer);
  const float bx = plan->release[0], bz = plan->release[2] - static_cast<float>(d) * PCL::kBasketZ;
  // Masked but never wanted, which is what refuses these rows. With attack direction 1, a release
  // at x 300, z 1000 gives 90000 + 75320 = 165320, below the limit, so it counts as near.
  if (bx * bx + bz * bz < PCL::kNearBasketSquared) mask1 |= PASS_ROW_NEAR_BASKET;
  mask1 |= 0x600u;

  // Other passes want both side bits clear. An inbound pass wants one and takes the other out of
  // the mask, so a row carrying both still fits.
  if (f & PASS_PLAN_INBOUND) {
    if (PCL::services.test_inbound_pass_side && PCL::services.test_inbound_pass_side()) {
      mask1 &= ~0x200u;
      wanted1 |= 0x400u;
    } else {
      mask1 &= ~0x400u;
      wanted1 |= 0x200u;
    }
    plan->facing = Actor_GetInboundFacing();
  }

  mask1 |= 0xc000000u;
  // Comes after the inbound block, so if both flags are set the receiver's facing replaces the
  // inbound one. A receiver who is not a player counts as not left-handed.
  if (f & (1u << 4)) {
    const PLAYER_ACTOR* shooter = Actor_AsPlayer(receiver);
    const bool left = shooter && shooter->player && RosterRecord_GetHandedness(shooter->player) != 0;
    wanted1 |= left ? 0x8000000u : 0x4000000u;
    if (receiver && receiver->physics) plan->facing = receiver->physics->facing;
  }

  mask1 |= PASS_ROW_HEIGHT_BITS;
  if (plan->height >= 0 && plan->height <= 3) wanted1 |= PCL::kHeightBits[plan->height];

  // Only the wanted zone's bit is masked, so a row marked for several zones fits each of them.
  // Zone 3 gives 0x1000000.
  if (plan->zone >= 1 && plan->zone <= 4) {
    const uint32_t bit = 0x400000u << (plan->zone - 1);
    mask1 |= bit;
    wanted1 |= bit;
  }
  // Masked for every plan, so a plan with a zone refuses rows that carry either bit. If flag bits
  // 5 and 6 are both set, bit 5 wins.
  mask1 |= 0x6000u;
  if (plan->zone == 0 && (f & (1u << 5))) wanted1 |= 0x2000u;
  else if (plan->zone == 0 && (f & (1u << 6))) wanted1 |= 0x4000u;

  mask1 |= 0x60000u;
  if (plan->zone == 0 && (f & ((1u << 10) | (1u << 11))) && Rules_IsPointInBounds(plan->release, -60.96f))
    wanted1 |= (f & (1u << 10)) ? 0x20000u : 0x40000u;

  mask1 |= 0x1000u;
  if ((plan->flags2 & (1u << 16)) || (f & PASS_PLAN_PREFER_0x1000)) wanted1 |= 0x1000u;

  const int32_t direction = PCL::AngleTo(plan->release, plan->target);
  // Distance is measured on the floor plane; the height difference is ignored.
  const float dx = plan->target[0] - plan->release[0], dz = plan->target[2] - plan->release[2];
  const float distance = std::sqrt(dx * dx + dz * dz);
  mask1 |= PASS_ROW_ALT_FACING;
  const uint32_t mask2 = 7u;

  ANIM_CANDIDATE_RESULT r{};
  // One strict attempt relative to the alternative facing, with no relaxing. Success makes that
  // facing the plan's and leaves the turn offset at 0; failure clears the flag, so the plan no
  // longer claims it.
  if (plan->flags1 & PASS_PLAN_ALT_FACING) {
    if (PCL::Pick(&r, passer, direction - plan->alt_facing, distance, plan->wanted_turn, mask1, mask2,
                  wanted1 | PASS_ROW_ALT_FACING, 0u)) {
      PCL::Take(result, r);
      plan->facing = plan->alt_facing;
      return;
    }
    plan->flags1 &= ~PASS_PLAN_ALT_FACING;
  }

  uint32_t wanted2 = 0;
  if (plan->direction_mode == 1) {
    int32_t motion = 0;
    int32_t facing = 0;
    if (passer && passer->physics) {
      motion = static_cast<int32_t>(Util_Atan2Angle16(passer->physics->velocity[0], passer->physics->velocity[2]));
      facing = passer->physics->facing;
    }
    // The wrapped sign tells to which side of his facing the passer moves: motion 2000 against
    // facing 64000 is -62000, wrapped to 3536, so 1. No difference, or a passer without physics,
    // gives 2.
    wanted2 = PCL::Short(motion - facing) > 0 ? 1u : 2u;
  } else if (plan->direction_mode == 2) {
    wanted2 = 4u;
  }

  // Must follow the inbound and receiver blocks, which may have replaced the plan's facing.
  const int32_t relative = direction - plan->facing;
  int32_t fit = PCL::Pick(&r, passer, relative, distance, plan->wanted_turn, mask1, mask2, wanted1, wanted2);
  // Each step drops its bits from mask and wanted alike, so rows with or without them fit, and
  // they stay dropped in later tries. Steps the plan never asked for are skipped, as the query
  // would be unchanged. Kind, style, side, handedness and the second flag word are never relaxed.
  for (int32_t i = 0; i < 6 && !fit; ++i) {
    const uint32_t relax = PCL::kRelaxOrder[i];
    if (!(relax & wanted1)) continue;
    mask1 &= ~relax;
    wanted1 &= ~relax;
    fit = PCL::Pick(&r, passer, relative, distance, plan->wanted_turn, mask1, mask2, wanted1, wanted2);
  }
  // At most three more tries, with the relaxed bits still dropped. The lowered height stays in the
  // plan, even when no row fits in the end.
  while (!fit && Anim_LowerPassHeight(plan)) {
    wanted1 = (wanted1 & ~PASS_ROW_HEIGHT_BITS) | PCL::kHeightBits[plan->height];
    fit = PCL::Pick(&r, passer, relative, distance, plan->wanted_turn, mask1, mask2, wanted1, wanted2);
  }
  if (!fit) return;  // the default row, not mirrored
  PCL::Take(result, r);

  const uint32_t rf = result->row->flags1;
  // Judged by the flags of the row found, not the wanted ones, since relaxing may have let in a
  // different sort of row. A multi-actor row's own turn does not count here; its 0x6000 bits do.
  const bool turns = (rf & 0x6000u) || (result->row->row_turn != 0 && !(rf & PASS_ROW_MULTI_ACTOR));
  if (turns && plan->wanted_turn != 0) result->turn_offset = PCL::EndTurn(passer, result, plan);
}
