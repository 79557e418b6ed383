/*
 * Holds the constant data of the drill challenges and answers lookups into it by kind. The column
 * accessors clamp the kind first, so an unknown one reads the entry of kind 0 and still gets a
 * value or a list rather than null. Lists of varying length end in a sentinel row, and the scoring
 * functions walk them to turn an event, a count, a value or a key into points. Nothing here
 * changes at run time, so the calls need no order. Position alone ties an entry to its kind, so a
 * new kind must be added to each per-kind array in enum order.
 */
#include "gameplay/drills/challenge_kinds.h"

#include <limits>

#include "engine/hash/name_hash.h"
#include "gameplay/drills/closeout_challenges.h"
#include "gameplay/drills/course_challenges.h"
#include "gameplay/drills/defence_challenges.h"
#include "gameplay/drills/knockout_challenge.h"
#include "gameplay/drills/offence_challenges.h"
#include "gameplay/drills/rebound_challenges.h"
#include "gameplay/drills/shooting_challenges.h"
#include "gameplay/drills/team_play_challenges.h"

namespace challenge_kinds_local {

// These two bound the grade rows: no finite result lies above kMax or below kLow. kLow negates
// max() because numeric_limits<float>::min() is the smallest positive normal value, not the most
// negative one.
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kLow = -std::numeric_limits<float>::max();

// Turns any integer into a valid index for the arrays of CHALLENGE_KIND_COUNT entries. Both -1 and
// 21 become 0, while 20 stays 20.
int32_t Clamp(int32_t kind) { return GameType_IsChallengeKind(kind) ? kind : 0; }

// The spelling matters beyond display: GameType_GetDrillNameText hashes these strings to form text
// keys, so renaming an entry also changes the key its texts are found under.
const char16_t* const kNames[CHALLENGE_KIND_COUNT] = {
    u"INVALID_CHALLENGE", u"LINE_COURSE", u"DRIBBLE_COURSE", u"PASSING", u"FREE_THROW",
    u"SHOOTING", u"ATTACK_BASKET", u"POST_OFFENSE", u"GRAB_REBOUND", u"STEAL",
    u"CHALLENGE_SHOT", u"DENY_POSITION", u"POST_DEFENSE", u"DEFENSE", u"KNOCKOUT",
    u"FASTBREAK", u"SCREEN_AND_ROLL", u"AROUND_THE_WORLD", u"SIGN_OUT",
    u"FULL_COURT_PRESSURE", u"TWO_MAN_REBOUND_POST"};

// Option ids are unique from kind 1 on, which lets GameType_GetChallengeOptionDescriptor search
// them backwards. Kind 0 repeats the 5 of LINE_COURSE, so that search must skip it. Id 0 is a real
// option, that of FASTBREAK, and does not mean none.
constexpr int32_t kOptions[CHALLENGE_KIND_COUNT] = {5,  5,  6,  8, 25, 3,  11, 17, 22, 27, 14,
                                                    23, 19, 34, 1, 0,  36, 37, 38, 39, 40};
// No kind has both an attempt clock and a challenge clock. PASSING, SHOOTING and AROUND_THE_WORLD
// run on the challenge clock and hold -1 here; LINE_COURSE, FREE_THROW and KNOCKOUT have neither.
constexpr float kAttemptClock[CHALLENGE_KIND_COUNT] = {-1, -1, 30, -1,  -1, -1, 10, 7.5f, 30, 10, 30,
                                                       10, 30, 30, -1, 90, 7.5f, -1, 10, 30, 10};
constexpr float kChallengeClock[CHALLENGE_KIND_COUNT] = {-1, -1, -1, 60, -1, 90, -1, -1, -1, -1, -1,
                                                         -1, -1, -1, -1, -1, -1, 120, -1, -1, -1};
// Each kind flagged here also has an attempt clock, but not the other way round: GRAB_REBOUND has
// 30 seconds and no flag.
constexpr int32_t kCountdown[CHALLENGE_KIND_COUNT] = {0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0,
                                                      1, 0, 0, 0, 0, 1, 0, 1, 0, 1};
// Set by hand, not derived from the clocks: PASSING has a 60 second challenge clock and 0 here,
// while KNOCKOUT has no clock and 1. Kind 0 holds 1, so an unknown kind also answers 1.
constexpr int32_t kShowsClock[CHALLENGE_KIND_COUNT] = {1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1,
                                                       0, 0, 0, 1, 1, 1, 1, 1, 1, 1};

// Thresholds rise from left to right except for LINE_COURSE, where a lower result is better: its
// row falls and starts at kMax instead of kLow. A result of 66 there meets 70 but not 65, so it
// earns grade 1. The direction must agree with GameType_IsChallengeHigherBetter.
constexpr float kGrades[CHALLENGE_KIND_COUNT][4] = {
    {kLow, kLow, kLow, kLow},  {kMax, 70, 65, 62.5f},     {kLow, 300, 400, 500},
    {kLow, 375, 500, 625},     {kLow, 1600, 2000, 2250},  {kLow, 1650, 1900, 2150},
    {kLow, 600, 1000, 1250},   {kLow, 500, 625, 750},     {kLow, 150, 400, 550},
    {kLow, 65, 135, 225},      {kLow, 350, 625, 750},     {kLow, 250, 675, 850},
    {kLow, 1300, 1575, 1750},  {kLow, 1300, 1575, 1750},  {kLow, 350, 625, 750},
    {kLow, 350, 625, 750},     {kLow, 350, 625, 750},     {kLow, 350, 625, 750},
    {kLow, 350, 625, 750},     {kLow, 350, 625, 750},     {kLow, 350, 625, 750}};

// List names read as stages by attempts: k8x3 is eight stages of 3, 24 attempts in all. The
// closing -1 is the only mark of the length, and kNone is just that mark.
constexpr int32_t kNone[] = {-1};
constexpr int32_t k1x3[] = {3, -1};
constexpr int32_t k1x20[] = {20, -1};
constexpr int32_t k2x10[] = {10, 10, -1};
constexpr int32_t k1x10[] = {10, -1};
constexpr int32_t k4x5[] = {5, 5, 5, 5, -1};
constexpr int32_t k8x3[] = {3, 3, 3, 3, 3, 3, 3, 3, -1};
constexpr int32_t k3x5[] = {5, 5, 5, -1};
constexpr int32_t k5x3[] = {3, 3, 3, 3, 3, -1};
// Lists are shared, so editing one changes each kind that points to it; k1x20 serves six kinds. To
// alter a single kind, give it a list of its own.
const int32_t* const kAttempts[CHALLENGE_KIND_COUNT] = {
    kNone, kNone, k1x3, kNone, k1x20, kNone, k1x20, k1x20, k2x10, k1x20, k4x5,
    k1x10, k1x20, k1x20, k4x5, k8x3, k3x5, k5x3, k5x3, k1x10, k4x5};

// Takes a position and a sum of CHALLENGE_CAST bits. 5 is the trainee on the trainee side (1 + 4),
// 9 a versus entry on that side (1 + 8), and 10 a versus entry on the other side (2 + 8).
#define CAST(p, f) {0, p, f}
// The end is marked in word because position 0 is a valid position and could not serve as a
// terminator.
constexpr ChallengeCastEntry kCastEnd = {-1, 0, 0};
constexpr ChallengeCastEntry kCast0[] = {kCastEnd};
constexpr ChallengeCastEntry kCastSolo0[] = {CAST(0, 5), kCastEnd};
// Entry order is data, not style: GameType_GetChallengeTraineeSlot counts the trainee-side entries
// that stand before the trainee. Here the trainee comes first on that side, so the slot is 1.
constexpr ChallengeCastEntry kCast3[] = {CAST(2, 5), CAST(1, 1), CAST(3, 2), kCastEnd};
constexpr ChallengeCastEntry kCast4[] = {CAST(1, 5), kCastEnd};
constexpr ChallengeCastEntry kCast5[] = {CAST(0, 5), CAST(1, 9), kCastEnd};
constexpr ChallengeCastEntry kCast6[] = {CAST(1, 5), CAST(0, 2), CAST(3, 2), kCastEnd};
constexpr ChallengeCastEntry kCast7[] = {CAST(0, 1), CAST(4, 5), CAST(3, 2), kCastEnd};
constexpr ChallengeCastEntry kCast8[] = {CAST(1, 1), CAST(4, 5), CAST(3, 10), kCastEnd};
constexpr ChallengeCastEntry kCast9[] = {CAST(0, 2), CAST(1, 2), CAST(2, 5), kCastEnd};
constexpr ChallengeCastEntry kCast10[] = {CAST(0, 2), CAST(1, 2), CAST(2, 2), CAST(3, 2), CAST(4, 5), kCastEnd};
constexpr ChallengeCastEntry kCast11[] = {CAST(0, 10), CAST(1, 5), kCastEnd};
constexpr ChallengeCastEntry kCast12[] = {CAST(0, 2), CAST(3, 2), CAST(4, 5), kCastEnd};
constexpr ChallengeCastEntry kCast13[] = {CAST(0, 2), CAST(3, 2), CAST(4, 2), CAST(2, 5), CAST(1, 1), kCastEnd};
// All five entries are on the trainee side and the trainee is last, which gives slot 5, the
// highest of these lists.
constexpr ChallengeCastEntry kCast14[] = {CAST(0, 1), CAST(1, 1), CAST(2, 1), CAST(3, 9), CAST(4, 5), kCastEnd};
// A position may occur once per side, so position alone does not identify an entry: position 0 is
// listed here with flags 2 and again with 5.
constexpr ChallengeCastEntry kCast15[] = {CAST(0, 2), CAST(1, 2), CAST(2, 10), CAST(0, 5),
                                          CAST(1, 1), CAST(2, 1), kCastEnd};
constexpr ChallengeCastEntry kCast16[] = {CAST(1, 2), CAST(3, 2), CAST(2, 5), CAST(0, 1), kCastEnd};
constexpr ChallengeCastEntry kCast17[] = {CAST(0, 2), CAST(1, 2), CAST(2, 2), CAST(3, 2),
                                          CAST(4, 2), CAST(4, 5), kCastEnd};
constexpr ChallengeCastEntry kCast19[] = {CAST(0, 10), CAST(1, 2), CAST(2, 2), CAST(3, 2), CAST(4, 2), CAST(0, 5),
                                          CAST(1, 1),  CAST(2, 1), CAST(3, 1), CAST(4, 1), kCastEnd};
constexpr ChallengeCastEntry kCast20[] = {CAST(3, 10), CAST(0, 2), CAST(1, 2), CAST(4, 5), kCastEnd};
#undef CAST
// The number in a list's name is its kind. SIGN_OUT has no list of its own and shares that of
// AROUND_THE_WORLD.
const ChallengeCastEntry* const kCasts[CHALLENGE_KIND_COUNT] = {
    kCast0,  kCastSolo0, kCastSolo0, kCast3,  kCast4,  kCast5,  kCast6,
    kCast7,  kCast8,     kCast9,     kCast10, kCast11, kCast12, kCast13,
    kCast14, kCast15,    kCast16,    kCast17, kCast17, kCast19, kCast20};

// Negative points are deductions, and the same event can gain in one kind and cost in another:
// event 9 is -25 in PASSING and 125 in STEAL. No list repeats an event, so a row whose mask fails
// leaves that event without points.
constexpr ChallengeEventPointsRow kEvNone[] = {{0, 0, 0}};
constexpr ChallengeEventPointsRow kEv2[] = {{1, 200, 0}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv3[] = {{8, 10, 0}, {7, 25, 0}, {6, 100, 0}, {5, 125, 0},
                                            {9, -25, 0}, {10, -50, 0}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv4[] = {{1, 50, 0}, {3, -25, 0}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv6[] = {{1, 100, 0}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv8[] = {{12, 100, 0}, {13, 50, 0},  {15, 125, 0}, {16, 100, 0},
                                            {14, -10, 0}, {11, -25, 0}, {17, -50, 0}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv9[] = {{9, 125, 0}, {10, 150, 0}, {21, 50, 0}, {4, 75, 0}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv10[] = {{19, 150, 0}, {20, 100, 0}, {3, 25, 0}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv11[] = {{23, 150, 0}, {24, 100, 0}, {25, 75, 0}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv12[] = {{19, 100, 0}, {10, 100, 0}, {20, 100, 0}, {3, 25, 0}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv13[] = {{9, 50, 0},  {19, 100, 0}, {10, 100, 0},
                                             {20, 100, 0}, {3, 25, 0},  {0, 0, 0}};
// The masks split the list by flag. With flags 0x200, event 2 pays 200 but event 19 pays nothing,
// as its row needs 0x400; with flags 0 both pay.
constexpr ChallengeEventPointsRow kEv15[] = {{19, 150, 0x400}, {20, 100, 0x400}, {3, 25, 0x400},
                                             {28, 75, 0x400},  {2, 200, 0x200},  {0, 0, 0}};
// 0xc0 holds two bits, and either one is enough for event 1 to pay its 50 points.
constexpr ChallengeEventPointsRow kEv16[] = {{19, 150, 0x100}, {20, 100, 0x100}, {3, 50, 0x100},
                                             {1, 50, 0xc0},    {28, 150, 0x100}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv17[] = {{19, 200, 0}, {20, 200, 0}, {3, 25, 0}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv18[] = {{19, 150, 0x100}, {20, 100, 0x100}, {3, 25, 0x100},
                                             {28, 150, 0x100}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv19[] = {{1, 100, 0x200}, {0, 0, 0}};
constexpr ChallengeEventPointsRow kEv20[] = {{19, 100, 0x100}, {20, 100, 0x100}, {1, 150, 0x40}, {0, 0, 0}};
// ATTACK_BASKET and POST_OFFENSE share kEv6, and CHALLENGE_SHOT and KNOCKOUT share kEv10, so a
// change to either list affects two kinds.
const ChallengeEventPointsRow* const kEvents[CHALLENGE_KIND_COUNT] = {
    kEvNone, kEvNone, kEv2,  kEv3,  kEv4,  kEvNone, kEv6,  kEv6,  kEv8,  kEv9, kEv10,
    kEv11,   kEv12,   kEv13, kEv10, kEv15, kEv16,   kEv17, kEv18, kEv19, kEv20};

// Rows must ascend by count, because the lookup stops at the first row above its argument. The
// points are totals for the step reached, not increments.
constexpr ChallengeCountBonusRow kCountNone[] = {{-1, 0}};
constexpr ChallengeCountBonusRow kCount4[] = {{2, 30}, {3, 40}, {4, 50}, {5, 60}, {-1, 0}};
constexpr ChallengeCountBonusRow kCount6[] = {{2, 10}, {3, 20}, {-1, 0}};
constexpr ChallengeCountBonusRow kCount9[] = {{2, 50}, {3, 100}, {-1, 0}};

constexpr ChallengeValueBonusRow kValueNone[] = {{-1, 0}};
// A value of 95 passes the rows for 80 and 90 and earns 200, not 300; 79.9 earns nothing.
constexpr ChallengeValueBonusRow kValue4[] = {{80, 100}, {90, 200}, {100, 300}, {-1, 0}};

// Unlike the count and value rows, these are matched by exact key, so their order is free. The
// same key can differ by kind: key 5 is 10 points in PASSING and -10 in FREE_THROW.
constexpr ChallengeBonusRow kBonusNone[] = {{0, 0}};
constexpr ChallengeBonusRow kBonus3[] = {{2, 100}, {4, 25}, {5, 10}, {0, 0}};
constexpr ChallengeBonusRow kBonus4[] = {{1, 50}, {4, 25}, {5, -10}, {0, 0}};
constexpr ChallengeBonusRow kBonus5[] = {{1, 25}, {2, 10}, {3, 5}, {8, 25}, {9, 50}, {10, 50}, {0, 0}};
constexpr ChallengeBonusRow kBonus6[] = {{7, 100}, {6, 50}, {0, 0}};
constexpr ChallengeBonusRow kBonus14[] = {{1, 25}, {0, 0}};

// Indexed by bonus key, with 0 in the first slot because key 0 ends the bonus lists. The lists
// above use each key from 1 to 10; a key 11 would need an entry here and a wider bound in
// GameType_GetChallengeBonusKeyText.
constexpr uint32_t kKeyTexts[11] = {0,          0x121c4c78, 0xf65cb7f1, 0x3991033e, 0x8f53f0ea, 0x7a3bfdc9,
                                    0xed35d32f, 0xd662306f, 0x0ed86a97, 0xf2438139, 0x51e3dfa6};

// Formations (x, height, z, 1); every position has height 5.
#define P(x, z) {x, 5.0f, z, 1.0f}
constexpr float kLineOff[][4] = {P(0, -1463.04f)};
constexpr float kLineDef[][4] = {P(0, 1280.16f)};
constexpr float kDribbleOff[][4] = {P(-502.92f, -1318.26f)};
constexpr float kDribbleDef[][4] = {P(-502.92f, 152.4f), P(502.92f, -152.4f)};
constexpr float kFreeOff[][4] = {P(0, 426.72f)};
constexpr float kFreeDef[][4] = {P(0, 609.6f)};
constexpr float kShootOff[][4] = {P(-457.2f, 426.72f), P(457.2f, 426.72f)};
constexpr float kAttackDef[][4] = {P(0, 853.44f), P(0, 1158.24f)};
// Three sets of two, stored one after another: the first pair lies on x = 0, the second at
// positive x, and the third mirrors the second. Keep pairs together, since a set is picked as a
// whole.
constexpr float kPostOff[][4] = {P(0, 548.64f),          P(0, 1005.84f),       P(640.08f, 1158.24f),
                                 P(304.8f, 1158.24f),    P(-640.08f, 1158.24f), P(-304.8f, 1158.24f)};
constexpr float kPostDef[][4] = {P(0, 1188.72f)};
constexpr float kShotOff[][4] = {P(609.6f, 942.34f), P(330.2f, 662.94f), P(-330.2f, 662.94f), P(-609.6f, 942.34f)};
constexpr float kBasketDef[][4] = {P(0, 1158.24f)};
constexpr float kDenyOff[][4] = {P(0, 0)};
constexpr float kDenyDef[][4] = {P(0, 152.4f)};
constexpr float kDefenseOff[][4] = {P(609.6f, 942.34f), P(0, 662.94f), P(-609.6f, 942.34f)};
constexpr float kDefenseDef[][4] = {P(0, 1158.24f), P(0, 701.04f)};
constexpr float kWorldDef[][4] = {P(701.04f, 1272.54f), P(345.44f, 647.7f), P(0, 518.16f), P(-345.44f, 647.7f),
                                  P(-701.04f, 1272.54f)};
constexpr float kPressOff[][4] = {P(-762, -1066.8f), P(-381, -1066.8f), P(0, -1066.8f), P(381, -1066.8f),
                                  P(762, -1066.8f)};
// Each position shares its x with the same index of kPressOff and lies 304.8 further towards +z,
// so the two sides start in matched pairs.
constexpr float kPressDef[][4] = {P(-762, -762), P(-381, -762), P(0, -762), P(381, -762), P(762, -762)};
constexpr float kTwoManOff[][4] = {P(228.6f, 853.44f), P(-457.2f, 548.64f), P(457.2f, 548.64f)};
constexpr float kTwoManDef[][4] = {P(-228.6f, 853.44f)};
#undef P

// Builds the table name by pasting Table onto the array's name. The two counts are typed by hand
// and nothing checks them, so their product must equal the array's length: kPostOff is 2 per set
// times 3 sets for 6 positions.
#define FORM(name, per, sets) constexpr DrillFormationTable name##Table = {per, sets, {0, 0}, name};
FORM(kLineOff, 1, 1)
FORM(kLineDef, 1, 1)
FORM(kDribbleOff, 1, 1)
FORM(kDribbleDef, 2, 1)
FORM(kFreeOff, 1, 1)
FORM(kFreeDef, 1, 1)
FORM(kShootOff, 2, 1)
FORM(kAttackDef, 2, 1)
FORM(kPostOff, 2, 3)
FORM(kPostDef, 1, 1)
FORM(kShotOff, 4, 1)
FORM(kBasketDef, 1, 1)
FORM(kDenyOff, 1, 1)
FORM(kDenyDef, 1, 1)
FORM(kDefenseOff, 3, 1)
FORM(kDefenseDef, 2, 1)
FORM(kWorldDef, 5, 1)
FORM(kPressOff, 5, 1)
FORM(kPressDef, 5, 1)
FORM(kTwoManOff, 3, 1)
FORM(kTwoManDef, 1, 1)
#undef FORM

// The installers are the kinds' hook sets.
constexpr DrillOptionDescriptor kDescriptors[CHALLENGE_KIND_COUNT] = {
    {},
    {4, 0, 0, 1, 0, 0, &GameType_InstallLineCourseChallenge, &kLineOffTable, &kLineDefTable, {0, 0}, {0x40786080u, 0}},
    {4, 0, 0, 1, 0, 0, &GameType_InstallDribbleCourseChallenge, &kDribbleOffTable, &kDribbleDefTable, {0, 0}, {0x40687080u, 0x00182380u}},
    {4, 0, 1, 2, 1, 0, &GameType_InstallPassingChallenge, nullptr, nullptr, {4, 0}, {0x40446080u, 0}},
    {4, 0, 1, 1, 0, 0, &GameType_InstallFreeThrowChallenge, &kFreeOffTable, &kFreeDefTable, {0, 0}, {0x40406080u, 0x00000400u}},
    {4, 0, 1, 2, 0, 0, &GameType_InstallShootingChallenge, &kShootOffTable, &kFreeDefTable, {1, 0}, {0x40586200u, 0}},
    {4, 0, 1, 1, 2, 0, &GameType_InstallAttackBasketChallenge, &kFreeOffTable, &kAttackDefTable, {3, 0}, {0x40446080u, 0x00040080u}},
    {4, 0, 1, 2, 1, 1, &GameType_InstallPostOffenseChallenge, &kPostOffTable, &kPostDefTable, {3, 0}, {0x405c6080u, 0x00020480u}},
    {4, 0, 1, 2, 1, 0, &GameType_InstallGrabReboundChallenge, nullptr, nullptr, {5, 0}, {0x604c6088u, 0x00008020u}},
    {4, 1, 1, 1, 2, 0, &GameType_InstallStealChallenge, nullptr, nullptr, {0, 4}, {0x40446080u, 0}},
    {4, 1, 1, 1, 4, 0, &GameType_InstallChallengeShotChallenge, &kShotOffTable, &kBasketDefTable, {0, 3}, {0x705c60c0u, 0x00050180u}},
    {4, 1, 0, 1, 1, 0, &GameType_InstallDenyPositionChallenge, &kDenyOffTable, &kDenyDefTable, {0, 0}, {0x40446080u, 0}},
    {4, 1, 1, 1, 2, 0, &GameType_InstallPostDefenseChallenge, &kPostOffTable, &kPostDefTable, {0, 3}, {0x405c60c0u, 0x00000980u}},
    {4, 1, 1, 2, 3, 0, &GameType_InstallDefenseChallenge, &kDefenseOffTable, &kDefenseDefTable, {0, 3}, {0x505c60c0u, 0x00050180u}},
    {4, 0, 1, 5, 0, 0, &GameType_InstallKnockoutChallenge, nullptr, nullptr, {0, 0}, {0x08026090u, 0x00200000u}},
    {2, 0, 0, 3, 3, 0, &GameType_InstallFastbreakChallenge, nullptr, nullptr, {0, 0}, {0x00006c00u, 0x00404000u}},
    {4, 0, 1, 2, 2, 0, &GameType_InstallScreenAndRollChallenge, nullptr, &kBasketDefTable, {0, 0}, {0x705c60c0u, 0x00050180u}},
    {4, 0, 1, 1, 5, 0, &GameType_InstallAroundTheWorldChallenge, &kBasketDefTable, &kWorldDefTable, {0, 0}, {0x50546080u, 0x00050380u}},
    {4, 0, 1, 1, 5, 0, &GameType_InstallSignOutChallenge, nullptr, nullptr, {0, 0}, {0x705460c0u, 0x00050180u}},
    {4, 0, 0, 5, 5, 0, &GameType_InstallFullCourtPressureChallenge, &kPressOffTable, &kPressDefTable, {0, 0}, {0x00006400u, 0x07c00000u}},
    {4, 1, 1, 1, 3, 0, &GameType_InstallTwoManReboundChallenge, &kTwoManOffTable, &kTwoManDefTable, {0, 0}, {0x605c6080u, 0x01008020u}},
};

}  // namespace challenge_kinds_local

namespace CKL = challenge_kinds_local;

// The pointers returned by these accessors refer to static constants, so callers may keep them and
// must not free them.
const char16_t* GameType_GetChallengeKindName(int32_t kind) { return CKL::kNames[CKL::Clamp(kind)]; }
int32_t GameType_GetChallengeKindOption(int32_t kind) { return CKL::kOptions[CKL::Clamp(kind)]; }
// Needs no clamp, because it compares the kind instead of indexing with it; an unknown kind
// answers 1, as kind 0 does.
int32_t GameType_IsChallengeHigherBetter(int32_t kind) { return kind == CHALLENGE_KIND_LINE_COURSE ? 0 : 1; }
float GameType_GetChallengeAttemptClock(int32_t kind) { return CKL::kAttemptClock[CKL::Clamp(kind)]; }
float GameType_GetChallengeClock(int32_t kind) { return CKL::kChallengeClock[CKL::Clamp(kind)]; }
int32_t GameType_HasChallengeCountdown(int32_t kind) { return CKL::kCountdown[CKL::Clamp(kind)]; }
const float* GameType_GetChallengeGradeRow(int32_t kind) { return CKL::kGrades[CKL::Clamp(kind)]; }
const int32_t* GameType_GetChallengeAttemptList(int32_t kind) { return CKL::kAttempts[CKL::Clamp(kind)]; }
int32_t GameType_DoesChallengeShowClock(int32_t kind) { return CKL::kShowsClock[CKL::Clamp(kind)]; }
int32_t GameType_IsChallengeTwoManKind(int32_t kind) { return kind == CHALLENGE_KIND_TWO_MAN_REBOUND_POST ? 1 : 0; }

uint32_t GameType_GetChallengeMedalTexture(int32_t grade) {
  // The texture array has no slot for grade 0, hence the shift by one: grade 3 reads index 2.
  return grade >= 1 && grade <= 3 ? Util_HashNameConst(CHALLENGE_MEDAL_TEXTURES[grade - 1]) : 0u;
}
const ChallengeCastEntry* GameType_GetChallengeCast(int32_t kind) { return CKL::kCasts[CKL::Clamp(kind)]; }

// Walks the cast up to the trainee. For KNOCKOUT four trainee-side entries pass first, giving 5;
// for FASTBREAK the three entries before the trainee are on the other side and do not count,
// giving 1.
int32_t GameType_GetChallengeTraineeSlot(int32_t kind) {
  int32_t side_one = 0;
  for (const ChallengeCastEntry* e = GameType_GetChallengeCast(kind); e->word != -1; ++e) {
    // Must come before the side test: the trainee's entry carries the side bit too and would
    // otherwise count itself.
    if (e->flags & CHALLENGE_CAST_TRAINEE) return side_one + 1;
    if (e->flags & CHALLENGE_CAST_TRAINEE_SIDE) ++side_one;
  }
  return 1;
}

const ChallengeEventPointsRow* GameType_GetChallengeEventRows(int32_t kind) { return CKL::kEvents[CKL::Clamp(kind)]; }

// Switches on the raw kind, with no clamp needed. The default is a list holding only its end row,
// so callers can walk the result without a null check.
const ChallengeCountBonusRow* GameType_GetChallengeCountRows(int32_t kind) {
  switch (kind) {
    case CHALLENGE_KIND_FREE_THROW: return CKL::kCount4;
    case CHALLENGE_KIND_ATTACK_BASKET: return CKL::kCount6;
    case CHALLENGE_KIND_STEAL: return CKL::kCount9;
    default: return CKL::kCountNone;
  }
}

const ChallengeValueBonusRow* GameType_GetChallengeValueRows(int32_t kind) {
  return kind == CHALLENGE_KIND_FREE_THROW ? CKL::kValue4 : CKL::kValueNone;
}

const ChallengeBonusRow* GameType_GetChallengeBonusRows(int32_t kind) {
  switch (kind) {
    case CHALLENGE_KIND_PASSING: return CKL::kBonus3;
    case CHALLENGE_KIND_FREE_THROW: return CKL::kBonus4;
    case CHALLENGE_KIND_SHOOTING: return CKL::kBonus5;
    case CHALLENGE_KIND_ATTACK_BASKET: return CKL::kBonus6;
    case CHALLENGE_KIND_KNOCKOUT: return CKL::kBonus14;
    default: return CKL::kBonusNone;
  }
}

uint32_t GameType_GetChallengeBonusKeyText(int32_t key) { return key >= 0 && key <= 10 ? CKL::kKeyTexts[key] : 0; }

int32_t GameType_GetChallengeEventPoints(int32_t kind, int32_t event, uint32_t flags, int32_t* applied) {
  // Cleared before the first return, so the caller's flag is defined on each path. It tells a
  // missing row apart from points that happen to be 0.
  if (applied) *applied = 0;
  if (event == 0) return 0;
  for (const ChallengeEventPointsRow* r = GameType_GetChallengeEventRows(kind); r->event != 0; ++r) {
    if (r->event != event) continue;
    // A mask that fails does not end the search, so a list may hold several rows for one event
    // with different masks; the first that fits wins.
    if (r->mask == 0 || flags == 0 || (r->mask & flags)) {
      if (applied) *applied = 1;
      return r->points;
    }
  }
  return 0;
}

int32_t GameType_GetChallengeCountBonus(int32_t kind, int32_t count) {
  int32_t points = 0;
  // The end test must precede the comparison: -1 is below any normal count, so the walk would
  // otherwise run past the array. For FREE_THROW a count of 1 gives 0, 3 gives 40 and 9 gives 60.
  for (const ChallengeCountBonusRow* r = GameType_GetChallengeCountRows(kind); r->count != -1 && r->count <= count; ++r)
    points = r->points;
  return points;
}

int32_t GameType_GetChallengeValueBonus(int32_t kind, float value) {
  int32_t points = 0;
  // Comparing a float for equality works here because -1 is stored exactly. A NaN value fails the
  // first comparison and earns 0.
  for (const ChallengeValueBonusRow* r = GameType_GetChallengeValueRows(kind); r->value != -1.0f && r->value <= value;
       ++r)
    points = r->points;
  return points;
}

int32_t GameType_GetChallengeKeyedBonus(int32_t kind, int32_t key) {
  // Key 0 is the list terminator and can never name a bonus.
  if (key == 0) return 0;
  for (const ChallengeBonusRow* r = GameType_GetChallengeBonusRows(kind); r->key != 0; ++r)
    if (r->key == key) return r->points;
  return 0;
}

// In each row the fourth and fifth numbers match the cast's trainee side and other side, even
// where the user defends. CHALLENGE_SHOT holds 1 and 4, yet its offence formation has four
// positions, because there the other side attacks. Keep counts, cast and formations in step when
// editing a row.
const DrillOptionDescriptor* GameType_GetChallengeDescriptor(int32_t kind) {
  // Kind 0 is refused instead of clamped, since its descriptor is empty and its installer null.
  return kind >= 1 && kind < CHALLENGE_KIND_COUNT ? &CKL::kDescriptors[kind] : nullptr;
}

const DrillOptionDescriptor* GameType_GetChallengeOptionDescriptor(int32_t option) {
  // Starts at 1 so that option 5 finds LINE_COURSE and not the empty descriptor of kind 0, which
  // has the same option id.
  for (int32_t kind = 1; kind < CHALLENGE_KIND_COUNT; ++kind)
    if (CKL::kOptions[kind] == option) return &CKL::kDescriptors[kind];
  return nullptr;
}
