/*
 * Computes a SHA-1 digest over data that may arrive in pieces. Bytes gather in a 64-byte block,
 * and each full block is mixed into five state words; finish() sends the padding down the same
 * path and then reads out the state. Since finish() changes that state, an object serves one
 * message only.
 */
#include "CSha1.h"

#include <algorithm>
#include <cstring>

namespace {

// bits must be 1 to 31, as a shift by 32 is undefined.
uint32_t rotl(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

} // namespace

CSha1::CSha1()
    : m_state{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u}
    , m_totalBytes(0)
    , m_block{}
    , m_blockUsed(0)
{
}

void CSha1::update(const void* data, size_t length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_totalBytes += length;
    while (length > 0) {
        // A full block is emptied at once, so take is at least 1 and the loop ends.
        const size_t take = std::min(length, sizeof(m_block) - m_blockUsed);
        std::memcpy(m_block + m_blockUsed, bytes, take);
        m_blockUsed += take;
        bytes += take;
        length -= take;
        if (m_blockUsed == sizeof(m_block)) {
            processBlock(m_block);
            m_blockUsed = 0;
        }
    }
}

CSha1::Digest CSha1::finish()
{
    // Taken before the padding, which update() also adds to m_totalBytes.
    const uint64_t bitLength = m_totalBytes * 8;
    const uint8_t pad = 0x80;
    update(&pad, 1);
    const uint8_t zero = 0;
    // Leaves 8 bytes for the length: a 3-byte message gets 0x80 and 52 zeros, while one of 60
    // bytes runs on into another block.
    while (m_blockUsed != 56)
        update(&zero, 1);
    uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<uint8_t>(bitLength >> (56 - 8 * i));
    update(lengthBytes, sizeof(lengthBytes));

    Digest digest;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j)
            digest[size_t(4 * i + j)] = static_cast<uint8_t>(m_state[i] >> (24 - 8 * j));
    }
    return digest;
}

CSha1::Digest CSha1::digest(const void* data, size_t length)
{
    CSha1 sha;
    sha.update(data, length);
    return sha.finish();
}

void CSha1::processBlock(const uint8_t* block)
{
    uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
        // Reads the most significant byte first, whatever the byte order of the machine.
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16
            | uint32_t(block[4 * i + 2]) << 8 | uint32_t(block[4 * i + 3]);
    }
    for (int i = 16; i < 80; ++i)
        w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3], e = m_state[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f;
        uint32_t k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t next = rotl(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = next;
    }
    // Adding to the old state, not replacing it, makes the digest depend on the earlier blocks.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
}
