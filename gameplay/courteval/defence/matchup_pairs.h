// Who guards whom, as the defence frame step changes it: the one routine
// that changes assignments and reports the change, the switch of two
// defenders' men, the switches on screens (an off-ball screen makes the
// screened defender and the screener's defender trade men, on a ball
// screen the screener's defender shows), the cost-based matchup switching
// of every frame over a 5 x 5 table of pair records (the pick-up of the
// ball holder and the trades), and the follow-up of a pressure call.
// Assignments live in the defending team's TEAM_CONTROL_RECORD.
//
// What this asks of code not written yet (the director's event, the
// presentation's slot entries, the release test of a locked pair, the
// running drill's switch test, the line blocker of a pick collision and
// the partner of a tangle) comes through COURTEVAL_MATCHUP_SERVICES; a
// null entry answers as a world without it: no event is posted, no slot
// entry is active, a locked pair always releases, no drill switches, no
// defender blocks a line and a tangle names no partner. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// One (opponent E, defender D) pair, 17 words in this order.
struct COURTEVAL_MATCHUP_PAIR {
  int32_t position_fit;       // 0..2
  float guard_gap;            // CourtEval_GetGuardGap (D, E)
  float distance;             // planar, D to E
  float opponent_to_basket;   // E to the attacked basket
  int32_t is_current;         // E is D's current opponent
  float assignment_time;      // D's, after this frame's advance
  int32_t human_default;      // D human-controlled and E his default opponent
  float human_gap;            // D's guard gap to his opponent when human, else 0
  float defender_to_basket;   // D to the attacked basket
  float cost;                 // written last by CourtEval_GetMatchupCost
  int32_t is_default;         // E is D's default opponent
  int32_t user_nearest;       // D human, slot entry active, unlocked, nearest of his team to E
  int32_t locked_partner;     // D locked with a contact partner and the release test fails
  int32_t partner_has_ball;   // that partner holds the ball
  int32_t help_defender;      // D is a help defender of his team
  int32_t screen_setter;      // D's screen setter is set
  int32_t opponent_has_ball;  // E holds the ball
};
static_assert(sizeof(COURTEVAL_MATCHUP_PAIR) == 17 * 4, "17 words");

constexpr float MATCHUP_TRADE_MARGIN = -30.48f;   // a trade must save more than this
constexpr float MATCHUP_PICKUP_MARGIN = 60.96f;
constexpr float MATCHUP_PICKUP_GAP = 121.92f;

struct COURTEVAL_MATCHUP_SERVICES {
  void (*Presentation_PostChangeDefensiveAssignmentEvent)(GAME_ACTOR* defender, GAME_ACTOR* opponent,
                                                          GAME_ACTOR* other, GAME_ACTOR* other_opponent);
  int32_t (*Presentation_IsSlotEntryActive)(int32_t user_slot);
  // 1 when the locked defender may let go of his partner for the opponent.
  int32_t (*Actor_CanReleaseLock)(const GAME_ACTOR* defender, const GAME_ACTOR* opponent);
  // The running drill's switch test for (screener, ball handler, opponent).
  int32_t (*GameType_DrillSwitchTest)(GAME_ACTOR* screener, GAME_ACTOR* handler, GAME_ACTOR* opponent);
  // The defender nearest the basket on the screener's line to it, outside
  // the slot mask.
  GAME_ACTOR* (*CourtEval_FindLineBlocker)(GAME_ACTOR* screener, uint32_t slot_mask);
  // The partner actor of a tangle state (category 0x2d).
  GAME_ACTOR* (*Anim_GetTanglePartner)(const GAME_ACTOR* actor);
};
// The table is copied; null restores the world without them.
void CourtEval_SetMatchupServices(const COURTEVAL_MATCHUP_SERVICES* services);
const COURTEVAL_MATCHUP_SERVICES& CourtEval_GetMatchupServices();

// Game start: the pair table, the hard-show words and the slots' screen
// setters cleared.
void CourtEval_ResetMatchupPairs();
// The record of (defender slot, opponent slot), both 1..5; null outside.
COURTEVAL_MATCHUP_PAIR* CourtEval_GetMatchupPair(int32_t defender_slot, int32_t opponent_slot);
// Fills the pair record of (D, E); its cost last.
void CourtEval_FillMatchupPair(COURTEVAL_MATCHUP_PAIR* pair, GAME_ACTOR* defender, GAME_ACTOR* opponent);
// Lower is better (cm-like units).
float CourtEval_GetMatchupCost(const COURTEVAL_MATCHUP_PAIR* pair);

// Changes D's assignment to X and D2's to Y (either defender may be null)
// and posts the director's event; unless forced, nothing under a zone or
// double-team scheme.
void CourtEval_ChangeAssignment(GAME_ACTOR* defender, GAME_ACTOR* opponent, GAME_ACTOR* other,
                                GAME_ACTOR* other_opponent, int32_t forced);
// D takes X, and X's defender takes D's opponent; refused for a player
// whose actor flags 0 or 1 are set.
void CourtEval_SwitchAssignment(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t forced);

// Frame step 3: the switches on screens.
void CourtEval_UpdateScreenSwitches(TEAM_GAME_RECORD* defence);
GAME_ACTOR* CourtEval_FindScreenUser(GAME_ACTOR* screener, GAME_ACTOR* defender, GAME_ACTOR* handler);
// 1 when the screen user's defender runs into the screener's screen.
int32_t CourtEval_IsScreenAligned(GAME_ACTOR* screener, GAME_ACTOR* user, GAME_ACTOR* user_defender, int32_t wide);
void CourtEval_ShowOnBallScreen(GAME_ACTOR* handler, GAME_ACTOR* screener, GAME_ACTOR* defender);
int32_t CourtEval_IsHardShow(GAME_ACTOR* handler, GAME_ACTOR* defender);
// The hard-show word of the team's side: 1 hard, 0 soft.
int32_t CourtEval_GetHardShowWord(const TEAM_GAME_RECORD* team);
// The pick-collision glue's switch.
void CourtEval_SwitchAfterPick(GAME_ACTOR* screener, GAME_ACTOR* screened, int32_t flag);

// Frame step 6: the pick-up of the ball holder and the trades.
void CourtEval_UpdateMatchups(TEAM_GAME_RECORD* defence);
// Frame step 7.
void CourtEval_FollowPressureCall(TEAM_GAME_RECORD* defence);
GAME_ACTOR* CourtEval_FindPressureDefender(GAME_ACTOR* holder);

// The coach's matchup setting word (0..5) of the defender's team for the
// opponent; 0 without the match records.
int32_t CourtEval_GetCoachMatchupWord(const TEAM_GAME_RECORD* defence, const GAME_ACTOR* opponent, int32_t word);
