/*
 * Expands everything a text can ask about a player. The token's first hashed name is tried against
 * three field tables (captioned fields, signature styles, graded values), then against the
 * computed tokens, then against a last switch; the first that knows the name ends the search. Most
 * values are bit fields cut out of the player record by byte offset, and the helpers move a shared
 * cursor as they read options. Data owned by other areas comes through query tables whose entries
 * may be null. Texts that take a player as argument come back in through the argument writer, so
 * their own tokens are expanded the same way.
 */
#include "ui/text/tokens/player_tokens.h"

#include <cmath>
#include <cstring>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/signature_styles.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/season_baseline.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/records/field_access.h"
#include "league/records/field_descriptors.h"
#include "league/records/player_data.h"
#include "league/records/ratings/composite_grades.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_text.h"
#include "stats/text/stat_text.h"
#include "ui/menu/user_slots.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/franchise_queries.h"
#include "ui/text/tokens/position_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"
#include "ui/text/user_tokens.h"

namespace player_tokens_local {

constexpr uint32_t TEXT_VALUE = 0x5FBC07DEu;
constexpr uint32_t TEXT_LABEL = 0x645B5AB9u;
// Followed by FORM_A or FORM_B, this option asks for a field's caption instead of its value.
constexpr uint32_t OPTION_LABEL = 0xDC62BADBu;
constexpr uint32_t FORM_A = 0x787C5212u;
constexpr uint32_t FORM_B = 0x0D0244DCu;

// Offsets are bytes from the start of the record, so a change to the layout of PLAYERDATA breaks
// the tables below without a compile error. The copy avoids an aliased or misaligned read.
uint32_t Word(const PLAYERDATA& p, int32_t offset) {
  uint32_t w;
  std::memcpy(&w, reinterpret_cast<const uint8_t*>(&p) + offset, sizeof w);
  return w;
}
// Both bit numbers are inclusive: 8 to 10 is three bits with mask 7. A full 32-bit field has its
// own case because shifting by 32 is undefined.
uint32_t Bits(const PLAYERDATA& p, int32_t offset, int32_t low, int32_t high) {
  const int32_t count = high - low + 1;
  const uint32_t mask = count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1u;
  return (Word(p, offset) >> low) & mask;
}
// Moves the field's top bit up to bit 31 and shifts back, which copies the sign down. In a
// five-bit field 31 becomes -1 and 15 stays 15.
int32_t SignedBits(const PLAYERDATA& p, int32_t offset, int32_t low, int32_t high) {
  const int32_t count = high - low + 1;
  const uint32_t v = Bits(p, offset, low, high);
  return static_cast<int32_t>(v << (32 - count)) >> (32 - count);
}

void Text(KZSTRINGBUFFER* pipe, uint32_t id) { GameText_WriteTextId(pipe, id); }
void Number(KZSTRINGBUFFER* pipe, int32_t v) { GAMETEXT_ARGS().Int(v).Write(pipe, TEXT_VALUE); }
void Value(KZSTRINGBUFFER* pipe, uint32_t id) { GAMETEXT_ARGS().Text(id).Write(pipe, TEXT_VALUE); }
void Label(KZSTRINGBUFFER* pipe, uint32_t id) { GAMETEXT_ARGS().Text(id).Write(pipe, TEXT_LABEL); }
// Writes a text that has the player himself as its argument, so that the text can name further
// player tokens.
void Self(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, uint32_t id) {
  GAMETEXT_ARGS().Cell(player, &GameText_WritePlayerArgument).Write(pipe, id);
}

// A labelled field: its bits, the list of its value texts and its two
// captions. Number fields (age, the tenths field) have no list.
struct LABELLED {
  uint32_t token;
  int16_t offset;
  // First and last bit of the field in the word at the offset, both included.
  int8_t low, high;
  const char* list;  // null: a number field
  // Can be smaller than what the bits can hold: 0x5D5EDD0D has six bits but 15 texts. Larger
  // stored values write nothing.
  int32_t count;
  uint32_t label_a, label_b;
};
// Own lists are named by their token.
constexpr LABELLED LABELLED_FIELDS[] = {
    {0x0100C6B7u, 168, 24, 25, "LEVEL", 4, 0xBD4450BBu, 0xA4262944u},
    {0x09CB6675u, 172, 8, 9, "LEVEL", 4, 0x9A0E3087u, 0x70DF852Du},
    {0x0A9DAF50u, 168, 26, 27, "LEVEL", 4, 0x23FD4FAEu, 0xD3F77236u},
    {0x0C8D5856u, 160, 17, 20, "0C8D5856_", 14, 0xA675DD31u, 0x9F8EB692u},
    {0x0E54FC3Cu, 168, 10, 11, "VALUE3_", 3, 0xA7F9733Bu, 0xD7AA07E3u},
    {0x11F7AF3Bu, 52, 31, 31, "11F7AF3B_", 2, 0xB584CF57u, 0x3DB5097Bu},
    {0x1B3EBF49u, 168, 20, 21, "LEVEL", 4, 0xA1299246u, 0xA168E0D1u},
    {0x1CACD18Bu, 156, 12, 12, "1CACD18B_", 2, 0x706D8284u, 0x2E251677u},
    {0x2F14A9E2u, 176, 19, 20, "LEVEL", 4, 0xADF2863Au, 0x511DB814u},
    {0x30ACD72Eu, 172, 6, 7, "LEVEL", 4, 0x787DC6E8u, 0x58CA5FEBu},
    {0x37975238u, 0, 0, 0, nullptr, 0, 0xDBDEA53Au, 0x768276E0u},
    {0x3B48D736u, 176, 17, 18, "LEVEL", 4, 0x67B72728u, 0xBD4F5D51u},
    {0x447C053Au, 168, 28, 29, "LEVEL", 4, 0x217608B3u, 0x418EF57Bu},
    {0x4699287Bu, 164, 13, 15, "VALUE7_", 7, 0xBAAFF9CDu, 0x88017D36u},
    {0x4D2AF087u, 168, 30, 31, "LEVEL", 4, 0xDFFFA1DEu, 0x4092BD29u},
    {0x5532700Cu, 160, 13, 16, "VALUE16_", 16, 0xBCCCE2E5u, 0x56E578F7u},
    {0x5C59DAA0u, 156, 9, 11, "5C59DAA0_", 4, 0x408339F3u, 0xDD036092u},
    {0x5D5EDD0Du, 292, 26, 31, "5D5EDD0D_", 15, 0x41D7AED0u, 0x1F39ABBAu},
    {0x60072EBEu, 168, 18, 19, "LEVEL", 4, 0xDA2B29ECu, 0x654EADF5u},
    {0x606F892Eu, 160, 10, 12, "606F892E_", 8, 0x7B93741Fu, 0x19FAD72Du},
    {0x6257EF90u, 168, 4, 6, "VALUE6C_", 6, 0xA8A4F58Cu, 0xE49B8FEDu},
    {0x65091969u, 164, 23, 25, "VALUE6A_", 6, 0x52B3911Eu, 0x0D6A983Bu},
    {0x6570D863u, 156, 13, 15, "6570D863_", 6, 0x8C5C1E23u, 0x8C515C36u},
    {0x6944827Eu, 172, 0, 1, "LEVEL", 4, 0xDFFFA1DEu, 0x4092BD29u},
    {0x6CCC0246u, 52, 15, 16, "6CCC0246_", 4, 0x03071C5Au, 0x3034E2E1u},
    {0x6DAA36D4u, 296, 0, 5, "6DAA36D4_", 37, 0x58CD5263u, 0x1FBCFB6Du},
    {0x75A97D5Cu, 176, 15, 16, "LEVEL", 4, 0xF287F0B7u, 0x40FFC893u},
    {0x7B3A8016u, 160, 28, 31, "VALUE8_", 8, 0xFC8B16B3u, 0x2582A502u},
    {0x7BDEB0B3u, 168, 16, 17, "VALUE3_", 3, 0xC62366A9u, 0xC6AFF42Fu},
    {0x84AE27B3u, 156, 26, 28, "84AE27B3_", 6, 0x65E46D1Eu, 0xE79A2038u},
    {0x85E60AABu, 164, 20, 22, "VALUE6A_", 6, 0x11F475DBu, 0x95A99EA7u},
    {0x85E8D4CEu, 164, 10, 12, "VALUE7_", 7, 0x8E1B6978u, 0x4B44A0C8u},
    {0x869C05F6u, 172, 14, 21, nullptr, 0, 0x80CA629Eu, 0x7CC3BC12u},
    {0x8D57376Fu, 164, 4, 7, "VALUE9_", 9, 0x0777B4E0u, 0x597D8415u},
    {0x8F6EDE58u, 156, 22, 25, "VALUE16_", 16, 0x705F284Du, 0xA360D1DCu},
    {0x96E9D64Cu, 164, 26, 29, "VALUE6B_", 6, 0xA54D6E53u, 0x3E036C84u},
    {0x97D1B7B2u, 172, 12, 13, "LEVEL", 4, 0x2D35313Au, 0x3F3D88EBu},
    {0xA0EE10D4u, 164, 16, 19, "VALUE9_", 9, 0x3829DD8Au, 0x7D544A3Du},
    {0xA1261325u, 168, 7, 9, "VALUE6C_", 6, 0x2F9D0379u, 0x2C4BFE9Bu},
    {0xAC130A46u, 168, 0, 3, "VALUE6B_", 6, 0x38C40145u, 0xD9E2608Eu},
    {0xAC29AF5Bu, 168, 22, 23, "LEVEL", 4, 0xD2367F1Fu, 0xE73E89C1u},
    {0xAFE14A4Bu, 172, 4, 5, "LEVEL", 4, 0x2E01B3B0u, 0x757B37C9u},
    {0xBA99E384u, 160, 21, 25, "BA99E384_", 21, 0xDA5C86BDu, 0xD4AEC5E4u},
    {0xBF10EBECu, 160, 8, 9, "BF10EBEC_", 2, 0x602EC9B4u, 0x0002B7C7u},
    {0xC0F2B6E9u, 164, 0, 3, "VALUE8_", 8, 0x12951704u, 0x26DE06B9u},
    {0xD394462Fu, 176, 21, 22, "LEVEL", 4, 0x59480690u, 0xFD5E6ABBu},
    {0xD3A1E2D9u, 164, 9, 9, "D3A1E2D9_", 2, 0x89657DB9u, 0x3F4679EBu},
    {0xDA852EDBu, 156, 16, 21, "DA852EDB_", 41, 0x4A3AE58Du, 0xE5CC618Bu},
    {0xDDF1494Bu, 160, 26, 27, "DDF1494B_", 4, 0x8278783Bu, 0x77946CB6u},
    {0xE358D654u, 168, 12, 15, "E358D654_", 9, 0x98D84285u, 0xDE5A2DEAu},
    {0xE43B77BDu, 172, 2, 3, "LEVEL", 4, 0x2E01B3B0u, 0x757B37C9u},
    {0xEC06F653u, 160, 0, 3, "EC06F653_", 11, 0xDA5C86BDu, 0xD4AEC5E4u},
    {0xF3D32E51u, 172, 10, 11, "LEVEL", 4, 0x5C9935ECu, 0x3953AB97u},
    {0xFA190A2Au, 172, 22, 24, "FA190A2A_", 5, 0x4841D6C0u, 0xE11A7BCCu},
};

// A signature-style field and the style slot whose package names it.
struct STYLE {
  uint32_t token;
  int16_t offset;
  int8_t low, high;
  // Set where the stored key can be negative, so that the field is sign-extended before the
  // lookup.
  int8_t is_signed;
  int8_t slot;
};
constexpr STYLE STYLES[] = {
    {0x005B0301u, 224, 7, 9, 0, 4},    {0x08B69D97u, 228, 22, 26, 1, 22}, {0x190F1E20u, 224, 22, 26, 0, 9},
    {0x1FDAC4C6u, 224, 13, 16, 0, 6},  {0x22F2D5A7u, 212, 17, 21, 0, 1},  {0x259F11BEu, 216, 5, 9, 0, 1},
    {0x2831CD0Eu, 228, 7, 12, 0, 7},   {0x2A7203F1u, 232, 9, 12, 0, 28},  {0x2BC935ABu, 232, 4, 8, 0, 26},
    {0x2CF1ED0Bu, 220, 22, 26, 1, 19}, {0x3128C903u, 232, 13, 15, 0, 25}, {0x51F5A950u, 220, 8, 15, 1, 17},
    {0x52982128u, 216, 10, 14, 0, 1},  {0x55F5E531u, 212, 22, 26, 0, 1},  {0x62E3642Eu, 232, 16, 21, 1, 11},
    {0x67FDF58Bu, 224, 0, 3, 0, 2},    {0x6D252312u, 228, 27, 31, 0, 23}, {0x9766487Cu, 216, 25, 29, 0, 1},
    {0x9AA38AD1u, 228, 17, 21, 1, 21}, {0x9EDC5C59u, 216, 30, 31, 0, 13}, {0xACDC397Du, 220, 0, 7, 0, 16},
    {0xB5200C2Fu, 216, 20, 24, 0, 1},  {0xBA7D0832u, 220, 16, 21, 0, 18}, {0xBBFB841Du, 212, 12, 16, 0, 1},
    {0xBC964004u, 216, 0, 4, 0, 1},    {0xC2273CB9u, 216, 15, 19, 0, 1},  {0xC2777C93u, 232, 28, 29, 0, 14},
    {0xC2FC43FEu, 220, 27, 31, 1, 20}, {0xCB917092u, 212, 27, 31, 0, 1},  {0xCD6AB109u, 232, 0, 3, 0, 27},
    {0xCF2DB37Du, 228, 13, 16, 0, 8},  {0xD8849522u, 224, 17, 21, 0, 10}, {0xD8F92E8Eu, 212, 4, 11, 0, 0},
    {0xE43A3587u, 224, 4, 6, 0, 3},    {0xE4B3BCABu, 224, 10, 12, 0, 5},  {0xE5F8EA33u, 224, 27, 31, 1, 24},
    {0xE80E15B5u, 232, 22, 27, 1, 12},
};

// The fields of token 0xFD168BE9 by option.
struct OPTION_FIELD {
  // Several fields share one list through the prefix, so the option and not the list tells them
  // apart.
  uint32_t option;
  int16_t offset;
  int8_t low, high;
  const char* list;
  int32_t count;
};
constexpr OPTION_FIELD OPTION_FIELDS[] = {
    {0x16843BE7u, 184, 7, 12, "STYLE38_", 38}, {0x14289DCCu, 180, 0, 4, "STYLE28_", 28},
    {0xAFE0AB33u, 176, 23, 27, "STYLE28_", 28}, {0x1FCB2616u, 180, 19, 25, "STYLE60_", 60},
    {0xDCBADAA3u, 184, 0, 6, "STYLE60_", 60},   {0x13A5FCC0u, 180, 12, 18, "STYLE61_", 61},
    {0x662FB04Fu, 180, 5, 11, "STYLE61_", 61},
};

// Each graded value is seven bits wide from its low bit in the word at byte 292. The three fields
// lie side by side at 5..11, 12..18 and 19..25, so moving one disturbs its neighbour.
struct GRADE_TEXTS {
  uint32_t token;
  int8_t low;
  uint32_t texts[5];
};
constexpr GRADE_TEXTS GRADES[] = {
    {0x4382EF8Cu, 5, {0x77929C3Du, 0x43C4A6DAu, 0x5B7289D8u, 0x8F478D00u, 0xF6D81C46u}},
    {0xC5E3B456u, 12, {0x3CCF3618u, 0x0DD0A836u, 0x607F56AFu, 0x4D273F76u, 0xE640A518u}},
    {0x03A8498Du, 19, {0xCCE18A8Bu, 0x9CF84B31u, 0xA26CBA69u, 0xF1BBBDD3u, 0xEB8ACD39u}},
};

// Must stay ascending: the lookup keeps the last entry that the value reaches.
constexpr int32_t THRESHOLDS_5[5] = {0, 10, 20, 30, 40};
// A band starts at its threshold and has this many text variants.
struct BAND {
  int32_t threshold, count;
};
// Ascending, for the same kind of lookup. A count may not pass 5, because the text list keeps five
// rows for each band, and may not be 0, because it is used as a divisor.
constexpr BAND VALUE_BANDS[8] = {{0, 4}, {19, 3}, {39, 4}, {54, 5}, {69, 2}, {79, 4}, {89, 2}, {99, 2}};

// The place in the array is the index that GameText_GetNicknameText takes, so sorting or inserting
// changes the name behind an index. The constant fixes the size: a missing entry would compile and
// read as null.
constexpr const char16_t* NICKNAMES[GAMETEXT_NICKNAMES] = {
    u"Ace",        u"Anchor",   u"Arrow",      u"Atlas",     u"Blaze",     u"Bolt",       u"Boomer",
    u"Breeze",     u"Bulldog",  u"Captain",    u"Chief",     u"Cobra",     u"Comet",      u"Cyclone",
    u"Dash",       u"Diesel",   u"Dynamo",     u"Falcon",    u"Flash",     u"Fox",        u"Ghost",
    u"Glide",      u"Hammer",   u"Hawk",       u"Iceman",    u"Jet",       u"Junior",     u"Kid",
    u"Lefty",      u"Magic",    u"Maverick",   u"Moose",     u"Ninja",     u"Pistol",     u"Professor",
    u"Quake",      u"Rebel",    u"Rocket",     u"Rook",      u"Scooter",   u"Shadow",     u"Sky",
    u"Slim",       u"Smooth",   u"Sparky",     u"Spider",    u"Storm",     u"Tank",       u"Thunder",
    u"Tiger",      u"Truck",    u"Viper",      u"Wizard",
};

uint32_t ListText(const char* list, int32_t row) { return GameText_PlayerListText(list, row); }

// The position writer as an argument: value is the address of a pointer to
// the position.
void PositionArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const int32_t* position = value ? *static_cast<const int32_t* const*>(value) : nullptr;
  if (position) GameText_ExpandPositionToken(pipe, position, format);
}

