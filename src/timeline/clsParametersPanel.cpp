#include "timeline/clsParametersPanel.h"

#include "animation/clsParameters.h"
#include "timeline/clsTimeLinePanel.h"

int& ParametersPanel_cls::msMaxFrame = TimeLinePanel_cls::msMaxFrame;
int& ParametersPanel_cls::msActiveAreaMin = TimeLinePanel_cls::msActiveAreaMin;
int& ParametersPanel_cls::msActiveAreaMax = TimeLinePanel_cls::msActiveAreaMax;
double& ParametersPanel_cls::msDobCurrent = TimeLinePanel_cls::msDobCurrent;
double& ParametersPanel_cls::msDobAAMin = TimeLinePanel_cls::msDobAAMin;
double& ParametersPanel_cls::msDobAAMax = TimeLinePanel_cls::msDobAAMax;
double& ParametersPanel_cls::msDobWAMin = TimeLinePanel_cls::msDobWAMin;
double& ParametersPanel_cls::msDobWAMax = TimeLinePanel_cls::msDobWAMax;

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

void ParametersPanelList_cls::Activate(const wxString& name)
{
    ParametersPanel_cls* panel = Find(name);
    if (panel == nullptr)
        return;
    panel->mbActive = true;
    mpCSelected = panel;
}

void ParametersPanelList_cls::DeactivateAllPanel(bool /*clearStrips*/)
{
    for (const auto& panel : mVpCPanel)
        panel->mbActive = false;
    mpCSelected = nullptr;
}

void ParametersPanelList_cls::HidePanel()
{
    for (const auto& panel : mVpCPanel) {
        if (!panel->mbActive)
            continue;
        panel->mbActive = false;
        panel->mbShown = false;
    }
    mpCSelected = nullptr;
}

void ParametersPanelList_cls::Reconnect(const wxString& name, Parameters_cls* param)
{
    if (ParametersPanel_cls* panel = Find(name))
        panel->mpCParam = param;
}

void ParametersPanelList_cls::Remove(const wxString& name)
{
    for (auto it = mVpCPanel.begin(); it != mVpCPanel.end();) {
        if ((*it)->mStrName != name) {
            ++it;
            continue;
        }
        if (mpCSelected == it->get())
            mpCSelected = nullptr;
        it = mVpCPanel.erase(it);
    }
}

void ParametersPanelList_cls::Rename(const wxString& oldName, const wxString& newName)
{
    if (ParametersPanel_cls* panel = Find(oldName))
        panel->mStrName = newName;
}

bool ParametersPanelList_cls::IsActive(const wxString& name) const
{
    const ParametersPanel_cls* panel = Find(name);
    return panel != nullptr && panel->mbActive;
}
