#pragma once
// A player as the profile names them.
#include <string>

namespace game {

class User {
public:
    virtual ~User() = default;
    std::string name;  // "" when new
};

}  // namespace game
