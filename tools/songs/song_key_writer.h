// Writer of the song key table ("songkeys.dat") that the game mode's song
// list looks its 400 entries up by: the magic, the count and the keys,
// little-endian. The default set names the entries "SONG_000" .. "SONG_399"
// and takes their name hashes; the same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

std::vector<uint32_t> SongKeyWriter_DefaultKeys();
// 1 and the file's bytes for exactly 400 keys; 0 and nothing written
// otherwise.
int SongKeyWriter_Build(const std::vector<uint32_t>& keys, std::vector<uint8_t>* out);
