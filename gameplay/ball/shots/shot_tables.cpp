/*
 * Reads rows of shot candidates from a binary file into one list per table kind and draws one at
 * random among those that fit an actor's situation. Installing is all or nothing: head, counts,
 * size and rows are checked in temporary lists before the live tables change. Ball_BuildShotQuery
 * turns the actor's position, facing, ratings and nearby defender into a query for the contact and
 * standard searches, while the approach search gathers its own values. All three end in Search,
 * whose answer points into the live rows, so installing or clearing tables makes earlier answers
 * stale.
 */
#include "gameplay/ball/shots/shot_tables.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/file/file_system.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/players/clips/ball_points.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/history/holder_picks.h"
#include "gameplay/rules/court/rules_court.h"

namespace shot_tables_local {

// A row exactly as it lies in the file. Some words hold float bits and are read through Float; the
// struct's size is also the file's row stride.
struct ROW {
  int32_t words[BALL_SHOT_ROW_WORDS];
};
std::vector<ROW> tables[BALL_SHOT_TABLE_KINDS];
// Points to a string literal and is never freed; empty after a successful install.
const char* error = "";

constexpr float kBasketZ = 1274.445f;
constexpr float kBoardFaceZ = 1310.64f;  // the backboard's court-side face
constexpr int32_t kShotRelease = 19;
constexpr uint32_t kShotMoves = 0x1ffffffu;  // moves 17..41
// The only side bits that reach the row test. Masking with it drops the extra bit 19 that
// Ball_BuildShotQuery may set.
constexpr uint32_t kSides = 0x303u;
// The size of a file with every table full, used to refuse a larger one before memory is allocated
// for it.
constexpr uint32_t kFileLimit = sizeof(BALL_SHOT_TABLE_HEAD) + BALL_SHOT_TABLE_KINDS * BALL_SHOT_TABLE_ROWS *
                                                                   BALL_SHOT_ROW_WORDS * sizeof(int32_t);

// Returns 0 so that a failed check can store its reason and leave in one statement.
int32_t Refuse(const char* reason) {
  error = reason;
  return 0;
}
float Float(const int32_t* row, int32_t n) {
  float f;
  // Copying the bits avoids reading an int object through a float pointer, which C++ does not
  // allow.
  std::memcpy(&f, &row[n], sizeof f);
  return f;
}
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }

// Horizontal distance to the attacked basket, which stands at x = 0; height plays no part.
float Planar(const GAME_ACTOR* a) {
  const float dz = a->physics->position[2] - static_cast<float>(Player_GetAttackDirection(a)) * kBasketZ;
  return std::sqrt(a->physics->position[0] * a->physics->position[0] + dz * dz);
}
int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}
// The nearest opponent within the contact reach; null none.
GAME_ACTOR* DefenderInReach(const GAME_ACTOR* a) {
  if (!a->team || !a->team->opponent) return nullptr;
  GAME_ACTOR* best = nullptr;
  // Starting from the squared reach makes one comparison serve as both range test and nearest
  // test. A defender exactly at the reach counts, and of two equally near the later one wins.
  float nearest = BALL_SHOT_CONTACT_REACH * BALL_SHOT_CONTACT_REACH;
  for (GAME_ACTOR* o = a->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
    if (!o->physics) continue;
    const float dx = o->physics->position[0] - a->physics->position[0];
    const float dz = o->physics->position[2] - a->physics->position[2];
    const float d = dx * dx + dz * dz;
    if (d <= nearest) nearest = d, best = o;
  }
  return best;
}
// A finite row whose distances are ordered and non-negative.
bool RowIsSound(const ROW& r) {
  const float n = Float(r.words, BALL_SHOT_ROW_NEAR), f = Float(r.words, BALL_SHOT_ROW_FAR);
  // A NaN limit would compare false in both distance tests of Search and so let the row fit at any
  // distance.
  for (int32_t w : {BALL_SHOT_ROW_NEAR, BALL_SHOT_ROW_FAR, BALL_SHOT_ROW_TIME, BALL_SHOT_ROW_START_OFFSET})
    if (!std::isfinite(Float(r.words, w))) return false;
  return n >= 0.0f && f >= n && Float(r.words, BALL_SHOT_ROW_TIME) >= 0.0f;
}

