// The end of one run of the play practice (play type 3, option 4): the set
// play runner records the run's result and hands it here, and the next run
// is set up once the restart callback falls due. Main thread only.
#pragma once

// A run still in progress fails; the restart callback is armed, due the
// delay from now with no player busy (Rules_IsRestartTimeUp), and sets up
// the next run (Ball_SetUpPlayPractice); the game waits for it in state
// 18. An armed callback is kept and the game waits for that one.
void TeamAI_EndPlayPractice(float delay);
// The game start's hand-over of the end to the set play runner.
void TeamAI_InstallPlayPracticeEnd();
