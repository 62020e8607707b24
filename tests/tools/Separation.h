// An EPS file separated by Ghostscript's tiffsep device into one plate per ink, with its
// bounding box, so tests can read how much of each ink lies where.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/unit/OutputCheck.h"

namespace separation {

using outputcheck::ReadPlate;
using outputcheck::RunTool;

// One EPS separated into plates, with its bounding box.
struct Separation {
    std::string boundingBox;
    std::filesystem::path composite;
    int left = 0, bottom = 0; // the document point of the plates' bottom-left pixel

    bool HasPlate(const std::string &ink) const { return std::filesystem::exists(PlateFile(ink)); }

    std::filesystem::path PlateFile(const std::string &ink) const
    {
        return composite.parent_path() / (composite.stem().string() + "(" + ink + ").tif");
    }

    // The ink at a point in document coordinates.
    int InkAt(const std::string &ink, int x, int y) const
    {
        if (!HasPlate(ink))
            return 0;
        auto plate = ReadPlate(PlateFile(ink));
        return plate.inkAt(x - left, plate.height - 1 - (y - bottom));
    }

    // The most ink within a few pixels of a point: for thin lines, whose edges fall between pixels.
    int InkNear(const std::string &ink, int x, int y) const
    {
        int most = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                most = std::max(most, InkAt(ink, x + dx, y + dy));
        return most;
    }

    // The document rectangle (left, bottom, right, top) the ink's pixels cover; zeros for none.
    std::array<int, 4> InkedBounds(const std::string &ink) const
    {
        if (!HasPlate(ink))
            return {0, 0, 0, 0};
        auto plate = ReadPlate(PlateFile(ink));
        int l = plate.width, b = plate.height, r = -1, t = -1;
        for (int y = 0; y < plate.height; ++y)
            for (int x = 0; x < plate.width; ++x)
                if (plate.inkAt(x, y) > 0) {
                    const int docY = plate.height - 1 - y;
                    l = std::min(l, x), r = std::max(r, x + 1), b = std::min(b, docY), t = std::max(t, docY + 1);
                }
        if (r < 0)
            return {0, 0, 0, 0};
        return {l + left, b + bottom, r + left, t + bottom};
    }

    // The number of pixels with any of the ink.
    int InkedPixels(const std::string &ink) const
    {
        if (!HasPlate(ink))
            return 0;
        auto plate = ReadPlate(PlateFile(ink));
        int inked = 0;
        for (auto sample : plate.samples)
            inked += sample != 255; // plates store 255 for no ink
        return inked;
    }
};

// The plates cover the page from the origin to the box's right and top edges, so a plate pixel is
// a document point. (With -dEPSCrop, Ghostscript 10 moves the page to the box's corner only for
// files without spot colours: a file that lists custom colours sets up the device again and loses
// that move.)
inline Separation Separate(const std::filesystem::path &eps)
{
    Separation s;
    std::ifstream in(eps);
    std::string line;
    int right = 0, top = 0;
    while (std::getline(in, line))
        if (line.rfind("%%BoundingBox:", 0) == 0) {
            s.boundingBox = line;
            int left = 0, bottom = 0;
            std::sscanf(line.c_str(), "%%%%BoundingBox: %d %d %d %d", &left, &bottom, &right, &top);
            EXPECT_TRUE(left >= 0 && bottom >= 0) << "the plates start at the origin: " << line;
            break;
        }
    s.composite = eps.parent_path() / (eps.stem().string() + ".tif");
    auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-r72", "-dFIXEDMEDIA",
                      "-dDEVICEWIDTHPOINTS=" + std::to_string(right), "-dDEVICEHEIGHTPOINTS=" + std::to_string(top),
                      "-sDEVICE=tiffsep", "-sCompression=none", "-sOutputFile=" + s.composite.string(), eps.string()});
    EXPECT_EQ(r.status, 0) << r.output;
    return s;
}

} // namespace separation
