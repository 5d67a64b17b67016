/*
 * Turns the bytes of a PNG or JPEG file into an upright texture, or throws an ImportException
 * worded for the player. Read checks and loads the file, then hands the bytes to Decode, which
 * picks the format by the leading bytes and not by the file's extension. A JPEG goes through
 * DecodeJpegRows, which fills a plain RGB buffer under libjpeg's error handling, and DecodeJpeg
 * then turns that buffer upright and flips it into texture order. Both formats meet the same
 * limits on side and pixel count before their pixels are decoded.
 */
#include "game/imports/DrawingReader.h"

#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include <jpeglib.h>

#include <fmt/format.h>

#include "engine/gfx/Png.h"
#include "game/imports/ImportException.h"

namespace game::imports {

namespace fs = std::filesystem;
using engine::gfx::Texture2D;

namespace {

// The length test comes first, so an empty or very short file simply fails to match and is never
// read past its end.
bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> magic) {
    if (bytes.size() < magic.size()) return false;
    size_t i = 0;
    for (uint8_t m : magic)
        if (bytes[i++] != m) return false;
    return true;
}

std::string TooLarge(const std::string& name, uint64_t w, uint64_t h) {
    return fmt::format("'{}' is {}x{} pixels: a drawing may have at most {} pixels on a side and {} megapixels; scale it down first",
                       name, w, h, DrawingReader::MaxSide, DrawingReader::MaxPixels / 1'000'000);
}

// libjpeg reports errors through longjmp. Nothing with a destructor lives in
// the frame between setjmp and the jump: the pixels belong to the caller.
struct JpegErrors {
    // Must stay the first member: libjpeg hands back a pointer to `base`, and the handlers cast
    // that pointer to the whole JpegErrors.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    // libjpeg requires that error_exit does not return. The jump lands at the setjmp in
    // DecodeJpegRows, which has to be still running.
    std::longjmp(errors->jump, 1);
}

// Warnings are corrupt data (a cut file decodes as grey below the cut): the
// first is kept, and the picture counts as damaged.
void JpegWarning(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    // libjpeg passes -1 for a warning and 0 or more for trace messages, which are ignored here.
    // Each warning is counted, but the text is written for the first alone.
    if (level < 0 && errors->base.num_warnings++ == 0) (*info->err->format_message)(info, errors->message);
}

enum class JpegOutcome { Decoded, TooLarge, Failed };

// The Exif orientation (1..8) of an APP1 marker's bytes, 1 when it has none:
// phones store a portrait photo as landscape pixels and say how to turn them.
int ExifOrientation(const uint8_t* data, size_t size) {
    // 14 bytes are the 6 of the Exif tag and the 8 of the TIFF header, so the byte order and the
    // offset at 4 can be read below without further checks.
    if (size < 14 || std::memcmp(data, "Exif\0\0", 6) != 0) return 1;
    const uint8_t* tiff = data + 6;
    const size_t n = size - 6;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
    // Offsets count from the TIFF header. A read past the end gives 0 instead of touching memory
    // there. The bytes 00 06 are 6 in big-endian ("MM") order and 1536 in little-endian ("II")
    // order.
    auto u16 = [&](size_t at) -> uint32_t {
        return at + 2 > n ? 0 : little ? uint32_t(tiff[at]) | uint32_t(tiff[at + 1]) << 8 : uint32_t(tiff[at]) << 8 | uint32_t(tiff[at + 1]);
    };
    auto u32 = [&](size_t at) -> uint32_t { return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2); };
    const size_t ifd = u32(4);
    if (ifd + 2 > n) return 1;
    const uint32_t entries = u16(ifd);
    for (uint32_t i = 0; i < entries; ++i) {
        // An entry takes 12 bytes: tag at 0, type at 2, count at 4, value at 8. With the directory
        // at 8, entry 0 starts at 10 and entry 1 at 22. The entry count comes from the file, so
        // the loop also stops at the end of the data.
        const size_t entry = ifd + 2 + size_t(i) * 12;
        if (entry + 12 > n) break;
        if (u16(entry) == 0x0112) {
            const uint32_t value = u16(entry + 8);
            return value >= 1 && value <= 8 ? int(value) : 1;
        }
    }
    return 1;
}

// Where the pixel shown at (x, y) of the upright picture (top-left origin) is
// stored, for each Exif orientation; the upright picture of 5..8 is turned.
void StoredPixel(int orientation, uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint32_t& sx, uint32_t& sy) {
    switch (orientation) {
        case 2: sx = w - 1 - x, sy = y; break;
        case 3: sx = w - 1 - x, sy = h - 1 - y; break;
        case 4: sx = x, sy = h - 1 - y; break;
        case 5: sx = y, sy = x; break;
        // Example with stored pixels 4 wide and 3 high, shown 3 wide and 4 high: upright (0, 0)
        // comes from stored (0, 2), the bottom left, and upright (2, 0) from stored (0, 0).
        case 6: sx = y, sy = h - 1 - x; break;
        case 7: sx = w - 1 - y, sy = h - 1 - x; break;
        case 8: sx = w - 1 - y, sy = x; break;
        default: sx = x, sy = y; break;
    }
}

