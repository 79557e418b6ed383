#include "tools/career/topic_table_writer.h"

#include <cstring>
#include <memory>

namespace topic_table_writer_local {

struct KNOWN_ROW {
  int32_t topic;
  float question;
  int32_t minimum_days;
};
constexpr KNOWN_ROW kKnownRows[] = {
    {5, 3.0f, 7},    {11, 189.0f, 14}, {17, 55.0f, 45},   {18, 153.0f, 200},
    {73, 124.0f, 300}, {86, 335.0f, 150}, {160, 176.0f, 150},
};

// Topics whose raise lapses after a week; every other raise lapses at the
// next expiry pass.
struct RANGE {
  int32_t first, last;
};
constexpr RANGE kExpiring[] = {{11, 13}, {16, 23}, {34, 34}, {37, 38}, {40, 42}, {44, 50},
                               {73, 73}, {127, 129}, {160, 161}};

// The listed-opponent questions, half a step apart, a few days between.
constexpr int32_t kOpponentFirst = 87, kOpponentLast = 110, kOpponentDays = 5;
constexpr float kOpponentQuestion = 130.0f;
// The series questions, one apart.
constexpr int32_t kSeriesFirst = 171, kSeriesLast = 194;
constexpr float kSeriesQuestion = 500.0f;

}  // namespace topic_table_writer_local

void TopicTableWriter_FillTable(CAREER_TOPIC_FILE* file) {
  namespace L = topic_table_writer_local;
  std::memset(file, 0, sizeof *file);
  file->magic = CAREER_TOPIC_FILE_MAGIC;
  file->version = CAREER_TOPIC_FILE_VERSION;
  file->rows = CAREER_TOPIC_COUNT;
  for (int32_t t = L::kOpponentFirst; t <= L::kOpponentLast; ++t)
    file->row[t] = {L::kOpponentQuestion + 0.5f * static_cast<float>(t - L::kOpponentFirst), L::kOpponentDays, 0};
  for (int32_t t = L::kSeriesFirst; t <= L::kSeriesLast; ++t)
    file->row[t].question = L::kSeriesQuestion + static_cast<float>(t - L::kSeriesFirst);
  for (const L::KNOWN_ROW& k : L::kKnownRows) {
    file->row[k.topic].question = k.question;
    file->row[k.topic].minimum_days = k.minimum_days;
  }
  for (const L::RANGE& r : L::kExpiring)
    for (int32_t t = r.first; t <= r.last; ++t) file->row[t].expiring = 1;
}

std::vector<uint8_t> TopicTableWriter_Build() {
  auto file = std::make_unique<CAREER_TOPIC_FILE>();
  TopicTableWriter_FillTable(file.get());
  std::vector<uint8_t> out(sizeof(CAREER_TOPIC_FILE));
  std::memcpy(out.data(), file.get(), out.size());
  return out;
}
