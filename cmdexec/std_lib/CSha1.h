#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// SHA-1 (FIPS 180-4) over data fed in any number of pieces.
class CSha1
{
public:
    using Digest = std::array<uint8_t, 20>;

    CSha1();
    void update(const void* data, size_t length);
    Digest finish();

    static Digest digest(const void* data, size_t length);

private:
    void processBlock(const uint8_t* block);

    uint32_t m_state[5];
    uint64_t m_totalBytes;
    uint8_t m_block[64];
    size_t m_blockUsed;
};
