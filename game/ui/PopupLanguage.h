#pragma once
// The language picker, shown by the dialog manager beside its stack: one row
// per language, the one the game runs in highlighted. Picking a row stores
// the choice at once and switches every shown text to it.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class PopupLanguage : public engine::Component {
public:
    static constexpr int kRowCount = 5;

    bool isShow = false;
    std::array<engine::Image*, kRowCount> bgSelect{};  // English, Vietnamese, Japanese, Portuguese, Spanish
    std::array<std::string, 2> bgSelectCountry{"panel_row", "panel_row_selected"};  // normal, selected
    std::function<void()> callback;  // run when the picker closes

    void Show(std::function<void()> onClosed);
    // Stores the row's language, highlights it, switches the texts, then closes.
    void OnSelectLang(int id);
    // Clears isShow and deactivates the picker, which runs the callback.
    void Hide();
    // The row whose background shows as selected (-1 before the first showing).
    [[nodiscard]] int selectedRow() const { return selected_; }

    // Row `id`'s language: its code stored and committed, the table switched
    // to it (every shown screen re-applies its texts through the change event).
    static void ApplyLanguage(int id);
    // The row of the language the game runs in now.
    [[nodiscard]] static int CurrentRow();

protected:
    // Takes the rows and the close button from the template.
    void Awake() override;
    void OnDisable() override;

private:
    void Highlight(int row);
    int selected_ = -1;
};

}  // namespace game
