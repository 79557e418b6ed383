// The default league: every name is made up from syllables, every number
// comes from one seeded generator in a fixed order, so one seed always
// gives the same bytes.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "league/records/hot_zones.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/head_data.h"
#include "league/roster/league_date.h"
#include "tools/play/play_data_writer.h"
#include "tools/roster/roster_writer.h"

namespace default_league_local {

struct RANDOM {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int32_t Range(int32_t lo, int32_t hi) {  // inclusive
    return lo + static_cast<int32_t>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
};

const char* const kOnsets[] = {"B", "D", "K", "L", "M", "N", "R", "S", "T", "V", "Z", "Br", "Dr", "Kr", "Tr", "Sh"};
const char* const kVowels[] = {"a", "e", "i", "o", "u", "ai", "ou"};
const char* const kCodas[] = {"", "n", "r", "l", "s", "x", "m", "th"};

constexpr int32_t kNoLeagueSlot = 0x7FFF;
constexpr int32_t kFeaturedIds[2] = {513, 514};
constexpr int32_t kFeaturedGroup = 14;     // never selectable
constexpr int32_t kFeaturedDivision = 7;  // outside the league's divisions
constexpr uint64_t kFeaturedStream = 0x0201'0202ull;

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string Syllable(RANDOM* r, int coda) {
  std::string s = kOnsets[r->Next() % 16];
  s += kVowels[r->Next() % 7];
  if (coda) s += kCodas[r->Next() % 8];
  return s;
}

// A made-up name of the given syllable count, unique within used.
std::string MakeName(RANDOM* r, int syllables, std::set<std::string>* used) {
  for (;;) {
    std::string s;
    for (int i = 0; i < syllables; ++i) {
      std::string part = Syllable(r, i == syllables - 1);
      if (i > 0) part[0] = static_cast<char>(part[0] - 'A' + 'a');
      s += part;
    }
    if (used->insert(s).second) return s;
  }
}

std::string Upper(const std::string& s, size_t n) {
  std::string out;
  for (char c : s)
    if (out.size() < n && c >= 'A' && c <= 'z') out += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  while (out.size() < n) out += 'X';
  return out;
}

struct BUILD {
  ROSTER_WRITER* w = nullptr;
  ROSTER_WRITER_LEAGUE c;
  RANDOM r = {0};
  std::vector<std::string> first_names, last_names;
  std::vector<uint32_t> first_texts, last_texts;
  int32_t next_player = 0;
  int32_t next_head = 0;
  int32_t next_staff = 0;
  int32_t next_uniform = 0;
  int32_t next_record = 62;
};

// A cleared record-book row: its record scope and stat row, and the default
// mark that a cleared record carries.
void DescribeRecord(ROSTER_WRITER* w, uint32_t record, int32_t scope, int32_t row) {
  RosterRecord_StoreField(w->At(record), RECORD_FIELD{12, 21, 3, 0}, scope);
  RosterRecord_StoreField(w->At(record), RECORD_FIELD{12, 24, 5, 0}, row);
  RosterRecord_StoreField(w->At(record), RECORD_FIELD{12, 30, 1, 0}, 1);
}

// The shooting attributes reshaped by position from their draws (no new
// draws): the touch at the rim (1), from 12 ft (2), from 19 ft (3) and from
// three (4). Uniform draws gave a centre a guard's three, so big men rolled
// long shots and took them as readily as the guards. The shot kind a
// holder rolls weighs these touches: guards and wings carry their three
// above their long two and a lighter 12 ft touch, so that their long shots
// come from beyond the arc.
void ShapeShooting(PLAYERDATA* p, int32_t position) {
  struct SPAN {
    int32_t lo, hi;
  };
  static const SPAN kSpans[4][5] = {
      {{45, 75}, {45, 75}, {50, 80}, {60, 90}, {62, 92}},  // rim
      {{25, 45}, {25, 45}, {32, 55}, {45, 70}, {50, 80}},  // 12 ft
      {{35, 58}, {35, 58}, {38, 64}, {40, 62}, {25, 45}},  // 19 ft
      {{75, 99}, {75, 99}, {70, 99}, {50, 80}, {20, 40}},  // three
  };
  const int32_t at = std::clamp(position, 0, 4);
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t a = std::clamp(static_cast<int32_t>(p->attributes[1 + k]), 20, 100);
    const SPAN s = kSpans[k][at];
    p->attributes[1 + k] = static_cast<uint8_t>(s.lo + (a - 20) * (s.hi - s.lo) / 80);
  }
}

// The rated range (the composite of ratings 12, 13 and levels 50-56) bounds
// where a player may shoot at all: below 65 nothing comes from beyond 518 cm.
// Drawn apart from the three-point touch, half the league's shooters could
// take no three. A player with a three-point touch of 55 or more carries the
// top level in 50-56; the rest keep their drawn levels (no new draws).
void ShapeRange(PLAYERDATA* p) {
  constexpr int32_t kShooterTouch = 55;
  if (p->attributes[4] < kShooterTouch) return;
  p->levels364 |= 3u << (2 * (50 - 35));
  p->levels368 |= 0xFFFu;  // levels 51..56
}

// The free-throw rating reshaped by position from its draw (no new
// draws): the free throw goes in at the rating's chance, and the tier's
// base levels gave the league about 66 %. Spread over a real league's
// range instead: guards about 73 to 93, wings a little lower, centres
// about 58 to 84, the order within a position kept.
void ShapeFreeThrow(PLAYERDATA* p, int32_t position) {
  struct SPAN {
    int32_t lo, hi;
  };
  static const SPAN kSpans[5] = {{73, 93}, {73, 93}, {67, 90}, {63, 87}, {58, 84}};
  constexpr int32_t kDrawnLo = 38, kDrawnHi = 96;  // tier base, lean and spread
  constexpr int32_t kFreeThrow = 4;  // the stored rating the game's free-throw rating reads
  const SPAN s = kSpans[std::clamp(position, 0, 4)];
  const int32_t v = std::clamp(RosterRecord_DecodeRatingByte(p->ratings[kFreeThrow]), kDrawnLo, kDrawnHi);
  const int32_t shaped = s.lo + (v - kDrawnLo) * (s.hi - s.lo) / (kDrawnHi - kDrawnLo);
  p->ratings[kFreeThrow] = RosterRecord_EncodeRatingByte(shaped);
}

// Ratings shaped by position: guards lean on the first third of the
// ratings, forwards on the middle, centres on the last; tier sets the level.
void WriteRatings(BUILD* b, PLAYERDATA* p, int32_t position, int32_t tier) {
  static const int32_t kBase[4] = {82, 72, 63, 52};  // star, starter, rotation, bench
  for (int32_t i = 0; i < 35; ++i) {
    const int32_t third = i * 3 / 35;
    const int32_t lean = position <= 1 ? (third == 0 ? 8 : third == 2 ? -8 : 0)
                         : position == 2 ? (third == 1 ? 6 : 0)
                                         : (third == 2 ? 8 : third == 0 ? -8 : 0);
    int32_t v = kBase[tier] + lean + b->r.Range(-6, 6);
    v = std::clamp(v, 25, 99);
    p->ratings[i] = static_cast<uint8_t>((v - 25) * 3);
  }
  p->levels364 = static_cast<uint32_t>(b->r.Next());
  p->levels368 = static_cast<uint32_t>(b->r.Next()) & 0xFFFu;
  for (uint8_t& a : p->attributes) a = static_cast<uint8_t>(b->r.Range(20, 100));
  ShapeShooting(p, position);
  ShapeFreeThrow(p, position);
  // The long-range make rating (3) leans on the three-point touch that
  // picks his shots: drawn apart, poor shooters from range took as many
  // threes as good ones. The mean of the two is raised a little, no more:
  // the long-range curves give it a real league's threes (about 36 %); 12
  // put nearly one shooter in five at 95 or more and the league's threes
  // at 39 %.
  constexpr int32_t kLongRangeLift = 5;
  const int32_t v3 = p->ratings[3] / 3 + 25;
  const int32_t lean3 = std::clamp((v3 + p->attributes[4]) / 2 + kLongRangeLift, 25, 99);
  p->ratings[3] = static_cast<uint8_t>((lean3 - 25) * 3);
  ShapeRange(p);
}

// The preferred play types of a position (made up: the guards call the
// handler's plays first, the big men the featured team-mates' and post
// plays): the first in bits 25-28 of the first play-style word, the other
// three in the low nibbles of the second. No draws, so the rest of the
// league is generated as before.
void WritePlayStyles(PLAYERDATA* p, int32_t position) {
  static const uint8_t kTypes[5][4] = {{1, 6, 4, 2}, {1, 5, 6, 2}, {6, 5, 2, 1}, {2, 7, 8, 1}, {2, 8, 7, 1}};
  const uint8_t* t = kTypes[position >= 0 && position < 5 ? position : 0];
  uint8_t* bytes = reinterpret_cast<uint8_t*>(p);
  uint32_t first = 0, second = 0;
  std::memcpy(&first, bytes + 172, 4);
  std::memcpy(&second, bytes + 176, 4);
  first = (first & ~(0xFu << 25)) | static_cast<uint32_t>(t[0]) << 25;
  second = (second & ~0xFFFu) | t[1] | static_cast<uint32_t>(t[2]) << 4 | static_cast<uint32_t>(t[3]) << 8;
  std::memcpy(bytes + 172, &first, 4);
  std::memcpy(bytes + 176, &second, 4);
}

// Made-up shot zones: average everywhere but one hot zone, and a second
// for the top tier; no draws, so the rest of the league is generated as
// before.
void WriteHotZones(PLAYERDATA* p, int32_t i, int32_t position, int32_t tier) {
  for (int32_t z = 1; z <= PLAYERDATA_HOT_ZONES; ++z) PlayerData_SetHotZoneLevel(p, z, PLAYERDATA_ZONE_AVERAGE);
  PlayerData_SetHotZoneLevel(p, 1 + (i * 3 + position) % PLAYERDATA_HOT_ZONES, PLAYERDATA_ZONE_HOT);
  if (tier == 0) PlayerData_SetHotZoneLevel(p, 1 + (i * 7 + 5) % PLAYERDATA_HOT_ZONES, PLAYERDATA_ZONE_HOT);
}

// One player row of table 2 at index i; team is the team row's offset or 0.
void WritePlayer(BUILD* b, int32_t i, uint32_t team, int32_t position, int32_t tier, int32_t slot_kind) {
  static const float kHeight[5] = {188.0f, 196.0f, 201.0f, 206.0f, 212.0f};
  static const float kWeight[5] = {190.0f, 205.0f, 220.0f, 237.0f, 255.0f};
  ROSTER_WRITER* w = b->w;
  const uint32_t row = w->Row(ROSTER_TABLE_PLAYERS, i);
  PLAYERDATA* p = w->Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i);
  if (slot_kind) {
    // A free slot for an imported or created player: room for 15 characters.
    w->SetReference(row + offsetof(PLAYERDATA, first_name), w->AddTextStorage(15));
    w->SetReference(row + offsetof(PLAYERDATA, last_name), w->AddTextStorage(15));
    w->SetReference(row + offsetof(PLAYERDATA, text236), w->AddTextStorage(15));
  } else {
    const size_t f = b->r.Next() % b->first_texts.size();
    const size_t l = b->r.Next() % b->last_texts.size();
    w->SetReference(row + offsetof(PLAYERDATA, first_name), b->first_texts[f]);
    w->SetReference(row + offsetof(PLAYERDATA, last_name), b->last_texts[l]);
  }
  p->height_cm = kHeight[position] + static_cast<float>(b->r.Range(-4, 4));
  p->weight_lb = kWeight[position] + static_cast<float>(b->r.Range(-12, 12));
  w->SetReference(row + offsetof(PLAYERDATA, team), team);
  const uint16_t unique = static_cast<uint16_t>(i + 1);
  p->unique_id = unique;
  RosterRecord_StoreField(p, PLAYERDATA_ID_KEY, unique);
  const int32_t age = tier == 0 ? b->r.Range(24, 33) : b->r.Range(19, 36);
  RosterRecord_StoreField(p, PLAYERDATA_BIRTH_YEAR, 2011 - age);
  RosterRecord_StoreField(p, PLAYERDATA_BIRTH_MONTH, b->r.Range(1, 12));
  RosterRecord_StoreField(p, PLAYERDATA_BIRTH_DAY, b->r.Range(1, 28));
  RosterRecord_StoreField(p, PLAYERDATA_SLOT_KIND, slot_kind);
  RosterRecord_StoreField(p, PLAYERDATA_ACTIVE, slot_kind ? 0 : 1);
  RosterRecord_StoreField(p, PLAYERDATA_POSITION, position);
  WritePlayStyles(p, position);
  WriteHotZones(p, i, position, tier);
  RosterRecord_StoreField(p, PLAYERDATA_HANDEDNESS, b->r.Range(0, 9) == 0 ? 1 : 0);
  for (int16_t& s : p->stat_slots) s = -1;
  p->player_slot = 0xFFFF;
  RosterRecord_StoreField(p, PLAYERDATA_SKIN_TONE, b->r.Range(0, 5));
  RosterRecord_StoreField(p, PLAYERDATA_HAIR_STYLE, b->r.Range(0, 40));
  RosterRecord_StoreField(p, PLAYERDATA_ROLE, position * 6 + tier);
  for (int32_t& v : p->editor_values) v = b->r.Range(1, 10);
  // The data set's heads 1-4 and stock shoes 1-3 of kind 0, by row.
  p->value58 = static_cast<uint16_t>(1 + i % 4);
  p->word152 = static_cast<uint32_t>(1 + i % 3);
  if (team) {
    static const int32_t kSalary[4] = {18000000, 9000000, 4000000, 1200000};
    const int32_t years = b->r.Range(1, 5);
    RosterRecord_StoreField(p, PLAYERDATA_CONTRACT_STATUS, 1);
    RosterRecord_StoreField(p, PLAYERDATA_CONTRACT_YEARS, years);
    const int32_t amount = kSalary[tier] + b->r.Range(0, kSalary[tier] / 2);
    for (int32_t y = 0; y < years; ++y) p->contract[y] = amount + y * (amount / 20);
  }
  if (!slot_kind) WriteRatings(b, p, position, tier);
  // Every player carries a head shape.
  const int32_t h = b->next_head++;
  HEADDATA* head = w->Record<HEADDATA>(ROSTER_TABLE_HEADS, h);
  for (uint8_t& m : head->morph) m = static_cast<uint8_t>(b->r.Next());
  w->SetReference(row + offsetof(PLAYERDATA, head), w->Row(ROSTER_TABLE_HEADS, h));
}

