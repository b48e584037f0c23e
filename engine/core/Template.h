#pragma once
// An object template: a builder function registered under a resource path.
// Instantiating runs the builder with the lifecycle held back, so components
// wake only once the whole tree is built and wired.
#include <functional>
#include <string>

namespace engine {

class GameObject;
class World;

using TemplateBuilder = std::function<GameObject&(World&)>;

struct Template {
    std::string path;
    TemplateBuilder build;
};

}  // namespace engine
