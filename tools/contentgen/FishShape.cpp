/*
 * Builds a fish's geometry as plain points, without drawing it. Lengths are in body lengths: the
 * snout is at x 0, the tail root at x 1, and the back has negative y. MakeFishShape copies a
 * Build, varies it with a generator seeded from the row id, and wraps it in a Profile that gives
 * back and belly height at a given x. Body, fins, eye, gill and mouth are placed from that
 * profile, so the Build must be final before the Profile is made. The bounding box is grown last,
 * once the parts are in place.
 */
#include "FishShape.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace cg {

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Tail { None, Fork, Fan, Lunate, Flowing };
// Shared by the dorsal and anal fins. Double is split into two Small fins by MakeFishShape for the
// dorsal only; FinAmplitude has no case for it and would give a flat fin.
enum class Top { None, Small, Double, Sail, Trailing, Continuous, Spikes, SpikesSoft };
enum class Side { None, Small, Fan, BigFan };

// Proportions of one silhouette variant. H is the largest half-height with body length 1.
struct Build {
    // a and b set where the body is deepest, at a / (a + b); q below 1 makes the profile blunter.
    // top and bottom scale the back and belly separately, and pedicle is the half-height left at
    // the tail root.
    double H, a, b, q, top, bottom, pedicle;
    Tail tail;
    // tailH is a half-height: the tail tips lie at about plus and minus this value.
    double tailLen, tailH;
    Top dorsal;
    // From and To are positions along the body, 0 at the snout and 1 at the tail root.
    double dorsalH, dorsalFrom, dorsalTo;
    Top anal;
    double analH, analFrom, analTo;
    Side pectoral;
    Pattern patterns[2];
    double bill;
    bool bodySpikes, twoEyes;
};

// Family × variant: long (barracuda, eel, garfish), round (puffer, goldfish, bream),
// flat (angelfish, flounder, discus), spiny (lionfish, spiny puffer, scorpionfish).
const Build kBuilds[4][3] = {
    {{0.13,        0.90,  0.70,       0.55,        1.00,
      0.90,        0.035, Tail::Fork, 0.22,        0.17,
      Top::Double, 0.09,  0.30,       0.72,        Top::Small,
      0.05,        0.62,  0.78,       Side::Small, {Pattern::Band, Pattern::Chevrons},
      0,           false, false},
     {0.11,
      0.45,
      1.10,
      0.55,
      1.00,
      1.00,
      0.000,
      Tail::None,
      0.00,
      0.00,
      Top::Continuous,
      0.035,
      0.28,
      1.00,
      Top::Continuous,
      0.03,
      0.45,
      1.00,
      Side::Small,
      {Pattern::Spots, Pattern::Band},
      0,
      false,
      false},
     {0.11,       0.70,  0.80,       0.50,        1.00,
      0.95,       0.030, Tail::Fork, 0.20,        0.15,
      Top::Small, 0.08,  0.62,       0.82,        Top::Small,
      0.06,       0.60,  0.80,       Side::Small, {Pattern::Band, Pattern::Stripes},
      0.32,       false, false}},
    {{0.44,       0.55,  0.75,      0.75,        1.00,
      1.05,       0.070, Tail::Fan, 0.22,        0.17,
      Top::Small, 0.10,  0.55,      0.78,        Top::Small,
      0.08,       0.58,  0.78,      Side::Small, {Pattern::Spots, Pattern::Patches},
      0,          false, false},
     {0.40,      0.60,  0.80,          0.80,        1.10,
      0.95,      0.080, Tail::Flowing, 0.55,        0.42,
      Top::Sail, 0.22,  0.28,          0.72,        Top::Small,
      0.09,      0.62,  0.80,          Side::Small, {Pattern::Patches, Pattern::Scales},
      0,         false, false},
     {0.38,
      0.70,
      0.90,
      0.70,
      1.15,
      0.90,
      0.060,
      Tail::Fork,
      0.30,
      0.30,
      Top::Continuous,
      0.13,
      0.25,
      0.82,
      Top::Small,
      0.10,
      0.55,
      0.85,
      Side::Small,
      {Pattern::Chevrons, Pattern::Stripes},
      0,
      false,
      false}},
    {{0.42, 0.80,  1.00,          0.90,
      1.00, 1.00,  0.050,         Tail::Fan,
      0.22, 0.18,  Top::Trailing, 0.58,
      0.18, 0.66,  Top::Trailing, 0.52,
      0.26, 0.70,  Side::Small,   {Pattern::Stripes, Pattern::Waves},
      0,    false, false},
     {0.34,
      0.50,
      0.50,
      1.00,
      1.00,
      1.00,
      0.040,
      Tail::Fan,
      0.16,
      0.12,
      Top::Continuous,
      0.07,
      0.06,
      0.96,
      Top::Continuous,
      0.07,
      0.10,
      0.96,
      Side::None,
      {Pattern::Spots, Pattern::Scales},
      0,
      false,
      true},
     {0.47,
      0.55,
      0.60,
      0.90,
      1.00,
      1.00,
      0.050,
      Tail::Fan,
      0.18,
      0.14,
      Top::Continuous,
      0.10,
      0.15,
      0.96,
      Top::Continuous,
      0.09,
      0.25,
      0.96,
      Side::Small,
      {Pattern::Waves, Pattern::Stripes},
      0,
      false,
      false}},
    {{0.24,        0.55,  0.90,      0.70,         1.10,
      0.90,        0.050, Tail::Fan, 0.24,         0.18,
      Top::Spikes, 0.45,  0.12,      0.70,         Top::Small,
      0.10,        0.60,  0.80,      Side::BigFan, {Pattern::Stripes, Pattern::Stripes},
      0,           false, false},
     {0.40,      0.50,  0.70,      0.80,        1.00,
      1.00,      0.070, Tail::Fan, 0.20,        0.15,
      Top::None, 0.00,  0.00,      0.00,        Top::None,
      0.00,      0.00,  0.00,      Side::Small, {Pattern::Spots, Pattern::Plain},
      0,         true,  false},
     {0.26,
      0.45,
      0.90,
      0.60,
      1.15,
      0.90,
      0.060,
      Tail::Fan,
      0.22,
      0.20,
      Top::SpikesSoft,
      0.24,
      0.15,
      0.85,
      Top::Small,
      0.10,
      0.60,
      0.82,
      Side::Fan,
      {Pattern::Spots, Pattern::Patches},
      0,
      false,
      false}},
};

