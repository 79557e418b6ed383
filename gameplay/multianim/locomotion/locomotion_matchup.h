// The matchup queries every gameplay module asks of a player: who his
// matchup is and whether that matchup is the ball handler. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Null for anyone but an on-court player. A defender: with use_opponent
// his assigned opponent, else the matchup his behaviour stack keeps. An
// attacker: the first opposing player whose assigned opponent (the
// matchup table by court slot) he is; else the opposing player nearest
// him, else the first player, else the opposing team's first player.
GAME_ACTOR* MultiAnim_GetMatchup(const GAME_ACTOR* actor, int32_t use_opponent);
// 1 when the matchup is the ball reference (the ball handler; without one
// the on-court player the actor's assignment names) or carries the ball;
// with loose also in game state 8 when he is role actor 19.
int32_t MultiAnim_IsMatchupBallHandler(const GAME_ACTOR* actor, int32_t loose);

// While one player's locomotion step runs, his matchups are looked up once:
// nothing the step does changes the marking, the behaviour stack's matchup
// or the rules' sides, so the answers stand until the scope ends. The
// nearest opponent (an unmarked attacker's, or a defender's without a
// marked man) is found anew, as the step's glide moves him, except while
// a LOCOMOTION_POSITIONS_HELD stands. Scopes nest: an inner one for the
// same player keeps the outer's answers; one for another player is not
// opened.
class LOCOMOTION_MATCHUP_SCOPE {
 public:
  explicit LOCOMOTION_MATCHUP_SCOPE(const GAME_ACTOR* actor);
  ~LOCOMOTION_MATCHUP_SCOPE();
  LOCOMOTION_MATCHUP_SCOPE(const LOCOMOTION_MATCHUP_SCOPE&) = delete;
  LOCOMOTION_MATCHUP_SCOPE& operator=(const LOCOMOTION_MATCHUP_SCOPE&) = delete;

  const GAME_ACTOR* actor = nullptr;
  GAME_ACTOR* answer[2] = {};  // by use_opponent
  uint8_t known[2] = {};
  uint8_t unmarked = 0;  // an attacker nobody marks: the nearest, found anew
  uint8_t unfound[2] = {};  // a defender's mode without a marked man: the nearest, found anew
  uint8_t held = 0;  // a LOCOMOTION_POSITIONS_HELD stands: the answers below are kept
  uint8_t nearest_known = 0;
  uint8_t handler_known = 0;
  uint8_t basket_known = 0;
  int8_t ball_matchup[2] = {-1, -1};  // MultiAnim_IsMatchupBallHandler by loose, -1 not asked
  GAME_ACTOR* nearest = nullptr;
  GAME_ACTOR* handler = nullptr;
  float basket = 0.0f;

 private:
  int32_t open_ = 0;
};

// A stretch of the scope's player's step that moves no actor and hands
// no ball (the evaluation, which measures, faces and chooses; a kind
// handler up to the stop's glide): the nearest opponent, the ball handler, the actor's distance
// to the attacked basket and whether his matchup is the ball handler are
// kept until the hold ends. Without a scope for the actor it does nothing.
// Builds without NDEBUG check every kept answer against a fresh one.
class LOCOMOTION_POSITIONS_HELD {
 public:
  explicit LOCOMOTION_POSITIONS_HELD(const GAME_ACTOR* actor);
  ~LOCOMOTION_POSITIONS_HELD() { End(); }
  LOCOMOTION_POSITIONS_HELD(const LOCOMOTION_POSITIONS_HELD&) = delete;
  LOCOMOTION_POSITIONS_HELD& operator=(const LOCOMOTION_POSITIONS_HELD&) = delete;
  // Ends the hold early (before a call that may move someone).
  void End();

 private:
  LOCOMOTION_MATCHUP_SCOPE* scope_ = nullptr;
};

// Actor_GetBallHandler and the actor's planar distance to the attacked
// basket (Player_GetDistanceToAttackBasket), kept while a hold for the actor
// stands (asked once in it), else asked.
GAME_ACTOR* MultiAnim_GetHeldBallHandler(const GAME_ACTOR* actor);
float MultiAnim_GetDistanceToAttackBasket(const GAME_ACTOR* actor);

struct ANIM_CONTEST_BLOCK;
struct ANIM_STATE;
struct LOCOMOTION_SET;

// For a defender or an actor that is not an on-court player: 1274.445 less
// the |z| of the offence player deepest toward the attacked basket; for an
// offence player, or with nobody deeper than -3048 cm, the actor's own
// distance to the attacked basket.
float MultiAnim_GetDepthToAttackBasket(const GAME_ACTOR* actor);

// Set classes by the mask low word: & 0x70332 = 0x10332; & 0x302 = 0x102;
// the stand class: none of 0x31, 0x2 and one of 0xc.
int32_t MultiAnim_IsSetClass10332(const LOCOMOTION_SET* set);
int32_t MultiAnim_IsSetClass102(const LOCOMOTION_SET* set);
int32_t MultiAnim_IsSetStandClass(const LOCOMOTION_SET* set);
// Tests of an animation state in the locomotion state: its active entry
// is a release stop; active kind 8 with entry flag A 0x4; category 0x35 or
// an active set with & 0x80001002 = 0x80000002.
int32_t MultiAnim_IsInReleaseStop(const ANIM_STATE* state);
int32_t MultiAnim_IsInKind8Turn(const ANIM_STATE* state);
int32_t MultiAnim_IsInCategory35Move(const ANIM_STATE* state);
// The actor's state is of category 10, 22, 23, 38 or 39.
int32_t MultiAnim_IsInContestState(const GAME_ACTOR* actor);
// The ball-contest block of such a state: cleared, then the actor's place
// (start and current), the gameplay time, rates 1, limits -1, his
// controller's assist flags and buttons, free hands (1 unless the state's
// flag word has 0x20 or 0x40), indices -1, counters 1, his held ball and
// the contest defaults. Anim_SwitchState fills it on entering a contest
// state.
constexpr uint32_t MULTIANIM_CONTEST_DEFAULTS[2] = {0u, 0u};  // the team AI gives no other words
void MultiAnim_InitContestBlock(ANIM_STATE* state, const GAME_ACTOR* actor);
// The block of the actor's state while it is a contest state, else null.
ANIM_CONTEST_BLOCK* MultiAnim_GetContestBlock(GAME_ACTOR* actor);
// A user's contest input, action 5 of his slot: 1 for a computer player
// (no user slot); 2 when the action is not active or its float is under
// 0.9; else 0 with the action's integer in out.
int32_t MultiAnim_GetUserContestInput(const GAME_ACTOR* actor, int32_t* out);
// The actor's previous state was of category 10, 22, 23, 38, 39 or 48, or
// he is the current ball's shooter and it left him under 2 s ago.
int32_t MultiAnim_WasInContestState(const GAME_ACTOR* actor);
