/*
 * Small vector, matrix and quaternion kit for building models in code. A Transform acts on column
 * vectors through a row-major 3x3 part, so products read right to left: the rightmost factor meets
 * the point first. Chains of translate, rotate and scale place geometry, while toQuat and rotation
 * convert the turning part to the quaternions that joints and animation keys use, and back. Angles
 * are in radians.
 */
#pragma once

#include <array>
#include <cmath>

namespace modelgen {

constexpr float pi = 3.14159265358979f;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator*(float s, Vec3 a)
{
    return a * s;
}
inline float dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a)
{
    return std::sqrt(dot(a, a));
}
// A zero vector comes back as zero instead of dividing by zero, so a collapsed triangle gets a
// zero normal and no NaN.
inline Vec3 normalize(Vec3 a)
{
    float l = length(a);
    return l > 0 ? a * (1.0f / l) : Vec3{};
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t)
{
    return a + (b - a) * t;
}

// Affine transform: a 3x3 linear part (rows) and a translation.
struct Transform {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vec3 t{};

    Vec3 apply(Vec3 p) const
    {
        return Vec3{m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
                    m[6] * p.x + m[7] * p.y + m[8] * p.z} +
               t;
    }
    float determinant() const
    {
        return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
               m[2] * (m[3] * m[7] - m[4] * m[6]);
    }
};

// a * b applies b first, then a.
inline Transform operator*(const Transform& a, const Transform& b)
{
    Transform r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 3 + j] = a.m[i * 3] * b.m[j] + a.m[i * 3 + 1] * b.m[3 + j] + a.m[i * 3 + 2] * b.m[6 + j];
    // b's offset passes through the whole of a, so scale(2) * translate(1, 0, 0) moves by 2, the
    // reverse order by 1.
    r.t = a.apply(b.t);
    return r;
}

inline Transform translate(Vec3 v)
{
    Transform r;
    r.t = v;
    return r;
}
inline Transform translate(float x, float y, float z)
{
    return translate(Vec3{x, y, z});
}
inline Transform scale(float x, float y, float z)
{
    Transform r;
    r.m = {x, 0, 0, 0, y, 0, 0, 0, z};
    return r;
}
inline Transform scale(float s)
{
    return scale(s, s, s);
}
inline Transform rotateX(float a)
{
    Transform r;
    float c = std::cos(a), s = std::sin(a);
    r.m = {1, 0, 0, 0, c, -s, 0, s, c};
    return r;
}
inline Transform rotateY(float a)
{
    Transform r;
    float c = std::cos(a), s = std::sin(a);
    r.m = {c, 0, s, 0, 1, 0, -s, 0, c};
    return r;
}
inline Transform rotateZ(float a)
{
    Transform r;
    float c = std::cos(a), s = std::sin(a);
    r.m = {c, -s, 0, s, c, 0, 0, 0, 1};
    return r;
}

// Places something modelled at the north pole (+y) onto a sphere of the given
// radius, tilted by `polar` away from the pole towards azimuth `azimuth`
// (0 = +x, pi/2 = -z), then turned by `heading` about its own up axis.
inline Transform onSphere(float radius, float polar, float azimuth, float heading = 0)
{
    // With polar pi/2 and azimuth 0, the origin is raised to (0, radius, 0) and rotateZ(-pi/2)
    // swings it to (radius, 0, 0). The heading must stay rightmost, or it would no longer turn the
    // object about its own up axis.
    return rotateY(azimuth) * rotateZ(-polar) * translate(0, radius, 0) * rotateY(heading);
}

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

inline Quat axisAngle(Vec3 axis, float angle)
{
    Vec3 a = normalize(axis);
    float s = std::sin(angle / 2);
    return {a.x * s, a.y * s, a.z * s, std::cos(angle / 2)};
}

inline Quat operator*(Quat a, Quat b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Needs a unit quaternion; with any other length the result is not a pure rotation.
inline Transform rotation(Quat q)
{
    Transform r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    r.m = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),
           2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
           2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y)};
    return r;
}

// Quaternion of the rotation part of a rigid transform.
inline Quat toQuat(const Transform& t)
{
    const auto& m = t.m;
    // Each branch divides by four times one component, so the tests pick one that is well away
    // from zero. A half turn about y has trace -1 and m[4] = 1, takes the third branch with s = 4
    // and gives y = 1, w = 0. Scaling in the matrix would spoil the result.
    float trace = m[0] + m[4] + m[8];
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1) * 2;
        q = {(m[7] - m[5]) / s, (m[2] - m[6]) / s, (m[3] - m[1]) / s, s / 4};
    } else if (m[0] > m[4] && m[0] > m[8]) {
        float s = std::sqrt(1 + m[0] - m[4] - m[8]) * 2;
        q = {s / 4, (m[1] + m[3]) / s, (m[2] + m[6]) / s, (m[7] - m[5]) / s};
    } else if (m[4] > m[8]) {
        float s = std::sqrt(1 + m[4] - m[0] - m[8]) * 2;
        q = {(m[1] + m[3]) / s, s / 4, (m[5] + m[7]) / s, (m[2] - m[6]) / s};
    } else {
        float s = std::sqrt(1 + m[8] - m[0] - m[4]) * 2;
        q = {(m[2] + m[6]) / s, (m[5] + m[7]) / s, s / 4, (m[3] - m[1]) / s};
    }
    return q;
}

// Inverse of a rotation followed by a translation.
inline Transform inverseRigid(const Transform& t)
{
    Transform r;
    r.m = {t.m[0], t.m[3], t.m[6], t.m[1], t.m[4], t.m[7], t.m[2], t.m[5], t.m[8]};
    // r.t is still zero here, so apply only rotates. From p' = R p + t follows p = R^T p' - R^T t,
    // and the transpose inverts R only when there is no scaling.
    Vec3 moved = r.apply(t.t);
    r.t = moved * -1.0f;
    return r;
}

}  // namespace modelgen
