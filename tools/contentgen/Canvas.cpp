/*
 * Owns one cairo ARGB32 surface with its drawing context and turns the finished pixels into an
 * 8-bit RGBA PNG through libpng. Drawing goes through the context; SavePng then flushes the
 * surface, so pending drawing reaches memory, and converts it row by row into one reused buffer.
 * LoadPng goes the other way and hands the caller a surface that the caller must destroy.
 */
#include "Canvas.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace cg {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Set once here, so strokes made through this context get round joins and caps unless they ask
    // for others.
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA bytes.
void UnpremultiplyRow(const uint32_t* src, int width, uint8_t* dst) {
    for (int x = 0; x < width; ++x) {
        uint32_t p = src[x];
        uint32_t a = p >> 24;
        uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Undoes the premultiplying with rounding: alpha 128 and a stored 64 give (64 * 255 + 64)
        // / 128 = 128. Opaque pixels need no change, and alpha 0 cannot be divided by, so it
        // becomes transparent black.
        if (a != 0 && a != 255) {
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        } else if (a == 0) {
            r = g = b = 0;
        }
        // A channel stored larger than its alpha would come out above 255 and wrap in the cast.
        dst[4 * x] = static_cast<uint8_t>(r > 255 ? 255 : r);
        dst[4 * x + 1] = static_cast<uint8_t>(g > 255 ? 255 : g);
        dst[4 * x + 2] = static_cast<uint8_t>(b > 255 ? 255 : b);
        dst[4 * x + 3] = static_cast<uint8_t>(a);
    }
}

}  // namespace

bool Canvas::SavePng(const std::filesystem::path& file, std::string& error) {
    cairo_surface_flush(surface_);
    std::error_code ec;
    // An error here is not reported by itself: a folder that could not be made shows up as the
    // failed fopen below.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::unique_ptr<FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        error = "cannot open " + file.string() + " for writing";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        error = "libpng could not start";
        return false;
    }
    std::vector<uint8_t> row(static_cast<size_t>(width_) * 4);
    // libpng reports errors by jumping back to this point, so out and row are built before it and
    // are still released by the return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed writing " + file.string();
        return false;
    }
    png_init_io(png, out.get());
    // Fast settings: the art is flat colour and soft gradients, which the Sub filter alone turns
    // into long runs; higher levels cost twice the time for a few per cent of size.
    png_set_compression_level(png, 2);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    // Rows are stepped by cairo's stride, which may be more than width * 4.
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        UnpremultiplyRow(reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride), width_,
                         row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

cairo_surface_t* LoadPng(const std::filesystem::path& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    // Cairo reports a failed read through an error surface, not a null pointer, so the status has
    // to be checked.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

}  // namespace cg