// True when the clip, played from clip time `from` where the actor stands,
// would let the ball go behind the backboard's face: a ball there leaves
// the hands against or behind the board. The ball point is the clip's at
// its release, turned by the root's heading then.
bool ReleasesBehindBoard(const GAME_ACTOR* a, const ANIM_CLIP* clip, float from) {
  // A clip without a release event is not held back by this test, nor is one whose release lies
  // before the start time.
  if (!a || !a->physics || !clip || !Anim_FindEvent(clip, kShotRelease)) return false;
  const float at = Anim_GetEventTime(clip, kShotRelease);
  if (at < from) return false;
  float root[4];
  int32_t heading = 0;
  Anim_ApplyRootMotion(clip, a->physics->position, from, at, Anim_GetActorFacing(a), a->scale, root, &heading, 0);
  KZVECTOR4 hand = {0.0f, 0.0f, 0.0f, 0.0f};
  Anim_GetBallPoint(clip, &hand, a->scale, at, 0, 0);
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(heading, &s, &c);
  // Only z is worked out, because the board's face is a plane across z; how far to the side the
  // ball leaves is not looked at.
  const float z = root[2] + hand.z * c - hand.x * s;
  const float d = static_cast<float>(Player_GetAttackDirection(a));
  // The attack direction folds both ends together, and the radius makes the ball's surface count
  // rather than its centre. With a radius of 12 cm the limit would be 1298.64.
  return z * d > kBoardFaceZ - Ball_GetRadius();
}

// What a search asks of a row, and its answer.
struct ASK {
  int32_t move;  // 0: any
  float distance;
  int32_t angle;
  uint32_t sides;
  uint32_t capability;
  bool contact;
  GAME_ACTOR* defender;  // the contest defender the answer names
  const GAME_ACTOR* shooter;  // null: no release test
};
// Collects each fitting row, then draws one with equal chances. The fixed arrays cannot overflow,
// because installing refuses a table of more than BALL_SHOT_TABLE_ROWS rows.
int32_t Search(int32_t kind, const ASK& ask, ANIM_SHOT_SEARCH* out) {
  const std::vector<ROW>& rows = tables[kind];
  const int32_t* fits[BALL_SHOT_TABLE_ROWS];
  const ANIM_CLIP* clips[BALL_SHOT_TABLE_ROWS];
  int32_t n = 0;
  for (const ROW& r : rows) {
    const int32_t* w = r.words;
    const uint32_t needs = static_cast<uint32_t>(w[BALL_SHOT_ROW_NEEDS]);
    // Bit 0 stands for move 17, so move 20 tests bit 3. A non-zero move below 17 would shift by a
    // negative count, so callers must stay within the range Ball_BuildShotQuery accepts.
    if (ask.move && !(static_cast<uint32_t>(w[BALL_SHOT_ROW_MOVES]) & (1u << (ask.move - 17)))) continue;
    if (ask.distance < Float(w, BALL_SHOT_ROW_NEAR) || ask.distance > Float(w, BALL_SHOT_ROW_FAR)) continue;
    if ((needs & BALL_SHOT_NEEDS_CAPABILITY) && !ask.capability) continue;
    if ((needs & BALL_SHOT_NEEDS_CONTACT) && !ask.contact) continue;
    // The low 16 bits are a limit to either side: 0x2000 admits angles from -8192 to 8192.
    if (std::abs(ask.angle) > (w[BALL_SHOT_ROW_TURN] & 0xffff)) continue;
    if (!(static_cast<uint32_t>(w[BALL_SHOT_ROW_SIDES]) & ask.sides)) continue;
    const ANIM_CLIP* clip = Ball_ResolveRowClip(ANIM_REF{static_cast<uint32_t>(w[BALL_SHOT_ROW_ANIMATION]), {}});
    // The board test needs the resolved clip and the row's own start time, so it comes after the
    // tests on plain row words.
    if (!clip || ReleasesBehindBoard(ask.shooter, clip, Float(w, BALL_SHOT_ROW_TIME))) continue;
    fits[n] = w;
    clips[n] = clip;
    ++n;
  }
  // Without a fitting row the output keeps its old contents. A null output gives 0 even when rows
  // fit.
  if (!n || !out) return 0;
  // A single fit takes no number from the generator, so changing the tables can shift later draws.
  const int32_t pick = n > 1 ? Util_RandomIntInRange(0, n - 1) : 0;
  *out = ANIM_SHOT_SEARCH{};
  // A pointer into the table, not a copy; it lasts until the tables are next installed or cleared.
  out->row = fits[pick];
  out->entry = clips[pick];
  out->animation = clips[pick];
  out->time = Float(fits[pick], BALL_SHOT_ROW_TIME);
  out->start_offset = Float(fits[pick], BALL_SHOT_ROW_START_OFFSET);
  out->defender = ask.defender;
  return 1;
}

