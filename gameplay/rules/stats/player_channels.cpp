/*
 * Scores each human user's play: an award on a numbered channel is weighted by the user's current
 * player type, added to a running total and mapped to a performance score centred on 75. Awards
 * come from the rules events and from a list of situation trackers stepped by the frame update;
 * some are handed to deferred trackers first and some can be withdrawn later. One shared state
 * block holds totals, channel entries, display queues and possession marks, beside a pointer to
 * the weight table. Rules_StartPlayerChannels must run before awards count, since it sets the user
 * count, finds the weights and starts the trackers.
 */
#include "gameplay/rules/stats/player_channels.h"

#include <cmath>

const float RULES_GRADE_THRESHOLD[RULES_GRADE_THRESHOLDS] = {60, 63, 67, 70, 73, 77, 80, 83, 87, 90, 93, 97};

namespace player_channels_local {
// Centre and half extents, so zone 0 spans x within 670.56 of 0 and z from 1243.965 to 1487.805.
struct ZONE {
  int32_t kind;  // 0 rectangle, 1 ellipse
  float cx, cz, hx, hz;
};
constexpr int32_t kZones = 4;
ZONE zones[kZones] = {};
// Upper end of the last grade band, which has no next threshold to close it.
constexpr float kTop = 100.0f;
}  // namespace player_channels_local

namespace PCHL = player_channels_local;

// Piecewise and symmetric about 75: the first 5 points count in full, the next 10 at 0.75 and the
// rest at 0.5. For 20 points that is 5 + 7.5 + 2.5 = 15, giving 90; for -20 it gives 60.
float Rules_MapChannelPointsToScore(float points) {
  float left = std::fabs(points);
  const struct {
    float span, rate;
  } rates[] = {{5.0f, 1.0f}, {10.0f, 0.75f}};
  float spent = 0.0f;
  for (const auto& r : rates) {
    const float take = left < r.span ? left : r.span;
    spent += take * r.rate;
    left -= take;
  }
  spent += left * 0.5f;
  return 75.0f + (points < 0.0f ? -spent : spent);
}

float Rules_GetMinimumPerformanceScore() { return Rules_MapChannelPointsToScore(RULES_CHANNEL_SCORE_FLOOR); }

// How far the score lies through its grade band, from 0 to 1. A score of 85 falls between 83 and
// 87 and gives 0.5; 98 keeps the starting band of 97 to 100 and gives a third; 50 falls below the
// first band and is clamped to 0.
float Rules_GetGradeFraction(float score) {
  float b = RULES_GRADE_THRESHOLD[RULES_GRADE_THRESHOLDS - 1], a = PCHL::kTop;
  for (int32_t i = 0; i + 1 < RULES_GRADE_THRESHOLDS; ++i)
    if (RULES_GRADE_THRESHOLD[i + 1] > score) {
      b = RULES_GRADE_THRESHOLD[i];
      a = RULES_GRADE_THRESHOLD[i + 1];
      break;
    }
  const float least = Rules_GetMinimumPerformanceScore();
  // No score can map below the floored total, so a band that reaches under that minimum is
  // measured from the minimum instead.
  if (least > b) b = least;
  const float f = (score - b) / (a - b);
  return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
}

void Rules_ResetChannelZones() {
  PCHL::zones[0] = {0, 0.0f, 1365.885f, 670.56f, 121.92f};
  PCHL::zones[1] = {0, -670.56f, 1335.405f, 137.16f, 152.4f};
  PCHL::zones[2] = {0, 670.56f, 1335.405f, 137.16f, 152.4f};
  PCHL::zones[3] = {1, 0.0f, 1099.12f, 213.36f, 213.36f};
}

