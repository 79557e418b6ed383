// The data set's list of its own files ("datafiles.txt"): one file name a
// line, each line ended by a line feed, as the data set's build writes it.
#pragma once
#include <cstddef>
#include <cstdint>

// 1 when a line of the list is exactly the name; a list of any bytes is
// only searched, never trusted beyond its size. An empty name is never
// listed.
int32_t Main_DataListNamesFile(const char* list, size_t size, const char* name);
