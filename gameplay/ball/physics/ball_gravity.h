// The current gravity of ball flight as gameplay formulas read it, in
// centimetres per second squared (negative: downward). Ball physics keeps
// one value for every flight; nothing changes it during a game.
#pragma once

constexpr float BALL_GRAVITY = -926.592f;

float Ball_GetGravity();
