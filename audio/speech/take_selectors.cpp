/*
 * Chooses which take of a speech line to play. Two tables map line numbers to selector functions,
 * one for commentary and one for public address, and the two find functions scan them. A selector
 * reads the score, a clock, a stat or another game value through the AUDIO_SERVICES callbacks and
 * turns it into a take number. Some selectors also ask the speech lookup which takes are recorded
 * and draw one of those at random. Draw() takes its numbers from the shared match sound generator,
 * so an added or dropped draw shifts the random choices that follow.
 */
#include "audio/speech/take_selectors.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_services.h"
#include "engine/math/random.h"
#include "stats/value/stat_value.h"

namespace take_selectors_local {

// The wrappers below test a callback before they call it and fall back to a neutral value when it
// is not set: nullptr for objects, 0 for scores and clocks, -1 for a team's speech number.
const AUDIO_SERVICES& S() { return Audio_GetServices(); }
// The result is unsigned so that a modulo on it cannot come out negative.
uint32_t Draw() { return uint32_t(Audio_GetMatchSoundRandom().Next()); }
const void* Subject(int32_t id) { return S().Overlay_GetSubjectObject ? S().Overlay_GetSubjectObject(id) : nullptr; }
int32_t Score(int32_t side) { return S().Rules_GetScore ? S().Rules_GetScore(side) : 0; }
float GameClock() { return S().Rules_GetGameClock ? S().Rules_GetGameClock() : 0.0f; }
// While the shot clock is inactive this gives its full length, not the remaining time. Without the
// activity callback the clock is read as if it were active.
float ShotClock() {
  if (S().Rules_IsShotClockActive && !S().Rules_IsShotClockActive())
    return S().Rules_GetShotClockLength ? S().Rules_GetShotClockLength() : 0.0f;
  return S().Rules_GetShotClock ? S().Rules_GetShotClock() : 0.0f;
}
// Returns 0 when the callback is missing or reports nothing; the callers then ignore the value and
// use their own substitute.
int32_t Source(int32_t source, int32_t argument, int32_t* value) {
  return S().Presentation_GetTakeSource && S().Presentation_GetTakeSource(source, argument, value);
}
// The substitute is used only when the source reports nothing. A source that succeeds with 0 gives
// 0, which is why the selectors can pick different substitutes, such as 0, 1 or -1, without hiding
// a real zero.
int32_t SourceOr(int32_t source, int32_t argument, int32_t absent) {
  int32_t v = 0;
  return Source(source, argument, &v) ? v : absent;
}
const void* Home() { return S().Match_GetHomeTeam ? S().Match_GetHomeTeam() : nullptr; }
const void* Away() { return S().Match_GetAwayTeam ? S().Match_GetAwayTeam() : nullptr; }
int32_t TeamSpeech(const void* team) {
  return (team && S().Arena_GetTeamSpeechNumber) ? S().Arena_GetTeamSpeechNumber(team) : -1;
}
// Score 0 is paired with the home team and score 1 with the away team. On a tie the home team
// counts as leading.
const void* Leading() { return Score(0) < Score(1) ? Away() : Home(); }
// Whatever is not the home team, a null pointer included, gets the home team as its opponent, so a
// caller has to test for null first, as OpponentScore does.
const void* Opponent(const void* team) { return team == Home() ? Away() : Home(); }
// A missing player and a stat of zero both return 0.0f, so the caller must look at present before
// it uses the value.
float PlayerStat(int32_t subject, int32_t stat, int32_t scope, bool* present) {
  const void* p = Subject(subject);
  *present = p != nullptr;
  return p ? Stats_GetPlayerValue(static_cast<const PLAYERDATA*>(p), stat, scope, 0) : 0.0f;
}

// Stat takes of presentation subject 1281.
template <int32_t STAT, int32_t SCOPE, int32_t FROM_ZERO>
int32_t StatTake(int32_t line) {
  bool present;
  const float v = PlayerStat(1281, STAT, SCOPE, &present);
  if (!present) return 9999;
  // Each whole stat value owns a block of ten take numbers: 23 gives base 230, and the probe
  // starts at 231, or at 230 when FROM_ZERO is 1. Probing goes on until a take is missing, so a
  // gap must separate the takes of one value from those of the next.
  return Audio_ProbeTakes(line, int32_t(v) * 10, FROM_ZERO);
}
template <int32_t STAT>
int32_t TenthsTake(int32_t line) {
  bool present;
  const float v = PlayerStat(1281, STAT, 20, &present);
  if (!present) return 9999;
  return Audio_ProbeTakes(line, Audio_TenthsBase(v), 0);
}
// Works on stat 114 in steps of one hundred takes per rounded value, where StatTake uses steps of
// ten and cuts the fraction off.
template <int32_t SCOPE>
int32_t RoundedTake(int32_t line) {
  bool present;
  const float v = PlayerStat(1281, 114, SCOPE, &present);
  if (!present) return 9999;
  return Audio_ProbeTakes(line, Audio_RoundedBase(v), 0);
}

int32_t Margin() { return std::abs(Score(0) - Score(1)); }
int32_t ScoreMarginTake(int32_t line) { return Audio_ProbeTakes(line, Margin() * 10, 0); }
int32_t ScoreMarginTakeFromZero(int32_t line) { return Audio_ProbeTakes(line, Margin() * 10, 1); }
// The clock is cut to whole seconds before the multiplication, so 13.8 s gives base 130 and the
// probe starts at 130 itself.
int32_t ShotClockTake(int32_t line) { return Audio_ProbeTakes(line, int32_t(ShotClock()) * 10, 1); }
int32_t ClockAtShotClockEndTake(int32_t line) {
  // Here the multiplication comes before the cast, so tenths survive: a game clock of 30.5 and a
  // shot clock of 24.0 give base 65, and the first take probed is 66.
  return Audio_ProbeTakes(line, int32_t((GameClock() - ShotClock()) * 10.0f), 0);
}
int32_t HighlightMarginTake(int32_t line) {
  return Audio_ProbeTakes(line, SourceOr(TAKE_SOURCE_HIGHLIGHT_MARGIN, 0, 0) * 10, 0);
}
template <int32_t STAT>
int32_t HighlightPlayerStatTake(int32_t line) {
  int32_t v = 0;
  // Without a value the take is 0 and nothing is probed. EventTeamRecordTake has the same shape
  // but returns 1 in that case.
  if (!Source(TAKE_SOURCE_HIGHLIGHT_PLAYER_STAT, STAT, &v)) return 0;
  return Audio_ProbeTakes(line, v * 10, 0);
}
template <int32_t WHICH>
int32_t EventTeamRecordTake(int32_t line) {
  int32_t v = 0;
  if (!Source(TAKE_SOURCE_EVENT_TEAM_RECORD, WHICH, &v)) return 1;
  return Audio_ProbeTakes(line, v * 10, 0);
}

// The selectors from here down to MinusOne turn a value into a take without probing the lookup, so
// the number is returned whether or not such a take is recorded.
int32_t FirstScore(int32_t) { return Score(0); }
int32_t SecondScore(int32_t) { return Score(1); }
int32_t HigherScore(int32_t) { return Score(0) > Score(1) ? Score(0) : Score(1); }
int32_t LowerScore(int32_t) { return Score(0) < Score(1) ? Score(0) : Score(1); }
int32_t ScoreMargin(int32_t) { return Margin(); }
int32_t ClockSeconds(int32_t) { return int32_t(GameClock()); }
int32_t ClockTenths(int32_t) {
  const float c = GameClock();
  // Takes the first digit after the point: 42.75 leaves 0.75, then 7.5, then 7. The modulo keeps
  // the result to a single digit.
  return int32_t((c - std::floor(c)) * 10.0f) % 10;
}
int32_t ClockSpoken(int32_t) { return Audio_SpokenClockTake(GameClock()); }
int32_t ShotClockValue(int32_t) { return int32_t(ShotClock()); }
int32_t Period() { return S().Rules_GetPeriod ? S().Rules_GetPeriod() : 1; }
int32_t Quarter15(int32_t) {
  const int32_t p = Period();
  // Holds the period within 1 to 5, so a sixth period still selects take 5.
  return p < 1 ? 1 : (p > 5 ? 5 : p);
}
int32_t QuarterOr7(int32_t) {
  const int32_t p = Period();
  // Periods below 5 select their own number, and 5 and everything above share take 7.
  return p < 5 ? p : 7;
}
template <int32_t SCOPE>
int32_t OpponentScore(int32_t) {
  const void* t = Subject(1299);
  if (!t) return 9999;
  const void* o = Opponent(t);
  if (!o) return 9999;
  // The value is cut to a whole number and the first take of its block of ten is named directly:
  // 98 gives 981. The 9999 returns above stand for a missing team.
  return int32_t(Stats_GetTeamValue(static_cast<const TEAMDATA*>(o), 55, SCOPE, 0)) * 10 + 1;
}
template <int32_t WHICH>
int32_t BiggestLead(int32_t) {
  int32_t v = 0;
  if (!Subject(1299) || !Source(TAKE_SOURCE_BIGGEST_LEAD, WHICH, &v)) return 9999;
  return v * 10 + 1;
}
int32_t HomeSpeech(int32_t line) {
  if (line == 44209) return SourceOr(TAKE_SOURCE_PA_TEAM_NUMBER, 1260, -1);
  return TeamSpeech(Home());
}
int32_t AwaySpeech(int32_t) { return TeamSpeech(Away()); }
int32_t LeadingSpeech(int32_t) { return TeamSpeech(Leading()); }
int32_t EventSideSpeech(int32_t) { return SourceOr(TAKE_SOURCE_EVENT_SIDE_SPEECH, 0, -1); }
int32_t LeadingSpeechAlternate(int32_t) {
  // One random bit picks between two alternates, so number 12 gives 10012 or 20012 and never plain
  // 12.
  return TeamSpeech(Leading()) + ((Draw() & 1) ? 20000 : 10000);
}
template <int32_t EVENT>
int32_t EventTeamId(int32_t) {
  return SourceOr(TAKE_SOURCE_EVENT_KIND_TEAM_ID, EVENT, 1);
}
int32_t EventPlayerNumber(int32_t) { return SourceOr(TAKE_SOURCE_EVENT_PLAYER_NUMBER, 0, 1); }
int32_t EventPlayerNumberAlternate(int32_t) {
  int32_t v = 0;
  if (!Source(TAKE_SOURCE_EVENT_PLAYER_NUMBER, 0, &v)) return 1;
  // Alternates lie 10000 apart: number 23 gives 23, 10023, 20023 or 30023. The draw is made only
  // when the source has a number.
  return v + int32_t(Draw() % 4) * 10000;
}
template <int32_t EVENT, int32_t STAT>
int32_t EventKindPlayerStat(int32_t) {
  // Event and stat share one argument, the event in the upper 16 bits and the stat in the lower
  // 16: event 3 with stat 55 is 3 * 65536 + 55 = 196663. A stat must therefore stay below 65536.
  return SourceOr(TAKE_SOURCE_EVENT_KIND_PLAYER_STAT, EVENT << 16 | STAT, 1);
}
int32_t EventPlayerStat17(int32_t) { return SourceOr(TAKE_SOURCE_EVENT_PLAYER_STAT, 17, 1); }
int32_t EventPlayerStat17Alternate(int32_t) {
  int32_t v = 0;
  if (!Source(TAKE_SOURCE_EVENT_PLAYER_STAT, 17, &v)) return 1;
  // Picks the first or second take of the value's block of ten, so 4 gives 41 or 42.
  return v * 10 + 1 + int32_t(Draw() % 2);
}
int32_t EventTeamStat17(int32_t) { return SourceOr(TAKE_SOURCE_EVENT_TEAM_STAT, 17, 1); }
int32_t EventTeamStat19(int32_t) { return SourceOr(TAKE_SOURCE_EVENT_TEAM_STAT, 19, 1); }
int32_t EventPlayerAndTeamStat17(int32_t) {
  // Joins two values in one take number: 5 for the player and 12 for the team give 50012. A
  // missing value counts as 0, and the team part has to stay below 10000 to keep the two apart.
  return SourceOr(TAKE_SOURCE_EVENT_PLAYER_STAT, 17, 0) * 10000 + SourceOr(TAKE_SOURCE_EVENT_TEAM_STAT, 17, 0);
}
int32_t MadeShotDistance(int32_t) { return SourceOr(TAKE_SOURCE_MADE_SHOT_DISTANCE, 0, 0); }
int32_t FastBreakCount(int32_t) { return SourceOr(TAKE_SOURCE_FAST_BREAK, 0, 1); }
int32_t ShotZone(int32_t) { return SourceOr(TAKE_SOURCE_SHOT_ZONE, 0, 0); }
// The shift by 10 moves small negative margins into the positive range: -4 gives 6, a level score
// gives 10.
int32_t ShooterMargin(int32_t) { return SourceOr(TAKE_SOURCE_SHOOTER_MARGIN, 0, 0) + 10; }
// The mask keeps the low 11 bits, so the result lies between 0 and 2047.
int32_t VenueId(int32_t) { return SourceOr(TAKE_SOURCE_VENUE_ID, 0, 0) & 0x7FF; }
int32_t VenueIdAlternate(int32_t) {
  // Venue 30 gives 1030 or 2030; the plain number is left to VenueId.
  return (SourceOr(TAKE_SOURCE_VENUE_ID, 0, 0) & 0x7FF) + ((Draw() & 1) ? 2000 : 1000);
}
int32_t GameDate(int32_t) { return SourceOr(TAKE_SOURCE_GAME_DATE, 0, 0); }
int32_t SeriesGame(int32_t) { return SourceOr(TAKE_SOURCE_SERIES_GAME, 0, INT_MAX); }
template <int32_t SUBJECT>
int32_t ChosenStat(int32_t) {
  return SourceOr(TAKE_SOURCE_CHOSEN_STAT, SUBJECT, 0);
}
int32_t FiveBitCode(int32_t) { return SourceOr(TAKE_SOURCE_FIVE_BIT_CODE, 0, 0); }
int32_t Subject152(int32_t) { return SourceOr(TAKE_SOURCE_SUBJECT_152, 0, 0); }
int32_t Subject1283Speech(int32_t) {
  const void* p = Subject(1283);
  const int32_t id = (p && S().Player_GetSpeechId) ? S().Player_GetSpeechId(p) : -1;
  // A missing player, a missing callback and a player without a speech id all arrive here as -1
  // and become take 0.
  return id == -1 ? 0 : id;
}
template <int32_t WHICH>
int32_t TeamRecordCount(int32_t) {
  return SourceOr(TAKE_SOURCE_TEAM_RECORD_COUNT, WHICH, 0);
}
template <int32_t STAT>
int32_t HomeSeasonStat(int32_t) {
  return SourceOr(TAKE_SOURCE_HOME_SEASON_STAT, STAT, 0);
}
int32_t PossessionValue(int32_t) { return SourceOr(TAKE_SOURCE_POSSESSION_VALUE, 0, 0); }
template <int32_t WHICH>
int32_t RecordWord(int32_t) {
  return SourceOr(TAKE_SOURCE_RECORD_WORD, WHICH, 1);
}
int32_t EventValueMinus5(int32_t) { return SourceOr(TAKE_SOURCE_EVENT_VALUE, 0, 0) - 5; }
int32_t EventTeamRecordValueMinus5(int32_t) { return SourceOr(TAKE_SOURCE_EVENT_TEAM_RECORD_VALUE, 0, 0) - 5; }
template <int32_t WHICH>
int32_t ScheduledValueAlternate(int32_t) {
  int32_t v = 0;
  if (!Subject(1299) || !Source(TAKE_SOURCE_SCHEDULED_VALUE, WHICH, &v)) return 9999;
  // Picks between the takes ending in 0 and 1, so 7 gives 70 or 71. EventPlayerStat17Alternate
  // starts one higher.
  return v * 10 + int32_t(Draw() % 2);
}
int32_t One(int32_t) { return 1; }
int32_t MinusOne(int32_t) { return -1; }

// Public address: a base that must be recorded, then its alternates.
int32_t Exists(SPEECH_LOOKUP* l, int32_t line, int32_t take) { return l && l->GetLine(line, 0, take, nullptr); }
int32_t TeamNumberAlternates(SPEECH_LOOKUP* l, int32_t line, int32_t base) {
  // The base take has to be checked here, because Audio_PickAlternateTake counts it as recorded
  // without looking. A missing number or an unrecorded base gives 999.
  if (base == -1 || !Exists(l, line, base)) return 999;
  return Audio_PickAlternateTake(l, line, base);
}
template <int32_t SUBJECT>
int32_t PaTeamNumber(SPEECH_LOOKUP* l, int32_t line) {
  return TeamNumberAlternates(l, line, SourceOr(TAKE_SOURCE_PA_TEAM_NUMBER, SUBJECT, -1));
}
int32_t PaOpponentNumber(SPEECH_LOOKUP* l, int32_t line) {
  return TeamNumberAlternates(l, line, SourceOr(TAKE_SOURCE_OPPONENT_PA_NUMBER, 0, -1));
}
// Fouled: the side opposite the fouling team.
template <int32_t FOULED>
int32_t PaFoulTeam(SPEECH_LOOKUP* l, int32_t line) {
  const int32_t home = SourceOr(TAKE_SOURCE_FOUL_TEAM_IS_HOME, 0, 0);
  // The subject is 1261 when the two flags agree and 1260 when they differ. With a foul by the
  // home team, FOULED 1 gives 1261 and FOULED 0 gives 1260; with a foul by the other side the two
  // swap. If the source reports nothing, home is 0.
  const int32_t subject = (home != 0) == (FOULED != 0) ? 1261 : 1260;
  return TeamNumberAlternates(l, line, SourceOr(TAKE_SOURCE_PA_TEAM_NUMBER, subject, -1));
}
int32_t PaShooterSpeech(SPEECH_LOOKUP* l, int32_t line) {
  int32_t id = 0;
  // The two failures differ: no value from the source gives take 1, while an id of -1 or one that
  // is not recorded gives take 0.
  if (!Source(TAKE_SOURCE_EVENT_KIND_SPEECH_ID, -1, &id)) return 1;
  if (id == -1 || !Exists(l, line, id)) return 0;
  return Audio_PickAlternateTake(l, line, id);
}
int32_t PaAssisterSpeech(SPEECH_LOOKUP* l, int32_t line) {
  int32_t id = 0;
  if (!Source(TAKE_SOURCE_EVENT_KIND_SPEECH_ID, 7, &id)) return 1;
  if (id == -1 || !Exists(l, line, id)) return 0;
  // Counts as Audio_PickAlternateTake does, with the base already included in n, but draws through
  // Audio_MatchSoundIntInRange instead of a modulo. Because k is counted from 1, k - 1 = 0 selects
  // the base take itself.
  int32_t n = 1;
  while (n < 9000 && Exists(l, line, id + n * 10000)) ++n;
  const int32_t k = Audio_MatchSoundIntInRange(1, n);
  return id + (k - 1) * 10000;
}
int32_t PaSituationNumber(SPEECH_LOOKUP* l, int32_t line) {
  int32_t c = SourceOr(TAKE_SOURCE_FREE_THROW_COUNT, 0, 1);
  // A count outside 1 to 3 is treated as 1, so 4 looks for take 1 and then for its alternates
  // 10001, 20001 and so on.
  if (c < 1 || c > 3) c = 1;
  if (!Exists(l, line, c)) return 0;
  return Audio_PickAlternateTake(l, line, c);
}
template <COMMENTARY_TAKE_SELECTOR F>
int32_t PaValue(SPEECH_LOOKUP*, int32_t line) {
  // Adapts a commentary selector to the public address signature. The lookup is left unused, so
  // the take is not checked for being recorded.
  return F(line);
}

}  // namespace take_selectors_local

