/*
 * Draws rectangles, shapes, lines and images in software into an SDL surface of 32-bit pixels
 * whose colours are premultiplied by alpha. Apart from Clear, the drawing calls cut their area to
 * the current clip and walk it row by row; shapes and lines fill wholly covered stretches as runs
 * and weight edge pixels by coverage. FillShape sends turned or radially filled shapes to
 * FillShapeGeneral and the rest to FillShapeFast. SetTarget has to come first: without a target
 * the drawing calls return at once, and a new target empties the clip stack they share.
 */
#include "engine/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// dst * f / 255 on the two channel pairs of a packed pixel at once.
inline std::uint32_t ScalePixel(std::uint32_t p, std::uint32_t f) {
    // Each product has a 16-bit lane to itself: 255 * 255 + 128 = 65153 still fits, so nothing
    // carries into the neighbour. Adding the high byte back before the shift gives a rounded
    // division by 255: 200 * 128 = 25600, plus 128 is 25728, plus 100 is 25828, and >> 8 gives
    // 100.
    std::uint32_t rb = (p & 0x00FF00FFu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    // Alpha and green belong in the high byte of their lanes, so the result is masked where it
    // stands instead of being shifted down.
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied "source over destination".
inline std::uint32_t Over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (src == 0) return dst;
    // The plain addition relies on src being premultiplied: its channels are at most sa and the
    // scaled dst at most 255 - sa, so no sum passes 255. Otherwise a channel would carry into the
    // next one.
    return src + ScalePixel(dst, 255 - sa);
}

// dst = src + dst * (255 - srcAlpha) / 255 over a run, one colour.
void BlendRun(std::uint32_t* dst, int n, std::uint32_t src) {
    const std::uint32_t inv = 255 - (src >> 24);
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i invv = _mm_set1_epi16(static_cast<short>(inv));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i srcv = _mm_set1_epi32(static_cast<int>(src));
    // Four pixels a step with the same rounding as ScalePixel, so the one to three pixels left for
    // the loop below get identical values and no seam shows.
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), invv), half);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), invv), half);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), srcv));
    }
#endif
    for (; i < n; ++i) dst[i] = src + ScalePixel(dst[i], inv);
}

// dst[i] = src[i] over dst[i], each with its own alpha.
void OverRun(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi32(s, zero));
        if (mask == 0xFFFF) continue;  // all clear
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
        // The shuffles copy word 3 of each half, a pixel's alpha, over its four channels, so each
        // channel of dst is weighted by 255 minus that pixel's own alpha. An opaque source gives
        // weight 0 and simply replaces dst.
        const __m128i alo = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF));
        const __m128i ahi = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), alo), half);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ahi), half);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), s));
    }
#endif
    for (; i < n; ++i) dst[i] = Over(dst[i], src[i]);
}

// Scaling all four channels by the coverage keeps src premultiplied. Just above 0.002 the factor
// is 0.51 + 0.5, cut to 1, so no blend is spent on a factor of 0; from 0.999 on, src goes in
// unscaled and an opaque colour becomes a plain store.
inline void Put(std::uint32_t& dst, std::uint32_t src, float coverage) {
    if (coverage >= 0.999f) {
        dst = Over(dst, src);
    } else if (coverage > 0.002f) {
        dst = Over(dst, ScalePixel(src, static_cast<std::uint32_t>(coverage * 255.0f + 0.5f)));
    }
}

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Half the width of the shape at vertical distance `ady` from its centre (negative: outside).
float HalfWidthAt(ShapeKind kind, float hw, float hh, float r, float ady) {
    // The negative answer makes Within return an empty span, so the row is skipped.
    if (ady > hh) return -1;
    switch (kind) {
        case ShapeKind::Rounded: {
            if (ady <= hh - r) return hw;
            // Past the corner centres the width follows the corner circle. With hw 50, hh 20, r 10
            // and ady 16, k is 6 and the result 40 + sqrt(100 - 36) = 48.
            const float k = ady - (hh - r);
            return hw - r + std::sqrt(std::max(0.0f, r * r - k * k));
        }
        case ShapeKind::Circle:
        case ShapeKind::Ring: {
            const float t = ady / hh;
            return hw * std::sqrt(std::max(0.0f, 1 - t * t));
        }
        case ShapeKind::Rect: break;
    }
    return hw;
}

// k is 1 on the outline, and its difference from 1 is turned into pixels by the shorter radius.
// With radii 20 and 10 the point (0, 10.25) has k 1.025 and coverage 0.5 - 0.25 = 0.25. Along the
// longer axis the soft edge is wider, here two pixels instead of one.
float EllipseCoverage(float x, float y, float hw, float hh) {
    if (hw <= 0 || hh <= 0) return 0;
    const float nx = x / hw, ny = y / hh;
    const float k = std::sqrt(nx * nx + ny * ny);
    return Clamp01(0.5f - (k - 1) * std::min(hw, hh));
}

// Works from the signed distance d to the outline, negative inside. q is the offset from the
// corner circle's centre: in the corner its length counts, elsewhere only the larger component
// does. With hw 50, hh 20, r 10 the point (48, 16) gives q (8, 6), length 10, d 0 and coverage
// 0.5.
float RoundedCoverage(float ax, float ay, float hw, float hh, float r) {
    const float qx = ax - (hw - r), qy = ay - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    return Clamp01(0.5f - d);
}

