/*
 * Keeps string pairs in parallel slot arrays and finds them through a separate hash index whose
 * cells hold slot numbers plus one. Lookup, insertion and removal share one probe loop, which ends
 * only because the index keeps unused cells; insertion sees to that by growing the slots or
 * rebuilding the index before it takes a cell. Removal leaves a mark in the index and puts the
 * slot on a stack, from which the next insertion takes it.
 */
#include "dictionary.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMinimumCapacity = 128;

char* xstrdup(const char* text)
{
    if (!text)
        return nullptr;
    const size_t length = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(length));
    if (copy)
        std::memcpy(copy, text, length);
    return copy;
}

constexpr int kRemoved = -1;

// Smallest power of two, from 256 up, that is at least twice capacity: 128 gives 256, 200 gives
// 512. A power of two lets the probe loops wrap with a mask.
int indexSizeFor(int capacity)
{
    int size = 256;
    while (size < 2 * capacity)
        size *= 2;
    return size;
}

// Cell of key in the index, or of the free cell that ends its probe run.
int probe(const dictionary* d, const char* key, unsigned hash)
{
    const unsigned mask = unsigned(d->indexSize) - 1;
    for (unsigned pos = hash & mask;; pos = (pos + 1) & mask) {
        const int cell = d->index[pos];
        if (cell == 0)
            return int(pos);
        // A removed mark (-1) fails both tests, so the walk goes on to keys placed behind it.
        // Comparing hashes first saves the strcmp where they differ.
        if (cell > 0 && d->hashes[cell - 1] == hash && !std::strcmp(d->keys[cell - 1], key))
            return int(pos);
    }
}

// Index of the slot holding key, or -1.
int findSlot(const dictionary* d, const char* key)
{
    const int cell = d->index[probe(d, key, dictionary_hash(key))];
    return cell > 0 ? cell - 1 : -1;
}

// Places a slot without comparing keys, so the key must not be in the index yet; both callers fill
// a zeroed index from the live slots.
void indexInsert(int* index, int size, unsigned hash, int slot)
{
    const unsigned mask = unsigned(size) - 1;
    unsigned pos = hash & mask;
    while (index[pos] > 0)
        pos = (pos + 1) & mask;
    index[pos] = slot + 1;
}

// A fresh index of size cells over the live slots; false without memory.
bool rebuildIndex(dictionary* d, int size)
{
    int* index = static_cast<int*>(std::calloc(size_t(size), sizeof(int)));
    if (!index)
        return false;
    for (int i = 0; i < d->capacity; ++i) {
        if (d->keys[i])
            indexInsert(index, size, d->hashes[i], i);
    }
    std::free(d->index);
    d->index = index;
    d->indexSize = size;
    // The new index holds no removed marks, so its used cells equal the live entries again.
    d->indexUsed = d->count;
    return true;
}

bool grow(dictionary* d)
{
    const size_t capacity = size_t(d->capacity) * 2;
    if (capacity > size_t(0x3fffffff))
        return false;
    char** values = static_cast<char**>(std::calloc(capacity, sizeof(char*)));
    char** keys = static_cast<char**>(std::calloc(capacity, sizeof(char*)));
    unsigned* hashes = static_cast<unsigned*>(std::calloc(capacity, sizeof(unsigned)));
    const int indexSize = indexSizeFor(int(capacity));
    int* index = static_cast<int*>(std::calloc(size_t(indexSize), sizeof(int)));
    int* freed = static_cast<int*>(std::calloc(capacity, sizeof(int)));
    // The old arrays are touched only once all five allocations have succeeded, so a failure
    // leaves the dictionary usable at its old size.
    if (!values || !keys || !hashes || !index || !freed) {
        std::free(values);
        std::free(keys);
        std::free(hashes);
        std::free(index);
        std::free(freed);
        return false;
    }
    std::memcpy(values, d->values, size_t(d->capacity) * sizeof(char*));
    std::memcpy(keys, d->keys, size_t(d->capacity) * sizeof(char*));
    std::memcpy(hashes, d->hashes, size_t(d->capacity) * sizeof(unsigned));
    std::free(d->values);
    std::free(d->keys);
    std::free(d->hashes);
    std::free(d->index);
    std::free(d->freed);
    d->freed = freed; // a full dictionary has no freed slot
    d->values = values;
    d->keys = keys;
    d->hashes = hashes;
    d->capacity = static_cast<int>(capacity);
    d->index = index;
    d->indexSize = indexSize;
    // Slots keep their numbers, but the wider mask sends keys to other cells, so the index is
    // filled anew from the stored hashes.
    for (int i = 0; i < d->capacity; ++i) {
        if (d->keys[i])
            indexInsert(d->index, d->indexSize, d->hashes[i], i);
    }
    d->indexUsed = d->count;
    return true;
}

} // namespace