// Starts from the team in his record, but during a match the game team that lists him wins, home
// before away. If neither lists him, or no match is running, the record's team stands, which may
// be null.
const TEAMDATA* PlayerTeam(const PLAYERDATA* player) {
  const TEAMDATA* team = player->team.get();
  const RECORD_MATCH_SERVICES& match = RosterRecord_GetMatchServices();
  if (match.is_match_active && match.is_match_active()) {
    const TEAMDATA* home = match.get_home_game_team ? match.get_home_game_team() : nullptr;
    const TEAMDATA* away = match.get_away_game_team ? match.get_away_game_team() : nullptr;
    if (home && RosterData_IsPlayerOnTeam(home, player))
      team = home;
    else if (away && RosterData_IsPlayerOnTeam(away, player))
      team = away;
  }
  return team;
}

// The result says whether the token is one of these fields, not whether something was written. The
// caller stops on true.
bool Labelled(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, uint32_t token, const char16_t** cursor) {
  for (const LABELLED& f : LABELLED_FIELDS) {
    if (f.token != token) continue;
    // The caption option is read through a copy of the cursor, so a token without one loses
    // nothing. A caption option with an unknown form falls through to the value.
    const char16_t* probe = *cursor;
    if (Util_ReadTokenNameHash(&probe) == OPTION_LABEL) {
      const uint32_t form = Util_ReadTokenNameHash(&probe);
      if (form == FORM_A || form == FORM_B) {
        Label(pipe, form == FORM_A ? f.label_a : f.label_b);
        return true;
      }
    }
    // The age is computed, so the offset and bits of its row aren't used. The other field without
    // a list is stored in tenths and divided as an integer: 87 writes 8.
    if (token == 0x37975238u)
      Number(pipe, RosterRecord_GetAge(player));
    else if (!f.list)
      Number(pipe, static_cast<int32_t>(Bits(*player, f.offset, f.low, f.high) / 10));
    else if (const uint32_t v = Bits(*player, f.offset, f.low, f.high); v < static_cast<uint32_t>(f.count))
      Text(pipe, ListText(f.list, static_cast<int32_t>(v)));
    // A value past the end of its list writes nothing, yet the token counts as handled and isn't
    // tried elsewhere.
    return true;
  }
  return false;
}

