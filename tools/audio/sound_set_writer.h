// Writer of the made-up sound set: a small synthesiser of our own (noise
// bursts, decaying tones, filtered loops; deterministic from a seed) and
// the package form of sound items: each item's sample set (a count and a
// self-relative pointer to 36-byte descriptions, data kind 0xBB05A9C1) and
// its 16-bit PCM in the sample-data block (0x76CBC6E7), the descriptions'
// data words being offsets inside the item's part of that block.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/package/package_writer.h"

enum SOUND_SYNTH : uint32_t {
  SOUND_SYNTH_NOISE_BURST = 0,  // white noise with a fast decay
  SOUND_SYNTH_TONE = 1,         // a decaying sine with one overtone
  SOUND_SYNTH_LOOP = 2,         // low-passed noise, even level, loops cleanly
};

struct SOUND_SET_SOUND {
  std::string name;  // the item's name; hashed as a wide text
  SOUND_SYNTH synth = SOUND_SYNTH_TONE;
  float seconds = 0.5f;
  uint32_t rate = 22050;  // 22050 or 44100
  uint32_t channels = 1;  // 1 or 2
  float pitch = 440.0f;   // tones: Hz; noise: the low-pass corner
  float amplitude = 0.5f;
  uint32_t seed = 1;
  int loop = 0;
};

// 16-bit little-endian PCM, channels interleaved.
std::vector<uint8_t> SoundSetWriter_Synthesize(const SOUND_SET_SOUND& sound);
// The stored sample set of one sound whose PCM starts at pcm_offset of its
// part of the sample-data block.
std::vector<uint8_t> SoundSetWriter_SampleSet(const SOUND_SET_SOUND& sound, uint32_t pcm_offset, uint32_t pcm_bytes);
uint32_t SoundSetWriter_NameHash(const std::string& name);
// The items of the sounds, sorted by name hash, in two blocks.
PACKAGE_DESCRIPTION SoundSetWriter_Package(const std::vector<SOUND_SET_SOUND>& sounds);
// Adds a macro bank item (type 0x249FD2C9, its bytes in the set block).
void SoundSetWriter_AddMacroBank(PACKAGE_DESCRIPTION* package, uint32_t name_hash, const std::vector<uint8_t>& bank);
// The made-up stream bank file: 16-bit mono PCM at 22050 Hz, a crowd bed
// that loops cleanly and two short lines; `offsets` gets the entry table
// (entry i runs from offsets[i] to offsets[i + 1]). After them lie the
// venues' two ambience loops (hall, street), whose three bounds go to
// `ambience`.
std::vector<uint8_t> SoundSetWriter_StreamBankFile(std::vector<uint32_t>* offsets,
                                                   std::vector<uint32_t>* ambience = nullptr);
// The ambience banks' names: the default venues' and the street venues'.
constexpr uint32_t SOUND_SET_DEFAULT_AMBIENCE_BANK = 0x26610401u;
constexpr uint32_t SOUND_SET_STREET_AMBIENCE_BANK = 0x45B1313Bu;
constexpr const char* SOUND_SET_STREAM_BANK_FILE = "crowd.bnk";
// A stored stream description (bank file, three format words, the format
// record, the entry table).
std::vector<uint8_t> SoundSetWriter_StreamDescription(const std::u16string& file, const uint32_t format_words[3],
                                                      const uint32_t format_record[4],
                                                      const std::vector<uint32_t>& offsets);
// Adds a stream-bank item (type 0x61DF2234, its description in the set block).
void SoundSetWriter_AddStreamBank(PACKAGE_DESCRIPTION* package, uint32_t name_hash,
                                  const std::vector<uint8_t>& description);
// The made-up set: the resident sounds and the sounds the program plays by
// name (challenge tick and buzzer, dunk choice, the players' animation
// sounds, the ball's bounces and touches, rim and backboard hits) as a
// macro bank whose sounds have two variations each, most layers 3-D, and
// the stream bank "crowd-streams" and the two ambience banks over
// SOUND_SET_STREAM_BANK_FILE.
PACKAGE_DESCRIPTION SoundSetWriter_DefaultPackage();
// The resident sounds the program plays: the crowd loops, horns, whistle,
// wipe, the 24 crowd effects and the score ticker.
std::vector<SOUND_SET_SOUND> SoundSetWriter_DefaultSounds();
