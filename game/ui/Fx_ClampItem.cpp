/*
 * Carries one reward piece through its flight and reports how it ended once per run. OnRun stores
 * the two callbacks and starts the tweens, the last of which calls Arrive; Arrive settles the
 * piece as landed and then destroys it, at once or when its burst is over. OnDestroy and
 * OnApplicationQuit settle it as lost, which does nothing after a landing.
 */
#include "game/ui/Fx_ClampItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void Fx_ClampItem::Awake() {
    engine::Bind(*this, rectTransform, "");
    engine::Bind(*this, icon, "Icon");
}

void Fx_ClampItem::OnRun(engine::Vec3 from, engine::Vec3 to, float duration, float delay,
                         std::function<void()> done, int value, std::function<void()> lost) {
    done_ = std::move(done);
    lost_ = std::move(lost);
    settled_ = false;
    transform().SetPosition(from);
    if (txtValue != nullptr) txtValue->text = "x" + std::to_string(value);
    auto& tweens = world().Service<engine::TweenSystem>();
    if (!useScaleIcon || icon == nullptr) {
        tweens.LocalMove(transform(), to, duration).SetDelay(delay).SetEase(engine::Ease::InBack).OnComplete([this] {
            Arrive();
        });
        return;
    }
    engine::Transform& iconTransform = icon->transform();
    const engine::Vec3 scale = iconTransform.localScale;
    // The swell takes a fixed second before the flight's own delay starts: with delay 0.5 and
    // duration 1 the piece lands about 2.5 seconds after the call, against 1.5 without the icon
    // scaling.
    tweens.Scale(iconTransform, scale * 1.5f, 1.0f).OnComplete([this, scale, to, duration, delay] {
        auto& t = world().Service<engine::TweenSystem>();
        if (icon != nullptr) t.Scale(icon->transform(), scale, duration).SetDelay(delay).SetEase(engine::Ease::InBack);
        t.LocalMove(transform(), to, duration).SetDelay(delay).SetEase(engine::Ease::InBack).OnComplete([this] {
            Arrive();
        });
    });
}

void Fx_ClampItem::Arrive() {
    // Settling comes first, so the OnDestroy that follows finds the piece settled and `lost`
    // cannot run.
    Settle(true);
    if (txtValue != nullptr) txtValue->text.clear();
    if (icon != nullptr) icon->SetEnabled(false);
    if (particleDone == nullptr) {
        world().Destroy(gameObject());
        return;
    }
    particleDone->SetActive(true);
    StartCoroutine(DestroyWhenBurstStops());
}

engine::Routine Fx_ClampItem::DestroyWhenBurstStops() {
    // The piece lives exactly as long as its burst, however long that is.
    engine::ParticleEmitter* burst = particleDone->GetComponentInChildren<engine::ParticleEmitter>();
    if (burst != nullptr && !burst->IsEmitting()) burst->Play();
    // With no emitter found the loop is skipped and the piece goes at once.
    engine::Ref<engine::ParticleEmitter> alive(burst);
    while (alive && alive->IsAlive()) co_await engine::NextFrame{};
    world().Destroy(gameObject());
}

void Fx_ClampItem::Settle(bool landed) {
    if (settled_) return;
    settled_ = true;
    auto run = landed ? done_ : lost_;
    // Both members are emptied before the call, so neither callback is left to run a second time.
    done_ = nullptr;
    lost_ = nullptr;
    if (run) run();
}

void Fx_ClampItem::OnApplicationQuit() { Settle(false); }

void Fx_ClampItem::OnDestroy() { Settle(false); }

}  // namespace game
