#include "league/game_mode/settings/unlocks.h"

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/records/record_fields.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"

namespace unlocks_local {

namespace GSF = game_settings_family;

constexpr int32_t kNone = -1;
constexpr int32_t kWord288 = 288;
constexpr int32_t kSnapshot288 = GAMEMODE_UNLOCK_FLAGS;  // the snapshot's last word
constexpr int32_t kClears288 = 19;
constexpr int32_t kNoWord = 25;
constexpr int32_t kAllFirst = 29;
constexpr int32_t kAllLast = 56;

// Match-block offset of each flag; 28 stands for 29..56 and has none.
constexpr int16_t kOffset[] = {
    196, 200, 204, 208, 236, 228, 232, 244, 240,                 // 0..8
    248, 252, 256, 260, 264, 268, 272, 276, 280,                 // 9..17
    216, 284, 224, 304, 308, 220, 296, kNone, 300, 428, kNone,  // 18..28
    312, 316, 320, 324, 328, 332,                                // 29..34
    336, 340, 344, 348, 352, 356, 360, 364,                      // 35..42
    420,                                                          // 43
    368, 372, 376, 380, 384, 388, 392, 396, 400, 404, 408, 412, 416,  // 44..56
    424,                                                               // 57
};
static_assert(sizeof kOffset / sizeof kOffset[0] == GAMEMODE_UNLOCK_FLAGS, "unlock offsets");
static_assert(GAMEMODE_UNLOCK_FLAGS + 1 == sizeof(GAME_SETTINGS::unlock_snapshot) / sizeof(int32_t),
              "unlock snapshot");

// Written but never read back here.
bool WriteOnly(int32_t index) { return index == 6 || index == 8 || index == 18 || index == kNoWord; }

uint8_t* Match() { return GameMode_Settings().match; }
bool Network() { return GSF::Network() != 0; }

int32_t ReadFlag(int32_t index) {
  if (index < 0 || index >= GAMEMODE_UNLOCK_FLAGS || Network() || WriteOnly(index)) return 0;
  if (index == GAMEMODE_UNLOCK_ALL_GROUPS) {
    for (int32_t i = kAllFirst; i <= kAllLast; ++i)
      if (GSF::ReadWord(Match(), kOffset[i]) == 0) return 0;
    return 1;
  }
  return GSF::ReadWord(Match(), kOffset[index]);
}
bool Unlocked(int32_t index) { return ReadFlag(index) != 0; }

// Team groups: the mask bit that admits each group, and what else it
// needs: an unlock flag (or mask bit 20), players on the team, or nothing.
constexpr int8_t kPlayers = -2;
struct GROUP_RULE {
  int8_t bit;   // kNone: never selectable
  int8_t need;  // unlock flag index, kPlayers or kNone
};
constexpr int32_t kGroups = 64;
struct GROUP_TABLE {
  GROUP_RULE rule[kGroups];
};
constexpr GROUP_TABLE MakeGroups() {
  GROUP_TABLE t = {};
  const GROUP_RULE first[28] = {
      {0, kNone},  {15, kNone}, {1, kNone},  {4, kNone},  {2, kPlayers}, {25, kNone}, {6, kNone},
      {7, kNone},  {8, kNone},  {9, kNone},  {17, 0},     {18, 2},       {12, kNone}, {19, 1},
      {kNone, kNone}, {21, 21}, {13, kNone}, {14, kNone}, {22, 22},      {23, 3},     {24, kNone},
      {16, kNone}, {26, kNone}, {27, kNone}, {28, kNone}, {29, kNone},   {30, kNone}, {30, kNone},
  };
  for (int32_t g = 0; g < 28; ++g) t.rule[g] = first[g];
  for (int32_t g = 28; g <= 41; ++g) t.rule[g] = {31, static_cast<int8_t>(g + 1)};  // flags 29..42
  for (int32_t g = 42; g <= 54; ++g) t.rule[g] = {31, static_cast<int8_t>(g + 2)};  // flags 44..56
  t.rule[55] = {31, 43};
  t.rule[56] = {31, 57};
  t.rule[57] = {31, 57};
  for (int32_t g = 58; g < kGroups; ++g) t.rule[g] = {30, kNone};
  return t;
}
constexpr GROUP_TABLE kGroupTable = MakeGroups();
static_assert(kGroupTable.rule[10].bit == 17 && kGroupTable.rule[33].need == 34 && kGroupTable.rule[34].need == 35 &&
                  kGroupTable.rule[54].need == 56 && kGroupTable.rule[63].bit == 30,
              "team group table");

// The flags that add a group to the selectable mask.
struct MASK_UNLOCK {
  int8_t flag;
  int8_t bit;
};
constexpr MASK_UNLOCK kMaskUnlocks[] = {{0, 17}, {1, 19}, {2, 18}, {21, 21}, {22, 22}, {3, 23}};

// Uniform kinds 0..14: the unlock flag each needs; kAlways for kind 0 and
// kFlagsBit0 for kind 1, which the caller's flags admit.
constexpr int8_t kAlways = -1;
constexpr int8_t kFlagsBit0 = -2;
constexpr int8_t kKindFlag[15] = {kAlways, kFlagsBit0, 4, 5, 7, 20, 9, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr int32_t kKindTeamRule = 3;       // refused for one team id
constexpr uint16_t kKindRefusedTeam = 28;
constexpr RECORD_FIELD kUniformAway = {4, 0, 1, 0};
constexpr RECORD_FIELD kUniformKind = {4, 1, 8, 0};

constexpr RECORD_FIELD kVenueKind = {48, 17, 5, 0};
constexpr RECORD_FIELD kVenueIdLow = {48, 0, 10, 0};

constexpr uint32_t kTeamColors[GAMEMODE_TEAM_COLORS] = {
    0xFF095FAD, 0xFF3DF049, 0xFFEF892A, 0xFFAD0433, 0xFF8E48DC, 0xFFF4F30A, 0xFFFF00FF, 0xFF00FFFF,
    0xFFA08C35, 0xFF28B121, 0xFF845A2F, 0xFF000BF5, 0xFFDEDEDE, 0xFF458686, 0xFFAD0B6E, 0xFFFF0038,
};
constexpr uint32_t kMarkerColors[GAMEMODE_MARKER_COLORS] = {
    0xFF095FAD, 0xFF3DF049, 0xFFAD0433, 0xFFF4F30A, 0xFF8E48DC, 0xFF000000, 0xFFFF0038,
};

// The n-th (from 0) of the count rows that admit, walking from row 0; the
// first for n outside 0..count-1.
template <typename ROW, typename GET, typename ADMIT>
ROW* NthOrFirst(int32_t rows, GET get, ADMIT admit, int32_t n) {
  ROW* first = nullptr;
  int32_t seen = 0;
  for (int32_t i = 0; i < rows; ++i) {
    ROW* row = get(i);
    if (!row || !admit(row)) continue;
    if (!first) first = row;
    if (n > 0 && seen == n) return row;
    ++seen;
  }
  return first;
}

TEAMDATA* WalkFrom(const TEAMDATA* team, uint32_t mask, int32_t direction) {
  if (!team) return nullptr;
  const int32_t count = RosterData_GetTeamCount();
  const int32_t start = RosterData_GetTeamIndex(team);
  if (start < 0) return nullptr;
  for (int32_t step = 1; step < count; ++step) {
    TEAMDATA* t = RosterData_GetTeam(((start + direction * step) % count + count) % count);
    if (GameMode_IsTeamInGroupMask(t, mask)) return t;
  }
  return RosterData_GetTeam(start);
}

TEAMDATA* SideTeam(int32_t side) { return side ? GameMode_GetHomeTeam() : GameMode_GetAwayTeam(); }
int32_t SideUniform(int32_t side) { return side ? GameMode_GetHomeUniform() : GameMode_GetAwayUniform(); }
void SetSideUniform(int32_t side, int32_t index) {
  if (side)
    GameMode_SetHomeUniform(index);
  else
    GameMode_SetAwayUniform(index);
}

// The default choice over the side's uniforms (away: bit 0 set).
int32_t DefaultUniform(const TEAMDATA* team, int32_t away, uint32_t flags) {
  if (!team) return kNone;  // no team, no uniform
  const int32_t count = RosterData_GetUniformCount();
  int32_t kind1 = kNone, any = kNone, place = 0;
  for (int32_t i = 0; i < count; ++i) {
    const UNIFORMDATA* u = RosterData_GetUniform(i);
    if (!u || u->team_id != team->team_id) continue;
    if (RosterRecord_ReadField(u, kUniformAway) == away && GameMode_IsUniformAvailable(u, flags)) {
      if (any == kNone) any = place;
      if (kind1 == kNone && RosterRecord_ReadField(u, kUniformKind) == 1) kind1 = place;
    }
    ++place;
  }
  if ((flags & GAMEMODE_UNIFORM_PREFER_KIND1) && kind1 != kNone) return kind1;
  return any != kNone ? any : 0;
}

int32_t StepUniform(int32_t side, uint32_t flags, int32_t direction) {
  const TEAMDATA* team = SideTeam(side);
  const int32_t count = RosterData_CountUniformsOfTeam(team);
  if (count <= 0) return 0;  // a team without uniforms is never stepped
  const int32_t current = SideUniform(side);
  // An index off the list (none) starts just before the first, or after
  // the last when stepping back.
  int32_t at = current >= 0 && current < count ? current : (direction > 0 ? -1 : count);
  // One round at most: with nothing available the index stays.
  for (int32_t step = 0; step < count; ++step) {
    at = ((at + direction) % count + count) % count;
    if (GameMode_IsUniformAvailable(RosterData_GetTeamUniformAt(team, at), flags)) {
      SetSideUniform(side, at);
      return at != current ? 1 : 0;
    }
  }
  return 0;
}

}  // namespace unlocks_local

namespace UL = unlocks_local;

// ------------------------------------------------------------ unlock flags

int32_t GameMode_GetUnlockFlag(int32_t index) { return UL::ReadFlag(index); }

void GameMode_SetUnlockFlag(int32_t index, int32_t value) {
  if (index < 0 || index >= GAMEMODE_UNLOCK_FLAGS || index == UL::kNoWord || UL::Network()) return;
  if (index == GAMEMODE_UNLOCK_ALL_GROUPS) {
    for (int32_t i = UL::kAllFirst; i <= UL::kAllLast; ++i)
      UL::GSF::WriteWord(UL::Match(), UL::kOffset[i], value != 0 ? 1 : 0);
    return;
  }
  UL::GSF::WriteWord(UL::Match(), UL::kOffset[index], value);
  if (index == UL::kClears288 && value == 0) UL::GSF::WriteWord(UL::Match(), UL::kWord288, 0);
}

int32_t GameMode_GetUnlockWord288() { return UL::GSF::GuardedGet(UL::Match(), UL::kWord288, 0); }
void GameMode_SetUnlockWord288(int32_t value) { UL::GSF::GuardedSet(UL::Match(), UL::kWord288, value); }

void GameMode_SnapshotUnlocks() {
  int32_t* snapshot = GameMode_Settings().unlock_snapshot;
  for (int32_t i = 0; i < GAMEMODE_UNLOCK_FLAGS; ++i) snapshot[i] = UL::ReadFlag(i);
  snapshot[UL::kSnapshot288] = UL::GSF::ReadWord(UL::Match(), UL::kWord288);
}

void GameMode_RestoreUnlocks() {
  const int32_t* snapshot = GameMode_Settings().unlock_snapshot;
  for (int32_t i = 0; i < GAMEMODE_UNLOCK_FLAGS; ++i)
    if (snapshot[i] != 0) GameMode_SetUnlockFlag(i, snapshot[i]);
  if (!UL::Network()) UL::GSF::WriteWord(UL::Match(), UL::kWord288, snapshot[UL::kSnapshot288]);
}

// ------------------------------------------------------------- team groups

uint32_t GameMode_GetTeamGroupMask() {
  uint32_t mask = GAMEMODE_NETWORK_GROUP_MASK;
  if (UL::Network()) return mask;
  for (const UL::MASK_UNLOCK& m : UL::kMaskUnlocks)
    if (UL::Unlocked(m.flag)) mask |= 1u << m.bit;
  return mask;
}

int32_t GameMode_IsTeamInGroupMask(const TEAMDATA* team, uint32_t mask) {
  if (!team) return 0;
  const UL::GROUP_RULE rule = UL::kGroupTable.rule[RosterRecord_ReadField(team, TEAMDATA_GROUP)];
  if (rule.bit == UL::kNone || !((mask >> rule.bit) & 1u)) return 0;
  if (rule.need == UL::kPlayers) return team->player_count != 0 ? 1 : 0;
  if (rule.need == UL::kNone || (mask & GAMEMODE_MASK_ALL_UNLOCKED)) return 1;
  return UL::Unlocked(rule.need) ? 1 : 0;
}

TEAMDATA* GameMode_GetFirstTeamInMask(uint32_t mask) {
  const int32_t count = RosterData_GetTeamCount();
  for (int32_t i = 0; i < count; ++i)
    if (TEAMDATA* t = RosterData_GetTeam(i); GameMode_IsTeamInGroupMask(t, mask)) return t;
  return nullptr;
}

TEAMDATA* GameMode_GetNextTeamInMask(const TEAMDATA* team, uint32_t mask) { return UL::WalkFrom(team, mask, 1); }
TEAMDATA* GameMode_GetPreviousTeamInMask(const TEAMDATA* team, uint32_t mask) {
  return UL::WalkFrom(team, mask, -1);
}

int32_t GameMode_CountTeamsInMask(uint32_t mask) {
  const int32_t count = RosterData_GetTeamCount();
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) n += GameMode_IsTeamInGroupMask(RosterData_GetTeam(i), mask);
  return n;
}

