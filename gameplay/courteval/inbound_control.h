// Court evaluation's hand-overs around a throw-in: a user who controls the
// thrower-in gives him up to a computer team-mate while the throw-in is the
// computer's (the receiver when he is computer-controlled, else the first
// computer-controlled team-mate), unless the user is locked to his court
// slot (user set-up word 6) or the rules keep the inbound to the users.
// Main thread only.
#pragma once

struct GAME_ACTOR;

void CourtEval_GiveUpControlForInbound(GAME_ACTOR* thrower_in);