void WriteUniform(BUILD* b, const TEAMDATA* team, int32_t side, const std::u16string& name) {
  const int32_t i = b->next_uniform++;
  const uint32_t row = b->w->Row(ROSTER_TABLE_UNIFORMS, i);
  UNIFORMDATA* u = b->w->Record<UNIFORMDATA>(ROSTER_TABLE_UNIFORMS, i);
  u->team_id = team->team_id;
  RosterRecord_StoreField(u, UNIFORMDATA_SIDE, side);
  RosterRecord_StoreField(u, UNIFORMDATA_NUMBER, 0);
  RosterRecord_StoreField(u, UNIFORMDATA_COLOURS_DEFINED, 1);
  b->w->SetReference(row + offsetof(UNIFORMDATA, text8), b->w->AddText(side ? u"Away" : u"Home"));
  b->w->SetReference(row + offsetof(UNIFORMDATA, text12), b->w->AddText(name));
  const uint32_t primary = 0xFF000000u | uint32_t{team->primary_colour[0]} << 16 |
                           uint32_t{team->primary_colour[1]} << 8 | team->primary_colour[2];
  const uint32_t secondary = 0xFF000000u | uint32_t{team->secondary_colour[0]} << 16 |
                             uint32_t{team->secondary_colour[1]} << 8 | team->secondary_colour[2];
  const uint32_t base = side ? primary : 0xFFF4F4F4u;
  const uint32_t trim = side ? secondary : primary;
  const uint32_t colours[6] = {base, trim, secondary, base, trim, 0xFF202020u};
  std::memcpy(u->colours, colours, sizeof colours);
}