namespace TSL = take_selectors_local;

// Counts the recorded takes that follow one another from the start position, then draws one of
// them. With base 230, from_zero 0 and takes 231 to 233 recorded, n is 3 and the result is 231,
// 232 or 233. The count stops at the first gap, so takes beyond it are not chosen, and 9000 bounds
// the loop.
int32_t Audio_ProbeTakes(int32_t line, int32_t base, int32_t from_zero) {
  SPEECH_LOOKUP* l = Audio_GetSpeechLookup(0);
  const int32_t first = from_zero ? 0 : 1;
  int32_t n = 0;
  while (n < 9000 && l->GetLine(line, 0, base + n + first, nullptr)) ++n;
  // Returning here keeps the modulo below from dividing by zero. The base comes back although no
  // take was found, and no random number is used up.
  if (n == 0) return base;
  return base + int32_t(TSL::Draw() % uint32_t(n)) + first;
}

// Alternates of a take are stored 10000 apart. With base 12 and takes 10012 and 20012 recorded, n
// reaches 3 and the three are equally open to the draw; a missing 30012 hides a recorded 40012.
// Since n starts at 1, the modulo is never by zero, and a base without alternates returns itself.
int32_t Audio_PickAlternateTake(SPEECH_LOOKUP* l, int32_t line, int32_t base) {
  int32_t n = 1;
  while (n < 9000 && TSL::Exists(l, line, base + n * 10000)) ++n;
  return base + int32_t(TSL::Draw() % uint32_t(n)) * 10000;
}

