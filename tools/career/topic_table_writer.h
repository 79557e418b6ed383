// Writer of the career topic table file ("careertopics.dat"): the expiring
// flags of every topic, and the questions and minimum days of the rows
// whose contents are known (topics 5, 11, 17, 18, 73, 86, 87..110, 160 and
// the series questions 171..194); every other row keeps question 0 and no
// minimum. The same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "league/game_mode/career/career_topics.h"

void TopicTableWriter_FillTable(CAREER_TOPIC_FILE* file);
std::vector<uint8_t> TopicTableWriter_Build();