// Sharks: pointed snout, tall triangular dorsal, crescent tail, big side fins.
const Build kShark{0.15,       0.95,  0.80,         0.55,      1.00,
                   0.85,       0.030, Tail::Lunate, 0.30,      0.30,
                   Top::Small, 0.22,  0.34,         0.52,      Top::Small,
                   0.06,       0.66,  0.76,         Side::Fan, {Pattern::Plain, Pattern::Plain},
                   0,          false, false};

// Half-height of the body along its length. It keeps a reference to the Build, which must outlive
// it, and gmax is worked out once from a and b, so those two must not change afterwards.
struct Profile {
    const Build& b;
    double gmax;
    explicit Profile(const Build& build) : b(build) {
        double t = b.a / (b.a + b.b);
        // The curve's highest value, reached at t = a / (a + b). Dividing by it makes the curve
        // peak at exactly 1 whatever the exponents, which must be positive.
        gmax = std::pow(t, b.a) * std::pow(1 - t, b.b);
    }
    double h(double t) const {
        t = std::clamp(t, 0.0, 1.0);
        double g = std::pow(std::pow(t, b.a) * std::pow(1 - t, b.b) / gmax, b.q);
        // The first term is zero at both ends and the second rises to pedicle at the tail, so h(0)
        // is 0 and h(1) is pedicle. The peak can fall a little short of H: with H 0.13, pedicle
        // 0.035 and the deepest point at t = 0.5625, h there is about 0.106.
        return (b.H - b.pedicle) * g + b.pedicle * t * t;
    }
    double Top(double t) const { return -h(t) * b.top; }
    double Bottom(double t) const { return h(t) * b.bottom; }
};