// The team row: arena with nine texts, colours, two uniforms, staff for a
// league team; a custom-team slot gets text storage and no players. A team
// given its id is one of the featured teams: no league slot.
void WriteTeam(BUILD* b, int32_t t, int32_t custom, std::set<std::string>* used, int32_t id = -1) {
  ROSTER_WRITER* w = b->w;
  const uint32_t row = w->Row(ROSTER_TABLE_TEAMS, t);
  TEAMDATA* team = w->Record<TEAMDATA>(ROSTER_TABLE_TEAMS, t);
  team->team_id = static_cast<uint16_t>(id >= 0 ? id : t);
  team->league_slot = static_cast<uint16_t>(id >= 0 ? kNoLeagueSlot : t);
  for (int32_t c = 0; c < 3; ++c) {
    team->primary_colour[c] = static_cast<uint8_t>(b->r.Next());
    team->secondary_colour[c] = static_cast<uint8_t>(b->r.Next());
  }
  for (int16_t& s : team->stat_slots) s = -1;
  RosterRecord_StoreField(team, TEAMDATA_GROUP, custom ? 4 : 0);
  RosterRecord_StoreField(team, TEAMDATA_DIVISION, custom ? 6 : t / 5);
  // Fan interest (+156) spread over the league without a draw, so the rest
  // of the roster stays as it was; hype follows it a step lower.
  if (!custom) {
    team->value156 = 0.55f + 0.45f * static_cast<float>((t * 11) % 30) / 29.0f;
    team->value160 = 0.8f * team->value156;
  }
  const std::string city = custom ? "Custom" : MakeName(&b->r, 2, used);
  const std::string nick = custom ? std::to_string(t - b->c.teams + 1) : MakeName(&b->r, 2, used) + "s";
  const std::string full = city + " " + nick;
  if (custom) {
    w->SetReference(row + offsetof(TEAMDATA, name), w->AddTextStorage(15, Wide(full)));
    w->SetReference(row + offsetof(TEAMDATA, abbreviation), w->AddTextStorage(3, u"C" + Wide(nick).substr(0, 2)));
    w->SetReference(row + offsetof(TEAMDATA, text88), w->AddTextStorage(15, Wide(city)));
    w->SetReference(row + offsetof(TEAMDATA, text92), w->AddTextStorage(15, Wide(nick)));
    w->SetReference(row + offsetof(TEAMDATA, text380), w->AddTextStorage(15));
  } else {
    w->SetReference(row + offsetof(TEAMDATA, name), w->AddText(Wide(full)));
    w->SetReference(row + offsetof(TEAMDATA, abbreviation), w->AddText(Wide(Upper(city, 3))));
    w->SetReference(row + offsetof(TEAMDATA, text88), w->AddText(Wide(city)));
    w->SetReference(row + offsetof(TEAMDATA, text92), w->AddText(Wide(nick)));
  }
  // The arena: nine texts, its venue id the team's index. Every made-up
  // arena shares the one stadium, advertising-board and LED-board package
  // (+16, +20, +24) the data set ships.
  const uint32_t arena = w->Row(ROSTER_TABLE_STADIUMS, t);
  const std::string hall = custom ? "Custom Arena " + nick : MakeName(&b->r, 3, used);
  const std::string texts[9] = {hall + " Arena",
                                hall,
                                ROSTER_WRITER_STADIUM_PACKAGE,
                                ROSTER_WRITER_ADBOARD_PACKAGE,
                                ROSTER_WRITER_LED_PACKAGE,
                                city + " Court",
                                "Home",
                                hall + " Hall",
                                Upper(city, 3) + " Arena"};
  for (int32_t k = 0; k < 9; ++k) w->SetReference(arena + 8 + 4 * k, w->AddText(Wide(texts[k])));
  RosterRecord_StoreField(w->At(arena), RECORD_FIELD{48, 0, 11, 1}, t);
  RosterRecord_StoreField(w->At(arena), RECORD_FIELD{48, 22, 3, 0}, custom ? 0 : 1);
  // Its capacity: 17,000 to 19,900 seats.
  RosterRecord_StoreField(w->At(arena), RECORD_FIELD{44, 0, 16, 0}, 17000 + 100 * t);
  w->SetReference(row + offsetof(TEAMDATA, arena), arena);
  WriteUniform(b, team, 0, Wide(full + " Home"));
  WriteUniform(b, team, 1, Wide(full + " Away"));
  // Single-game record rows: ten of the season, ten of the playoffs.
  for (int32_t k = 0; k < 20; ++k) {
    const uint32_t record = w->Row(ROSTER_TABLE_RECORDS, b->next_record++);
    w->SetReference(row + offsetof(TEAMDATA, season_records) + 4 * k, record);
    DescribeRecord(w, record, k < 10 ? 0 : 1, k % 10);
  }
  if (custom) return;
  // Staff of roles 0..3.
  for (int32_t role = 0; role < b->c.staff_per_team; ++role) {
    const int32_t s = b->next_staff++;
    const uint32_t srow = w->Row(ROSTER_TABLE_STAFF, s);
    COACHDATA* staff = w->Record<COACHDATA>(ROSTER_TABLE_STAFF, s);
    w->SetReference(srow + offsetof(COACHDATA, first_name), b->first_texts[b->r.Next() % b->first_texts.size()]);
    w->SetReference(srow + offsetof(COACHDATA, last_name), b->last_texts[b->r.Next() % b->last_texts.size()]);
    for (int16_t& slot : staff->stat_slots) slot = -1;
    for (uint8_t& tendency : staff->tendencies) tendency = static_cast<uint8_t>(b->r.Range(30, 80));
    RosterRecord_StoreField(staff, COACHDATA_STAFF_ID, s);
    RosterRecord_StoreField(staff, COACHDATA_TEAM_ID, team->team_id);
    RosterRecord_StoreField(staff, COACHDATA_ROLE, role);
    RosterRecord_StoreField(staff, COACHDATA_STATUS, 1);
    w->SetReference(row + offsetof(TEAMDATA, staff) + 4 * role, srow);
  }
  // Fifteen players: three per position, stars and starters first, bench last.
  int32_t payroll = 0;
  std::vector<uint32_t> rows(b->c.per_team);
  for (int32_t k = 0; k < b->c.per_team; ++k) {
    const int32_t position = k % 5;
    const int32_t tier = k < 2 ? 0 : k < 5 ? 1 : k < 10 ? 2 : 3;
    const int32_t i = b->next_player++;
    WritePlayer(b, i, row, position, tier, 0);
    // The list slot's default share of the 240 rotation minutes (none past
    // the twelfth), so that a match's coach knows his rotation.
    RosterRecord_StoreField(w->Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i), PLAYERDATA_MINUTES,
                            RosterRecord_GetDefaultSlotMinutes(k));
    rows[k] = w->Row(ROSTER_TABLE_PLAYERS, i);
    payroll += w->Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i)->contract[0];
    w->SetReference(row + 4 * k, rows[k]);
  }
  team->player_count = b->c.per_team;
  team->payroll = payroll;
  for (int32_t p = 0; p < 5; ++p) w->SetReference(row + offsetof(TEAMDATA, starters) + 4 * p, rows[p]);
  // All six depth levels are filled (the list's groups of five in turn), so
  // that installing the league finds every chart complete and keeps it.
  for (int32_t level = 0; level < 6 && b->c.per_team >= 5; ++level)
    for (int32_t p = 0; p < 5; ++p)
      w->SetReference(row + offsetof(TEAMDATA, depth_chart) + 4 * (5 * level + p),
                      rows[(5 * level + p) % (b->c.per_team / 5 * 5)]);
}

