// The course challenge kinds: LINE_COURSE (a timed line sprint in two laps,
// the second dribbling) and DRIBBLE_COURSE (gates, sliding course
// defenders and a shot, three 30-second attempts). Their words are typed
// views of the drill scratch block and words of the record. The props do
// not ship: nothing is drawn. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct ChallengeRecord;

constexpr int32_t LINE_COURSE_LINES = 5;
// The lines' z: the start baseline, the free-throw lines, half court, the far baseline.
constexpr float LINE_COURSE_Z[LINE_COURSE_LINES] = {-1432.56f, -853.44f, 0.0f, 853.44f, 1432.56f};

void GameType_InstallLineCourseChallenge();
void GameType_InstallDribbleCourseChallenge();

// LINE_COURSE's course step for the touched line.
void GameType_AdvanceLineCourse(ChallengeRecord* record, int32_t line);
void GameType_StartLineCourseAttempt();
void GameType_UpdateLineCourseFrame(float dt);
int32_t GameType_GetLineTouchCount(int32_t line);

void GameType_StartDribbleCourseAttempt();
void GameType_UpdateDribbleCourseFrame(float dt);
// 1 when the trainee at (x, z) has passed the gate region.
int32_t GameType_IsGatePassed(int32_t region, float x, float z);
void GameType_OnDribbleShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float timing, float contest);
void GameType_OnDribbleShotResult(GAME_BALL* ball, GAME_ACTOR* shooter, int32_t made);
void GameType_OnDribbleControlMove(GAME_ACTOR* player, int32_t value);
// One course defender's step around the region's anchor towards the
// trainee; a frame without time moves nothing.
void GameType_MoveCourseDefender(int32_t defender, const float anchor[4], const float trainee[4], float dt);
int32_t GameType_GetCourseDefenderAngle(int32_t defender);