TEAMDATA* GameMode_GetNthTeamInMask(uint32_t mask, int32_t n) {
  return UL::NthOrFirst<TEAMDATA>(
      RosterData_GetTeamCount(), [](int32_t i) { return RosterData_GetTeam(i); },
      [mask](const TEAMDATA* t) { return GameMode_IsTeamInGroupMask(t, mask) != 0; }, n);
}

TEAMDATA* GameMode_GetTeamInMask(uint32_t mask, int32_t n) {
  if (n < 0 || n >= GameMode_CountTeamsInMask(mask)) return nullptr;
  return GameMode_GetNthTeamInMask(mask, n);
}

int32_t GameMode_GetTeamIndexInMask(uint32_t mask, const TEAMDATA* team) {
  if (!GameMode_IsTeamInGroupMask(team, mask)) return -1;
  const int32_t count = RosterData_GetTeamCount();
  int32_t place = 0;
  for (int32_t i = 0; i < count; ++i) {
    const TEAMDATA* t = RosterData_GetTeam(i);
    if (t == team) return place;
    place += GameMode_IsTeamInGroupMask(t, mask);
  }
  return -1;  // a team that is not the roster's
}

// ---------------------------------------------------------------- uniforms

int32_t GameMode_IsUniformAvailable(const UNIFORMDATA* uniform, uint32_t flags) {
  if (!uniform) return 0;
  const int32_t kind = RosterRecord_ReadField(uniform, UL::kUniformKind);
  if (kind >= static_cast<int32_t>(sizeof UL::kKindFlag)) return 0;
  const int8_t need = UL::kKindFlag[kind];
  if (need == UL::kAlways) return 1;
  if (need == UL::kFlagsBit0) return (flags & GAMEMODE_UNIFORM_KIND1) ? 1 : 0;
  if (kind == UL::kKindTeamRule && uniform->team_id == UL::kKindRefusedTeam) return 0;
  return UL::Unlocked(need) ? 1 : 0;
}

