// ctrv chart against plotmod's own headless snapshots of the same state: the raw PNG is the
// snapshot pixel for pixel, the shaped PNG, the sixel picture and the kitty picture are the
// snapshot scaled to 4:3.
#include "tools/ctrv/chart/chart_command.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sixel.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/testing/kitty_stream.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/table_cases.h"

namespace ctrv {
namespace {

namespace fs = std::filesystem;

// A decoded picture, rows from the top without padding. A width of 0 marks one that could not be
// read.
struct Rgb {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // 3 bytes a pixel

    const std::uint8_t* at(int x, int y) const {
        return &pixels[static_cast<std::size_t>(y * width + x) * 3];
    }
};

// The size is set only after the whole picture has decoded, so a damaged or empty input comes back
// with width 0 even if `pixels` was already allocated.
Rgb decodePng(const void* bytes, std::size_t size) {
    Rgb out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) return out;
    image.format = PNG_FORMAT_RGB;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        out.width = static_cast<int>(image.width);
        out.height = static_cast<int>(image.height);
    }
    png_image_free(&image);
    return out;
}

// A file that cannot be opened gives an empty string, which decodePng turns into a picture of
// width 0.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Rgb pngFile(const fs::path& path) {
    const std::string bytes = fileBytes(path);
    return decodePng(bytes.data(), bytes.size());
}

// Pixels of `picture` that differ from `snapshot` scaled to the picture's size (each pixel
// the source pixel it falls on) by more than `tolerance` in a channel.
int differences(const Rgb& picture, const Rgb& snapshot, int tolerance) {
    // -1 rather than 0, so that a picture that failed to decode cannot pass a test expecting no
    // differences.
    if (picture.width == 0 || snapshot.width == 0) return -1;
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.at(x, y);
            // Whole-number division picks the source pixel: for a 480-row picture of a 350-row
            // snapshot, row 479 reads row 479 * 350 / 480 = 349, the last one.
            const std::uint8_t* s = snapshot.at(x * snapshot.width / picture.width,
                                                y * snapshot.height / picture.height);
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - s[c]) > tolerance) {
                    ++wrong;
                    // One channel is enough; leaving the loop counts the pixel once.
                    break;
                }
        }
    }
    return wrong;
}

// The command's exit status with its output thrown away, or -1 when it did not exit by itself.
int run(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The demo suite, its holiday table good for decades so that no reminder takes a key; its
// last day is Thursday 12/24/26 (day 17160).
class ChartCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(run(std::string(CTRV_BINARY) + " demo demo"), 0);
        // runChart works in this process and reads the suite from the working directory, and the
        // commands started later inherit it.
        fs::current_path("demo");
        ASSERT_EQ(run(std::string(CTRV_BINARY) + " holidays 2068"), 0);
    }
    // Steps out of the demo folder before the fixture's members, `scratch` among them, are
    // destroyed.
    void TearDown() override { fs::current_path(scratch.path()); }

    // Runs the command in-process. What it wrote to its error stream replaces `error` on each
    // call, so a failed check can print the reason.
    int chart(const std::vector<std::string>& arguments, std::string* out = nullptr) {
        std::ostringstream o, e;
        const int status = runChart(arguments, o, e);
        error = e.str();
        if (out) *out = o.str();
        return status;
    }

    // plotmod's own snapshot after typing `keys`.
    Rgb plotmodPicture(int adapter, int colour, const std::string& keys) {
        // The stream is a temporary that closes at the end of this statement, so the key file is
        // complete before plotmod reads it.
        std::ofstream("keys.txt") << keys << "<snap:state><Esc><Esc>";
        // These are the launcher arguments runChart builds itself. Day 17160 is 12/24/26, so the
        // tests must pass --date 2026-12-24 for the two to show the same days.
        const std::string command = std::string(PLOTMOD_BINARY) + " S 17160 0 0 3 " +
                                    std::to_string(adapter) + " " + std::to_string(colour) +
                                    " --console=headless --keys=keys.txt --snap=snap/";
        EXPECT_EQ(run(command), 0) << command;
        return pngFile("snap/state.png");
    }

    platform::testing::ScratchDir scratch;
    std::string error;
};

