#include "timeline/clsDF3SeqGUI.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsCLocale.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsTimeLinePanel.h"

DF3SeqGUI_cls::DF3SeqGUI_cls(wxWindow* parent, TimeCtrl_cls* time)
    : wxPanel(parent, wxID_ANY), mpCParametersPanelList(new ParametersPanelList_cls),
      mpCTextCurrentFrame(new wxTextCtrl(this, wxID_ANY, wxT("0"))),
      mpCTextMaxFrame(new wxTextCtrl(this, wxID_ANY, wxT("0"))), mpCTimeCtrl(time)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(mpCTextCurrentFrame);
    sizer->Add(mpCTextMaxFrame);
    SetSizer(sizer);
}

DF3SeqGUI_cls::~DF3SeqGUI_cls()
{
    delete mpCParametersPanelList;
}

void DF3SeqGUI_cls::SetValueInt(wxTextCtrl* box, int value)
{
    box->SetValue(CLocale_cls::FormatWX("%d", value));
}

void DF3SeqGUI_cls::ShowItem(const wxString& name, bool show)
{
    mVStrCallLog.push_back(wxString::Format(wxT("ShowItem(%s,%d)"), name, show ? 1 : 0));
    ParametersPanel_cls* panel = mpCParametersPanelList->Find(name);
    if (panel == nullptr)
        return;
    panel->mbShown = show;
    Layout();
    UpdateItemsVisivility();
}

void DF3SeqGUI_cls::UpdateDisplay(bool redrawViews)
{
    mVStrCallLog.push_back(wxString::Format(wxT("UpdateDisplay(%d)"), redrawViews ? 1 : 0));
    if (mpCTimeCtrl != nullptr) {
        SetValueInt(mpCTextCurrentFrame, mpCTimeCtrl->mCurrentFrame);
        SetValueInt(mpCTextMaxFrame, mpCTimeCtrl->mCMaxFrame.mValue);
        mpCTimeCtrl->EmptySnippingTag();
        std::vector<bool>& tags = TimeLinePanel_cls::msVBSnippingTag;
        const int max = mpCTimeCtrl->GetMaxFrame();
        for (const auto& panel : mpCParametersPanelList->mVpCPanel) {
            if (panel->mpCParam != nullptr)
                panel->mpCParam->SetSnippingTag(tags, max);
        }
        const int cur = mpCTimeCtrl->mCurrentFrame;
        if (cur >= 0 && static_cast<size_t>(cur) < tags.size())
            tags[static_cast<size_t>(cur)] = true;
    }
    Refresh(false);
    if (redrawViews)
        SendToTopLevel(ID_MENU_REFRESH);
}

void DF3SeqGUI_cls::UpdateItemsVisivility()
{
    mVStrCallLog.push_back(wxT("UpdateItemsVisivility"));
    SendToTopLevel(ID_MENU_LAYOUT_CHANGED);
}

void DF3SeqGUI_cls::UpdatePanelsBitmapState()
{
    mVStrCallLog.push_back(wxT("UpdatePanelsBitmapState"));
    UpdateItemsVisivility();
}

void DF3SeqGUI_cls::SendToTopLevel(int id)
{
    wxWindow* top = wxGetTopLevelParent(this);
    if (top == nullptr)
        return;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(this);
    top->GetEventHandler()->ProcessEvent(event);
}
