#pragma once
// Drawing habits of the house style: flat shapes with a soft vertical gradient, a darker outline,
// a glossy highlight and soft shadows. Every helper works on the current cairo path or builds one.
#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "Color.h"

namespace cg {

constexpr double kPi = 3.14159265358979323846;

using Stops = std::initializer_list<std::pair<double, Color>>;
using Shape = std::function<void(cairo_t*)>;

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = -kPi / 2);
// A regular polygon.
void PolygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation = 0);

void SetColor(cairo_t* cr, Color c);
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops);
void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops);

// Fill the current path top→bottom with a gradient spanning y0..y1, then outline it.
void FillStroke(cairo_t* cr, Color top, Color bottom, double y0, double y1, Color outline, double width);
void FillSolidStroke(cairo_t* cr, Color fill, Color outline, double width);
// The usual body: colour `base` lit from above, outline = base darkened.
void FillBody(cairo_t* cr, Color base, double y0, double y1, double width);

void Sparkle(cairo_t* cr, double x, double y, double r, Color color);
// A white highlight ellipse fading downwards.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

// Draws `shape` as a blurred silhouette (offset by dx, dy) in `color`: drop shadows and glows.
void SoftShadow(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, Color color);

// Paints whatever `paint` draws with a blurred copy of its silhouette underneath.
void WithDropShadow(cairo_t* cr, const Shape& paint, double dx, double dy, double blur, Color color);

// Outline width that reads the same at every picture size.
double Line(double size);

}  // namespace cg
