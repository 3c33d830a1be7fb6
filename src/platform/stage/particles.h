// SPDX-License-Identifier: GPL-3.0-or-later
// Particles: short bursts of small images (sparks) that fly outward from an emitter and fade.
//
// An emitter is a display group that the game puts into its view; its particles are image nodes
// inside it. A burst starts at the group's position (in the group's parent frame) and the sparks
// fly on in that frame, so moving the emitter later does not drag them along. The game advances
// the particles with updateParticles once per frame.
#pragma once

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/stage/display.h"
#include "platform/stage/geometry.h"

namespace numbolo {

enum class EmissionShape {
    Point,  // from the emitter's position
    Ring,   // from a circle of emissionRadius about it, flying straight outward
};

struct ParticleTypeDef {
    std::string imagePath;
    float width = 8, height = 32;  // drawing size at scale 1
    int lifeMs = 1000;
    float startSpeed = 0;        // content units per second, away from the emitter
    float speedChange = 0;       // units per second gained per frame (at 60 frames a second)
    bool faceEmitter = false;    // the image's top points back at the emitter
    bool alignToMotion = false;  // the image's top points along the flight
    float startAlpha = 1;
    float fadeOutSpeed = 0;  // opacity gained per second once fadeOutDelayMs have passed
    float fadeOutDelayMs = 0;
    float startScale = 1;
    float scaleVariation = 0;   // the start scale lies between startScale and this much more
    float scaleOutSpeed = 0;    // exponential rate per second once scaleOutDelayMs have passed
    float scaleOutDelayMs = 0;  // (-3: down to 5 % in a second)
    float weight = 0;           // share of earth gravity that pulls the particle down
    EmissionShape emissionShape = EmissionShape::Point;
    float emissionRadius = 0;
    bool killOutsideScreen = false;  // dropped once outside the screen bounds
    Color colour{1, 1, 1, 1};        // start colour (the image is tinted with it)
};

class ParticleKit {
  public:
    ParticleKit();

    // A new emitter of that name at (x, y); an older emitter of the same name is replaced (its
    // particles are dropped). Returns its node, which the game adds to its view.
    NodePtr makeEmitter(const std::string& name, float x = 0, float y = 0);
    NodePtr emitterNode(const std::string& name) const;
    void defineParticleType(const std::string& name, const ParticleTypeDef& def);
    // Each start of the emitter gives `count` particles of the type, delayMs after the start,
    // all at once (durationMs 0) or spread evenly over durationMs.
    void bindParticleType(const std::string& emitter, const std::string& type, int count,
                          int delayMs = 0, int durationMs = 0);
    void setParticleColour(const std::string& type, Color colour);
    void scaleEmitter(const std::string& emitter, float scale);       // size, speed and radius
    void burstEmitter(const std::string& emitter);                    // starts it once where it is
    void burstEmitter(const std::string& emitter, float x, float y);  // moves it there first
    void updateParticles(double dtMs = 1000.0 / 60.0);
    void clearParticles();  // drops every particle and every pending emission
    size_t particleCount() const { return particles_.size(); }
    // Where particles of a type with killOutsideScreen live, in the emitters' parent frame.
    void setScreenBounds(const Bounds& bounds) { screen_ = bounds; }

  private:
    struct Binding {
        std::string type;
        int count = 0, delayMs = 0, durationMs = 0;
    };
    struct Emitter {
        NodePtr group;
        float scale = 1;
        std::vector<Binding> bindings;
    };
    struct Emission {  // a start that has not given all its particles yet
        std::string emitter;
        Binding binding;
        Point origin;
        double elapsedMs = 0;
        int emitted = 0;
    };
    struct Particle {
        NodeRef node, group;
        std::shared_ptr<const ParticleTypeDef> type;
        Point origin;  // the emitter's position at the burst
        float x = 0, y = 0, vx = 0, vy = 0;
        float scale = 1;
        double ageMs = 0;
    };
    void emit(const Emitter& emitter, const std::shared_ptr<const ParticleTypeDef>& type,
              Point origin, int count);
    bool advance(Particle& p, double dtMs);  // false when it dies
    float random01() { return std::uniform_real_distribution<float>(0, 1)(engine_); }

    std::map<std::string, Emitter> emitters_;
    std::map<std::string, std::shared_ptr<ParticleTypeDef>> types_;
    std::vector<Emission> emissions_;
    std::vector<Particle> particles_;
    Bounds screen_;        // empty: no limit
    std::mt19937 engine_;  // its own: sparks must not shift the game's random numbers
};

}  // namespace numbolo
