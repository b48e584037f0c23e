/*
 * Shows and changes the player's settings. Awake finds the parts and wires the buttons, Setup
 * fills in version, language and switches, and WalkIn shows the balances and follows DataManager's
 * item changes until WalkOut or OnDisable ends that. A switch handler receives the value read at
 * the click, stores its opposite, saves the preferences and draws the value read back. The dialog
 * keeps no copy of the settings, so what it shows comes from DataManager.
 */
#include "game/ui/SettingView.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Languages.h"
#include "game/core/Localize.h"
#include "game/services/GameNotificationsManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/PopupLanguage.h"
#include "game/ui/ViewManager.h"
#include "game/ui/PopupIapParams.h"

namespace game {
namespace {

void Click() { AudioManager::I().PlaySound(MenuSoundIndex::CLICK); }

// With both parts present exactly one of them is active; a null part is skipped.
void ShowPair(engine::GameObject* on, engine::GameObject* off, bool isOn) {
    if (on != nullptr) on->SetActive(isOn);
    if (off != nullptr) off->SetActive(!isOn);
}

// Gives null when no device service is registered, so each caller tests the result.
engine::Device* FindDevice() { return engine::World::Current().FindService<engine::Device>(); }

}  // namespace

void SettingView::Awake() {
    BaseDialog::Awake();
    // Paths start at this dialog's object and must match the layout. The code below tests these
    // pointers before use, so the dialog copes with a part that was not found.
    engine::Bind(*this, objSoundOn, "Content/Switches/Sound/Switch/On");
    engine::Bind(*this, objSoundOff, "Content/Switches/Sound/Switch/Off");
    engine::Bind(*this, objMusicOn, "Content/Switches/Music/Switch/On");
    engine::Bind(*this, objMusicOff, "Content/Switches/Music/Switch/Off");
    engine::Bind(*this, objVibrateOn, "Content/Switches/Vibrate/Switch/On");
    engine::Bind(*this, objVibrateOff, "Content/Switches/Vibrate/Switch/Off");
    engine::Bind(*this, objNotificationOn, "Content/Switches/Notification/Switch/On");
    engine::Bind(*this, objNotificationOff, "Content/Switches/Notification/Switch/Off");
    engine::Bind(*this, btnBack, "Content/BtnClose");
    engine::Bind(*this, txtCoin, "Content/Balances/Coin/Count");
    engine::Bind(*this, txtGem, "Content/Balances/Gem/Count");
    engine::Bind(*this, txtVersion, "Content/Version");
    engine::Bind(*this, txtLanguage, "Content/Language/Label");
    engine::Bind(*this, txtCountryCurrent, "Content/Language/BtnLanguage/Name");
    engine::Bind(*this, imgCountryCurrent, "Content/Language/BtnLanguage/Flag");
    if (btnBack != nullptr) btnBack->onClick.AddListener([this] { OnClose(); });

    DataManager& data = DataManager::I();
    // The switch lambdas read the setting at the click. Reading it once here would make every
    // click store the same value, and the switch would turn only the first time.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Content/Switches/Sound/Switch", [this, &data] { OnSoundChange(data.isSoundOn()); }},
        {"Content/Switches/Music/Switch", [this, &data] { OnMusicChange(data.isMusicOn()); }},
        {"Content/Switches/Vibrate/Switch", [this, &data] { OnVibrateChange(data.isVibrateOn()); }},
        {"Content/Switches/Notification/Switch", [this, &data] { OnNotificationChange(data.isNotification()); }},
        {"Content/Language/BtnLanguage", [this] { OnShowTableLang(); }},
        {"Content/Buttons/BtnShop", [this] { OnShowIAP(); }},
        {"Content/Buttons/BtnCredit", [this] { OnCredit(); }},
        {"Content/Buttons/BtnSocial", [this] { OnFB(); }},
    };
    for (const auto& [path, handler] : buttons) {
        engine::Button* button = nullptr;
        // Bind reports whether it found the button; a path without one just leaves that action
        // out.
        if (engine::Bind(*this, button, path)) button->onClick.AddListener(handler);
    }
}

void SettingView::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(std::move(params));
    if (txtVersion != nullptr) {
        const engine::Device* device = FindDevice();
        txtVersion->text = "v." + (device != nullptr ? device->Version() : std::string());
    }
    // The running language goes in as a code, which OnResetBgSelect turns back into a row.
    OnResetBgSelect(LanguageRowById(PopupLanguage::CurrentRow()).code);
    ShowPairs();
}

void SettingView::ShowPairs() {
    const DataManager& data = DataManager::I();
    ShowPair(objSoundOn, objSoundOff, data.isSoundOn());
    ShowPair(objMusicOn, objMusicOff, data.isMusicOn());
    ShowPair(objVibrateOn, objVibrateOff, data.isVibrateOn());
    ShowPair(objNotificationOn, objNotificationOff, data.isNotification());
}

void SettingView::WalkIn() {
    BaseDialog::WalkIn();
    if (GlobalGUI::Exists()) GlobalGUI::I().loadUIView().EndLoadView(nullptr);
    OnChangeMoney();
    DataManager& data = DataManager::I();
    // Removing first keeps a single subscription even if WalkIn runs twice with no WalkOut
    // between.
    data.OnItemChange.Unsubscribe(this);
    data.OnItemChange.Subscribe(this, [this] { OnChangeMoney(); });
}

void SettingView::WalkOut() {
    BaseDialog::WalkOut();
    Unsubscribe();
}

void SettingView::OnDisable() {
    BaseDialog::OnDisable();
    Unsubscribe();
}

