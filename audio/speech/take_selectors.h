// Take selectors: for lines that speak a number (a score, a margin, a
// player's points, the clock, a team's name) the take encodes the value
// the recording says, computed from the game state. Two constant tables
// assign selectors to line ids: the commentary table (ranges, first row
// holding the line wins) and the public-address table (single ids).
// Values owned by later modules (history, highlight, presentation and
// season records) come through the services' take source; without it a
// selector gives its stated answer for an absent record.
#pragma once
#include <cstdint>

class SPEECH_LOOKUP;

using COMMENTARY_TAKE_SELECTOR = int32_t (*)(int32_t line);
using PA_TAKE_SELECTOR = int32_t (*)(SPEECH_LOOKUP* lookup, int32_t line);

struct COMMENTARY_TAKE_SELECTOR_ROW {
  uint16_t first;
  uint16_t last;
  COMMENTARY_TAKE_SELECTOR selector;
};
struct PA_TAKE_SELECTOR_ROW {
  int32_t line;
  PA_TAKE_SELECTOR selector;
};

extern const COMMENTARY_TAKE_SELECTOR_ROW COMMENTARY_TAKE_SELECTOR_TABLE[];
extern const int32_t COMMENTARY_TAKE_SELECTOR_ROWS;
extern const PA_TAKE_SELECTOR_ROW PA_TAKE_SELECTOR_TABLE[];
extern const int32_t PA_TAKE_SELECTOR_ROWS;

COMMENTARY_TAKE_SELECTOR Audio_FindTakeSelector(int32_t line);
PA_TAKE_SELECTOR Audio_FindPATakeSelector(int32_t line);

// Consecutive takes of the line in the commentary lookup (slot 0, variant
// 0): B when take B + 1 is missing, else B + (r mod n) + 1 over the n
// present. From zero: takes B + i from i = 0, B + (r mod n).
int32_t Audio_ProbeTakes(int32_t line, int32_t base, int32_t from_zero);
// The base take A (present in the lookup, variant 0) or one of its present
// alternates A + 10000 k, uniformly.
int32_t Audio_PickAlternateTake(SPEECH_LOOKUP* lookup, int32_t line, int32_t base);

// Value codes of the spoken clock and the tenths and rounded stat bases.
int32_t Audio_SpokenClockTake(float seconds);
int32_t Audio_TenthsBase(float value);
int32_t Audio_RoundedBase(float value);

// The values later modules own, asked through AUDIO_SERVICES.
enum COMMENTARY_TAKE_SOURCE : int32_t {
  TAKE_SOURCE_HIGHLIGHT_MARGIN = 0,
  TAKE_SOURCE_HIGHLIGHT_PLAYER_STAT,  // argument: stat id
  TAKE_SOURCE_EVENT_TEAM_RECORD,  // argument: 0 value A, 1 value B
  TAKE_SOURCE_EVENT_TEAM_RECORD_VALUE,
  TAKE_SOURCE_EVENT_VALUE,
  TAKE_SOURCE_MADE_SHOT_DISTANCE,
  TAKE_SOURCE_FAST_BREAK,  // word 0 x 10 + word 1
  TAKE_SOURCE_SHOT_ZONE,
  TAKE_SOURCE_SHOOTER_MARGIN,
  TAKE_SOURCE_VENUE_ID,
  TAKE_SOURCE_GAME_DATE,
  TAKE_SOURCE_SERIES_GAME,
  TAKE_SOURCE_CHOSEN_STAT,  // argument: subject 1281 or 1299
  TAKE_SOURCE_FIVE_BIT_CODE,
  TAKE_SOURCE_SUBJECT_152,
  TAKE_SOURCE_TEAM_RECORD_COUNT,  // argument: 0 home, 1 away, 2 leading, 3 trailing
  TAKE_SOURCE_HOME_SEASON_STAT,  // argument: stat 0 or 1
  TAKE_SOURCE_POSSESSION_VALUE,
  TAKE_SOURCE_RECORD_WORD,  // argument: 0 shooter, 1 free-throw shooter, 2 commented event, 3/4 home players
  TAKE_SOURCE_BIGGEST_LEAD,  // argument: 0 subject 1299, 1 its opponent
  TAKE_SOURCE_SCHEDULED_VALUE,  // argument: 0 value A, 1 value B
  TAKE_SOURCE_EVENT_PLAYER_STAT,  // argument: stat id
  TAKE_SOURCE_EVENT_TEAM_STAT,  // argument: stat id (17 scope 5, 19)
  TAKE_SOURCE_EVENT_PLAYER_NUMBER,
  TAKE_SOURCE_EVENT_SIDE_SPEECH,
  TAKE_SOURCE_EVENT_KIND_PLAYER_STAT,  // argument: event << 16 | stat
  TAKE_SOURCE_EVENT_KIND_TEAM_ID,  // argument: event
  TAKE_SOURCE_EVENT_KIND_SPEECH_ID,  // argument: event (-1 the newest shot)
  TAKE_SOURCE_FREE_THROW_COUNT,
  TAKE_SOURCE_OPPONENT_PA_NUMBER,
  TAKE_SOURCE_FOUL_TEAM_IS_HOME,
  TAKE_SOURCE_PA_TEAM_NUMBER,  // argument: 1260 or 1261
};
