/*
 * Keeps notification channels, waiting notices and a tray of delivered ones in memory, mirrored in
 * one JSON file. Construction loads the file, delivers what is already due and then hooks two
 * frame phases: Input delivers due notices, Commit writes the file. Changes only set a dirty mark
 * and Flush does the writing, so many changes in a frame share one write; deliveries are the
 * exception and flush at once, before they are shown. A delivery moves an entry from the scheduled
 * list to the tray, saves, then logs it and raises the event.
 */
#include "engine/platform/LocalNotificationService.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/serial/DateTime.h"
#include "engine/serial/Json.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr const char* kLogTag = "[Notifications] ";

std::string TimeText(std::int64_t ticks) { return DateTime(ticks).ToRoundTripString(); }

// The keys here are the stored format and must match those ReadChannel asks for; a key renamed on
// one side only makes every stored channel count as damaged.
Json ChannelJson(const NotificationChannel& c) {
    return Json{{"id", c.id},
                {"name", c.name},
                {"description", c.description},
                {"importance", c.importance},
                {"canBypassDnd", c.canBypassDnd},
                {"canShowBadge", c.canShowBadge},
                {"enableLights", c.enableLights},
                {"enableVibration", c.enableVibration},
                {"vibrationPattern", c.vibrationPattern},
                {"lockScreenVisibility", c.lockScreenVisibility}};
}

// Shared by both lists; Flush adds the two delivery members to tray entries afterwards. The fire
// time is stored as raw ticks, not as text.
Json NoticeJson(int id, const std::string& channel, const DeviceNotification& n) {
    return Json{{"id", id},
                {"channel", channel},
                {"title", n.title},
                {"text", n.text},
                {"smallIcon", n.smallIcon},
                {"largeIcon", n.largeIcon},
                {"number", n.number},
                {"fireTime", n.fireTimeTicks}};
}

// Lenient member reads: a member of the wrong kind is a damaged entry.
template <class T>
bool Read(const Json& j, const char* key, T& out) {
    // Returns false and leaves `out` untouched when the key is missing or the kind is wrong, so
    // callers can preset a default and ignore the result.
    const auto it = j.find(key);
    if (it == j.end()) return false;
    // Strings belong in this branch by name: std::string also has a value_type, so the other
    // branch would compile for it and then demand a JSON array.
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_integral_v<T>) {
        if (!HoldsA<T>(*it)) return false;
    } else {
        // Each element is checked before the conversion below, because get would throw on a wrong
        // kind. An empty array passes.
        if (!it->is_array()) return false;
        for (const auto& v : *it)
            if (!HoldsA<typename T::value_type>(v)) return false;
    }
    out = it->template get<T>();
    return true;
}

// Every member is required, so one added to this chain makes entries written before it unreadable.
// The chain stops at the first failure with the outputs partly filled; use them only when it
// returns true. Fire times outside 0 to DateTime::MaxTicks are rejected, which keeps them valid
// for TimeText.
bool ReadNotice(const Json& j, int& id, std::string& channel, DeviceNotification& n) {
    return j.is_object() && Read(j, "id", id) && Read(j, "channel", channel) && Read(j, "title", n.title) &&
           Read(j, "text", n.text) && Read(j, "smallIcon", n.smallIcon) && Read(j, "largeIcon", n.largeIcon) &&
           Read(j, "number", n.number) && Read(j, "fireTime", n.fireTimeTicks) && n.fireTimeTicks >= 0 &&
           n.fireTimeTicks <= DateTime::MaxTicks;
}

bool ReadChannel(const Json& j, NotificationChannel& c) {
    return j.is_object() && Read(j, "id", c.id) && Read(j, "name", c.name) &&
           Read(j, "description", c.description) && Read(j, "importance", c.importance) &&
           Read(j, "canBypassDnd", c.canBypassDnd) && Read(j, "canShowBadge", c.canShowBadge) &&
           Read(j, "enableLights", c.enableLights) && Read(j, "enableVibration", c.enableVibration) &&
           Read(j, "vibrationPattern", c.vibrationPattern) && Read(j, "lockScreenVisibility", c.lockScreenVisibility);
}

}  // namespace

