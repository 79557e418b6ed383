// The front end's start of a coached practice lesson: the lessons'
// progress reset and the first user's stored progress applied, the
// play-type option of the lessons (6), the lesson the lesson screen opens
// with, and the game set-up's practice launch (launch kind 1: the play type becomes 3 and the
// game type is a normal game with the training-camp rules). The match
// screen that follows plays it. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t FRONTEND_LESSON_OPTION = 6;
constexpr int32_t FRONTEND_PRACTICE_LAUNCH = 1;

// 1 when the game type was built; a lesson outside 0..8 or one whose row
// is not open starts nothing (0) and changes no setting.
int32_t FrontEndPage_StartPracticeLesson(int32_t lesson);
