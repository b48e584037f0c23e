#pragma once
// A World with the screens' templates, the two managers, a loaded data store
// and a few recording views and dialogs, so tests can watch the order of the
// framework's calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/resources/Layout.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DataManager.h"
#include "game/flow/GameLayoutTypes.h"
#include "game/modes/MenuView.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ViewManager.h"

namespace screens_test {

using Journal = std::vector<std::string>;

class RecordingView : public game::View {
public:
    Journal* journal = nullptr;
    std::string name;
    int walkedIn = 0;
    void Setup(std::shared_ptr<game::ViewParams> params) override {
        View::Setup(params);
        Note("Setup");
    }
    bool PreWalkIn() override {
        Note("PreWalkIn");
        return true;
    }
    void WalkedIn() override {
        View::WalkedIn();
        ++walkedIn;
        Note("WalkedIn");
    }
    void WalkedOut() override {
        View::WalkedOut();
        Note("WalkedOut");
    }
    void OnBack() override { Note("OnBack"); }
    void Note(const char* what) const {
        if (journal != nullptr) journal->push_back(name + "." + what);
    }
};

class RecordingDialog : public game::BaseDialog {
public:
    Journal* journal = nullptr;
    std::string name;
    bool tutorial = false;
    int credited = 0;  // what a walk-in would credit: once per showing
    std::function<void(RecordingDialog&)> onSetup;  // runs inside Setup
    void Setup(std::shared_ptr<game::DialogParams> params) override {
        BaseDialog::Setup(params);
        Note("Setup");
        if (onSetup) onSetup(*this);
    }
    void WalkIn() override {
        BaseDialog::WalkIn();
        if (IsFirstWalkInOfShowing()) ++credited;
        Note("WalkIn");
    }
    void WalkOut() override {
        BaseDialog::WalkOut();
        Note("WalkOut");
    }
    [[nodiscard]] bool IsTutorial() const override { return tutorial; }
    void Note(const char* what) const {
        if (journal != nullptr) journal->push_back(name + "." + what);
    }
};

class Screens : public ::testing::Test {
protected:
    engine::World world;
    Journal journal;

    void SetUp() override {
        // Each test is a fresh process: the menu's visit count and its offer
        // of this run start over, or an earlier test's visits show a sale offer.
        game::MenuView::ResetRun();
        world.Service<engine::TouchControls>();
        world.Service<engine::UiSystem>();
        game::RegisterGameLayoutTypes(world);
        for (const char* view : {"ShopView", "HelpView", "SelectMapView", "EmptyView"}) RegisterView(view);
        RegisterDialog("PopupIAP", "A", false);
        RegisterDialog("PopupLife", "B", false);
        RegisterDialog("PopupConvert", "Tutorial", true);
        game::DataManager::I().Init(nullptr);
        // Named as the game names them, so click paths read "DialogManager/...".
        world.CreateObject("ViewManager").AddComponent<game::ViewManager>();
        world.CreateObject("DialogManager").AddComponent<game::DialogManager>();
    }

    static engine::GameObject& FullScreen(engine::World& w, const std::string& name) {
        auto& root = w.CreateObject(name);
        root.AddComponent<engine::RectTransform>().Stretch();
        return root;
    }
    void RegisterView(const std::string& name) {
        world.Service<engine::Resources>().RegisterTemplate(
            std::string(game::ViewManager::kViewRoot) + "/" + name, [this, name](engine::World& w) -> engine::GameObject& {
                auto& root = FullScreen(w, name);
                auto& view = root.AddComponent<RecordingView>();
                view.journal = &journal;
                view.name = name;
                return root;
            });
    }
    void RegisterDialog(const std::string& prefab, const std::string& name, bool tutorial) {
        world.Service<engine::Resources>().RegisterTemplate(
            std::string(game::DialogManager::kDialogRoot) + "/" + prefab,
            [this, prefab, name, tutorial](engine::World& w) -> engine::GameObject& {
                auto& root = FullScreen(w, prefab);
                auto& dialog = root.AddComponent<RecordingDialog>();
                dialog.journal = &journal;
                dialog.name = name;
                dialog.tutorial = tutorial;
                return root;
            });
    }

    game::ViewManager& views() { return game::ViewManager::I(); }
    game::DialogManager& dialogs() { return game::DialogManager::I(); }
    // Steps until the view manager has finished its switch (at most two seconds).
    void Settle() {
        for (int i = 0; i < 120 && !views().IsIdle(); ++i) world.Step();
        world.Step();
    }
    RecordingView* ViewNamed(const std::string& name) {
        for (auto* v : world.FindObjectsOfType<RecordingView>(true))
            if (v->name == name) return v;
        return nullptr;
    }
    std::vector<game::DialogIndex> StackIds() {
        std::vector<game::DialogIndex> ids;
        for (const auto& d : dialogs().dialogStack()) ids.push_back(d->dialogID);
        return ids;
    }
    bool Click(const std::string& path) { return world.Service<engine::UiSystem>().ClickPath(path); }
    void PressBack() {
        world.Service<engine::TouchControls>().PressButton(engine::TouchControls::kBackButton);
        world.Step();
        world.Service<engine::TouchControls>().ReleaseButton(engine::TouchControls::kBackButton);
        world.Step();
    }
};

// Every layout file the game ships, by template path ("ui/Popup/MessageDialog"
// for assets/ui/Popup/MessageDialog.json), sorted.
inline std::vector<std::string> LayoutTemplatePaths(engine::World& world) {
    namespace fs = std::filesystem;
    const fs::path root = world.Service<engine::Resources>().AssetRoot();
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root / "ui")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path relative = fs::relative(entry.path(), root);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The template a layout file builds, read from the file itself: the fixture
// registers recording code templates under some of these paths, and a code
// template wins over the file, so loading by path would never see the file.
inline std::shared_ptr<const engine::Template> FileTemplate(engine::World& world, const std::string& path) {
    auto file = world.Service<engine::Resources>().LayoutFile(path);
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto layout = engine::Layout::Parse(path, text.str());
    return layout ? engine::Layout::AsTemplate(std::move(layout)) : nullptr;
}

// Wakes what a file builds inactive, so its bindings run too.
inline void ActivateAll(engine::GameObject& object) {
    object.SetActive(true);
    for (engine::GameObject* child : object.children()) ActivateAll(*child);
}

}  // namespace screens_test
