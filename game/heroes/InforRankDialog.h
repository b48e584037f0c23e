#pragma once
// The forms dialog: every form of a hero side by side on a sliding strip,
// the form in view enlarged, the forms not reached yet under a lock mark.
// It only reads the hero record and the stored progress.
#include <memory>
#include <vector>

#include "game/ui/BaseDialog.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class HeroUIManager;

struct InforRankParams : DialogParams {
    int ID = 0;  // hero
    explicit InforRankParams(int id = 0) : ID(id) {}
};

class InforRankDialog : public BaseDialog {
public:
    static constexpr int kPanelCount = 5;
    static constexpr float kSlideSeconds = 0.5f;

    // One form's panel.
    struct HeroData {
        HeroUIManager* heroUI = nullptr;
        engine::Image* imgLock = nullptr;
        engine::RectTransform* imgrank = nullptr;  // the rank badge
        engine::GameObject* objMe = nullptr;       // marks the form the hero has now
        engine::GameObject* objRank = nullptr;
    };

    std::vector<HeroData> heroes;
    engine::RectTransform* rectTf = nullptr;  // the sliding strip
    engine::Button* btnNext = nullptr;
    engine::Button* btnPrev = nullptr;
    engine::Button* btnBack = nullptr;
    engine::Text* txtName = nullptr;
    int idHero = 0;
    int totalRank = 0;    // forms shown: the hero's forms, at most the panels there are
    int index_start = 0;  // the form in view
    std::vector<float> pos{0, -420, -840, -1260, -1680};  // the strip's x per form

    void Setup(std::shared_ptr<DialogParams> params) override;
    void WalkIn() override;
    void OnGoTo(int index);
    void OnNext();
    void OnPrev();
    void OnBack();

protected:
    void Awake() override;

private:
    void Bind();
};

}  // namespace game
