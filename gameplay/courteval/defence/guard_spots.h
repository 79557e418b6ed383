// The spot computations of court evaluation that the defence behaviours
// ask: the spot of a defender against his man (the scheme's defender spot),
// the man spot's three steps (the pick-up level, the guard context and the
// guard spot), the double-team spot at a spread angle, the help-and-deny
// spot of a guard context, and how tightly a defender guards a player. An
// installed entry answers first (tests install them); without one the
// spots, the readiness test, the ball handler's threat and the tight-guard
// spot are computed here and the shadow entry asks the court events' shadow
// lookup, while the help hand-over answers 0 and the help spread factor 1.
// Main thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_GUARD_SPOT;
struct GAME_ACTOR;

// The geometry between a defender, the player he guards (the opponent) and
// the basket the offence attacks, with the values that steer how tight he
// plays: built fresh (zeroed, then filled) for each spot evaluation.
// Vectors are planar (y 0, w 0) unit vectors unless said.
struct COURTEVAL_GUARD_CONTEXT {
  float toBasket[4];         // opponent to the attacked basket
  float toAnchor[4];         // opponent to the help anchor
  float opponentHeading[4];  // his move direction; his facing while he stands
  GAME_ACTOR* defender;
  GAME_ACTOR* opponent;
  int32_t pickupLevel;  // 0..3
  float tightness;      // 0 loose .. 1 tight
  float separation;     // defender to opponent
  float speedRatio;     // opponent speed / his top speed, 0..1
  float opponentToBasket;
  float opponentToEndLine;  // 1432.56 - d x z
  float opponentToAnchor;
  float headingToBasket;   // dot(opponentHeading, toBasket)
  float approach;          // opponentToBasket x headingToBasket
  float headingAway;       // dot(unit(opponent - defender), opponentHeading)
  float leadAlongHeading;  // dot(opponent - defender, opponentHeading)
  float pickupRange;       // signed: from the basket (+) or the end line (-)
  float pickupMargin;      // inside the range when positive
  float ballBonus;         // 457.2 for the ball target
  float bodyWidth;         // the two body widths added
  float bodyWidthCopy;     // the same; the guard spot widens it
  float anchorSide;        // anchor x / 762, -1..1
  float anchorToBasket;
  int32_t angleToBasket;  // 16-bit heading opponent to basket
  int32_t angleToAnchor;
  int32_t spreadAngle;       // set by callers after the build
  int32_t pickedUp;          // pickupMargin > 0
  int32_t anchorDeep;
  int32_t helpAngleRequest;  // the split spot asks for the help angle
  int32_t denyResult;        // the help-and-deny steps' result; a caller may set the deny bit
  int32_t zoneRequest;       // the zone spot asks
  int32_t trapping;          // the defender takes part in a trap
};

struct COURTEVAL_SPOT_SERVICES {
  // 1 and the spot of the defender against the opponent.
  int32_t (*CourtEval_GetDefenderSpot)(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);
  int32_t (*CourtEval_ComputeGuardSpot)(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context);
  int32_t (*CourtEval_ComputeDoubleTeamSpot)(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* target,
                                             int32_t spread);
  int32_t (*CourtEval_ComputeHelpDenySpot)(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context);
  // How tightly the defender guards the player.
  float (*CourtEval_GetGuardTightness)(GAME_ACTOR* defender, GAME_ACTOR* player);
  // The split spot between two opponents (either may be null) of the type
  // 1..7; the type finally used, 0 when the split is done.
  int32_t (*CourtEval_ComputeSplitSpot)(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* a,
                                        GAME_ACTOR* b, int32_t type);
  // 1 when the player's defender is ready to take a rotation over.
  int32_t (*CourtEval_IsDefenderReady)(GAME_ACTOR* player);
  // The ball handler's danger value (0 when he holds no ball).
  float (*CourtEval_GetBallHandlerThreat)(GAME_ACTOR* player);
  // The help-on-ball spread factor over that danger value (its knots are
  // court evaluation's tuning).
  float (*CourtEval_GetHelpSpreadFactor)(float threat);
  // Asks the shadow lookup to follow a pass from the passer to the
  // receiver; 1 when it takes it up. Empty: the court events' lookup
  // (CourtEval_FindShadowEntry of the pair) answers.
  int32_t (*CourtEval_FindShadowEntry)(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver);
  // 1 and the guard spot against the player at the least tightness.
  int32_t (*CourtEval_ComputeGuardSpotMinTight)(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* player,
                                                float min_tightness);
  // 1 when the help behind the screen hands the ball handler on to the
  // screen partner's defender.
  int32_t (*CourtEval_IsHelpHandOver)(GAME_ACTOR* defender, GAME_ACTOR* partner);
};
// The deny bit a caller sets in the context's deny word.
constexpr int32_t COURTEVAL_CONTEXT_DENY = 1;
// The table is copied; null restores the world without spots.
void CourtEval_SetSpotServices(const COURTEVAL_SPOT_SERVICES* services);
const COURTEVAL_SPOT_SERVICES* CourtEval_GetSpotServices();