int32_t GameMode_CountAvailableUniforms(const TEAMDATA* team, uint32_t flags) {
  const int32_t count = RosterData_CountUniformsOfTeam(team);
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) n += GameMode_IsUniformAvailable(RosterData_GetTeamUniformAt(team, i), flags);
  return n;
}

void GameMode_SelectHomeUniform(uint32_t flags) {
  GameMode_SetHomeUniform(UL::DefaultUniform(GameMode_GetHomeTeam(), 0, flags));
}
void GameMode_SelectAwayUniform(uint32_t flags) {
  GameMode_SetAwayUniform(UL::DefaultUniform(GameMode_GetAwayTeam(), 1, flags));
}

int32_t GameMode_NextUniform(int32_t side, uint32_t flags) { return UL::StepUniform(side, flags, 1); }
int32_t GameMode_PreviousUniform(int32_t side, uint32_t flags) { return UL::StepUniform(side, flags, -1); }
int32_t GameMode_NextHomeUniform(uint32_t flags) { return GameMode_NextUniform(1, flags); }
int32_t GameMode_NextAwayUniform(uint32_t flags) { return GameMode_NextUniform(0, flags); }
int32_t GameMode_PreviousHomeUniform(uint32_t flags) { return GameMode_PreviousUniform(1, flags); }
int32_t GameMode_PreviousAwayUniform(uint32_t flags) { return GameMode_PreviousUniform(0, flags); }

