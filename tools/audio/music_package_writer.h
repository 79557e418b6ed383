// Writer of the shared package "global.iff" as far as the music needs it:
// the soundtrack's stream bank (name 0x0a0746ea) over the bank file
// "music.bnk", 28 short made-up pieces of 16-bit mono PCM at 22050 Hz, one
// for each row of the song table (item index = row); then the arena music
// over the same file: six short made-up organ riffs and chants as the
// speech bank "arena-music" and the event-response table
// "arena-music-responses", whose rows give events 0..17, 252 and the
// promo's 404 their pieces (two for the chants).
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
constexpr int32_t MUSIC_PACKAGE_ARENA_PIECES = 6;
constexpr float MUSIC_PACKAGE_ARENA_SECONDS = 1.2f;
constexpr const char* MUSIC_PACKAGE_ARENA_BANK = "arena-music";
constexpr const char* MUSIC_PACKAGE_ARENA_TABLE = "arena-music-responses";

// The bank file; `offsets` gets its entry table (piece i from offsets[i]
// to offsets[i + 1]; the arena pieces follow the songs).
std::vector<uint8_t> MusicPackageWriter_BankFile(std::vector<uint32_t>* offsets);
PACKAGE_DESCRIPTION MusicPackageWriter_DefaultPackage();
// The arena pieces an event's row lists (bank items of "arena-music").
std::vector<uint16_t> MusicPackageWriter_ArenaItems(int32_t event);
// The stored arena music table (rows sorted by key).
std::vector<uint8_t> MusicPackageWriter_ArenaTable();