int32_t Rules_IsInChannelZone(int32_t direction, float x, float z) {
  // Multiplying by the direction folds both ends of the floor onto one, so a single set of zones
  // with positive z serves either side.
  const float dz = static_cast<float>(direction) * z;
  for (const PCHL::ZONE& zone : PCHL::zones) {
    // Zones are all zero until Rules_ResetChannelZones fills them. Skipping empty extents keeps
    // such a zone from matching and keeps the ellipse test from dividing by zero.
    if (!(zone.hx > 0.0f) || !(zone.hz > 0.0f)) continue;
    const float u = x - zone.cx, v = dz - zone.cz;
    // Both tests are strict, so a point exactly on an edge is outside.
    if (zone.kind == 0 ? std::fabs(u) < zone.hx && std::fabs(v) < zone.hz
                       : u * u / (zone.hx * zone.hx) + v * v / (zone.hz * zone.hz) < 1.0f)
      return 1;
  }
  return 0;
}

// ------------------------------------------------------------ channel state

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/input/actor_controller.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/memory/window.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/reactions/tracker_ball.h"
#include "gameplay/reactions/tracker_table.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "gameplay/rules/state/snapshot_copy.h"
#include "league/game_mode/career/career_state.h"

namespace player_channels_local {
PlayerChannelState state = {};
constexpr uint32_t kNoUserFlags = 0x200000u | 0x8000u;
constexpr uint32_t kLateFlag = 1u;
constexpr uint32_t kHeldFlag = 0x40u;
// Bounds by the array size as well as the stored count, because the count can also be loaded from
// a snapshot.
bool User(int32_t user) { return user >= 0 && user < state.user_count && user < RULES_CHANNEL_USERS; }
bool Channel(int32_t ch) { return ch >= 0 && ch < RULES_CHANNELS; }
// Points at string literals, so nothing is freed. Each check of a block clears it first, so it
// describes the latest check.
const char* error = "";
int32_t Fail(const char* text) {
  error = text;
  return 0;
}
// The late-game multiplier also needs the game's closeness above 0.9; the
// per-game state keeps no closeness value, so no game reads as close.
bool LateGame() { return false; }
// Channels whose awards the deferred trackers hold.
bool Held(int32_t ch, uint32_t flags) {
  // Channel 40 is held only when its award carries bit 0x40; its other awards are paid at once.
  // The six channels here are the ones that have their own withdraw function below.
  return ch == 17 || ch == 20 || ch == 52 || ch == 53 || ch == 68 || (ch == 40 && (flags & kHeldFlag));
}
// The trackers' run list (filled from the tracker table at game start) and
// the marks the frame update hands them.
const SITUATION_TRACKER_DESC* run_list[GAMETYPE_TRACKER_RUN_LIST] = {};
int32_t run_count = 0;
int32_t shot_released = 0;
int32_t possession_seen = 0;
// A new offence: the changed mark (and the first-possession mark when none
// was remembered), the possession time from 0. True when it changed.
bool NotePossession(const TEAM_GAME_RECORD* offence) {
  // Losing the offence (null) is a change too. After team A, null, team B, the step to B finds
  // nothing remembered and raises the first-possession mark again.
  if (offence == state.remembered_offence) return false;
  if (!state.remembered_offence) state.first_possession = 1;
  state.remembered_offence = offence;
  state.offence_changed = 1;
  state.possession_time = 0.0f;
  return true;
}
void ClearRunList() {
  for (auto& t : run_list) t = nullptr;
  run_count = 0;
  shot_released = 0;
  possession_seen = 0;
}
}  // namespace player_channels_local

PlayerChannelState* Rules_GetPlayerChannelState() { return &PCHL::state; }