// An installed entry answers first; else the spot of the defender's team's
// scheme, tagged with the opponent's handle: 1, or 0 without a spot.
int32_t CourtEval_GetDefenderSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);
// The level in force for the pair: the scheme's value, 1 at a throw-in
// from not far behind half court under level 0, 3 for a defender out of
// the square stance (or with assist bit 20) unless deep in it, 3 against
// an opponent in the first state of category 0x14.
int32_t CourtEval_ChoosePickupLevel(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t scheme_value);
// The context's pick-up range and margin from its level, opponent and the
// distances already in it (the ball target's column and bonus when the
// opponent is the ball target); writes the flag into the opponent slot's
// pick-up word.
void CourtEval_UpdatePickupRange(COURTEVAL_GUARD_CONTEXT* context, const GAME_ACTOR* ball_target);
// Fills the context of the pair at the level (zeroed first; only zeroed
// without a defender or an opponent). Writes the opponent slot's pick-up
// word (6 ft of hysteresis).
void CourtEval_BuildGuardContext(COURTEVAL_GUARD_CONTEXT* context, GAME_ACTOR* defender, GAME_ACTOR* opponent,
                                 int32_t pickup_level);
// 1 without an opponent; else 1 only when the defender stands in the court
// by 60.96, the opponent at least 304.8 from the spot and less than 1219.2
// from the attacked basket.
int32_t CourtEval_IsSpotLoose(const COURTEVAL_GUARD_SPOT* spot, const GAME_ACTOR* defender, const GAME_ACTOR* opponent);
// The spot of the context's defender against his man (an installed entry
// answers first): at a throw-in from well behind half court the
// help-and-deny spot; locked with his man in a contact move his own
// position; at a front-court throw-in the clamped anchor; far from the
// basket the far spot; else the anchor pushed toward the basket by the
// cushion of his tightness, the man's range and speed, shaded sideways,
// spread from a team-mate on the same man, recovered toward the basket,
// led and shaded against a ball handler, and clamped. 1 with the spot
// (its flags say beaten, pressure and loose), 0 without the pair.
int32_t CourtEval_ComputeGuardSpot(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context);
// The guard spot at the spread angle with flags 0x205 (never loose), moved
// to the point of the man's way (0.3 s ahead, to 152.4 from the basket)
// the defender reaches first; when that is within 60.96 of him while the
// man is more than 182.88 away, halfway there (GUARD_SPOT_MIDPOINT).
int32_t CourtEval_ComputeDoubleTeamSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* target,
                                        int32_t spread);
// How tightly the defender guards the player (help_coordinator.h).
float CourtEval_GetGuardTightness(GAME_ACTOR* defender, GAME_ACTOR* player);
// The split spot between two opponents (an installed entry answers first):
// type 1 the help-and-deny spot against A alone, 7 against B alone; types
// 2..6 the point between the two help-and-deny spots by the share w of the
// gaps, the rating-67 preference and the tightness, kept toward the basket
// while both are close; the type finally used, 0 without either opponent.
int32_t CourtEval_ComputeSplitSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* a, GAME_ACTOR* b,
                                   int32_t type);
// The split's type rule for types 2..6 at the share w (0 all A .. 1 all B)
// and the preference G: the type used (2 full A, 5 or 7 full B, 4 between)
// and w as it ends (0, 1, halved for type 3).
int32_t CourtEval_ResolveSplitType(int32_t type, float* w, float preference, int32_t b_is_handler);
// An installed entry answers first; else 1 when the player's defender is
// ready by the help readiness (CourtEval_IsHelpReady): committed off him,
// rotating, or the player stands in the lane. 0 without a defender.
int32_t CourtEval_IsDefenderReady(GAME_ACTOR* player);
// An installed entry answers first. 0 when the player holds no ball; else
// his danger: nearer the basket, less covered by his defender (more while
// he is in a move of categories 2..4) and running at the basket raise it;
// moves of categories 12, 21, 30..32 (and 17, 36, 37) lower it.
float CourtEval_GetBallHandlerThreat(GAME_ACTOR* player);
// 1 (the spread as pushed) without the entry.
float CourtEval_GetHelpSpreadFactor(float threat);
// Without the entry the court events' shadow lookup for the passer and the
// receiver: 1 when it gives an entry (a picked shadow's or a pushed one).
int32_t CourtEval_FindShadowEntry(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver);
// The guard spot with the tightness raised to at least the given value.
int32_t CourtEval_ComputeGuardSpotMinTight(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* player,
                                           float min_tightness);
int32_t CourtEval_IsHelpHandOver(GAME_ACTOR* defender, GAME_ACTOR* partner);
