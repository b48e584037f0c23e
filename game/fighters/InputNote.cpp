/*
 * Wires the skill buttons of the battle controls to their locks and cool-down overlays, and shows
 * short floating notes. Awake finds the parts by path, then Start resets the cool-downs and lays
 * the hero's icons over the looks taken from the layout, so the two must run in that order. Parts
 * the layout lacks are skipped.
 */
#include "game/fighters/InputNote.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/OnScreenButton.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

// Binds a lock and (optionally) a cool-down to a button of the controls, when
// the layout has them.
void BindButton(const InputNote& note, LockInput& lock, const char* path) {
    engine::GameObject* button = engine::FindRelative(note.gameObject(), path);
    if (button == nullptr) return;
    if (lock.touchButtonSprite == nullptr) lock.touchButtonSprite = button->GetComponent<engine::OnScreenButton>();
    // The layout's own look becomes the unlocked look only when none was set before, so a preset
    // one survives.
    if (auto* image = button->GetComponent<engine::Image>(); image != nullptr && lock.normalSprite.empty()) {
        lock.normalSprite = image->look;
    }
}

// Without the overlay the cool-down keeps the parts it had; without its "Seconds" child only the
// text is left out.
void BindCoolDown(const InputNote& note, CoolDownSkill& coolDown, const std::string& path) {
    engine::GameObject* overlay = engine::FindRelative(note.gameObject(), path);
    if (overlay == nullptr) return;
    coolDown.objCoolDown = overlay;
    coolDown.imgCoolDown = overlay->GetComponent<engine::Image>();
    if (engine::GameObject* label = overlay->Find("Seconds")) coolDown.txtCoolDown = label->GetComponent<engine::Text>();
}

}  // namespace

void InputNote::Awake() {
    BindButton(*this, lockKi, "Right/BtnKi");
    BindButton(*this, lockWavo, "Right/BtnWavo");
    BindButton(*this, lockUltra, "Right/BtnUltra");
    BindButton(*this, lockFlash, "Right/BtnTeleport");
    BindCoolDown(*this, coolDownWavo, "Right/BtnWavo/CoolDown");
    BindCoolDown(*this, coolDownUltra, "Right/BtnUltra/CoolDown");
    if (txtNoti == nullptr) {
        if (engine::GameObject* note = engine::FindRelative(gameObject(), "Noti")) {
            txtNoti = note->GetComponent<engine::Text>();
            // The template itself stays hidden; ShowNoti only reads its settings.
            note->SetActive(false);
        }
    }
}

void InputNote::Start() {
    coolDownWavo.Active(0, false);
    coolDownUltra.Active(0, false);
    SetIconSkill();
}

void InputNote::ShowNoti(const std::string& noti) {
    // The text is recorded first, so the list also grows when there is no template to show it
    // with.
    notes.push_back(noti);
    if (txtNoti == nullptr) return;
    engine::GameObject& source = txtNoti->gameObject();
    engine::World& w = world();
    // The note is a new object beside the template, built from its layout and text style. A style
    // setting added to the template must be copied here too, or notes will not have it.
    engine::GameObject& copy = w.CreateObject(source.name() + "(Clone)", source.parent());
    auto& rect = copy.AddComponent<engine::RectTransform>();
    if (const auto* from = source.GetComponent<engine::RectTransform>()) {
        rect.anchorMin = from->anchorMin;
        rect.anchorMax = from->anchorMax;
        rect.pivot = from->pivot;
        rect.sizeDelta = from->sizeDelta;
        rect.SetAnchoredPosition(from->anchoredPosition());
    }
    auto& text = copy.AddComponent<engine::Text>();
    text.text = noti;
    text.fontSize = txtNoti->fontSize;
    text.alignment = txtNoti->alignment;
    text.color = txtNoti->color;
    text.bold = txtNoti->bold;
    // A note must not catch touches meant for the controls beneath it.
    text.raycastTarget = false;
    // Each copy has its own two-second life, so notes raised close together are on screen at the
    // same time.
    w.Destroy(copy, kNoteSeconds);
}

void InputNote::SetIconSkill() {
    const HeroDataRecord* hero = GameManager::Exists() ? ConfigDataManager::Hero(GameManager::I().player()) : nullptr;
    if (hero == nullptr) return;
    const int r = hero->getRank_Upped();
    // Picks the look for the hero's rank-up, or the shared one when the hero has no looks per rank
    // or the list is too short. With three entries, rank 2 takes the third and rank 3 falls back
    // to the shared look.
    auto pick = [&](const ButtonSkillSprite& one, const std::vector<ButtonSkillSprite>& perForm) {
        if (hero->useIconSkillWithRank && r >= 0 && r < static_cast<int>(perForm.size())) {
            return perForm[static_cast<std::size_t>(r)];
        }
        return one;
    };
    const ButtonSkillSprite wavo = pick(hero->btnWavoSprite, hero->btnWavoSprites);
    const ButtonSkillSprite ultra = pick(hero->btnUltraSprite, hero->btnUltraSprites);
    // An empty look in the hero's record leaves the lock's present one in place. The looks are
    // only stored here; LockInput::SetEnable puts them on the button's image.
    if (!wavo.normal.empty()) lockWavo.normalSprite = wavo.normal;
    if (!wavo.locked.empty()) lockWavo.spriteLock = wavo.locked;
    if (!ultra.normal.empty()) lockUltra.normalSprite = ultra.normal;
    // Below level 9 the locked ultra button shows the level lock (levels count from 0).
    const std::string& ultraLock = hero->getLevel() < 9 ? ultra.locked_LV : ultra.locked;
    if (!ultraLock.empty()) lockUltra.spriteLock = ultraLock;
}

}  // namespace game
