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

// Index of the slot holding key, or -1.
int findSlot(const dictionary* d, const char* key)
{
    const unsigned hash = dictionary_hash(key);
    for (int i = 0; i < d->capacity; ++i) {
        if (d->keys[i] && d->hashes[i] == hash && !std::strcmp(d->keys[i], key))
            return i;
    }
    return -1;
}

bool grow(dictionary* d)
{
    const size_t capacity = size_t(d->capacity) * 2;
    char** values = static_cast<char**>(std::calloc(capacity, sizeof(char*)));
    char** keys = static_cast<char**>(std::calloc(capacity, sizeof(char*)));
    unsigned* hashes = static_cast<unsigned*>(std::calloc(capacity, sizeof(unsigned)));
    if (!values || !keys || !hashes || capacity > size_t(0x7fffffff)) {
        std::free(values);
        std::free(keys);
        std::free(hashes);
        return false;
    }
    std::memcpy(values, d->values, size_t(d->capacity) * sizeof(char*));
    std::memcpy(keys, d->keys, size_t(d->capacity) * sizeof(char*));
    std::memcpy(hashes, d->hashes, size_t(d->capacity) * sizeof(unsigned));
    std::free(d->values);
    std::free(d->keys);
    std::free(d->hashes);
    d->values = values;
    d->keys = keys;
    d->hashes = hashes;
    d->capacity = static_cast<int>(capacity);
    return true;
}

} // namespace

unsigned dictionary_hash(const char* key)
{
    if (!key)
        return 0;
    unsigned hash = 0;
    for (const char* p = key; *p; ++p) {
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
    dictionary* d = static_cast<dictionary*>(std::calloc(1, sizeof(dictionary)));
    if (!d)
        return nullptr;
    d->capacity = capacity;
    d->values = static_cast<char**>(std::calloc(size_t(capacity), sizeof(char*)));
    d->keys = static_cast<char**>(std::calloc(size_t(capacity), sizeof(char*)));
    d->hashes = static_cast<unsigned*>(std::calloc(size_t(capacity), sizeof(unsigned)));
    if (!d->values || !d->keys || !d->hashes) {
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
    std::free(d);
}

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

    char* keyCopy = xstrdup(key);
    char* valueCopy = xstrdup(value);
    if (!keyCopy || (value && !valueCopy)) {
        std::free(keyCopy);
        std::free(valueCopy);
        return -1;
    }
    int slot = d->count;
    while (d->keys[slot])
        slot = (slot + 1) % d->capacity;
    d->keys[slot] = keyCopy;
    d->values[slot] = valueCopy;
    d->hashes[slot] = dictionary_hash(key);
    ++d->count;
    return 0;
}

void dictionary_unset(dictionary* d, const char* key)
{
    if (!d || !key)
        return;
    const int slot = findSlot(d, key);
    if (slot < 0)
        return;
    std::free(d->keys[slot]);
    std::free(d->values[slot]);
    d->keys[slot] = nullptr;
    d->values[slot] = nullptr;
    d->hashes[slot] = 0;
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
