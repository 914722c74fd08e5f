/*
 * Encodes RGB pictures to PNG in memory, decodes them back, and puts encoded ones on disk. libpng
 * reaches the byte vectors through the callbacks below, handed over as its io pointer. A libpng
 * error does not return: it jumps back to the setjmp of the running function, which frees the
 * structs and reports false. The disk is touched only once encoding has succeeded.
 */
#include "platform/media/png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
void onWrite(png_structp p, png_bytep data, png_size_t n) {
    auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
    v->insert(v->end(), data, data + n);
}
void onFlush(png_structp) {}

struct Reader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};
// png_error never returns, so a short buffer ends in decodePng's setjmp branch before memcpy could
// read past the end.
void onRead(png_structp p, png_bytep data, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(p));
    if (r->at + n > r->bytes->size()) png_error(p, "truncated");
    std::memcpy(data, r->bytes->data() + r->at, n);
    r->at += n;
}
// Lets callers pass null for the reason; used as `return set(...), false` to report and fail in
// one statement.
void set(std::string* why, std::string s) {
    if (why) *why = std::move(s);
}
}  // namespace

bool encodePng(const RgbImage& img, std::vector<uint8_t>& out, std::string* why) {
    // Rows are tightly packed, three bytes a pixel: a 4x2 picture must hold exactly 24 bytes, or
    // the row pointers below would run outside it.
    if (img.width <= 0 || img.height <= 0 || img.rgb.size() != size_t(img.width) * img.height * 3)
        return set(why, "no picture to encode"), false;
    out.clear();
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!p) return set(why, "the PNG encoder cannot start"), false;
    png_infop info = png_create_info_struct(p);
    // setjmp gives 0 at first; a later libpng error lands here again with non-zero, and the
    // half-written output is dropped.
    if (!info || setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, &info);
        out.clear();
        return set(why, "the PNG encoder failed"), false;
    }
    png_set_write_fn(p, &out, onWrite, onFlush);
    png_set_IHDR(p, info, img.width, img.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p, info);
    for (int y = 0; y < img.height; ++y)
        png_write_row(p, const_cast<png_bytep>(img.rgb.data() + size_t(y) * img.width * 3));
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    return true;
}

bool decodePng(const std::vector<uint8_t>& bytes, RgbImage& img, int* colorType, std::string* why) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8)) return set(why, "not a PNG"), false;
    png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!p) return false;
    png_infop info = png_create_info_struct(p);
    Reader r{&bytes};
    if (!info || setjmp(png_jmpbuf(p))) {
        png_destroy_read_struct(&p, &info, nullptr);
        return set(why, "a broken PNG"), false;
    }
    png_set_read_fn(p, &r, onRead);
    png_read_info(p, info);
    int ct = png_get_color_type(p, info), depth = png_get_bit_depth(p, info);
    // Reported before the format check, so a caller learns the colour type of a refused picture
    // too.
    if (colorType) *colorType = ct;
    if (ct != PNG_COLOR_TYPE_RGB || depth != 8) {
        png_destroy_read_struct(&p, &info, nullptr);
        return set(why, "not 8-bit RGB"), false;
    }
    img.width = int(png_get_image_width(p, info));
    img.height = int(png_get_image_height(p, info));
    img.rgb.assign(size_t(img.width) * img.height * 3, 0);
    for (int y = 0; y < img.height; ++y) png_read_row(p, img.rgb.data() + size_t(y) * img.width * 3, nullptr);
    png_destroy_read_struct(&p, &info, nullptr);
    return true;
}

bool writePngFile(const std::string& dir, const std::string& name, const RgbImage& img, std::string* why) {
    std::vector<uint8_t> bytes;
    if (!encodePng(img, bytes, why)) return false;
    // The temporary file sits in the target directory because rename replaces a file atomically
    // only within one filesystem.
    std::string tmp = dir + "/." + name + ".XXXXXX";
    std::vector<char> path(tmp.begin(), tmp.end());
    path.push_back('\0');
    int fd = mkstemp(path.data());  // created exclusively, mode 0600
    if (fd < 0) return set(why, "cannot create a file in " + dir + ": " + std::strerror(errno)), false;
    const uint8_t* at = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        // A write may take less than asked: if 600 of 1000 bytes go out, the next pass offers the
        // other 400.
        at += n, left -= size_t(n);
    }
    // Kept now, since close and unlink may overwrite errno before the message is built.
    int err = errno;
    // Flushed before the rename, so the final name is not given to data still waiting to reach the
    // disk.
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    std::string final = dir + "/" + name;
    if (ok && std::rename(path.data(), final.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(path.data());
        return set(why, "cannot write " + final + ": " + std::strerror(err)), false;
    }
    return true;
}

}  // namespace platform
