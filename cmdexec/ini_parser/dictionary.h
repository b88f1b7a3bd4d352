#pragma once

// A small string dictionary: keys and values are private copies owned by
// it; lookups scan every slot, using the hash as a quick filter.

#include <cstdio>

struct _dictionary_
{
    int count;          // slots in use
    int capacity;       // slots, at least 128
    char** values;      // null for an entry without a value and a free slot
    char** keys;        // null marks a free slot
    unsigned* hashes;   // 0 for a free slot
};
typedef _dictionary_ dictionary;

unsigned dictionary_hash(const char* key);
dictionary* dictionary_new(int size);
void dictionary_del(dictionary* d);
const char* dictionary_get(const dictionary* d, const char* key, const char* def);
// 0, or -1 for a null dictionary or key or when the dictionary cannot grow.
int dictionary_set(dictionary* d, const char* key, const char* value);
void dictionary_unset(dictionary* d, const char* key);
void dictionary_dump(const dictionary* d, FILE* out);
