#pragma once
#include <string>

#include "Art.h"

namespace contentgen::menu {

// Shapes the menu pictures share. The nine-sliced ones keep every detail inside their corners
// or uniform along the edges, so they stretch to any size without smearing.

// A raised slab: fill over a shaded lip `lip` px deep, a highlight bar under the top edge.
void slab(cairo_t* cr, const Palette& p, double x, double y, double w, double h, double r, const Rgb& fill, double lip);
// A flat card of opacity `alpha` with a light inner rim of `rimColour` and the dark outline.
void card(cairo_t* cr, const Palette& p, double x, double y, double w, double h, double r, const Rgb& fill, const Rgb& rimColour,
          double alpha);
// Only the inner rim and the outline of a card, to draw over what was painted into it.
void rim(cairo_t* cr, const Palette& p, double x, double y, double w, double h, double r, const Rgb& rimColour);
// A tab: rounded top corners, square bottom; `on` raises it with a highlight.
void tab(cairo_t* cr, const Palette& p, double x, double y, double w, double h, double r, const Rgb& fill, bool on);
// A hollow frame `thickness` wide with studs in its corners.
void frame(cairo_t* cr, const Palette& p, double x, double y, double w, double h, double r, double thickness, const Rgb& fill);
// Outlined bold lettering centred on (cx, cy), shrunk to fit `maxWidth`.
void lettering(cairo_t* cr, const Palette& p, const std::string& utf8, double cx, double cy, double size, double maxWidth,
               const Rgb& fill);
// One big letter centred on the origin: outlined, extruded, shaded below, a highlight above.
void bigLetter(cairo_t* cr, const Palette& p, const std::string& utf8, double size, const Rgb& fill);
// A soft starburst that fades out at `radius`.
void shine(cairo_t* cr, double cx, double cy, double radius, const Rgb& colour);
// A four-pointed twinkle.
void twinkle(cairo_t* cr, double cx, double cy, double size, const Rgb& colour);
// An eighth note (`pair`: two beamed) about `size` tall, centred on (cx, cy).
void note(cairo_t* cr, const Palette& p, double cx, double cy, double size, const Rgb& fill, bool pair);
// A weapon filling a 256 px square: drumstick, mic, fan, guitar, popsicle.
void weapon(cairo_t* cr, const Palette& p, const std::string& kind);

}  // namespace contentgen::menu