// Turns the stored key into a name in two steps: the slot gives a package, and the package is
// searched for the key. When either is missing nothing is written, but the token is still claimed.
bool Style(KZSTRINGBUFFER* pipe, const PLAYERDATA& p, uint32_t token) {
  for (const STYLE& s : STYLES) {
    if (s.token != token) continue;
    // The sign matters for the match: an all-ones five-bit field looks for key -1 when signed and
    // for key 31 when not.
    const int32_t key = s.is_signed ? SignedBits(p, s.offset, s.low, s.high)
                                    : static_cast<int32_t>(Bits(p, s.offset, s.low, s.high));
    const SIGNATURE_PACKAGE_SLOT* package = Anim_GetSignaturePackage(s.slot);
    if (const SIGNATURE_ENTRY* entry = package ? Anim_FindSignatureEntry(package, key) : nullptr)
      Text(pipe, entry->name_hash);
    return true;
  }
  return false;
}

bool Grade(KZSTRINGBUFFER* pipe, const PLAYERDATA& p, uint32_t token, const char16_t** cursor) {
  for (const GRADE_TEXTS& g : GRADES) {
    if (g.token != token) continue;
    const int32_t v = static_cast<int32_t>(Bits(p, 292, g.low, g.low + 6));
    // Read straight through the caller's cursor. An option that is neither the number nor the text
    // writes nothing.
    const uint32_t option = Util_ReadTokenNameHash(cursor);
    if (option == 0x6668D8D2u) {
      Number(pipe, v);
    } else if (option == 0xF9F39258u) {
      // The bands start at 0, 25, 50, 70 and 90: 69 takes the third text and 70 the fourth.
      const int32_t band = v < 25 ? 0 : v < 50 ? 1 : v < 70 ? 2 : v < 90 ? 3 : 4;
      Text(pipe, g.texts[band]);
    }
    return true;
  }
  return false;
}


// Adds the salaries of years 0 up to the stored length, which has three bits and so is at most 7.
// A length of 0 gives a total of 0.
int32_t ContractTotal(const PLAYERDATA* player) {
  const int32_t years = static_cast<int32_t>(Bits(*player, 116, 19, 21));
  int32_t total = 0;
  for (int32_t y = 0; y < years; ++y) total += RosterRecord_GetContractSalary(player, y);
  return total;
}

// The argument refers to the caller's date by address, which is enough because the text is written
// before this returns.
void WriteDateArgument(KZSTRINGBUFFER* pipe, uint32_t text, const GAMETEXT_DATE& date) {
  GAMETEXT_ARGS().Cell(&date, &GameText_ExpandDate).Write(pipe, text);
}

// The draft round, the year and the pick of the draft that took him.
struct DRAFT {
  int32_t round, year, pick;
};
DRAFT Draft(const PLAYERDATA& p) {
  // One byte holds the year within a century, split at 47: 3 becomes 2003, 46 becomes 2046 and 47
  // becomes 1947.
  const int32_t stored = reinterpret_cast<const uint8_t*>(&p)[193];
  // The callers take round 0 as not drafted and test it before they use the year or the pick.
  return {static_cast<int32_t>(Bits(p, 316, 12, 15)), stored + (stored < 47 ? 2000 : 1900),
          static_cast<int32_t>(Bits(p, 228, 1, 6))};
}

// Starts with null entries and is replaced as a whole by GameText_SetPlayerQueries, so an entry
// must be tested before it is called.
GAMETEXT_PLAYER_QUERIES player_queries{};

constexpr uint32_t OPTION_NUMBER = 0xEA239A84u;
constexpr uint32_t OPTION_REFERENCE = 0x9C06D163u;
constexpr uint32_t TEXT_UNKNOWN = 0x03E2AD3Au;

int32_t PrimaryPosition(const PLAYERDATA& p) { return static_cast<int32_t>(Bits(p, 52, 8, 10)); }

// Now against then: the rise or the fall with the value, or the value alone.
void Progression(KZSTRINGBUFFER* pipe, int32_t now, int32_t then) {
  // The difference keeps its sign as the second argument: 82 now against 85 then passes 82 and -3
  // to the text for a fall.
  const int32_t d = now - then;
  if (d > 0)
    GAMETEXT_ARGS().Int(now).Int(d).Write(pipe, 0x98A028BBu);
  else if (d < 0)
    GAMETEXT_ARGS().Int(now).Int(d).Write(pipe, 0xB7E83F7Cu);
  else
    Number(pipe, now);
}

// The two modes read different numbers: the value adjusted for his team when progression is
// hidden, the unadjusted field when it is shown. The unadjusted one is needed there because it is
// compared with the baseline of the same field.
void FieldProgression(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, int32_t field) {
  if (!GameMode_IsProgressionShown()) {
    Number(pipe, RosterRecord_GetAdjustedFieldByIndex(player, field, player->team.get()));
    return;
  }
  const int32_t now = RosterRecord_GetFieldByIndex(player, field);
  // The baseline keeps fields 0..148: the overall and the height composite
  // show their value alone.
  if (field >= SEASON_BASELINE_FIELDS) {
    Number(pipe, now);
    return;
  }
  Progression(pipe, now, static_cast<int32_t>(GameMode_GetBaselineField(player, field)));
}