// Shape coverage at a point given relative to the centre (y down).
float ShapeCoverage(const ShapeSpec& s, float lx, float ly, float hw, float hh, float r) {
    const float ax = std::fabs(lx), ay = std::fabs(ly);
    switch (s.kind) {
        case ShapeKind::Rect: return Clamp01(hw + 0.5f - ax) * Clamp01(hh + 0.5f - ay);
        case ShapeKind::Rounded: return RoundedCoverage(ax, ay, hw, hh, r);
        case ShapeKind::Circle: return EllipseCoverage(lx, ly, hw, hh);
        case ShapeKind::Ring: {
            const float t = Clamp01(s.ringThickness);
            const float outer = EllipseCoverage(lx, ly, hw, hh);
            if (outer <= 0) return 0;
            // The hole is a second ellipse taken out of the first. At thickness 1 its radii are 0,
            // EllipseCoverage answers 0 and a full disc remains.
            return outer * (1 - EllipseCoverage(lx, ly, hw * (1 - t), hh * (1 - t)));
        }
    }
    return 0;
}

// Gives 0 or 1, four cells to a unit of u or v before scaling. The floor keeps cells alternating
// below zero: -0.5 falls in cell -1, which is odd, while a bare cast would give 0 and make the
// cell around zero twice as wide.
int PatternParity(PatternKind kind, float u, float v, const ShapeSpec& s) {
    const int cu = static_cast<int>(std::floor((u * s.patternScale.x + s.patternOffset.x) * 4));
    if (kind == PatternKind::Stripes) return cu & 1;
    const int cv = static_cast<int>(std::floor((v * s.patternScale.y + s.patternOffset.y) * 4));
    return (cu + cv) & 1;
}

// The second pattern colour when the spec brings none; alpha is kept, so both cells blend equally
// strongly.
Color Darker(Color c) { return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a}; }

}  // namespace

void PixelCanvas::SetTarget(SDL_Surface* surface) {
    target_ = surface;
    // Clips are stored in pixels of the old surface and would cut the new one in the wrong places.
    clips_.clear();
}

// Rounds outwards, so a partly touched pixel stays in the box and can get its soft edge. An area
// outside the clip comes back inverted, which is why callers test Empty() before drawing.
PixelRect PixelCanvas::Bounds(float x0, float y0, float x1, float y1) const {
    const PixelRect c = clip();
    PixelRect r;
    r.x0 = std::max(c.x0, Mathf::FloorToInt(x0));
    r.y0 = std::max(c.y0, Mathf::FloorToInt(y0));
    r.x1 = std::min(c.x1, Mathf::CeilToInt(x1));
    r.y1 = std::min(c.y1, Mathf::CeilToInt(y1));
    return r;
}

// The pitch counts bytes and may be more than 4 * w, so the step is made on a byte pointer before
// the cast. y is not checked here: it has to lie within the surface.
std::uint32_t* PixelCanvas::Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target_->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * target_->pitch);
}

void PixelCanvas::PushClip(Rect rect) {
    const PixelRect outer = clip();
    PixelRect r{Mathf::RoundToInt(rect.x), Mathf::RoundToInt(rect.y), Mathf::RoundToInt(rect.x + rect.width),
                Mathf::RoundToInt(rect.y + rect.height)};
    // The new clip is cut by the current one, so a nested clip can shrink the drawable area but
    // not widen it.
    r.x0 = std::max(r.x0, outer.x0);
    r.y0 = std::max(r.y0, outer.y0);
    // The outer max turns a clip that misses the current one into an empty rectangle, not an
    // inverted one: 150..200 inside 0..100 gives x0 150 and x1 max(150, 100) = 150.
    r.x1 = std::max(r.x0, std::min(r.x1, outer.x1));
    r.y1 = std::max(r.y0, std::min(r.y1, outer.y1));
    clips_.push_back(r);
}

void PixelCanvas::PopClip() {
    // A pop without a matching push does nothing.
    if (!clips_.empty()) clips_.pop_back();
}

void PixelCanvas::ResetClips() { clips_.clear(); }

Color PixelCanvas::Greyed(Color c) {
    // Rec. 601 luma weights; they add up to 1, so white stays white and black stays black.
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {y, y, y, c.a};
}

