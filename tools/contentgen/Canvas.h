#pragma once
// One picture being drawn: a cairo ARGB surface and its context, written out as RGBA PNG.
#include <cairo.h>

#include <filesystem>
#include <string>

namespace cg {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Context() { return cr_; }
    cairo_surface_t* Surface() { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Writes straight (not premultiplied) RGBA; creates the folders. False with `error` set on failure.
    bool SavePng(const std::filesystem::path& file, std::string& error);

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Reads a PNG back into an ARGB surface (for the contact sheet); null when it cannot be read.
cairo_surface_t* LoadPng(const std::filesystem::path& file);

}  // namespace cg
