#pragma once

// A string dictionary: keys and values are private copies owned by it and
// kept in slots (slot order is the order of writing); a hash index over the
// slots makes a lookup take constant time, whatever the number of keys.

#include <cstdio>

struct _dictionary_
{
    int count;          // slots in use
    int capacity;       // slots, at least 128
    char** values;      // null for an entry without a value and a free slot
    char** keys;        // null marks a free slot
    unsigned* hashes;   // 0 for a free slot
    int* index;         // open-addressed by hash: slot + 1, 0 unused, -1 removed
    int indexSize;      // a power of two, at least twice capacity
    int indexUsed;      // index cells not 0
    int* freed;         // slots freed by a removal, taken again first
    int freedCount;     // without any, the slots in use are 0 ... count - 1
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