// Smooths a control polygon into a curve that passes through each control point. The end points
// stand in for their missing neighbours. The result has (points - 1) * perSegment + 1 entries, so
// nine points at 6 per segment give 49.
std::vector<Pt> CatmullRom(const std::vector<Pt>& p, int perSegment) {
    std::vector<Pt> out;
    if (p.size() < 2) return p;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        Pt p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, p.size() - 1)];
        for (int k = 0; k < perSegment; ++k) {
            double t = static_cast<double>(k) / perSegment, t2 = t * t, t3 = t2 * t;
            auto f = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    out.push_back(p.back());
    return out;
}

// Height of an edge fin along its length s in 0..1.
double FinAmplitude(Top kind, double s, int spikes) {
    switch (kind) {
        case Top::Small:
            // The power on s moves the peak forward: s to the 0.7 reaches one half at s of about
            // 0.37, so the fin rises fast and slopes away behind. Sail does the same with 0.55 and
            // peaks near 0.28.
            return std::pow(std::sin(kPi * std::pow(s, 0.7)), 1.2);
        case Top::Sail:
            return std::pow(std::sin(kPi * std::pow(s, 0.55)), 0.8);
        case Top::Trailing:
            // The product peaks at about 0.60 near s = 0.69, so dividing by 0.62 brings the fin's
            // top close to the full height.
            return std::pow(s, 0.9) * (1 - std::pow(s, 5)) / 0.62;  // angelfish streamer
        case Top::Continuous:
            // The small exponent makes a nearly level ribbon: a tenth of the way along it already
            // has about two thirds of its height.
            return std::pow(std::sin(kPi * s), 0.35);
        case Top::Spikes:
        case Top::SpikesSoft: {
            double env = std::pow(std::sin(kPi * std::pow(s, 0.6)), 0.5);
            // The cosine peaks wherever s is a multiple of 1 / spikes, and the sixth power narrows
            // those peaks into spines. The 0.3 below keeps a web between them.
            double spike = std::pow(std::abs(std::cos(kPi * spikes * s)), 6);
            return env * (0.3 + 0.7 * spike);
        }
        default:
            return 0;
    }
}

// Builds a fin along the back or belly between two body positions. base and edge get one point
// each per step, so equal indexes belong to the same ray. sweep leans the edge towards the tail,
// more so where the fin is tall and near its rear end.
Fin EdgeFin(const Profile& pr, Top kind, double from, double to, double height, bool top, double sweep) {
    Fin fin;
    int spikes = kind == Top::Spikes ? 7 : 5;
    // Eight steps per spine put samples exactly on the tips and on the valleys halfway between;
    // another step count could cut the tips off.
    int n = (kind == Top::Spikes || kind == Top::SpikesSoft) ? spikes * 8 : 28;
    for (int i = 0; i <= n; ++i) {
        double s = static_cast<double>(i) / n, t = from + (to - from) * s;
        double y = top ? pr.Top(t) : pr.Bottom(t);
        double inset = 0.35 * std::abs(y) + 0.01;
        // The base is sunk slightly inside the body outline so that no gap shows between fin and
        // body.
        Pt base{t, top ? y + inset * 0.3 : y - inset * 0.3};
        double a = FinAmplitude(kind, s, spikes) * height;
        if (kind == Top::Continuous && to >= 1.0 && pr.b.pedicle == 0) a *= 1 + 0.25 * s;  // eel tail fringe
        Pt edge{t + sweep * a * (0.3 + s), top ? y - a : y + a};
        fin.base.push_back(base);
        fin.edge.push_back(edge);
    }
    return fin;
}