int32_t GameMode_GetUniformOrdinal(const TEAMDATA* team, int32_t n) {
  if (!team) return -1;
  const int32_t count = RosterData_GetUniformCount();
  int32_t seen = 0;
  for (int32_t i = 0; i <= n && i < count; ++i) {
    const UNIFORMDATA* u = RosterData_GetUniform(i);
    seen += u && u->team_id == team->team_id;
  }
  return seen - 1;
}

// ------------------------------------------------------------------ venues

int32_t GameMode_CountVenuesOfKinds(uint32_t mask) {
  const int32_t count = RosterData_GetStadiumCount();
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i)
    if (const STADIUMDATA* v = RosterData_GetStadium(i)) n += (mask >> RosterRecord_ReadField(v, UL::kVenueKind)) & 1u;
  return n;
}

STADIUMDATA* GameMode_GetNthVenueOfKinds(uint32_t mask, int32_t n) {
  return UL::NthOrFirst<STADIUMDATA>(
      RosterData_GetStadiumCount(), [](int32_t i) { return RosterData_GetStadium(i); },
      [mask](const STADIUMDATA* v) { return ((mask >> RosterRecord_ReadField(v, UL::kVenueKind)) & 1u) != 0; },
      n);
}

// ----------------------------------------------------------------- colours

