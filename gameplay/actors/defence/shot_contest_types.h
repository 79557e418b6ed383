// What a shot contest measures (TEAMAI_CONTEST_RESULT): the team AI's shot
// chance fills it (gameplay/teamai/shots/shot_chance.h) and a move decision record
// carries it. Main thread only.
#pragma once

struct GAME_ACTOR;

struct TEAMAI_CONTEST_RESULT {
  GAME_ACTOR* defender;  // the most contesting one; null without defenders
  float defender_contest;  // 0..1
  float total;             // 0..1
};
