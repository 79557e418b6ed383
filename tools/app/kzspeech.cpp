// kzspeech: the made-up commentary and staged-scene lines. "lines" lists
// them for the synthesiser (one a line: number, pitch, speed and text,
// tab-separated; the build speaks each into <number>.wav); "pack" reads
// those recordings and writes "commentary.iff", "scenespeech.iff" and the
// arena's "patchableaudio.iff" with the bank files "commentary.bnk",
// "scenespeech.bnk" and "patchableaudio.bnk" they describe into a folder; "seeds" writes the speech cache fuzz target's seeds into a
// folder.
//   kzspeech lines <list file>
//   kzspeech pack <recordings folder> <folder>
//   kzspeech seeds <folder>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/audio/patchable_audio_writer.h"
#include "tools/audio/scene_speech_writer.h"
#include "tools/audio/speech_cache_writer.h"
#include "tools/audio/speech_content_writer.h"

namespace {

uint32_t Word(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// The 16-bit mono PCM of a WAV at the content's rate; streamed WAVs may
// give a data size that runs past the end.
bool Pcm(const std::vector<uint8_t>& wav, std::vector<uint8_t>* pcm) {
  if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 || std::memcmp(wav.data() + 8, "WAVE", 4) != 0)
    return false;
  size_t at = 12;
  bool format_ok = false;
  while (at + 8 <= wav.size()) {
    const uint32_t size = Word(wav.data() + at + 4);
    if (std::memcmp(wav.data() + at, "fmt ", 4) == 0 && at + 8 + 16 <= wav.size()) {
      const uint8_t* f = wav.data() + at + 8;
      uint16_t tag, channels, bits;
      std::memcpy(&tag, f, 2);
      std::memcpy(&channels, f + 2, 2);
      std::memcpy(&bits, f + 14, 2);
      format_ok = tag == 1 && channels == 1 && bits == 16 && Word(f + 4) == SPEECH_CONTENT_RATE;
    } else if (std::memcmp(wav.data() + at, "data", 4) == 0) {
      const size_t end = std::min(wav.size(), at + 8 + size_t(size));
      // The synthesiser's silence before and after the words is cut, a
      // twentieth of a second kept.
      size_t first = at + 8, last = end & ~size_t(1);
      auto quiet = [&](size_t i) {
        int16_t v;
        std::memcpy(&v, wav.data() + i, 2);
        return v > -256 && v < 256;
      };
      while (first + 2 <= last && quiet(first)) first += 2;
      while (last >= first + 2 && quiet(last - 2)) last -= 2;
      const size_t pad = SPEECH_CONTENT_RATE / 20 * 2;
      first = first >= at + 8 + pad ? first - pad : at + 8;
      last = std::min(last + pad, end & ~size_t(1));
      if (last <= first) return false;
      pcm->assign(wav.begin() + long(first), wav.begin() + long(last));
      return format_ok;
    }
    at += 8 + size_t(size) + (size & 1);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<SPEECH_CONTENT_LINE> lines = SpeechContent_Lines();
  const std::vector<SCENE_SPEECH_LINE> scene = SceneSpeech_Lines();
  const std::vector<PATCHABLE_AUDIO_LINE> arena = PatchableAudio_Lines();
  // Recordings are numbered commentary first, then the scenes', then the
  // arena's.
  std::vector<std::string> texts;
  for (const SPEECH_CONTENT_LINE& l : lines) texts.push_back(l.text);
  for (const SCENE_SPEECH_LINE& l : scene) texts.push_back(l.text);
  for (const PATCHABLE_AUDIO_LINE& l : arena) texts.push_back(l.text);
  if (argc == 3 && std::strcmp(argv[1], "lines") == 0) {
    std::string list;
    for (size_t i = 0; i < lines.size(); ++i)
      list += std::to_string(i) + "\t" + std::to_string(lines[i].pitch) + "\t" + std::to_string(lines[i].speed) +
              "\t" + lines[i].text + "\n";
    for (size_t i = 0; i < scene.size(); ++i)
      list += std::to_string(lines.size() + i) + "\t" + std::to_string(scene[i].pitch) + "\t" +
              std::to_string(scene[i].speed) + "\t" + scene[i].text + "\n";
    for (size_t i = 0; i < arena.size(); ++i)
      list += std::to_string(lines.size() + scene.size() + i) + "\t" + std::to_string(arena[i].pitch) + "\t" +
              std::to_string(arena[i].speed) + "\t" + arena[i].text + "\n";
    return Tool_WriteStagedFile(argv[2], std::vector<uint8_t>(list.begin(), list.end()), "kzspeech") ? 0 : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "seeds") == 0) {
    for (const SPEECH_CACHE_FUZZ_SEED& s : SpeechWriter_CacheFuzzSeeds())
      if (!Tool_WriteStagedFile(std::string(argv[2]) + "/" + s.first, s.second, "kzspeech")) return 1;
    return 0;
  }
  if (argc != 4 || std::strcmp(argv[1], "pack") != 0) {
    std::fprintf(stderr,
                 "usage: kzspeech lines <list file> | kzspeech pack <recordings folder> <folder> | kzspeech seeds "
                 "<folder>\n");
    return 2;
  }
  std::vector<std::vector<uint8_t>> pcm(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string path = std::string(argv[2]) + "/" + std::to_string(i) + ".wav";
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!Pcm(wav, &pcm[i])) {
      std::fprintf(stderr, "kzspeech: %s is not a 16-bit mono recording at %u Hz (\"%s\")\n", path.c_str(),
                   SPEECH_CONTENT_RATE, texts[i].c_str());
      return 1;
    }
  }
  static_assert(SCENE_SPEECH_RATE == SPEECH_CONTENT_RATE, "one synthesiser rate");
  static_assert(PATCHABLE_AUDIO_RATE == SPEECH_CONTENT_RATE, "one synthesiser rate");
  const long scene_end = long(lines.size() + scene.size());
  const std::vector<std::vector<uint8_t>> scene_pcm(pcm.begin() + long(lines.size()), pcm.begin() + scene_end);
  const std::vector<std::vector<uint8_t>> arena_pcm(pcm.begin() + scene_end, pcm.end());
  pcm.resize(lines.size());
  std::vector<uint8_t> bank, bytes, scene_bank, scene_bytes, arena_bank, arena_bytes;
  if (!PackageWriter_Build(SpeechContent_Package(lines, pcm, &bank), &bytes)) return 1;
  if (!PackageWriter_Build(SceneSpeech_Package(scene, scene_pcm, &scene_bank), &scene_bytes)) return 1;
  if (!PackageWriter_Build(PatchableAudio_Package(arena, arena_pcm, &arena_bank), &arena_bytes)) return 1;
  const std::string folder = argv[3];
  if (!Tool_WriteStagedFile(folder + "/patchableaudio.bnk", arena_bank, "kzspeech")) return 1;
  if (!Tool_WriteStagedFile(folder + "/patchableaudio.iff", arena_bytes, "kzspeech")) return 1;
  if (!Tool_WriteStagedFile(folder + "/commentary.bnk", bank, "kzspeech")) return 1;
  if (!Tool_WriteStagedFile(folder + "/scenespeech.bnk", scene_bank, "kzspeech")) return 1;
  if (!Tool_WriteStagedFile(folder + "/scenespeech.iff", scene_bytes, "kzspeech")) return 1;
  return Tool_WriteStagedFile(folder + "/commentary.iff", bytes, "kzspeech") ? 0 : 1;
}