LocalNotificationService::LocalNotificationService(World& world, fs::path dataDir, std::function<std::int64_t()> now)
    : world_(world), dataDir_(std::move(dataDir)), now_(std::move(now)) {
    Load();
    // What fell due while the game was closed is already in the tray when it starts.
    std::vector<DeliveredNotice> delivered;
    const std::int64_t start = Now();
    // Deliver erases entry `i` and the next one slides into its place, so the index advances only
    // when nothing was delivered.
    for (std::size_t i = 0; i < scheduled_.size();) {
        if (scheduled_[i].notification.fireTimeTicks <= start) {
            delivered.push_back(Deliver(i, true));
        } else {
            ++i;
        }
    }
    RecordAndShow(delivered);
    Flush();
    // Hooks are added only after loading and catching up. Both capture `this`, so the destructor
    // has to remove them.
    hook_ = world_.AddFrameHook(FramePhase::Input, [this] { DeliverDue(); });
    commitHook_ = world_.AddFrameHook(FramePhase::Commit, [this] { Flush(); });
}

LocalNotificationService::~LocalNotificationService() {
    // The hooks go first so the World can't call into a destroyed service, which also means the
    // World must outlive it. The last Flush writes changes made since the latest Commit phase.
    world_.RemoveFrameHook(hook_);
    world_.RemoveFrameHook(commitHook_);
    Flush();
}

std::int64_t LocalNotificationService::Now() const { return now_ ? now_() : world_.DeviceNowTicks(); }

fs::path LocalNotificationService::FilePath() const { return dataDir_.empty() ? fs::path() : dataDir_ / kFileName; }

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    const auto it = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        // Registering an identical channel again leaves the store unmarked, so a game that repeats
        // its channels at every start causes no write.
        if (*it == channel) return;
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    Save();
}

int LocalNotificationService::SendNotification(const DeviceNotification& notification, const std::string& channel) {
    // An id counts as taken while its notice waits or lies in the tray, so a new notice never
    // displaces either. With nextId_ 5, id 5 scheduled and id 6 in the tray, this returns 7 and
    // leaves nextId_ at 8. After the largest int the count restarts at 1, since adding one would
    // overflow.
    auto inUse = [this](int id) {
        return std::any_of(scheduled_.begin(), scheduled_.end(), [id](const auto& s) { return s.id == id; }) ||
               std::any_of(delivered_.begin(), delivered_.end(), [id](const auto& d) { return d.id == id; });
    };
    while (inUse(nextId_)) nextId_ = nextId_ == std::numeric_limits<int>::max() ? 1 : nextId_ + 1;
    const int id = nextId_;
    nextId_ = nextId_ == std::numeric_limits<int>::max() ? 1 : nextId_ + 1;
    Schedule({id, channel, notification});
    return id;
}

void LocalNotificationService::SendNotificationWithExplicitId(const DeviceNotification& notification,
                                                              const std::string& channel, int id) {
    Schedule({id, channel, notification});
}

void LocalNotificationService::Schedule(ScheduledNotice notice) {
    if (std::none_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == notice.channel; }))
        LogWarning(std::string(kLogTag) + "notice " + std::to_string(notice.id) + " is on the unknown channel \"" +
                   notice.channel + "\"");
    // One scheduled notice per id: a later one replaces the earlier and goes to the end of the
    // list. An unknown channel only warns, and a fire time already past is accepted and delivered
    // by the next DeliverDue.
    std::erase_if(scheduled_, [&](const ScheduledNotice& s) { return s.id == notice.id; });
    LogInfo(std::string(kLogTag) + "scheduled " + std::to_string(notice.id) + " \"" + notice.notification.title +
            "\" for " + TimeText(notice.notification.fireTimeTicks));
    scheduled_.push_back(std::move(notice));
    Save();
}

void LocalNotificationService::CancelScheduledNotification(int id) {
    // Only the waiting notice is removed; one already in the tray under this id stays. An unknown
    // id changes nothing and causes no write.
    if (std::erase_if(scheduled_, [id](const ScheduledNotice& s) { return s.id == id; }) > 0) Save();
}

