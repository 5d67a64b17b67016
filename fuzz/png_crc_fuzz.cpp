// PNG pictures with every chunk's CRC made right, so that mutations reach
// the chunk contents and the image data instead of stopping at the checksum.
#include <zlib.h>

#include <vector>

#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/gfx/Png.h"

namespace {

uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void Write32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i));
}

// Walks length, type, data, CRC from byte 8 on and rewrites each CRC.
void FixChecksums(std::vector<uint8_t>& bytes) {
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = Read32(&bytes[at]);
        if (length > bytes.size() - at - 12) break;
        const uint8_t* typeAndData = &bytes[at + 4];
        Write32(&bytes[at + 8 + length], uint32_t(crc32(0, typeAndData, uInt(length + 4))));
        at += 12 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    std::vector<uint8_t> bytes(data, data + size);
    FixChecksums(bytes);
    try {
        (void)engine::gfx::Png::Decode(bytes);
    } catch (const engine::ContentException&) {
    }
    return 0;
}