std::uint32_t PixelCanvas::Pack(Color c) {
    const float a = Clamp01(c.a);
    // Clamping each channel before multiplying by a keeps it at or below the packed alpha, the
    // rule that the additions in Over and BlendRun rest on. Red at alpha 0.5 gives 0.5 * 255 + 0.5
    // = 128 for both, so 0x80800000.
    const auto ch = [a](float v) { return static_cast<std::uint32_t>(Clamp01(v) * a * 255.0f + 0.5f); };
    const auto a8 = static_cast<std::uint32_t>(a * 255.0f + 0.5f);
    return (a8 << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

void PixelCanvas::Clear(Color color) {
    if (target_ == nullptr) return;
    // Stores the colour over the whole surface without blending and without regard to the clips,
    // so a translucent colour replaces what was there.
    const std::uint32_t p = Pack(color);
    for (int y = 0; y < target_->h; ++y) std::fill_n(Row(y), target_->w, p);
}

void PixelCanvas::FillRect(Rect rect, Color color) {
    if (target_ == nullptr || rect.width <= 0 || rect.height <= 0) return;
    const PixelRect c = clip();
    // Edges are rounded rather than the size, so rectangles that share an edge neither overlap nor
    // leave a gap: one that ends at 10.4 stops before pixel 10, and one that starts at 10.4 begins
    // with it.
    const int x0 = std::max(c.x0, Mathf::RoundToInt(rect.x));
    const int x1 = std::min(c.x1, Mathf::RoundToInt(rect.x + rect.width));
    const int y0 = std::max(c.y0, Mathf::RoundToInt(rect.y));
    const int y1 = std::min(c.y1, Mathf::RoundToInt(rect.y + rect.height));
    if (x1 <= x0 || y1 <= y0) return;
    const std::uint32_t p = Pack(color);
    if (p == 0) return;
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = Row(y);
        if ((p >> 24) == 255) {
            std::fill(row + x0, row + x1, p);
        } else {
            BlendRun(row + x0, x1 - x0, p);
        }
    }
}

void PixelCanvas::FillShape(const ShapeSpec& s) {
    if (target_ == nullptr || s.rect.width <= 0 || s.rect.height <= 0 || s.fillAmount <= 0 || s.color.a <= 0) return;
    // The remainder takes out whole turns, so 360 or -720 degrees still goes the fast way.
    const bool rotated = std::fabs(std::remainder(s.rotationDegrees, 360.0f)) > 0.01f;
    const bool radial = s.fillMethod == FillMethod::Radial360 && s.fillAmount < 1;
    if (rotated || radial) {
        // The bounding box of the turned rectangle.
        const Vec2 c = s.rect.center();
        const float th = s.rotationDegrees * kDeg2Rad;
        const float cs = std::fabs(std::cos(th)), sn = std::fabs(std::sin(th));
        // Half the extent of the turned rectangle plus one pixel for the soft edge. A 40 by 20
        // rectangle at 90 degrees gives ex 10 + 1 and ey 20 + 1.
        const float ex = (s.rect.width * cs + s.rect.height * sn) / 2 + 1;
        const float ey = (s.rect.width * sn + s.rect.height * cs) / 2 + 1;
        const PixelRect box = Bounds(c.x - ex, c.y - ey, c.x + ex, c.y + ey);
        if (!box.Empty()) FillShapeGeneral(s, box);
        return;
    }
    float fx0 = s.rect.x, fx1 = s.rect.xMax(), fy0 = s.rect.y, fy1 = s.rect.yMax();
    // A partial fill cuts only the box. FillShapeFast goes on measuring from the full s.rect, so a
    // half-filled circle is half of a circle and not a squeezed one.
    if (s.fillAmount < 1) {
        const float f = s.fillAmount;
        if (s.fillMethod == FillMethod::Horizontal) {
            if (s.fillOrigin == 0) fx1 = fx0 + s.rect.width * f;
            else fx0 = fx1 - s.rect.width * f;
        } else {
            // Rows count downwards, so filling from the bottom moves the upper edge: 0..100 at
            // 0.25 becomes 75..100.
            if (s.fillOrigin == 0) fy0 = fy1 - s.rect.height * f;  // from the bottom
            else fy1 = fy0 + s.rect.height * f;
        }
    }
    PixelRect box;
    if (s.kind == ShapeKind::Rect) {
        const PixelRect c = clip();
        // A plain rectangle is rounded to whole pixels as in FillRect, so it has no soft edge to
        // weigh later.
        box = {std::max(c.x0, Mathf::RoundToInt(fx0)), std::max(c.y0, Mathf::RoundToInt(fy0)),
               std::min(c.x1, Mathf::RoundToInt(fx1)), std::min(c.y1, Mathf::RoundToInt(fy1))};
    } else {
        box = Bounds(fx0, fy0, fx1, fy1);
        if (s.fillAmount < 1) {
            // The fill edge is hard: keep it on whole pixels.
            const PixelRect c = clip();
            // Bounds rounded the cut outwards, which would show one column or row too many: a fill
            // ending at 10.3 gets x1 11 from Bounds and 10 here.
            if (s.fillMethod == FillMethod::Horizontal) {
                box.x0 = std::max(box.x0, std::max(c.x0, Mathf::RoundToInt(fx0)));
                box.x1 = std::min(box.x1, Mathf::RoundToInt(fx1));
            } else {
                box.y0 = std::max(box.y0, std::max(c.y0, Mathf::RoundToInt(fy0)));
                box.y1 = std::min(box.y1, Mathf::RoundToInt(fy1));
            }
        }
    }
    if (!box.Empty()) FillShapeFast(s, box);
}

namespace {
// Pixels whose centres lie within `v` of `c`, inclusive; empty when x0 > x1.
struct Span {
    int x0, x1;
};
// Cheap rounding for pixel bounds: values are clamped far outside any surface first.
inline int FloorFast(float v) {
    // The clamp keeps the cast within int range, beyond which it is undefined. The cast cuts
    // towards zero, so -2.5 becomes -2 and is then lowered to -3.
    v = std::clamp(v, -1e8f, 1e8f);
    const int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}
inline int CeilFast(float v) {
    v = std::clamp(v, -1e8f, 1e8f);
    const int i = static_cast<int>(v);
    return static_cast<float>(i) < v ? i + 1 : i;
}
Span Within(float c, float v) {
    // Written as a negation so that NaN gives an empty span as well as the -1 of HalfWidthAt.
    if (!(v >= 0)) return {1, 0};
    // Pixel x has its centre at x + 0.5, hence the half. With c 10 and v 2 this is 8..11, whose
    // centres run from 8.5 to 11.5.
    return {CeilFast(c - v - 0.5f), FloorFast(c + v - 0.5f)};
}

// Fills a run of whole pixels with one premultiplied colour.
void FillRun(std::uint32_t* row, int x0, int x1, std::uint32_t p) {  // half-open
    if (x1 <= x0) return;
    if ((p >> 24) == 255) {
        std::fill(row + x0, row + x1, p);
    } else {
        BlendRun(row + x0, x1 - x0, p);
    }
}

// An interval of offsets along a row; empty when lo > hi (or either is NaN).
struct Reach {
    float lo, hi;
    [[nodiscard]] bool Empty() const { return !(lo <= hi); }
};

// Narrows `r` to the offsets x where k * x lies within [p, q]. Where k is too
// small to divide by, k * x moves by at most |k| * spread over the row (spread:
// the largest |x| of it): a `loose` narrowing keeps the row when it might meet
// [p, q], a strict one only when it surely lies inside.
void Narrow(Reach& r, float k, float p, float q, float spread, bool loose) {
    // Reached when the half size asked for is negative, as for the inner stretch of a rectangle
    // too small to have one.
    if (!(p <= q)) {
        r = {1, 0};
        return;
    }
    if (std::fabs(k) < 1e-6f) {
        const float wobble = std::fabs(k) * spread;
        const bool keep = loose ? (p <= wobble && q >= -wobble) : (p < -wobble && q > wobble);
        if (!keep) r = {1, 0};
        return;
    }
    float a = p / k, b = q / k;
    // A negative k turns the band round, so its ends are swapped. The max and min below only
    // tighten r, which lets callers chain calls to intersect several bands.
    if (a > b) std::swap(a, b);
    r.lo = std::max(r.lo, a);
    r.hi = std::min(r.hi, b);
}

// Pixels whose centres fall in [c + r.lo, c + r.hi], half-open and inside [x0, x1); none: x0 == x1.
Span PixelsOf(float c, Reach r, int x0, int x1) {
    // An empty run sits at x1 on purpose: callers draw single pixels from x0 to run.x0 and from
    // run.x1 to x1, so the first loop then covers the whole row and the second nothing.
    if (r.Empty()) return {x1, x1};
    const int a = std::max(x0, CeilFast(c + r.lo - 0.5f));
    const int b = std::min(x1, FloorFast(c + r.hi - 0.5f) + 1);
    return b > a ? Span{a, b} : Span{x1, x1};
}
}  // namespace

void PixelCanvas::FillShapeFast(const ShapeSpec& s, PixelRect box) {
    const std::uint32_t paints[2] = {Pack(s.color), Pack(s.useAltColor ? s.altColor : Darker(s.color))};
    const Vec2 c = s.rect.center();
    const float hw = s.rect.width / 2, hh = s.rect.height / 2;
    // A radius above half the shorter side would make the corners overlap. Radius 50 on a 100 by
    // 40 shape becomes 20, which gives a capsule.
    const float r = std::clamp(s.cornerRadius, 0.0f, std::min(hw, hh));
    const bool pattern = s.pattern != PatternKind::None;
    const bool ring = s.kind == ShapeKind::Ring;
    const float t = Clamp01(s.ringThickness);
    const float holeW = hw * (1 - t), holeH = hh * (1 - t);
    // Ellipse coverage runs over half a pixel of the shorter radius either side of the edge.
    const float m = std::max(1e-3f, std::min(hw, hh)), hm = std::max(1e-3f, std::min(holeW, holeH));
    // EllipseCoverage reaches 0 at k = 1 + 0.5 / m and 1 at k = 1 - 0.5 / m; for radii 20 and 10
    // that is 1.05 and 0.95. The extra 1e-4 leans both outlines towards the measured band, so
    // rounding does not make a soft pixel count as full.
    const float grow = 1 + 0.5f / m + 1e-4f, shrink = std::max(0.0f, 1 - 0.5f / m - 1e-4f);
    // For the hole the roles turn round: inside holeShrink nothing of the ring is left, and beyond
    // holeGrow the hole no longer affects a pixel.
    const float holeGrow = 1 + 0.5f / hm + 1e-4f, holeShrink = std::max(0.0f, 1 - 0.5f / hm - 1e-4f);

    std::vector<int> colParity;
    // The columns in stretches of one parity (each stretch's first column),
    // so a row of the pattern fills stretch by stretch.
    std::vector<int> stretchStart;
    if (pattern) {
        colParity.resize(static_cast<std::size_t>(box.x1 - box.x0));
        for (int x = box.x0; x < box.x1; ++x) {
            float u = (static_cast<float>(x) + 0.5f - s.rect.x) / s.rect.width;
            if (s.flipX) u = 1 - u;
            // Stripes is asked for even in a checker because it yields the column part alone. The
            // row part is added in paintAt, and (column + row) & 1 matches the sum PatternParity
            // makes, so columns are worked out once and not per row.
            const int parity = PatternParity(PatternKind::Stripes, u, 0, s);
            colParity[static_cast<std::size_t>(x - box.x0)] = parity;
            if (x == box.x0 || parity != colParity[static_cast<std::size_t>(x - 1 - box.x0)]) stretchStart.push_back(x);
        }
        // The closing entry lets fillRun read the end of the last stretch without a test of its
        // own.
        stretchStart.push_back(box.x1);
    }
    for (int y = box.y0; y < box.y1; ++y) {
        std::uint32_t* row = Row(y);
        int rowParity = 0;
        if (s.pattern == PatternKind::Checker) {
            // v runs upwards from the bottom edge while y runs down, hence the 1 - .
            float v = 1 - (static_cast<float>(y) + 0.5f - s.rect.y) / s.rect.height;
            if (s.flipY) v = 1 - v;
            rowParity = static_cast<int>(std::floor((v * s.patternScale.y + s.patternOffset.y) * 4)) & 1;
        }
        const auto paintAt = [&](int x) {
            return pattern ? paints[(colParity[static_cast<std::size_t>(x - box.x0)] + rowParity) & 1] : paints[0];
        };
        const auto fillRun = [&](int x0, int x1) {  // inclusive
            x0 = std::max(x0, box.x0);
            x1 = std::min(x1, box.x1 - 1);
            if (x1 < x0) return;
            const std::uint32_t p = paints[0];
            if (!pattern && (p >> 24) == 255) {
                std::fill(row + x0, row + x1 + 1, p);
            } else if (!pattern) {
                BlendRun(row + x0, x1 - x0 + 1, p);
            } else {
                // Finds the end of the stretch that holds x0. With starts 0, 8, 16 and the closing
                // 24, a run 10..20 fills 10..15, then 16..20, each in the colour of its first
                // pixel.
                auto next = std::upper_bound(stretchStart.begin(), stretchStart.end(), x0);
                for (int x = x0; x <= x1; ++next) {
                    const int end = std::min(x1 + 1, *next);
                    FillRun(row, x, end, paintAt(x));
                    x = end;
                }
            }
        };
        if (s.kind == ShapeKind::Rect) {
            fillRun(box.x0, box.x1 - 1);
            continue;
        }
        // Coverage is taken at pixel centres: full where the centre lies half a
        // pixel inside the edge, none beyond half a pixel outside it.
        const float dy = static_cast<float>(y) + 0.5f - c.y;
        const float ady = std::fabs(dy);
        Span edge, full;
        if (s.kind == ShapeKind::Rounded) {
            // Growing or shrinking the half sizes and the radius together leaves the corner
            // centres where they are, so the outline moves by half a pixel all round.
            edge = Within(c.x, HalfWidthAt(ShapeKind::Rounded, hw + 0.5f, hh + 0.5f, r + 0.5f, ady));
            full = Within(c.x, HalfWidthAt(ShapeKind::Rounded, hw - 0.5f, hh - 0.5f, std::max(0.0f, r - 0.5f), ady));
        } else {
            edge = Within(c.x, HalfWidthAt(ShapeKind::Circle, hw * grow, hh * grow, 0, ady));
            full = Within(c.x, HalfWidthAt(ShapeKind::Circle, hw * shrink, hh * shrink, 0, ady));
        }
        if (edge.x1 < edge.x0) continue;
        // These stay empty for shapes that are not rings, so the hole tests below fail for every
        // x.
        Span holeEdge{1, 0}, holeInside{1, 0};
        if (ring && holeW > 0 && holeH > 0) {
            holeEdge = Within(c.x, HalfWidthAt(ShapeKind::Circle, holeW * holeGrow, holeH * holeGrow, 0, ady));
            holeInside = Within(c.x, HalfWidthAt(ShapeKind::Circle, holeW * holeShrink, holeH * holeShrink, 0, ady));
        }
        const auto inSpan = [](const Span& sp, int x) { return x >= sp.x0 && x <= sp.x1; };
        int x = std::max(edge.x0, box.x0);
        const int xEnd = std::min(edge.x1, box.x1 - 1);
        // Each pass fills a covered run, jumps over the hole or measures one pixel, and moves x
        // on. With full 10..50, holeEdge 20..40 and holeInside 22..38, it fills 10..19, measures
        // 20 and 21, jumps to 39, measures 39 and 40, then fills 41..50.
        while (x <= xEnd) {
            if (inSpan(full, x) && !inSpan(holeEdge, x)) {
                const int end = (holeEdge.x0 <= holeEdge.x1 && x < holeEdge.x0) ? std::min(full.x1, holeEdge.x0 - 1)
                                                                                  : full.x1;
                fillRun(x, end);
                x = end + 1;
                continue;
            }
            if (inSpan(holeInside, x)) {
                x = holeInside.x1 + 1;
                continue;
            }
            const float dx = static_cast<float>(x) + 0.5f - c.x;
            // The spans only pick which pixels need measuring; the coverage itself comes from the
            // true sizes, not the grown ones.
            Put(row[x], paintAt(x), ShapeCoverage(s, dx, dy, hw, hh, r));
            ++x;
        }
    }
}

void PixelCanvas::FillShapeGeneral(const ShapeSpec& s, PixelRect box) {
    const std::uint32_t paints[2] = {Pack(s.color), Pack(s.useAltColor ? s.altColor : Darker(s.color))};
    const Vec2 c = s.rect.center();
    const float hw = s.rect.width / 2, hh = s.rect.height / 2;
    const float r = std::clamp(s.cornerRadius, 0.0f, std::min(hw, hh));
    const float th = s.rotationDegrees * kDeg2Rad;
    const float cs = std::cos(th), sn = std::sin(th);
    const float fill = Clamp01(s.fillAmount);
    // Radial fill sweeps clockwise from the origin: bottom, right, top, left.
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
    // Angles run counter-clockwise from the right in degrees; the clamp keeps an out-of-range
    // origin inside the table.
    const float originAngle = kOriginAngle[std::clamp(s.fillOrigin, 0, 3)];
    // Each row is walked only where the turned rectangle crosses it, grown to
    // where coverage ends (half a pixel beyond a rectangle's edge; a pixel for
    // the other shapes, as the test below cuts them off); a solid rectangle's
    // inner stretch, whose pixels are all wholly covered, is filled as one run.
    // The margin keeps both clear of rounding in either computation.
    const bool solid = s.kind == ShapeKind::Rect && fill >= 1 && s.pattern == PatternKind::None;
    // Float error grows with the size of the coordinates, so the margin does too: centre (1000,
    // 500) with half sizes 50 and 50 gives 0.01 + 0.016 = 0.026.
    const float margin = 0.01f + 1e-5f * (std::fabs(c.x) + std::fabs(c.y) + hw + hh);
    const float grow = (s.kind == ShapeKind::Rect ? 0.5f : 1.0f) + margin;
    const float reachW = hw + grow, reachH = hh + grow;
    const float dxFirst = static_cast<float>(box.x0) + 0.5f - c.x, dxLast = static_cast<float>(box.x1) - 0.5f - c.x;
    const float spread = std::max(std::fabs(dxFirst), std::fabs(dxLast));
    const auto within = [&](float dy, float a, float b, bool loose) {
        Reach reach{dxFirst, dxLast};
        // From lx = dx * cs - dy * sn, the limit |lx| <= a puts dx * cs between dy * sn - a and dy
        // * sn + a. The next line does the same for ly = dx * sn + dy * cs, and reach keeps what
        // meets both.
        Narrow(reach, cs, dy * sn - a, dy * sn + a, spread, loose);  // |lx| <= a
        Narrow(reach, sn, -dy * cs - b, -dy * cs + b, spread, loose);  // |ly| <= b
        return reach;
    };
    for (int y = box.y0; y < box.y1; ++y) {
        std::uint32_t* row = Row(y);
        const float dy = static_cast<float>(y) + 0.5f - c.y;
        const auto pixel = [&](int x) {
            const float dx = static_cast<float>(x) + 0.5f - c.x;
            // Turns the pixel's offset back into the shape's own axes, so coverage, fill and
            // pattern all turn with the shape. At 90 degrees the pixel (0, -5), straight above the
            // centre, gives lx 5 and ly 0: the shape's right side now points up.
            const float lx = dx * cs - dy * sn;
            const float ly = dx * sn + dy * cs;
            if (std::fabs(lx) > hw + 1 || std::fabs(ly) > hh + 1) return;
            const float cov = ShapeCoverage(s, lx, ly, hw, hh, r);
            if (cov <= 0) return;
            if (fill < 1) {
                bool visible = true;
                switch (s.fillMethod) {
                    case FillMethod::Horizontal: {
                        const float u = (lx + hw) / (2 * hw);
                        visible = s.fillOrigin == 0 ? u <= fill : u >= 1 - fill;
                        break;
                    }
                    case FillMethod::Vertical: {
                        const float v = (hh - ly) / (2 * hh);
                        visible = s.fillOrigin == 0 ? v <= fill : v >= 1 - fill;
                        break;
                    }
                    case FillMethod::Radial360: {
                        // ly runs down, so it is negated to make phi counter-clockwise.
                        // originAngle - phi then grows clockwise, and fmod keeps the sign, so
                        // negatives are lifted by 360. From the top (90), a pixel on the right has
                        // phi 0 and swept 90 and shows once fill passes 0.25; one on the left
                        // gives -90, so 270.
                        const float phi = std::atan2(-ly, lx) * kRad2Deg;
                        float swept = std::fmod(originAngle - phi, 360.0f);
                        if (swept < 0) swept += 360;
                        visible = swept < fill * 360;
                        break;
                    }
                }
                if (!visible) return;
            }
            std::uint32_t p = paints[0];
            if (s.pattern != PatternKind::None) {
                float u = (lx + hw) / (2 * hw), v = (hh - ly) / (2 * hh);
                if (s.flipX) u = 1 - u;
                if (s.flipY) v = 1 - v;
                p = paints[PatternParity(s.pattern, u, v, s)];
            }
            Put(row[x], p, cov);
        };
        const Reach outer = within(dy, reachW, reachH, true);
        if (outer.Empty()) continue;
        // Rounds outwards, since a pixel too many is only measured and dropped by the lambda.
        // PixelsOf rounds inwards, since its run is painted without measuring.
        const int x0 = std::max(box.x0, FloorFast(c.x + outer.lo - 0.5f));
        const int x1 = std::min(box.x1, CeilFast(c.x + outer.hi - 0.5f) + 1);
        const Span run = solid ? PixelsOf(c.x, within(dy, hw - 0.5f - margin, hh - 0.5f - margin, false), x0, x1)
                               : Span{x1, x1};
        // The three parts meet without overlapping: a pixel blended twice would come out too
        // strong in a translucent colour.
        for (int x = x0; x < run.x0; ++x) pixel(x);
        FillRun(row, run.x0, run.x1, paints[0]);
        for (int x = run.x1; x < x1; ++x) pixel(x);
    }
}

void PixelCanvas::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
    // The negated test also turns away a NaN width.
    if (target_ == nullptr || color.a <= 0 || !(width > 0)) return;
    // Below one pixel the width stays at 1 and alpha takes the difference: width 0.5 is drawn one
    // pixel wide at half the alpha.
    const float half = std::max(width, 1.0f) / 2;
    const float alphaScale = std::min(width, 1.0f);  // hairlines fade instead of thinning
    const std::uint32_t p = Pack(color.WithAlpha(color.a * alphaScale));
    const float reach = half + 1;
    const PixelRect box = Bounds(std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
                                 std::max(a.y, b.y) + reach);
    if (box.Empty()) return;
    const Vec2 d = b - a;
    const float len2 = d.SqrMagnitude();
    const float len = std::sqrt(len2);
    // Pixels nearer the segment than this are wholly covered: each row fills
    // them as one run, kept clear of rounding by a margin.
    const float margin = 0.01f + 1e-5f * (std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) + half);
    const float solid = half - 0.5f - margin;
    for (int y = box.y0; y < box.y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Only the stretch of the segment within reach of this row can touch it.
        float t0 = 0, t1 = 1;
        if (std::fabs(d.y) > 1e-4f) {
            // Solves the segment's y for the band of reach around this row. From (0, 0) to (100,
            // 50) with reach 2 and py 10.5, t runs from 0.17 to 0.25, so only x 17 to 25, widened
            // by reach, is looked at. Nearly level lines skip the division and keep the whole
            // segment.
            float ta = (py - reach - a.y) / d.y, tb = (py + reach - a.y) / d.y;
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(0.0f, ta);
            t1 = std::min(1.0f, tb);
            if (t0 > t1) continue;
        }
        const float xa = a.x + d.x * t0, xb = a.x + d.x * t1;
        int x0 = std::max(box.x0, Mathf::FloorToInt(std::min(xa, xb) - reach));
        int x1 = std::min(box.x1, Mathf::CeilToInt(std::max(xa, xb) + reach));
        std::uint32_t* row = Row(y);
        const auto pixel = [&](int x) {
            const Vec2 q{static_cast<float>(x) + 0.5f - a.x, py - a.y};
            // t marks the nearest point of the segment. Clamping it to the ends gives round caps,
            // and a line of length zero takes t 0 and becomes a dot.
            const float t = len2 > 0 ? Clamp01((q.x * d.x + q.y * d.y) / len2) : 0;
            const float ex = q.x - d.x * t, ey = q.y - d.y * t;
            const float dist = std::sqrt(ex * ex + ey * ey);
            Put(row[x], p, Clamp01(half + 0.5f - dist));
        };
        // The capsule is convex, so its row is one stretch: the hull of the end
        // discs' and the side strip's, within `radius` of the segment.
        const auto stretch = [&](float radius, bool loose) {
            Reach hull{1, 0};
            const auto join = [&hull](Reach piece) {
                if (piece.Empty()) return;
                hull = hull.Empty() ? piece : Reach{std::min(hull.lo, piece.lo), std::max(hull.hi, piece.hi)};
            };
            for (const Vec2 end : {a, b}) {
                // Half the chord that the end disc cuts from this row: radius 5 with the row 3
                // away gives sqrt(25 - 9) = 4 on either side.
                const float k = py - end.y, w2 = radius * radius - k * k;
                if (w2 >= 0) join({end.x - std::sqrt(w2), end.x + std::sqrt(w2)});
            }
            if (len2 > 1e-6f) {
                const float qy = py - a.y;
                const float first = static_cast<float>(x0) + 0.5f - a.x, last = static_cast<float>(x1) - 0.5f - a.x;
                const float spread = std::max(std::fabs(first), std::fabs(last));
                Reach strip{first, last};
                // t * len2 is q.x * d.x + qy * d.y, so 0 <= t <= 1 becomes a band for q.x * d.x.
                // In the next line q.x * d.y - qy * d.x is the distance across the line times len,
                // which is why radius is multiplied by len.
                Narrow(strip, d.x, -qy * d.y, len2 - qy * d.y, spread, loose);                       // 0 <= t <= 1
                Narrow(strip, d.y, qy * d.x - radius * len, qy * d.x + radius * len, spread, loose);  // across
                // The strip is measured from a.x and the discs in surface coordinates, so a.x is
                // added before they are joined.
                if (!strip.Empty()) join({strip.lo + a.x, strip.hi + a.x});
            }
            return hull;
        };
        // Coverage ends half a pixel beyond the line's edge.
        const Reach touched = stretch(half + 0.5f + margin, true);
        if (touched.Empty()) continue;
        x0 = std::max(x0, FloorFast(touched.lo - 0.5f));
        x1 = std::min(x1, CeilFast(touched.hi - 0.5f) + 1);
        // The centre is 0 because the hull is already in surface coordinates. A line one pixel
        // wide or thinner has half 0.5 and so a negative solid: it gets no run and each pixel is
        // measured.
        const Span run = solid > 0 ? PixelsOf(0, stretch(solid, false), x0, x1) : Span{x1, x1};
        for (int x = x0; x < run.x0; ++x) pixel(x);
        FillRun(row, run.x0, run.x1, p);
        for (int x = run.x1; x < x1; ++x) pixel(x);
    }
}