void LocalNotificationService::CancelDisplayedNotification(int id) {
    if (std::erase_if(delivered_, [id](const DeliveredNotice& d) { return d.id == id; }) > 0) Save();
}

void LocalNotificationService::CancelAllScheduledNotifications() {
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Save();
}

void LocalNotificationService::CancelAllDisplayedNotifications() {
    if (delivered_.empty()) return;
    delivered_.clear();
    Save();
}

std::vector<ScheduledNotice> LocalNotificationService::Scheduled() const {
    // Sorts a copy, as scheduled_ itself stays in insertion order. Ids are unique in that list, so
    // the id settles equal times.
    std::vector<ScheduledNotice> out = scheduled_;
    std::stable_sort(out.begin(), out.end(), [](const ScheduledNotice& a, const ScheduledNotice& b) {
        if (a.notification.fireTimeTicks != b.notification.fireTimeTicks)
            return a.notification.fireTimeTicks < b.notification.fireTimeTicks;
        return a.id < b.id;
    });
    return out;
}

int LocalNotificationService::DeliverDue() {
    const std::int64_t now = Now();
    std::vector<DeliveredNotice> delivered;
    // Earliest first, so the tray and the callbacks see them in time order.
    for (;;) {
        // An index equal to the list's size means nothing due was found. With now 100 and times
        // 90, 120, 80, 90, the passes deliver 80, then the first 90, then the second; 120 stays
        // and ends the loop. The strict comparison keeps equal times in list order.
        std::size_t best = scheduled_.size();
        for (std::size_t i = 0; i < scheduled_.size(); ++i) {
            const auto& n = scheduled_[i];
            if (n.notification.fireTimeTicks > now) continue;
            if (best == scheduled_.size() || n.notification.fireTimeTicks < scheduled_[best].notification.fireTimeTicks)
                best = i;
        }
        if (best == scheduled_.size()) break;
        delivered.push_back(Deliver(best, false));
    }
    // Shown only after the search is over, so handlers may schedule or cancel freely; a notice
    // they add that is already due waits for the next call.
    RecordAndShow(delivered);
    return static_cast<int>(delivered.size());
}

bool LocalNotificationService::DeliverScheduled(int id) {
    const auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [id](const auto& s) { return s.id == id; });
    if (it == scheduled_.end()) return false;
    RecordAndShow({Deliver(static_cast<std::size_t>(it - scheduled_.begin()), false)});
    return true;
}

DeliveredNotice LocalNotificationService::Deliver(std::size_t index, bool whileClosed) {
    // Moved out before the erase, which would destroy it. Deliver doesn't mark the store, so
    // callers must pass the result to RecordAndShow.
    ScheduledNotice notice = std::move(scheduled_[index]);
    scheduled_.erase(scheduled_.begin() + static_cast<std::ptrdiff_t>(index));
    DeliveredNotice delivered{notice.id, notice.channel, std::move(notice.notification), Now(), whileClosed};
    // The tray shows one notice per id.
    std::erase_if(delivered_, [&](const DeliveredNotice& d) { return d.id == delivered.id; });
    // New entries go to the back, so the trim below drops from the front: with 101 entries, the
    // first one goes.
    delivered_.push_back(delivered);
    if (delivered_.size() > kMaxDelivered)
        delivered_.erase(delivered_.begin(), delivered_.end() - static_cast<std::ptrdiff_t>(kMaxDelivered));
    return delivered;
}

void LocalNotificationService::RecordAndShow(const std::vector<DeliveredNotice>& delivered) {
    if (delivered.empty()) return;
    // The file is replaced whole (write, flush, rename), so it holds either
    // the notice as scheduled or as delivered; a failed write is logged and the
    // notice shown all the same, as a device's tray would.
    Save();
    // Can't wait for the Commit phase: a game killed after showing would find the notice still
    // scheduled in the file and deliver it again.
    Flush();
    for (const DeliveredNotice& d : delivered) {
        LogInfo(std::string(kLogTag) + "delivered " + std::to_string(d.id) + " \"" + d.notification.title +
                "\": " + d.notification.text + " (due " + TimeText(d.notification.fireTimeTicks) +
                (d.whileClosed ? ", while the game was closed)" : ")"));
        // Notices from while the game was closed are logged and put in the tray but raise no
        // event.
        if (!d.whileClosed) NotificationReceived.Raise(d);
    }
}