namespace player_channels_local {
// The rows as the block's head names them: 10112 bytes inside the
// declared size, which lies inside the bytes.
const float* CheckRows(const uint8_t* block, uint32_t size, const uint8_t* rows) {
  error = "";
  uint32_t declared = 0;
  std::memcpy(&declared, block, 4);
  if (declared < RULES_CHANNEL_WEIGHTS_BYTES) return Fail("channel weights: the size is under 10112"), nullptr;
  if (declared > size) return Fail("channel weights: the size runs past the bytes"), nullptr;
  const uintptr_t at = reinterpret_cast<uintptr_t>(rows), start = reinterpret_cast<uintptr_t>(block);
  // The order of the tests matters: each unsigned subtraction is reached only once it cannot wrap.
  // With a declared size of 10120, rows at offset 8 leave exactly 10112 bytes and pass, while rows
  // at offset 12 leave 10108 and fail. The offset must also be a multiple of 4.
  if (!rows || at < start || at - start > declared || declared - (at - start) < RULES_CHANNEL_WEIGHTS_BYTES ||
      ((at - start) & 3u))
    return Fail("channel weights: the rows lie outside the block"), nullptr;
  return reinterpret_cast<const float*>(rows);
}
// The stored reference at offset 4: the distance from the field plus one.
const float* StoredRows(const void* bytes, uint32_t size) {
  error = "";
  if (!bytes || size < 8) return Fail("channel weights: the block is shorter than its head"), nullptr;
  const uint8_t* block = static_cast<const uint8_t*>(bytes);
  uint32_t field = 0;
  std::memcpy(&field, block + 4, 4);
  // The offset counts from the field itself, which sits at byte 4: a stored 5 means 4 + 4 = byte
  // 8. Going through a signed value allows rows before the field, and 0 is kept for no reference.
  const int64_t at = 4 + int64_t(int32_t(field - 1u));
  if (field == 0 || at < 0 || at > int64_t(size)) return Fail("channel weights: the rows lie outside the block"), nullptr;
  return CheckRows(block, size, block + at);
}
// 1 while the weights came from a loaded package.
int32_t from_package = 0;
// The rows of the bound table a loaded package holds, else null.
const float* LoadedRows() {
  KZRESOURCECONTEXT* context = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(0, RULES_CHANNEL_WEIGHTS_NAME, RULES_CHANNEL_WEIGHTS_TYPE, &context);
  uint32_t size = 0;
  const void* bytes = item && context && context->header
                          ? Util_FindResourceChunk(item, context->header, KZRESOURCE_DATA_KIND, &size)
                          : nullptr;
  // Until the item is bound, offset 4 still holds the stored distance, which must not be read as a
  // packed pointer.
  if (!bytes || size < 8 || !Util_IsResourceItemBound(context, item)) return nullptr;
  KZPTR32<const float> rows;
  std::memcpy(&rows.offset, static_cast<const uint8_t*>(bytes) + 4, 4);
  return rows.get();
}
}  // namespace player_channels_local

int32_t Rules_CheckChannelWeights(const void* bytes, uint32_t size) {
  return PCHL::StoredRows(bytes, size) ? 1 : 0;
}

// Takes a raw block whose reference is still a distance. The rows are used in place, not copied,
// so the bytes must outlive their use here. On failure the table is null and every weight reads 0.
int32_t Rules_SetChannelWeights(const void* bytes, uint32_t size) {
  PCHL::from_package = 0;
  PCHL::state.weights = PCHL::StoredRows(bytes, size);
  return PCHL::state.weights ? 1 : 0;
}

// The same for a block whose reference has already been turned into an address. It clears the
// package mark, so a caller that loads from a package sets the mark after this succeeds.
int32_t Rules_SetBoundChannelWeights(const void* bytes, uint32_t size) {
  PCHL::from_package = 0;
  PCHL::state.weights = nullptr;
  if (!bytes || size < 8) return PCHL::Fail("channel weights: the block is shorter than its head");
  const uint8_t* block = static_cast<const uint8_t*>(bytes);
  KZPTR32<const uint8_t> rows;
  std::memcpy(&rows.offset, block + 4, 4);
  PCHL::state.weights = PCHL::CheckRows(block, size, rows.get());
  return PCHL::state.weights ? 1 : 0;
}

const char* Rules_GetChannelWeightsError() { return PCHL::error; }

