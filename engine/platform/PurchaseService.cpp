/*
 * Carries a purchase request from Buy to its answer, one at a time, and keeps a history of them.
 * Buy records the request, settles how it will end, holds back the game's input and takes the
 * focus away. Answer, reached from Confirm, Cancel or a scripted timeout in Advance, releases the
 * input, arranges the focus return and raises one of the two events. Advance runs from a frame
 * hook and drives both the scripted answer and the delayed focus.
 */
#include "engine/platform/PurchaseService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/StandInFiles.h"

namespace engine {

const char* PurchaseOutcomeName(PurchaseOutcome outcome) {
    switch (outcome) {
        case PurchaseOutcome::Interactive: return "interactive";
        case PurchaseOutcome::Confirmed: return "confirmed";
        case PurchaseOutcome::Cancelled: return "cancelled";
    }
    return "interactive";
}

std::optional<PurchaseOutcome> PurchaseOutcomeFromName(const std::string& name) {
    // Names are compared with PurchaseOutcomeName, so the spelling is kept in one place; a new
    // outcome must be added to this list as well as to the switch.
    for (PurchaseOutcome o : {PurchaseOutcome::Interactive, PurchaseOutcome::Confirmed, PurchaseOutcome::Cancelled})
        if (name == PurchaseOutcomeName(o)) return o;
    return std::nullopt;
}

// ---------------------------------------------------------------- settings

std::optional<PurchaseSettings> PurchaseSettings::Parse(const std::string& text, const PurchaseSettings& base,
                                                        std::string& error) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Members that the text leaves out keep their value from the base.
    PurchaseSettings s = base;
    if (j.contains("answerSeconds")) {
        const auto& v = j["answerSeconds"];
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 3600) {
            error = "\"answerSeconds\" must be a number of seconds from 0 to 3600";
            return std::nullopt;
        }
        s.answerSeconds = static_cast<float>(v.get<double>());
    }
    constexpr const char* kOutcomes = "\"interactive\", \"confirmed\", \"cancelled\"";
    if (!ReadOutcomes(j, PurchaseOutcomeFromName, kOutcomes, s.outcome, s.outcomes, error)) return std::nullopt;
    return s;
}

PurchaseSettings PurchaseSettings::FromDataDir(const std::filesystem::path& dataDir, const PurchaseSettings& base) {
    return SettingsFromDataDir(dataDir, kFileName, base, "[Store]");
}

// ---------------------------------------------------------------- the service

PurchaseService::PurchaseService(World& world, PurchaseSettings settings)
    : world_(world), settings_(std::move(settings)) {
    hook_ = world_.AddFrameHook(FramePhase::Input, [this] { Advance(world_.unscaledDeltaTime()); });
}

// The hook's lambda captures this, so it must be gone before the object is.
PurchaseService::~PurchaseService() { world_.RemoveFrameHook(hook_); }

PurchaseOutcome PurchaseService::NextOutcome() {
    if (!settings_.outcomes.empty()) {
        const PurchaseOutcome o = settings_.outcomes.front();
        settings_.outcomes.pop_front();
        return o;
    }
    return settings_.outcome;
}

bool PurchaseService::Buy(const PurchaseProduct& product) {
    if (showing_) {
        LogWarning("[Store] \"" + product.sku + "\" refused: \"" + showing_->product.sku + "\" is still asking");
        return false;
    }
    PurchaseRequest r;
    // Ids start at 1 and follow the position in requests_: the first request has id 1 and index 0.
    // Answer relies on this to find the entry, so entries must not be removed or reordered.
    r.id = static_cast<int>(requests_.size()) + 1;
    r.product = product;
    r.frame = world_.clock().frameCount;
    requests_.push_back(r);
    showing_ = r;
    showingOutcome_ = NextOutcome();
    elapsed_ = 0;
    LogInfo("[Store] request " + std::to_string(r.id) + ": " + product.sku + " " + product.price);
    HoldInput(true);
    // Drops a focus return still pending from the previous answer; otherwise it would give the
    // focus back while this request is asking.
    focusFrames_ = -1;
    world_.SendApplicationFocus(false);
    return true;
}

bool PurchaseService::Confirm() {
    if (!showing_) return false;
    Answer(true);
    return true;
}

bool PurchaseService::Cancel() {
    if (!showing_) return false;
    Answer(false);
    return true;
}

void PurchaseService::Answer(bool confirmed) {
    // The request is copied and showing_ cleared before the event is raised, so a listener sees no
    // current request and can call Buy again at once.
    PurchaseRequest r = *showing_;
    showing_.reset();
    r.outcome = confirmed ? "confirmed" : "cancelled";
    requests_[static_cast<std::size_t>(r.id - 1)].outcome = r.outcome;
    LogInfo("[Store] request " + std::to_string(r.id) + ": " + r.outcome);
    HoldInput(false);
    if (settings_.focusReturnFrames <= 0) {
        world_.SendApplicationFocus(true);
    } else {
        focusFrames_ = settings_.focusReturnFrames;
    }
    if (confirmed) Purchased.Raise(r);
    else PurchaseCancelled.Raise(r);
}

// The store's sheet covers the game: the game's keys and buttons must not
// reach the screen beneath it; the confirm panel reads them past the hold.
void PurchaseService::HoldInput(bool hold) {
    auto* controls = world_.FindService<TouchControls>();
    if (controls == nullptr) return;
    if (hold) controls->HoldBack(this);
    else controls->LetGo(this);
}

void PurchaseService::Advance(float realSeconds) {
    // The countdown comes before the scripted answer, so an answer given further down is not
    // counted in the same call: with focusReturnFrames at 1, the focus comes back on the next
    // Advance.
    if (focusFrames_ > 0 && --focusFrames_ == 0) {
        focusFrames_ = -1;
        world_.SendApplicationFocus(true);
    }
    if (!showing_ || showingOutcome_ == PurchaseOutcome::Interactive) return;
    elapsed_ += realSeconds;
    // With answerSeconds at 0.5 and steps of 0.2, the sums are 0.2, 0.4 and 0.6, so the third step
    // answers.
    if (elapsed_ >= settings_.answerSeconds) Answer(showingOutcome_ == PurchaseOutcome::Confirmed);
}

}  // namespace engine