// One chart state said twice: as ctrv's options, added after the ticker and date, and as the
// adapter, colour flag and keys given to plotmod.
struct State {
    const char* what;
    std::vector<std::string> options;
    int adapter, colour;
    const char* keys;  // what a user types in plotmod for the same state
};

TEST_F(ChartCommand, PicturesEqualPlotmodsOwnOfTheSameState) {
    // Lefts count trading days, not calendar days: from Thursday 12/24, three reach Monday 12/21
    // and four reach Friday 12/18, where a cursor asked for on Saturday 12/19 must land. The
    // Hercules case gives plotmod colour 0 while ctrv, without --mono, passes 1; the pictures must
    // still be equal.
    const State states[] = {
        {"the chart as it opens", {}, 5, 1, "WAVE<Enter>"},
        {"menu 2, the parabolic, the cursor three days back",
         {"--menu", "2", "--item", "7", "--cursor", "2026-12-21"},
         5,
         1,
         "WAVE<Enter><Enter><Down><Down><Down><Down><Down><Down><Left><Left><Left>"},
        {"EGA on a monochrome display, a Saturday's cursor on the Friday",
         {"--adapter", "ega", "--mono", "--item", "3", "--cursor", "12/19/26"},
         3,
         0,
         "WAVE<Enter><Down><Down><Left><Left><Left><Left>"},
        {"Hercules, Zoom",
         {"--adapter=hercules", "--item=12"},
         1,
         0,
         "WAVE<Enter><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"},
        {"CGA, RSI",
         {"--adapter", "cga", "--item", "10"},
         2,
         1,
         "WAVE<Enter><Down><Down><Down><Down><Down><Down><Down><Down><Down>"},
    };
    platform::testing::forEachCase(states, [this](const State& s) {
        const Rgb snapshot = plotmodPicture(s.adapter, s.colour, s.keys);
        // A snapshot that was not read would make the later comparisons meaningless, so the case
        // ends here.
        ASSERT_GT(snapshot.width, 0) << s.what;
        std::vector<std::string> arguments{"WAVE", "--date", "2026-12-24"};
        arguments.insert(arguments.end(), s.options.begin(), s.options.end());

        auto raw = arguments;
        raw.insert(raw.end(), {"--png", "raw.png", "--raw"});
        ASSERT_EQ(chart(raw), 0) << s.what << ": " << error;
        const Rgb rawPicture = pngFile("raw.png");
        EXPECT_EQ(rawPicture.width, snapshot.width) << s.what;
        EXPECT_EQ(rawPicture.height, snapshot.height) << s.what;
        EXPECT_EQ(differences(rawPicture, snapshot, 0), 0) << s.what;

        auto shaped = arguments;
        shaped.insert(shaped.end(), {"--png", "shaped.png"});
        ASSERT_EQ(chart(shaped), 0) << s.what << ": " << error;
        const Rgb shapedPicture = pngFile("shaped.png");
        EXPECT_EQ(shapedPicture.width, snapshot.width) << s.what;
        // The width stays and the height follows from it: 640 x 350 becomes 640 x 480.
        EXPECT_EQ(shapedPicture.height, snapshot.width * 3 / 4) << s.what;
        EXPECT_EQ(differences(shapedPicture, snapshot, 0), 0) << s.what;
    });
}

