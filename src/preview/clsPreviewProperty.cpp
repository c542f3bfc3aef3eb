#include "preview/clsPreviewProperty.h"

#include "filters/clsFilterCtrl.h"
#include "volume/clsDF3SeqCtrl.h"

PreviewProperty_cls* PreviewProperty_cls::mspCThis = nullptr;

PreviewProperty_cls::PreviewProperty_cls(wxWindow* parent, DF3SeqCtrl_cls* ctrl) : mpParent(parent), mpCtrl(ctrl)
{
    mspCThis = this;
}

PreviewProperty_cls::~PreviewProperty_cls()
{
    if (mspCThis == this)
        mspCThis = nullptr;
}

bool PreviewProperty_cls::IsFilterProcessRequired(unsigned int slot) const
{
    if (!mpCtrl || slot >= static_cast<unsigned int>(DF3SeqCtrl_cls::kSlotCount))
        return false;
    return mpCtrl->GetPFilterCtrl(slot)->CountDataFilterNumber() != 0;
}
