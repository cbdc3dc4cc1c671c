/*
 * Tests the snapshot comparison on real files in a scratch folder. Each test builds a Folders,
 * writes files to its scenario and snap sides, and checks the result, the report and the files
 * left in the scenario folder. The picture test calls sameSnapshot directly, so it copies nothing
 * and checks only the wording of the difference.
 */
#include "tests/e2e/snapshot_compare.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>

#include "platform/testing/scratch_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the comparison opens it.
    std::ofstream(path, std::ios::binary) << text;
}

std::string read(const fs::path& path) {
    auto bytes = platform::testing::readBytes(path.string());
    return {bytes.begin(), bytes.end()};
}

// A 2 × 2 picture; `format` changes only the encoding, not the pixels.
void writePicture(const fs::path& path, std::uint8_t red, bool withAlpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2, image.height = 2;
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image), 0x55);
    // Opaque alpha matches what decoding adds to an RGB file, so both encodings of the same `red`
    // decode to equal bytes.
    if (withAlpha)
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 0xFF;
    pixels[0] = red;
    // A failed assertion returns from this helper only; the calling test carries on.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

// `dir` must stay the first member, because the initialisers of the two paths use it. The key
// script is there as in a real scenario, so MatchingFilesPass would fail if it were taken for an
// expected snapshot.
struct Folders {
    platform::testing::ScratchDir dir;
    fs::path scenario = dir.path() / "scenario", snap = dir.path() / "snap";
    Folders() {
        fs::create_directories(scenario);
        fs::create_directories(snap);
        write(scenario / "keys.txt", "<Esc>");
    }
};

TEST(CompareSnapshots, MatchingFilesPass) {
    Folders f;
    write(f.scenario / "end.txt", "a\nb\n");
    write(f.snap / "end.txt", "a\nb\n");
    std::vector<std::string> report;
    EXPECT_TRUE(compareSnapshots(f.scenario, f.snap, report));
    EXPECT_TRUE(report.empty());
}

TEST(CompareSnapshots, AMissingExpectedFileIsWrittenAndFails) {
    Folders f;
    write(f.snap / "001.attr", "1E\n");
    std::vector<std::string> report;
    EXPECT_FALSE(compareSnapshots(f.scenario, f.snap, report));
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(read(f.scenario / "001.attr"), "1E\n");
    report.clear();
    // Passes because the first call stored the run's file as the expected one. Clearing the report
    // is not what makes it pass, since the result counts only problems added by the call.
    EXPECT_TRUE(compareSnapshots(f.scenario, f.snap, report));
}

TEST(CompareSnapshots, AMismatchKeepsThisRunsFileBesideTheExpectedOne) {
    Folders f;
    write(f.scenario / "end.txt", "same\nold line\nrest\n");
    write(f.snap / "end.txt", "same\nnew line\nrest\n");
    std::vector<std::string> report;
    EXPECT_FALSE(compareSnapshots(f.scenario, f.snap, report));
    // One entry although its text spans several lines; the differing file must not also be listed
    // as not written.
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].find("line 2"), std::string::npos) << report[0];
    EXPECT_NE(report[0].find("new line"), std::string::npos) << report[0];
    EXPECT_EQ(read(f.scenario / "end.actual.txt"), "same\nnew line\nrest\n");
    EXPECT_EQ(read(f.scenario / "end.txt"), "same\nold line\nrest\n");
}

TEST(CompareSnapshots, AnExpectedFileNotWrittenFails) {
    Folders f;
    write(f.scenario / "mid.txt", "x\n");
    write(f.scenario / "end.actual.txt", "left over\n");  // not an expected file
    std::vector<std::string> report;
    EXPECT_FALSE(compareSnapshots(f.scenario, f.snap, report));
    // The snap folder is empty, so mid.txt is the one problem; a second entry would mean that the
    // leftover file was taken for an expected one.
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].find("mid.txt"), std::string::npos);
    EXPECT_EQ(expectedSnapshots(f.scenario), (std::vector<fs::path>{f.scenario / "mid.txt"}));
}

TEST(CompareSnapshots, PicturesAreComparedPixelForPixel) {
    Folders f;
    writePicture(f.scenario / "end.png", 0xAA, false);
    writePicture(f.snap / "end.png", 0xAA, true);  // other bytes, same pixels
    std::string difference;
    EXPECT_TRUE(sameSnapshot(f.scenario / "end.png", f.snap / "end.png", difference));
    // One step in one channel of the first pixel is enough to fail, as there is no tolerance. The
    // first differing byte is 0, hence pixel 0 at x 0, y 0.
    writePicture(f.snap / "end.png", 0xAB, true);
    EXPECT_FALSE(sameSnapshot(f.scenario / "end.png", f.snap / "end.png", difference));
    EXPECT_NE(difference.find("1 pixels differ, the first at x 0 y 0"), std::string::npos)
        << difference;
}

}  // namespace
}  // namespace e2e