// A field named by its descriptor; an option that is not one of the field's
// goes on naming the rows after it.
void RatingByName(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, const char16_t** cursor) {
  // Reads the field's name first and an option only after a row matches, so a name that matches no
  // row uses up one name of the token.
  uint32_t name = Util_ReadTokenNameHash(cursor);
  for (int32_t i = 0; i < FIELD_DESCRIPTOR_COUNT; ++i) {
    const FIELD_DESCRIPTOR_ROW& row = *RosterRecord_GetFieldDescriptor(i);
    if (row.words[0] != name) continue;
    const uint32_t option = Util_ReadTokenNameHash(cursor);
    switch (option) {
      case 0x74C7455Au: Value(pipe, row.words[9]); return;
      case 0xD9A5736Du: Value(pipe, row.words[10]); return;
      // The row number is also the field index, so the descriptor table and the field functions
      // must keep the same order.
      case OPTION_NUMBER: Number(pipe, RosterRecord_GetAdjustedFieldByIndex(player, i, player->team.get())); return;
      case 0x58B1C29Bu: FieldProgression(pipe, player, i); return;
      // Same output as the option before it, but hidden behind the unknown text until his ratings
      // are known.
      case 0xEC4B7B3Eu:
        if (RosterRecord_AreRatingsKnown(player))
          FieldProgression(pipe, player, i);
        else
          Text(pipe, TEXT_UNKNOWN);
        return;
      // The number to compare with is the league's for his primary position, not for the position
      // he plays now.
      case OPTION_REFERENCE: Number(pipe, RosterRecord_GetLeagueFieldReference(i, PrimaryPosition(*player))); return;
      // The break leaves the switch, not the loop. The option is already consumed, so it becomes
      // the name sought from the next row on; one that names an earlier row isn't found.
      default: name = option; break;
    }
  }
}

// The order is the composite's index, used for the grade, the reference, the baseline and the row
// in the COMPOSITE list.
constexpr uint32_t COMPOSITE_NAMES[COMPOSITE_GRADE_COUNT] = {0x4A063532u, 0x8AAF03BCu, 0x55947436u, 0x8A096900u,
                                                            0x0F530A39u, 0x0BA8A22Au, 0x456A08BAu, 0x51C070E6u};

// Follows the same name-then-option walk as RatingByName, including the step where an unknown
// option becomes the next name, but writes grade texts instead of numbers.
void CompositeGrade(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, const char16_t** cursor) {
  uint32_t name = Util_ReadTokenNameHash(cursor);
  for (int32_t k = 0; k < COMPOSITE_GRADE_COUNT; ++k) {
    if (COMPOSITE_NAMES[k] != name) continue;
    const uint32_t option = Util_ReadTokenNameHash(cursor);
    switch (option) {
      case OPTION_REFERENCE:
        Value(pipe, RosterData_GetGradeTextId(RosterRecord_GetLeagueCompositeReference(k, PrimaryPosition(*player))));
        return;
      case 0xE0E7D2CEu: Value(pipe, ListText("COMPOSITE", k)); return;
      case OPTION_NUMBER: {
        const int32_t a = RosterRecord_GetCompositeGrade(player, k);
        if (!GameMode_IsProgressionShown()) {
          Value(pipe, RosterData_GetGradeTextId(a));
          return;
        }
        // The numeric grades are compared, and a difference writes two texts: the baseline grade
        // first, the present one second. The direction chooses the wording.
        const int32_t b = RosterRecord_GetBaselineCompositeGrade(player, k);
        if (a == b)
          Value(pipe, RosterData_GetGradeTextId(a));
        else
          GAMETEXT_ARGS()
              .Text(RosterData_GetGradeTextId(b))
              .Text(RosterData_GetGradeTextId(a))
              .Write(pipe, a > b ? 0x6FE866CBu : 0x930FEA29u);
        return;
      }
      default: name = option; break;
    }
  }
}

// 100 x the fraction, rounded half away from zero, held to 25..99.
int32_t Percent99(float fraction) {
  // 0.874 gives 87, 0.12 gives 12 and is raised to 25, and 1.0 gives 100 and is lowered to 99.
  const int32_t v = static_cast<int32_t>(std::lround(100.0f * fraction));
  return v < 25 ? 25 : v > 99 ? 99 : v;
}

void Overall(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, const char16_t** cursor) {
  // In mode 3 the career player in the match is exchanged for his career record when there is one.
  // This comes first so that every reading below, the hidden test included, uses the same record.
  if (GameMode_GetLeagueMode() == 3 && player == GameMode_GetCareerPlayerInGame())
    if (const PLAYERDATA* career = GameMode_GetCareerPlayer()) player = career;
  // Tested before the option is read, so it hides the plain number and the comparison alike. It
  // takes both the local option and the bit in the player's record.
  if (GameMode_GetLocalOptionC() != 0 && Bits(*player, 32, 11, 11)) {
    Text(pipe, TEXT_UNKNOWN);
    return;
  }
  const uint32_t option = Util_ReadTokenNameHash(cursor);
  // A token that ends here means the plain number.
  if (option == 0 || option == OPTION_NUMBER) {
    Number(pipe, RosterRecord_GetOverallRating(player));
    return;
  }
  if (option != 0xA3F4CE02u) return;
  if (GameMode_IsProgressionShown()) {
    // Both fractions are rounded and limited before they are compared, so the change always fits
    // the numbers on screen: 0.10 and 0.20 both become 25 and show no change.
    Progression(pipe, Percent99(RosterRecord_GetOverallFraction(player)),
                Percent99(GameMode_GetBaselineOverallFraction(player)));
    return;
  }
  // Without progression the comparison is between his own rating and the one adjusted for his
  // team. With 80 and 83 the text for a rise gets 83 and 3.
  const int32_t r = RosterRecord_GetOverallRating(player);
  const int32_t t = RosterRecord_GetTeamAdjustedOverallRating(player);
  if (t == r)
    Number(pipe, t);
  else
    GAMETEXT_ARGS().Int(t).Int(t - r).Write(pipe, t > r ? 0x6B26BE8Bu : 0x7D12DED0u);
}

struct SCOUT_BAND {
  int32_t bound;
  uint32_t text;
};
// Must stay in descending order, since the first bound reached wins: 88 fails 97, 93 and 89 and
// takes the text of 86.
constexpr SCOUT_BAND SCOUT_BANDS[] = {{97, 0xF6C1C547u}, {93, 0x8EFC1459u}, {89, 0xF3330879u}, {86, 0x9673B2F4u},
                                      {79, 0x8C0572C6u}, {74, 0x93817FCAu}, {71, 0x00CD625Au}, {67, 0x3B7D528Cu},
                                      {64, 0x053FAF64u}, {61, 0x57175D92u}, {58, 0x89F7BFF8u}, {55, 0x52E590ACu}};

// Two tests come before any rating: modes other than 1 have a fixed text, and so do players of 29
// and over. Anyone else is placed in a band by rating.
void ScoutedGrade(KZSTRINGBUFFER* pipe, const PLAYERDATA* player) {
  if (GameMode_GetLeagueMode() != 1) {
    Text(pipe, 0x6EE0F722u);
    return;
  }
  if (RosterRecord_GetAge(player) >= 29) {
    Text(pipe, 0xB4DE19E2u);
    return;
  }
  const GAMETEXT_FRANCHISE_QUERIES& q = *GameText_GetFranchiseQueries();
  // Without the franchise query the band comes from the plain overall rating.
  const int32_t v =
      q.Franchise_GetScoutedRating ? q.Franchise_GetScoutedRating(player) : RosterRecord_GetOverallRating(player);
  for (const SCOUT_BAND& b : SCOUT_BANDS)
    if (v >= b.bound) {
      Text(pipe, b.text);
      return;
    }
  // Reached by ratings under the lowest bound, 55.
  Text(pipe, 0x3C76F92Du);
}

// The career player's role follows his place in the lineup.
void TeamRole(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, const char16_t** cursor) {
  // Read before the early returns, so the cursor is past the form whichever way this ends.
  const uint32_t form = Util_ReadTokenNameHash(cursor);
  int32_t role = static_cast<int32_t>(Bits(*player, 116, 7, 9));
  if (GameMode_GetLeagueMode() == 3 && player == GameMode_GetCareerPlayerInGame()) {
    // This fixed text goes before the lineup: while the season flag is set, the lineup isn't
    // asked.
    if (GameMode_IsCareerSeasonFlagSet()) {
      Text(pipe, 0xCA0D3A01u);
      return;
    }
    // A missing query gives the same -1 as having no lineup place, and both write the fixed text
    // below.
    const int32_t i =
        player_queries.PlayerCreate_GetCareerLineupIndex ? player_queries.PlayerCreate_GetCareerLineupIndex() : -1;
    if (i == -1) {
      Text(pipe, 0x64F33A19u);
      return;
    }
    // Places 0..4 give role 4, place 5 gives 3, places 6..8 give 2 and later ones 0. The lineup
    // never yields roles 1 and 5; those can come from the stored field.
    role = i < 5 ? 4 : i == 5 ? 3 : i <= 8 ? 2 : 0;
  }
  if (role > 5) return;  // six texts per form
  // The letters cross here: FORM_B reads list ROLEA and FORM_A reads list ROLEB.
  if (form == FORM_B)
    Text(pipe, ListText("ROLEA", role));
  else if (form == FORM_A)
    Text(pipe, ListText("ROLEB", role));
}

