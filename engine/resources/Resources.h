#pragma once
// Load<T>(path): object templates and data assets (files under the asset
// root, found by path without extension). A template is the builder
// registered under its path, else the layout file at that path (see
// Layout.h). A missing path, or one that holds something other than a T,
// gives none.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/serial/JsonRecord.h"

namespace engine {

class GameObject;
class World;

// The reader Load<T> uses for a data record with a field list.
template <JsonRecord T>
bool ReadAsset(const Json& json, T& record) {
    return ReadInto(json, record);
}

struct TextAsset {
    std::string path;
    std::string text;
};

struct JsonAsset {
    std::string path;
    nlohmann::ordered_json json;
};

class Resources {
public:
    explicit Resources(World& world);

    void SetAssetRoot(std::filesystem::path root);
    [[nodiscard]] const std::filesystem::path& AssetRoot() const { return root_; }

    void RegisterTemplate(std::string path, TemplateBuilder build);
    [[nodiscard]] bool HasTemplate(std::string_view path) const { return templates_.count(std::string(path)) != 0; }
    // The layout file a template path names ("ui/Popup/X": ui/Popup/X.json under the root), if there is one.
    [[nodiscard]] std::optional<std::filesystem::path> LayoutFile(std::string_view path) const;

    template <class T>
    [[nodiscard]] std::shared_ptr<const T> Load(std::string_view path);

    // The file a data path names (".json", ".csv", ".txt", ".xml" tried in turn), if any.
    [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    // Forgets the loaded data assets, so changed files are read again.
    void ClearCache() {
        cache_.clear();
        layouts_.clear();
    }
    // Forgets the loaded data assets that nothing outside the cache holds any
    // more (a screen that has gone); returns how many. What is still in use stays.
    std::size_t UnloadUnusedAssets();
    [[nodiscard]] std::size_t cachedCount() const { return cache_.size(); }

private:
    std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    std::shared_ptr<const JsonAsset> LoadJson(std::string_view path);
    void LogMissingOnce(std::string_view path, std::string_view what);

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
    // Layout templates read so far; null: the file is malformed (reported once).
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> layouts_;
    std::set<std::string, std::less<>> reportedMissing_;
};

// An instance of the template at `path` under `parent`, or null when there is
// none (Resources logs the missing path once).
GameObject* InstantiateTemplate(World& world, std::string_view path, GameObject* parent = nullptr);

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
    if constexpr (std::is_same_v<T, Template>) {
        return LoadTemplate(path);
    } else if constexpr (std::is_same_v<T, TextAsset>) {
        return LoadText(path);
    } else if constexpr (std::is_same_v<T, JsonAsset>) {
        return LoadJson(path);
    } else {
        // A data record: a JSON asset read into a fresh T by the record's own reader,
        // `bool ReadAsset(const nlohmann::ordered_json&, T&)`, found next to T.
        const auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
        if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const T>(it->second);
        auto json = LoadJson(path);
        if (!json) return nullptr;
        auto record = std::make_shared<T>();
        if (!ReadAsset(json->json, *record)) return nullptr;
        cache_[key] = record;
        return record;
    }
}

}  // namespace engine
