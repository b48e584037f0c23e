#pragma once
// The wrapper around the push-messaging service. The game uses no messages:
// it only reports that it started.
namespace game {

class MessagingHelper {
public:
    void OnInit();
    [[nodiscard]] bool IsStarted() const { return started_; }

private:
    bool started_ = false;
};

}  // namespace game