// The take is written as minutes * 100 + seconds and names one of the marks 55, 40, 20 or 5. A
// clock of 2:58 gives 255, 2:45 gives 240, 2:30 gives 220 and 2:15 gives 205.
int32_t Audio_SpokenClockTake(float seconds) {
  const int32_t whole = seconds > 0 ? int32_t(seconds) : 0;
  const int32_t m = whole / 60, s = whole % 60;
  if (s > 54) return m * 100 + 55;
  // In the first seconds of a minute the mark belongs to the minute before: 2:03 gives 200 - 45 =
  // 155, which reads as 1:55.
  if (s <= 5) return m * 100 - 45;
  if (s <= 20) return m * 100 + 5;
  // This test relies on the one for s > 54 having run already, so it covers only 41 to 54; what is
  // left for the last return is 21 to 40.
  if (s > 40) return m * 100 + 40;
  return m * 100 + 20;
}

int32_t Audio_TenthsBase(float x) {
  const float fraction = x - std::floor(x);
  // The fraction falls into one of three groups, written as the digits 1, 5 and 9: 12.25 gives
  // 1210, 12.5 gives 1250 and 12.75 gives 1290.
  const int32_t d = fraction <= 0.3f ? 1 : (fraction < 0.7f ? 5 : 9);
  return int32_t(x) * 100 + d * 10;
}