// Builds the tail from a contour that runs from the upper root round the tips to the lower root.
// wobble only affects the Flowing tail.
Fin TailFin(const Profile& pr, const Build& b, double wobble) {
    double x = 1.0, top = pr.Top(1.0) - 0.01, bottom = pr.Bottom(1.0) + 0.01;
    double L = b.tailLen, T = b.tailH;
    std::vector<Pt> contour;
    switch (b.tail) {
        case Tail::Fork:
            contour = {{x + 0.02, top},   {x + L * 0.55, -T * 0.6}, {x + L, -T}, {x + L * 0.72, -T * 0.35},
                       {x + L * 0.48, 0}, {x + L * 0.72, T * 0.35}, {x + L, T},  {x + L * 0.55, T * 0.6},
                       {x + 0.02, bottom}};
            break;
        case Tail::Lunate:
            contour = {{x + 0.02, top},   {x + L * 0.6, -T * 0.7}, {x + L, -T}, {x + L * 0.45, -T * 0.2},
                       {x + L * 0.35, 0}, {x + L * 0.45, T * 0.2}, {x + L, T},  {x + L * 0.6, T * 0.7},
                       {x + 0.02, bottom}};
            break;
        case Tail::Flowing:
            contour = {{x + 0.02, top},
                       {x + L * 0.45, -T * 0.8},
                       {x + L * 0.9, -T * (1.0 + wobble)},
                       {x + L, -T * 0.45},
                       {x + L * 0.7, -T * 0.1},
                       {x + L * 0.62, 0},
                       {x + L * 0.75, T * 0.15},
                       {x + L * 1.02, T * (0.55 + wobble)},
                       {x + L * 0.8, T * 1.05},
                       {x + L * 0.4, T * 0.75},
                       {x + 0.02, bottom}};
            break;
        case Tail::Fan:
        default:
            contour = {{x + 0.02, top},           {x + L * 0.6, -T * 0.85}, {x + L * 0.95, -T},
                       {x + L * 1.06, -T * 0.45}, {x + L * 1.08, 0},        {x + L * 1.06, T * 0.45},
                       {x + L * 0.95, T},         {x + L * 0.6, T * 0.85},  {x + 0.02, bottom}};
            break;
    }
    Fin fin;
    fin.edge = CatmullRom(contour, 6);
    fin.translucent = b.tail == Tail::Flowing;
    size_t n = fin.edge.size();
    for (size_t i = 0; i < n; ++i) {
        double s = static_cast<double>(i) / (n - 1);
        // One base point per edge point, spread from upper to lower root and set 0.03 inside the
        // body so the tail overlaps it.
        fin.base.push_back({x - 0.03, top * (1 - s) + bottom * s});
    }
    return fin;
}

Fin PectoralFin(Pt at, double len, double width, Side kind) {
    std::vector<Pt> contour;
    if (kind == Side::BigFan) {
        // A lionfish fan: long rays with a ragged edge.
        for (int i = 0; i <= 8; ++i) {
            // Rays sweep from -0.15 to 1.2 radians, from slightly above level to steeply down, and
            // the odd ones are cut to 78 percent for the ragged edge.
            double a = -0.15 + 1.35 * i / 8.0;
            double r = len * ((i % 2 == 0) ? 1.0 : 0.78);
            contour.push_back({at.x + r * std::cos(a) * 0.9, at.y + r * std::sin(a)});
        }
    } else {
        double l = kind == Side::Fan ? len * 1.3 : len;
        contour = {{at.x + 0.01, at.y - width * 0.5},
                   {at.x + l * 0.7, at.y - width * 0.35},
                   {at.x + l, at.y + width * 0.25},
                   {at.x + l * 0.65, at.y + width * 0.8},
                   {at.x + 0.01, at.y + width * 0.45}};
    }
    Fin fin;
    fin.edge = CatmullRom(contour, 5);
    size_t n = fin.edge.size();
    for (size_t i = 0; i < n; ++i) {
        double s = static_cast<double>(i) / (n - 1);
        fin.base.push_back({at.x, at.y + width * 0.4 * (s - 0.5)});
    }
    return fin;
}

// Needs the finished body outline. Of its 146 points it takes every seventh from index 6 to 139,
// giving 20 spikes and leaving the snout bare.
void AddBodySpikes(FishShape& f, double len) {
    const auto& body = f.body;
    size_t n = body.size();
    for (size_t i = 6; i + 6 < n; i += 7) {
        Pt p = body[i], a = body[i - 2], b = body[(i + 2) % n];
        double tx = b.x - a.x, ty = b.y - a.y, tl = std::hypot(tx, ty);
        if (tl < 1e-9 || p.x > 0.97) continue;
        tx /= tl;
        ty /= tl;
        // On the back the outline runs towards the tail, so the tangent (1, 0) gives the normal
        // (0, -1), pointing up. Reversing the body's point order would turn the spikes inwards.
        double nx = ty, ny = -tx;  // outward for a clockwise outline
        double w = 0.025;
        f.spikes.push_back({{p.x - tx * w - nx * 0.02, p.y - ty * w - ny * 0.02},
                            {p.x + nx * len, p.y + ny * len},
                            {p.x + tx * w - nx * 0.02, p.y + ty * w - ny * 0.02}});
    }
}

}  // namespace

