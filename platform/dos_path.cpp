#include "platform/dos_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace platform {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string upperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// ---- Kept listings of folders ----------------------------------------------------------------

// What tells one state of a folder from the next: any change of its names moves its change time
// and modification time, and a folder made anew in its place has another inode.
struct FolderStamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
};

bool operator==(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool operator==(const FolderStamp& a, const FolderStamp& b) {
    return a.device == b.device && a.inode == b.inode && a.modified == b.modified &&
           a.changed == b.changed;
}

bool before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool stampOf(const std::string& folder, FolderStamp& stamp) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    stamp = {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
    return true;
}

struct FolderListing {
    std::string folder;  // as hostPath spells it: "." or "data"
    FolderStamp stamp;
    // Read after the clock had passed the folder's last change: a later change gets a later
    // time. A listing read within the same tick of the clock may miss a change made in that
    // tick that leaves the times as they were, so it is read again when next needed.
    bool settled = false;
    // (upper case, name) of each entry not spelled in upper case: one that is, the upper-case
    // spelling's own look-up finds, so a folder of the suite's own files keeps nearly nothing.
    std::set<std::pair<std::string, std::string>> names;
};

// The state of the name mapping: the listings kept, the latest used last. A program that maps
// names on threads of its own (the scan) shares them, so they are read and changed under a lock.
struct NameMappingState {
    std::mutex lock;
    std::vector<FolderListing> listings;
};
constexpr std::size_t kListingsKept = 4;

NameMappingState& mappingState() {
    static NameMappingState state;
    return state;
}

FolderListing* keptListing(const std::string& folder) {
    for (FolderListing& l : mappingState().listings)
        if (l.folder == folder) return &l;
    return nullptr;
}

void forgetListing(const std::string& folder) {
    std::erase_if(mappingState().listings,
                  [&folder](const FolderListing& l) { return l.folder == folder; });
}

// The folder's names read anew; false (and nothing kept) when it cannot be read.
bool readListing(const std::string& folder, FolderListing& listing) {
    // The clock first: a change after it gets a time from this tick on (file times come from
    // this clock), so a folder last changed before it shows any later change in its times.
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    listing.folder = folder;
    if (!stampOf(folder, listing.stamp)) return false;
    listing.settled = before(listing.stamp.changed, now) && before(listing.stamp.modified, now);
    DIR* d = opendir(folder.c_str());
    if (d == nullptr) return false;
    listing.names.clear();
    while (dirent* e = readdir(d)) {
        std::string upper = upperCase(e->d_name);
        if (upper != e->d_name) listing.names.emplace(std::move(upper), e->d_name);
    }
    closedir(d);
    return true;
}

// The folder's listing, read again when the folder changed since it was read; nullptr when the
// folder cannot be read.
const FolderListing* currentListing(const std::string& folder) {
    FolderListing* kept = keptListing(folder);
    FolderStamp now;
    if (kept != nullptr && kept->settled && stampOf(folder, now) && now == kept->stamp) return kept;
    forgetListing(folder);
    FolderListing fresh;
    if (!readListing(folder, fresh)) return nullptr;
    std::vector<FolderListing>& listings = mappingState().listings;
    if (listings.size() >= kListingsKept) listings.erase(listings.begin());
    listings.push_back(std::move(fresh));
    return &listings.back();
}

bool entryExists(const std::string& dir, const std::string& name) {
    struct stat st {};
    const std::string path = dir == "." ? name : dir + "/" + name;
    return fstatat(AT_FDCWD, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The entry of `dir` whose name equals `part` ignoring case: the exact spelling when present,
// otherwise the first match in byte order, so the choice never depends on directory order.
// The upper-case spelling, when present, is that first match: an upper-case letter sorts before
// its lower-case one, and every other byte of the matches is the same.
std::string matchEntry(const std::string& dir, std::string_view part) {
    if (part == "." || part == "..") return std::string(part);
    const std::string upper = upperCase(part);
    if (part.find('\0') == std::string_view::npos) {
        const std::string exact(part);
        if (entryExists(dir, exact)) return exact;
        if (upper != exact && entryExists(dir, upper)) return upper;
    }
    const std::lock_guard<std::mutex> held(mappingState().lock);
    const FolderListing* listing = currentListing(dir);
    if (listing == nullptr) return upper;
    auto first = listing->names.lower_bound({upper, std::string()});
    return first != listing->names.end() && first->first == upper ? first->second : upper;
}

// The folder and the name of a host path.
std::pair<std::string, std::string> splitHostPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

std::string hostPath(std::string_view dosPath) {
    std::string_view rest = dosPath;
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':')
        rest.remove_prefix(2);

    std::string result;
    while (!rest.empty()) {
        while (!rest.empty() && isSeparator(rest.front()))
            rest.remove_prefix(1);
        size_t end = 0;
        while (end < rest.size() && !isSeparator(rest[end]))
            ++end;
        if (end == 0) break;
        std::string_view part = rest.substr(0, end);
        rest.remove_prefix(end);
        std::string entry = matchEntry(result.empty() ? "." : result, part);
        if (!result.empty()) result += '/';
        result += entry;
    }
    return result.empty() ? "." : result;
}

OwnNameChange::OwnNameChange(std::string hostPath) : hostPath_(std::move(hostPath)) {
    const std::string folder = splitHostPath(hostPath_).first;
    const std::lock_guard<std::mutex> held(mappingState().lock);
    const FolderListing* kept = keptListing(folder);
    FolderStamp now;
    listingCurrent_ = kept != nullptr && stampOf(folder, now) && now == kept->stamp;
    if (kept != nullptr && !listingCurrent_) forgetListing(folder);
}

OwnNameChange::~OwnNameChange() {
    if (!listingCurrent_) return;
    const auto [folder, name] = splitHostPath(hostPath_);
    const std::lock_guard<std::mutex> held(mappingState().lock);
    FolderListing* kept = keptListing(folder);
    if (kept == nullptr) return;
    if (!stampOf(folder, kept->stamp)) {
        forgetListing(folder);
        return;
    }
    std::pair<std::string, std::string> entry{upperCase(name), name};
    if (entry.first == entry.second) return;  // its own look-up finds it
    if (entryExists(folder, name))
        kept->names.insert(std::move(entry));
    else
        kept->names.erase(entry);
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\' || c == '/' || c == ':') return false;
    }
    return true;
}

}  // namespace platform