unsigned dictionary_hash(const char* key)
{
    if (!key)
        return 0;
    unsigned hash = 0;
    for (const char* p = key; *p; ++p) {
        // The signed char step sign-extends bytes from 0x80 up whether or not plain char is
        // signed, so hashes agree across platforms: byte 0xE9 adds 0xFFFFFFE9.
        hash += static_cast<unsigned>(static_cast<int>(static_cast<signed char>(*p)));
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}

dictionary* dictionary_new(int size)
{
    const int capacity = size > kMinimumCapacity ? size : kMinimumCapacity;
    if (capacity > 0x3fffffff)
        return nullptr;
    dictionary* d = static_cast<dictionary*>(std::calloc(1, sizeof(dictionary)));
    if (!d)
        return nullptr;
    d->capacity = capacity;
    d->values = static_cast<char**>(std::calloc(size_t(capacity), sizeof(char*)));
    d->keys = static_cast<char**>(std::calloc(size_t(capacity), sizeof(char*)));
    d->hashes = static_cast<unsigned*>(std::calloc(size_t(capacity), sizeof(unsigned)));
    d->indexSize = indexSizeFor(capacity);
    d->index = static_cast<int*>(std::calloc(size_t(d->indexSize), sizeof(int)));
    d->freed = static_cast<int*>(std::calloc(size_t(capacity), sizeof(int)));
    // The struct was zeroed, so an array that failed is null and dictionary_del() can release a
    // half-built dictionary.
    if (!d->values || !d->keys || !d->hashes || !d->index || !d->freed) {
        dictionary_del(d);
        return nullptr;
    }
    return d;
}

void dictionary_del(dictionary* d)
{
    if (!d)
        return;
    for (int i = 0; i < d->capacity && d->keys; ++i) {
        std::free(d->keys[i]);
        if (d->values)
            std::free(d->values[i]);
    }
    std::free(d->values);
    std::free(d->keys);
    std::free(d->hashes);
    std::free(d->index);
    std::free(d->freed);
    std::free(d);
}

// The result points into the dictionary and lasts until its key is set again or removed, or the
// dictionary is deleted. A key stored without a value gives null, not def.
const char* dictionary_get(const dictionary* d, const char* key, const char* def)
{
    if (!d || !key)
        return def;
    const int slot = findSlot(d, key);
    return slot < 0 ? def : d->values[slot];
}

int dictionary_set(dictionary* d, const char* key, const char* value)
{
    if (!d || !key)
        return -1;
    if (d->count > 0) {
        const int slot = findSlot(d, key);
        if (slot >= 0) {
            // Copied before the old value is freed: a failure keeps the old value, and value may
            // itself point to the stored text.
            char* copy = xstrdup(value);
            if (value && !copy)
                return -1;
            std::free(d->values[slot]);
            d->values[slot] = copy;
            return 0;
        }
    }
    if (d->count == d->capacity && !grow(d))
        return -1;
    // Removed marks count as used; clear them before the index fills up.
    if (2 * (d->indexUsed + 1) > d->indexSize && !rebuildIndex(d, d->indexSize))
        return -1;

    char* keyCopy = xstrdup(key);
    char* valueCopy = xstrdup(value);
    if (!keyCopy || (value && !valueCopy)) {
        std::free(keyCopy);
        std::free(valueCopy);
        return -1;
    }
    // The slot freed last is taken first: after removing slots 3 and 7 in that order, the next two
    // keys go to 7 and 3.
    const int slot = d->freedCount > 0 ? d->freed[--d->freedCount] : d->count;
    d->keys[slot] = keyCopy;
    d->values[slot] = valueCopy;
    const unsigned hash = dictionary_hash(key);
    d->hashes[slot] = hash;
    // The key is absent here, so probe() ends at an unused cell beyond any removed marks; only a
    // rebuild or growth clears those.
    const int cell = probe(d, key, hash);
    if (d->index[cell] == 0)
        ++d->indexUsed;
    d->index[cell] = slot + 1;
    ++d->count;
    return 0;
}

void dictionary_unset(dictionary* d, const char* key)
{
    if (!d || !key)
        return;
    const int cell = probe(d, key, dictionary_hash(key));
    // An unused cell holds 0 and gives slot -1, which means the key is absent.
    const int slot = d->index[cell] - 1;
    if (slot < 0)
        return;
    // A 0 here would end probe runs early and hide keys placed past this cell. indexUsed stays as
    // it is, because the mark still occupies the cell.
    d->index[cell] = kRemoved;
    std::free(d->keys[slot]);
    std::free(d->values[slot]);
    d->keys[slot] = nullptr;
    d->values[slot] = nullptr;
    d->hashes[slot] = 0;
    d->freed[d->freedCount++] = slot;
    --d->count;
}

void dictionary_dump(const dictionary* d, FILE* out)
{
    if (!d || !out)
        return;
    if (d->count < 1) {
        std::fprintf(out, "empty dictionary\n");
        return;
    }
    for (int i = 0; i < d->capacity; ++i) {
        if (d->keys[i])
            std::fprintf(out, "%20s\t[%s]\n", d->keys[i], d->values[i] ? d->values[i] : "UNDEF");
    }
}
