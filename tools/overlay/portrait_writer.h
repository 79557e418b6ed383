// The portrait package "portrait.iff" of the default data set, made up: the
// default portrait (the texture the queries fall back to) and the pictures
// of the first few default players, each named by the player's portrait
// number written with "%04d". Every picture is a small head-and-shoulders
// silhouette in the player's own colour on a dark ground.
#pragma once
#include <cstdint>
#include <vector>

constexpr uint32_t PORTRAIT_WRITER_DEFAULT_HASH = 0x6DD2264Cu;
constexpr int32_t PORTRAIT_WRITER_PLAYERS = 4;  // portrait numbers 1 .. 4
constexpr uint32_t PORTRAIT_WRITER_SIZE = 32;

// The picture of portrait number n (0: the default portrait), rows top down.
std::vector<uint32_t> PortraitWriter_Picture(int32_t number);
uint32_t PortraitWriter_PictureHash(int32_t number);
int PortraitWriter_BuildPackage(std::vector<uint8_t>* out);
