/*
 * Checks the snapshot files of one run against the expected files in a scenario folder and words
 * each problem for a report. compareSnapshots first walks the run's files and passes each pair to
 * sameSnapshot, which compares decoded pixels for .png and raw bytes for the rest. It then walks
 * the expected files to find those the run did not produce. The comparison helpers return false
 * with the reason in `difference`, and compareSnapshots puts the file name in front.
 */
#include "tests/e2e/snapshot_compare.h"

#include <png.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace e2e {

namespace fs = std::filesystem;

namespace {

bool isSnapshotFile(const fs::path& path) {
    std::string ext = path.extension().string();
    return ext == ".txt" || ext == ".attr" || ext == ".png";
}

bool readAll(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Always false, so that a comparison can store its reason and fail in one return statement.
bool differs(std::string& difference, std::string what) {
    difference = std::move(what);
    return false;
}

struct Picture {
    png_uint_32 width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

bool decode(const fs::path& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Must be set before PNG_IMAGE_SIZE, which takes the channel count from it. Asking for RGBA
    // whatever the file holds gives an RGB file opaque alpha, so the encoding does not affect the
    // comparison.
    image.format = PNG_FORMAT_RGBA;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    bool ok = png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool samePicture(const fs::path& expected, const fs::path& actual, std::string& difference) {
    Picture a, b;
    if (!decode(expected, a)) return differs(difference, "the expected picture cannot be read");
    if (!decode(actual, b)) return differs(difference, "the picture written cannot be read");
    // Equal sizes are a precondition of the steps below: they index the second buffer by positions
    // in the first and do not check its end.
    if (a.width != b.width || a.height != b.height) {
        difference = "size " + std::to_string(b.width) + "x" + std::to_string(b.height) +
                     ", expected " + std::to_string(a.width) + "x" + std::to_string(a.height);
        return false;
    }
    auto [at, ignored] = std::mismatch(a.rgba.begin(), a.rgba.end(), b.rgba.begin());
    if (at == a.rgba.end()) return true;
    // Four bytes make a pixel and rows follow without padding: in a picture 2 wide, byte 13
    // belongs to pixel 3, which is x 1, y 1.
    std::size_t pixel = static_cast<std::size_t>(at - a.rgba.begin()) / 4;
    std::size_t differing = 0;
    // Steps by whole pixels, so one that differs in several channels counts once.
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        if (!std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i])) ++differing;
    difference = std::to_string(differing) + " pixels differ, the first at x " +
                 std::to_string(pixel % a.width) + " y " + std::to_string(pixel / a.width);
    return false;
}

bool sameText(const fs::path& expected, const fs::path& actual, std::string& difference) {
    std::string a, b;
    if (!readAll(expected, a)) return differs(difference, "the expected file cannot be read");
    if (!readAll(actual, b)) return differs(difference, "the file written cannot be read");
    if (a == b) return true;
    // The four-iterator form stops at the shorter text, so a file that is only the beginning of
    // the other is handled too; its iterator is then at the end.
    auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    long line = 1 + std::count(a.begin(), ia, '\n');
    auto lineOf = [](const std::string& text, std::string::const_iterator at) {
        // Searches backwards from just before `at`; base() turns the newline found into the
        // position after it, or into the start of the text when there is none. For "same\nold
        // line\nrest\n" with `at` on the "o", this gives "old line".
        auto start = std::find(std::make_reverse_iterator(at), text.rend(), '\n').base();
        return std::string(start, std::find(at, text.end(), '\n'));
    };
    difference = "line " + std::to_string(line) + ":\n  expected: " + lineOf(a, ia) +
                 "\n  actual:   " + lineOf(b, ib);
    return false;
}

}  // namespace

bool sameSnapshot(const fs::path& expected, const fs::path& actual, std::string& difference) {
    if (expected.extension() == ".png") return samePicture(expected, actual, difference);
    return sameText(expected, actual, difference);
}

std::vector<fs::path> expectedSnapshots(const fs::path& scenario) {
    std::vector<fs::path> out;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(scenario, error)) {
        const fs::path& path = entry.path();
        std::string name = path.filename().string();
        // The key script and kept files of failed runs carry snapshot extensions too, so they have
        // to be excluded by name.
        if (!entry.is_regular_file() || !isSnapshotFile(path) || name == "keys.txt" ||
            name.find(".actual.") != std::string::npos)
            continue;
        out.push_back(path);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The ".actual" goes before the extension, so the kept file still opens as its own type and
// expectedSnapshots can recognise and skip it.
fs::path actualPathFor(const fs::path& expected) {
    fs::path out = expected;
    out.replace_filename(expected.stem().string() + ".actual" + expected.extension().string());
    return out;
}

bool compareSnapshots(const fs::path& scenario, const fs::path& snapDir,
                      std::vector<std::string>& report) {
    // The caller's report may already hold entries, such as a wrong exit status; only growth from
    // here on decides the result.
    std::size_t problems = report.size();
    std::set<std::string> written;
    std::vector<fs::path> actuals;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(snapDir, error))
        if (entry.is_regular_file()) actuals.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(actuals.begin(), actuals.end());
    for (const fs::path& actual : actuals) {
        std::string name = actual.filename().string();
        // Recorded before any check, so a file already reported as differing is not reported again
        // below as not written.
        written.insert(name);
        if (name == "keys.txt" || !isSnapshotFile(actual)) {
            report.push_back(name + ": not a snapshot name a scenario can keep");
            continue;
        }
        fs::path expected = scenario / name;
        if (!fs::exists(expected)) {
            fs::copy_file(actual, expected, fs::copy_options::overwrite_existing, error);
            report.push_back(name + ": no expected file; wrote " + expected.string() +
                             " from this run, check it and run again");
            continue;
        }
        std::string difference;
        if (!sameSnapshot(expected, actual, difference)) {
            fs::path kept = actualPathFor(expected);
            fs::copy_file(actual, kept, fs::copy_options::overwrite_existing, error);
            report.push_back(name + ": differs, " + difference + "\n  (this run's file is " +
                             kept.string() + ")");
        }
    }
    for (const fs::path& expected : expectedSnapshots(scenario)) {
        if (!written.count(expected.filename().string()))
            report.push_back(expected.filename().string() + ": expected but not written");
    }
    return report.size() == problems;
}

}  // namespace e2e
