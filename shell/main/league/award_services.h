// Hands the league's efficiency rating and award steps what they call
// above the league: the statistics engine's player and team values and the
// career log. The record accessors' performance and defensive scores, the
// record book's award entries, the front end's award screen and
// qualification and the season engine's continuations have no owner yet
// and stay empty. Called once at start-up.
#pragma once

void Main_InstallAwardServices();
