// The "OVERLAY" token keys and sub-keys the overlay expansions answer, as
// name hashes of their upper-case text, and the localized texts they
// write. Keys known only by their hash carry a name of ours that hashes to
// it, so a text package can spell every token.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

namespace overlay_keys {

// Clock digits, shot clock and period labels.
constexpr uint32_t kClockTime = "GAME_CLOCK_TIME"_kzhash;
constexpr uint32_t kMinuteTens = 0x4C65B183u;
constexpr uint32_t kMinuteUnits = 0xDACE7BC8u;
constexpr uint32_t kColon = 0x99EAF822u;
constexpr uint32_t kSecondTens = 0xD0DCE74Bu;
constexpr uint32_t kSecondUnits = 0xF13EAABEu;
constexpr uint32_t kSubMinuteTens = 0x17F25D5Du;
constexpr uint32_t kSubMinuteUnits = 0xAC51AC37u;
constexpr uint32_t kDecimalPoint = 0xA0F9A700u;
constexpr uint32_t kTenths = 0xB98C957Eu;
constexpr uint32_t kShotClock = "GAME_SHOT_CLOCK"_kzhash;
constexpr uint32_t kQuarter = "GAME_QUARTER"_kzhash;
constexpr uint32_t kQuarterShort = 0xF069E06Fu;
constexpr uint32_t kQuarterAlt = 0xF8CE6092u;
static_assert("CLOCK_MINUTE_TENS_LQI_YDO"_kzhash == kMinuteTens && "CLOCK_MINUTE_UNITS_DT39GJ"_kzhash == kMinuteUnits &&
              "CLOCK_COLON_BBFLT9P"_kzhash == kColon && "CLOCK_SECOND_TENS_HHBR9TM"_kzhash == kSecondTens &&
              "CLOCK_SECOND_UNITS_DIDMWC"_kzhash == kSecondUnits && "CLOCK_SUB_TENS_AYSUHCA"_kzhash == kSubMinuteTens &&
              "CLOCK_SUB_UNITS_BQU3W6T"_kzhash == kSubMinuteUnits && "CLOCK_POINT_HWD4KQX"_kzhash == kDecimalPoint &&
              "CLOCK_TENTHS_SU7UEQ"_kzhash == kTenths);

// Team names and displayed scores.
constexpr uint32_t kHomeTeamName = 0x86946F01u;
constexpr uint32_t kAwayTeamName = 0x36DD5B50u;
constexpr uint32_t kTeamTwoScore = 0x8B971D7Du;
constexpr uint32_t kTeamOneScore = 0x974B352Bu;
static_assert("HOME_TEAM_NAME_AKCV0IL"_kzhash == kHomeTeamName && "AWAY_TEAM_NAME_DQWNNR8"_kzhash == kAwayTeamName &&
              "TEAM_TWO_SCORE_DKPCIUA"_kzhash == kTeamTwoScore && "TEAM_ONE_SCORE_BDGNR6I"_kzhash == kTeamOneScore);

// Timeout choice.
constexpr uint32_t kTimeout = "TIMEOUT"_kzhash;
static_assert(kTimeout == 0xBE048B88u);
constexpr uint32_t kTimeoutAlwaysC = 0x79E0FC21u;
constexpr uint32_t kTimeoutAlwaysB = 0x990FEFE3u;
constexpr uint32_t kTimeoutFullA = 0x1D0322D7u;
constexpr uint32_t kTimeoutFullB = 0x5AECBECDu;
constexpr uint32_t kTimeoutOtherA = 0x6071362Au;
constexpr uint32_t kTimeoutOtherC = 0xEABB8F3Fu;

// Controller status.
constexpr uint32_t kController = 0x6C62383Au;
constexpr uint32_t kControllerA = 0xB9012603u;
constexpr uint32_t kContinue = "CONTINUE"_kzhash;
static_assert(kContinue == 0xD5D0B693u);
constexpr uint32_t kTitle = "TITLE"_kzhash;

// Contest counters.
constexpr uint32_t kCounters = 0x869DCAFBu;
constexpr uint32_t kShareKind2 = 0x76256CE3u;
constexpr uint32_t kShareKind3 = 0xC210F1CEu;
constexpr uint32_t kShareKind5 = 0x10801467u;
constexpr uint32_t kShareSubtotal = 0x24AF7E89u;
constexpr uint32_t kShareOther = 0x497EA06Fu;
constexpr uint32_t kCountTotal = 0x545AC136u;
constexpr uint32_t kCountSubtotal = 0x5DEC8D1Du;

// The dunk contest's clock parts.
constexpr uint32_t kMinutes = "MINUTES"_kzhash;
constexpr uint32_t kSecondsTens = "SECONDS_TENS"_kzhash;
constexpr uint32_t kSecondsOnes = "SECONDS_ONES"_kzhash;
constexpr uint32_t kSecondsTenths = "SECONDS_TENTHS"_kzhash;
constexpr uint32_t kClockColonPart = "COLON"_kzhash;
constexpr uint32_t kClockPointPart = "DECIMAL_POINT"_kzhash;

// Season records, names and the conference standings.
constexpr uint32_t kRecordLine = 0x97907097u;
constexpr uint32_t kHomeRecord = "HOME_RECORD"_kzhash;
constexpr uint32_t kAwayRecord = "AWAY_RECORD"_kzhash;
constexpr uint32_t kHomeName = "HOME_NAME"_kzhash;
constexpr uint32_t kAwayName = "AWAY_NAME"_kzhash;
constexpr uint32_t kStandings = "CONFERENCE_STANDINGS"_kzhash;
constexpr uint32_t kTeam = "TEAM"_kzhash;
constexpr uint32_t kWins = "WINS"_kzhash;
constexpr uint32_t kLosses = "LOSSES"_kzhash;
constexpr uint32_t kStandingsRecord = 0x5532572Cu;
static_assert("RECORD_LINE_CGMFOPL"_kzhash == kRecordLine && "STANDINGS_RECORD_OCQMPL"_kzhash == kStandingsRecord);

// The element team's last game and the last meeting of the two teams.
constexpr uint32_t kLastGame = "LAST_GAME"_kzhash;
constexpr uint32_t kLastMeeting = "LAST_MEETING"_kzhash;
constexpr uint32_t kOpponent = "OPPONENT"_kzhash;
constexpr uint32_t kDate = "DATE"_kzhash;
constexpr uint32_t kScore = "SCORE"_kzhash;

// The training camp's texts.
constexpr uint32_t kCamp = 0xE54E903Fu;
constexpr uint32_t kCampTitle = 0x20498827u;
constexpr uint32_t kCampDrills = 0xF2AF8B24u;
constexpr uint32_t kCampCoach = 0xEC48F18Fu;
static_assert("CAMP_ATQCZ0Q"_kzhash == kCamp && "CAMP_TITLE_BTU50DO"_kzhash == kCampTitle &&
              "CAMP_DRILLS_DXNTXZ"_kzhash == kCampDrills && "CAMP_COACH_BQYXL81"_kzhash == kCampCoach);
constexpr uint32_t kMoves = "MOVES"_kzhash;
// The lesson's moves: the item before, at and after the current index.
constexpr uint32_t kMove = "MOVE"_kzhash;
constexpr uint32_t kMoveSteps[3] = {"PREVIOUS_MOVE"_kzhash, "CURRENT_MOVE"_kzhash, "NEXT_MOVE"_kzhash};
constexpr uint32_t kProgress = "PROGRESS"_kzhash;
constexpr uint32_t kLesson = "LESSON"_kzhash;
constexpr uint32_t kOverall = "OVERALL"_kzhash;
constexpr uint32_t kStatus = "STATUS"_kzhash;
constexpr uint32_t kPercentage = "PERCENTAGE"_kzhash;
// The current move's inputs 1..4 and its status lines ("1" by the success
// mark and the long form, "2" a perfect try); the drill's main actor.
constexpr uint32_t kInstructions = "INSTRUCTIONS"_kzhash;
constexpr uint32_t kInputParts[4] = {"1"_kzhash, "2"_kzhash, "3"_kzhash, "4"_kzhash};
constexpr uint32_t kStatusLong = "STATUS_LONG_BCTN6VZ"_kzhash;
constexpr uint32_t kCampMain = "CAMP_MAIN_A0M99LW"_kzhash;
static_assert(kStatusLong == 0xDB723117u && kCampMain == 0x70EDA558u);
constexpr uint32_t kLessons[9] = {"LESSON1"_kzhash, "LESSON2"_kzhash, "LESSON3"_kzhash, "LESSON4"_kzhash, "LESSON5"_kzhash,
                                  "LESSON6"_kzhash, "LESSON7"_kzhash, "LESSON8"_kzhash, "LESSON9"_kzhash};

// The around-the-league ticker: which game, then what of it.
constexpr uint32_t kTicker = "AROUND_THE_LEAGUE"_kzhash;
constexpr uint32_t kTickerShort = "ATL"_kzhash;
static_assert(kTicker == 0xE0BEE0ACu && kTickerShort == 0x2FA4AB0Eu);
constexpr uint32_t kTickerHudGame = "TICKER_HUD_GAME_UEFOML5"_kzhash;
constexpr uint32_t kTickerGames[4] = {"TICKER_GAME_1_CI5ZCAN"_kzhash, "TICKER_GAME_2_GQK4UN8"_kzhash,
                                      "TICKER_GAME_3_C7GRT69"_kzhash, "TICKER_GAME_4_Q5LVDP6"_kzhash};
static_assert(kTickerHudGame == 0x0A9E1ED1u && kTickerGames[0] == 0x9E48CA38u && kTickerGames[1] == 0x07419B82u &&
              kTickerGames[2] == 0x7046AB14u && kTickerGames[3] == 0xEE223EB7u);
constexpr uint32_t kTickerStatus = "TICKER_STATUS_N8Z4P1Z"_kzhash;
constexpr uint32_t kTimeText = "TIME_TEXT"_kzhash;
constexpr uint32_t kTimeLeftText = "TIME_LEFT_TEXT"_kzhash;
constexpr uint32_t kQuarterText = "QTR_TEXT"_kzhash;
constexpr uint32_t kHomeTeam = "HOME_TEAM"_kzhash;
constexpr uint32_t kHomeScore = "HOME_SCORE"_kzhash;
constexpr uint32_t kAwayScore = "AWAY_SCORE"_kzhash;
constexpr uint32_t kGame = "GAME"_kzhash;
constexpr uint32_t kHomeStar = "HOME_STAR"_kzhash;
constexpr uint32_t kTopStar = "TICKER_TOP_STAR_COMHXIA"_kzhash;
constexpr uint32_t kStars[2] = {"TICKER_STAR_1_UKA4GOD"_kzhash, "TICKER_STAR_2_2U5RBJL"_kzhash};
static_assert(kTickerStatus == 0x0D0C6C4Du && kTimeText == 0x13359F01u && kTimeLeftText == 0xEBCE8339u &&
              kQuarterText == 0xFC6B851Cu && kHomeTeam == 0x60C5263Bu && kHomeScore == 0x3550D6C8u &&
              kAwayScore == 0x298CFE9Eu && kGame == 0x15BEDC38u && kHomeStar == 0x6DFEDA30u &&
              kTopStar == 0x6AAA7054u && kStars[0] == 0x2D8B52C3u && kStars[1] == 0x04B32FCAu);
constexpr uint32_t kQuarters[4] = {"QUARTER_1"_kzhash, "QUARTER_2"_kzhash, "QUARTER_3"_kzhash, "QUARTER_4"_kzhash};
constexpr uint32_t kOvertime = "OVERTIME"_kzhash;
constexpr uint32_t kTotal = "TOTAL"_kzhash;
constexpr uint32_t kHome = "HOME"_kzhash;
constexpr uint32_t kAway = "AWAY"_kzhash;
constexpr uint32_t kStat = "STAT"_kzhash;
constexpr uint32_t kPlayer = "PLAYER"_kzhash;

// The record line's date, series and mode parts, and the game-type line.
constexpr uint32_t kGameTime = "GAME_TIME"_kzhash;
constexpr uint32_t kSeries = "SERIES_7NYL6VT"_kzhash;
constexpr uint32_t kGameMode = "GAME_MODE"_kzhash;
constexpr uint32_t kGameTypeLine = "GAME_TYPE_LINE_9TYDVL3"_kzhash;
constexpr uint32_t kGameType = "GAMETYPE"_kzhash;
static_assert(kSeries == 0xF42A4A1Fu && kGameTypeLine == 0xB71B19A0u);
// The playoff round line: the conference's rounds and its finals.
constexpr uint32_t kSeriesRound = "SERIES_ROUND_CAPWH35"_kzhash;
constexpr uint32_t kConference = "CONFERENCE"_kzhash;
constexpr uint32_t kConferenceFinals = "SERIES_FINALS_AUEG0IB"_kzhash;
static_assert(kSeriesRound == 0xBF2AACC1u && kConferenceFinals == 0xDA309C05u);
// The career's player.
constexpr uint32_t kCareerPlayer = "CAREER_PLAYER_A2EUX70"_kzhash;
static_assert(kCareerPlayer == 0xC5AAB292u);

// The drills challenge's drill.
constexpr uint32_t kDrills = "DRILLSCHALLENGE"_kzhash;
constexpr uint32_t kDrillTitle = "DRILL_TITLE_IMEACGV"_kzhash;
constexpr uint32_t kDrillStates[2] = {"DRILL_STATE_A_JV3JIZY"_kzhash, "DRILL_STATE_B_O1LLK9V"_kzhash};
constexpr uint32_t kDrillResult = "DRILL_RESULT_YS96Y1A"_kzhash;
constexpr uint32_t kName = "NAME"_kzhash;
constexpr uint32_t kDrillGoal = "DRILL_GOAL_QHQF7CH"_kzhash;
constexpr uint32_t kDrillGains[3] = {"DRILL_GAIN_1_CO66D9P"_kzhash, "DRILL_GAIN_2_G006VTS"_kzhash,
                                     "DRILL_GAIN_3_N5HBILC"_kzhash};
static_assert(kDrills == 0xA5F34688u && kDrillTitle == 0x0AB6E778u && kDrillStates[0] == 0x52D807DFu &&
              kDrillStates[1] == 0xAF9EF206u && kDrillResult == 0x659B6CB4u && kName == 0x68B693B2u &&
              kPlayer == 0x68E1BDE3u && kDrillGoal == 0xEAE9C918u && kDrillGains[0] == 0x75DBE059u &&
              kDrillGains[1] == 0x9BD58175u && kDrillGains[2] == 0xECD2B1E3u);

// The dunk contest's scorebug: its players and its clock by range.
constexpr uint32_t kDunkContest = "DUNKCONTEST_SCOREBUG"_kzhash;
constexpr uint32_t kPlayers[2] = {"PLAYER1"_kzhash, "PLAYER2"_kzhash};
constexpr uint32_t kTimeLeft = "TIME_LEFT"_kzhash;
constexpr uint32_t kDunkFromMinute = "DUNK_CLOCK_MINUTES_7FJ1VYH"_kzhash;
constexpr uint32_t kDunkBelowMinute = "DUNK_CLOCK_SECONDS_CVCQ019"_kzhash;
static_assert(kDunkContest == 0x33077C23u && kDunkFromMinute == 0x35FF6BC0u && kDunkBelowMinute == 0x5F389B03u);

// The title teams of the two sides.
constexpr uint32_t kTeamTitles = "TEAM_TITLES_M9SZ1F7"_kzhash;
constexpr uint32_t kTeamTitle[2] = {"TEAM1_TITLE"_kzhash, "TEAM2_TITLE"_kzhash};
static_assert(kTeamTitles == 0xAADF801Au);

// The game type's name.
constexpr uint32_t kGameTypeName = "GAME_TYPE_Y1V020E"_kzhash;
constexpr uint32_t kGameName = "GAME_NAME"_kzhash;
static_assert(kGameTypeName == 0xB4AD56CCu);

// The highlight clip's player and his stat.
constexpr uint32_t kHighlightPlayer = "HIGHLIGHT_PLAYER_OTDLJH9"_kzhash;
constexpr uint32_t kStatValue = "STAT_VALUE"_kzhash;
constexpr uint32_t kMinutesPlayed = "MINUTES_PLAYED"_kzhash;
constexpr uint32_t kStatName = "STAT_NAME"_kzhash;
static_assert(kHighlightPlayer == 0xA7E05620u);

// The league panels' texts (0x06E75E2C) and the schedule panel's rows: its
// next five games and the day cells around the page's game.
constexpr uint32_t kLeaguePanel = "LEAGUE_PANEL_9C7HB18"_kzhash;
static_assert(kLeaguePanel == 0x06E75E2Cu);
constexpr uint32_t kSchedule = "SCHEDULE"_kzhash;
constexpr uint32_t kScheduleGames[5] = {"GAME1"_kzhash, "GAME2"_kzhash, "GAME3"_kzhash, "GAME4"_kzhash,
                                        "GAME5"_kzhash};
constexpr uint32_t kSchedulePanels[3] = {0x8BFF2A39u, 0x69AADA92u, 0x2DFC9023u};

// The rating indicator's grade panel.
constexpr uint32_t kGradePanel = "GRADE_PANEL_45CBB23"_kzhash;
static_assert(kGradePanel == 0x09A2AD83u);
constexpr uint32_t kGradeHigh = "HIGH_GRADE"_kzhash;
constexpr uint32_t kGradeLow = "LOW_GRADE"_kzhash;
constexpr uint32_t kGradePages[4] = {"PAGE1"_kzhash, "PAGE2"_kzhash, "PAGE3"_kzhash, "PAGE4"_kzhash};
constexpr uint32_t kValue = "VALUE"_kzhash;
constexpr uint32_t kDescription = "DESCRIPTION"_kzhash;
constexpr uint32_t kDetail = "DETAIL"_kzhash;

// The set-up's venue and the legends winner card's player.
constexpr uint32_t kVenue = "VENUE_2P83CKB"_kzhash;
constexpr uint32_t kWinnerCard = "WINNER_CARD_UH2FAKZ"_kzhash;
static_assert(kVenue == 0x74E52B66u && kWinnerCard == 0x733E65C4u);
constexpr uint32_t kText = "TEXT"_kzhash;
constexpr uint32_t kFirst = "FIRST"_kzhash;
constexpr uint32_t kNickname = "NICKNAME"_kzhash;
constexpr uint32_t kLast = "LAST"_kzhash;

// The 21 scorebug's columns: a player each.
constexpr uint32_t kTwentyOne = "TWENTY_ONE"_kzhash;
constexpr uint32_t kTwentyOneColumns[5] = {"PLAYER_1"_kzhash, "PLAYER_2"_kzhash, "PLAYER_3"_kzhash, "PLAYER_4"_kzhash,
                                           "PLAYER_5"_kzhash};
static_assert(kTwentyOne == 0x12F74590u && kTwentyOneColumns[0] == 0xEDA754A1u && kTwentyOneColumns[1] == 0x74AE051Bu &&
              kTwentyOneColumns[2] == 0x03A9358Du && kTwentyOneColumns[3] == 0x9DCDA02Eu &&
              kTwentyOneColumns[4] == 0xEACA90B8u);
// The ladder and pick-up scorebug's sides: a side's name, its players and
// its score line.
constexpr uint32_t kLadderScorebug = "LADDER_SCOREBUG_BF6NI6N"_kzhash;
static_assert(kLadderScorebug == 0x6AC5D99Bu);
constexpr uint32_t kTeamName = "TEAM_NAME"_kzhash;
constexpr uint32_t kPlayerScore = "PLAYER_SCORE"_kzhash;
constexpr uint32_t kTeamScore = "TEAM_SCORE"_kzhash;
constexpr uint32_t kPreviousScore = "PREVIOUS_SCORE"_kzhash;
constexpr uint32_t kCurrentScore = "CURRENT_SCORE"_kzhash;

// The league leaders' rows (LEADERS of the league panels and of the
// tombstone), the element's stat rank and the tombstone's stat columns.
constexpr uint32_t kLeaders = "LEADERS"_kzhash;
constexpr uint32_t kLeaderTitles[5] = {"TITLE1"_kzhash, "TITLE2"_kzhash, "TITLE3"_kzhash, "TITLE4"_kzhash,
                                       "TITLE5"_kzhash};
constexpr uint32_t kLeaderTeams[5] = {"TEAM1"_kzhash, "TEAM2"_kzhash, "TEAM3"_kzhash, "TEAM4"_kzhash, "TEAM5"_kzhash};
constexpr uint32_t kStats[5] = {"STAT1"_kzhash, "STAT2"_kzhash, "STAT3"_kzhash, "STAT4"_kzhash, "STAT5"_kzhash};
constexpr uint32_t kStatRank = "STAT_RANK"_kzhash;
constexpr uint32_t kRankPlace = "RANK_PLACE_Y21DIN1"_kzhash;
constexpr uint32_t kLeagueLeader = "LEAGUE_LEADER"_kzhash;
constexpr uint32_t kRankValue = "RANK_VALUE_FBGAIM3"_kzhash;
static_assert(kRankPlace == 0x36611476u && kRankValue == 0xF7D440B9u);
constexpr uint32_t kTombstone = "TOMBSTONE"_kzhash;
constexpr uint32_t kTombstoneTeamStat = "TOMBSTONE_TEAM_STAT_KZJAS94"_kzhash;
constexpr uint32_t kTeamPlace = "TEAM_PLACE_53ABGHI"_kzhash;
static_assert(kTombstoneTeamStat == 0x3CB262A4u && kTeamPlace == 0xBEEC0551u);
// A column's stat (the first three also the tombstone player's) and the
// two columns' scope names.
constexpr uint32_t kColumnStats[5] = {"COLUMN_STAT_1_ABRA6V9"_kzhash, "COLUMN_STAT_2_TEWBO0X"_kzhash,
                                      "COLUMN_STAT_3_Y62CJBU"_kzhash, "COLUMN_STAT_4_90IAR89"_kzhash,
                                      "COLUMN_STAT_5_27HA2K1"_kzhash};
constexpr uint32_t kScopeNames[2] = {"SCOPE_NAME_1_619B0IK"_kzhash, "SCOPE_NAME_2_1WLFFC1"_kzhash};
static_assert(kColumnStats[0] == 0x9FA21961u && kColumnStats[1] == 0x06AB48DBu && kColumnStats[2] == 0x71AC784Du &&
              kColumnStats[3] == 0xEFC8EDEEu && kColumnStats[4] == 0x98CFDD78u && kScopeNames[0] == 0x70111500u &&
              kScopeNames[1] == 0xF68567AEu);
constexpr uint32_t kColumns[2] = {"COLUMN1"_kzhash, "COLUMN2"_kzhash};
constexpr uint32_t kLabel = "LABEL"_kzhash;

// The slab: its stat pairs, its generic columns and the home and away lines.
constexpr uint32_t kSlab = "SLAB"_kzhash;
constexpr uint32_t kSlabPair = "SLAB_PAIR_QZ5DAMU"_kzhash;
constexpr uint32_t kSlabGeneric = "GENERIC"_kzhash;
constexpr uint32_t kSlabHomeAway = "HOMEAWAY"_kzhash;
static_assert(kSlabPair == 0x472D7816u);
constexpr uint32_t kPairs[6] = {"PAIR_FREE_THROWS_N3NAXWO"_kzhash, "PAIR_FIELD_GOALS_4JICD82"_kzhash,
                                "PAIR_THREES_HL2DA51"_kzhash,      "PAIR_A_2NVCBGL"_kzhash,
                                "PAIR_B_G2ZATNI"_kzhash,           "PAIR_C_ASSA868"_kzhash};
static_assert(kPairs[0] == 0x6735B91Du && kPairs[1] == 0x219A15DDu && kPairs[2] == 0x2BE724F0u &&
              kPairs[3] == 0x9153A713u && kPairs[4] == 0xBC941C6Eu && kPairs[5] == 0x87AE0389u);
constexpr uint32_t kPerGame[3] = {"PPG"_kzhash, "RPG"_kzhash, "APG"_kzhash};

// The team comparison: its five slots (then HOME or the away team) and
// the labels of their stats.
constexpr uint32_t kComparison[2] = {"TEAM_COMPARISON_D1WAZSM"_kzhash, "TEAM_COMPARISON_B_69IAXLQ"_kzhash};
constexpr uint32_t kCompareSlots[5] = {"COMPARE_SLOT_1_2G3AYCW"_kzhash, "COMPARE_SLOT_2_ARRBBTH"_kzhash,
                                       "COMPARE_SLOT_3_BLTAOPK"_kzhash, "COMPARE_SLOT_4_HEQAYOR"_kzhash,
                                       "COMPARE_SLOT_5_6I2EJNH"_kzhash};
constexpr uint32_t kCompareLabels[5] = {"COMPARE_LABEL_1_7VJAP1V"_kzhash, "COMPARE_LABEL_2_KDBDCU9"_kzhash,
                                        "COMPARE_LABEL_3_07JBOXW"_kzhash, "COMPARE_LABEL_4_QJGCIMO"_kzhash,
                                        "COMPARE_LABEL_5_22AAC97"_kzhash};
static_assert(kComparison[0] == 0x429EBA30u && kComparison[1] == 0x4EFD4D48u && kCompareSlots[0] == 0xD5EA3CADu &&
              kCompareSlots[1] == 0x4CE36D17u && kCompareSlots[2] == 0x3BE45D81u && kCompareSlots[3] == 0xA580C822u &&
              kCompareSlots[4] == 0xD287F8B4u && kCompareLabels[0] == 0xD3A76BBFu && kCompareLabels[1] == 0x4AAE3A05u &&
              kCompareLabels[2] == 0x3DA90A93u && kCompareLabels[3] == 0xA3CD9F30u && kCompareLabels[4] == 0xD4CAAFA6u);

// The legends overlay's five players and their stat pairs.
constexpr uint32_t kFeaturedPlayers = "FEATURED_PLAYERS_1M2ADQ1"_kzhash;
static_assert(kFeaturedPlayers == 0x00D2258Bu);
constexpr uint32_t kFivePlayers[5] = {"PLAYER1"_kzhash, "PLAYER2"_kzhash, "PLAYER3"_kzhash, "PLAYER4"_kzhash,
                                      "PLAYER5"_kzhash};

// The featured around-the-league game (0x8FFBEA2E of the league panels).
constexpr uint32_t kFeaturedGame = "FEATURED_GAME_HTCA3XA"_kzhash;
constexpr uint32_t kFeaturedHeadline = "FEATURED_HEADLINE_ENUF5Q6"_kzhash;
constexpr uint32_t kFeaturedLine = "FEATURED_GAME_LINE_UAUBZ9O"_kzhash;
constexpr uint32_t kTime = "TIME"_kzhash;
constexpr uint32_t kRecord = "RECORD"_kzhash;
static_assert(kFeaturedGame == 0x8FFBEA2Eu && kFeaturedHeadline == 0x135BF9ECu && kFeaturedLine == 0x645CC97Au &&
              kTime == 0x590175F1u && kRecord == 0x6BCC5817u && kDate == 0x9C0BDACEu);

// The league-event weekend's calendar (0xC60BC36A of the league panels):
// its title, dates and venue.
constexpr uint32_t kCalendar = "CALENDAR_6D0BLCO"_kzhash;
constexpr uint32_t kVenuePart = "VENUE"_kzhash;
static_assert(kCalendar == 0xC60BC36Au);

// A player's game line, its stats and its player.
constexpr uint32_t kPlayerLine = "PLAYER_LINE_XWDP1C2"_kzhash;
constexpr uint32_t kTotalPoints = "TOTALPOINTS"_kzhash;
constexpr uint32_t kRebounds = "REBOUNDS"_kzhash;
constexpr uint32_t kLineStat18 = "PLAYER_LINE_STAT_18_J2MC4QW"_kzhash;
constexpr uint32_t kLineStat15 = "PLAYER_LINE_STAT_15_NW3B0CV"_kzhash;
constexpr uint32_t kLineBoards = "PLAYER_LINE_BOARDS_U53O1MX"_kzhash;
static_assert(kPlayerLine == 0xADEEB6D7u && kTotalPoints == 0xE3F3666Fu && kRebounds == 0x1C81C0E6u &&
              kLineStat18 == 0x2EEA71B1u && kLineStat15 == 0x8577FD4Eu && kLineBoards == 0x7F1CF3F7u);
// The element's objects: two compared, or one.
constexpr uint32_t kComparedObjects = "COMPARED_OBJECTS_I33E01D"_kzhash;
constexpr uint32_t kElementObject = "ELEMENT_OBJECT_1KUI2BA"_kzhash;
constexpr uint32_t kObjectName = "OBJECT_NAME_9AD25KU"_kzhash;
constexpr uint32_t kSecondName = "SECOND_NAME_RFTF05K"_kzhash;
constexpr uint32_t kSecondCount = "SECOND_COUNT_3YO127V"_kzhash;
static_assert(kComparedObjects == 0xC62871F1u && kElementObject == 0xF2A4A83Eu && kObjectName == 0x0201E43Bu &&
              kSecondName == 0x426C96BDu && kSecondCount == 0x8FA797C7u);
// The element values that carry them (names of ours).
constexpr uint32_t kObjectValues[2] = {"OBJECT1"_kzhash, "OBJECT2"_kzhash};
constexpr uint32_t kCountValue = "COUNT"_kzhash;
constexpr uint32_t kFixedNumber = "FIXED_NUMBER_A32624R"_kzhash;
static_assert(kFixedNumber == 0x464180BCu);
// The HORSE scorebug's seats.
constexpr uint32_t kHorseScorebug = "HORSE_SCOREBUG"_kzhash;
constexpr uint32_t kSeats[6] = {"SEAT_1_109T1EE"_kzhash, "SEAT_2_KB1D5QK"_kzhash, "SEAT_3_SHRT6PK"_kzhash,
                                "SEAT_4_CM875F2"_kzhash, "SEAT_5_OTW201A"_kzhash, "SEAT_6_CAJK98X"_kzhash};
static_assert(kSeats[0] == 0xF8A0628Fu && kSeats[1] == 0x61A93335u && kSeats[2] == 0x16AE03A3u &&
              kSeats[3] == 0x88CA9600u && kSeats[4] == 0xFFCDA696u && kSeats[5] == 0x66C4F72Cu);
// The teaser's moments.
constexpr uint32_t kTeaser = "TEASER"_kzhash;
constexpr uint32_t kMoments[3] = {"MOMENT_1_96WA2T7"_kzhash, "MOMENT_2_WWSD06J"_kzhash, "MOMENT_3_CA6X29L"_kzhash};
static_assert(kTeaser == 0xF3F71852u && kMoments[0] == 0xE8BDE461u && kMoments[1] == 0x71B4B5DBu &&
              kMoments[2] == 0x06B3854Du);
// The camp's line: the two sides' points, the time played and left in the
// period, the camp scorebug's lines and a fixed label.
constexpr uint32_t kCampLine = "CAMP_LINE_KZ6F0VV"_kzhash;
constexpr uint32_t kUserPoints = "USER_POINTS"_kzhash;
constexpr uint32_t kOtherPoints = "OTHER_POINTS_B5WG22R"_kzhash;
constexpr uint32_t kTimePlayed = "TIME_PLAYED_CUF64MT"_kzhash;
constexpr uint32_t kCampColumns = "CAMP_COLUMNS_LFQN2ZM"_kzhash;
constexpr uint32_t kCampLabel = "CAMP_LABEL_UBL12OP"_kzhash;
constexpr uint32_t kCampLines[4] = {"LINE1"_kzhash, "LINE2"_kzhash, "LINE3"_kzhash, "LINE4"_kzhash};
static_assert(kCampLine == 0x49B86E72u && kOtherPoints == 0xC74152E0u && kTimePlayed == 0x1068202Cu &&
              kCampColumns == 0x141AD814u && kCampLabel == 0x26A83945u);
// The current drill's four values and its title.
constexpr uint32_t kDrillValues = "DRILL_VALUES_8OJJ870"_kzhash;
constexpr uint32_t kDrillValueParts[4] = {"DRILL_VALUE_1_U0AZ0JQ"_kzhash, "DRILL_VALUE_2_3MZO3DI"_kzhash,
                                          "DRILL_VALUE_3_RD9C0H9"_kzhash, "DRILL_VALUE_4_RVB44K3"_kzhash};
static_assert(kDrillValues == 0xA475FA06u && kDrillValueParts[0] == 0x2C6D297Du && kDrillValueParts[1] == 0xB56478C7u &&
              kDrillValueParts[2] == 0xC2634851u && kDrillValueParts[3] == 0x5C07DDF2u);
// The replay's subject 232 by its name forms.
constexpr uint32_t kReplayPlayer = "REPLAY_PLAYER_I3R120Z"_kzhash;
static_assert(kReplayPlayer == 0xC34C3CA4u);
// The street contests' texts: the phase, the time left, the contest
// actor's player, five fixed texts and the first round's.
constexpr uint32_t kStreet = "STREET"_kzhash;
constexpr uint32_t kStreetPhase = "STREET_PHASE_O35700D"_kzhash;
constexpr uint32_t kStreetTime = "STREET_TIME_YSQE0BY"_kzhash;
constexpr uint32_t kStreetPlayers[4] = {"STREET_PLAYER_A_UZ2M204"_kzhash, "STREET_PLAYER_B_JGU74PM"_kzhash,
                                        "STREET_PLAYER_C_WDYL2UD"_kzhash, "STREET_PLAYER_D_GE720BX"_kzhash};
constexpr uint32_t kStreetTexts[5] = {"STREET_TEXT_A_AJO60TC"_kzhash, "STREET_TEXT_B_RH7A08F"_kzhash,
                                      "STREET_TEXT_C_GP961R7"_kzhash, "STREET_TEXT_D_FK4607R"_kzhash,
                                      "STREET_TEXT_E_MMCX2MA"_kzhash};
constexpr uint32_t kStreetRoundOne = "STREET_ROUND_ONE_QDWB3TM"_kzhash;
static_assert(kStreet == 0x0016145Eu && kStreetPhase == 0x0720674Fu && kStreetTime == 0x1BFD9329u &&
              kStreetPlayers[0] == 0x3DA1C868u && kStreetPlayers[1] == 0x4DCB3CE7u && kStreetPlayers[2] == 0xA3C55DCBu &&
              kStreetPlayers[3] == 0xD4C26D5Du && kStreetTexts[0] == 0x32048F36u && kStreetTexts[1] == 0x961F77A4u &&
              kStreetTexts[2] == 0xAB0DDE8Cu && kStreetTexts[3] == 0xDC0AEE1Au && kStreetTexts[4] == 0xDDCEF59Du &&
              kStreetRoundOne == 0xE4EC01DAu);
// The dunk contest's turn in its item table and whether it is a dunk-off.
constexpr uint32_t kStreetItem = "STREET_ITEM_CUB0ENM"_kzhash;
constexpr uint32_t kStreetStage = "STREET_STAGE_B1MKV8R"_kzhash;
static_assert(kStreetItem == 0xCE24B8B0u && kStreetStage == 0x29BE7644u);
// The HUD player components' texts (under the league panels' key): the
// second component, the stat slots 0..5 and the component player's stats.
constexpr uint32_t kHudPlayer = "HUD_PLAYER_B478DDM"_kzhash;
constexpr uint32_t kHudSecond = "HUD_SECOND_ATI7C9C"_kzhash;
constexpr uint32_t kHudSlots[6] = {"1"_kzhash, "2"_kzhash, "3"_kzhash, "4"_kzhash, "HUD_SLOT_5_ADC0WAF"_kzhash,
                                   "HUD_SLOT_6_BCOUIPF"_kzhash};
constexpr uint32_t kHudBlocks = "HUD_BLOCKS_BX59BP9"_kzhash;
constexpr uint32_t kHudPoints = "HUD_POINTS_AON4INW"_kzhash;
static_assert(kHudPlayer == 0xD5122478u && kHudSecond == 0xFC5F3C56u && kHudSlots[4] == 0x84B12BAEu &&
              kHudSlots[5] == 0x1DB87A14u && kHudBlocks == 0x3E1552FEu && kHudPoints == 0xD74249AFu);
// The HUD's dates (the name of the date formatter's month), the
// component's game, its opponent and its subject.
constexpr uint32_t kHudDate = "MONTH"_kzhash;
constexpr uint32_t kHudGame = "HUD_GAME_O29KDYX"_kzhash;
constexpr uint32_t kHudOpponent = "HUD_OPPONENT_HIN0DLU"_kzhash;
constexpr uint32_t kHudSubject = "HUD_SUBJECT_AEH0DBB"_kzhash;
static_assert(kHudDate == 0x79E2D2B6u && kHudGame == 0x38D2EDAFu && kHudOpponent == 0x4CFECC67u &&
              kHudSubject == 0xC42416F0u);
// The moment record's panel: seven fixed labels, HEADER, TITLE and its
// flags' line; the title panel's NAME.
constexpr uint32_t kMomentRecord = "MOMENT_RECORD_AK5TYID"_kzhash;
constexpr uint32_t kMomentTitle = "MOMENT_TITLE_FXCO7G1"_kzhash;
constexpr uint32_t kMomentFlags = "MOMENT_FLAGS_A45A5C6"_kzhash;
constexpr uint32_t kMomentLabels[7] = {"MOMENT_LABEL_1_FCO3YJC"_kzhash, "MOMENT_LABEL_2_DYQ50LI"_kzhash,
                                       "MOMENT_LABEL_3_AQSJ00U"_kzhash, "MOMENT_LABEL_4_CAQIKXD"_kzhash,
                                       "MOMENT_LABEL_5_DJ6LYUJ"_kzhash, "MOMENT_LABEL_6_AOZA8M3"_kzhash,
                                       "MOMENT_LABEL_7_AZSAODD"_kzhash};
constexpr uint32_t kHeader = "HEADER"_kzhash;
static_assert(kMomentRecord == 0xE5258A8Eu && kMomentTitle == 0xFD583BA2u && kMomentFlags == 0x9C6BE09Cu &&
              kMomentLabels[0] == 0x13D21124u && kMomentLabels[1] == 0x14BFD53Du && kMomentLabels[2] == 0x63B8E5ABu &&
              kMomentLabels[3] == 0x64D521B2u && kMomentLabels[4] == 0x8DB68487u && kMomentLabels[5] == 0xFAB1B411u &&
              kMomentLabels[6] == 0xFDDC7008u);
// The instruction panel's prompts 0..3 and its lineup slot's player.
constexpr uint32_t kPrompt = "INSTRUCTIONS_PANEL_CJ9JQ7K"_kzhash;
constexpr uint32_t kPromptPlayer = "LINEUP_NAME_C4X1R4I"_kzhash;
constexpr uint32_t kPrompts[4] = {"PROMPT_1_AUZ7NZG"_kzhash, "PROMPT_2_AI9XY63"_kzhash, "PROMPT_3_B0G5PPF"_kzhash,
                                  "PROMPT_4_A8OF041"_kzhash};
static_assert(kPrompt == 0x3E4DDF13u && kPromptPlayer == 0x05D0D03Cu && kPrompts[0] == 0x95B64908u &&
              kPrompts[1] == 0xE2B1799Eu && kPrompts[2] == 0x7BB82824u && kPrompts[3] == 0x0CBF18B2u);
// The career's dynamic goal: TITLE and DESCRIPTION.
constexpr uint32_t kCareerGoal = "CAREER_GOAL_FVHFA9P"_kzhash;
static_assert(kCareerGoal == 0x41B24087u);
// The tutorial's side texts.
constexpr uint32_t kControls = "CONTROLS"_kzhash;
constexpr uint32_t kSideStart = "START"_kzhash;
constexpr uint32_t kSideSelect = "SELECT"_kzhash;

}  // namespace overlay_keys

