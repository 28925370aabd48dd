/*
 * Small value types whose operators return new values, so expressions can be chained freely. Rect
 * stores only an origin and a size and works out its far edges and centre when asked; Affine maps
 * points and vectors, and applyRect() feeds a Rect's corners through it and returns the box around
 * them. Equality throughout is exact float comparison, so values that differ by rounding alone
 * count as different.
 */
#pragma once
// Plain value types for 2D geometry. Units are design points unless a caller says otherwise;
// y grows upwards (origin bottom-left), angles are degrees clockwise where a node uses them.
#include <algorithm>
#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    // Edges count as inside, so a touch on the border of a sprite hits it.
    bool containsPoint(Vec2 p) const {
        // Sizes are not normalised: with a negative width maxX() lies left of minX(), and no point
        // is inside.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    bool intersectsRect(const Rect& o) const {
        // False only when one rect lies wholly beyond the other on some axis. The comparisons are
        // strict, so touching counts: spans 0..10 and 10..20 intersect, because 10 < 10 is false.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    Rect unionWith(const Rect& o) const {
        // An empty rect is not skipped: uniting a default Rect with one at (5, 5) of size 2x2
        // gives (0, 0) and size 7x7.
        float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    // (a, b) is where the unit x vector goes and (c, d) where the unit y vector goes; the defaults
    // are the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static Affine translation(float x, float y) { Affine t; t.tx = x; t.ty = y; return t; }
    static Affine scaling(float sx, float sy) { Affine t; t.a = sx; t.d = sy; return t; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (for directions and sizes).
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // this ∘ o: first o, then this.
    Affine operator*(const Affine& o) const {
        // The order of the factors matters: translation(10, 0) * scaling(2, 2) sends (1, 0) to
        // (12, 0), while the reverse product sends it to (22, 0).
        Affine r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }

    // The signed factor by which areas grow: negative when the transform mirrors, zero when it
    // flattens the plane to a line or point.
    float determinant() const { return a * d - b * c; }

    Affine inverted() const {
        float det = determinant();
        // A flattening transform has no inverse, and the identity is returned in its place. A
        // caller that must tell the two apart has to look at determinant() itself.
        if (det == 0) return {};
        float id = 1.0f / det;
        Affine r;
        r.a = d * id;
        r.b = -b * id;
        r.c = -c * id;
        r.d = a * id;
        // The new offset is the old one sent through the inverted linear part and negated. For
        // scale 2 with tx = 10, det is 4, a becomes 0.5 and tx becomes -2 * 10 * 0.25 = -5, so 12
        // maps back to 1.
        r.tx = (c * ty - d * tx) * id;
        r.ty = (b * tx - a * ty) * id;
        return r;
    }

    // Axis-aligned bounds of a rect after the transform.
    Rect applyRect(const Rect& r) const {
        // All four corners are needed, since rotation or shear can make any of them the extreme
        // one. A quarter turn (a = 0, b = 1, c = -1, d = 0) takes a 4x2 rect at the origin to
        // origin (-2, 0), size 2x4.
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                     apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

struct Color3B {
    unsigned char r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
};

// Starts with every channel at zero, alpha included, whereas a default Color3B is white.
struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
};

}  // namespace eng