float Rules_GetChannelWeight(int32_t type, int32_t channel) {
  // A package's table goes with its package: asked again, it must still be
  // the one a loaded context holds.
  if (PCHL::from_package && PCHL::state.weights && PCHL::LoadedRows() != PCHL::state.weights)
    PCHL::state.weights = nullptr;
  const float* w = PCHL::state.weights;
  // Row 0 stands for a user without a known player type and weighs nothing, so awards to such a
  // user come to 0.
  if (!w || type <= 0 || type >= RULES_CHANNEL_TYPES || !PCHL::Channel(channel)) return 0.0f;
  float v = 0.0f;
  std::memcpy(&v, w + type * RULES_CHANNELS + channel, sizeof(v));
  // One NaN or infinity added to a running total would spoil it for the rest of the game, so such
  // a weight reads as 0.
  return std::isfinite(v) ? v : 0.0f;
}

// The slot test comes before the career option, so a computer-controlled player stays -1 there
// while all user-controlled ones share index 0.
int32_t Rules_GetPlayerChannelIndex(const GAME_ACTOR* actor) {
  if (!actor || !actor->controller || actor->controller->user_slot < 0) return -1;
  if (actor->controller->assist_flags & PCHL::kNoUserFlags) return -1;
  return GameMode_IsCareerOptionSet() ? 0 : actor->controller->user_slot;
}

void Rules_SetUserPlayerTypes() {
  // Cleared first so a user who no longer controls a player falls back to row 0 rather than
  // keeping the old type.
  for (int32_t& t : PCHL::state.player_type) t = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    const int32_t user = Rules_GetPlayerChannelIndex(a);
    const PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
    if (user < 0 || user >= RULES_CHANNEL_USERS || !s) continue;
    const int32_t code = s->player_type & 31;
    // The low five bits are shifted up by one to leave row 0 free: code 4 uses row 5, and 31 means
    // no type.
    PCHL::state.player_type[user] = code == 31 ? 0 : code + 1;
  }
}

void Rules_ResetChannels() {
  // Trackers shut down while the list and the state still stand; only then are both wiped. The
  // weight table is carried over the wipe.
  for (int32_t i = 0; i < PCHL::run_count; ++i)
    if (PCHL::run_list[i]->Shutdown) PCHL::run_list[i]->Shutdown();
  PCHL::ClearRunList();
  const float* weights = PCHL::state.weights;
  PCHL::state = PlayerChannelState{};
  PCHL::state.weights = weights;
}

void Rules_StartPlayerChannels() {
  PCHL::state = PlayerChannelState{};
  PCHL::state.ready = 1;
  PCHL::state.user_count = RULES_CHANNEL_USERS;
  // Needs the fresh state above, since wiping afterwards would lose the types.
  Rules_SetUserPlayerTypes();
  KZRESOURCECONTEXT* context = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(0, RULES_CHANNEL_WEIGHTS_NAME, RULES_CHANNEL_WEIGHTS_TYPE, &context);
  uint32_t size = 0;
  void* bytes = item && context && context->header
                    ? Util_FindResourceChunk(item, context->header, KZRESOURCE_DATA_KIND, &size)
                    : nullptr;
  // Raw data: only an item its handler bound holds the rows' address.
  if (bytes && Util_IsResourceItemBound(context, item) && Rules_SetBoundChannelWeights(bytes, size))
    PCHL::from_package = 1;
  Rules_StartChannelTracking();
}

void Rules_OnBoxScoreChange(int32_t kind, int32_t user, int32_t counter, int32_t amount, GAME_ACTOR* actor) {
  GameType_CancelDeferredAwards(kind, user, counter, amount, actor);
}

void Rules_StartChannelTracking() {
  // Rules_ResetLiveCounters drops the listeners, so this is registered at each start and must come
  // after that reset. Registering twice keeps a single place.
  Rules_RegisterCounterListener(&Rules_OnBoxScoreChange);
  PCHL::ClearRunList();
  // Null table entries are skipped, the table's order is kept and entries beyond the list's
  // capacity are left out. The list is complete before the first Init runs.
  for (const SITUATION_TRACKER_DESC* t : GAMETYPE_TRACKER_TABLE)
    if (t && PCHL::run_count < GAMETYPE_TRACKER_RUN_LIST) PCHL::run_list[PCHL::run_count++] = t;
  for (int32_t i = 0; i < PCHL::run_count; ++i)
    if (PCHL::run_list[i]->Init) PCHL::run_list[i]->Init();
}