// The localized texts the expansions write (made-up names of ours; the
// default text package spells them).
constexpr uint32_t OVERLAY_TEXT_NUMBER = "OVL_NUMBER"_kzhash;          // {0}
constexpr uint32_t OVERLAY_TEXT_ONE_DECIMAL = "OVL_ONE_DECIMAL"_kzhash;  // {0:F1}
constexpr uint32_t OVERLAY_TEXT_COLON = "OVL_COLON"_kzhash;
constexpr uint32_t OVERLAY_TEXT_DECIMAL_POINT = "OVL_DECIMAL_POINT"_kzhash;
constexpr uint32_t OVERLAY_TEXT_FINAL = "OVL_FINAL"_kzhash;
// Period labels: three sets of first..fourth period and overtime, each
// with a numbered overtime ({0}); the alternative set's second and fourth
// while the half-time panel is up.
constexpr uint32_t OVERLAY_TEXT_PERIOD[3][5] = {
    {"OVL_PERIOD_1"_kzhash, "OVL_PERIOD_2"_kzhash, "OVL_PERIOD_3"_kzhash, "OVL_PERIOD_4"_kzhash, "OVL_PERIOD_OT"_kzhash},
    {0, "OVL_PERIOD_SHORT_2"_kzhash, "OVL_PERIOD_SHORT_3"_kzhash, "OVL_PERIOD_SHORT_4"_kzhash,
     "OVL_PERIOD_SHORT_OT"_kzhash},
    {0, "OVL_PERIOD_ALT_2"_kzhash, "OVL_PERIOD_ALT_3"_kzhash, "OVL_PERIOD_ALT_4"_kzhash, "OVL_PERIOD_ALT_OT"_kzhash},
};
constexpr uint32_t OVERLAY_TEXT_NUMBERED_OVERTIME[3] = {"OVL_PERIOD_OT_N"_kzhash, "OVL_PERIOD_SHORT_OT_N"_kzhash,
                                                        "OVL_PERIOD_ALT_OT_N"_kzhash};
