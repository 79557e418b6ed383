// Pictures of a watched game: the drawn frame, read back from the device
// after the frame's last draw, written as PNG at tip-off, at each whole
// minute of game clock and at the final buzzer, named by period and clock
// ("q1-12-00.png", "ot1-05-00.png").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 1 when a file can be made in the folder (it is made when missing); 0
// with one line saying why not.
int32_t KzMatchShots_CheckFolder(const std::string& folder, std::string* error);
// Starts taking pictures into the folder: a frame-end hook marks the
// frames at those moments for reading back.
void KzMatchShots_Start(const std::string& folder);
// After a frame: waits for the device when that frame was read back and
// writes its picture; 0 with the reason when it could not be written.
int32_t KzMatchShots_AfterFrame(std::string* error);
// The pictures written so far, in order.
const std::vector<std::string>& KzMatchShots_GetWritten();
// The picture's name for a period (5 and above overtime) and clock.
std::string KzMatchShots_Name(int32_t period, float clock);
// An image of 0xAARRGGBB pixels, top row first, as an RGB PNG file.
int32_t KzMatch_WritePng(const std::string& path, int32_t width, int32_t height, const uint32_t* pixels,
                         std::string* error);