// A name record: its localized text when it has one, else its stored text.
void NameRecord(KZSTRINGBUFFER* pipe, const PLAYERDATA& p, const char16_t** cursor) {
  // The record hangs on a pointer field at byte 36. It may be null, which the expander below turns
  // away.
  const uint8_t* at = reinterpret_cast<const uint8_t*>(&p) + 36;
  const void* record = reinterpret_cast<const KZPTR32<uint8_t>*>(at)->get();
  GameText_ExpandNameRecordToken(pipe, &record, cursor);
}

// The actor that plays him in the running match; null outside one.
const GAME_ACTOR* MatchActor(const PLAYERDATA* player) {
  const PLAYER_GAME_STATE* state = Player_GetGameState(player);
  return state ? state->actor : nullptr;
}

// Prefers the position he plays on court over the one in his record. The cell is passed along as
// well because the fallback expander takes the address of the player pointer.
void PositionNow(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* cell, const char16_t** cursor) {
  const PLAYERDATA* player = *cell;
  if (!player->reference48) return;
  const GAME_ACTOR* actor = MatchActor(player);
  // With no actor, an actor of another kind, or in mode 4, the stored primary position is written
  // instead.
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || GameMode_GetLeagueMode() == 4) {
    GameText_ExpandPlayerPositionToken(cell, pipe, cursor);
    return;
  }
  // On-court slots 1..5 play positions 0..4; slot 0 none.
  static constexpr int32_t kSlotPositions[6] = {5, 0, 1, 2, 3, 4};
  const int32_t slot = Actor_GetCourtSlot(actor);
  // Slot 3 gives position 2. A slot outside the table gives 5, the same as slot 0.
  const int32_t position = slot >= 0 && slot < 6 ? kSlotPositions[slot] : 5;
  GameText_ExpandPositionToken(pipe, &position, *cursor);
}

// Option k of his match option record, through the list that serves it.
void MatchOption(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, int32_t k) {
  // The list has five rows, so a value outside 0..4 writes nothing. Options 0 and 1 share one list
  // and option 2 has the other.
  const int32_t* options = player_queries.match_options ? player_queries.match_options(player) : nullptr;
  if (!options || options[k] < 0 || options[k] >= 5) return;
  Text(pipe, ListText(k < 2 ? "MATCHOPTA" : "MATCHOPTB", options[k]));
}

// Three tokens share this: one looks up a custom shoe by id, the other two write the brand or the
// model of whatever shoe he wears. They part early because the first needs no brand and model
// lookup.
void Shoe(KZSTRINGBUFFER* pipe, const PLAYERDATA& p, uint32_t token) {
  const GAMETEXT_PLAYER_QUERIES& q = player_queries;
  if (token == 0x98197014u) {
    // A custom shoe of list A (source 7) or B (source 6) by its id.
    const uint32_t kind = Bits(p, 152, 12, 14);
    const int32_t id = static_cast<int32_t>(Bits(p, 152, 0, 11));
    if (kind != 7 && kind != 6) return;
    // The count and the getter must come from the same list, so both are chosen by the same test.
    const auto count_of = kind == 7 ? q.PlayerCreate_CountCustomShoesA : q.PlayerCreate_CountCustomShoesB;
    const auto shoe_at = kind == 7 ? q.PlayerCreate_GetCustomShoeA : q.PlayerCreate_GetCustomShoeB;
    if (!count_of || !shoe_at || !q.custom_shoe_id) return;
    const int32_t count = count_of();
    // The stored number is an id and not an index, so the list is searched. If no shoe has the id,
    // nothing is written.
    for (int32_t i = 0; i < count; ++i) {
      const void* shoe = shoe_at(i);
      if (shoe && q.custom_shoe_id(shoe) == id) {
        GAMETEXT_ARGS().Cell(shoe, &GameText_ExpandCustomShoeToken).Write(pipe, 0x33746F20u);
        return;
      }
    }
    return;
  }
  int32_t brand = 0, model = 0;
  // Fills the brand and the model. When it fails, both texts are skipped instead of being written
  // for brand 0 and model 0.
  if (!q.PlayerCreate_LookUpPlayerShoe || !q.PlayerCreate_LookUpPlayerShoe(&p, &brand, &model)) return;
  if (token == 0x0665814Fu) {
    if (q.PlayerCreate_GetShoeBrandText) Text(pipe, q.PlayerCreate_GetShoeBrandText(brand));
    return;
  }
  if (!q.PlayerCreate_GetShoeModelText) return;
  // The model query can set this to a custom shoe, which then becomes the text's argument. If it
  // stays null, the argument writes nothing.
  const void* custom = nullptr;
  const uint32_t text = q.PlayerCreate_GetShoeModelText(brand, model, &custom);
  GAMETEXT_ARGS().Cell(custom, &GameText_ExpandCustomShoeToken).Write(pipe, text);
}

void PointsSinceMark(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, const char16_t** cursor) {
  const auto mark_a = player_queries.CourtEval_GetPointsSinceMarkA;
  const auto mark_b = player_queries.CourtEval_GetPointsSinceMarkB;
  switch (Util_ReadTokenNameHash(cursor)) {
    // Same output as the next name, but only while he has an actor on the court; then it falls
    // into that case.
    case 0xE6730BB3u:
      if (!Player_GetOnCourtActorOf(player)) return;
      [[fallthrough]];
    case 0x139BDCBFu:
      Util_ReadTokenNameHash(cursor);  // read, not used
      if (mark_a) GAMETEXT_ARGS().Int(mark_a(player)).Write(pipe, 0xBC1478D2u);
      return;
    case 0x7D87246Du:
      if (mark_b) GAMETEXT_ARGS().Int(mark_b(player)).Write(pipe, 0xB8C1F298u);
      return;
    default: return;
  }
}

void ControllingUser(KZSTRINGBUFFER* pipe, const PLAYERDATA* player) {
  const GAME_ACTOR* actor = MatchActor(player);
  const ACTOR_CONTROLLER* control = actor ? actor->controller : nullptr;
  // A slot of -1 means that no user controls the actor. In that case, and without an actor or
  // controller, the text about the player himself at the end is used.
  if (control && control->user_slot != -1) {
    if (const USER_SLOT* user = VelkoMenu_GetLocalUserSlot(control->user_slot))
      GAMETEXT_ARGS().Cell(user, &GameText_ExpandUserToken).Write(pipe, 0xCD651FC2u);
    // A controlled actor ends here even when its slot has no user, so the player's own text isn't
    // written in that case.
    return;
  }
  Self(pipe, player, 0x2966CABFu);
}

