#pragma once
// What each of the view manager's kept popups does when it is shown, by the
// popup's template path. The folder that owns a popup registers its own hook
// with its layout types, so the view framework names none of the screens.
#include <functional>
#include <map>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class PopupShowHooks {
public:
    using Hook = std::function<void(engine::GameObject&)>;

    static void Register(engine::World& world, const std::string& path, Hook hook);
    // Runs the hook registered for `path`; nothing for a popup without one.
    void Run(const std::string& path, engine::GameObject& popup) const;

private:
    std::map<std::string, Hook, std::less<>> hooks_;
};

}  // namespace game
