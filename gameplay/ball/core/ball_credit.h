// The fan-out of a rules event to every module that keeps track of it: a
// made free throw, a turnover, a block touch of a shot, a steal and a dive
// for a loose ball. The modules outside the program are reached through
// RULES_SCORING_SERVICES (gameplay/rules/state/scoring_state.h). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// The event channels these hooks and the rules award (the awarded-event
// code's channel numbers as the rules name them).
enum RULES_CHANNEL : int32_t {
  RULES_CHANNEL_FREE_THROW = 1,
  RULES_CHANNEL_GO_AHEAD = 2,
  RULES_CHANNEL_TURNOVER = 3,
  RULES_CHANNEL_DIVE = 4,
  RULES_CHANNEL_MADE_BASKET = 5,
  RULES_CHANNEL_FOUL = 6,
  RULES_CHANNEL_FOUL_DRAWN = 7,
  RULES_CHANNEL_INTERFERENCE = 8,
  RULES_CHANNEL_BLOCK = 9,
  RULES_CHANNEL_SHOT_ENDED = 10,
  RULES_CHANNEL_DEFLECTION = 11,
  RULES_CHANNEL_LANE = 12,
  RULES_CHANNEL_BALL_HANDLER_FOUL = 13,
  RULES_CHANNEL_AND_ONE = 40,
};

// The per-game tallies these hooks count.
constexpr int32_t BALL_TALLY_FREE_THROW = 0;
constexpr int32_t BALL_TALLY_POINTS_A = 11;
constexpr int32_t BALL_TALLY_POINTS_B = 12;
constexpr int32_t BALL_TALLY_TURNOVER = 13;
constexpr int32_t BALL_TALLY_ASSIST_WORD = 35;
constexpr uint32_t BALL_BAND_COUNTER_LIMIT = 0x7ffffffeu;

// Credits a made free throw (technical: the variant of a technical shot):
// channels, tallies unless frozen, the last scorer, the box score, the
// shooter's rating band of a recording team, the assister, the scorebug.
void Rules_ScoreFreeThrow(GAME_ACTOR* shooter, int32_t technical);
// The turnover of the kind: event, box score, game type, channel, tally
// 13 unless frozen, career, league.
void Ball_OnTurnover(GAME_ACTOR* player, int32_t kind);
// The free-throw band counters of a recording team's tendency record: the
// band of the rating (90, 80, 70 and below), both counters +1, halved
// together once the first reaches 0x7ffffffe.
void Ball_CountFreeThrowBand(uint32_t counters[2]);
int32_t Ball_GetFreeThrowBand(int32_t rating);

// A defender's touch of a shot: the cue, the blocked bit and the ball's
// touch words always; once a shot, in live play only, the block record,
// reactions, hooks 9 and 10, the touch, the callbacks, the career goal.
void Rules_RecordBlockTouch(GAME_BALL* ball, GAME_ACTOR* blocker, const float point[4], int32_t kind);
void Ball_OnSteal(GAME_ACTOR* stealer);
// The catcher's team record on a catch (the catch step's hook): a catch
// during the backcourt advance is the advance's catch, the ball's last
// holder its passer.
void Ball_UpdateTeamOnCatch(GAME_BALL* ball, GAME_ACTOR* receiver);
void Ball_OnDiveForBall(GAME_ACTOR* diver);
