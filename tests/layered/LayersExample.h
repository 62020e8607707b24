// The bundled four-layer example and variants of it with other layer counts, for the layered
// output's tests.
#pragma once

#include <fstream>

#include <nlohmann/json.hpp>

namespace layerstest {

using nlohmann::json;

inline json Example()
{
    std::ifstream in(TSL_SOURCE_DIR "/examples/layers.tdoc.json");
    return json::parse(in);
}

// The example with its layers cut to the count (the last layer repeated to make more), or with
// one layer hidden.
inline json WithLayers(int count, int hidden = -1)
{
    json document = Example();
    json &layers = document["layers"];
    while (int(layers.size()) < count)
        layers.push_back(layers.back());
    while (int(layers.size()) > count)
        layers.erase(layers.size() - 1);
    if (hidden >= 0)
        layers[std::size_t(hidden)]["visible"] = false;
    return document;
}

} // namespace layerstest
