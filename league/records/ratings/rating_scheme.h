// The rating scheme of PLAYERDATA: 35 rating bytes (+328), 22 two-bit
// rating levels (+364, +368) and 92 attribute bytes (+372), numbered by
// RATING_INDEX 0..150, with the one encoding every reader and writer uses.
// A rating byte reads min(99, 25 + (raw + 1) div 3) and a value v stores
// the low 8 bits of (v - 25) * 3; a level reads {40, 60, 80, 95}; an
// attribute byte reads min(100, byte). The rating getters add the shoe
// bonus of the player's shoe (0 without a shoe catalogue) and clamp to
// 25..99; the base getters leave it out. Getters never write and accept
// rows outside the roster (in-match copies). The per-field operations take
// an index of their own block unchecked; the by-index dispatch over all
// 151 indices, which checks, is field_access.h.
//
// The setters store through the write guard and marks; a rating or level
// write also clears the overall-valid bit (bit 8 of +188) and raises the
// process-wide ratings-changed flag (1 at start-up), even when the roster's
// write lock refuses the store. Attribute writes do neither.
//
// What the ratings need of later subsystems (the running match, the shoe
// catalogue, the franchise's rating modifiers and field evaluator, the
// player model) is handed down in ROSTERRECORD_SERVICES; a null entry
// answers as a world without that service. Main thread only.
#pragma once
#include <cstdint>

#include "league/records/record_fields.h"

struct PLAYERDATA;
struct TEAMDATA;

enum RATING_INDEX : int32_t {
  RATING_INDEX_FIRST_BYTE = 0,
  RATING_INDEX_FIRST_LEVEL = 35,
  RATING_INDEX_FIRST_ATTRIBUTE = 57,
  RATING_INDEX_OVERALL = 149,
  RATING_INDEX_HEIGHT_COMPOSITE = 150,
  RATING_INDEX_COUNT = 151,
};
constexpr int32_t RATING_BYTE_COUNT = 35;
constexpr int32_t RATING_COUNT = 57;
constexpr int32_t RATING_ATTRIBUTE_COUNT = 92;

// Bit 8 of +188 is 1 while the cached overall matches the ratings.
inline constexpr RECORD_FIELD PLAYERDATA_OVERALL_VALID = {188, 8, 1, 0};
inline constexpr RECORD_FIELD PLAYERDATA_SHOE_ID = {152, 0, 12, 0};
inline constexpr RECORD_FIELD PLAYERDATA_SHOE_KIND = {152, 12, 3, 0};

// ------------------------------------------------- handed-down services

struct ROSTERRECORD_SERVICES {
  // Non-null while a match runs.
  void* (*get_active_match)();
  // The bonus that shoe (kind, id) grants to rating index; 0 elsewhere.
  int32_t (*get_shoe_rating_bonus)(int32_t kind, int32_t id, int32_t index);
  // The shoe catalogue's 48-byte rows and their count.
  const uint8_t* (*get_shoe_catalogue)(int32_t* out_rows);
  int32_t (*get_player_rating_modifier)(const PLAYERDATA* player, int32_t index);
  // The franchise team modifier of index 0..150: with team null and derive
  // set, the player's own team's; 0 when neither names a team.
  int32_t (*get_team_field_modifier)(const PLAYERDATA* player, int32_t index, const TEAMDATA* team,
                                     int32_t derive_team);
  // The franchise's evaluation of field index for a progression record;
  // without it the field's current value.
  int32_t (*evaluate_field)(const void* record, int32_t index, const TEAMDATA* team, int32_t argument);
  int32_t (*get_player_value_tier)(const PLAYERDATA* player);
  TEAMDATA* (*get_user_team)();
  void* (*get_player_model_object)();
  int32_t (*is_player_model_slot_empty)();
  int32_t (*is_menu_player_ready)();
};
// Copies the table; null restores the empty world.
void RosterRecord_SetServices(const ROSTERRECORD_SERVICES* services);
const ROSTERRECORD_SERVICES& RosterRecord_GetServices();
int32_t RosterRecord_IsMatchRunning();

// ------------------------------------------------- encodings

inline int32_t RosterRecord_DecodeRatingByte(uint32_t raw) {
  float x = static_cast<float>(raw) * 0.33333334f + 25.0f;
  x = x + 0.5f;
  int32_t v = static_cast<int32_t>(x);
  if (v < 25) v = 25;
  if (v >= 99) v = 99;
  return v;
}
inline uint8_t RosterRecord_EncodeRatingByte(int32_t value) { return static_cast<uint8_t>((value - 25) * 3); }
int32_t RosterRecord_GetLevelValue(int32_t level);  // 0..3 -> 40, 60, 80, 95; else 40
int32_t RosterRecord_GetLevelOfValue(int32_t value);
inline int32_t RosterRecord_DecodeAttribute(uint32_t raw) { return raw < 100 ? static_cast<int32_t>(raw) : 100; }
// The word and bit of level index 35..56.
RECORD_FIELD RosterRecord_GetLevelField(int32_t index);

// ------------------------------------------------- getters

// Rating index 0..56.
int32_t RosterRecord_GetBaseRating(const PLAYERDATA* player, int32_t index);
int32_t RosterRecord_GetShoeBonus(const PLAYERDATA* player, int32_t index);
int32_t RosterRecord_ComputeRating(const PLAYERDATA* player, int32_t index);
inline int32_t RosterRecord_GetRating(const PLAYERDATA* player, int32_t index) {
  return RosterRecord_ComputeRating(player, index);
}
// Attribute 0..91 (RATING_INDEX 57 + n).
int32_t RosterRecord_GetAttribute(const PLAYERDATA* player, int32_t n);