// The templates of generated players: archetype a plays position
// a * 5 / 31. Table 3 holds a low (tier 0) and a high (tier 1) row per
// archetype, table 5 the archetype's attribute shape.
void WriteTemplates(BUILD* b) {
  ROSTER_WRITER* w = b->w;
  const int32_t n = b->c.archetypes;
  for (int32_t tier = 0; tier < 2; ++tier)
    for (int32_t a = 0; a < n; ++a) {
      PLAYERDATA* p = w->Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS_3, a + n * tier);
      const int32_t position = a * 5 / n;
      WriteRatings(b, p, position, tier ? 2 : 3);
      RosterRecord_StoreField(p, PLAYERDATA_POSITION, position);
      RosterRecord_StoreField(p, PLAYERDATA_ROLE, a);
      for (int16_t& s : p->stat_slots) s = -1;
      p->player_slot = 0xFFFF;
    }
  for (int32_t a = 0; a < n; ++a) {
    PLAYERDATA* p = w->Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS_5, a);
    RosterRecord_StoreField(p, PLAYERDATA_ROLE, a);
    RosterRecord_StoreField(p, PLAYERDATA_POSITION, a * 5 / n);
    for (uint8_t& v : p->attributes) v = static_cast<uint8_t>(b->r.Range(25, 80));
    for (int16_t& s : p->stat_slots) s = -1;
    p->player_slot = 0xFFFF;
  }
}

