// The first rows of the panel of a chain item that carries a material: the
// colour list ("Mono Color", then one entry per colour curve) bound to the
// material's colour type, and the colour bar that shows the material's
// colours. The list follows the colour curves the program holds.
#pragma once

#include <vector>

#include <wx/string.h>

class FilterWithTextureGUI_cls;
class MultiNumericalInputsPanel_cls;
class TexProperty_cls;

// Adds the row to the form and returns the list's item index. The choices
// live in store, a member of the panel object: the form points into it.
int AddMaterialColorRows(FilterWithTextureGUI_cls* panel, MultiNumericalInputsPanel_cls* form,
                         TexProperty_cls* material, const wxString& caption, std::vector<wxString>* store);
// Refills the list after the colour curves changed; the material's colour
// type is kept even when the list has no entry for it.
void UpdateMaterialColorList(FilterWithTextureGUI_cls* panel, int item, std::vector<wxString>* store);
// Form hook of the list: the colour bar and the views follow the choice.
void FuncHookMaterialListChanged(void* form, void* detail);
// Colour of the material at x (0..1) on channel 0..2: its one colour, or
// its colour curve.
double MaterialColorChannel(const TexProperty_cls* material, double x, unsigned channel);
