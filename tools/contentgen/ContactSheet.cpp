/*
 * Lays finished PNG files out in a grid on a gradient page and saves that page. The catalog
 * supplies only the paths and their order; the pixels are read from disk, so the pictures must
 * have been written first.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "Paint.h"

namespace cg {

bool WriteContactSheet(const Catalog& catalog, const std::filesystem::path& out, const std::string& prefix,
                       const std::filesystem::path& sheet, std::string& error) {
    std::vector<const PictureJob*> jobs;
    for (const PictureJob& job : catalog.Pictures()) {
        // Searching back from position 0 can match only at the start, and an empty prefix takes
        // every picture.
        if (job.path.rfind(prefix, 0) == 0) jobs.push_back(&job);
    }
    if (jobs.empty()) {
        error = "no pictures under " + prefix;
        return false;
    }
    const int cell = 220, columns = std::min<int>(8, static_cast<int>(jobs.size()));
    // Rounds up: 17 pictures in 8 columns need (17 + 7) / 8 = 3 rows.
    int rows = static_cast<int>((jobs.size() + columns - 1) / columns);
    Canvas page(columns * cell, rows * cell);
    cairo_t* cr = page.Context();
    SetLinear(cr, 0, 0, 0, rows * cell, {{0, Hex(0x7fd8e8)}, {1, Hex(0x1d4f8a)}});
    cairo_paint(cr);
    for (size_t i = 0; i < jobs.size(); ++i) {
        cairo_surface_t* img = LoadPng(out / (jobs[i]->path + ".png"));
        // The position comes from i, so an unreadable picture leaves its cell bare and the others
        // stay in place.
        if (!img) continue;
        double x = static_cast<double>(i % columns) * cell, y = static_cast<double>(i / columns) * cell;
        int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        // Only shrinks: a 416 pixel side is halved to 208, while small pictures keep their size.
        double s = std::min(1.0, (cell - 12.0) / std::max(w, h));
        cairo_save(cr);
        RoundedRect(cr, x + 3, y + 3, cell - 6, cell - 6, 14);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
        cairo_fill(cr);
        cairo_translate(cr, x + (cell - w * s) / 2, y + (cell - h * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
    }
    return page.SavePng(sheet, error);
}

}  // namespace cg