void Rules_NoteChannelShotReleased() { PCHL::shot_released = 1; }

// The possession monitor first (a new offence: bit 0, and bit 2 when none
// was seen before), then every tracker in order; the new-possession and
// shot-released marks are then cleared.
void Rules_UpdateChannelTracking(float dt) {
  const int32_t game_state = Rules_GetGameState();
  // In other game states the marks are left standing, so a shot released meanwhile is still
  // reported at the next running update.
  if (game_state != 8 && game_state != 10) return;
  PlayerChannelState& s = PCHL::state;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  // Rules_StepPossessionTime may have noted the change already. The mark stays up until the end of
  // this update, so the trackers hear of it whichever function saw it first.
  PCHL::NotePossession(offence);
  Rules_UpdateChannelTrio();
  uint32_t flags = 0;
  if (s.offence_changed) flags |= TRACKER_FLAG_NEW_POSSESSION;
  if (PCHL::shot_released) flags |= TRACKER_FLAG_SHOT_RELEASED;
  if (s.first_possession) flags |= TRACKER_FLAG_FIRST_POSSESSION;
  if (offence) PCHL::possession_seen = 1;
  for (int32_t i = 0; i < PCHL::run_count; ++i)
    if (PCHL::run_list[i]->Update) PCHL::run_list[i]->Update(flags, dt);
  s.offence_changed = 0;
  s.first_possession = 0;
  PCHL::shot_released = 0;
}

// Every tracker's break step (5 before the first possession was seen); the
// next update starts a new possession.
void Rules_ResetChannelTrackers() {
  const uint32_t flags = PCHL::possession_seen ? TRACKER_BREAK_FLAGS : TRACKER_BREAK_FIRST_FLAGS;
  for (int32_t i = 0; i < PCHL::run_count; ++i)
    if (PCHL::run_list[i]->OnBreak) PCHL::run_list[i]->OnBreak(flags);
  Rules_SetLoosePassMark(0);
  Rules_ClearChannelTrio();
  // Set by hand because the same team may keep the ball after the break, and then NotePossession
  // would see no change. It also holds the possession time until the next tracking update clears
  // it.
  PCHL::state.offence_changed = 1;
}

int32_t Rules_GetChannelTrackerCount() { return PCHL::run_count; }
const SITUATION_TRACKER_DESC* Rules_GetChannelTracker(int32_t i) {
  return i >= 0 && i < PCHL::run_count ? PCHL::run_list[i] : nullptr;
}

// Adds points that are already weighted. The entry keeps the full sum even when the total is
// stopped at the floor, so entry sums need not add up to the running score.
void Rules_AddPlayerChannelPoints(int32_t user, int32_t channel, uint32_t flags, float points) {
  if (!PCHL::User(user) || !PCHL::Channel(channel) || points == 0.0f) return;
  PlayerChannelState& s = PCHL::state;
  const float before = s.running_score[user];
  s.running_score[user] += points;
  RULES_CHANNEL_ENTRY& e = s.entries[user][channel];
  ++e.count;
  e.sum += points;
  if (!e.touched) e.touched = 1;
  // The floor is applied before the display call, because the score listener is given the total as
  // it stands then.
  if (s.running_score[user] <= RULES_CHANNEL_SCORE_FLOOR) s.running_score[user] = RULES_CHANNEL_SCORE_FLOOR;
  Rules_ShowChannelAward(user, channel, flags, before, points);
}