void LocalNotificationService::Load() {
    if (dataDir_.empty()) return;
    bool exists = false;
    std::string error;
    const std::optional<std::string> text = ReadFileLimited(FilePath(), kMaxFileBytes, exists, error);
    // No file yet is the normal first start, so nothing is logged.
    if (!exists) return;
    // Parsing with exceptions off gives a discarded value for malformed text; a failed read gives
    // a null value. Both fail the object test below.
    const Json json = text ? Json::parse(*text, nullptr, false) : Json();
    if (!text || json.is_discarded() || !json.is_object()) {
        LogError(std::string(kLogTag) + FilePath().string() + " is unreadable (" +
                 (text ? std::string("not a JSON object") : error) + "): the device starts with no notices");
        return;
    }
    int skipped = 0;
    if (const auto it = json.find("channels"); it != json.end() && it->is_array()) {
        for (const Json& c : *it) {
            NotificationChannel channel;
            if (ReadChannel(c, channel)) channels_.push_back(std::move(channel));
            else ++skipped;
        }
    }
    auto readNotices = [&](const char* key, auto&& add) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_array()) return;
        for (const Json& e : *it) {
            int id = 0;
            std::string channel;
            DeviceNotification n;
            if (ReadNotice(e, id, channel, n)) add(e, id, std::move(channel), std::move(n));
            else ++skipped;
        }
    };
    readNotices("scheduled", [&](const Json&, int id, std::string channel, DeviceNotification n) {
        // If the file repeats an id, the last entry wins, keeping scheduled ids unique.
        std::erase_if(scheduled_, [id](const ScheduledNotice& s) { return s.id == id; });
        scheduled_.push_back({id, std::move(channel), std::move(n)});
    });
    readNotices("delivered", [&](const Json& e, int id, std::string channel, DeviceNotification n) {
        // The two delivery members are optional: when missing or of the wrong kind, they keep 0
        // and false and the notice is still loaded.
        DeliveredNotice d{id, std::move(channel), std::move(n), 0, false};
        Read(e, "deliveredAt", d.deliveredTicks);
        Read(e, "whileClosed", d.whileClosed);
        delivered_.push_back(std::move(d));
    });
    Read(json, "nextId", nextId_);
    // A missing nextId leaves the initial 1, and a stored 0 or negative is raised to 1. A value
    // that is behind does no harm, as SendNotification skips ids in use.
    if (nextId_ < 1) nextId_ = 1;
    if (skipped > 0)
        LogWarning(std::string(kLogTag) + FilePath().string() + ": " + std::to_string(skipped) +
                   " damaged entries skipped");
}

void LocalNotificationService::Save() { dirty_ = true; }

void LocalNotificationService::Flush() {
    if (!dirty_) return;
    dirty_ = false;
    // Without a data folder the mark is still cleared, but nothing is written.
    if (dataDir_.empty()) return;
    Json json{{"nextId", nextId_}};
    // Each array is filled before the next key is added, so no reference is used after the object
    // has grown.
    Json& channels = json["channels"] = Json::array();
    for (const auto& c : channels_) channels.push_back(ChannelJson(c));
    Json& scheduled = json["scheduled"] = Json::array();
    for (const auto& s : scheduled_) scheduled.push_back(NoticeJson(s.id, s.channel, s.notification));
    Json& delivered = json["delivered"] = Json::array();
    for (const auto& d : delivered_) {
        Json j = NoticeJson(d.id, d.channel, d.notification);
        j["deliveredAt"] = d.deliveredTicks;
        j["whileClosed"] = d.whileClosed;
        delivered.push_back(std::move(j));
    }
    std::string error;
    if (!WriteFileAtomically(FilePath(), JsonToText(json, 2) + "\n", error))
        LogError(std::string(kLogTag) + "cannot write " + FilePath().string() + ": " + error);
}

}  // namespace engine