// Names sorted in name order (letters fold to upper case; the made-up
// names hold letters only).
void WriteNames(BUILD* b, int32_t table, std::vector<std::string>* names, std::vector<uint32_t>* texts) {
  std::sort(names->begin(), names->end(), [](const std::string& x, const std::string& y) {
    return Upper(x, 64) < Upper(y, 64) || (Upper(x, 64) == Upper(y, 64) && x < y);
  });
  b->w->AddTable(table, static_cast<int32_t>(names->size()));
  for (size_t i = 0; i < names->size(); ++i) {
    const uint32_t row = b->w->Row(table, static_cast<int32_t>(i));
    NAMEDATA* n = b->w->Record<NAMEDATA>(table, static_cast<int32_t>(i));
    const uint32_t text = b->w->AddText(Wide((*names)[i]));
    b->w->SetReference(row, text);
    n->first_id = static_cast<uint16_t>(i);
    n->second_id = static_cast<uint16_t>(i);
    texts->push_back(text);
  }
}

void WriteSchedule(BUILD* b) {
  const int32_t kGamesPerRound = b->c.teams / 2;
  b->w->AddTable(ROSTER_TABLE_SCHEDULE, b->c.rounds * kGamesPerRound);
  LEAGUE_DATE day = RosterData_MakeDate(2011, 10, 1, 19, 30);
  int32_t g = 0;
  for (int32_t round = 0; round < b->c.rounds; ++round) {
    // The circle method: team 0 stays, the others turn one place a round.
    const int32_t turn = round % (b->c.teams - 1);
    for (int32_t k = 0; k < kGamesPerRound; ++k) {
      auto at = [turn, b](int32_t place) { return place == 0 ? 0 : 1 + (place - 1 + turn) % (b->c.teams - 1); };
      int32_t home = at(k), away = at(b->c.teams - 1 - k);
      if ((round / (b->c.teams - 1) + k) & 1) std::swap(home, away);
      uint8_t* game = b->w->At(b->w->Row(ROSTER_TABLE_SCHEDULE, g++));
      const uint32_t key = (day & ~31u) | static_cast<uint32_t>(k);
      std::memcpy(game, &key, 4);
      const uint16_t slots[2] = {static_cast<uint16_t>(home), static_cast<uint16_t>(away)};
      std::memcpy(game + 4, slots, 4);
    }
    day = RosterData_SetTimeEndOfDay(day);
    day = RosterData_AddDays(day, 2);
    RosterData_SetDateTime(&day, 19, 30);
  }
}

}  // namespace default_league_local