int32_t RosterRecord_GetRatingCategory(int32_t index);  // 0..8; 0 outside 0..150
float RosterRecord_GetRating33Fraction(const PLAYERDATA* player);

// ------------------------------------------------- setters

int32_t RosterRecord_SetRating(PLAYERDATA* player, int32_t index, int32_t value);       // 0..34
int32_t RosterRecord_SetRatingLevel(PLAYERDATA* player, int32_t index, int32_t value);  // 35..56
int32_t RosterRecord_SetAttribute(PLAYERDATA* player, int32_t n, int32_t value);        // 0..91
// The stored forms, guarded and marked, without the overall-valid bit and
// the flag: a rating byte (index 0..34) and a level 0..3 (index 35..56).
void RosterRecord_SetPlayerRatingByte(PLAYERDATA* player, int32_t index, int32_t raw);
void RosterRecord_SetPlayerRatingLevelRaw(PLAYERDATA* player, int32_t index, int32_t level);
void RosterRecord_SetRatingsChanged(int32_t value);
int32_t RosterRecord_GetRatingsChanged();

// ------------------------------------------------- per-index entry points

// 1##NN - 100 reads the two digits as decimal (08 and 09 are no octals).
#define KZ_RATING_INDEX_LIST(X)                                                                            \
  X(00) X(01) X(02) X(03) X(04) X(05) X(06) X(07) X(08) X(09) X(10) X(11) X(12) X(13) X(14) X(15) X(16)     \
  X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33)     \
  X(34)
#define KZ_LEVEL_INDEX_LIST(X) \
  X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) X(49) X(50) X(51) X(52) \
  X(53) X(54) X(55) X(56)
#define KZ_ATTRIBUTE_INDEX_LIST(X)                                                                         \
  KZ_RATING_INDEX_LIST(X) KZ_LEVEL_INDEX_LIST(X) X(57) X(58) X(59) X(60) X(61) X(62) X(63) X(64) X(65)     \
  X(66) X(67) X(68) X(69) X(70) X(71) X(72) X(73) X(74) X(75) X(76) X(77) X(78) X(79) X(80) X(81) X(82)   \
  X(83) X(84) X(85) X(86) X(87) X(88) X(89) X(90) X(91)

#define KZ_RATING_GETTERS(NN)                                                                         \
  inline int32_t RosterRecord_GetBaseRating##NN(const PLAYERDATA* p) {                                \
    return RosterRecord_GetBaseRating(p, 1##NN - 100);                                                \
  }                                                                                                   \
  inline int32_t RosterRecord_ComputeRating##NN(const PLAYERDATA* p) {                                \
    return RosterRecord_ComputeRating(p, 1##NN - 100);                                                \
  }                                                                                                   \
  inline int32_t RosterRecord_GetRating##NN(const PLAYERDATA* p) { return RosterRecord_GetRating(p, 1##NN - 100); }
#define KZ_RATING_SETTER(NN) \
  inline int32_t RosterRecord_SetRating##NN(PLAYERDATA* p, int32_t v) { return RosterRecord_SetRating(p, 1##NN - 100, v); }
#define KZ_LEVEL_SETTER(NN)                                                  \
  inline int32_t RosterRecord_SetRatingLevel##NN(PLAYERDATA* p, int32_t v) { \
    return RosterRecord_SetRatingLevel(p, 1##NN - 100, v);                   \
  }
#define KZ_ATTRIBUTE_ACCESSORS(NN)                                                                             \
  inline int32_t RosterRecord_GetAttribute##NN(const PLAYERDATA* p) { return RosterRecord_GetAttribute(p, 1##NN - 100); } \
  inline int32_t RosterRecord_SetAttribute##NN(PLAYERDATA* p, int32_t v) {                                   \
    return RosterRecord_SetAttribute(p, 1##NN - 100, v);                                                     \
  }
KZ_RATING_INDEX_LIST(KZ_RATING_GETTERS)
KZ_LEVEL_INDEX_LIST(KZ_RATING_GETTERS)
KZ_RATING_INDEX_LIST(KZ_RATING_SETTER)
KZ_LEVEL_INDEX_LIST(KZ_LEVEL_SETTER)
KZ_ATTRIBUTE_INDEX_LIST(KZ_ATTRIBUTE_ACCESSORS)
// The roll after a pass (attribute 37) and the post entry (attribute 34),
// held to 0..100.
inline int32_t RosterRecord_GetRollAttribute(const PLAYERDATA* p) {
  const int32_t v = RosterRecord_GetAttribute37(p);
  return v < 0 ? 0 : (v > 100 ? 100 : v);
}
inline int32_t RosterRecord_GetEntryAttribute(const PLAYERDATA* p) {
  const int32_t v = RosterRecord_GetAttribute34(p);
  return v < 0 ? 0 : (v > 100 ? 100 : v);
}
// The end-of-clock shooting attribute: attribute 45, held to 0..100.
inline int32_t RosterRecord_GetClockEndAttribute(const PLAYERDATA* p) {
  const int32_t v = RosterRecord_GetAttribute45(p);
  return v < 0 ? 0 : (v > 100 ? 100 : v);
}
