// The base of the host tests that open documents and write them through the document suite: a
// host of its own, a scratch folder, a document opened from its JSON and a write of the current
// document to a file in a format.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "OutputCheck.h"
#include "host/Host.h"
#include "host/model/DocumentJson.h"
#include "host/suites/SuiteTables.h"

class HostDocumentTest : public ::testing::Test {
protected:
    host::Host host{host::HostOptions{}};
    outputcheck::ScratchDir dir;

    host::model::Document &open(const nlohmann::json &doc) { return host.documents().add(host::model::FromJson(doc)); }

    ASErr write(const std::filesystem::path &file, const char *format)
    {
        SPPlatformFileReference ref{};
        std::snprintf(ref.path, sizeof ref.path, "%s", file.c_str());
        return host::suites::kAIDocumentSuiteTable.WriteDocument(&ref, format, false);
    }
};
