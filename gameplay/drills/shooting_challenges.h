// The shooting challenge kinds' hooks. FREE_THROW: twenty free throws
// through the game's free-throw machinery, scored by the common made and
// missed scorers. Main thread only.
#pragma once
#include <cstdint>

// The installer of FREE_THROW's drill option.
void GameType_InstallFreeThrowChallenge();
// FREE_THROW's attempt start: the common start, the trainee on the line
// with the ball.
void GameType_StartFreeThrowAttempt();
