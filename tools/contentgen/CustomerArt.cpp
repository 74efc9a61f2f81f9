#include "CustomerArt.h"

#include <cmath>
#include <string>

#include "Paint.h"
#include "Palette.h"

namespace cg {

namespace {

constexpr PictureSize kCustomerSize{440, 520};

enum class Kind {
    Cat,
    Seal,
    Pelican,
    Otter,
    Crab,
    Penguin,
    Turtle,
    Dragon,
    Panda,
    Frog,
    Crane,
    Fox,
    Octopus,
    Walrus,
    PolarBear,
    Owl,
    Narwhal,
    Ghost
};
enum class Ears { None, Pointy, Round, Tufts };
enum class Snout { None, Muzzle, Beak, BigBeak };

struct Critter {
    Kind kind;
    Color body, belly, accent;
    Ears ears;
    Snout snout;
    bool whiskers;
};

const Critter kCritters[3][kCustomersPerArea] = {
    {{Kind::Cat, Hex(0xffa94d), Hex(0xfff1dc), Hex(0xff7f50), Ears::Pointy, Snout::Muzzle, true},
     {Kind::Seal, Hex(0x9fb3c8), Hex(0xe3ecf5), Hex(0x4a5a6e), Ears::None, Snout::Muzzle, true},
     {Kind::Pelican, Hex(0xf7f7f2), Hex(0xffffff), Hex(0xffc233), Ears::None, Snout::BigBeak, false},
     {Kind::Otter, Hex(0xa86f45), Hex(0xf0d2b0), Hex(0x6b4226), Ears::Round, Snout::Muzzle, true},
     {Kind::Crab, Hex(0xff6b57), Hex(0xffb3a1), Hex(0xc0392b), Ears::None, Snout::None, false},
     {Kind::Penguin, Hex(0x37415a), Hex(0xffffff), Hex(0xffa726), Ears::None, Snout::Beak, false}},
    {{Kind::Turtle, Hex(0x7dd87d), Hex(0xf4f0c0), Hex(0x2f8f5a), Ears::None, Snout::None, false},
     {Kind::Dragon, Hex(0x3fcf9f), Hex(0xfff0b8), Hex(0xf5c542), Ears::Pointy, Snout::Muzzle, true},
     {Kind::Panda, Hex(0xffffff), Hex(0xffffff), Hex(0x2b2b36), Ears::Round, Snout::Muzzle, false},
     {Kind::Frog, Hex(0x8bd65b), Hex(0xf0f7c0), Hex(0x4f9a35), Ears::None, Snout::None, false},
     {Kind::Crane, Hex(0xffffff), Hex(0xf4f6fa), Hex(0xe8453c), Ears::None, Snout::Beak, false},
     {Kind::Fox, Hex(0xff8a3d), Hex(0xffffff), Hex(0x7a3b16), Ears::Pointy, Snout::Muzzle, false}},
    {{Kind::Octopus, Hex(0xb07ae6), Hex(0xe8d4ff), Hex(0x7a48b8), Ears::None, Snout::None, false},
     {Kind::Walrus, Hex(0xc08e6a), Hex(0xf0d6bf), Hex(0xfffbef), Ears::None, Snout::Muzzle, true},
     {Kind::PolarBear, Hex(0xf4f8ff), Hex(0xffffff), Hex(0x9fb7d6), Ears::Round, Snout::Muzzle, false},
     {Kind::Owl, Hex(0x9c7a5a), Hex(0xf2e2c4), Hex(0xffc233), Ears::Tufts, Snout::Beak, false},
     {Kind::Narwhal, Hex(0x7fa8d9), Hex(0xe6f0ff), Hex(0xfff3c4), Ears::None, Snout::None, false},
     {Kind::Ghost, Hex(0xf2f6ff), Hex(0xffffff), Hex(0xffd75a), Ears::None, Snout::None, false}},
};

const double kHeadY = 0.42, kHeadR = 0.27, kBodyY = 0.8, kBodyR = 0.3;

void Eyes(cairo_t* cr, double big, double lw) {
    for (double s : {-1.0, 1.0}) {
        double x = 0.5 + s * 0.1, y = kHeadY + 0.01;
        if (big > 1.2) {
            cairo_arc(cr, x, y, 0.065 * big / 1.3, 0, 2 * kPi);
            FillSolidStroke(cr, Hex(0xffffff), Hex(0x2b2233), lw * 0.8);
        }
        EllipsePath(cr, x, y, 0.032 * big, 0.042 * big);
        SetColor(cr, Hex(0x2b2233));
        cairo_fill(cr);
        cairo_arc(cr, x - 0.012 * big, y - 0.015 * big, 0.012 * big, 0, 2 * kPi);
        SetColor(cr, Hex(0xffffff));
        cairo_fill(cr);
        EllipsePath(cr, 0.5 + s * 0.18, kHeadY + 0.09, 0.04, 0.022);
        SetColor(cr, Hex(0xff7a8a, 0.45));
        cairo_fill(cr);
    }
}

void EarsOf(cairo_t* cr, const Critter& c, double lw) {
    for (double s : {-1.0, 1.0}) {
        double x = 0.5 + s * 0.18;
        switch (c.ears) {
            case Ears::Pointy:
                cairo_move_to(cr, x - 0.08, kHeadY - 0.17);
                cairo_line_to(cr, x + s * 0.05, kHeadY - 0.36);
                cairo_line_to(cr, x + 0.08, kHeadY - 0.19);
                cairo_close_path(cr);
                FillBody(cr, c.body, kHeadY - 0.36, kHeadY - 0.17, lw);
                cairo_move_to(cr, x - 0.04, kHeadY - 0.2);
                cairo_line_to(cr, x + s * 0.04, kHeadY - 0.31);
                cairo_line_to(cr, x + 0.04, kHeadY - 0.21);
                cairo_close_path(cr);
                SetColor(cr, Hex(0xffb0b8));
                cairo_fill(cr);
                break;
            case Ears::Round:
                cairo_arc(cr, x + s * 0.03, kHeadY - 0.2, 0.08, 0, 2 * kPi);
                FillBody(cr, c.kind == Kind::Panda ? c.accent : c.body, kHeadY - 0.28, kHeadY - 0.12, lw);
                break;
            case Ears::Tufts:
                cairo_move_to(cr, x - 0.06, kHeadY - 0.2);
                cairo_line_to(cr, x + s * 0.1, kHeadY - 0.34);
                cairo_line_to(cr, x + s * 0.02 + 0.06, kHeadY - 0.2);
                cairo_close_path(cr);
                FillBody(cr, Darker(c.body, 0.15), kHeadY - 0.34, kHeadY - 0.2, lw);
                break;
            default:
                break;
        }
    }
}

void SnoutOf(cairo_t* cr, const Critter& c, double lw) {
    double y = kHeadY + 0.1;
    switch (c.snout) {
        case Snout::Muzzle:
            EllipsePath(cr, 0.5, y, 0.1, 0.065);
            FillBody(cr, c.belly, y - 0.06, y + 0.06, lw);
            EllipsePath(cr, 0.5, y - 0.025, 0.03, 0.02);
            SetColor(cr, Hex(0x3a2a2a));
            cairo_fill(cr);
            cairo_move_to(cr, 0.46, y + 0.02);
            cairo_curve_to(cr, 0.48, y + 0.04, 0.5, y + 0.03, 0.5, y + 0.005);
            cairo_curve_to(cr, 0.5, y + 0.03, 0.52, y + 0.04, 0.54, y + 0.02);
            SetColor(cr, Hex(0x3a2a2a));
            cairo_set_line_width(cr, lw * 0.8);
            cairo_stroke(cr);
            break;
        case Snout::Beak:
            cairo_move_to(cr, 0.44, y - 0.03);
            cairo_line_to(cr, 0.56, y - 0.03);
            cairo_line_to(cr, 0.5, y + 0.06);
            cairo_close_path(cr);
            FillBody(cr, c.kind == Kind::Crane ? Hex(0x6b6b6b) : Hex(0xffa726), y - 0.03, y + 0.06, lw);
            break;
        case Snout::BigBeak:
            cairo_move_to(cr, 0.44, y - 0.05);
            cairo_curve_to(cr, 0.5, y - 0.07, 0.56, y - 0.05, 0.57, y - 0.02);
            cairo_curve_to(cr, 0.6, y + 0.12, 0.55, y + 0.2, 0.5, y + 0.2);
            cairo_curve_to(cr, 0.45, y + 0.2, 0.4, y + 0.12, 0.44, y - 0.05);
            cairo_close_path(cr);
            FillBody(cr, c.accent, y - 0.06, y + 0.2, lw);
            break;
        default:
            cairo_arc(cr, 0.5, y - 0.01, 0.05, 0.15 * kPi, 0.85 * kPi);
            SetColor(cr, Darker(c.body, 0.6));
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
            break;
    }
    if (c.whiskers) {
        SetColor(cr, Darker(c.body, 0.6));
        cairo_set_line_width(cr, lw * 0.6);
        for (double s : {-1.0, 1.0}) {
            for (double d : {-0.02, 0.015}) {
                cairo_move_to(cr, 0.5 + s * 0.09, y + d);
                cairo_line_to(cr, 0.5 + s * 0.22, y + d * 2.5 - 0.01);
            }
        }
        cairo_stroke(cr);
    }
}

// The parts that make each kind itself; drawn behind (back) or in front of the head (front).
void Extras(cairo_t* cr, const Critter& c, bool front, double lw) {
    switch (c.kind) {
        case Kind::Crab:
            if (front) break;
            for (double s : {-1.0, 1.0}) {
                double x = 0.5 + s * 0.34;
                cairo_arc(cr, x, kBodyY - 0.18, 0.1, 0, 2 * kPi);
                FillBody(cr, c.body, kBodyY - 0.28, kBodyY - 0.08, lw);
                cairo_move_to(cr, x, kBodyY - 0.18);
                cairo_line_to(cr, x + s * 0.1, kBodyY - 0.24);
                SetColor(cr, Darker(c.body, 0.6));
                cairo_set_line_width(cr, lw * 2);
                cairo_stroke(cr);
                cairo_move_to(cr, 0.5 + s * 0.1, kHeadY - 0.2);
                cairo_line_to(cr, 0.5 + s * 0.12, kHeadY - 0.33);
                cairo_stroke(cr);
            }
            break;
        case Kind::Turtle:
            if (front) break;
            EllipsePath(cr, 0.5, kBodyY, 0.36, 0.3);
            FillBody(cr, c.accent, kBodyY - 0.3, kBodyY + 0.3, lw);
            for (int i = 0; i < 3; ++i) {
                PolygonPath(cr, 0.36 + i * 0.14, kBodyY + 0.02, 0.06, 6, 0);
                FillSolidStroke(cr, Lighter(c.accent, 0.25), Darker(c.accent, 0.5), lw * 0.7);
            }
            break;
        case Kind::Dragon:
            if (!front) {
                for (double s : {-1.0, 1.0}) {
                    cairo_move_to(cr, 0.5 + s * 0.08, kHeadY - 0.22);
                    cairo_curve_to(cr, 0.5 + s * 0.1, kHeadY - 0.33, 0.5 + s * 0.2, kHeadY - 0.35,
                                   0.5 + s * 0.22, kHeadY - 0.38);
                    SetColor(cr, Hex(0x8a5a1e));
                    cairo_set_line_width(cr, lw * 3.5);
                    cairo_stroke_preserve(cr);
                    SetColor(cr, c.accent);
                    cairo_set_line_width(cr, lw * 2);
                    cairo_stroke(cr);
                }
            } else {
                for (double s : {-1.0, 1.0}) {
                    cairo_move_to(cr, 0.5 + s * 0.08, kHeadY + 0.1);
                    cairo_curve_to(cr, 0.5 + s * 0.25, kHeadY + 0.08, 0.5 + s * 0.2, kHeadY + 0.25,
                                   0.5 + s * 0.34, kHeadY + 0.24);
                    SetColor(cr, c.accent);
                    cairo_set_line_width(cr, lw * 1.4);
                    cairo_stroke(cr);
                }
            }
            break;
        case Kind::Panda:
            if (!front) break;
            for (double s : {-1.0, 1.0}) {
                cairo_save(cr);
                cairo_translate(cr, 0.5 + s * 0.1, kHeadY + 0.01);
                cairo_rotate(cr, s * 0.5);
                EllipsePath(cr, 0, 0, 0.06, 0.075);
                SetColor(cr, c.accent);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        case Kind::Frog:
            if (front) break;
            for (double s : {-1.0, 1.0}) {
                cairo_arc(cr, 0.5 + s * 0.13, kHeadY - 0.2, 0.09, 0, 2 * kPi);
                FillBody(cr, c.body, kHeadY - 0.29, kHeadY - 0.11, lw);
            }
            break;
        case Kind::Crane:
            if (!front) break;
            cairo_arc(cr, 0.5, kHeadY - 0.22, 0.06, 0, 2 * kPi);
            FillBody(cr, c.accent, kHeadY - 0.28, kHeadY - 0.16, lw);
            break;
        case Kind::Walrus:
            if (!front) break;
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, 0.5 + s * 0.05, kHeadY + 0.13);
                cairo_line_to(cr, 0.5 + s * 0.06, kHeadY + 0.28);
                cairo_line_to(cr, 0.5 + s * 0.02, kHeadY + 0.14);
                cairo_close_path(cr);
                FillBody(cr, c.accent, kHeadY + 0.13, kHeadY + 0.28, lw);
            }
            break;
        case Kind::Narwhal:
            if (front) break;
            cairo_move_to(cr, 0.47, kHeadY - 0.25);
            cairo_line_to(cr, 0.5, kHeadY - 0.4);
            cairo_line_to(cr, 0.53, kHeadY - 0.25);
            cairo_close_path(cr);
            FillBody(cr, c.accent, kHeadY - 0.4, kHeadY - 0.25, lw);
            break;
        case Kind::Ghost:
            if (!front) break;
            cairo_arc(cr, 0.82, kBodyY - 0.02, 0.07, 0, 2 * kPi);
            SetRadial(cr, 0.82, kBodyY - 0.02, 0, 0.16, {{0, Hex(0xfff3a0, 0.9)}, {1, Hex(0xffd75a, 0)}});
            cairo_fill(cr);
            RoundedRect(cr, 0.77, kBodyY - 0.09, 0.1, 0.14, 0.03);
            FillBody(cr, c.accent, kBodyY - 0.09, kBodyY + 0.05, lw);
            break;
        default:
            break;
    }
}

void Tentacles(cairo_t* cr, const Critter& c, double lw) {
    for (int i = 0; i < 6; ++i) {
        double x = 0.2 + i * 0.12, s = i < 3 ? -1.0 : 1.0;
        cairo_move_to(cr, x - 0.05, kHeadY + 0.1);
        cairo_curve_to(cr, x - 0.06, 0.8, x + s * 0.1, 0.9, x + s * 0.12, 1.02);
        cairo_curve_to(cr, x + s * 0.14, 1.08, x + s * 0.04, 1.1, x + s * 0.02, 1.02);
        cairo_curve_to(cr, x + s * 0.0, 0.92, x + 0.05, 0.82, x + 0.06, kHeadY + 0.1);
        cairo_close_path(cr);
        FillBody(cr, c.body, kHeadY, 1.1, lw);
        for (double y : {0.82, 0.92}) {
            cairo_arc(cr, x + s * 0.03 * (y - 0.7) / 0.2, y, 0.014, 0, 2 * kPi);
            SetColor(cr, c.belly);
            cairo_fill(cr);
        }
    }
}

void BodyOf(cairo_t* cr, const Critter& c, double lw) {
    if (c.kind == Kind::Octopus) {
        Tentacles(cr, c, lw);
        return;
    }
    if (c.kind == Kind::Ghost) {
        cairo_move_to(cr, 0.2, kHeadY);
        cairo_curve_to(cr, 0.2, kHeadY - 0.36, 0.8, kHeadY - 0.36, 0.8, kHeadY);
        cairo_line_to(cr, 0.82, 1.05);
        for (int i = 0; i < 4; ++i) {
            double x = 0.82 - (i + 0.5) * 0.155;
            cairo_curve_to(cr, x + 0.04, 0.98, x - 0.04, 0.98, x - 0.0775, 1.05);
        }
        cairo_close_path(cr);
        FillBody(cr, c.body, kHeadY - 0.27, 1.05, lw);
        return;
    }
    bool tall =
        c.kind == Kind::Penguin || c.kind == Kind::Pelican || c.kind == Kind::Crane || c.kind == Kind::Owl;
    double ry = tall ? kBodyR * 1.08 : kBodyR;
    for (double s : {-1.0, 1.0}) {
        EllipsePath(cr, 0.5 + s * 0.15, kBodyY + ry * 0.92, 0.09, 0.05);
        FillBody(cr, c.kind == Kind::Penguin || c.kind == Kind::Pelican ? Hex(0xffa726) : Darker(c.body, 0.1),
                 kBodyY + ry * 0.85, kBodyY + ry, lw);
    }
    EllipsePath(cr, 0.5, kBodyY, kBodyR, ry);
    FillBody(cr, c.body, kBodyY - ry, kBodyY + ry, lw);
    EllipsePath(cr, 0.5, kBodyY + 0.04, kBodyR * 0.62, ry * 0.72);
    SetColor(cr, c.belly);
    cairo_fill(cr);
    for (double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 0.5 + s * 0.27, kBodyY - 0.02);
        cairo_rotate(cr, s * -0.5);
        EllipsePath(cr, 0, 0.05, 0.055, 0.11);
        FillBody(cr, c.kind == Kind::Panda ? c.accent : c.body, -0.06, 0.16, lw);
        cairo_restore(cr);
    }
}