TEST_F(ChartCommand, SixelAndKittyPicturesDecodeToTheSnapshot) {
    // Down marks item 2 and Left goes back one day to 12/23, the state the options below ask for.
    const Rgb snapshot = plotmodPicture(5, 1, "WAVE<Enter><Down><Left>");
    const std::vector<std::string> state{"WAVE", "--date",   "2026-12-24", "--item",
                                         "2",    "--cursor", "2026-12-23"};

    std::string sixel;
    auto asSixel = state;
    asSixel.push_back("--sixel");
    ASSERT_EQ(chart(asSixel, &sixel), 0) << error;
    unsigned char* indexes = nullptr;
    unsigned char* palette = nullptr;
    int width = 0, height = 0, colours = 0;
    ASSERT_FALSE(SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()),
                                               static_cast<int>(sixel.size()), &indexes, &width,
                                               &height, &palette, &colours, nullptr)));
    Rgb decoded{width, height, {}};
    // Turns palette indexes into colours, three bytes an entry: index 5 reads palette bytes 15 to
    // 17.
    for (int i = 0; i < width * height; ++i)
        for (int c = 0; c < 3; ++c)
            decoded.pixels.push_back(palette[indexes[i] * 3 + c]);
    // The decoder allocated both buffers and leaves them to its caller to free.
    std::free(indexes);
    std::free(palette);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    // Each pixel's register holds its palette colour, to sixel's whole percent.
    EXPECT_EQ(differences(decoded, snapshot, 2), 0);

    std::string kitty;
    auto asKitty = state;
    asKitty.push_back("--kitty");
    ASSERT_EQ(chart(asKitty, &kitty), 0) << error;
    // m=1 announces further chunks, so the picture has to be joined from its pieces before it can
    // be decoded.
    ASSERT_TRUE(kitty.starts_with("\x1b_Ga=T,f=100,q=2,m=1;")) << kitty.substr(0, 30);
    const platform::testing::KittyStream stream = platform::testing::splitKittyStream(kitty);
    // All that may remain outside the picture's sequences is the line end writeOutput adds.
    EXPECT_EQ(stream.leftOver, "\n");
    const std::string& png = stream.file;
    const Rgb kittyPicture = decodePng(png.data(), png.size());
    EXPECT_EQ(kittyPicture.width, 640);
    EXPECT_EQ(differences(kittyPicture, snapshot, 0), 0);
}

TEST_F(ChartCommand, RefusesWhatItCannotShow) {
    // `says` has to occur somewhere in the message. The empty one matches anything, so the last
    // two cases check the status alone: 1 for a ticker that cannot be loaded, 2 for one that is
    // malformed.
    struct Refusal {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    } refusals[] = {
        {{"WAVE"}, 2, "wants --png FILE, --sixel or --kitty"},
        {{"WAVE", "--png", "a.png", "--sixel"}, 2, "one at a time"},
        {{"WAVE", "--sixel", "--raw"}, 2, "--raw goes with --png"},
        {{"WAVE", "--menu", "3", "--sixel"}, 2, "--menu wants 1 or 2"},
        {{"WAVE", "--item", "13", "--sixel"}, 2, "--item wants 1 to 12"},
        {{"WAVE", "--adapter", "mda", "--sixel"}, 2, "--adapter wants hercules"},
        {{"WAVE", "--date", "2026-02-30", "--sixel"}, 2, "--date wants a date"},
        {{"WAVE", "--date", "2026-12-24", "--cursor", "2025-01-02", "--sixel"},
         2,
         "is not among the days the chart shows"},
        {{"WAVE", "--date", "2026-12-24", "--cursor", "2026-12-28", "--sixel"},
         2,
         "is not among the days the chart shows"},
        {{"NOSUCH", "--sixel"}, 1, ""},
        {{"A/B", "--sixel"}, 2, ""},
    };
    platform::testing::forEachCase(refusals, [this](const Refusal& r) {
        std::string out;
        EXPECT_EQ(chart(r.arguments, &out), r.status) << r.arguments[1] << " " << error;
        EXPECT_NE(error.find(r.says), std::string::npos) << error;
        // A refusal must leave standard output empty, as a caller may be piping the picture
        // elsewhere.
        EXPECT_TRUE(out.empty());
    });
    // The clash of --png and --sixel is found while parsing, before anything is written.
    EXPECT_FALSE(fs::exists("a.png"));
}

}  // namespace
}  // namespace ctrv