constexpr uint32_t OVERLAY_TEXT_HALFTIME_2 = "OVL_PERIOD_HALFTIME"_kzhash;
constexpr uint32_t OVERLAY_TEXT_HALFTIME_4 = "OVL_PERIOD_END_OF_REGULATION"_kzhash;
// The team names in the live, replay and drills-challenge sets.
constexpr uint32_t OVERLAY_TEXT_TEAM_NAME = "OVL_TEAM_NAME"_kzhash;
constexpr uint32_t OVERLAY_TEXT_REPLAY_TEAM_NAME = "OVL_REPLAY_TEAM_NAME"_kzhash;
constexpr uint32_t OVERLAY_TEXT_DRILL_TEAM_NAME = "OVL_DRILL_TEAM_NAME"_kzhash;
constexpr uint32_t OVERLAY_TEXT_TEAM_ONE_SCORE = "OVL_TEAM_ONE_SCORE"_kzhash;
constexpr uint32_t OVERLAY_TEXT_TEAM_TWO_SCORE = "OVL_TEAM_TWO_SCORE"_kzhash;
constexpr uint32_t OVERLAY_TEXT_REPLAY_SCORE = "OVL_REPLAY_SCORE"_kzhash;
constexpr uint32_t OVERLAY_TEXT_TIMEOUT[3] = {"OVL_TIMEOUT_A"_kzhash, "OVL_TIMEOUT_B"_kzhash, "OVL_TIMEOUT_C"_kzhash};
constexpr uint32_t OVERLAY_TEXT_CONTROLLER_A = "OVL_CONTROLLER_JOIN"_kzhash;
constexpr uint32_t OVERLAY_TEXT_CONTROLLER_CONTINUE = "OVL_CONTROLLER_CONTINUE"_kzhash;
constexpr uint32_t OVERLAY_TEXT_CONTROLLER_TITLE[2] = {"OVL_CONTROLLER_TITLE"_kzhash,
                                                       "OVL_CONTROLLER_TITLE_D"_kzhash};
