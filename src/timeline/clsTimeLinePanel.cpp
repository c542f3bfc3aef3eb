#include "timeline/clsTimeLinePanel.h"

std::vector<bool> TimeLinePanel_cls::msVBSnippingTag;
int TimeLinePanel_cls::msMaxFrame = 0;
int TimeLinePanel_cls::msActiveAreaMin = 0;
int TimeLinePanel_cls::msActiveAreaMax = 0;
double TimeLinePanel_cls::msDobCurrent = 0.0;
double TimeLinePanel_cls::msDobAAMin = 0.0;
double TimeLinePanel_cls::msDobAAMax = 0.0;
double TimeLinePanel_cls::msDobWAMin = 0.0;
double TimeLinePanel_cls::msDobWAMax = 0.0;
bool TimeLinePanel_cls::msbShowParameter = false;

void TimeLinePanel_cls::SetDoubleIndex(int maxFrame, int activeMin, int activeMax, double current,
                                       double activeMinD, double activeMaxD, double workMinD,
                                       double workMaxD)
{
    msMaxFrame = maxFrame;
    msActiveAreaMin = activeMin;
    msActiveAreaMax = activeMax;
    msDobCurrent = current;
    msDobAAMin = activeMinD;
    msDobAAMax = activeMaxD;
    msDobWAMin = workMinD;
    msDobWAMax = workMaxD;
}
