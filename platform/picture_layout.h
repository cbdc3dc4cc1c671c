// Where the screen's picture goes and how large it is drawn. The PC's monitor showed every mode
// on the same 4:3 glass, so the window is 4:3 and keeps its size across mode switches, the
// picture letterboxed inside it; a terminal's pictures and saved pictures keep that shape.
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

// A graphics mode on the 4:3 glass at its own width: 640 × 350 and 640 × 200 become 640 × 480,
// the Hercules 720 × 348 becomes 720 × 540. No pixel column is lost and no row.
PictureSize shapedSize(PictureSize source);

// The picture in an `output` that can only take whole steps (a terminal's pixels, which no
// one smooths): a graphics mode at its 4:3 shape, the text screen at its own square pixels,
// each times the largest whole factor that fits. 0 × 0 when even factor 1 does not fit.
PictureSize wholeStepSize(PictureSize output, PictureSize source, bool graphics);

}  // namespace platform
