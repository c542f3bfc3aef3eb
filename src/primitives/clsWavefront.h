// A triangle mesh as the text of a POV-Ray mesh2 declaration, laid out like
// the program's other mesh2 files (the isosurface export): the program
// line, the two section-offset comments, MESH2OBJ_<name>, three vectors or
// four triangles to a line. A Wavefront OBJ file can be turned into one,
// read by the Mesh primitive's reader.
#pragma once

#include <vector>

#include <wx/string.h>

class Wavefront_cls {
public:
    // vertices and normals hold x, y, z per entry, indices three vertex
    // indices per triangle; normal_vectors only with withNormals. Numbers
    // are written in the C locale, of any size.
    static wxString GetMesh2Format(const wxString& name, bool withNormals, const std::vector<float>& vertices,
                                   const std::vector<float>& normals, const std::vector<unsigned int>& indices);
    // Reads the OBJ file and returns its mesh2 text, polygons cut into
    // triangles, normals written when every vertex has its own. False, with
    // the reader's message in error, when the file is refused or holds no
    // triangle.
    static bool GetMesh2FormatOfObj(const wxString& objPath, const wxString& name, wxString* mesh2,
                                    wxString* error);
};
