// The ball's share of the game-state frame, of a steal and of the catch
// prediction before ball physics exist. (A ball taken from its holder in a
// steal is released into state 7 by the steal itself.) The move of a stolen ball to the
// stealer stays where the ball is, since no flight is simulated yet; no
// prediction table covers any ball. The practice possession sets game
// state 14 (no behaviour, replay capture or holder counter exists to
// reset). The rebound spot is a random point in front of the basket the
// offence attacks, two draws of the game generator. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

void Ball_StepGameState16();
void Ball_StartPracticePossession(int32_t mode);
void Ball_StartStealTransfer(GAME_ACTOR* actor, GAME_BALL* ball);
// Within 182.88 across and 60.96..243.84 in front of the offence's basket,
// height 0.
void Ball_PickReboundSpot(int32_t mode, GAME_BALL* ball);
