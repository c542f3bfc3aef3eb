#include "timeline/clsParametersPanel.h"

#include "animation/clsParameters.h"
#include "timeline/clsTimeLinePanel.h"

int ParametersPanel_cls::msMaxFrame = 0;
int ParametersPanel_cls::msActiveAreaMin = 0;
int ParametersPanel_cls::msActiveAreaMax = 0;
double ParametersPanel_cls::msDobCurrent = 0.0;
double ParametersPanel_cls::msDobAAMin = 0.0;
double ParametersPanel_cls::msDobAAMax = 0.0;
double ParametersPanel_cls::msDobWAMin = 0.0;
double ParametersPanel_cls::msDobWAMax = 0.0;

ParametersPanel_cls::ParametersPanel_cls(Parameters_cls* param, const wxString& name)
    : mpCParam(param), mStrName(name)
{
    if (param != nullptr)
        mbShown = param->mCShow.mValue;
}

void ParametersPanel_cls::SetDoubleIndex(int maxFrame, int activeMin, int activeMax, double current,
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
    TimeLinePanel_cls::SetDoubleIndex(maxFrame, activeMin, activeMax, current, activeMinD, activeMaxD,
                                      workMinD, workMaxD);
}

ParametersPanel_cls* ParametersPanelList_cls::Add(Parameters_cls* param, const wxString& name)
{
    mVpCPanel.push_back(std::make_unique<ParametersPanel_cls>(param, name));
    return mVpCPanel.back().get();
}

ParametersPanel_cls* ParametersPanelList_cls::Find(const wxString& name) const
{
    for (const auto& panel : mVpCPanel) {
        if (panel->mStrName == name)
            return panel.get();
    }
    return nullptr;
}

void ParametersPanelList_cls::RemapKeys(double factor)
{
    for (const auto& panel : mVpCPanel) {
        if (panel->mpCParam != nullptr)
            panel->mpCParam->RemapKeys(factor);
    }
}
