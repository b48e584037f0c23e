/*
 * Cuts a type's runtime name down to the bare class name, keeping the mangled text when it cannot
 * be demangled.
 */
#include "game/core/SingletonMono.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string ShortTypeName(const char* mangledName) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangledName;
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace game