// Both WalkOut and OnDisable call this, so a dialog disabled without walking out is covered too,
// and a second call may follow the first. The Exists test keeps teardown from asking for a manager
// that is already gone.
void SettingView::Unsubscribe() {
    if (DataManager::Exists()) DataManager::I().OnItemChange.Unsubscribe(this);
}

void SettingView::OnChangeMoney() {
    const DataManager& data = DataManager::I();
    // marev is the coin balance and diamond the gem balance.
    if (txtCoin != nullptr) txtCoin->text = std::to_string(data.marev());
    if (txtGem != nullptr) txtGem->text = std::to_string(data.diamond());
}

// ---------------------------------------------------------------- switches

void SettingView::OnSoundChange(bool isOn) {
    DataManager::I().SetSoundOn(!isOn);
    engine::PlayerPrefs::Save();
    Click();  // heard only when the sound is on now
    ShowPair(objSoundOn, objSoundOff, DataManager::I().isSoundOn());
}

void SettingView::OnMusicChange(bool isOn) {
    Click();
    DataManager::I().SetMusicOn(!isOn);
    engine::PlayerPrefs::Save();
    AudioManager& audio = AudioManager::I();
    // Read back rather than taken as !isOn, so both the music and the switch follow what was
    // stored.
    if (DataManager::I().isMusicOn()) {
        audio.PlayMusic(MusicIndex::MENU);
    } else {
        audio.StopMusic();
    }
    ShowPair(objMusicOn, objMusicOff, DataManager::I().isMusicOn());
}

void SettingView::OnVibrateChange(bool isOn) {
    Click();
    DataManager::I().SetVibrateOn(!isOn);
    engine::PlayerPrefs::Save();
    ShowPair(objVibrateOn, objVibrateOff, DataManager::I().isVibrateOn());
}

void SettingView::OnNotificationChange(bool isOn) {
    Click();
    // The change goes through the notifications manager, while the value for the log and the
    // switch is read from DataManager, so both report what was actually stored.
    GameNotificationsManager::I().SetEnableNotification(!isOn);
    engine::PlayerPrefs::Save();
    const bool stored = DataManager::I().isNotification();
    engine::LogInfo(std::string("isNotification_") + (stored ? "True" : "False"));
    ShowPair(objNotificationOn, objNotificationOff, stored);
}

// ---------------------------------------------------------------- language

void SettingView::OnResetBgSelect(int code) {
    // The row indexes spritesFlag, so it must be 0 to 4 and the flags must keep the order of the
    // language rows: row 2 gives "flag_ja". A further language needs its flag added there.
    const int row = LanguageRowOfCode(code);
    if (imgCountryCurrent != nullptr) imgCountryCurrent->look = spritesFlag[static_cast<std::size_t>(row)];
    if (txtCountryCurrent != nullptr) txtCountryCurrent->text = LanguageRowById(row).displayName;
    // Looked up again because the language may have just changed.
    if (txtLanguage != nullptr) txtLanguage->text = game::Localize("Setting.Language");
}

void SettingView::OnShowTableLang() {
    Click();
    // The callback may come after this dialog is gone; the Ref then yields null and nothing is
    // touched, where a captured this would dangle.
    engine::Ref<SettingView> self(this);
    DialogManager::I().ShowPopupLanguage([self] {
        if (SettingView* view = self.get()) view->OnResetBgSelect(LanguageRowById(PopupLanguage::CurrentRow()).code);
    });
}

void SettingView::OnSelectLang(int id) {
    // Applied first, so that the label OnResetBgSelect localises comes out in the new language.
    PopupLanguage::ApplyLanguage(id);
    OnResetBgSelect(LanguageRowById(id).code);
}

// ---------------------------------------------------------------- ways out

void SettingView::OnClose() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    DialogManager::I().HideAndRun(this, nullptr);
}

// The package name must match in full; having no device counts as not installed.
bool SettingView::checkPackageAppIsPresent(const std::string& package) {
    const engine::Device* device = FindDevice();
    if (device == nullptr) return false;
    const std::vector<std::string> installed = device->InstalledApplications();
    return std::find(installed.begin(), installed.end(), package) != installed.end();
}

void SettingView::OnFB() {
    Click();
    engine::Device* device = FindDevice();
    if (device == nullptr) return;
    device->OpenURL(checkPackageAppIsPresent(kSocialAppPackage) ? kSocialAppLink : kSocialPageUrl);
}

void SettingView::OnShowIAP() {
    Click();
    DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::PACKS));
}

void SettingView::OnCredit() {
    Click();
    // The view switch is handed over to run once the settings are hidden. The lambda captures
    // nothing, so it does not need this dialog to be there still.
    DialogManager::I().HideAndRun(this, [] { ViewManager::I().SwitchViewBehindCurtain(ViewIndex::CreditView); });
}

void SettingView::RegisterDumpSection(engine::World& world) {
    // The section captures no dialog, so it can report while no settings dialog is open. Until
    // DataManager is initialised it returns a null JSON value; musicPlaying and openedUrls are
    // left out when their service is absent.
    world.Service<engine::StateDump>().AddSection("settings", [] {
        nlohmann::ordered_json j;
        if (!DataManager::Exists() || !DataManager::I().IsInitialised()) return j;
        const DataManager& data = DataManager::I();
        j["sound"] = data.isSoundOn();
        j["music"] = data.isMusicOn();
        j["vibrate"] = data.isVibrateOn();
        j["notification"] = data.isNotification();
        j["language"] = Localisation().CurrentLanguage();
        if (AudioManager::Exists()) j["musicPlaying"] = AudioManager::I().isMusicPlaying();
        j["ratingCounter"] = data.saveData.ratingCounter_;
        if (const engine::Device* device = FindDevice()) j["openedUrls"] = device->OpenedUrls();
        return j;
    });
}

}  // namespace game
