// The key-frame strip of one time-line row.
//
// Only the shared part is declared here: the frame marks and the time values
// that every strip draws with.
#pragma once

#include <vector>

class TimeLinePanel_cls {
public:
    // Stores the time values for all strips.
    static void SetDoubleIndex(int maxFrame, int activeMin, int activeMax, double current,
                               double activeMinD, double activeMaxD, double workMinD,
                               double workMaxD);

    // One mark bit per frame: frames holding a key frame in any row, and the
    // current frame. The scene clock sizes it.
    static std::vector<bool> msVBSnippingTag;

    static int msMaxFrame;
    static int msActiveAreaMin;
    static int msActiveAreaMax;
    static double msDobCurrent;
    static double msDobAAMin;
    static double msDobAAMax;
    static double msDobWAMin;
    static double msDobWAMax;
    // Whether the rows show their parameters' numeric values (a preference,
    // not stored).
    static bool msbShowParameter;
};