void PixelCanvas::Blit(const SDL_Surface& source, Rect dest, const BlitOptions& o) {
    // Source pixels are read directly in the layout Pack writes, and blended as premultiplied; a
    // surface in another format is skipped without drawing.
    if (target_ == nullptr || source.format == nullptr || source.format->format != SDL_PIXELFORMAT_ARGB8888) return;
    if (source.w <= 0 || source.h <= 0 || dest.width <= 0 || dest.height <= 0 || o.tint.a <= 0) return;
    const int dx0 = Mathf::RoundToInt(dest.x), dy0 = Mathf::RoundToInt(dest.y);
    // The size comes from the rounded edges, and the minimum of 1 keeps a very thin picture
    // visible and the divisions by dw and dh valid.
    const int dw = std::max(1, Mathf::RoundToInt(dest.x + dest.width) - dx0);
    const int dh = std::max(1, Mathf::RoundToInt(dest.y + dest.height) - dy0);
    const PixelRect c = clip();
    const int x0 = std::max(c.x0, dx0), x1 = std::min(c.x1, dx0 + dw);
    const int y0 = std::max(c.y0, dy0), y1 = std::min(c.y1, dy0 + dh);
    if (x1 <= x0 || y1 <= y0) return;
    const bool plainTint = o.tint == Color::White();
    const std::uint32_t ta = static_cast<std::uint32_t>(Clamp01(o.tint.a) * 255 + 0.5f);
    // The tint's colour is multiplied by its alpha as well, because the source is premultiplied
    // and a fainter pixel needs smaller colour channels too.
    const auto tc = [&](float v) { return static_cast<std::uint32_t>(Clamp01(v) * Clamp01(o.tint.a) * 255 + 0.5f); };
    const std::uint32_t tr = tc(o.tint.r), tg = tc(o.tint.g), tb = tc(o.tint.b);
    const auto* base = static_cast<const std::uint8_t*>(source.pixels);
    const bool sameSize = dw == source.w && dh == source.h;
    if (sameSize && plainTint && !o.grey && !o.flipX) {
        // Text and unscaled pictures: straight rows.
        for (int y = y0; y < y1; ++y) {
            // A vertical flip only picks another source row, so it can stay on this path; a
            // horizontal one reverses pixels within the row and cannot.
            const int sy = o.flipY ? source.h - 1 - (y - dy0) : y - dy0;
            const auto* srow = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(sy) * source.pitch);
            OverRun(Row(y) + x0, srow + (x0 - dx0), x1 - x0);
        }
        return;
    }
    std::vector<int> srcX(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        // Nearest-pixel scaling, counted from dx0 and not from the clip so that clipping does not
        // shift the picture. Four source columns over ten give 0 0 0 1 1 2 2 2 3 3. The long long
        // keeps the product from overflowing.
        int sx = sameSize ? x - dx0 : static_cast<int>((static_cast<long long>(x - dx0) * source.w) / dw);
        if (o.flipX) sx = source.w - 1 - sx;
        srcX[static_cast<std::size_t>(x - x0)] = std::clamp(sx, 0, source.w - 1);
    }
    for (int y = y0; y < y1; ++y) {
        int sy = sameSize ? y - dy0 : static_cast<int>((static_cast<long long>(y - dy0) * source.h) / dh);
        if (o.flipY) sy = source.h - 1 - sy;
        sy = std::clamp(sy, 0, source.h - 1);
        const auto* srow = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(sy) * source.pitch);
        std::uint32_t* row = Row(y);
        for (int x = x0; x < x1; ++x) {
            std::uint32_t s = srow[srcX[static_cast<std::size_t>(x - x0)]];
            if (s == 0) continue;
            if (o.grey) {
                // The weights add up to 256, so the shift keeps white at 255. As a weighted mean
                // of channels no greater than alpha, the grey is no greater than alpha either.
                const std::uint32_t l = (((s >> 16) & 255) * 77 + ((s >> 8) & 255) * 150 + (s & 255) * 29) >> 8;
                s = (s & 0xFF000000u) | (l << 16) | (l << 8) | l;
            }
            if (!plainTint) {
                // Adding 127 before the division rounds to nearest. Since tr, tg and tb are at
                // most ta, the tinted pixel stays premultiplied, as Over needs.
                const std::uint32_t a = ((s >> 24) * ta + 127) / 255;
                const std::uint32_t rr = (((s >> 16) & 255) * tr + 127) / 255;
                const std::uint32_t gg = (((s >> 8) & 255) * tg + 127) / 255;
                const std::uint32_t bb = ((s & 255) * tb + 127) / 255;
                s = (a << 24) | (rr << 16) | (gg << 8) | bb;
            }
            row[x] = Over(row[x], s);
        }
    }
}

Color PixelCanvas::ReadPixel(int x, int y) const {
    if (target_ == nullptr || x < 0 || y < 0 || x >= target_->w || y >= target_->h) return Color::Clear();
    const std::uint32_t p = Row(y)[x];
    const float a = static_cast<float>(p >> 24) / 255.0f;
    if (a <= 0) return Color::Clear();
    // Divides the alpha out again, so 0x80800000 reads back as red 1 at alpha 0.502. The min holds
    // the result at 1 if a channel is larger than its alpha. At low alpha few colour steps were
    // stored, so the original colour returns only roughly.
    const auto ch = [a](std::uint32_t v) { return std::min(1.0f, static_cast<float>(v) / 255.0f / a); };
    return {ch((p >> 16) & 255), ch((p >> 8) & 255), ch(p & 255), a};
}

}  // namespace engine