void DrawCritter(cairo_t* cr, const Critter& c, PictureSize size) {
    cairo_scale(cr, size.width, size.width);
    cairo_translate(cr, 0, 0.02);
    double lw = Line(size.width) / size.width;
    EllipsePath(cr, 0.5, 1.1, 0.32, 0.04);
    SetColor(cr, Color{0.05, 0.1, 0.25, 0.22});
    cairo_fill(cr);
    Extras(cr, c, false, lw);
    BodyOf(cr, c, lw);
    EarsOf(cr, c, lw);
    if (c.kind != Kind::Ghost) {
        cairo_arc(cr, 0.5, kHeadY, kHeadR, 0, 2 * kPi);
        FillBody(cr, c.body, kHeadY - kHeadR, kHeadY + kHeadR, lw);
        if (c.kind == Kind::Fox || c.kind == Kind::Owl || c.kind == Kind::Penguin) {
            EllipsePath(cr, 0.5, kHeadY + 0.07, kHeadR * 0.7, kHeadR * 0.62);
            SetColor(cr, c.belly);
            cairo_fill(cr);
        }
    }
    bool bigEyes = c.kind == Kind::Owl || c.kind == Kind::Frog || c.kind == Kind::Ghost;
    Eyes(cr, bigEyes ? 1.5 : 1.0, lw);
    SnoutOf(cr, c, lw);
    Extras(cr, c, true, lw);
}

}  // namespace

void AddCustomerPictures(Catalog& catalog) {
    for (int area = 0; area < kAreaCount; ++area) {
        for (int k = 1; k <= kCustomersPerArea; ++k) {
            const Critter& critter = kCritters[area][k - 1];
            catalog.Picture(
                "Image/customer/" + std::to_string(area) + "/customer_" + std::to_string(k), kCustomerSize,
                [&critter](cairo_t* cr, PictureSize size, Rng&) { DrawCritter(cr, critter, size); });
        }
    }
}

}  // namespace cg
