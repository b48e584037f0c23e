/*
 * Lets the player pick a language and applies it at once. Show marks the current row before it
 * activates the picker, and a pick stores, highlights and then hides. Hide only deactivates the
 * object; the callback given to Show runs from OnDisable.
 */
#include "game/ui/PopupLanguage.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AudioManager.h"
#include "game/core/BootGameManager.h"
#include "game/core/Languages.h"
#include "game/core/Localize.h"

namespace game {

void PopupLanguage::Awake() {
    engine::Button* close = nullptr;
    if (engine::Bind(*this, close, "Content/BtnClose")) close->onClick.AddListener([this] { Hide(); });
    for (int row = 0; row < kRowCount; ++row) {
        const std::string path = "Content/Rows/Row" + std::to_string(row);
        engine::Bind(*this, bgSelect[static_cast<std::size_t>(row)], path);
        engine::Button* button = nullptr;
        if (engine::Bind(*this, button, path)) button->onClick.AddListener([this, row] { OnSelectLang(row); });
    }
}

int PopupLanguage::CurrentRow() { return LanguageRowOfTable(Localisation().CurrentLanguage()); }

void PopupLanguage::ApplyLanguage(int id) {
    const LanguageRow& row = LanguageRowById(id);
    engine::PlayerPrefs::SetInt(BootGameManager::kLanguageKey, row.code);
    // Committed before the switch, so the choice is already stored when listeners react to the new
    // language.
    engine::PlayerPrefs::Save();
    Localisation().SetLanguage(row.table);
}

void PopupLanguage::Highlight(int row) {
    selected_ = row;
    // Goes over all the rows, so the earlier selection loses its mark; unbound ones are skipped.
    for (int i = 0; i < kRowCount; ++i)
        if (engine::Image* bg = bgSelect[static_cast<std::size_t>(i)]) bg->look = bgSelectCountry[i == row ? 1 : 0];
}

void PopupLanguage::Show(std::function<void()> onClosed) {
    callback = std::move(onClosed);
    isShow = true;
    Highlight(CurrentRow());
    gameObject().SetActive(true);
}

void PopupLanguage::OnSelectLang(int id) {
    if (AudioManager::Exists()) AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // Finds the row again by its language code, so the highlight follows the language and not the
    // raw id.
    const int row = LanguageRowOfCode(LanguageRowById(id).code);
    ApplyLanguage(row);
    Highlight(row);
    Hide();
}

void PopupLanguage::Hide() {
    isShow = false;
    gameObject().SetActive(false);
}

void PopupLanguage::OnDisable() {
    isShow = false;
    if (callback) {
        // Runs a copy because the callback may assign the member again, for example through Show,
        // and so destroy the function while it runs.
        auto run = callback;
        run();
    }
}

}  // namespace game