void FishShape::Grow(Pt p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
}

// Turns a fish's rank, area and hints into its full geometry. The same inputs give the same shape,
// because the variation is seeded from the row id alone.
FishShape MakeFishShape(const FishRow& row, int rank, int area, const SpeciesHint& hint) {
    FishShape f;
    // Neighbouring ranks change family and every fourth rank moves to the next variant, so twelve
    // ranks pass before a pair repeats: ranks 1 and 13 are both family 1, variant 0.
    int fam = rank % 4, variant = (rank / 4) % 3;
    if (hint.family >= 0 && hint.family < 4 && hint.variant >= 0 && hint.variant < 3) {
        fam = hint.family;
        variant = hint.variant;
    }
    f.family = static_cast<Family>(fam);
    f.variant = variant;
    // A copy, so the changes below leave the shared tables alone. A shark replaces the proportions
    // but keeps the family chosen above, which still sets its eye size.
    Build b = hint.shark ? kShark : kBuilds[fam][variant];
    if (hint.sail) {
        b.dorsal = Top::Sail;
        b.dorsalH = 0.32;
        b.dorsalFrom = 0.14;
        b.dorsalTo = 0.78;
    }
    // The order of the draws matters: adding one before another changes the shape of existing
    // fish.
    Rng rng(HashText("fish-shape") ^ static_cast<uint64_t>(row.id));
    // Repeats of the same variant (more than twelve fish in an area) still differ a little.
    b.H *= rng.Range(0.94, 1.06);
    b.tailLen *= rng.Range(0.92, 1.1);
    b.dorsalH *= rng.Range(0.9, 1.12);
    // Each further dozen of ranks switches to the other pattern, so ranks 1 and 13 differ in
    // pattern when the Build lists two different ones.
    f.pattern = hint.pattern >= 0 ? static_cast<Pattern>(hint.pattern) : b.patterns[(area + rank / 12) % 2];
    f.shark = hint.shark;
    f.fangs = hint.fangs;
    f.bill = b.bill;
    Profile pr(b);

    const int n = 72;
    // The back runs from snout to tail and the belly returns, making one closed outline of 73 + 73
    // points, which AddBodySpikes relies on.
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n;
        f.body.push_back({t, pr.Top(t)});
    }
    for (int i = n; i >= 0; --i) {
        double t = static_cast<double>(i) / n;
        f.body.push_back({t, pr.Bottom(t)});
    }

    if (b.tail != Tail::None) f.backFins.push_back(TailFin(pr, b, rng.Range(0.0, 0.15)));
    if (b.dorsal == Top::Double) {
        // Leaves a gap of 0.08 around the middle: a range of 0.30 to 0.72 becomes 0.30 to 0.47 and
        // 0.55 to 0.72.
        double mid = (b.dorsalFrom + b.dorsalTo) / 2;
        f.backFins.push_back(EdgeFin(pr, Top::Small, b.dorsalFrom, mid - 0.04, b.dorsalH, true, 0.6));
        f.backFins.push_back(EdgeFin(pr, Top::Small, mid + 0.04, b.dorsalTo, b.dorsalH * 0.7, true, 0.6));
    } else if (b.dorsal == Top::SpikesSoft) {
        // Spines take the front 62 percent and a soft fin the rest, overlapping by 0.03 so no
        // notch opens. For 0.15 to 0.85 the cut is at 0.584.
        double cut = b.dorsalFrom + (b.dorsalTo - b.dorsalFrom) * 0.62;
        f.backFins.push_back(EdgeFin(pr, Top::SpikesSoft, b.dorsalFrom, cut, b.dorsalH, true, 0.3));
        f.backFins.push_back(EdgeFin(pr, Top::Small, cut - 0.03, b.dorsalTo, b.dorsalH * 0.8, true, 0.5));
    } else if (b.dorsal != Top::None) {
        double sweep = b.dorsal == Top::Trailing ? 1.0
                       : b.dorsal == Top::Sail   ? 0.55
                                                 : (b.dorsal == Top::Spikes ? 0.25 : 0.4);
        f.backFins.push_back(EdgeFin(pr, b.dorsal, b.dorsalFrom, b.dorsalTo, b.dorsalH, true, sweep));
    }
    if (b.anal != Top::None) {
        double sweep = b.anal == Top::Trailing ? 1.0 : b.anal == Top::Sail ? 0.55 : 0.4;
        f.backFins.push_back(EdgeFin(pr, b.anal, b.analFrom, b.analTo, b.analH, false, sweep));
    }
    if (b.bodySpikes) AddBodySpikes(f, 0.07);

    // The eye sits forward, as far front as the head lets it fit: big and friendly.
    double eyeR = fam == 0 ? 0.045 : (fam == 1 ? 0.075 : 0.068);
    // Steps back from the snout until the head is 1.9 eye radii deep on its shallower side, giving
    // up at about 0.3.
    double ex = 0.06;
    while (ex < 0.3 && std::min(-pr.Top(ex), pr.Bottom(ex)) < eyeR * 1.9) ex += 0.005;
    // Caps the eye at half the shallower side, so it stays in proportion on a head that never got
    // deep enough.
    f.eyeRadius = std::min(eyeR, 0.5 * std::min(-pr.Top(ex), pr.Bottom(ex)));
    f.eye = {ex + f.eyeRadius * 0.2, pr.Top(ex) * 0.38};
    f.eye2 = {-1, 0};
    // Fixed places for a fish with both eyes on one side. The gill, measured from the first eye,
    // comes out at 0.332, just behind the second eye's centre.
    if (b.twoEyes) {
        f.eye = {0.2, pr.Top(0.2) * 0.45};
        f.eye2 = {0.31, pr.Top(0.31) * 0.62};
        f.eyeRadius = 0.055;
    }
    double gx = f.eye.x + f.eyeRadius * 2.4;
    f.gillTop = {gx, pr.Top(gx) * 0.62};
    f.gillBottom = {gx, pr.Bottom(gx) * 0.62};
    f.mouth = {0.02, pr.Bottom(0.04) * 0.35};
    if (b.pectoral != Side::None) {
        Pt at{gx + 0.04, pr.Bottom(gx) * 0.3};
        double len = b.pectoral == Side::BigFan ? 0.42 : 0.13 + b.H * 0.12;
        f.frontFins.push_back(PectoralFin(at, len, 0.06 + b.H * 0.1, b.pectoral));
    }
    f.whiskers = (area == 1 && row.star >= 3) || row.type == kActivityFish || hint.whiskers;
    f.lure = (area == 2 && row.star >= 3 && (fam == 1 || fam == 3) && hint.family < 0) || hint.lure;
    // Shrunk only after the gill and side fin were placed from the larger radius, so those stay
    // where they are.
    if (f.shark) f.eyeRadius *= 0.6;

    // The box takes in everything that can reach past the body, including the bill, whiskers and
    // lure, which have no points of their own here and so add their outer limits by hand.
    for (const Pt& p : f.body) f.Grow(p);
    for (const auto* fins : {&f.backFins, &f.frontFins}) {
        for (const Fin& fin : *fins) {
            for (const Pt& p : fin.edge) f.Grow(p);
        }
    }
    for (const auto& s : f.spikes) {
        for (const Pt& p : s) f.Grow(p);
    }
    if (f.bill > 0) f.Grow({-f.bill, 0});
    if (f.whiskers) f.Grow({-0.12, f.mouth.y + 0.16});
    if (f.lure) {
        f.Grow({-0.14, pr.Top(0.1) - 0.22});
        f.Grow({-0.2, pr.Top(0.1) - 0.28});
    }
    return f;
}

}  // namespace cg
