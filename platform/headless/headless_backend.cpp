// The headless console: no screen at all. Keys come from the key script of --keys, snapshots
// go to the files of --snap; waits return at once and the speaker stays silent.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/backends.h"
#include "platform/headless/key_script.h"
#include "platform/headless/snapshot.h"

namespace platform {

namespace {

// Exit statuses: a script that cannot be read, and a script used up before the program ended.
constexpr int kBadScriptStatus = 2;
constexpr int kScriptUsedUpStatus = 124;

class HeadlessBackend : public ConsoleBackend {
  public:
    HeadlessBackend(std::vector<ScriptItem> items, std::string snapPrefix)
        : items_(std::move(items)), snapPrefix_(std::move(snapPrefix)) {}

    void present(const VideoMemory&) override {}

    // The script's user types each key only once the program waits for it, so no key is ever
    // waiting ahead: an editor's flush or a poll during long work never eats the script.
    bool keyWaiting(const VideoMemory&) override { return false; }

    Key readKey(const VideoMemory& video) override {
        takeSnapshotsDue(video);
        if (next_ >= items_.size()) {
            snapshot(video, "end");
            std::cerr << "The key script is used up and the program still waits for a key.\n";
            std::cout.flush();
            std::exit(kScriptUsedUpStatus);
        }
        return items_[next_++].key;
    }

    void sound(int) override {}

    void wait(const VideoMemory&, double, bool) override {}

    void finish(const VideoMemory& video) override {
        takeSnapshotsDue(video);
        snapshot(video, "end");
    }

  private:
    // Snapshots stand between keys: they are taken when the program asks for the next key.
    void takeSnapshotsDue(const VideoMemory& video) {
        while (next_ < items_.size() && !items_[next_].snapName.empty())
            snapshot(video, items_[next_++].snapName);
    }

    void snapshot(const VideoMemory& video, const std::string& name) {
        if (snapPrefix_.empty()) return;
        if (!writeSnapshot(video, snapPrefix_, name))
            std::cerr << "Cannot write the snapshot " << snapPrefix_ << name << ".\n";
    }

    std::vector<ScriptItem> items_;
    std::size_t next_ = 0;
    std::string snapPrefix_;
};

}  // namespace

std::unique_ptr<ConsoleBackend> makeHeadlessBackend(const Options& options) {
    std::vector<ScriptItem> items;
    if (!options.keysFile.empty()) {
        std::ifstream in(options.keysFile, std::ios::binary);
        if (!in) {
            std::cerr << "Cannot read the key script " << options.keysFile << ".\n";
            std::exit(kBadScriptStatus);
        }
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        KeyScript script = parseKeyScript(text);
        if (script.errorLine != 0) {
            std::cerr << options.keysFile << ":" << script.errorLine << ": " << script.error
                      << "\n";
            std::exit(kBadScriptStatus);
        }
        items = std::move(script.items);
    }
    return std::make_unique<HeadlessBackend>(std::move(items), options.snapPrefix);
}

}  // namespace platform
