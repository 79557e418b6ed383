// The play call's ranking of a team's players for a play kind: kind 0 by
// rating 65 and a bonus of rating 20, kind 1 by rating 15 and a whole-
// number bonus of rating 20 (good players only: rating 5 at least 60),
// kind 2 by rating 3 with a bonus of rating 20 above 70. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// The player's score for the kind; -1 for another kind or a player without
// ratings.
float Ball_ScorePlayerForPlay(const GAME_ACTOR* player, int32_t kind);
// Every player of the team scored (kind 1 with only_good skips those with
// rating 5 below 60) and sorted by score, highest first, ties in team
// order; the best when his score reaches minimum, else null.
GAME_ACTOR* Ball_RankPlayersForPlay(TEAM_GAME_RECORD* team, int32_t kind, float minimum, int32_t only_good);

// The play calls' picks. A play word's low 4 bits are its source (3 a
// generic play kind in bits 4-19 with the court slots of its two players
// in bits 20-22 and 23-25). The chosen featured player is kept as the
// team's designated player (its coach record), which the call set-ups read.
constexpr uint32_t BALL_PLAY_TWO_MAN = 3;       // kind 0 with two players
constexpr uint32_t BALL_PLAY_FEATURED = 19;     // kind 1
constexpr uint32_t BALL_PLAY_FEATURED_B = 35;   // kind 2
constexpr int32_t BALL_PLAY_GOOD_PLAYER = 80;

// One pass over the team but excluded with a running weight sum (kinds 0
// and 1: the roster player's composites A and B, the masked overalls;
// others rating 65; the sum never below 0.001): each player replaces the
// choice with probability weight / sum. Null for an empty team.
GAME_ACTOR* Ball_PickPlayerByWeight(TEAM_GAME_RECORD* team, int32_t kind, const GAME_ACTOR* excluded);
// The best kind-0 player, or the best good kind-1 player of at least 80
// when a random bit is set; he is featured and the word is his play
// (Ball_CallPlayForPlayer). 0 without a player.
uint32_t Ball_ChooseIsoPlay(int32_t kind, TEAM_GAME_RECORD* team);
// The best kind-2 player's play of category 10 from the team's book
// (Ball_PickCategoryPlay); 0 for an empty team.
uint32_t Ball_ChooseLatePlay(TEAM_GAME_RECORD* team, int32_t kind);
// With chance 0.3666 a two-man play (3) of a kind-0 primary and a kind-1
// secondary picked by weight; otherwise play 19 or 35 for a featured
// player picked by rating 65, 19 with chance A / (A + B) of his
// composites (the sum at least 0.001).
uint32_t Ball_CallPlay(TEAM_GAME_RECORD* team);
// The call by the clock: the team's late-game plan code (its coach
// record's plan entry) is the play-call mode: 0 and 1 call nothing; 2 and 3
// an isolation (Ball_ChooseIsoPlay) with more than 15 s left, else play 19
// for the best kind-0 player; 4 the late play (Ball_ChooseLatePlay) with
// more than 10 s left, else play 67; 5 play 19 for the best kind-0 player.
uint32_t Ball_CallPlayForClock(TEAM_GAME_RECORD* team);
// The throw-in's call from the shared play book: inbound kind 2 from beyond
// the attacked baseline (the rules' inbound spot, z x attack direction
// above 1432.56), else 1. The team's play-call mode (its late-game plan
// code) picks the play: 0 one drawn by weight (12 at 0.1 and 6 at 0.3 when
// a good kind-1 player of at least 80 exists, then 10 and 9 at 0.3 each;
// one draw) featuring that good player for 6 and 12, the best kind-0 player
// for 9 and the best kind-2 player for 10; 1 play 11 and 2, 3 and 5 play 9
// with the best kind-0 player; 4 none. The book's word
// (Ball_PickSharedBookPlay, handler not the first featured slot) gets the
// featured player's court slot in bits 20-22. 0 when nothing fits.
uint32_t Ball_CallInboundPlay(TEAM_GAME_RECORD* team);

// The called play's featured player among court slots 1..5: weight
// min(1.1, position factor x max(0.01, rating 65 / 100))^3 x slot factor
// (positions 0..4: 0.75, 0.9, 1, 1.1, 1.25, 2 without a row; slots 1..5:
// 0.2, 0.9, 1, 1, 1). The three best, the career player set aside, are
// drawn by weight (boost scales them by 1, 0.333, 1), one draw each; then
// the career player on the court is taken instead with chance max(0.15,
// w / (w + their sum)). Null when nobody stands in slots 1..5.
GAME_ACTOR* Ball_PickFeaturedPlayer(TEAM_GAME_RECORD* team, int32_t boost);
