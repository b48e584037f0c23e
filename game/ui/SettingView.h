#pragma once
// The settings dialog: four switches (sound, music, vibration, notifications)
// each committed the moment it changes, the balances, the version, the
// language the game runs in with its picker, and the ways out: the shop, the
// credits and the maker's social page.
#include <array>
#include <memory>
#include <string>

#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class SettingView : public BaseDialog {
public:
    // The maker's social page, in the network's own app when it is installed, else in the browser.
    static constexpr const char* kSocialAppPackage = "com.facebook.katana";
    static constexpr const char* kSocialAppLink = "fb://page/brawl.fighting.game";
    static constexpr const char* kSocialPageUrl = "https://www.facebook.com/brawl.fighting.game";

    engine::GameObject* objSoundOn = nullptr;
    engine::GameObject* objSoundOff = nullptr;
    engine::GameObject* objMusicOn = nullptr;
    engine::GameObject* objMusicOff = nullptr;
    engine::GameObject* objVibrateOn = nullptr;
    engine::GameObject* objVibrateOff = nullptr;
    engine::GameObject* objNotificationOn = nullptr;
    engine::GameObject* objNotificationOff = nullptr;
    engine::Button* btnBack = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtGem = nullptr;
    engine::Text* txtVersion = nullptr;
    engine::Text* txtLanguage = nullptr;
    engine::Text* txtCountryCurrent = nullptr;
    engine::Image* imgCountryCurrent = nullptr;
    std::array<std::string, 5> spritesFlag{"flag_en", "flag_vi", "flag_ja", "flag_pt", "flag_es"};

    void Setup(std::shared_ptr<DialogParams> params) override;
    void WalkIn() override;
    void WalkOut() override;

    // Each switch is given the setting as it stands and stores the opposite.
    void OnSoundChange(bool isOn);
    void OnMusicChange(bool isOn);
    void OnVibrateChange(bool isOn);
    void OnNotificationChange(bool isOn);
    void OnShowTableLang();
    void OnSelectLang(int id);
    void OnClose();
    void OnFB();
    // The shop popup over the settings.
    void OnShowIAP();
    // The credits view, once the settings are closed.
    void OnCredit();
    void OnGiftCode() {}
    // The flag and name of the language with this code (another code shows English).
    void OnResetBgSelect(int code);

    [[nodiscard]] static bool checkPackageAppIsPresent(const std::string& package);
    // The settings section of the state dump.
    static void RegisterDumpSection(engine::World& world);

protected:
    // Takes its parts from the template and wires the switches and buttons.
    void Awake() override;
    void OnDisable() override;

private:
    void ShowPairs();
    void OnChangeMoney();
    void Unsubscribe();
};

}  // namespace game
