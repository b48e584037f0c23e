/*
 * Builds dialogs, the tooltip, fly-to pieces and views in code and registers the builders under
 * resource paths. RegisterScreenTemplates only stores the builders; a builder makes its object
 * tree when it is called with a world, and returns the root. A dialog builder starts from
 * DialogFrame, adds its component to the root, places labels and buttons in the content panel and
 * hands the component the parts it works with. Button listeners capture that component by
 * reference, so it must live as long as its buttons can be clicked.
 */
#include "game/ui/ScreenTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ExitGameDialog.h"
#include "game/ui/Fx_ClampItem.h"
#include "game/ui/MenuView.h"
#include "game/ui/PopupLanguage.h"
#include "game/ui/ToolTip.h"
#include "game/ui/TopUIMenu.h"
#include "game/ui/UiFactory.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;
using engine::World;

// As an anchor it makes positions offsets from the parent's centre, with y upward: {0, -120} lies
// in the lower half of a panel 380 high, whose bottom edge is at -190.
const Vec2 kCentre{0.5f, 0.5f};

// Plain pointers to the two ends a builder needs: the component goes on the root, which also holds
// the shade, and the visible parts go into content.
struct Frame {
    GameObject* root;
    GameObject* content;
};

// A dialog: a shade that takes every click beneath it and a panel "Content".
Frame DialogFrame(World& w, const char* name, Vec2 size) {
    auto& root = ui::Stretched(w, name, nullptr);
    auto& shade = ui::Stretched(w, "Shade", &root);
    ui::AddImage(shade, "dim", Color(0, 0, 0, 0.6f));
    auto& content = ui::Placed(w, "Content", &root, kCentre, {0, 0}, size);
    ui::AddImage(content, "panel_dialog");
    return {&root, &content};
}

engine::Text& Label(World& w, GameObject& parent, const char* name, std::string text, float fontSize, Vec2 position,
                    Vec2 size) {
    auto& object = ui::Placed(w, name, &parent, kCentre, position, size);
    auto& label = ui::AddText(object, std::move(text), fontSize);
    // Text takes no clicks, so a label lying over a button leaves the click to the button's image.
    label.raycastTarget = false;
    return label;
}

struct MadeButton {
    engine::Button* button;
    engine::Text* label;
};

MadeButton AddButton(World& w, GameObject& parent, const char* name, const char* look, Vec2 position, Vec2 size,
                     std::string text) {
    auto& object = ui::Placed(w, name, &parent, kCentre, position, size);
    ui::AddImage(object, look);
    auto& button = object.AddComponent<engine::Button>();
    engine::Text* label = nullptr;
    // The label gets the button's own size at offset zero and so covers it. Empty text makes no
    // label at all and leaves the pointer null, so a caller that wants to fill the label later
    // must pass a placeholder.
    if (!text.empty()) label = &Label(w, object, "Label", std::move(text), 30, {0, 0}, size);
    return {&button, label};
}

// Ties a label to its key for a dialog's localizeMonos list. Only the pointer is kept, so the text
// must outlive the record; here both belong to the same dialog.
LocalizeMono Localised(engine::Text* text, const char* key) {
    LocalizeMono label;
    label.textsLocalize = text;
    label.key = key;
    label.typeText = LocalizeMono::TypeText::ABC;
    return label;
}

GameObject& BuildMessageDialog(World& w) {
    Frame f = DialogFrame(w, "MessageDialog", {760, 380});
    auto& dialog = f.root->AddComponent<MessageDialog>();
    dialog.msg = &Label(w, *f.content, "Msg", "", 34, {0, 50}, {680, 200});
    MadeButton ok = AddButton(w, *f.content, "BtnOk", "btn_green", {0, -120}, {240, 80}, "OK");
    dialog.localizeMonos.push_back(Localised(ok.label, "Other.OK"));
    // The capture refers to the component itself, not to the local name, so it stays usable after
    // this builder returns.
    ok.button->onClick.AddListener([&dialog] { dialog.OnBack(); });
    return *f.root;
}