int32_t Audio_RoundedBase(float x) {
  const float fraction = x - std::floor(x);
  // Rounds up only from a fraction of 0.7, not from one half: 45.5 gives 4500 and 45.75 gives
  // 4600.
  return (int32_t(x) + (fraction >= 0.7f ? 1 : 0)) * 100;
}

// The selector is a variadic argument because template arguments contain commas; StatTake<55, 12,
// 1> would otherwise be split into three macro arguments. S1 writes one line as a range with equal
// ends.
#define R(a, b, ...) {a, b, &TSL::__VA_ARGS__}
#define S1(a, ...) {a, a, &TSL::__VA_ARGS__}
// Both ends of a range are included. The rows are not sorted by line, so the search cannot stop
// early or be turned into a binary search, and if two ranges ever overlap the earlier row wins.
const COMMENTARY_TAKE_SELECTOR_ROW COMMENTARY_TAKE_SELECTOR_TABLE[] = {
    R(46, 49, EventValueMinus5), R(61, 65, EventValueMinus5),
    S1(1483, FastBreakCount),
    R(2301, 2316, ChosenStat<1281>), S1(2333, ChosenStat<1281>), S1(3048, ChosenStat<1281>),
    S1(3587, ChosenStat<1281>), S1(3649, ChosenStat<1281>), R(6375, 6377, ChosenStat<1281>),
    S1(6382, ChosenStat<1281>), R(6384, 6385, ChosenStat<1281>), S1(6404, ChosenStat<1281>),
    R(6406, 6408, ChosenStat<1281>), R(6427, 6428, ChosenStat<1281>),
    S1(2369, EventTeamRecordValueMinus5),
    R(2370, 2371, ScoreMargin), S1(4548, ScoreMargin), S1(4550, ScoreMargin), S1(4552, ScoreMargin),
    S1(5832, ScoreMargin), R(6416, 6417, ScoreMargin), S1(6419, ScoreMargin),
    S1(3700, EventTeamStat19),
    S1(4512, EventPlayerStat17Alternate),
    S1(4514, EventPlayerStat17), S1(4519, EventPlayerStat17),
    S1(4546, ShooterMargin),
    S1(5031, ShotZone),
    S1(5554, EventSideSpeech), S1(5555, EventSideSpeech), S1(8313, EventSideSpeech), S1(8485, EventSideSpeech),
    S1(30024, EventSideSpeech),
    S1(5753, EventKindPlayerStat<3, 55>), S1(5755, EventKindPlayerStat<103, 108>),
    S1(5757, EventKindPlayerStat<7, 18>), S1(5759, EventKindPlayerStat<12, 15>),
    S1(5761, EventKindPlayerStat<8, 16>),
    S1(6020, LeadingSpeech), S1(8230, LeadingSpeech), S1(30019, LeadingSpeech),
    S1(6201, EventPlayerNumberAlternate), S1(6202, EventPlayerNumber),
    S1(6383, ChosenStat<1299>), S1(6403, ChosenStat<1299>), S1(6405, ChosenStat<1299>), S1(6426, ChosenStat<1299>),
    R(6443, 6447, ChosenStat<1299>),
    R(6400, 6401, EventTeamRecordTake<0>), S1(6409, EventTeamRecordTake<0>), S1(6418, EventTeamRecordTake<1>),
    S1(6501, HigherScore), S1(6505, HigherScore), S1(6503, LowerScore),
    S1(6651, ClockSpoken), S1(6652, ShotClockTake), S1(6656, ClockSeconds), S1(6664, ShotClockValue),
    S1(6666, ClockTenths), S1(6669, ClockAtShotClockEndTake),
    S1(6895, FiveBitCode), S1(6965, MadeShotDistance),
    R(8003, 8009, SeriesGame),
    S1(8030, VenueIdAlternate), S1(8034, VenueId),
    S1(8032, AwaySpeech), S1(8066, AwaySpeech), R(15211, 15212, AwaySpeech), R(55536, 55539, AwaySpeech),
    S1(30014, AwaySpeech), S1(30389, AwaySpeech),
    S1(8033, HomeSpeech), R(15215, 15216, HomeSpeech), R(55532, 55535, HomeSpeech), S1(30008, HomeSpeech),
    S1(31000, HomeSpeech), S1(31001, HomeSpeech),
    R(8080, 8084, ScoreMarginTakeFromZero),
    R(8086, 8087, StatTake<55, 12, 1>), S1(8088, StatTake<55, 0, 1>),
    R(8212, 8213, Subject152),
    R(9000, 9001, StatTake<15, 12, 0>), R(9003, 9005, StatTake<15, 12, 0>),
    S1(9030, StatTake<15, 0, 0>), S1(23506, StatTake<15, 0, 0>), S1(23513, StatTake<15, 0, 0>),
    S1(23533, StatTake<15, 0, 0>), S1(23551, StatTake<15, 0, 0>),
    S1(9080, TenthsTake<122>), S1(9180, TenthsTake<123>),
    S1(9100, StatTake<16, 12, 0>),
    S1(9130, StatTake<16, 0, 0>), S1(23505, StatTake<16, 0, 0>), S1(23512, StatTake<16, 0, 0>),
    S1(23532, StatTake<16, 0, 0>), S1(23552, StatTake<16, 0, 0>),
    S1(9600, StatTake<55, 12, 0>),
    S1(9630, StatTake<55, 0, 0>), R(23500, 23501, StatTake<55, 0, 0>), S1(23514, StatTake<55, 0, 0>),
    S1(23525, StatTake<55, 0, 0>), S1(23535, StatTake<55, 0, 0>), S1(43600, StatTake<55, 0, 0>),
    R(43700, 43701, StatTake<55, 0, 0>), S1(43800, StatTake<55, 0, 0>),
    S1(9680, RoundedTake<20>), S1(9681, RoundedTake<21>),
    R(9514, 9515, StatTake<17, 0, 0>),
    S1(9910, OpponentScore<5>), S1(9912, OpponentScore<5>), S1(9911, OpponentScore<9>),
    S1(9920, BiggestLead<1>), R(9960, 9961, BiggestLead<0>),
    R(9962, 9964, ScoreMarginTake), R(23538, 23539, ScoreMarginTake), S1(23546, ScoreMarginTake),
    S1(23536, StatTake<55, 5, 0>), S1(23537, StatTake<55, 9, 0>),
    S1(23504, StatTake<18, 0, 0>), S1(23511, StatTake<18, 0, 0>), S1(23527, StatTake<18, 0, 0>),
    R(23547, 23548, StatTake<18, 0, 0>),
    R(23502, 23503, StatTake<108, 0, 0>), S1(23510, StatTake<108, 0, 0>), S1(23526, StatTake<108, 0, 0>),
    R(23530, 23531, StatTake<108, 0, 0>), R(23549, 23550, StatTake<108, 0, 0>), S1(43610, StatTake<108, 0, 0>),
    R(43090, 43099, HighlightMarginTake), R(43496, 43497, HighlightMarginTake),
    S1(43500, HighlightPlayerStatTake<55>), S1(43510, HighlightPlayerStatTake<108>),
    S1(16150, ScheduledValueAlternate<1>), S1(16152, ScheduledValueAlternate<0>),
    S1(18814, QuarterOr7), S1(18816, QuarterOr7), S1(48814, QuarterOr7), S1(48816, QuarterOr7),
    S1(51815, QuarterOr7), S1(51817, QuarterOr7), S1(54815, QuarterOr7), S1(54817, QuarterOr7),
    S1(23437, PossessionValue),
    S1(30003, LeadingSpeechAlternate),
    S1(30004, TeamRecordCount<0>), S1(30025, TeamRecordCount<0>), S1(30006, TeamRecordCount<2>),
    S1(30015, TeamRecordCount<2>), S1(30010, TeamRecordCount<1>), S1(30020, TeamRecordCount<3>),
    S1(30387, HomeSeasonStat<0>), S1(30388, HomeSeasonStat<1>),
    S1(46003, One), S1(46017, One), S1(46300, One), S1(46302, One), S1(46304, One), R(46400, 46402, One),
    S1(46049, MinusOne),
    S1(57031, RecordWord<3>), S1(57032, RecordWord<4>), S1(57043, RecordWord<0>), S1(57061, RecordWord<2>),
    S1(12100, GameDate),
};
#undef R
#undef S1
// Derived from the array, so a row added to the table is searched without a count to update.
const int32_t COMMENTARY_TAKE_SELECTOR_ROWS =
    int32_t(sizeof COMMENTARY_TAKE_SELECTOR_TABLE / sizeof COMMENTARY_TAKE_SELECTOR_TABLE[0]);

