// The watched game's stand-in court: the default model package's court,
// basket and ball scenes (tools/model/court_writer.h), drawn in the world
// pass where the venue scene goes, through the match's view, while the
// match draws no venue of its own: the paint in the home team's colour,
// the ball where the game's ball is.
#pragma once
#include <cstdint>
#include <string>

// Loads "models.iff" from the data set and finds every stand-in scene; 1,
// or 0 with one line naming the file and what is wrong.
int32_t KzMatchCourt_Load(std::string* error);
// Draws them in every match frame's world pass from now on.
void KzMatchCourt_Start();