GameObject& BuildMessageWithOptionDialog(World& w) {
    Frame f = DialogFrame(w, "MessageWithOptionDialog", {800, 420});
    auto& dialog = f.root->AddComponent<MessageWithOptionDialog>();
    dialog.msg = &Label(w, *f.content, "Msg", "", 34, {0, 60}, {720, 200});
    // The "-" is a placeholder that makes AddButton create a label; with "" optionText would be
    // null. No listener is attached here: the button is passed on through optionButton.
    MadeButton option = AddButton(w, *f.content, "BtnOption", "btn_yellow", {-160, -130}, {280, 80}, "-");
    dialog.optionButton = option.button;
    dialog.optionText = option.label;
    MadeButton ok = AddButton(w, *f.content, "BtnOk", "btn_green", {160, -130}, {280, 80}, "OK");
    dialog.okText = ok.label;
    ok.button->onClick.AddListener([&dialog] { dialog.OnBack(); });
    MadeButton close = AddButton(w, *f.content, "BtnClose", "btn_close", {370, 180}, {64, 64}, "");
    close.button->onClick.AddListener([&dialog] { dialog.OnBack(); });
    return *f.root;
}

GameObject& BuildYesNoDialog(World& w) {
    Frame f = DialogFrame(w, "YesNoDialog", {760, 380});
    auto& dialog = f.root->AddComponent<YesNoDialog>();
    dialog.msg = &Label(w, *f.content, "Msg", "", 34, {0, 50}, {680, 200});
    // Buttons 240 wide at -150 and 150 leave a gap of 300 - 240 = 60 between them.
    MadeButton yes = AddButton(w, *f.content, "BtnYes", "btn_green", {-150, -120}, {240, 80}, "Yes");
    yes.button->onClick.AddListener([&dialog] { dialog.OnYes(); });
    MadeButton no = AddButton(w, *f.content, "BtnNo", "btn_red", {150, -120}, {240, 80}, "No");
    no.button->onClick.AddListener([&dialog] { dialog.OnNo(); });
    return *f.root;
}

GameObject& BuildExitGameDialog(World& w) {
    Frame f = DialogFrame(w, "ExitGameDialog", {760, 380});
    auto& dialog = f.root->AddComponent<ExitGameDialog>();
    // The question is fixed, so its label is not stored in the component; only the two button
    // labels are listed for localisation.
    Label(w, *f.content, "Msg", "Quit the game?", 38, {0, 50}, {680, 200});
    MadeButton ok = AddButton(w, *f.content, "BtnOk", "btn_red", {-150, -120}, {240, 80}, "OK");
    dialog.localizeMonos.push_back(Localised(ok.label, "Other.OK"));
    ok.button->onClick.AddListener([&dialog] { dialog.OnOK(); });
    MadeButton cancel = AddButton(w, *f.content, "BtnCancel", "btn_grey", {150, -120}, {240, 80}, "Cancel");
    dialog.localizeMonos.push_back(Localised(cancel.label, "Other.Cancel"));
    cancel.button->onClick.AddListener([&dialog] { dialog.OnCancel(); });
    return *f.root;
}

// The component sits on a full-screen root and the bubble moves inside it, which lets
// ToolTip::Show read the bubble's anchored position as an offset from the screen's centre. The
// child names must match the paths ToolTip::Awake binds, such as "Bubble/Bg".
GameObject& BuildToolTip(World& w) {
    auto& root = ui::Stretched(w, "ToolTip", nullptr);
    auto& tip = root.AddComponent<ToolTip>();
    auto& bubble = ui::Placed(w, "Bubble", &root, kCentre, {0, 0}, {440, 170});
    tip.rtfToolTip = bubble.GetComponent<engine::RectTransform>();
    // The background is an object of its own so that Show can mirror it without turning the text
    // upside down. The -25 is the offset Show also sets when the bubble lies above its point;
    // below the point it uses -10.
    auto& bg = ui::Placed(w, "Bg", &bubble, kCentre, {0, -25}, {440, 170});
    ui::AddImage(bg, "tooltip");
    tip.rtfBg = bg.GetComponent<engine::RectTransform>();
    tip.txtTitle = &Label(w, bubble, "Title", "", 28, {0, 50}, {400, 40});
    tip.txtTitle->bold = true;
    tip.txtInfo = &Label(w, bubble, "Info", "", 22, {0, -15}, {400, 90});
    tip.btnClose = AddButton(w, bubble, "BtnClose", "btn_close", {200, 70}, {44, 44}, "").button;
    return root;
}