#define P(a, ...) {a, &TSL::__VA_ARGS__}
// V wraps a commentary selector in PaValue, which gives it the signature this table needs; P takes
// a selector that already has the lookup parameter.
#define V(a, ...) {a, &TSL::PaValue<&TSL::__VA_ARGS__>}
// Each row stands for exactly one line, so neighbouring lines with the same selector still need a
// row of their own.
const PA_TAKE_SELECTOR_ROW PA_TAKE_SELECTOR_TABLE[] = {
    P(37000, PaTeamNumber<1260>), P(37001, PaTeamNumber<1260>), P(37002, PaTeamNumber<1260>),
    P(37003, PaTeamNumber<1260>), P(37004, PaTeamNumber<1260>), P(37005, PaTeamNumber<1260>),
    P(37006, PaTeamNumber<1260>), P(37007, PaTeamNumber<1260>), P(37008, PaTeamNumber<1260>),
    P(37009, PaTeamNumber<1260>), P(37010, PaTeamNumber<1260>), P(37011, PaTeamNumber<1260>),
    P(37012, PaTeamNumber<1260>), P(44001, PaTeamNumber<1260>), P(44002, PaTeamNumber<1260>),
    P(44031, PaTeamNumber<1260>), P(44200, PaTeamNumber<1260>), P(44208, PaTeamNumber<1260>),
    P(44209, PaTeamNumber<1260>), P(44210, PaTeamNumber<1260>), P(44221, PaTeamNumber<1260>),
    P(44222, PaTeamNumber<1260>), P(44223, PaTeamNumber<1260>), P(44224, PaTeamNumber<1260>),
    P(44225, PaTeamNumber<1260>), P(44226, PaTeamNumber<1260>), P(44231, PaTeamNumber<1260>),
    P(44232, PaTeamNumber<1260>), P(44233, PaTeamNumber<1260>), P(44234, PaTeamNumber<1260>),
    P(44235, PaTeamNumber<1260>), P(44236, PaTeamNumber<1260>), P(44237, PaTeamNumber<1260>),
    P(44238, PaTeamNumber<1260>), P(44239, PaTeamNumber<1260>), P(44241, PaTeamNumber<1260>),
    P(44242, PaTeamNumber<1260>), P(44468, PaTeamNumber<1260>), P(44470, PaTeamNumber<1260>),
    P(44580, PaTeamNumber<1260>), P(44581, PaTeamNumber<1260>), P(44582, PaTeamNumber<1260>),
    P(44583, PaTeamNumber<1260>), P(44584, PaTeamNumber<1260>), P(44585, PaTeamNumber<1260>),
    P(44586, PaTeamNumber<1260>), P(44587, PaTeamNumber<1260>), P(44588, PaTeamNumber<1260>),
    P(44596, PaTeamNumber<1260>), P(44597, PaTeamNumber<1260>),
    P(39001, PaAssisterSpeech), P(39004, PaAssisterSpeech), P(39006, PaAssisterSpeech),
    P(39008, PaAssisterSpeech), P(39010, PaAssisterSpeech), P(39014, PaAssisterSpeech),
    P(39019, PaAssisterSpeech), P(39024, PaAssisterSpeech), P(39027, PaAssisterSpeech),
    P(39029, PaAssisterSpeech), P(39331, PaAssisterSpeech), P(44220, PaAssisterSpeech),
    P(44245, PaAssisterSpeech),
    P(39108, PaShooterSpeech), P(39109, PaShooterSpeech), P(39110, PaShooterSpeech), P(40008, PaShooterSpeech),
    P(40009, PaShooterSpeech), P(40019, PaShooterSpeech), P(41001, PaShooterSpeech), P(41002, PaShooterSpeech),
    P(41003, PaShooterSpeech), P(41004, PaShooterSpeech), P(41005, PaShooterSpeech), P(41006, PaShooterSpeech),
    P(41008, PaShooterSpeech), P(41009, PaShooterSpeech), P(41010, PaShooterSpeech), P(41011, PaShooterSpeech),
    P(41014, PaShooterSpeech), P(41015, PaShooterSpeech), P(41017, PaShooterSpeech), P(41018, PaShooterSpeech),
    P(41019, PaShooterSpeech), P(41020, PaShooterSpeech), P(41021, PaShooterSpeech), P(41027, PaShooterSpeech),
    P(41029, PaShooterSpeech), P(41031, PaShooterSpeech), P(43001, PaShooterSpeech), P(43002, PaShooterSpeech),
    P(43003, PaShooterSpeech), P(43004, PaShooterSpeech), P(43005, PaShooterSpeech), P(43006, PaShooterSpeech),
    P(43008, PaShooterSpeech), P(43009, PaShooterSpeech), P(43010, PaShooterSpeech), P(43011, PaShooterSpeech),
    P(43014, PaShooterSpeech), P(43015, PaShooterSpeech), P(43017, PaShooterSpeech), P(43018, PaShooterSpeech),
    P(43019, PaShooterSpeech), P(43020, PaShooterSpeech), P(43021, PaShooterSpeech), P(43023, PaShooterSpeech),
    P(43025, PaShooterSpeech), P(43027, PaShooterSpeech), P(43029, PaShooterSpeech), P(43031, PaShooterSpeech),
    P(43101, PaShooterSpeech), P(43108, PaShooterSpeech), P(43109, PaShooterSpeech), P(43110, PaShooterSpeech),
    P(43114, PaShooterSpeech), P(43119, PaShooterSpeech), P(43123, PaShooterSpeech), P(43131, PaShooterSpeech),
    P(43218, PaShooterSpeech), P(44228, PaShooterSpeech), P(44229, PaShooterSpeech), P(44230, PaShooterSpeech),
    P(44493, PaShooterSpeech),
    P(44125, PaOpponentNumber), P(44578, PaOpponentNumber),
    P(44156, PaTeamNumber<1261>), P(44471, PaTeamNumber<1261>),
    P(44480, PaFoulTeam<1>), P(44481, PaFoulTeam<0>), P(44142, PaSituationNumber),
    V(44140, EventPlayerStat17), V(44141, EventTeamStat17), V(44150, EventTeamId<43>), V(44151, EventTeamId<18>),
    V(44170, Quarter15), V(44240, RecordWord<1>), V(44472, FastBreakCount), V(44473, EventKindPlayerStat<3, 55>),
    V(44474, EventPlayerAndTeamStat17), V(44486, Subject1283Speech),
};
#undef P
#undef V
const int32_t PA_TAKE_SELECTOR_ROWS = int32_t(sizeof PA_TAKE_SELECTOR_TABLE / sizeof PA_TAKE_SELECTOR_TABLE[0]);

// Returns nullptr for a line that no range covers, so the caller must test the result before
// calling it.
COMMENTARY_TAKE_SELECTOR Audio_FindTakeSelector(int32_t line) {
  for (int32_t i = 0; i < COMMENTARY_TAKE_SELECTOR_ROWS; ++i) {
    const COMMENTARY_TAKE_SELECTOR_ROW& r = COMMENTARY_TAKE_SELECTOR_TABLE[i];
    if (line >= r.first && line <= r.last) return r.selector;
  }
  return nullptr;
}

// Compares for equality where the commentary search tests a range; nullptr again means that the
// line has no selector.
PA_TAKE_SELECTOR Audio_FindPATakeSelector(int32_t line) {
  for (int32_t i = 0; i < PA_TAKE_SELECTOR_ROWS; ++i)
    if (PA_TAKE_SELECTOR_TABLE[i].line == line) return PA_TAKE_SELECTOR_TABLE[i].selector;
  return nullptr;
}
