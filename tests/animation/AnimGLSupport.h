// GL capture helpers of the animation tests: what a drawing routine sends
// to GL (feedback mode) and which picking names it leaves (selection mode).
#pragma once

#include <functional>
#include <vector>

#include <GL/gl.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include "AnimTestSupport.h"
#include "harness/GLTest.h"

// GLTest that also resets the animation globals around every test.
class AnimGLTest : public GLTest {
protected:
    void SetUp() override
    {
        ResetAnimationGlobals();
        GLTest::SetUp();
    }
    void TearDown() override
    {
        ResetAnimationGlobals();
        GLTest::TearDown();
    }
    void ExpectNoGLError() { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }
};

struct FeedbackVertex {
    float x, y, z;
    float rgba[4];
};

struct FeedbackPrimitive {
    GLenum kind; // GL_POINT_TOKEN, GL_LINE_TOKEN (also for reset lines), GL_POLYGON_TOKEN
    std::vector<FeedbackVertex> vertices;
};

// Sets an orthographic projection of the cube [-half, half]^3 onto a viewport
// of size x size pixels, with the model-view matrix the identity.
inline void SetOrthoView(int size, double half)
{
    glViewport(0, 0, size, size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-half, half, -half, half, -half, half);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Runs draw in feedback mode and returns the primitives it produced (window
// coordinates and colours).
inline std::vector<FeedbackPrimitive> CaptureFeedback(const std::function<void()>& draw)
{
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<FeedbackPrimitive> out;
    auto vertex = [&](GLint& i) {
        FeedbackVertex v{};
        v.x = buffer[i];
        v.y = buffer[i + 1];
        v.z = buffer[i + 2];
        for (int k = 0; k < 4; ++k)
            v.rgba[k] = buffer[i + 3 + k];
        i += 7;
        return v;
    };
    for (GLint i = 0; i < n;) {
        const GLenum token = static_cast<GLenum>(buffer[i++]);
        FeedbackPrimitive p{token, {}};
        switch (token) {
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            p.vertices.push_back(vertex(i));
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            p.kind = GL_LINE_TOKEN;
            p.vertices.push_back(vertex(i));
            p.vertices.push_back(vertex(i));
            break;
        case GL_POLYGON_TOKEN: {
            const int count = static_cast<int>(buffer[i++]);
            for (int k = 0; k < count; ++k)
                p.vertices.push_back(vertex(i));
            break;
        }
        case GL_PASS_THROUGH_TOKEN:
            ++i;
            continue;
        default:
            return out; // unknown token: stop parsing
        }
        out.push_back(p);
    }
    return out;
}

inline size_t CountKind(const std::vector<FeedbackPrimitive>& prims, GLenum kind)
{
    size_t n = 0;
    for (const FeedbackPrimitive& p : prims)
        n += p.kind == kind ? 1 : 0;
    return n;
}

// Runs draw in selection mode (everything inside the current view volume
// hits) and returns the name stack of every hit record.
inline std::vector<std::vector<GLuint>> CaptureSelection(const std::function<void()>& draw)
{
    std::vector<GLuint> buffer(1 << 16);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    draw();
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<std::vector<GLuint>> out;
    size_t i = 0;
    for (GLint h = 0; h < hits; ++h) {
        const GLuint count = buffer[i];
        i += 3; // count, min depth, max depth
        out.emplace_back(buffer.begin() + static_cast<long>(i), buffer.begin() + static_cast<long>(i + count));
        i += count;
    }
    return out;
}

inline bool HasNames(const std::vector<std::vector<GLuint>>& hits, const std::vector<GLuint>& names)
{
    for (const auto& h : hits) {
        if (h == names)
            return true;
    }
    return false;
}