// Reports the shot's start to the rules and changes nothing on the actor itself; without an
// animation state nothing is reported.
void StartShot(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) Rules_NoticeShotStart(actor);
}

}  // namespace shot_tables_local

namespace STL = shot_tables_local;

// Refusing at any check leaves the tables installed earlier in use. Head and rows are copied as
// they lie in memory, so the file must have this platform's byte order and layout.
int32_t Ball_InstallShotTables(const uint8_t* bytes, uint32_t size) {
  if (!bytes || size < sizeof(BALL_SHOT_TABLE_HEAD)) return STL::Refuse("shot tables: short file");
  if (size > STL::kFileLimit) return STL::Refuse("shot tables: file too large");
  BALL_SHOT_TABLE_HEAD head;
  std::memcpy(&head, bytes, sizeof head);
  if (head.magic != BALL_SHOT_TABLE_MAGIC) return STL::Refuse("shot tables: not a shot table file");
  if (head.version != BALL_SHOT_TABLE_VERSION) return STL::Refuse("shot tables: unknown version");
  uint32_t rows = 0;
  for (uint32_t c : head.counts) {
    // Each count is bounded before it is added, so large values cannot wrap the sum and slip past
    // the size check below.
    if (c > static_cast<uint32_t>(BALL_SHOT_TABLE_ROWS)) return STL::Refuse("shot tables: too many rows");
    rows += c;
  }
  // The size must match exactly, so both missing and trailing bytes are refused: counts adding up
  // to 3 need the head plus three rows.
  if (size != sizeof head + rows * sizeof(STL::ROW)) return STL::Refuse("shot tables: size does not match the counts");
  std::vector<STL::ROW> read[BALL_SHOT_TABLE_KINDS];
  const uint8_t* at = bytes + sizeof head;
  for (int32_t k = 0; k < BALL_SHOT_TABLE_KINDS; ++k) {
    read[k].resize(head.counts[k]);
    for (STL::ROW& r : read[k]) {
      // The copy also copes with input bytes that are not aligned for int32_t.
      std::memcpy(r.words, at, sizeof r.words);
      at += sizeof r.words;
      if (!STL::RowIsSound(r)) return STL::Refuse("shot tables: a row with unordered or non-finite values");
    }
  }
  // Reached only after each row of each kind has passed, so a bad last row cannot leave a mix of
  // old and new tables.
  for (int32_t k = 0; k < BALL_SHOT_TABLE_KINDS; ++k) STL::tables[k] = std::move(read[k]);
  STL::error = "";
  return 1;
}