constexpr uint32_t OVERLAY_TEXT_RECORD = "OVL_RECORD"_kzhash;        // {0}-{1}
constexpr uint32_t OVERLAY_TEXT_NO_RECORD = "OVL_NO_RECORD"_kzhash;  // 0-0
constexpr uint32_t OVERLAY_TEXT_STANDINGS_TEAM[2] = {"OVL_STANDINGS_TEAM"_kzhash,
                                                     "OVL_STANDINGS_MATCH_TEAM"_kzhash};  // plain, highlighted
constexpr uint32_t OVERLAY_TEXT_CONFERENCE_TITLE[2] = {"OVL_CONFERENCE_EAST"_kzhash, "OVL_CONFERENCE_WEST"_kzhash};
constexpr uint32_t OVERLAY_TEXT_WITHIN_A_WEEK = "OVL_WITHIN_A_WEEK"_kzhash;
constexpr uint32_t OVERLAY_TEXT_GAME_SCORE = "OVL_GAME_SCORE"_kzhash;  // {0}-{1}
// The camp's progress: a pair, its fixed titles, a current entry framed,
// others by done.
constexpr uint32_t OVERLAY_TEXT_CAMP_PAIR = "OVL_CAMP_PAIR"_kzhash;  // {0}/{1}
constexpr uint32_t OVERLAY_TEXT_CAMP_LESSON_TITLE = "OVL_CAMP_LESSON_TITLE"_kzhash;
constexpr uint32_t OVERLAY_TEXT_CAMP_OVERALL_TITLE = "OVL_CAMP_OVERALL_TITLE"_kzhash;
constexpr uint32_t OVERLAY_TEXT_CAMP_CURRENT = "OVL_CAMP_CURRENT"_kzhash;  // > {0} <
constexpr uint32_t OVERLAY_TEXT_CAMP_DONE = "OVL_CAMP_DONE"_kzhash;        // {0} (done)
constexpr uint32_t OVERLAY_TEXT_CAMP_OPEN = "OVL_CAMP_OPEN"_kzhash;        // {0}
// The lesson's moves: a move done or current and not yet started, any
// other; past the last one, the drill complete or not; the drill's title.
constexpr uint32_t OVERLAY_TEXT_CAMP_MOVE[2] = {"OVL_CAMP_MOVE_DONE"_kzhash, "OVL_CAMP_MOVE_OPEN"_kzhash};  // {0}
constexpr uint32_t OVERLAY_TEXT_CAMP_MOVES_END[2] = {"OVL_CAMP_MOVES_LEFT"_kzhash, "OVL_CAMP_MOVES_COMPLETE"_kzhash};
constexpr uint32_t OVERLAY_TEXT_CAMP_DRILL_TITLE = "OVL_CAMP_DRILL_TITLE"_kzhash;  // {0}
// A move's inputs: after the try, hit or missed; during it, done, the
// next one between an opening and a closing text, and pending. The
// status lines: a try missed or hit, short and long, and a perfect try.
constexpr uint32_t OVERLAY_TEXT_CAMP_INPUT_RESULT[2] = {"OVL_CAMP_INPUT_MISSED"_kzhash,
                                                        "OVL_CAMP_INPUT_HIT"_kzhash};  // {0}
