// The one image writer of the program: snapshots, image sequences and the
// height-field images of scene objects are saved through it. What exists so
// far is the JPEG quality every save hands to the encoder.
#pragma once

class ImageIO_cls {
public:
    static constexpr int kDefaultJpegQuality = 80;
    static constexpr int kMinJpegQuality = 2;
    static constexpr int kMaxJpegQuality = 100;

    int mJpegQuality = kDefaultJpegQuality;
};

extern ImageIO_cls GCImgIO;
