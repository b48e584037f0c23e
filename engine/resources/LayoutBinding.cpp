/*
 * Turns a failed part lookup into one error line; it logs and changes nothing else, so FindPart
 * still returns null to its caller. The nearest LayoutInstance at or above the object supplies the
 * template path and marks where the printed object path starts. Objects with no LayoutInstance
 * above them are named by their topmost ancestor instead.
 */
#include "engine/resources/LayoutBinding.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutInstance.h"

namespace engine {
namespace {

// The layout type name when there is one, else the class name without its namespace.
std::string TypeName(const World& world, std::type_index type) {
    if (type == std::type_index(typeid(GameObject))) return "object";
    if (auto* types = world.FindService<LayoutTypes>()) {
        std::string name = types->NameOf(type);
        if (!name.empty()) return name;
    }
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must be released with free, not delete. If
    // it fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace

void ReportUnboundPart(const GameObject& object, std::string_view path, std::type_index type, bool objectFound) {
    const LayoutInstance* layout = LayoutInstance::Of(object);
    // The object's path within its template, so the line reads like the file.
    std::string within = object.name();
    if (layout != nullptr) {
        const GameObject* root = &layout->gameObject();
        within.clear();
        // Climbs from the object and prepends each name: Msg under Content under root Dialog gives
        // "Dialog/Content/Msg". Stopping at the root keeps out the names of whatever the template
        // was placed under.
        for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
            within = within.empty() ? o->name() : o->name() + "/" + within;
            if (o == root) break;
        }
    }
    const GameObject* top = &object;
    while (top->parent() != nullptr) top = top->parent();
    std::string line = "[Layout] ";
    line += layout != nullptr ? layout->path : "(built in code) " + top->name();
    line += ": ";
    line += within;
    line += objectFound ? ": the object at \"" : ": no ";
    if (objectFound) {
        line += path;
        line += "\" has no ";
        line += TypeName(object.world(), type);
    } else {
        line += TypeName(object.world(), type);
        line += " at \"";
        line += path;
        line += '"';
    }
    LogError(line);
}

}  // namespace engine