// Turns a strength of 0 to 1 into points: weight 2 at strength 0.5 with flag bit 0 gives 2 x 0.5 x
// 1.25 = 1.25. A negative strength clamps to 0 and ends without an award.
void Rules_AwardPlayerChannel(int32_t user, int32_t channel, uint32_t flags, float strength) {
  if (!PCHL::User(user) || !PCHL::Channel(channel) || strength == 0.0f) return;
  strength = std::clamp(strength, 0.0f, 1.0f);
  float a = Rules_GetChannelWeight(PCHL::state.player_type[user], channel) * strength;
  if (PCHL::LateGame()) a *= 1.5f;
  if (flags & PCHL::kLateFlag) a *= 1.25f;
  if (a == 0.0f) return;
  if (channel == 6) {
    const float now = GameTimer_GetRootSeconds();
    // Channel 6 pays a user at most once per throttle interval. A refused award does not push the
    // time back, and one with no weight has already returned without starting it.
    if (!(now > PCHL::state.throttle_time[user])) return;
    PCHL::state.throttle_time[user] = now + RULES_CHANNEL6_THROTTLE;
  }
  // A held award passes on its final points but adds no count, total or display here, and skips
  // the two tracker notices below.
  if (PCHL::Held(channel, flags)) return GameType_DeferChannelAward(channel, user, a);
  Rules_AddPlayerChannelPoints(user, channel, flags, a);
  GameType_OnPressureChannel(user, channel, flags, strength);
  GameType_OnLateClockChannel(user, channel, flags, strength);
}

int32_t Rules_AwardChannelToActorUser(GAME_ACTOR* actor, int32_t channel, uint32_t flags, float strength) {
  const int32_t user = Rules_GetPlayerChannelIndex(actor);
  if (user >= 0) Rules_AwardPlayerChannel(user, channel, flags, strength);
  return 0;
}

// Undoes an earlier award, so points is the amount that was added, with the same sign. When the
// count returns to 0 the entry reads as never touched.
void Rules_WithdrawChannelPoints(int32_t user, int32_t channel, float points) {
  if (!PCHL::User(user) || !PCHL::Channel(channel)) return;
  PlayerChannelState& s = PCHL::state;
  const float before = s.running_score[user];
  s.running_score[user] -= points;
  RULES_CHANNEL_ENTRY& e = s.entries[user][channel];
  --e.count;
  e.sum -= points;
  if (e.count == 0) e.touched = 0;
  // Shown as a negative award. A channel 40 award is held only with bit 0x40, so the flag is put
  // back to pick the same label.
  Rules_ShowChannelAward(user, channel, channel == 40 ? PCHL::kHeldFlag : 0u, before, -points);
}

void Rules_WithdrawChannelPoints17(int32_t user, float points) { Rules_WithdrawChannelPoints(user, 17, points); }
void Rules_WithdrawChannelPoints20(int32_t user, float points) { Rules_WithdrawChannelPoints(user, 20, points); }
void Rules_WithdrawChannelPoints40(int32_t user, float points) { Rules_WithdrawChannelPoints(user, 40, points); }
void Rules_WithdrawChannelPoints52(int32_t user, float points) { Rules_WithdrawChannelPoints(user, 52, points); }
void Rules_WithdrawChannelPoints53(int32_t user, float points) { Rules_WithdrawChannelPoints(user, 53, points); }
void Rules_WithdrawChannelPoints68(int32_t user, float points) { Rules_WithdrawChannelPoints(user, 68, points); }

GAME_ACTOR* Rules_FindUserPlayer(int32_t user) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    const int32_t u = Rules_GetPlayerChannelIndex(a);
    if (u >= 0) return u == user ? a : nullptr;
  }
  return nullptr;
}

namespace player_channels_local {
// Kept outside the state block, so resetting the channels does not remove it. Null turns it off.
RULES_SCORE_LISTENER score_listener = nullptr;
}
void Rules_SetScoreChangeListener(RULES_SCORE_LISTENER listener) { PCHL::score_listener = listener; }