// Handles the tokens that need more than one bit field. True means the token is known, even when
// nothing is written for it; false sends it on to the last switch.
bool Computed(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* cell, uint32_t token, const char16_t** cursor) {
  const PLAYERDATA* player = *cell;
  const PLAYERDATA& p = *player;
  switch (token) {
    case 0x5611CB51u: Overall(pipe, player, cursor); return true;
    case 0xBEB8F114u: RatingByName(pipe, player, cursor); return true;
    case 0x5DBC532Au: PositionNow(pipe, cell, cursor); return true;
    case 0x03AF4555u: ControllingUser(pipe, player); return true;
    case 0x0BFB0C2Eu: PointsSinceMark(pipe, player, cursor); return true;
    case 0x0CC33784u:
    case 0xE38D6B49u: MatchOption(pipe, player, 0); return true;
    case 0x440F7E28u: MatchOption(pipe, player, 1); return true;
    case 0x7C165C3Fu: MatchOption(pipe, player, 2); return true;
    case 0x0665814Fu:
    case 0xCD7E4958u:
    case 0x98197014u: Shoe(pipe, p, token); return true;
    case 0xAE0E6C84u: CompositeGrade(pipe, player, cursor); return true;
    case 0x38AE387Cu: ScoutedGrade(pipe, player); return true;
    case 0x61FC67DEu: TeamRole(pipe, player, cursor); return true;
    case 0x959F7918u: NameRecord(pipe, p, cursor); return true;
    case 0xF649029Cu: Text(pipe, RosterRecord_GetValueTierTextId(player)); return true;
    case 0x7AB29EABu: Value(pipe, RosterRecord_GetInjuryTextId(player)); return true;
    case 0x7E8EAE32u:
      // Injured: out of games (not available) or playing through it.
      if ((p.word52 & 0xFFu) != 0) Text(pipe, GameMode_IsPlayerAvailable(player) ? 0x3492A5FAu : 0x65F13AD0u);
      return true;
    case 0x2F049330u: {
      // The days are turned into minutes for the writer, at 1440 a day: 3 days go in as 4320.
      const int32_t minutes = GameMode_GetInjuryDays(player) * 1440;
      GAMETEXT_ARGS().Cell(&minutes, &GameText_WriteDaysAway).Write(pipe, 0x5FBC07DEu);
      return true;
    }
    case 0x84AF8C56u: {
      const GAMETEXT_FRANCHISE_QUERIES& q = *GameText_GetFranchiseQueries();
      const uint32_t text =
          q.Franchise_GetPlayerStatusText ? q.Franchise_GetPlayerStatusText(player, p.team.get()) : 0u;
      // Text 0 means no status to show, and a missing query gives the same.
      if (text) Self(pipe, player, text);
      return true;
    }
    case 0x0473E13Au: {
      GameText_ExpandPlayerNameToken(pipe, cell, cursor);
      int32_t seasons = RosterData_GetPlayerSeasonStat(player, 31);
      // One is added while entry 0 of the statistic is still zero: a count of 3 then gives the
      // ordinal of 4.
      if (RosterData_GetPlayerSeasonStatAt(player, 31, 0) == 0) ++seasons;
      GAMETEXT_ARGS().Cell(&seasons, &GameText_WriteOrdinal).Write(pipe, 0x1BE48E83u);
      return true;
    }
    case 0xE2CBF424u: {
      const int32_t mode = GameMode_GetLeagueMode();
      const int32_t adjusted = mode == 1 || mode == 3;
      GAMETEXT_ARGS().Real(RosterRecord_GetHeightComposite(player, adjusted) * 100.0f).Write(pipe, 0xE8889DF2u);
      return true;
    }
    case 0x1B973568u: {
      const DRAFT d = Draft(p);
      // Mode 3 at stage 1 is treated like round 0, whatever the record holds.
      if (d.round == 0 || (GameMode_GetLeagueMode() == 3 && GameMode_GetCareerStage() == 1)) {
        Text(pipe, 0xBCE91246u);
        return true;
      }
      uint32_t m = Util_ReadTokenNameHash(cursor);
      // This name is optional and stands before the last one. It switches to the second pair of
      // texts, and one more name is then read so that the team test below sees the right one.
      const bool second = m == 0x2CCC7395u;
      if (second) m = Util_ReadTokenNameHash(cursor);
      const TEAMDATA* team = p.team2.get();
      GAMETEXT_ARGS args;
      // Year, round and pick go in first in all four texts, so the team is the fourth argument
      // where there is one.
      args.Int(d.year).Int(d.round).Int(d.pick);
      if (team && m != 0x1E24A54Eu)
        args.Cell(team, &GameText_WriteTeamArgument).Write(pipe, second ? 0xEDF2ABCDu : 0x94133E04u);
      else
        args.Write(pipe, second ? 0x9B302BCBu : 0x1A5293AEu);
      return true;
    }
    case 0x4FC691C3u: {
      const DRAFT d = Draft(p);
      if (d.round == 0)
        Text(pipe, 0xBCE91246u);
      else
        GAMETEXT_ARGS().Int(d.round).Int(d.pick).Write(pipe, 0x3131F947u);
      return true;
    }
    case 0x14FEA220u:
      // An undrafted player writes nothing here, unlike the two tokens above, which have a text
      // for it.
      if (Draft(p).round != 0) {
        const TEAMDATA* team = p.team2.get();
        GameText_ExpandTeamToken(pipe, &team, cursor);
      }
      return true;
    case 0x6B9C7708u:
      if (Draft(p).round != 0) Number(pipe, Draft(p).year);
      return true;
    case 0x916D06C0u:
    case 0x2FBCB415u: {
      const int32_t years = static_cast<int32_t>(Bits(p, 116, 19, 21));
      const int32_t option = static_cast<int32_t>(Bits(p, 184, 13, 16));
      const int32_t total = ContractTotal(player);
      // The order of the tests sets the priority: unsigned first, then the option field, then the
      // length. Only a player with an option of 0 gets a text with his total.
      if (GameText_IsPlayerUnsigned(player))
        Text(pipe, 0xA73524D0u);
      else if (option == 1)
        Text(pipe, 0xB9B90A2Fu);
      else if (option > 1)
        GAMETEXT_ARGS().Int(option).Write(pipe, 0xA72BFE67u);
      else if (years == 1)
        GAMETEXT_ARGS().Cell(&total, &GameText_WriteMoney).Write(pipe, 0x9D94C593u);
      else
        GAMETEXT_ARGS().Int(years).Cell(&total, &GameText_WriteMoney).Write(pipe, 0x9CC9AE0Au);
      return true;
    }
    case 0x813A287Eu:
      // The three parts of the date are stored apart, and each token fills its own place of the
      // date and leaves the others 0. The token that writes the full date fills all three.
      WriteDateArgument(pipe, 0x77CDD620u, {0, 0, 0, static_cast<int32_t>(Bits(p, 32, 0, 4)), 0, 0});
      return true;
    case 0x97A69E02u:
      // The stored four-bit value counts from 1 and goes in one lower: a stored 1 becomes 0.
      WriteDateArgument(pipe, 0x74D42063u, {0, 0, 0, 0, static_cast<int32_t>(Bits(p, 28, 28, 31)) - 1, 0});
      return true;
    case 0xC73A0681u:
      // This bit replaces the number with a fixed text.
      if (Bits(p, 176, 12, 12))
        Text(pipe, 0xCE4F445Fu);
      else
        WriteDateArgument(pipe, 0xB4189411u, {0, 0, 0, 0, 0, static_cast<int32_t>(Bits(p, 28, 16, 27))});
      return true;
    case 0xD62642CCu: {
      const GAMETEXT_DATE date{0, 0, 0, static_cast<int32_t>(Bits(p, 32, 0, 4)),
                               static_cast<int32_t>(Bits(p, 28, 28, 31)) - 1, static_cast<int32_t>(Bits(p, 28, 16, 27))};
      const GAMETEXT_DATE* record = &date;
      GameText_ExpandDate(pipe, &record, *cursor);
      return true;
    }
    case 0xBEEC0551u:
    case 0xCD386B18u: {
      if (GameMode_IsCareerPlayerTeam(player) && GameMode_IsCareerSeasonFlagSet()) {
        Text(pipe, 0x413523B1u);
        return true;
      }
      uint16_t rank;
      std::memcpy(&rank, reinterpret_cast<const uint8_t*>(&p) + (token == 0xBEEC0551u ? 268 : 270), sizeof rank);
      // The place is stored in 16 bits, at byte 268 or 270 by token. It is widened because the
      // ordinal writer is given the address of a 32-bit number.
      const int32_t place = rank;
      GAMETEXT_ARGS().Cell(&place, &GameText_WriteOrdinal).Write(pipe, 0xBAC05197u);
      return true;
    }
    case 0x20DF7BE8u:
      if (!p.team)
        Text(pipe, 0xA85A87B9u);
      else
        Self(pipe, player, 0x2335B3A7u);
      return true;
    case 0x584B0F04u: {
      const int32_t position = static_cast<int32_t>(Bits(p, 52, 11, 13));
      GameText_ExpandPositionToken(pipe, &position, *cursor);
      return true;
    }
    case 0xB30347FEu: {
      const int32_t primary = static_cast<int32_t>(Bits(p, 52, 8, 10));
      const int32_t secondary = static_cast<int32_t>(Bits(p, 52, 11, 13));
      GAMETEXT_ARGS args;
      args.Cell(&primary, &PositionArgument);
      // A secondary position of 5 means none, so the text with one argument is used.
      if (secondary == 5)
        args.Write(pipe, 0x89AFE3D1u);
      else
        args.Cell(&secondary, &PositionArgument).Write(pipe, 0xBE819C56u);
      return true;
    }
    case 0x60732D3Bu:
    case 0xE4E00B6Fu: {
      // In franchise and career the player's team adjusts the composite.
      const int32_t mode = GameMode_GetLeagueMode();
      const bool adjusted = mode == 1 || mode == 3;
      // Two tokens by two modes pick one of four functions. Each result is a fraction, written as
      // a percentage.
      const float fraction = token == 0x60732D3Bu
                                 ? (adjusted ? RosterRecord_GetAdjustedMaskedOverall(player) : RosterRecord_GetMaskedOverall(player))
                                 : (adjusted ? RosterRecord_GetAdjustedMaskedOverallB(player)
                                             : RosterRecord_GetMaskedOverallB(player));
      GAMETEXT_ARGS().Real(fraction * 100.0f).Write(pipe, 0xE8889DF2u);
      return true;
    }
    case 0xBF48632Du: {
      // The index in this table is the contract year for the first seven; the eighth asks for the
      // total instead.
      static constexpr uint32_t kSalaryOptions[8] = {0xF4DBDF21u, 0x83DCEFB7u, 0x1AD5BE0Du, 0x6DD28E9Bu,
                                                     0xF3B61B38u, 0x84B12BAEu, 0x1DB87A14u, 0x357B23EEu};
      const uint32_t option = Util_ReadTokenNameHash(cursor);
      // A token without an option shows the first contract amount and passes the rest of the token
      // on as the money format.
      if (option == 0) {
        const int32_t* amount = &p.contract[0];
        GameText_WriteMoneyField(pipe, &amount, *cursor);
        return true;
      }
      for (int32_t k = 0; k < 8; ++k) {
        if (kSalaryOptions[k] != option) continue;
        // The fourth option has index 3 and so reads the salary of year 3, counted from 0.
        const int32_t amount = option == 0x357B23EEu ? ContractTotal(player) : RosterRecord_GetContractSalary(player, k);
        GAMETEXT_ARGS().Cell(&amount, &GameText_WriteMoney).Write(pipe, 0x069F2D23u);
      }
      return true;
    }
    case 0xCA9698C2u: {
      const uint32_t k = Bits(p, 184, 25, 26);
      const bool option_b = Bits(p, 116, 12, 12) != 0;
      switch (Util_ReadTokenNameHash(cursor)) {
        // A token that ends here is treated like the name option.
        case 0:
        case 0x68B693B2u:
          Text(pipe, GameText_IsPlayerUnsigned(player) ? 0xA73524D0u : ListText("CA9698C2_", static_cast<int32_t>(k)));
          break;
        case 0x51D13B0Du:
          // The fixed text needs both a clear bit 13 and a kind of 1 or 3; every other case is
          // told by bit 12.
          if (!Bits(p, 116, 13, 13) && (k == 1 || k == 3))
            Text(pipe, 0xD5147E88u);
          else
            Text(pipe, option_b ? 0xEC62B72Bu : 0xD8EE00BAu);
          break;
        case 0x6668D8D2u: {
          // Kinds 1 and 2 count one and kind 3 counts two. Kind 0 counts none and writes nothing.
          const int32_t c = k == 0 ? 0 : k == 3 ? 2 : 1;
          if (c) GAMETEXT_ARGS().Int(c).Write(pipe, 0xC0BD5A53u);
          break;
        }
        case 0xA57686F1u: Text(pipe, option_b ? 0x20A07191u : 0x658F1DB1u); break;
        case 0xEA239A84u: {
          // The index is the contract length itself, one past the years that ContractTotal adds:
          // with 3 years the total covers 0..2 and this reads 3.
          const int32_t amount = RosterRecord_GetContractSalary(player, static_cast<int32_t>(Bits(p, 116, 19, 21)));
          const int32_t* cell_amount = &amount;
          GameText_WriteMoney(pipe, &cell_amount, *cursor);
          break;
        }
        default: break;
      }
      return true;
    }
    case 0x7C5349CBu: Self(pipe, player, 0x012C7BA2u); return true;
    case 0xE0E09BF6u: Self(pipe, player, 0x2B4DECF8u); return true;
    default: return false;
  }
}

}  // namespace player_tokens_local
namespace PKL = player_tokens_local;

