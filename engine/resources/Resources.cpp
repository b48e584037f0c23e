/*
 * Finds assets under one root directory and keeps what it loads in shared pointers. Templates come
 * from those registered in code first, then from layout files, which are parsed once and kept in
 * their own map. Text and JSON assets share a cache keyed by type and path, and LoadJson gets its
 * input through LoadText. Failed loads return null and log at most one line per path until the
 * root changes.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Layout.h"

namespace engine {
namespace {

std::filesystem::path DefaultAssetRoot() {
    // An environment variable that is set but empty counts as unset, so the built-in default
    // applies.
    if (const char* env = std::getenv("BRAWL_ASSET_DIR"); env != nullptr && *env != '\0') return env;
#ifdef BRAWL_DEFAULT_ASSET_DIR
    return BRAWL_DEFAULT_ASSET_DIR;
#else
    return "assets";
#endif
}

// Resource paths come from data: keep them inside the asset root.
bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    const std::filesystem::path p{std::string(path)};
    // Compares whole path components, so "a/../b" is refused while a file named "a..b" is
    // accepted.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

Resources::Resources(World& world)
    : root_(world.config().assetRoot.empty() ? DefaultAssetRoot() : world.config().assetRoot) {}

// Everything read from the old root is forgotten, including which paths were reported missing.
// Templates registered in code don't depend on the root and stay.
void Resources::SetAssetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    cache_.clear();
    layouts_.clear();
    reportedMissing_.clear();
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder build) {
    // `path` is copied here because the next line moves it into the map key. Registering a path
    // again replaces the entry, while holders of the old template keep theirs alive.
    auto tmpl = std::make_shared<Template>(Template{path, std::move(build)});
    templates_[std::move(path)] = std::move(tmpl);
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    auto it = templates_.find(path);
    if (it != templates_.end()) return it->second;
    if (auto known = layouts_.find(path); known != layouts_.end()) return known->second;
    auto file = LayoutFile(path);
    if (!file) {
        LogMissingOnce(path, "template");
        return nullptr;
    }
    std::shared_ptr<const Template> tmpl;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        LogMissingOnce(path, "readable layout file");
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        if (auto layout = Layout::Parse(std::string(path), text.str())) tmpl = Layout::AsTemplate(std::move(layout));
    }
    // A null is stored too when the file can't be opened or parsed, so later calls return null
    // without reading it again until SetAssetRoot. A file that doesn't exist returned earlier and
    // is looked for again each time.
    layouts_[std::string(path)] = tmpl;
    return tmpl;
}

std::optional<std::filesystem::path> Resources::LayoutFile(std::string_view path) const {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    std::filesystem::path file = root_ / std::string(path);
    // Appends instead of replacing an extension: "ui/a.b" becomes "ui/a.b.json".
    file += ".json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    const std::filesystem::path base = root_ / std::string(path);
    std::error_code ec;
    // The order decides between files that share a name: with both list.json and list.csv present,
    // "list" resolves to the JSON one. A path that already carries its extension is tried as
    // written only after these.
    for (const char* ext : {".json", ".csv", ".txt", ".xml"}) {
        std::filesystem::path candidate = base;
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    if (base.has_extension() && std::filesystem::is_regular_file(base, ec)) return base;
    return std::nullopt;
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    const auto key = std::make_pair(std::type_index(typeid(TextAsset)), std::string(path));
    // The cast relies on the type in the key: entries under TextAsset are stored only as
    // TextAsset.
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const TextAsset>(it->second);
    auto file = Resolve(path);
    if (!file) {
        LogMissingOnce(path, "asset");
        return nullptr;  // not cached: a file that appears later is found then
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        LogMissingOnce(path, "readable asset");
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto asset = std::make_shared<TextAsset>(TextAsset{std::string(path), ss.str()});
    cache_[key] = asset;
    return asset;
}

std::size_t Resources::UnloadUnusedAssets() {
    // A JSON asset read into a record is held by the cache alone once the
    // record is gone; records made from it hold no reference to it.
    std::size_t released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of one means only the cache holds the asset. Layouts and registered templates
        // live in other maps and aren't touched.
        if (it->second.use_count() == 1) {
            it = cache_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

std::shared_ptr<const JsonAsset> Resources::LoadJson(std::string_view path) {
    const auto key = std::make_pair(std::type_index(typeid(JsonAsset)), std::string(path));
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const JsonAsset>(it->second);
    auto text = LoadText(path);
    if (!text) return nullptr;
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value. That
    // failure isn't cached, but the text is, so later calls parse the same text until its entry is
    // unloaded or the root changes.
    auto parsed = nlohmann::ordered_json::parse(text->text, nullptr, false);
    if (parsed.is_discarded()) {
        LogMissingOnce(path, "well-formed JSON asset");
        return nullptr;
    }
    auto asset = std::make_shared<JsonAsset>(JsonAsset{std::string(path), std::move(parsed)});
    cache_[key] = asset;
    return asset;
}

GameObject* InstantiateTemplate(World& world, std::string_view path, GameObject* parent) {
    auto tmpl = world.Service<Resources>().Load<Template>(path);
    return tmpl ? &world.Instantiate(*tmpl, parent) : nullptr;
}

void Resources::LogMissingOnce(std::string_view path, std::string_view what) {
    // Keyed by path alone: after "no template" is logged for a path, a later "no asset" for the
    // same path stays silent.
    if (reportedMissing_.insert(std::string(path)).second)
        LogError("[Resources] no " + std::string(what) + " at \"" + std::string(path) + "\"");
}

}  // namespace engine