void Rules_ShowChannelAward(int32_t user, int32_t channel, uint32_t flags, float before, float points) {
  if (user < 0 || user >= RULES_CHANNEL_USERS) return;
  if (PCHL::score_listener) PCHL::score_listener(user, channel, flags, before, PCHL::state.running_score[user]);
  RULES_CHANNEL_DISPLAY* ring = PCHL::state.displays[user];
  RULES_CHANNEL_DISPLAY* slot = nullptr;
  for (int32_t i = 0; i < RULES_CHANNEL_DISPLAYS && !slot; ++i)
    if (ring[i].time_left <= 0.0f) slot = &ring[i];
  // With the queue full, the oldest entry is dropped from the front and the new one goes last.
  if (!slot) {
    for (int32_t i = 0; i + 1 < RULES_CHANNEL_DISPLAYS; ++i) ring[i] = ring[i + 1];
    slot = &ring[RULES_CHANNEL_DISPLAYS - 1];
  }
  *slot = RULES_CHANNEL_DISPLAY{RULES_CHANNEL_DISPLAY_TIME, channel, flags, points};
}

namespace player_channels_local {
constexpr int32_t kChannel40Labels = 13;
// Builds the hashed label names at compile time: index 7 of stem CHANNEL gives CHANNEL_LABEL_07.
// Two digits limit N to 100.
template <int32_t N>
constexpr std::array<uint32_t, N> MakeLabels(const char* stem) {
  std::array<uint32_t, N> out{};
  for (int32_t i = 0; i < N; ++i) {
    // Zero filled, so the name ends itself. The longest, CHANNEL40_LABEL_12, takes 18 characters
    // and its terminator.
    char name[24] = {};
    int32_t n = 0;
    for (; stem[n]; ++n) name[n] = stem[n];
    for (const char* tail = "_LABEL_"; *tail; ++tail) name[n++] = *tail;
    name[n++] = static_cast<char>('0' + i / 10);
    name[n++] = static_cast<char>('0' + i % 10);
    out[i] = Util_HashNameConst(name);
  }
  return out;
}
constexpr std::array<uint32_t, RULES_CHANNELS> kLabels = MakeLabels<RULES_CHANNELS>("CHANNEL");
constexpr std::array<uint32_t, kChannel40Labels> kChannel40 = MakeLabels<kChannel40Labels>("CHANNEL40");
}  // namespace player_channels_local

uint32_t Rules_GetChannelLabelHash(const RULES_CHANNEL_DISPLAY* d) {
  if (!d || !PCHL::Channel(d->channel)) return 0;
  // For channel 40 the lowest set bit from bit 1 up picks the label: 0x40 gives 5 and 1024 gives
  // 9. Bit 0 is the 1.25 multiplier and names no label; with no label bit set the general one is
  // used.
  if (d->channel == 40)
    for (int32_t i = 0; i < PCHL::kChannel40Labels; ++i)
      if (d->flags & (2u << i)) return PCHL::kChannel40[i];
  return PCHL::kLabels[d->channel];
}

void Rules_StepChannelDisplays(float dt) {
  for (auto& ring : PCHL::state.displays) {
    // Only the front entry's time runs, so later awards wait with their full time. Time left over
    // from a long step is not carried to the next entry.
    ring[0].time_left = std::max(0.0f, ring[0].time_left - dt);
    if (ring[0].time_left > 0.0f || ring[1].time_left <= 0.0f) continue;
    for (int32_t i = 0; i + 1 < RULES_CHANNEL_DISPLAYS; ++i) ring[i] = ring[i + 1];
    // The shift leaves the last entry doubled, so its time is zeroed to free the slot.
    ring[RULES_CHANNEL_DISPLAYS - 1].time_left = 0.0f;
  }
}

void Rules_StepPossessionTime(float dt) {
  PlayerChannelState& s = PCHL::state;
  // NotePossession must stay first, as it records the change and restarts the time. Time runs only
  // in state 10, though the trackers also update in state 8.
  if (!PCHL::NotePossession(Rules_GetState()->offence) && !s.offence_changed && Rules_GetGameState() == 10)
    s.possession_time += dt;
}

void Rules_UpdatePlayerChannels(float dt) {
  // Types come first so awards made by the trackers this frame use the current player's weights.
  // Displays step before tracking so a new award does not lose this frame's time.
  Rules_SetUserPlayerTypes();
  Rules_StepChannelDisplays(dt);
  Rules_UpdateChannelTracking(dt);
}

