#pragma once
// The developer options: whole-number fields (read and written through
// functions, kept within a range), action buttons and read-only info lines,
// grouped in categories in the order they were first used. The registry
// works without a window: tests and input scripts call actions and set
// fields by name; the developer panel (DebugPanel) draws it over the game.
//
// A World service: world.Service<DebugOptions>().
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class World;

class DebugOptions {
public:
    enum class Kind { Int, Action, Info };
    struct Entry {
        Kind kind = Kind::Action;
        std::string category;
        std::string name;
        std::function<int()> get;           // Int
        std::function<void(int)> set;       // Int
        int min = 0, max = 0;               // Int
        std::function<void()> run;          // Action
        std::function<std::string()> text;  // Info
    };

    DebugOptions() = default;
    // With a World, work the panel asks for waits for the next input phase,
    // so an action never runs in the middle of drawing.
    explicit DebugOptions(World& world);
    ~DebugOptions();
    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    // An entry with the same category and name replaces the earlier one.
    void AddInt(std::string category, std::string name, std::function<int()> get, std::function<void(int)> set,
                int min, int max);
    void AddAction(std::string category, std::string name, std::function<void()> run);
    void AddInfo(std::string category, std::string name, std::function<std::string()> text);
    // Removes every entry of that name ("Category/Name" or a plain name); true when one went.
    bool Remove(std::string_view name);

    // By plain name (the first entry of that name) or "Category/Name".
    // False when there is no such action.
    bool RunAction(std::string_view name);
    // Clamps to the field's range; false when there is no such field.
    bool SetInt(std::string_view name, int value);
    [[nodiscard]] std::optional<int> GetInt(std::string_view name) const;
    [[nodiscard]] const Entry* Find(std::string_view name) const;

    [[nodiscard]] std::vector<std::string> Categories() const;
    [[nodiscard]] std::vector<const Entry*> EntriesIn(std::string_view category) const;
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

    // Runs `work` at the next input phase (at once when there is no World).
    void Defer(std::function<void()> work);
    void RunDeferred();

private:
    void Put(Entry entry);
    [[nodiscard]] Entry* FindMutable(std::string_view name, Kind kind);

    World* world_ = nullptr;
    SubscriptionToken hook_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace engine
