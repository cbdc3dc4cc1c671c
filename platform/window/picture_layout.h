// Where the screen's picture goes in the window. The PC's monitor showed every mode on the
// same 4:3 glass, so the window is 4:3 and keeps its size across mode switches; the picture
// is letterboxed inside it.
#pragma once

namespace platform {

struct PictureSize {
    int width = 0, height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The window's size on a display whose usable area is `usable`: 640 × 480 times the largest
// whole factor that fits, at least 1.
PictureSize windowSizeFor(PictureSize usable);

// Where a `source` picture lands, centred, in an `output` of the window. Graphics modes fill
// the largest 4:3 area whatever their pixel count (640 × 350 and 640 × 200 had tall pixels);
// the text screen keeps its square pixels at the largest whole factor, so that the glyphs
// stay sharp, and is only shrunk when even factor 1 does not fit.
PictureRect pictureRect(PictureSize output, PictureSize source, bool graphics);

}  // namespace platform