GameObject& BuildPopupLanguage(World& w) {
    Frame f = DialogFrame(w, "PopupLanguage", {620, 480});
    auto& picker = f.root->AddComponent<PopupLanguage>();
    Label(w, *f.content, "Title", "Language", 38, {0, 180}, {560, 60});
    MadeButton close = AddButton(w, *f.content, "BtnClose", "btn_close", {280, 210}, {64, 64}, "");
    close.button->onClick.AddListener([&picker] { picker.Hide(); });
    return *f.root;
}

// Makes the builder for one flying piece, so the four kinds differ only in their icon. The lambda
// holds its own copy of look because it is called after this function has returned.
engine::TemplateBuilder PieceBuilder(std::string look) {
    return [look](World& w) -> GameObject& {
        auto& root = ui::Placed(w, "FxClaim", nullptr, kCentre, {0, 0}, {56, 56});
        auto& piece = root.AddComponent<Fx_ClampItem>();
        piece.rectTransform = root.GetComponent<engine::RectTransform>();
        auto& icon = ui::Stretched(w, "Icon", &root);
        piece.icon = &ui::AddImage(icon, look);
        piece.icon->raycastTarget = false;
        return root;
    };
}

// A block of the top bar: a panel with an icon, a count and a plus button.
struct Block {
    GameObject* block;
    GameObject* icon;
    engine::Text* count;
    engine::Button* plus;
};

// x is the block's offset from the bar's centre. The count reads 0 until TopUIMenu refreshes it.
Block BarBlock(World& w, GameObject& bar, const char* name, const char* look, float x) {
    auto& block = ui::Placed(w, name, &bar, kCentre, {x, 0}, {270, 64});
    ui::AddImage(block, "panel_dark");
    auto& icon = ui::Placed(w, "Icon", &block, kCentre, {-105, 0}, {52, 52});
    ui::AddImage(icon, look).raycastTarget = false;
    engine::Text& count = Label(w, block, "Count", "0", 32, {0, 0}, {150, 56});
    MadeButton plus = AddButton(w, block, "BtnPlus", "btn_plus", {108, 0}, {46, 46}, "+");
    return {&block, &icon, &count, plus.button};
}

GameObject& BuildTopBar(World& w, GameObject& parent) {
    auto& bar = ui::Placed(w, "TopUIMenu", &parent, {0.5f, 1.0f}, {0, -50}, {1240, 80});
    auto& top = bar.AddComponent<TopUIMenu>();
    // The blocks stand 310 apart and are 270 wide, which leaves gaps of 40: 4 x 270 + 3 x 40 =
    // 1200 of the bar's 1240.
    Block coin = BarBlock(w, bar, "Coin", "icon_coin", -465);
    Block gem = BarBlock(w, bar, "Gem", "icon_gem", -155);
    Block energy = BarBlock(w, bar, "Energy", "icon_energy", 155);
    Block spin = BarBlock(w, bar, "TicketSpin", "icon_ticket", 465);
    top.txtCoin = coin.count;
    top.txtGem = gem.count;
    // The names cross here: txtTicket is the energy count, while vtTicket below is the ticket-spin
    // icon and the energy icon goes to vtDogtag.
    top.txtTicket = energy.count;
    top.txtTicketSpin = spin.count;
    top.tfCoin = coin.block->GetComponent<engine::RectTransform>();
    // The coin target is the whole block, a direct child of the bar; the other three are icons one
    // level deeper. TopUIMenu::PublishTargets relies on this when it adds the parent's position
    // for those three only.
    top.vtCoin = top.tfCoin;
    top.vtGem = gem.icon->GetComponent<engine::RectTransform>();
    top.vtDogtag = energy.icon->GetComponent<engine::RectTransform>();
    top.vtTicket = spin.icon->GetComponent<engine::RectTransform>();
    auto& x2 = ui::Placed(w, "X2", gem.block, kCentre, {-70, 28}, {56, 28});
    ui::AddImage(x2, "badge_dot").raycastTarget = false;
    Label(w, x2, "Label", "x2", 20, {0, 0}, {56, 28});
    // OnRefreshItem shows or hides the entries of this list together, so the badge needs no
    // pointer of its own.
    top.objX2.push_back(&x2);
    coin.plus->onClick.AddListener([&top] { top.OnShowCoinPacks(); });
    gem.plus->onClick.AddListener([&top] { top.OnShowGemPacks(); });
    energy.plus->onClick.AddListener([&top] { top.OnShowTicket(); });
    spin.plus->onClick.AddListener([&top] { top.OnShowTicketSpin(); });
    return bar;
}

