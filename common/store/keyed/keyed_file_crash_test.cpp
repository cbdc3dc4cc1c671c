// Changes of the keyed store cut short: a child process killed at each write, cut, create,
// delete and force of a run of stores and deletes that split and merge nodes; a power loss that
// takes every write not yet forced; a disk that fails one write, or every write from one on.
// After each, an open puts the pair back: every key is found with its record, the change cut
// short is wholly there or wholly absent, the tree passes the checker, and the store goes on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/store/keyed/keyed_journal.h"
#include "common/store/keyed/testing/keyed_file_fixture.h"
#include "platform/file_services.h"
#include "platform/testing/table_cases.h"

namespace store {
namespace {

namespace fs = std::filesystem;
using platform::DiskChange;
using platform::testing::readBytes;
using platform::testing::ScratchDir;
using platform::testing::writeBytes;
using testing::KeyedFixture;
using Bytes = std::vector<std::uint8_t>;
using Model = std::map<std::string, std::string>;

const std::vector<std::string> kPairFiles{"T.IDX", "T.DAT", "T.JNL"};

struct Step {
    bool store = true;
    std::string key;
    std::string text;
};

// The pair as it stands between changes (no journal beside it then).
struct Images {
    Bytes index, data;
};

Images takeImages() {
    return {readBytes("T.IDX"), readBytes("T.DAT")};
}

void putImages(const Images& images) {
    writeBytes("T.IDX", images.index);
    writeBytes("T.DAT", images.data);
    fs::remove("T.JNL");
}

int apply(KeyedFixture& f, const Step& s) {
    return s.store ? f.store(s.key, s.text) : f.erase(s.key);
}

void applyTo(Model& model, const Step& s) {
    if (s.store)
        model[s.key] = s.text;
    else
        model.erase(s.key);
}

Model walk(KeyedFixture& f) {
    Model out;
    std::string key, text;
    for (int r = f.walk('F', key, text); r > 0 && out.size() < 10000; r = f.walk('N', key, text))
        out[key] = text;
    return out;
}

// One step of the run with the pair before it, and the disk changes that the step, and the
// close after it, make when run on a pair just opened.
struct Planned {
    Step step;
    Images before;
    Model modelBefore, modelAfter;
    int changes = 0;
    int closeChanges = 0;
    int nodesBefore = 0, nodesAfter = 0;
};

int countChanges(std::function<void()> work) {
    int seen = 0;
    platform::setDiskChangeHook([&seen](DiskChange, std::string_view) {
        ++seen;
        return 0;
    });
    work();
    platform::setDiskChangeHook({});
    return seen;
}

// Long keys hold a node to a handful, so that a short run splits leaves and inner nodes, grows
// the tree to three levels and merges it down again.
std::vector<Planned> planRun(unsigned seed, int stores, int deletes) {
    std::mt19937 random(seed);
    auto newKey = [&random] {
        std::string key;
        int length = std::uniform_int_distribution<int>(20, 28)(random);
        for (int i = 0; i < length; ++i)
            key += static_cast<char>('A' + std::uniform_int_distribution<int>(0, 25)(random));
        return key;
    };
    std::vector<Planned> plan;
    Model model;
    KeyedFixture f;
    f.open();
    int counter = 0;
    auto add = [&](Step s) {
        Planned p{s, takeImages(), model, {}, 0, 0, f.check().nodes, 0};
        EXPECT_GE(apply(f, s), 0);
        applyTo(model, s);
        p.modelAfter = model;
        p.nodesAfter = f.check().nodes;
        plan.push_back(std::move(p));
    };
    for (int i = 0; i < stores; ++i) {
        bool rewrite = !model.empty() && i % 7 == 6;
        add({true, rewrite ? model.begin()->first : newKey(), "v" + std::to_string(++counter)});
    }
    for (int i = 0; i < deletes && !model.empty(); ++i) {
        auto it = model.begin();
        std::advance(it, std::uniform_int_distribution<std::size_t>(0, model.size() - 1)(random));
        add({false, it->first, ""});
    }
    f.close();
    for (Planned& p : plan) {
        putImages(p.before);
        KeyedFixture g;
        g.open();
        p.changes = countChanges([&] { apply(g, p.step); });
        p.closeChanges = countChanges([&] { g.close(); });
    }
    return plan;
}

// After the cut: the pair opens, holds `before` or `after` whole (only `after` when the step had
// returned, only `exactly` when given), passes the checker, and takes a store and a delete.
void expectPutBack(const Planned& p, int point, const Model* exactly = nullptr) {
    SCOPED_TRACE("cut at change " + std::to_string(point) + " of " +
                 std::to_string(p.changes + p.closeChanges) + ", " +
                 (p.step.store ? "storing " : "deleting ") + p.step.key);
    KeyedFixture f;
    ASSERT_GE(f.open(), 0);
    KeyedFileReport report = f.check();
    ASSERT_TRUE(report.sound()) << report.describe();
    const Model now = walk(f);
    if (exactly != nullptr)
        EXPECT_EQ(now, *exactly);
    else if (point > p.changes)
        EXPECT_EQ(now, p.modelAfter) << "a change that returned was lost";
    else
        EXPECT_TRUE(now == p.modelBefore || now == p.modelAfter) << "half a change";
    for (const auto& [key, text] : now) {
        std::string got;
        ASSERT_EQ(f.get(key, got), 1) << key;
        EXPECT_EQ(got, text) << key;
    }
    EXPECT_EQ(f.store("0NEW", "n"), 0);
    if (!now.empty()) {
        EXPECT_EQ(f.erase(now.begin()->first), 1);
    }
    report = f.check();
    EXPECT_TRUE(report.sound()) << report.describe();
    f.close();
    EXPECT_FALSE(fs::exists("T.JNL"));
}

// The points to cut at: every one of each step that splits or merges nodes and of the first
// steps, and every seventh of the rest.
std::vector<std::pair<const Planned*, int>> cutPoints(const std::vector<Planned>& plan) {
    std::vector<std::pair<const Planned*, int>> points;
    int counted = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const Planned& p = plan[i];
        bool every = i < 3 || p.nodesAfter != p.nodesBefore;
        for (int n = 1; n <= p.changes + p.closeChanges; ++n)
            if (every || ++counted % 7 == 0) points.emplace_back(&p, n);
    }
    return points;
}

bool killedByItself(pid_t child) {
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

// The child opens the pair, runs the step and closes it, and dies at change n after the open.
// `beforeDying` runs at that moment, from inside the file services.
void runAndCut(const Planned& p, int n, std::function<void()> beforeDying,
               std::function<void(DiskChange, const std::string&)> watch = {}) {
    putImages(p.before);
    const pid_t child = fork();
    if (child == 0) {
        bool counting = false;
        int seen = 0;
        platform::setDiskChangeHook([&](DiskChange change, std::string_view path) {
            if (counting && ++seen == n) {
                beforeDying();
                raise(SIGKILL);
            }
            if (watch) watch(change, std::string(path));
            return 0;
        });
        KeyedFixture f;
        if (f.open() < 0) _exit(3);
        counting = true;
        apply(f, p.step);
        f.close();
        _exit(0);
    }
    ASSERT_TRUE(killedByItself(child));
}

TEST(KeyedFileCrash, AKillAtAnyChangeLeavesEveryKeyAndTheStepWholeOrAbsent) {
    ScratchDir dir;
    const std::vector<Planned> plan = planRun(5, 60, 60);
    int splits = 0, merges = 0;
    for (const Planned& p : plan) {
        splits += p.nodesAfter > p.nodesBefore;
        merges += p.nodesAfter < p.nodesBefore;
    }
    EXPECT_GE(splits, 5);
    EXPECT_GE(merges, 5);
    const auto points = cutPoints(plan);
    EXPECT_GE(points.size(), 100u);
    for (const auto& [p, n] : points) {
        runAndCut(*p, n, [] {});
        expectPutBack(*p, n);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// What the disk holds after a power loss: each file as it was when last forced (or as it was
// before the child began), a file never forced since it was made not at all.
class DurableImages {
  public:
    DurableImages() {
        for (const std::string& name : kPairFiles)
            if (fs::exists(name)) images_[name] = readBytes(name);
    }
    void watch(DiskChange change, const std::string& path) {
        if (change != DiskChange::kFlush) return;
        const std::string name = fs::path(path).filename().string();
        images_[name] = readBytes(name);
    }
    // The files as the next boot finds them: a journal then reads as one of an earlier boot.
    void restore() const {
        for (const std::string& name : kPairFiles) {
            auto it = images_.find(name);
            if (it == images_.end()) {
                fs::remove(name);
                continue;
            }
            std::optional<Journal> journal = decodeJournal(it->second);
            if (name == "T.JNL" && journal) {
                journal->boot = ~journal->boot;
                writeBytes(name, encodeJournal(*journal));
            } else {
                writeBytes(name, it->second);
            }
        }
    }

  private:
    std::map<std::string, Bytes> images_;
};

// A power loss keeps the journal's last invalidation from the disk: the open finds the journal
// of a change the files hold whole, and must not take the change back.
TEST(KeyedFileCrash, APowerLossKeepsWhatWasForcedAndUndoesTheRest) {
    ScratchDir dir;
    const std::vector<Planned> plan = planRun(9, 40, 40);
    for (const auto& [p, n] : cutPoints(plan)) {
        putImages(p->before);
        DurableImages disk;
        runAndCut(
            *p, n, [&disk] { disk.restore(); },
            [&disk](DiskChange change, const std::string& path) { disk.watch(change, path); });
        expectPutBack(*p, n);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// A disk that fails change n only (the change is refused and the files put back at once) or
// every change from n on (put back at the next open).
TEST(KeyedFileCrash, AFailedWriteRefusesTheChangeAndLeavesTheFilesAsTheyWere) {
    ScratchDir dir;
    const std::vector<Planned> plan = planRun(3, 40, 30);
    struct Case {
        const char* name;
        bool fromThenOn;
    };
    platform::testing::forEachCase(
        {Case{"one failed change", false}, Case{"every change from one on", true}}, &Case::name,
        [&](const Case& c) {
            for (const auto& [p, n] : cutPoints(plan)) {
                if (n > p->changes) continue;  // the close has no result to refuse with
                SCOPED_TRACE("change " + std::to_string(n) + " fails, " + p->step.key);
                putImages(p->before);
                KeyedFixture f;
                ASSERT_GE(f.open(), 0);
                const Images opened = takeImages();
                int seen = 0;
                platform::setDiskChangeHook([&](DiskChange, std::string_view) {
                    ++seen;
                    return seen == n || (c.fromThenOn && seen > n) ? platform::kOtherFailure : 0;
                });
                const int result = apply(f, p->step);
                platform::setDiskChangeHook({});
                const Model* expected = &p->modelBefore;
                ASSERT_EQ(result, kWriteFailed);
                {
                    if (!c.fromThenOn) {
                        EXPECT_EQ(takeImages().index, opened.index);
                        EXPECT_EQ(takeImages().data, opened.data);
                        EXPECT_EQ(walk(f), p->modelBefore);
                        EXPECT_GE(apply(f, p->step), 0);  // the same state goes on
                        EXPECT_EQ(walk(f), p->modelAfter);
                        expected = &p->modelAfter;
                    }
                }
                f.close();
                expectPutBack(*p, n, expected);
                if (::testing::Test::HasFatalFailure()) return;
            }
        });
}

// The open's own change, its stamp, cut at each point, on a new pair and on one holding keys.
TEST(KeyedFileCrash, AKillDuringTheOpenLosesNothing) {
    ScratchDir dir;
    for (bool fresh : {true, false}) {
        fs::remove_all("T.IDX");
        fs::remove_all("T.DAT");
        Model model;
        if (!fresh) {
            KeyedFixture f;
            f.open();
            for (int i = 0; i < 40; ++i) {
                std::string key = "KEY" + std::to_string(i * 37 % 100);
                f.store(key, "t" + std::to_string(i));
                model[key] = "t" + std::to_string(i);
            }
            f.close();
        }
        const Images before = takeImages();
        int changes = 0;
        {
            KeyedFixture f;
            changes = countChanges([&] { f.open(); });
            f.close();
        }
        EXPECT_GE(changes, 5);
        for (int n = 1; n <= changes; ++n) {
            SCOPED_TRACE(std::string(fresh ? "new pair" : "pair with keys") + ", cut at " +
                         std::to_string(n));
            if (fresh) {
                for (const std::string& name : kPairFiles)
                    fs::remove(name);
            } else {
                putImages(before);
            }
            const pid_t child = fork();
            if (child == 0) {
                int seen = 0;
                platform::setDiskChangeHook([&](DiskChange, std::string_view) {
                    if (++seen == n) raise(SIGKILL);
                    return 0;
                });
                KeyedFixture f;
                f.open();
                _exit(0);
            }
            ASSERT_TRUE(killedByItself(child));
            KeyedFixture f;
            ASSERT_GE(f.open(), 0);
            EXPECT_TRUE(f.check().sound()) << f.check().describe();
            EXPECT_EQ(walk(f), model);
            EXPECT_EQ(f.index().size(), before.index.empty() ? 512u : before.index.size());
            EXPECT_EQ(f.store("NEW", "n"), 0);
            f.close();
        }
    }
}

}  // namespace
}  // namespace store