uint32_t GameMode_GetTeamColorEntry(int32_t index) {
  return UL::kTeamColors[index >= 0 && index < GAMEMODE_TEAM_COLORS ? index : 0];
}
uint32_t GameMode_GetMarkerColor(int32_t index) {
  return UL::kMarkerColors[index >= 0 && index < GAMEMODE_MARKER_COLORS ? index : 0];
}

// ------------------------------------------------------- saved set-up words

TEAMDATA* GameMode_SavedTeamOrCurrent(int32_t index, TEAMDATA* current) {
  TEAMDATA* team = index >= 0 ? RosterData_GetTeam(index) : nullptr;
  return team ? team : current;
}

STADIUMDATA* GameMode_SavedVenueOrCurrent(int32_t id, STADIUMDATA* current) {
  const int32_t count = RosterData_GetStadiumCount();
  for (int32_t i = 0; i < count; ++i) {
    STADIUMDATA* v = RosterData_GetStadium(i);
    if (v && RosterRecord_ReadField(v, UL::kVenueIdLow) == id) return v;
  }
  return current;
}

int32_t GameMode_SavedUniformOrDefault(const TEAMDATA* team, int32_t index, int32_t default_index) {
  return index >= 0 && index < RosterData_CountUniformsOfTeam(team) ? index : default_index;
}
