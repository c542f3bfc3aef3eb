// Crafted projects against the real window: each is opened, drawn in view 0,
// written as a scene and saved again. Whatever a reader accepts must neither
// crash, hang nor grow without bound later, and what it keeps must save the
// same way twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "HostileFixture.h"

TEST_F(HostileProject, NamedDamagesNeitherCrashNorHangAndSaveTheSameTwice)
{
    FrameMain_cls* frame = StartWithEveryKind();
    const std::string base = BaseText();
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {
        {"TexColorType=0", "TexColorType=2147483648"},
        {"DownSizeLayer=1 1 1", "DownSizeLayer=2147483648 2147483648 2147483648"},
        {"DownSizeLayer=1 1 1", "DownSizeLayer=-1 1 1"},
        {"InvDiffuseIteration=1", "InvDiffuseIteration=-2147483649"},
        {"CUSTOMCOLOR_NUM=", "CUSTOMCOLOR_NUM=1000\n#"},
        {"ActiveDataSlot=", "ActiveDataSlot=7\n#"},
    };
    for (const Case& c : cases) {
        // The slice drawing (3D textures off) is where the layer steps bite.
        const bool slices = std::string(c.from).rfind("DownSizeLayer", 0) == 0;
        for (const char* type3D : {"PreviewType3D=1", "PreviewType3D=0"}) {
            if (!slices && type3D[14] == '0')
                continue;
            SCOPED_TRACE(std::string(c.to) + " " + type3D);
            std::string text = Replaced(base, c.from, c.to);
            text = Replaced(text, "PreviewType3D=1", type3D);
            Trial(frame, text);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

namespace {

// A number in the text: where it starts and ends.
struct NumberAt {
    size_t begin, end;
};

// The numbers of a project text: each run of digits (with its sign, point
// and exponent) that follows "=", a blank or the start of a line, so that
// digits inside key names ("Preview0", "MESH_3") are not taken for values.
std::vector<NumberAt> FindNumbers(const std::string& text)
{
    std::vector<NumberAt> found;
    size_t i = 0;
    while (i < text.size()) {
        const bool startsField = i == 0 || text[i - 1] == '=' || text[i - 1] == ' ' || text[i - 1] == '\n';
        const char c = text[i];
        if (startsField && (std::isdigit(static_cast<unsigned char>(c)) || c == '-')) {
            size_t end = i + 1;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                         text[end] == 'e' || text[end] == '-' || text[end] == '+'))
                ++end;
            const bool field = end == text.size() || text[end] == ' ' || text[end] == '\n' || text[end] == '\r';
            if (field && std::any_of(text.begin() + static_cast<std::ptrdiff_t>(i),
                                     text.begin() + static_cast<std::ptrdiff_t>(end),
                                     [](char d) { return std::isdigit(static_cast<unsigned char>(d)); }))
                found.push_back({i, end});
            i = end;
            continue;
        }
        ++i;
    }
    return found;
}

// How many cases the sweep tries: a seeded sample in CI, every case when
// BRANTHOLM_HOSTILE_CASES=all.
size_t SweepBudget(size_t all)
{
    const char* env = std::getenv("BRANTHOLM_HOSTILE_CASES");
    if (env == nullptr)
        return std::min<size_t>(all, 6);
    if (std::string(env) == "all")
        return all;
    return std::min<size_t>(all, static_cast<size_t>(std::strtoul(env, nullptr, 10)));
}

} // namespace

TEST_F(HostileProject, SeededSweepOfValuesCutsMarkersBlocksAndCounts)
{
    FrameMain_cls* frame = StartWithEveryKind();
    const std::string base = BaseText();
    const std::vector<NumberAt> numbers = FindNumbers(base);
    ASSERT_GT(numbers.size(), 200u);
    static const std::string kValues[] = {"-1",   "0",   "2147483648", "-2147483649", "1e308",
                                          "-1e308", "nan", "inf",       "",            std::string(100000, '7')};
    std::mt19937 random(20261214);
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto substitute = [&](std::string text, std::vector<size_t> which) {
        // From the back, so that earlier positions stay valid.
        std::sort(which.rbegin(), which.rend());
        for (size_t k : which)
            text.replace(numbers[k].begin, numbers[k].end - numbers[k].begin, kValues[pick(std::size(kValues))]);
        return text;
    };

    // The cases, each a way to build a damaged text; the sample keeps
    // every kind of damage.
    std::vector<std::function<std::string()>> cases;
    for (size_t k = 0; k < numbers.size(); ++k)
        cases.push_back([&, k] { return substitute(base, {k}); });
    for (int i = 0; i < 200; ++i)
        cases.push_back([&] { return substitute(base, {pick(numbers.size()), pick(numbers.size()), pick(numbers.size())}); });
    for (int i = 0; i < 50; ++i)
        cases.push_back([&] { return base.substr(0, pick(base.size())); });
    cases.push_back([&] { // a dropped end marker
        std::vector<size_t> ends;
        for (size_t at = base.find("\n--END\n"); at != std::string::npos; at = base.find("\n--END\n", at + 1))
            ends.push_back(at);
        std::string text = base;
        if (!ends.empty())
            text.erase(ends[pick(ends.size())] + 1, 6);
        return text;
    });
    cases.push_back([&] { // a block twice
        const size_t at = base.find("\n--Isosurface\n");
        const size_t end = base.find("\n--END\n", at);
        std::string text = base;
        if (at != std::string::npos && end != std::string::npos)
            text.insert(end + 7, base.substr(at + 1, end + 6 - at));
        return text;
    });
    cases.push_back([&] { // every count line claims 10^9 items
        std::string text = base;
        for (const char* key : {"_NUM=", "itemnum ", "DF3SequenceNumber=", "CameraNum="}) {
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
                const size_t from = at + std::strlen(key), to = text.find('\n', from);
                text.replace(from, to - from, "1000000000");
            }
        }
        return text;
    });

    // The last cases (cuts, markers, blocks, counts) always run; the
    // substitutions are sampled.
    const size_t fixed = 53;
    std::vector<size_t> order(cases.size() - fixed);
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    order.resize(SweepBudget(order.size()));
    for (size_t i = cases.size() - fixed; i + 3 < cases.size(); i += 25)
        order.push_back(i);
    for (size_t i = cases.size() - 3; i < cases.size(); ++i)
        order.push_back(i);
    for (size_t i : order) {
        SCOPED_TRACE(i);
        std::string text = cases[i]();
        const size_t type3D = text.find("PreviewType3D=1");
        if (i % 2 == 1 && type3D != std::string::npos)
            text.replace(type3D, 15, "PreviewType3D=0");
        Trial(frame, text);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}
