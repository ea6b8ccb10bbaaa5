#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Model.h"
#include "PixelText.h"
#include "Shapes.h"

namespace modelgen {

// Small deterministic random numbers for scattering props.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    float next()
    {  // in [0, 1)
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) / 16777216.0f;
    }
    float between(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

// A planet around the origin with gentle terrain; `bandAt` colours each face.
Mesh planet(float radius, int subdivisions, int seed, const BandFunction& bandAt);

// Colours a ground by a noise field over the sphere: `high` where the noise
// tops `upper`, `middle` where it tops `lower`, `low` elsewhere.
struct NoiseBands {
    float frequency;
    int seed;
    float upper, lower;
    int high, middle, low;

    int operator()(Vec3 direction) const;
};

// The side of a planet turned to the light (a unit direction in the model)
// takes `brightest` where the high band was and the high band where the
// middle one was, so that it shines on a projector; the low spots stay for
// contrast, and the shaded side keeps its own colours.
BandFunction brighterTowardsTheLight(NoiseBands shaded, int brightest, Vec3 towardsLight);

struct Person {
    Mesh body;
    Mesh head;
    Mesh all() const
    {
        Mesh m = body;
        m.append(head);
        return m;
    }
};

struct PersonStyle {
    int shirt = band::scarlet;
    int trousers = band::navy;
    int skin = band::skin;
    int hair = -1;  // no hair when negative
    bool armsUp = false;
    bool seated = false;
};

// A person about 3.2 units tall, standing on y = 0 and facing +z.
Person person(const PersonStyle& style);

// A round-crowned tree on y = 0.
Mesh tree(float height, int leaves);
// A small tuft of grass on y = 0.
Mesh tuft(float height, int band);
// Round table on y = 0.
Mesh roundTable(float radius, float height, int top, int leg);

// Stands something built on y = 0 onto the top of a planet of `radius`, at the
// spot reached by walking x and z units from the pole, turned by `yaw` about
// its own up axis. `sink` pushes it into the ground to hide terrain gaps.
Transform onPlanet(float radius, float x, float z, float yaw = 0, float sink = 0.3f);

// A spot drawn for a scattered prop: `polar` planet radii from the pole in
// direction `azimuth`, which is (x, z) on the planet.
struct ScatterSpot {
    int index;
    float polar, azimuth, x, z;
};

// Scatters `count` props over a planet of `radius` whose surface is `ground`.
// Each spot is drawn from `random`, `minPolar` to 2.8 radii from the pole;
// `piece` builds the prop (it may draw from `random` too), and an empty mesh
// leaves the spot bare. Each prop stands `sink` into the ground under it.
Mesh scatter(const Mesh& ground, float radius, int count, Random& random, float minPolar, float sink,
             const std::function<Mesh(const ScatterSpot&)>& piece);

// Text standing on y = 0, reading along +x and facing +z. Nine pixels a line
// keep words readable and cheap; short texts can afford more.
inline Mesh sign(const std::string& text, float letterHeight, int colour, float depth = 0.6f, int pixels = 9)
{
    return pixelText(text, pixels, letterHeight * 9 / (6.5f * float(pixels)), depth, colour);
}

}  // namespace modelgen
