// The ball code's share of the held-ball follow-up: which of the
// compiled follow-up rows a holder takes, and starting it on him alone or
// on him and the opponent at his ball. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MULTIANIM_FOLLOW_UP_REQUEST;
struct MULTIANIM_FOLLOW_UP_ROW;

// A two-actor row's partner: the nearest on-court opponent free to join,
// within this planar distance of the holder.
constexpr float BALL_FOLLOW_UP_PARTNER_RANGE = 152.4f;

// 1 when the row fits the holder's selection: on every bit both the row's
// mask and the selection mask test, the row's value is the selection's.
// A row whose first clip is not loaded never fits.
int32_t Ball_FollowUpRowFits(const MULTIANIM_FOLLOW_UP_ROW* row, uint32_t mask, uint32_t value);
// The 16-bit turn the holder needs: from his facing to the attacked
// basket.
int32_t Ball_GetFollowUpWantedTurn(const GAME_ACTOR* actor);
// The 16-bit bearing of the partner from the holder's facing.
int32_t Ball_GetPartnerBearing(const GAME_ACTOR* actor, const GAME_ACTOR* partner);
// The best fitting row, -1 none. A row's score is how far its total turn
// (both headings) lies from the turn wanted: the bearing of the partner
// for a two-actor row with one, else the turn to the basket; the lowest
// score wins, ties the lower row. The request gets the partner and count
// 1 when a two-actor row with a partner wins, else none and 0.
int32_t Ball_MatchFollowUpRow(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                              const MULTIANIM_FOLLOW_UP_ROW* rows, int32_t count, uint32_t mask, uint32_t value);
// The holder goes into (or stays in) the ball-holding state and plays the
// row's first clip at the request's turn.
void Ball_StartFollowUpSingle(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                              const MULTIANIM_FOLLOW_UP_ROW* row);
// The holder as above and the request's partner held for the pair's
// length; the row's second animation, a two-actor clip, plays on both,
// framed so the partner's channel lies where he stands. Without a partner
// or that clip: the single start.
void Ball_StartFollowUpPair(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                            const MULTIANIM_FOLLOW_UP_ROW* row);