const GAMETEXT_PLAYER_QUERIES* GameText_GetPlayerQueries() { return &PKL::player_queries; }

// Copies the table, so the caller needn't keep its own. Null puts back a table of null entries.
void GameText_SetPlayerQueries(const GAMETEXT_PLAYER_QUERIES* queries) {
  PKL::player_queries = queries ? *queries : GAMETEXT_PLAYER_QUERIES{};
}

// Answers to a single name, and reading it moves the caller's cursor even when it is another one.
void GameText_ExpandNameRecordToken(KZSTRINGBUFFER* pipe, const void* const* cell, const char16_t** cursor) {
  const uint8_t* record = cell ? static_cast<const uint8_t*>(*cell) : nullptr;
  if (!pipe || !record || !cursor || !*cursor) return;
  if (Util_ReadTokenNameHash(cursor) != 0x68B693B2u) return;
  // {wide text, ..., localized text hash}: the record's first and third words.
  uint32_t hash;
  std::memcpy(&hash, record + 8, sizeof hash);
  // A localized text wins over the stored one; hash 0 means there is none.
  if (hash)
    PKL::Text(pipe, hash);
  else
    GameText_WriteText(pipe, reinterpret_cast<const KZPTR32<char16_t>*>(record)->get());
}

const char16_t* GameText_GetNicknameText(int32_t index) {
  return index >= 0 && index < GAMETEXT_NICKNAMES ? PKL::NICKNAMES[index] : nullptr;
}

// A player without a team is unsigned. On a team he is unsigned only if the word at byte 276 is 0
// and the team's four-bit division field is 6 or 7. No player at all gives 0.
int32_t GameText_IsPlayerUnsigned(const PLAYERDATA* player) {
  if (!player) return 0;
  const TEAMDATA* team = player->team.get();
  if (!team) return 1;
  const uint32_t division = (team->word756 >> 23) & 15u;
  return PKL::Word(*player, 276) == 0 && (division == 6 || division == 7);
}

void GameText_ExpandPlayerNameToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* cell, const char16_t** cursor) {
  if (!pipe || !cell || !*cell || !cursor || !*cursor) return;
  const PLAYERDATA& p = **cell;
  // The parts are given by position, so they must follow the member order of GAMETEXT_NAME_PARTS.
  const GAMETEXT_NAME_PARTS parts{p.last_name.get(),
                                  0,
                                  RosterData_GetLocalizedName(&p),
                                  0,
                                  reinterpret_cast<const KZPTR32<char16_t>*>(reinterpret_cast<const uint8_t*>(&p) + 236)->get(),
                                  0,
                                  PKL::Bits(p, 156, 7, 7),
                                  PKL::Bits(p, 232, 30, 31)};
  const GAMETEXT_NAME_PARTS* record = &parts;
  // The writer gets the rest of the token by value, so the caller's cursor stays where it is.
  GameText_WriteNameParts(pipe, &record, *cursor);
}

// The cell comes before the pipe here, unlike in the player and name expanders. The team is the
// one he plays for in a running match, and a player without one writes nothing.
void GameText_ExpandPlayerTeamToken(const PLAYERDATA* const* cell, KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe || !cell || !*cell || !cursor || !*cursor) return;
  const TEAMDATA* team = PKL::PlayerTeam(*cell);
  if (team) GameText_ExpandTeamToken(pipe, &team, cursor);
}

void GameText_ExpandPlayerPositionToken(const PLAYERDATA* const* cell, KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe || !cursor || !*cursor) return;
  // A missing player isn't turned away here: he is written as position 5.
  const int32_t position = cell && *cell ? static_cast<int32_t>(PKL::Bits(**cell, 52, 8, 10)) : 5;
  GameText_ExpandPositionToken(pipe, &position, *cursor);
}