int RosterWriter_WriteDefaultLeague(ROSTER_WRITER* w, uint64_t seed) {
  return RosterWriter_WriteLeague(w, seed, ROSTER_WRITER_LEAGUE{});
}

int RosterWriter_WriteLeague(ROSTER_WRITER* w, uint64_t seed, const ROSTER_WRITER_LEAGUE& league) {
  using namespace default_league_local;
  BUILD b;
  b.w = w;
  b.c = league;
  b.r = RANDOM{seed};
  std::set<std::string> used;
  for (int32_t i = 0; i < b.c.first_names; ++i) b.first_names.push_back(MakeName(&b.r, 2, &used));
  for (int32_t i = 0; i < b.c.last_names; ++i) b.last_names.push_back(MakeName(&b.r, 3, &used));

  const int32_t featured = std::min(b.c.featured_teams, 2);
  const int32_t players = (b.c.teams + featured) * b.c.per_team + b.c.free_agents + b.c.created_slots +
                          (b.c.custom_teams * b.c.per_team);
  const int32_t teams = b.c.teams + b.c.custom_teams;
  const int32_t rows = teams + featured;
  w->AddTable(ROSTER_TABLE_CHECKSUM, 1);
  w->AddTable(ROSTER_TABLE_INFO, 1);
  w->AddTable(ROSTER_TABLE_PLAYERS, players);
  w->AddTable(ROSTER_TABLE_FREE_AGENTS, 1);
  w->AddTable(ROSTER_TABLE_STADIUMS, rows);
  w->AddTable(ROSTER_TABLE_TEAMS, rows);
  w->AddTable(ROSTER_TABLE_COLLEGES, b.c.colleges);
  w->AddTable(ROSTER_TABLE_STAFF, (b.c.teams + featured) * b.c.staff_per_team + b.c.free_staff);
  w->AddTable(ROSTER_TABLE_STAFF_STATS, b.c.staff_stats);
  w->AddTable(ROSTER_TABLE_PLAYER_STATS, b.c.player_stats);
  w->AddTable(ROSTER_TABLE_TEAM_STATS, b.c.team_stats);
  w->AddTable(ROSTER_TABLE_UNIFORMS, 2 * rows);
  w->AddTable(ROSTER_TABLE_HEADS, players);
  w->AddTable(ROSTER_TABLE_RATINGS, 5);
  w->AddTable(ROSTER_TABLE_RECORDS, (62 + 20 * rows));
  w->AddTable(ROSTER_TABLE_HISTORY, b.c.history);
  w->AddTable(ROSTER_TABLE_TRADES, b.c.trades);
  w->AddTable(ROSTER_TABLE_HALL_OF_FAME, b.c.hall_of_fame);
  if (b.c.matchups > 0) w->AddTable(ROSTER_TABLE_MATCHUPS, b.c.matchups);
  if (b.c.play_books) w->AddTable(ROSTER_TABLE_PLAYBOOKS, b.c.teams);
  if (b.c.archetypes > 0) {
    w->AddTable(ROSTER_TABLE_PLAYERS_3, 2 * b.c.archetypes);
    w->AddTable(ROSTER_TABLE_PLAYERS_5, b.c.archetypes);
  }
  // The league's record rows: 0..9 and 10..19 single game, 20..40 season,
  // 41..61 career.
  for (int32_t i = 0; i < 62; ++i) {
    const int32_t scope = i < 10 ? 2 : i < 20 ? 3 : i < 41 ? 4 : 5;
    const int32_t entry = i < 20 ? i % 10 : i < 41 ? i - 20 : i - 41;
    DescribeRecord(w, w->Row(ROSTER_TABLE_RECORDS, i), scope, entry);
  }
  WriteNames(&b, ROSTER_TABLE_FIRST_NAMES, &b.first_names, &b.first_texts);
  WriteNames(&b, ROSTER_TABLE_LAST_NAMES, &b.last_names, &b.last_texts);
  WriteSchedule(&b);

  // The checksum block: sixteen bytes from the seed, never all zero.
  uint8_t* sum = w->At(w->Row(ROSTER_TABLE_CHECKSUM, 0));
  for (int32_t i = 0; i < 16; i += 8) {
    const uint64_t v = b.r.Next() | 1u;
    std::memcpy(sum + i, &v, 8);
  }
  w->Store32(w->Row(ROSTER_TABLE_INFO, 0), 1);  // pristine

  // Colleges in 25 groups, each eligible with a weight.
  for (int32_t c = 0; c < b.c.colleges; ++c) {
    const uint32_t row = w->Row(ROSTER_TABLE_COLLEGES, c);
    COLLEGEDATA* college = w->Record<COLLEGEDATA>(ROSTER_TABLE_COLLEGES, c);
    w->SetReference(row, w->AddText(Wide(MakeName(&b.r, 2, &used) + " College")));
    RosterRecord_StoreField(college, COLLEGEDATA_GROUP, c % b.c.college_groups);
    RosterRecord_StoreField(college, COLLEGEDATA_ID, c);
    RosterRecord_StoreField(college, COLLEGEDATA_ELIGIBLE, 1);
    RosterRecord_StoreField(college, COLLEGEDATA_WEIGHT, b.r.Range(1, 255));
  }
  for (int32_t t = 0; t < teams; ++t) WriteTeam(&b, t, t >= b.c.teams, &used);
  if (b.c.play_books) {
    const std::vector<uint32_t> keys = PlayWriter_DefaultKeys();
    for (int32_t t = 0; t < b.c.teams; ++t) {
      const uint32_t row = w->Row(ROSTER_TABLE_PLAYBOOKS, t);
      PLAYBOOKDATA* book = w->Record<PLAYBOOKDATA>(ROSTER_TABLE_PLAYBOOKS, t);
      book->id = t;
      for (size_t k = 0; k < keys.size() && k < PLAYBOOKDATA_VALUES; ++k) book->values[k] = static_cast<int32_t>(keys[k]);
      w->SetReference(row + offsetof(PLAYBOOKDATA, name), w->AddText(u"Playbook " + Wide(std::to_string(t + 1))));
    }
  }
  // Free agents, listed in block 0 of the free-agent table.
  const uint32_t block = w->Row(ROSTER_TABLE_FREE_AGENTS, 0);
  for (int32_t k = 0; k < b.c.free_agents; ++k) {
    const int32_t i = b.next_player++;
    WritePlayer(&b, i, 0, k % 5, 2 + (k & 1), 0);
    w->SetReference(block + 4 * k, w->Row(ROSTER_TABLE_PLAYERS, i));
  }
  reinterpret_cast<FREEAGENTDATA*>(w->At(block))->count = b.c.free_agents;
  for (int32_t k = 0; k < b.c.created_slots; ++k) WritePlayer(&b, b.next_player++, 0, k % 5, 3, 1);
  for (int32_t k = 0; k < (b.c.custom_teams * b.c.per_team); ++k) WritePlayer(&b, b.next_player++, 0, k % 5, 3, 2);
  // Colleges of the league's players.
  for (int32_t i = 0; i < b.next_player; ++i)
    if (!RosterRecord_ReadField(w->Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i), PLAYERDATA_SLOT_KIND))
      w->SetReference(w->Row(ROSTER_TABLE_PLAYERS, i) + offsetof(PLAYERDATA, college),
                      w->Row(ROSTER_TABLE_COLLEGES, static_cast<int32_t>(b.r.Next() % b.c.colleges)));
  // Staff without a team.
  for (int32_t k = 0; k < b.c.free_staff; ++k) {
    const int32_t s = b.next_staff++;
    const uint32_t srow = w->Row(ROSTER_TABLE_STAFF, s);
    COACHDATA* staff = w->Record<COACHDATA>(ROSTER_TABLE_STAFF, s);
    w->SetReference(srow, b.first_texts[b.r.Next() % b.first_texts.size()]);
    w->SetReference(srow + 4, b.last_texts[b.r.Next() % b.last_texts.size()]);
    for (int16_t& slot : staff->stat_slots) slot = -1;
    for (uint8_t& tendency : staff->tendencies) tendency = 50;
    RosterRecord_StoreField(staff, COACHDATA_STAFF_ID, s);
    RosterRecord_StoreField(staff, COACHDATA_TEAM_ID, COACHDATA_NO_TEAM);
    RosterRecord_StoreField(staff, COACHDATA_ROLE, k % 4);
    RosterRecord_StoreField(staff, COACHDATA_STATUS, 2);
  }
  // Rating thresholds per position: 24 ascending values.
  for (int32_t p = 0; p < 5; ++p) {
    uint8_t* row = w->At(w->Row(ROSTER_TABLE_RATINGS, p));
    for (int32_t k = 0; k < 24; ++k) row[k] = static_cast<uint8_t>(40 + 2 * k + p);
  }
  if (b.c.archetypes > 0) WriteTemplates(&b);
  // The featured teams last, from their own generator: every row before
  // them, and every draw, is as in a league without them.
  b.r = RANDOM{seed ^ kFeaturedStream};
  const int32_t first_player = b.next_player;
  for (int32_t k = 0; k < featured; ++k) {
    const int32_t t = teams + k;
    WriteTeam(&b, t, 0, &used, kFeaturedIds[k]);
    TEAMDATA* team = w->Record<TEAMDATA>(ROSTER_TABLE_TEAMS, t);
    RosterRecord_StoreField(team, TEAMDATA_GROUP, kFeaturedGroup);
    RosterRecord_StoreField(team, TEAMDATA_DIVISION, kFeaturedDivision);
  }
  for (int32_t i = first_player; i < b.next_player; ++i)
    w->SetReference(w->Row(ROSTER_TABLE_PLAYERS, i) + offsetof(PLAYERDATA, college),
                    w->Row(ROSTER_TABLE_COLLEGES, static_cast<int32_t>(b.r.Next() % b.c.colleges)));
  RosterWriter_CacheOveralls(w);
  return w->Finish();
}