int32_t Ball_LoadShotTableFile(const char16_t* path) {
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info;
  info.ClearHead();
  if (!path || !files.GetFileInfo(&info, path)) return STL::Refuse("shot tables: no shot table file");
  // Tested before the buffer is sized, so an oversized file is neither allocated for nor read.
  if (info.size > STL::kFileLimit) return STL::Refuse("shot tables: file too large");
  std::vector<uint8_t> bytes(static_cast<size_t>(info.size));
  // An empty file skips the read and is then refused as short by Ball_InstallShotTables.
  if (!bytes.empty() && !files.LoadFile(path, bytes.data(), 0, static_cast<uint32_t>(bytes.size())))
    return STL::Refuse("shot tables: read failed");
  return Ball_InstallShotTables(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// The reason of the latest refusal. Clearing the tables does not reset it; only a successful
// install does.
const char* Ball_GetShotTableError() { return STL::error; }

void Ball_ClearShotTables() {
  for (std::vector<STL::ROW>& t : STL::tables) t.clear();
}

int32_t Ball_GetShotTableCount(int32_t kind) {
  return kind >= 0 && kind < BALL_SHOT_TABLE_KINDS ? static_cast<int32_t>(STL::tables[kind].size()) : 0;
}

const int32_t* Ball_GetShotTableRow(int32_t kind, int32_t index) {
  // An invalid kind has a count of 0, so this one test covers both the kind and the index.
  if (index < 0 || index >= Ball_GetShotTableCount(kind)) return nullptr;
  return STL::tables[kind][static_cast<size_t>(index)].words;
}

int32_t Ball_BuildShotQuery(GAME_ACTOR* actor, int32_t move, int32_t argument, uint32_t capability,
                            ANIM_SHOT_QUERY* out) {
  // Accepts moves 17 and 19 to 41; a refused call leaves the output untouched.
  if (!out || !actor || !actor->physics || !actor->team || move < 17 || move > 41 || move == 18) return 0;
  *out = ANIM_SHOT_QUERY{};
  out->move = move;
  out->argument = argument;
  out->capability = capability;
  out->distance = STL::Planar(actor);
  // The signed turn from the actor's facing to the basket, so its size can be held against a row's
  // turn limit.
  out->angle = STL::Short(Rules_GetAngleToBasket(actor) - Anim_GetActorFacing(actor));
  out->ratings[0] = STL::Rating(actor, 6);
  out->ratings[1] = STL::Rating(actor, 7);
  if (STL::DefenderInReach(actor)) out->flags |= BALL_SHOT_QUERY_CONTACT;
  // The flags were zeroed above, so bit 19 is set in both masks exactly when a defender is within
  // reach.
  out->masks[0] = out->masks[1] = STL::kSides | (out->flags ? 1u << 19 : 0u);
  return 1;
}

int32_t Ball_FindContactShotRow(GAME_ACTOR* actor, const ANIM_SHOT_QUERY* q, ANIM_SHOT_SEARCH* out) {
  if (!actor || !actor->physics || !q) return 0;
  // Any of flag bits 12 to 16 counts as contact. The defender is looked up again at the time of
  // the search, so it can differ from the one seen when the query was built.
  return STL::Search(BALL_SHOT_TABLE_CONTACT,
                     {q->move, q->distance, q->angle, q->masks[0] & STL::kSides, q->capability,
                      (q->flags & 0x1f000u) != 0, STL::DefenderInReach(actor), actor},
                     out);
}

// Applies the same conditions as the contact search, but to the standard table.
int32_t Ball_FindStandardShotRow(GAME_ACTOR* actor, const ANIM_SHOT_QUERY* q, ANIM_SHOT_SEARCH* out) {
  if (!actor || !actor->physics || !q) return 0;
  return STL::Search(BALL_SHOT_TABLE_STANDARD,
                     {q->move, q->distance, q->angle, q->masks[0] & STL::kSides, q->capability,
                      (q->flags & 0x1f000u) != 0, STL::DefenderInReach(actor), actor},
                     out);
}

int32_t Ball_FindApproachShotRow(GAME_ACTOR* actor, ANIM_SHOT_SEARCH* out) {
  if (!actor || !actor->physics) return 0;
  const int32_t angle = STL::Short(Rules_GetAngleToBasket(actor) - Anim_GetActorFacing(actor));
  // Move 0 skips the move test. With no capability and no contact, rows that need either never
  // fit, even when a defender is in reach and named in the answer.
  return STL::Search(BALL_SHOT_TABLE_APPROACH,
                     {0, STL::Planar(actor), angle, STL::kSides, 0u, false, STL::DefenderInReach(actor), actor}, out);
}

// Swaps paired bits and keeps the rest, given that each high bit lies directly above its low one.
// Flags 0x5 with low 0x1 and high 0x2 give 0x4 | 0x2 = 0x6.
uint32_t Ball_SideMask(int32_t flags, uint32_t low, uint32_t high) {
  const uint32_t f = static_cast<uint32_t>(flags);
  return (f & ~(low | high)) | ((f & low) << 1) | ((f & high) >> 1);
}

int32_t Ball_GetShotApproachAngle(GAME_ACTOR* actor, const ANIM_SHOT_QUERY*) {
  if (!actor || !actor->physics) return 0;
  const float* v = actor->physics->velocity;
  // The direction of a velocity near zero means little, so at a planar speed of 1 or less the
  // facing stands in for it.
  const int32_t approach = v[0] * v[0] + v[2] * v[2] > 1.0f ? static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]))
                                                            : Anim_GetActorFacing(actor);
  // Measured from the basket's direction to the approach, the opposite order to the angle in
  // Ball_BuildShotQuery, so the signs are reversed.
  return STL::Short(approach - Rules_GetAngleToBasket(actor));
}

void Ball_StartAirShot(GAME_ACTOR* actor, uint32_t, int32_t) { STL::StartShot(actor); }
void Ball_StartGroundShot(GAME_ACTOR* actor, uint32_t, int32_t) { STL::StartShot(actor); }

// Returns 1 only when it has put the actor into the move state. An actor whose script record has a
// next entry is left as it is.
int32_t Ball_OnShooterWithoutBall(GAME_ACTOR* actor) {
  const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  if (!actor || !actor->anim_state || (r && r->next)) return 0;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  return 1;
}