void GameText_ExpandPlayerToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* cell, const char16_t** cursor) {
  using namespace player_tokens_local;
  if (!pipe || !cell || !*cell || !cursor || !*cursor) return;
  const PLAYERDATA* player = *cell;
  const PLAYERDATA& p = *player;
  const uint32_t token = Util_ReadTokenNameHash(cursor);
  // The order matters: a name in one of the tables hides a case of the same name below. Each
  // helper leaves the cursor just past the token when it returns false, so the next one starts
  // from the same place.
  if (Labelled(pipe, player, token, cursor) || Style(pipe, p, token) || Grade(pipe, p, token, cursor) ||
      Computed(pipe, cell, token, cursor))
    return;
  switch (token) {
    case 0x9281E241u: Number(pipe, static_cast<int32_t>(Bits(p, 116, 0, 6))); break;
    case 0x545C2AC7u: Number(pipe, static_cast<int32_t>(Bits(p, 116, 19, 21))); break;
    // Bit 11 forces a 0 here, whatever the field holds.
    case 0x14301FB3u: Number(pipe, Bits(p, 32, 11, 11) ? 0 : static_cast<int32_t>(Bits(p, 116, 14, 18))); break;
    case 0x1F555A40u: {
      // The option adds a text in front; the value is written after it either way.
      if (Util_ReadTokenNameHash(cursor) == 0xE72D8F0Cu) Text(pipe, 0x2BEC5634u);
      const int32_t v = static_cast<int32_t>(Bits(p, 32, 13, 19));
      // Exactly 100 has a text instead of a number. The field has seven bits, so larger values are
      // possible and are written as numbers.
      if (v == 100)
        Text(pipe, 0x532CA07Cu);
      else
        Number(pipe, v);
      break;
    }
    case 0x620329DBu: Text(pipe, 0x2BEC5634u); break;
    case 0x3AEDED3Cu:
      // Without the living season's records every player shows his value.
      Util_ReadTokenNameHash(cursor);
      if (!p.team)
        Text(pipe, 0x4501B0A5u);
      else
        Number(pipe, static_cast<int32_t>(Bits(p, 52, 17, 23)));
      break;
    case 0x5AF50A79u: Text(pipe, Bits(p, 208, 29, 29) ? 0x3423992Du : 0x2809EAEEu); break;
    case 0x5FFF7B6Fu: {
      const bool short_form = Util_ReadTokenNameHash(cursor) == FORM_A;
      const bool set = Bits(p, 288, 30, 31) != 0;
      Text(pipe, short_form ? (set ? 0x0D91CEE5u : 0x90462000u) : (set ? 0x5F2FD7CAu : 0x0BBC7EB1u));
      break;
    }
    case 0xB292ACDEu:
      if (Bits(p, 32, 11, 11)) Text(pipe, 0xEE5B2918u);
      break;
    case 0xDC62BADBu: {
      const uint32_t form = Util_ReadTokenNameHash(cursor);
      if (form == FORM_A || form == FORM_B) Text(pipe, 0xEB723055u);
      break;
    }
    case 0x2F77D5FDu:
    case 0x56BECB9Bu:
    case 0xB67E8447u:
    case 0xCFB79A21u: {
      // Four three-bit fields lie next to each other from bit 17 to 28. They can hold 0..7, but
      // the list is used for 0..3 and larger values write nothing.
      const int32_t low = token == 0x2F77D5FDu ? 20 : token == 0x56BECB9Bu ? 23 : token == 0xB67E8447u ? 17 : 26;
      const uint32_t v = Bits(p, 152, low, low + 2);
      if (v < 4) Value(pipe, ListText("SHOE", static_cast<int32_t>(v)));
      break;
    }
    case 0xC852CDAEu: {
      // Read as signed, so a stored 127 is -1. Negative numbers and those past the list write
      // nothing.
      const int32_t v = SignedBits(p, 156, 0, 6);
      if (v >= 0 && v < GAMETEXT_NICKNAMES) Text(pipe, ListText("NICKNAME", v));
      break;
    }
    case 0x6206BAF6u: {
      const uint32_t form = Util_ReadTokenNameHash(cursor);
      if (form == FORM_A)
        Text(pipe, ListText("6206BAF6_", static_cast<int32_t>(Bits(p, 188, 0, 4))));
      else if (form == FORM_B)
        Self(pipe, player, 0x2F9F32BAu);
      break;
    }
    case 0xB564520Cu: {
      const int32_t v = static_cast<int32_t>(Bits(p, 184, 17, 23));
      // Ends as the last threshold reached: 27 gives row 2, the one that starts at 20.
      int32_t row = 0;
      for (int32_t i = 0; i < 5; ++i)
        if (THRESHOLDS_5[i] <= v) row = i;
      Text(pipe, ListText("THRESHOLD", row));
      break;
    }
    case 0xB54AE6E5u: {
      const int32_t v = static_cast<int32_t>(Bits(p, 116, 0, 6));
      int32_t row = 0;
      for (int32_t i = 0; i < 8; ++i)
        if (VALUE_BANDS[i].threshold <= v) row = i;
      uint16_t id;
      std::memcpy(&id, reinterpret_cast<const uint8_t*>(&p) + 282, sizeof id);
      // The id varies the wording between players of equal value, and a player keeps his wording
      // while his value stays. For value 85 and id 10, row 5 has 4 variants, and 95 % 4 gives
      // variant 3.
      const int32_t n = (v + id) % VALUE_BANDS[row].count;
      // Five list rows belong to each band, so row 5 with variant 3 is list row 28.
      Text(pipe, ListText("BAND", row * 5 + n));
      break;
    }
    case 0xFD168BE9u: {
      const uint32_t option = Util_ReadTokenNameHash(cursor);
      for (const OPTION_FIELD& f : OPTION_FIELDS)
        if (f.option == option) {
          const uint32_t v = Bits(p, f.offset, f.low, f.high);
          // The fields can hold more than their lists, such as six bits for 38 texts, so the count
          // is tested before the lookup.
          if (v < static_cast<uint32_t>(f.count)) Value(pipe, ListText(f.list, static_cast<int32_t>(v)));
        }
      break;
    }
    case 0x05B52289u: {
      const float* height = &p.height_cm;
      GAMETEXT_ARGS().Cell(height, &GameText_WriteHeight).Write(pipe, PKL::TEXT_VALUE);
      break;
    }
    case 0xF73592C7u: {
      // The fraction is dropped before the writer sees the weight: 215.8 goes in as 215.
      const int32_t pounds = static_cast<int32_t>(p.weight_lb);
      GAMETEXT_ARGS().Cell(&pounds, &GameText_WriteWeight).Write(pipe, PKL::TEXT_VALUE);
      break;
    }
    case 0x162D1295u: Stats_ExpandPlayerStatToken(pipe, player, cursor); break;
    case 0x68B693B2u: GameText_ExpandPlayerNameToken(pipe, cell, cursor); break;
    case 0xF2754BABu: GameText_ExpandPlayerTeamToken(cell, pipe, cursor); break;
    case 0x801F78B9u: GameText_ExpandPlayerPositionToken(cell, pipe, cursor); break;
    default: break;  // 0xE5F3BFE3 writes nothing by design
  }
}

void GameText_ExpandSeasonPlayerToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player,
                                      const char16_t** cursor) {
  GameText_ExpandPlayerToken(pipe, player, cursor);
}

// Fits the player expander to the form that text arguments use. A null format is replaced by an
// empty text, because the expander turns away a null cursor.
void GameText_WritePlayerArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* rest = format ? format : u"";
  GameText_ExpandPlayerToken(pipe, static_cast<const PLAYERDATA* const*>(value), &rest);
}

void GameText_ExpandCustomShoeToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const void* shoe = value ? *static_cast<const void* const*>(value) : nullptr;
  const GAMETEXT_PLAYER_QUERIES* q = GameText_GetPlayerQueries();
  GAMETEXT_CUSTOM_SHOE s{};
  // The reader fills the whole description in one call, and its failure writes nothing. It is
  // called last, once the pipe, shoe and format are known to be there.
  if (!pipe || !shoe || !format || !q || !q->read_custom_shoe || !q->read_custom_shoe(shoe, &s)) return;
  const char16_t* cursor = format;
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  if (name == 0x68B693B2u) {
    // A template of the own-name kind shows the name the user gave it.
    if (s.template_kind == 0x7EE7243Du) GameText_WriteText(pipe, s.own_name ? s.own_name : u"");
    else GameText_WriteTextId(pipe, s.template_name_text);
    return;
  }
  if (name != 0xBEB8F114u) return;
  // The entry and the number are switched by the same flag, so a text can't mix the override's
  // rating name with the template's number.
  const int32_t entry = s.override_flag == 1 ? s.override_entry : s.template_entry;
  const int32_t number = s.override_flag == 1 ? s.override_number : s.template_number;
  // A number of -1 means the shoe has no such rating, and then the rating's name isn't written
  // either.
  if (number == -1) return;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x68B693B2u: GAMETEXT_ARGS().Text(RosterRecord_GetFieldNameText(entry)).Write(pipe, 0xE97B1592u); return;
    case 0xA130E5D8u: GAMETEXT_ARGS().Int(number).Write(pipe, 0xE97B1592u); return;
    case 0xD6EA3914u:
      GAMETEXT_ARGS().Text(RosterRecord_GetFieldNameText(entry)).Int(number).Write(pipe, 0xD84E4DC9u);
      return;
    default: return;
  }
}
