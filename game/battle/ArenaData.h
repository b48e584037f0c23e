#pragma once
// An arena as authored under "Map/": its bounds and spawn points, and its
// background drawn as layers of flat shapes, back to front: the sky, the far
// scenery, the near scenery and the ground. Each layer names how strongly it
// follows the camera, for whoever scrolls the backgrounds.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct ArenaShape {
    std::string look = "white";  // "white" (a box), "circle", "rounded"...
    engine::Color color = engine::Color::White();
    engine::Vec2 position{};
    engine::Vec2 size{10, 10};
    float rotation = 0;  // degrees
    // How the piece moves on its own (0 / false: it stands): its pattern
    // scrolling with the game time (drifting clouds, a flowing haze), the same
    // with a vertical offset kept, or the piece turning about its upright axis.
    float scroll = 0;
    float parallaxSpeed = 0;
    bool spin = false;

    template <class V>
    void Fields(V& v) {
        v("look", look);
        v("color", color);
        v("position", position);
        v("size", size);
        v("rotation", rotation);
        v("scroll", scroll);
        v("parallaxSpeed", parallaxSpeed);
        v("spin", spin);
    }
};

struct ArenaLayer {
    std::string name;      // "SKY", "FAR", "NEAR", "GROUND"
    float parallax = 1;    // 0: fixed to the camera; 1: moves with the world
    std::vector<ArenaShape> shapes;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("parallax", parallax);
        v("shapes", shapes);
    }
};

struct ArenaData {
    std::string title;
    float left = -300;
    float right = 300;
    float sky = 300;
    float ground = 0;
    engine::Vec3 p1SpawmPoint{-60, 60, 0};
    engine::Vec3 p2SpawmPoint{60, 60, 0};
    std::vector<ArenaLayer> layers;

    template <class V>
    void Fields(V& v) {
        v("title", title);
        v("left", left);
        v("right", right);
        v("sky", sky);
        v("ground", ground);
        v("p1SpawmPoint", p1SpawmPoint);
        v("p2SpawmPoint", p2SpawmPoint);
        v("layers", layers);
    }
};

}  // namespace game