constexpr uint32_t OVERLAY_TEXT_CAMP_INPUT_DONE = "OVL_CAMP_INPUT_DONE"_kzhash;        // {0}
constexpr uint32_t OVERLAY_TEXT_CAMP_INPUT_PENDING = "OVL_CAMP_INPUT_PENDING"_kzhash;  // {0}
constexpr uint32_t OVERLAY_TEXT_CAMP_INPUT_OPEN = "OVL_CAMP_INPUT_OPEN"_kzhash;
constexpr uint32_t OVERLAY_TEXT_CAMP_INPUT_CLOSE = "OVL_CAMP_INPUT_CLOSE"_kzhash;
constexpr uint32_t OVERLAY_TEXT_CAMP_STATUS[2][2] = {{"OVL_CAMP_STATUS_MISSED"_kzhash, "OVL_CAMP_STATUS_MISSED_LONG"_kzhash},
                                                     {"OVL_CAMP_STATUS_HIT"_kzhash, "OVL_CAMP_STATUS_HIT_LONG"_kzhash}};
constexpr uint32_t OVERLAY_TEXT_CAMP_STATUS_PERFECT = "OVL_CAMP_STATUS_PERFECT"_kzhash;
constexpr uint32_t OVERLAY_TEXT_PERCENT = "OVL_PERCENT"_kzhash;   // {0}%
constexpr uint32_t OVERLAY_TEXT_COUNT = "OVL_COUNT"_kzhash;       // {0}
constexpr uint32_t OVERLAY_TEXT_NO_VALUE = "OVL_NO_VALUE"_kzhash;  // -
// The ticker's lines: final, a period's clock, an overtime's, the tip-off
// ({0:TIME} of the game's date), the clock alone, the ordinal period and
// a score or team cell.
constexpr uint32_t OVERLAY_TEXT_TICKER_FINAL = "OVL_TICKER_FINAL"_kzhash;
constexpr uint32_t OVERLAY_TEXT_TICKER_PERIOD[4] = {"OVL_TICKER_PERIOD_1"_kzhash, "OVL_TICKER_PERIOD_2"_kzhash,
                                                    "OVL_TICKER_PERIOD_3"_kzhash, "OVL_TICKER_PERIOD_4"_kzhash};
