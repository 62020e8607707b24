// The tools plug-in started in the real host with one document open and the plug-in's suites
// acquired, so that its helpers can be called directly as a command would call them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Common/PluginMain.h"
#include "host/Host.h"
#include "host/model/Builder.h"
#include "host/Documents.h"
#include "tools/plugin/PluginGlobals.h"

namespace helpers {

using host::model::Id;

inline AIPathSegment Corner(double x, double y)
{
    return {{x, y}, {x, y}, {x, y}, true};
}

// Eight cubic arcs round the centre, clockwise (y up) unless asked otherwise.
inline std::vector<AIPathSegment> CircleSegments(double cx, double cy, double r, bool clockwise)
{
    std::vector<AIPathSegment> s;
    const int n = 8;
    const double k = 4.0 / 3 * std::tan(M_PI / (2 * n)) * r;
    const double dir = clockwise ? -1 : 1;
    for (int i = 0; i < n; ++i) {
        double a = dir * 2 * M_PI * i / n;
        double c = std::cos(a), sn = std::sin(a);
        AIRealPoint p{cx + r * c, cy + r * sn};
        AIRealPoint t{-sn * dir * k, c * dir * k};
        s.push_back({p, {p.h - t.h, p.v - t.v}, {p.h + t.h, p.v + t.v}, false});
    }
    return s;
}

// Corners (left, bottom), (left, top), (right, top), (right, bottom): clockwise unless reversed.
inline std::vector<AIPathSegment> RectSegments(double l, double b, double r, double t, bool clockwise = true)
{
    std::vector<AIPathSegment> s{Corner(l, b), Corner(l, t), Corner(r, t), Corner(r, b)};
    if (!clockwise)
        std::reverse(s.begin(), s.end());
    return s;
}

class HelperTest : public ::testing::Test {
protected:
    void SetUp() override { Start(0); }

    void Start(int minorVersion)
    {
        if (host_)
            Stop();
        host::HostOptions options;
        options.hostVersion = 25;
        options.hostMinorVersion = minorVersion;
        host_ = std::make_unique<host::Host>(options);
        plugin_ = host_->addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip");
        ASSERT_EQ(host_->startup(plugin_), kNoErr);
        doc = &host_->documents().add(host::model::NewDocument("helpers", 2, 600, 600));
        acquireSuites(host_->basicSuite());
    }

    void Stop()
    {
        releaseSuites(host_->basicSuite());
        host_->shutdownAll();
        host_.reset();
    }

    void TearDown() override
    {
        if (host_)
            Stop();
    }

    // A path on top of the container (the first layer's group unless given), filled black.
    host::model::Art &Path(std::vector<AIPathSegment> segments, bool closed = true, Id container = 0)
    {
        AIPathStyle style = host::model::Filled(host::model::Gray(1));
        auto &art = host::model::AddPath(*doc, container ? container : Layer0(), {}, closed, &style);
        art.segments = std::move(segments);
        return art;
    }

    Id Layer0() const { return host::model::LayerGroup(*doc, 0); }

    static AIArtHandle H(Id id) { return host::ToHandle<AIArtHandle>(id); }

    void Select(Id id) { doc->setSelected(id, true); }
    bool Selected(Id id) { return doc->art(id)->attributes & kArtSelected; }

    std::unique_ptr<host::Host> host_;
    SPPlugin *plugin_ = nullptr;
    host::model::Document *doc = nullptr;
};

} // namespace helpers
