#include "content/scenes/practice_course.h"

#include <cmath>

namespace td::practice {
namespace {

// Draws the line: heading 0 is +z, positive headings turn towards +x.
struct Pen {
    Vec3 at = kStart;
    float heading = 0.0f;
    std::vector<Vec3> points{kStart};

    Vec3 Right() const { return Vec3(std::cos(heading), 0.0f, -std::sin(heading)); }
    void Straight(float length) {
        const int n = static_cast<int>(std::ceil(length / 10.0f));
        const Vec3 dir(std::sin(heading), 0.0f, std::cos(heading));
        for (int i = 0; i < n; ++i) {
            at += dir * (length / static_cast<float>(n));
            points.push_back(at);
        }
    }
    // A bend of `degrees` (positive to the right) on `radius`.
    void Bend(float radius, float degrees) {
        const float side = degrees > 0.0f ? 1.0f : -1.0f;
        const Vec3 centre = at + Right() * (side * radius);
        const int n = static_cast<int>(std::ceil(std::abs(degrees) / 7.5f));
        const float step = degrees * kDeg2Rad / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            heading += step;
            at = centre - Right() * (side * radius);
            points.push_back(at);
        }
    }
    void SBends() {
        Bend(30.0f, 45.0f);
        Bend(30.0f, -90.0f);
        Bend(30.0f, 45.0f);
    }
};

std::vector<Vec3> CentreLine() {
    Pen pen;
    pen.Straight(250.0f);
    pen.Bend(18.0f, -180.0f);  // the hairpin at the end of the straight
    pen.Straight(15.0f);
    pen.SBends();
    pen.Straight(10.0f);
    pen.SBends();
    // Straight on down to the second hairpin, level with the start.
    pen.Straight(pen.at.z - kStart.z);
    pen.Bend(18.0f, -180.0f);
    pen.points.pop_back();  // it closes on the start
    return pen.points;
}

}  // namespace

std::vector<Vec3> CourseLine(float offset) {
    const std::vector<Vec3> line = CentreLine();
    const size_t n = line.size();
    std::vector<Vec3> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 before = line[(i + n - 1) % n], after = line[(i + 1) % n];
        const Vec3 along = glm::normalize(after - before);
        // The outside of a counter-clockwise loop is on the right of travel.
        const Vec3 right(along.z, 0.0f, -along.x);
        out[i] = line[i] + right * offset;
    }
    return out;
}

}  // namespace td::practice
