// The program's pictures of itself (kzgame --shots DIR): each screen of the
// way to a game once it has stood for a moment (the title page, the main
// menu, the set-up) and the match once its play has run for a moment, read
// back from the device after that frame's draws and written as PNG files
// "title.png", "menu.png", "setup.png" and "match.png", each once a run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Frames a screen stands before its picture is taken, and frames of live
// play before the match's.
constexpr int32_t MAIN_SHOTS_SETTLE_FRAMES = 90;

// The folder from the command line ("--shots DIR"), empty without one.
std::string Main_GetShotsFolder(int argc, char** argv);
// Starts taking pictures into the folder (made when missing): 0 with one
// reported line when no file can be made in it.
int32_t Main_StartProgramShots(const std::string& folder);
// Stops taking pictures (a picture still being read back is dropped).
void Main_StopProgramShots();
// The pictures written so far, in order.
const std::vector<std::string>& Main_GetProgramShots();
// An image of 0xAARRGGBB pixels, top row first, as an RGB PNG file; 0 with
// the reason when it could not be written (the partial file is removed).
int32_t Main_WritePng(const std::string& path, int32_t width, int32_t height, const uint32_t* pixels,
                      std::string* error);