constexpr uint32_t OVERLAY_TEXT_TICKER_OVERTIME = "OVL_TICKER_OVERTIME"_kzhash;        // {0}:{1:D2}
constexpr uint32_t OVERLAY_TEXT_TICKER_TIP_OFF = "OVL_TICKER_TIP_OFF"_kzhash;          // {0:TIME}
constexpr uint32_t OVERLAY_TEXT_TICKER_CLOCK = "OVL_TICKER_CLOCK"_kzhash;              // {0}:{1}
constexpr uint32_t OVERLAY_TEXT_TICKER_ORDINAL = "OVL_TICKER_ORDINAL"_kzhash;          // {0}
constexpr uint32_t OVERLAY_TEXT_TICKER_OVERTIME_LABEL = "OVL_TICKER_OT"_kzhash;
constexpr uint32_t OVERLAY_TEXT_TICKER_CELL = "OVL_TICKER_CELL"_kzhash;  // {0}
// Before the tip-off: the period cell and a side's score cell read the
// game's schedule token (its date part at the tip-off time).
constexpr uint32_t OVERLAY_TEXT_TICKER_MATCHUP = "OVL_TICKER_MATCHUP"_kzhash;
constexpr uint32_t OVERLAY_TEXT_TICKER_SCORE_GAME = "OVL_TICKER_SCORE_GAME"_kzhash;
// The series line: tied n-n, not started, or the leader ({0} the team)
// with its wins and the other's; today's date line; the living-season
// label.
constexpr uint32_t OVERLAY_TEXT_SERIES_TIED = "OVL_SERIES_TIED"_kzhash;          // Series tied {0}-{0}
constexpr uint32_t OVERLAY_TEXT_SERIES_NOT_STARTED = "OVL_SERIES_NOT_STARTED"_kzhash;
constexpr uint32_t OVERLAY_TEXT_SERIES_LEADS = "OVL_SERIES_LEADS"_kzhash;        // {0} lead {1}-{2}
constexpr uint32_t OVERLAY_TEXT_TODAY = "OVL_TODAY"_kzhash;                      // {0:DATE}
constexpr uint32_t OVERLAY_TEXT_LIVING_SEASON = "OVL_LIVING_SEASON"_kzhash;
// The playoff rounds' lines: the conference's first round and semifinals,
// and its finals.
constexpr uint32_t OVERLAY_TEXT_SERIES_ROUND[3] = {"OVL_SERIES_FIRST_ROUND"_kzhash, "OVL_SERIES_SEMIFINALS"_kzhash,
                                                   "OVL_SERIES_CONFERENCE_FINALS"_kzhash};
