// Packs files into the resource archive "files.pak" (a ZIP), under their bare
// names, with a fixed date so that every build writes the same bytes.
//
// Pictures go in the way the game decodes fastest: PNG rows without filters,
// in zlib's fastest level, and the entry stored as it is (deflating a PNG
// again gains nothing). A picture keeps its original bytes unless the
// rewritten one decodes to the very same pixels.
#include <minizip/zip.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// 8-bit RGBA pixels, as the simplified reader gives them.
bool decode(const Bytes& file, Bytes& rgba, png_uint_32& w, png_uint_32& h, bool& linear) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return false;
    linear = (image.format & PNG_FORMAT_FLAG_LINEAR) != 0;
    image.format = PNG_FORMAT_RGBA;
    w = image.width;
    h = image.height;
    rgba.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

void appendData(png_structp png, png_bytep data, png_size_t n) {
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

bool allOpaque(const Bytes& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255)
            return false;
    return true;
}

// The pixels as a PNG without row filters (RGB when every pixel is opaque).
bool encodeUnfiltered(const Bytes& rgba, png_uint_32 w, png_uint_32 h, Bytes& out) {
    const bool opaque = allOpaque(rgba);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendData, nullptr);
    png_set_IHDR(png, info, w, h, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    if (opaque)
        png_set_filler(png, 0, PNG_FILLER_AFTER); // rows hold RGBA; the alpha byte is dropped
    for (png_uint_32 y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgba[size_t(y) * w * 4]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The picture rewritten for fast decoding, or the file as it is when the
// rewrite would not give the same pixels (16-bit files, which the game reads
// at their full depth first, stay as they are too).
Bytes forFastDecoding(const Bytes& file) {
    Bytes rgba, again, rewritten;
    png_uint_32 w = 0, h = 0, w2 = 0, h2 = 0;
    bool linear = false, linear2 = false;
    if (!decode(file, rgba, w, h, linear) || linear || !encodeUnfiltered(rgba, w, h, rewritten) ||
        !decode(rewritten, again, w2, h2, linear2) || w2 != w || h2 != h || again != rgba)
        return file;
    return rewritten;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <archive> <file>...\n", argv[0]);
        return 2;
    }
    std::string tmp = std::string(argv[1]) + ".tmp";
    zipFile zf = zipOpen(tmp.c_str(), APPEND_STATUS_CREATE);
    if (!zf) {
        std::fprintf(stderr, "pak: cannot create %s\n", tmp.c_str());
        return 1;
    }
    bool ok = true;
    for (int i = 2; i < argc && ok; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "pak: cannot read %s\n", argv[i]);
            ok = false;
            break;
        }
        Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string path = argv[i];
        std::string name = path.substr(path.find_last_of('/') + 1);
        // Pictures (rewritten to decode fast) and samples, which deflate
        // shrinks by a quarter at most, are stored as they are: the game
        // reads them all before its first frame.
        const bool picture = endsWith(name, ".png");
        const bool stored = picture || endsWith(name, ".wav");
        if (picture)
            data = forFastDecoding(data);
        zip_fileinfo info = {};
        info.tmz_date.tm_year = 2026;
        info.tmz_date.tm_mon = 0;
        info.tmz_date.tm_mday = 1;
        ok = zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, stored ? 0 : Z_DEFLATED,
                                 stored ? 0 : 9) == ZIP_OK &&
             zipWriteInFileInZip(zf, data.data(), unsigned(data.size())) == ZIP_OK &&
             zipCloseFileInZip(zf) == ZIP_OK;
        if (!ok) std::fprintf(stderr, "pak: cannot add %s\n", argv[i]);
    }
    if (zipClose(zf, nullptr) != ZIP_OK) ok = false;
    if (!ok || std::rename(tmp.c_str(), argv[1]) != 0) {
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
