// The made-up arena speech of "patchableaudio.iff", spoken by the
// synthesiser at build time over one bank file "patchableaudio.bnk"
// (16-bit mono PCM, the recordings back to back): the public-address
// announcer's lines (a welcome, a chant and the jersey calls 9000 + n for
// n = 0..99, one take each) as a speech bank record with its index; a
// second index over the same bank that holds the jersey calls as the names
// of players without a name of their own; and the arena's speech-bank
// schedule that puts them into the PA and names lookup slots and the crowd
// package's cue table over its reaction bank into the crowd cue slot (both
// packages are loaded in a match).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/package/package_writer.h"

constexpr uint32_t PATCHABLE_AUDIO_RATE = 22050;
constexpr const char16_t* PATCHABLE_AUDIO_BANK_FILE = u"patchableaudio.bnk";
constexpr int32_t PATCHABLE_AUDIO_PA_SLOT = 10;
constexpr int32_t PATCHABLE_AUDIO_NAMES_SLOT = 11;
constexpr int32_t PATCHABLE_AUDIO_NAME_VARIANT = 14;
constexpr int32_t PATCHABLE_AUDIO_CUE_SLOT = 15;
constexpr int32_t PATCHABLE_AUDIO_JERSEY_LINE = 9000;
constexpr const char* PATCHABLE_AUDIO_PA_BANK = "arena-pa-lines";
constexpr const char* PATCHABLE_AUDIO_PA_INDEX = "arena-pa-index";
constexpr const char* PATCHABLE_AUDIO_NAMES_INDEX = "arena-pa-names-index";

struct PATCHABLE_AUDIO_LINE {
  int32_t line;  // variant 0, take 1
  std::string text;
  int32_t pitch;
  int32_t speed;
};

// Every recording, in bank order (ascending line).
std::vector<PATCHABLE_AUDIO_LINE> PatchableAudio_Lines();
// The package over the lines' 16-bit PCM; the bank file's bytes go to bank.
PACKAGE_DESCRIPTION PatchableAudio_Package(const std::vector<PATCHABLE_AUDIO_LINE>& lines,
                                           const std::vector<std::vector<uint8_t>>& pcm, std::vector<uint8_t>* bank);