// The drills challenge: the title by mode (single, turns, other), the two
// state lines (not completed, completed), the finished time, the goal once
// completed and a rating gain ({0} points of the attribute named {1}).
constexpr uint32_t OVERLAY_TEXT_DRILL_TITLE[3] = {"OVL_DRILL_TITLE_SINGLE"_kzhash, "OVL_DRILL_TITLE_TURNS"_kzhash,
                                                  "OVL_DRILL_TITLE_OTHER"_kzhash};
constexpr uint32_t OVERLAY_TEXT_DRILL_STATE[2][2] = {{"OVL_DRILL_A_RUNNING"_kzhash, "OVL_DRILL_A_DONE"_kzhash},
                                                     {"OVL_DRILL_B_RUNNING"_kzhash, "OVL_DRILL_B_DONE"_kzhash}};
constexpr uint32_t OVERLAY_TEXT_DRILL_TIME = "OVL_DRILL_TIME"_kzhash;  // {0:F1}
constexpr uint32_t OVERLAY_TEXT_DRILL_GOAL = "OVL_DRILL_GOAL"_kzhash;  // {0:F1}
constexpr uint32_t OVERLAY_TEXT_DRILL_GAIN = "OVL_DRILL_GAIN"_kzhash;  // +{0} {1}
// The title teams: the usual set and the one a career's first stage uses.
constexpr uint32_t OVERLAY_TEXT_TITLE_TEAM[2] = {"OVL_TITLE_TEAM"_kzhash, "OVL_TITLE_TEAM_CAREER"_kzhash};
// The game types' names: kinds 1 and 4, kind 2, kind 3 two and three a
// side, kinds 6 and 7.
constexpr uint32_t OVERLAY_TEXT_GAME_NAME[5] = {"OVL_GAME_NAME_GAME"_kzhash, "OVL_GAME_NAME_HORSE"_kzhash,
                                                "OVL_GAME_NAME_TWO_A_SIDE"_kzhash, "OVL_GAME_NAME_THREE_A_SIDE"_kzhash,
                                                "OVL_GAME_NAME_CONTEST"_kzhash};
// The highlight player's stat: its value, or its name with the value.
constexpr uint32_t OVERLAY_TEXT_STAT_VALUE = "OVL_STAT_VALUE"_kzhash;  // {0}
constexpr uint32_t OVERLAY_TEXT_STAT_NAME = "OVL_STAT_NAME"_kzhash;    // {0} {0:NAME}
// The schedule panel: a game's date (games 1 and 2, games 3 to 5), its
// opponent (the panel team first or second in the game) and a day cell by
// its distance from the current game (up to 6 days, 7 to 13, 14 or more).
constexpr uint32_t OVERLAY_TEXT_SCHEDULE_DATE[2] = {"OVL_SCHEDULE_DATE_NEAR"_kzhash,
                                                    "OVL_SCHEDULE_DATE_LATER"_kzhash};  // {0:DATE}
constexpr uint32_t OVERLAY_TEXT_SCHEDULE_OPPONENT[2] = {"OVL_SCHEDULE_HOSTS"_kzhash,
                                                        "OVL_SCHEDULE_VISITS"_kzhash};  // vs {0}, at {0}
constexpr uint32_t OVERLAY_TEXT_SCHEDULE_DAY[3] = {"OVL_SCHEDULE_DAY_WEEK"_kzhash, "OVL_SCHEDULE_DAY_NEXT_WEEK"_kzhash,
                                                   "OVL_SCHEDULE_DAY_LATER"_kzhash};  // {0:DATE}
// The HUD's dates: one (a month's award) or the week's first and last
// day; the component's opponent, hosted by his team or visited; the coach
// award's team line.
constexpr uint32_t OVERLAY_TEXT_HUD_DATE = "OVL_HUD_DATE"_kzhash;              // {0:DATE}
constexpr uint32_t OVERLAY_TEXT_HUD_DATE_RANGE = "OVL_HUD_DATE_RANGE"_kzhash;  // {0:DATE} - {1:DATE}
constexpr uint32_t OVERLAY_TEXT_HUD_OPPONENT[2] = {"OVL_HUD_VS"_kzhash, "OVL_HUD_AT"_kzhash};  // vs {0}, at {0}
constexpr uint32_t OVERLAY_TEXT_HUD_TEAM_LINE = "OVL_HUD_TEAM_LINE"_kzhash;    // {0}
// The legends winner card: its status line and its title by card (21,
// the other contests).
constexpr uint32_t OVERLAY_TEXT_WINNER_STATUS = "OVL_WINNER_STATUS"_kzhash;
constexpr uint32_t OVERLAY_TEXT_WINNER_TITLE[2] = {"OVL_WINNER_TITLE_21"_kzhash, "OVL_WINNER_TITLE_LEGENDS"_kzhash};

// The ladder scorebug's side names: home and away, and a ladder battle's
// side by its clothing between an opening and a closing text.
constexpr uint32_t OVERLAY_TEXT_SIDE_LABEL[2] = {"OVL_SIDE_HOME"_kzhash, "OVL_SIDE_AWAY"_kzhash};
constexpr uint32_t OVERLAY_TEXT_CLOTHING[2] = {"OVL_SIDE_SHIRTS"_kzhash, "OVL_SIDE_SKINS"_kzhash};
constexpr uint32_t OVERLAY_TEXT_CLOTHING_OPEN = "OVL_SIDE_CLOTHING_OPEN"_kzhash;
constexpr uint32_t OVERLAY_TEXT_CLOTHING_CLOSE = "OVL_SIDE_CLOTHING_CLOSE"_kzhash;

// The leader rows: a name plain or highlighted (a match team's), a value
// in its row's marks and a fraction's value in one of two texts.
constexpr uint32_t OVERLAY_TEXT_LEADER_NAME[2] = {"OVL_LEADER_NAME"_kzhash, "OVL_LEADER_MATCH_NAME"_kzhash};  // {0}
constexpr uint32_t OVERLAY_TEXT_LEADER_OPEN = "OVL_LEADER_OPEN"_kzhash;
constexpr uint32_t OVERLAY_TEXT_LEADER_CLOSE = "OVL_LEADER_CLOSE"_kzhash;
constexpr uint32_t OVERLAY_TEXT_LEADER_FRACTION[2] = {"OVL_LEADER_FRACTION"_kzhash,
                                                      "OVL_LEADER_MATCH_FRACTION"_kzhash};  // {0}