// Returns 0 and leaves the outputs unwritten for a bad index or an entry with no awards standing.
// Any output may be null.
int32_t Rules_GetChannelEntry(int32_t user, int32_t channel, float* sum, int32_t* count, int32_t* reserved) {
  if (!PCHL::User(user) || !PCHL::Channel(channel)) return 0;
  const RULES_CHANNEL_ENTRY& e = PCHL::state.entries[user][channel];
  if (!e.touched) return 0;
  if (sum) *sum = e.sum;
  if (count) *count = e.count;
  if (reserved) *reserved = e.reserved;
  return e.touched;
}

// The value is the number of awards, not their points.
int32_t Rules_GetUserChannelValue(int32_t user, int32_t channel) {
  int32_t count = 0;
  return Rules_GetChannelEntry(user, channel, nullptr, &count, nullptr) ? count : 0;
}

float Rules_GetPlayerPerformanceScore(int32_t user) {
  // An invalid user counts as 0 points and so reads 75.
  return Rules_MapChannelPointsToScore(PCHL::User(user) ? PCHL::state.running_score[user] : 0.0f);
}

void Rules_SaveLoadPlayerChannels(RULES_CHANNEL_SNAPSHOT* snap, int32_t mode) {
  if (!snap) return;
  PlayerChannelState& s = PCHL::state;
  // One field list serves both directions, with the mode choosing which, so saving and loading
  // cannot drift apart. Weights, displays, throttle times and the remembered offence are not part
  // of the snapshot.
  auto move = [mode](auto& field, auto& image) { Rules_CopySnapshotField(mode, field, image); };
  move(s.running_score, snap->running_score);
  move(s.player_type, snap->player_type);
  move(s.entries, snap->entries);
  move(s.user_count, snap->user_count);
  move(s.ready, snap->words[0]);
  move(s.possession_time, snap->words[1]);
  move(s.offence_changed, snap->words[2]);
}

void Rules_AwardDiveChannel(GAME_ACTOR* diver) { Rules_AwardChannelToActorUser(diver, 32, 0, 1.0f); }

// The rules events' channels where the award sites name one channel: each
// made free throw (47), the dive and the credited block (32), the and-one
// (40); a made basket under 4 s on the clock (42) and one that ties the
// game or takes the lead from period 4 on with at most 60 s left (40, flags
// 1024). The other events' awards hang on records no code keeps.
void Rules_OnRulesChannelEvent(int32_t event, GAME_ACTOR* player, GAME_ACTOR* other, int32_t value) {
  switch (event) {
    case RULES_CHANNEL_FOUL: Rules_OnTrioFoul(player, other); return;
    case RULES_CHANNEL_FREE_THROW: Rules_AwardChannelToActorUser(player, 47, 0, 1.0f); return;
    case RULES_CHANNEL_DIVE: Rules_AwardDiveChannel(player); return;
    case RULES_CHANNEL_BLOCK: Rules_AwardChannelToActorUser(player, 32, 0, 1.0f); return;
    case RULES_CHANNEL_AND_ONE: Rules_AwardChannelToActorUser(player, 40, 0, 1.0f); return;
    case RULES_CHANNEL_MADE_BASKET: {
      int32_t period = 0;
      float clock = 0.0f;
      Rules_GetPeriodAndClock(&period, &clock);
      if (clock < 4.0f) Rules_AwardChannelToActorUser(player, 42, 0, 1.0f);
      const int32_t margin = player ? Rules_GetScoreMargin(player->team) : 0;
      // The margin must not yet include this basket, since value is added to it here. Down 2 with
      // a three gives 1 and counts; down 3 with a two gives -1 and does not; a team already ahead
      // is ruled out. The same basket can earn channel 42 as well.
      if (period >= 4 && clock <= 60.0f && margin <= 0 && margin + value >= 0)
        Rules_AwardChannelToActorUser(player, 40, 1024, 1.0f);
      return;
    }
    default: return;
  }
}
