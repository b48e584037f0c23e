#pragma once
// The parameter records of the reward-grant dialog (BuyMarevDialog). A reward
// source fills one and shows the dialog with it; the record's class decides
// what is granted. `isX2` asks for the bonus-video offer; `location` is the
// analytics location every credit of that showing carries.
#include <memory>
#include <string>

#include "game/ui/DialogIndex.h"

namespace game {

// Coins.
struct BuyMarevDialogParams : DialogParams {
    BuyMarevDialogParams() = default;
    BuyMarevDialogParams(int marev_, bool isX2_, std::string location_)
        : marev(marev_), isX2(isX2_), location(std::move(location_)) {}
    int marev = 0;
    bool isX2 = false;
    std::string location;
};

struct GemDialogParams : DialogParams {
    GemDialogParams() = default;
    GemDialogParams(int value_, bool isX2_, std::string location_)
        : value(value_), isX2(isX2_), location(std::move(location_)) {}
    int value = 0;
    bool isX2 = true;
    std::string location;
};

// Common chest keys.
struct CommonKeyDialogParams : DialogParams {
    CommonKeyDialogParams() = default;
    CommonKeyDialogParams(int value_, bool isX2_, std::string location_)
        : value(value_), isX2(isX2_), location(std::move(location_)) {}
    int value = 0;
    bool isX2 = true;
    std::string location;
};

// Epic chest keys.
struct EpicKeyDialogParams : DialogParams {
    EpicKeyDialogParams() = default;
    EpicKeyDialogParams(int value_, bool isX2_, std::string location_)
        : value(value_), isX2(isX2_), location(std::move(location_)) {}
    int value = 0;
    bool isX2 = true;
    std::string location;
};

// Soul stones of tier `id` (0 to 6).
struct StoneDialogParams : DialogParams {
    StoneDialogParams() = default;
    StoneDialogParams(int value_, int id_, bool isX2_, std::string location_)
        : value(value_), id(id_), isX2(isX2_), location(std::move(location_)) {}
    int value = 0;
    int id = 0;
    bool isX2 = false;
    std::string location;
};

// Fragments of hero `id`.
struct HeroFragmentDialogParams : DialogParams {
    HeroFragmentDialogParams() = default;
    HeroFragmentDialogParams(int value_, int id_, bool isX2_, std::string location_)
        : value(value_), id(id_), isX2(isX2_), location(std::move(location_)) {}
    int value = 0;
    int id = 0;
    bool isX2 = true;
    std::string location;
};

// Reward-wheel spin tickets.
struct TicketSpinDialogParams : DialogParams {
    TicketSpinDialogParams() = default;
    TicketSpinDialogParams(int value_, std::string location_, bool isX2_)
        : value(value_), location(std::move(location_)), isX2(isX2_) {}
    int value = 0;
    std::string location;
    bool isX2 = false;
};

// Any record above whose reward is already the player's (credited with what
// paid for it, in one save, before anything moved): the dialog shows it and
// flies its pieces without crediting it again. Its bonus video still adds
// the amount once more.
struct CreditedGrantParams : DialogParams {
    explicit CreditedGrantParams(std::shared_ptr<DialogParams> grant_) : grant(std::move(grant_)) {}
    std::shared_ptr<DialogParams> grant;
};

}  // namespace game