GameObject& BuildMenuView(World& w) {
    auto& root = ui::Stretched(w, "MenuView", nullptr);
    auto& menu = root.AddComponent<MenuView>();
    menu.topUIMenu = BuildTopBar(w, root).GetComponent<TopUIMenu>();
    return root;
}

GameObject& BuildEmptyView(World& w) {
    auto& root = ui::Stretched(w, "EmptyView", nullptr);
    root.AddComponent<View>();
    return root;
}

// A popup whose contents come with its own screen: an empty full-screen object.
engine::TemplateBuilder EmptyPopup(std::string name) {
    return [name](World& w) -> GameObject& { return ui::Stretched(w, name, nullptr); };
}

}  // namespace

void RegisterScreenTemplates(engine::World& world) {
    auto& resources = world.Service<engine::Resources>();
    const std::string dialogs = std::string(DialogManager::kDialogRoot) + "/";
    resources.RegisterTemplate(dialogs + "MessageDialog", BuildMessageDialog);
    resources.RegisterTemplate(dialogs + "MessageWithOptionDialog", BuildMessageWithOptionDialog);
    resources.RegisterTemplate(dialogs + "YesNoDialog", BuildYesNoDialog);
    resources.RegisterTemplate(dialogs + "ExitGameDialog", BuildExitGameDialog);
    resources.RegisterTemplate(DialogManager::kToolTipPath, BuildToolTip);
    resources.RegisterTemplate(DialogManager::kPopupLanguagePath, BuildPopupLanguage);
    resources.RegisterTemplate(DialogManager::kFxCoinPath, PieceBuilder("icon_coin"));
    resources.RegisterTemplate(DialogManager::kFxDiamondPath, PieceBuilder("icon_gem"));
    resources.RegisterTemplate(DialogManager::kFxTicketSpinPath, PieceBuilder("icon_ticket"));
    resources.RegisterTemplate(DialogManager::kFxDogtagPath, PieceBuilder("icon_energy"));

    const std::string views = std::string(ViewManager::kViewRoot) + "/";
    resources.RegisterTemplate(views + "MenuView", BuildMenuView);
    resources.RegisterTemplate(views + "EmptyView", BuildEmptyView);

    for (const char* path : {ViewManager::kPopupWinPath, ViewManager::kPopupLosePath, ViewManager::kPopupRevivePath,
                             ViewManager::kPopupDailyGiftPath, DialogManager::kPopupWinTournamentPath}) {
        if (resources.HasTemplate(path)) continue;
        const std::string p(path);
        // The object is named after the last path segment: "A/B" gives "B". A path without a slash
        // is used whole, since npos + 1 wraps round to 0.
        resources.RegisterTemplate(p, EmptyPopup(p.substr(p.rfind('/') + 1)));
    }
}

}  // namespace game
