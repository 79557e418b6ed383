// Writer of the shared package "global.iff" as far as the music needs it:
// the soundtrack's stream bank (name 0x0a0746ea) over the bank file
// "music.bnk", 28 short made-up pieces of 16-bit mono PCM at 22050 Hz, one
// for each row of the song table (item index = row).
#pragma once
#include <cstdint>
#include <vector>

#include "tools/package/package_writer.h"

constexpr const char* MUSIC_PACKAGE_FILE = "global.iff";
constexpr const char* MUSIC_PACKAGE_BANK_FILE = "music.bnk";
constexpr uint32_t MUSIC_PACKAGE_BANK_NAME = 0x0a0746eau;
constexpr uint32_t MUSIC_PACKAGE_RATE = 22050;
constexpr int32_t MUSIC_PACKAGE_PIECES = 28;
constexpr float MUSIC_PACKAGE_PIECE_SECONDS = 2.0f;

// The bank file; `offsets` gets its entry table (piece i from offsets[i]
// to offsets[i + 1]).
std::vector<uint8_t> MusicPackageWriter_BankFile(std::vector<uint32_t>* offsets);
PACKAGE_DESCRIPTION MusicPackageWriter_DefaultPackage();
