#include "engine/debug/DebugOptions.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {

bool Matches(const DebugOptions::Entry& e, std::string_view name) {
    if (e.name == name) return true;
    return name.size() == e.category.size() + 1 + e.name.size() && name.substr(0, e.category.size()) == e.category &&
           name[e.category.size()] == '/' && name.substr(e.category.size() + 1) == e.name;
}

}  // namespace

DebugOptions::DebugOptions(World& world) : world_(&world) {
    // After the feeders (so a script's actions and the panel's stay in order), before the UI.
    hook_ = world.AddFrameHook(FramePhase::Input, [this] { RunDeferred(); }, 5);
}

DebugOptions::~DebugOptions() {
    if (world_ != nullptr) world_->RemoveFrameHook(hook_);
}

void DebugOptions::Put(Entry entry) {
    for (Entry& e : entries_) {
        if (e.category == entry.category && e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

void DebugOptions::AddInt(std::string category, std::string name, std::function<int()> get,
                          std::function<void(int)> set, int min, int max) {
    Entry e;
    e.kind = Kind::Int;
    e.category = std::move(category);
    e.name = std::move(name);
    e.get = std::move(get);
    e.set = std::move(set);
    e.min = std::min(min, max);
    e.max = std::max(min, max);
    Put(std::move(e));
}

void DebugOptions::AddAction(std::string category, std::string name, std::function<void()> run) {
    Entry e;
    e.kind = Kind::Action;
    e.category = std::move(category);
    e.name = std::move(name);
    e.run = std::move(run);
    Put(std::move(e));
}

void DebugOptions::AddInfo(std::string category, std::string name, std::function<std::string()> text) {
    Entry e;
    e.kind = Kind::Info;
    e.category = std::move(category);
    e.name = std::move(name);
    e.text = std::move(text);
    Put(std::move(e));
}

bool DebugOptions::Remove(std::string_view name) {
    return std::erase_if(entries_, [name](const Entry& e) { return Matches(e, name); }) > 0;
}

DebugOptions::Entry* DebugOptions::FindMutable(std::string_view name, Kind kind) {
    for (Entry& e : entries_)
        if (e.kind == kind && Matches(e, name)) return &e;
    return nullptr;
}

const DebugOptions::Entry* DebugOptions::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (Matches(e, name)) return &e;
    return nullptr;
}

bool DebugOptions::RunAction(std::string_view name) {
    Entry* e = FindMutable(name, Kind::Action);
    if (e == nullptr) return false;
    // Copied: the action may add or remove entries.
    std::function<void()> run = e->run;
    if (run) run();
    return true;
}

bool DebugOptions::SetInt(std::string_view name, int value) {
    Entry* e = FindMutable(name, Kind::Int);
    if (e == nullptr) return false;
    std::function<void(int)> set = e->set;
    if (set) set(std::clamp(value, e->min, e->max));
    return true;
}

std::optional<int> DebugOptions::GetInt(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.kind == Kind::Int && Matches(e, name)) return e.get ? e.get() : 0;
    return std::nullopt;
}

std::vector<std::string> DebugOptions::Categories() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (std::find(out.begin(), out.end(), e.category) == out.end()) out.push_back(e.category);
    return out;
}

std::vector<const DebugOptions::Entry*> DebugOptions::EntriesIn(std::string_view category) const {
    std::vector<const Entry*> out;
    for (const Entry& e : entries_)
        if (e.category == category) out.push_back(&e);
    return out;
}

void DebugOptions::Defer(std::function<void()> work) {
    if (world_ == nullptr) {
        work();
        return;
    }
    deferred_.push_back(std::move(work));
}

void DebugOptions::RunDeferred() {
    auto batch = std::move(deferred_);
    deferred_.clear();
    for (auto& work : batch) work();
}

}  // namespace engine