// The element's stat rank: first or second place with the value ({0}).
constexpr uint32_t OVERLAY_TEXT_RANK_PLACE[2] = {"OVL_RANK_FIRST"_kzhash, "OVL_RANK_SECOND"_kzhash};
// A stat's label ({0:NAME} of the stat id), two labels, a team's place
// ({0:ORDINAL}) in a stat ({1:NAME}), a player's ({1} the stat), a pair's
// two values.
constexpr uint32_t OVERLAY_TEXT_STAT_LABEL = "OVL_STAT_LABEL"_kzhash;
constexpr uint32_t OVERLAY_TEXT_PAIR_LABEL = "OVL_PAIR_LABEL"_kzhash;
constexpr uint32_t OVERLAY_TEXT_TEAM_PLACE = "OVL_TEAM_PLACE"_kzhash;
constexpr uint32_t OVERLAY_TEXT_PLAYER_PLACE = "OVL_PLAYER_PLACE"_kzhash;
constexpr uint32_t OVERLAY_TEXT_PAIR_VALUES = "OVL_PAIR_VALUES"_kzhash;
// The team comparison: a value in one of two texts by its display kind
// (a share the second).
constexpr uint32_t OVERLAY_TEXT_COMPARE_VALUE[2] = {"OVL_COMPARE_VALUE"_kzhash, "OVL_COMPARE_SHARE"_kzhash};  // {0}
// The featured game: its tip-off ({0:DATE} at {0:TIME}) and a team's name.
constexpr uint32_t OVERLAY_TEXT_FEATURED_TIP_OFF = "OVL_FEATURED_TIP_OFF"_kzhash;
constexpr uint32_t OVERLAY_TEXT_FEATURED_TEAM = "OVL_FEATURED_TEAM"_kzhash;
// The element objects' comparison value ({0:F1}) and the second's count.
constexpr uint32_t OVERLAY_TEXT_OBJECT_VALUE = "OVL_OBJECT_VALUE"_kzhash;
constexpr uint32_t OVERLAY_TEXT_OBJECT_COUNT = "OVL_OBJECT_COUNT"_kzhash;
// The fixed number's text and its number.
constexpr uint32_t OVERLAY_TEXT_FIXED_NUMBER = "OVL_FIXED_NUMBER"_kzhash;
constexpr int32_t OVERLAY_FIXED_NUMBER = 1;
// The HORSE seats' texts by the number of shooters (2..6), a text a seat,
// each with the seat's label ({0}).
constexpr uint32_t OVERLAY_TEXT_HORSE_SEAT[5][6] = {
    {"OVL_HORSE_2_1"_kzhash, "OVL_HORSE_2_2"_kzhash},
    {"OVL_HORSE_3_1"_kzhash, "OVL_HORSE_3_2"_kzhash, "OVL_HORSE_3_3"_kzhash},
    {"OVL_HORSE_4_1"_kzhash, "OVL_HORSE_4_2"_kzhash, "OVL_HORSE_4_3"_kzhash, "OVL_HORSE_4_4"_kzhash},
    {"OVL_HORSE_5_1"_kzhash, "OVL_HORSE_5_2"_kzhash, "OVL_HORSE_5_3"_kzhash, "OVL_HORSE_5_4"_kzhash,
     "OVL_HORSE_5_5"_kzhash},
    {"OVL_HORSE_6_1"_kzhash, "OVL_HORSE_6_2"_kzhash, "OVL_HORSE_6_3"_kzhash, "OVL_HORSE_6_4"_kzhash,
     "OVL_HORSE_6_5"_kzhash, "OVL_HORSE_6_6"_kzhash},
};
// The teaser's three moments.
constexpr uint32_t OVERLAY_TEXT_TEASER[3] = {"OVL_TEASER_TONIGHT"_kzhash, "OVL_TEASER_WATCH"_kzhash,
                                             "OVL_TEASER_TIP_OFF"_kzhash};
// The camp line's fixed label and a camp scorebug line ({0} its value,
// {1:F1} its number).
constexpr uint32_t OVERLAY_TEXT_CAMP_LABEL = "OVL_CAMP_LABEL"_kzhash;
constexpr uint32_t OVERLAY_TEXT_CAMP_COLUMNS = "OVL_CAMP_COLUMNS"_kzhash;
// A name form of the replay's player ({0}).
constexpr uint32_t OVERLAY_TEXT_NAME_FORM = "OVL_NAME_FORM"_kzhash;
// The street contests: the dunk contest's phases (introductions, dunking,
// scoring, results by its state), five fixed texts and a round ({0}).
constexpr uint32_t OVERLAY_TEXT_STREET_PHASE[4] = {"OVL_STREET_INTRODUCTIONS"_kzhash, "OVL_STREET_DUNKING"_kzhash,
                                                   "OVL_STREET_SCORING"_kzhash, "OVL_STREET_RESULTS"_kzhash};
constexpr uint32_t OVERLAY_TEXT_STREET[5] = {"OVL_STREET_A"_kzhash, "OVL_STREET_B"_kzhash, "OVL_STREET_C"_kzhash,
                                             "OVL_STREET_D"_kzhash, "OVL_STREET_E"_kzhash};
constexpr uint32_t OVERLAY_TEXT_STREET_ROUND = "OVL_STREET_ROUND"_kzhash;
// The dunk contest's turns (its item table, by the contestant's slot) and
// its stage: the first round or a dunk-off.
constexpr uint32_t OVERLAY_TEXT_STREET_ITEM[4] = {"OVL_STREET_ITEM_1"_kzhash, "OVL_STREET_ITEM_2"_kzhash,
                                                  "OVL_STREET_ITEM_3"_kzhash, "OVL_STREET_ITEM_4"_kzhash};
constexpr uint32_t OVERLAY_TEXT_STREET_STAGE[2] = {"OVL_STREET_FIRST_ROUND"_kzhash, "OVL_STREET_DUNK_OFF"_kzhash};
// Between a prompt's button and its text.
constexpr uint32_t OVERLAY_TEXT_PROMPT_SEPARATOR = "OVL_PROMPT_SEPARATOR"_kzhash;
// The moment record: its labels and header, its title by its flags (a
// career high, a season high) and its flags' line (a season high, a
// career high, both).
constexpr uint32_t OVERLAY_TEXT_MOMENT_LABEL[7] = {"OVL_MOMENT_POINTS"_kzhash, "OVL_MOMENT_REBOUNDS"_kzhash,
                                                   "OVL_MOMENT_ASSISTS"_kzhash, "OVL_MOMENT_STEALS"_kzhash,
                                                   "OVL_MOMENT_BLOCKS"_kzhash, "OVL_MOMENT_THIS_GAME"_kzhash,
                                                   "OVL_MOMENT_BEST"_kzhash};
constexpr uint32_t OVERLAY_TEXT_MOMENT_HEADER = "OVL_MOMENT_HEADER"_kzhash;
constexpr uint32_t OVERLAY_TEXT_MOMENT_TITLE[2] = {"OVL_MOMENT_TITLE_CAREER"_kzhash, "OVL_MOMENT_TITLE_SEASON"_kzhash};
constexpr uint32_t OVERLAY_TEXT_MOMENT_LINE[3] = {"OVL_MOMENT_LINE_SEASON"_kzhash, "OVL_MOMENT_LINE_CAREER"_kzhash,
                                                  "OVL_MOMENT_LINE_BOTH"_kzhash};
// The career's dynamic goals: the introduction's title and its two
// descriptions (the career flag clear, set), then each goal type's title
// and description.
constexpr uint32_t OVERLAY_TEXT_GOAL_INTRO_TITLE = "OVL_GOAL_INTRO_TITLE"_kzhash;
constexpr uint32_t OVERLAY_TEXT_GOAL_INTRO[2] = {"OVL_GOAL_INTRO"_kzhash, "OVL_GOAL_INTRO_CAREER"_kzhash};
constexpr uint32_t OVERLAY_TEXT_GOAL_TITLE[4] = {"OVL_GOAL_TITLE_1"_kzhash, "OVL_GOAL_TITLE_2"_kzhash,
                                                 "OVL_GOAL_TITLE_3"_kzhash, "OVL_GOAL_TITLE_4"_kzhash};
constexpr uint32_t OVERLAY_TEXT_GOAL_DESCRIPTION[4] = {"OVL_GOAL_TEXT_1"_kzhash, "OVL_GOAL_TEXT_2"_kzhash,
                                                       "OVL_GOAL_TEXT_3"_kzhash, "OVL_GOAL_TEXT_4"_kzhash};
