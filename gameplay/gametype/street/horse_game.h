// HORSE (kind 2): two to ten shooters, all on the home side, take turns at
// one basket. A setter's make sets the shot; each follower must make the
// same shot, and a follower who misses a set shot gets a letter. A shooter
// whose letters reach the word length (3 or 5) is out; the last one in
// wins. The game takes made baskets, misses and catches over from the
// rules.
//
// The spot, the called shot, the aim and the shot itself are the HORSE
// shot module's; the reactions, waiting spots, AI resets, front-end options
// and presentation are their owners'. All of them come through
// HORSE_GAME_SERVICES; a null entry does nothing (one attempt per shot, the
// three-letter word, every option off). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/game_type_current.h"

constexpr int32_t GAMETYPE_HORSE_KIND = 2;
constexpr int32_t HORSE_MAX_SHOOTERS = 10;
constexpr int32_t HORSE_ROTATION_STEPS = 50;
// The ball's counting flag: set at release when the current shooter
// releases an armed shot.
constexpr uint32_t HORSE_BALL_COUNTING = 0x200u;
// A missed ball that ends above the rim behind the basket is stuck, no miss.
constexpr float HORSE_STUCK_BALL_Z = -1310.64f;
constexpr float HORSE_STUCK_BALL_Y = 288.957f;

// The director events the game raises.
enum HORSE_EVENT : int32_t {
  HORSE_EVENT_BEGIN_EVENT_INTRO,
  HORSE_EVENT_GAME_START,
  HORSE_EVENT_SHOT_MADE,
  HORSE_EVENT_SHOT_MISSED,
  HORSE_EVENT_LETTER_ADDED,
  HORSE_EVENT_END_EVENT,
};

struct HORSE_GAME_SERVICES {
  // The attempts a shot needs (null: the shot module's), the chosen
  // variant of the made and missed reactions.
  int32_t (*attempts_per_shot)();
  int32_t (*made_reaction)();
  int32_t (*missed_reaction)();
  // The front end's options: the word (0: three letters, 1: five), the
  // bank and swish options, the option whose negation is classic turns,
  // the intro's wait-for-input flag and a user's button press.
  int32_t (*word_option)();
  int32_t (*bank_option)();
  int32_t (*swish_option)();
  int32_t (*free_turns_option)();
  int32_t (*wait_for_input)();
  int32_t (*user_pressed)();
  // The players: a reaction by number with the chosen variant, the
  // waiting spot by order, the AI reset (flag 0x80, ball handling
  // cleared), the shooter's start (scripted state ended, shooting
  // behaviour started), the fetch of a ball, the user's shoot button.
  void (*play_reaction)(GAME_ACTOR* player, int32_t reaction, int32_t chosen);
  void (*place_at_waiting_spot)(GAME_ACTOR* player, int32_t order);
  void (*reset_ai)(GAME_ACTOR* player);
  void (*start_shooting)(GAME_ACTOR* shooter);
  void (*fetch_ball)(GAME_ACTOR* shooter);
  int32_t (*shoot_pressed)(GAME_ACTOR* shooter);
  // Presentation, statistics and the end.
  void (*raise_event)(int32_t event);
  void (*scorebug_row)(int32_t index, int32_t letters, int32_t letter_added, int32_t out);
  void (*scorebug_shooter)(int32_t index);
  void (*shot_armed)(int32_t kind);
  void (*shot_missed)(int32_t not_made, int32_t bank_failed, int32_t swish_failed);
  void (*show_winner)(int32_t index);
  void (*record_make)(GAME_ACTOR* shooter);
  void (*hand_back_stuck_ball)(GAME_BALL* ball);  // to the ball-state handling, state 3
  void (*finish)(int32_t user_won);  // close the scorebug; end request or post-match menu
};
// Copies the table; null restores the empty world.
void GameType_SetHorseServices(const HORSE_GAME_SERVICES* services);
const HORSE_GAME_SERVICES& GameType_GetHorseServices();

struct HORSE_SHOOTER {
  GAME_ACTOR* player;
  int32_t letters;
};

class GAMETYPE_HORSE final : public GAMETYPE_BASE {
 public:
  explicit GAMETYPE_HORSE(const GameTypeRules& rules);
  int32_t GetKind() const override { return GAMETYPE_HORSE_KIND; }
  int32_t Reset() override;
  void ResetModeState() override;
  int32_t OnBallHitBackboard(GAME_BALL* ball) override;
  int32_t OnBallHitRim(GAME_BALL* ball) override;
  int32_t OnBallCaught(GAME_BALL*, GAME_ACTOR*) override { return 1; }
  int32_t OnShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball) override;
  int32_t OnBasketMade(GAME_BALL* ball, GAME_ACTOR* scorer) override;
  int32_t OnShotMissed(GAME_BALL* ball, GAME_ACTOR* shooter) override;
  void UpdateState(int32_t state) override;
  void OnStateChange(int32_t state, int32_t from) override;

  // Queries of the shot module, the scorebug and the scripts.
  GAME_ACTOR* GetCurrentShooter() const;
  GAME_ACTOR* GetShooter(int32_t index) const;  // null outside 0..9
  int32_t GetLetters(int32_t index) const;
  int32_t GetWordLength() const;
  int32_t GetShooterCount() const;
  int32_t GetShootersIn() const;
  int32_t GetWinnerIndex() const;  // the first shooter still in, -1 none
  int32_t GetNextShooterIndex() const;  // after the current one, -1 none
  void ArmShot(int32_t kind, const float spot[4], float value);
  void DisarmShot() { armed = 0; }
  // The next turn (entering state 10).
  void StartNextTurn();

  int32_t classic_turns;
  int32_t computer_players;
  float turn_start;
  float shot_spot[4];
  int32_t shot_set;
  int32_t shot_set_at_turn_start;
  int32_t first_make;
  int32_t clean;
  int32_t made;
  int32_t banked;
  int32_t swish_required;
  int32_t bank_required;
  int32_t shot_kind;
  int32_t attempts_used;
  int32_t armed;
  int32_t shot_set_snapshot;
  int32_t failed_make, failed_bank, failed_swish;
  GAME_BALL* stuck_ball;
  int32_t setter;
  int32_t current_index;  // the current shooter's row, -1 none
  GAME_ACTOR* previous_shooter;
  HORSE_SHOOTER shooters[HORSE_MAX_SHOOTERS];
  int32_t end_event_raised, winner_shown, user_won;

 private:
  int32_t IsCountedShot(const GAME_BALL* ball, const GAME_ACTOR* shooter) const;
  void ReactAll(GAME_ACTOR* shooter, int32_t own, int32_t others, int32_t chosen);
  int32_t IsIn(int32_t index) const;
  int32_t finished_ = 0;  // the end of state 5 ran
};

// Builds HORSE with the rules in the storage block (the street event
// start's builder); it is not made current.
GAMETYPE_BASE* GameType_BuildHorse(const GameTypeRules& rules);

// The court evaluation's release of a shot: the current game type's release
// hook, whose answer says it takes the shot over (0 without a game type).
// HORSE counts only the armed shot, which leaves the hands in the HORSE
// shot state; any other release is taken over uncounted.
int32_t GameType_TakeReleasedShot(GAME_ACTOR* shooter, GAME_BALL* ball);