// RGB rows, top row first, into `rgb`.
JpegOutcome DecodeJpegRows(const uint8_t* data, size_t size, std::vector<uint8_t>& rgb, uint32_t& width, uint32_t& height,
                           int& orientation, char* message) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegFail;
    errors.base.emit_message = JpegWarning;
    errors.message[0] = '\0';
    // Set before the decompressor is created, since creating it can already fail. The message is
    // copied out because `errors` dies with this frame.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        return JpegOutcome::Failed;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    // Has to precede jpeg_read_header, which otherwise skips the APP1 markers; 0xffff keeps a
    // marker at its full length.
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xffff);
    jpeg_read_header(&info, TRUE);
    orientation = 1;
    // A file may hold several APP1 markers, for instance XMP beside Exif. One without an
    // orientation gives 1, so the search goes on to the next.
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && orientation == 1) orientation = ExifOrientation(m->data, m->data_length);
    width = info.image_width;
    height = info.image_height;
    // The header is enough for this test, so an oversized picture is turned away before the pixel
    // buffer is allocated. Width and height are already set for the caller's message.
    if (width > DrawingReader::MaxSide || height > DrawingReader::MaxSide || uint64_t(width) * height > DrawingReader::MaxPixels) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::TooLarge;
    }
    // Set after the header is read, which chooses the defaults, and before decoding starts.
    // Greyscale files then also give the 3 bytes a pixel that the buffer is sized for.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    rgb.resize(size_t(width) * height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + size_t(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Tested after the finish call, so that warnings raised while reading the end of the file
    // count too.
    if (errors.base.num_warnings > 0) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        return JpegOutcome::Failed;
    }
    return JpegOutcome::Decoded;
}

}  // namespace

Texture2D DrawingReader::Read(const fs::path& file, const std::string& name) {
    std::error_code ec;
    if (!fs::exists(file, ec)) throw ImportException(fmt::format("'{}' does not exist", name));
    if (!fs::is_regular_file(file, ec)) throw ImportException(fmt::format("'{}' is not a file", name));
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) throw ImportException(fmt::format("'{}' cannot be read ({})", name, ec.message()));
    if (size > MaxFileBytes)
        throw ImportException(fmt::format("'{}' is too big ({} MB): a drawing's file may have at most {} MB", name, size >> 20,
                                          MaxFileBytes >> 20));
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // A read that comes up short, as when the file shrank after its size was taken, fails here. An
    // empty file passes and is refused by Decode as neither PNG nor JPEG.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        throw ImportException(fmt::format("'{}' cannot be read", name));
    return Decode(bytes, name);
}

Texture2D DrawingReader::Decode(std::span<const uint8_t> bytes, const std::string& name) {
    Texture2D picture(0, 0);
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'})) {
        // The header's size against our limits first, for our own message.
        if (bytes.size() >= 24) {
            auto be32 = [&](size_t at) {
                return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]);
            };
            // The PNG signature takes 8 bytes and the first chunk's length and type 8 more, so
            // width is at 16 and height at 20. 8192x8192 passes the side limit but is refused at
            // 67 megapixels. Under 24 bytes, the decoder reports the damage.
            const uint32_t w = be32(16), h = be32(20);
            if (w > MaxSide || h > MaxSide || uint64_t(w) * h > MaxPixels) throw ImportException(TooLarge(name, w, h));
        }
        try {
            picture = engine::gfx::Png::Decode(bytes, {MaxSide, MaxSide, MaxPixels, 0, 0});
        } catch (const std::exception& e) {
            throw ImportException(fmt::format("'{}' is a damaged PNG picture ({})", name, e.what()));
        }
    } else if (StartsWith(bytes, {0xff, 0xd8, 0xff})) {
        picture = DecodeJpeg(bytes, name);
    } else {
        throw ImportException(fmt::format("'{}' is not a PNG or JPEG picture", name));
    }
    // One short side is enough to refuse: 500x20 fails although it holds many pixels.
    if (picture.Width() < MinSide || picture.Height() < MinSide)
        throw ImportException(fmt::format("'{}' is only {}x{} pixels: a drawing needs at least {}x{}", name, picture.Width(),
                                          picture.Height(), MinSide, MinSide));
    return picture;
}

Texture2D DrawingReader::DecodeJpeg(std::span<const uint8_t> bytes, const std::string& name) {
    std::vector<uint8_t> rgb;
    uint32_t width = 0, height = 0;
    int orientation = 1;
    char message[JMSG_LENGTH_MAX] = {};
    switch (DecodeJpegRows(bytes.data(), bytes.size(), rgb, width, height, orientation, message)) {
        case JpegOutcome::TooLarge: throw ImportException(TooLarge(name, width, height));
        case JpegOutcome::Failed: throw ImportException(fmt::format("'{}' is a damaged JPEG picture ({})", name, message));
        case JpegOutcome::Decoded: break;
    }
    // Upright, as the photo is meant to be seen.
    const bool turned = orientation >= 5;
    // Orientations 5 to 8 swap the sides: 4000x3000 stored with orientation 6 becomes a 3000x4000
    // texture. StoredPixel and the source index below still use the stored width and height.
    const uint32_t uprightW = turned ? height : width, uprightH = turned ? width : height;
    Texture2D picture(static_cast<int>(uprightW), static_cast<int>(uprightH));
    auto pixels = picture.Pixels();
    for (uint32_t y = 0; y < uprightH; ++y)
        for (uint32_t x = 0; x < uprightW; ++x) {
            uint32_t sx = 0, sy = 0;
            StoredPixel(orientation, x, y, width, height, sx, sy);
            const uint8_t* src = rgb.data() + (size_t(sy) * width + sx) * 3;
            // Files store the top row first; textures hold row 0 at the bottom.
            pixels[size_t(uprightH - 1 - y) * uprightW + x] = {src[0], src[1], src[2], 255};
        }
    return picture;
}

}  // namespace game::imports
