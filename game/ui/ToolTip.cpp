#include "game/ui/ToolTip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/DialogManager.h"

namespace game {
namespace {
constexpr const char* kAutoClose = "OnClose";
}

void ToolTip::Awake() {
    engine::Bind(*this, rtfToolTip, "Bubble");
    engine::Bind(*this, rtfBg, "Bubble/Bg");
    engine::Bind(*this, txtTitle, "Bubble/Title");
    engine::Bind(*this, txtInfo, "Bubble/Info");
    engine::Bind(*this, btnClose, "Bubble/BtnClose");
    if (btnClose != nullptr) btnClose->onClick.AddListener([this] { OnClose(); });
}

void ToolTip::Show(engine::Vec3 position, const std::string& title, const std::string& info,
                   std::function<void()> hide, float hideTime) {
    // A close timed by an earlier showing must not cut this one short.
    CancelInvoke(kAutoClose);
    onHide = std::move(hide);
    if (txtTitle != nullptr) txtTitle->text = title;
    if (txtInfo != nullptr) txtInfo->text = info;
    if (rtfToolTip == nullptr) {
        transform().SetPosition(position);
    } else {
        // The bubble is placed against the screen: the tooltip's own rect
        // stays over the whole screen, so the bubble's anchored position,
        // read after it is moved to the point, is where that point lies from
        // the screen's centre (not the offset a previous showing left).
        if (auto* own = GetComponent<engine::RectTransform>()) {
            own->Stretch();
            own->transform().localScale = {1, 1, 1};
        }
        rtfToolTip->transform().SetPosition(position);
        const engine::Vec2 at = rtfToolTip->anchoredPosition();
        float halfWidth = 640;
        if (auto* managerRect = DialogManager::I().gameObject().GetComponent<engine::RectTransform>())
            halfWidth = managerRect->rect().width * 0.5f;
        const float margin = rtfBg != nullptr ? rtfBg->rect().width * 0.5f - 20 : 0;
        const float lo = margin - halfWidth;
        const float hi = halfWidth - margin;
        const float x = lo <= hi ? std::clamp(at.x, lo, hi) : 0.0f;
        if (at.y < 0) {
            rtfToolTip->SetAnchoredPosition({x, at.y + 100});
            if (rtfBg != nullptr) {
                rtfBg->transform().localScale = {1, 1, 1};
                rtfBg->SetAnchoredPosition({0, -25});
            }
        } else {
            rtfToolTip->SetAnchoredPosition({x, at.y - 80});
            if (rtfBg != nullptr) {
                rtfBg->transform().localScale = {1, -1, 1};
                rtfBg->SetAnchoredPosition({0, -10});
            }
        }
    }
    if (hideTime > 0) Invoke(kAutoClose, hideTime, [this] { OnClose(); });
    gameObject().SetActive(true);
}

void ToolTip::OnClose() {
    CancelInvoke(kAutoClose);
    gameObject().SetActive(false);
    if (onHide) {
        auto hide = onHide;
        hide();
    }
}

void ToolTip::CloseSilently() {
    CancelInvoke(kAutoClose);
    gameObject().SetActive(false);
}

}  // namespace game
